/*
 * Checks that looking up components by type gives the same answers as dynamic_cast, and that a
 * world-wide search returns the earliest added match. Small component classes supply the hard
 * cases: a shared base, a second base that is no component, and an unrelated class. The world is
 * one shared object, so it is reset around each test, and between the cases of the search test as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Not derived from Component, so a Component pointer reaches it only by a cast across the object,
// from one base to the other.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int clicks() const = 0;
};
struct Base : Component {
    int value = 1;
};
struct Left : Base {};
// The interface sits second, so the cast moves the pointer.
struct Right : Base, Clickable {
    int clicks() const override { return 7; }
};
struct Plain : Component {};

class ComponentLookupTest : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
};

}  // namespace

TEST_F(ComponentLookupTest, CastsAgreeWithDynamicCastOnEveryCallForEveryPair) {
    GameObject* go = GameObject::Create("a");
    // Right appears twice so that an answer learned from one object is also applied to another of
    // the same class; it must give that object's own address.
    std::vector<Component*> all{go->AddComponent<Left>(), go->AddComponent<Right>(), go->AddComponent<Plain>(),
                                go->AddComponent<Right>()};
    // Twice: the first call learns from dynamic_cast, the second answers from the table.
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : all) {
            SCOPED_TRACE(pass);
            EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(ComponentCast<Left>(c), dynamic_cast<Left*>(c));
            EXPECT_EQ(ComponentCast<Right>(c), dynamic_cast<Right*>(c));
            EXPECT_EQ(ComponentCast<Clickable>(c), dynamic_cast<Clickable*>(c));
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentCast<Component>(c), c);
        }
    // A virtual call through the cast pointer works only if the pointer was moved to the Clickable
    // part of the object.
    EXPECT_EQ(ComponentCast<Clickable>(all[3])->clicks(), 7);
    EXPECT_EQ(go->GetComponent<Clickable>(), dynamic_cast<Clickable*>(all[1]));
    // Left and the two Rights derive from Base and Plain does not, which gives 3.
    EXPECT_EQ(go->GetComponents<Base>().size(), 3u);
    EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(ComponentLookupTest, FindObjectOfTypeAnswersTheEarliestAddedAcrossClasses) {
    struct Case {
        std::string name;
        std::vector<std::string> adds;  // class of each object, in the order added
        std::vector<int> inactive, destroyed;
        bool includeInactive;
        int expected;  // index into adds, -1 for none
    };
    const std::vector<Case> cases{
        {"the first of one class", {"Left", "Left"}, {}, {}, false, 0},
        {"another class added earlier wins", {"Plain", "Right", "Left"}, {}, {}, false, 1},
        {"inactive ones are passed over", {"Right", "Left", "Right"}, {0}, {}, false, 1},
        {"unless asked for", {"Right", "Left"}, {0}, {}, true, 0},
        {"destroyed ones are passed over", {"Left", "Right"}, {}, {0}, false, 1},
        {"none of the kind", {"Plain", "Plain"}, {}, {}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, objects left by the previous case would be older than the new ones and
        // would win the search.
        World::Get().Reset();
        std::vector<GameObject*> objects;
        // Holds a null for each Plain, so its indices stay in step with adds: for Plain, Right,
        // Left the expected index 1 is the Right.
        std::vector<Base*> bases;
        for (const std::string& kind : c.adds) {
            GameObject* go = GameObject::Create(kind);
            objects.push_back(go);
            if (kind == "Left")
                bases.push_back(go->AddComponent<Left>());
            else if (kind == "Right")
                bases.push_back(go->AddComponent<Right>());
            else
                go->AddComponent<Plain>(), bases.push_back(nullptr);
        }
        for (int i : c.inactive) objects[static_cast<size_t>(i)]->SetActive(false);
        for (int i : c.destroyed) Destroy(objects[static_cast<size_t>(i)]);
        World::Get().Step(0.1f);  // the destroyed ones leave at the frame's end
        Base* expected = c.expected < 0 ? nullptr : bases[static_cast<size_t>(c.expected)];
        EXPECT_EQ(World::Get().FindObjectOfType<Base>(c.includeInactive), expected);
        // Every kind matches Component and inactive ones are included, so the answer is the
        // earliest object still alive: index 0, or 1 in the case that destroys object 0.
        EXPECT_EQ(World::Get().FindObjectOfType<Component>(true), objects[c.destroyed.empty() ? 0 : 1]->components()[0].get());
    }
}
