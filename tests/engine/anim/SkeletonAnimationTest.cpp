/*
 * Checks how a SkeletonAnimation component mirrors a skeleton as game objects: nested transforms
 * for the bones and a flat list of images for the slots. The fixture parses a small rig, registers
 * an atlas for it and adds the component to a UI object. The tests then change the skeleton or its
 * animation state, let World::Step or Refresh carry the change over, and read the objects back.
 * The atlas has to be registered before the component is added, because the first test expects
 * sprites without any step. World, Atlases and Time are global, so the fixture resets the world
 * around each test.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
// With nothing turned, body rests at (0, 100) and hand at (40, 100), the latter rotated by 90°.
// torso_1 gives no size and so takes that of its sprite, while torso_2 sets its own. The glow slot
// and its attachment have different colours, so their product can be told from either one.
const char* kRig = R"({
  "skeleton": {"atlas": "AnimTestAtlas"},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 100},
    {"name": "hand", "parent": "body", "x": 40, "rotation": 90}
  ],
  "slots": [
    {"name": "torso", "bone": "body", "attachment": "torso_1"},
    {"name": "Staffs", "bone": "hand"},
    {"name": "glow", "bone": "hand", "color": "ffffff80"}
  ],
  "attachments": {
    "torso": {"torso_1": {"y": -10}, "torso_2": {"width": 64, "height": 32}},
    "Staffs": {"Staff_1": {"x": 10}, "Staff_2": {}},
    "glow": {"effect_MuniteCaster": {"color": "ff0000ff"}}
  },
  "animations": {
    "Attack": {"duration": 0.5, "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}},
               "events": [{"time": 0.25, "name": "Shoot"}]}
  }
})";

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        // Every sprite is 20 by 40 with its pivot at a quarter of the height, so swapped axes or a
        // centred pivot would be noticed.
        auto atlas = std::make_shared<SpriteAtlas>("AnimTestAtlas");
        // Staff_2 and effect_MuniteCaster exist in the data but not in the art.
        for (const char* n : {"torso_1", "torso_2", "Staff_1"})
            atlas->Add(n, std::make_shared<Bitmap>(20, 40), Vec2{0.5f, 0.25f});
        Atlases::Register(atlas);
        std::string error;
        data = SkeletonData::Parse(kRig, "rig", error);
        ASSERT_TRUE(data) << error;
        owner = GameObject::CreateUI("Mage");
        anim = owner->AddComponent<SkeletonAnimation>(data);
    }
    void TearDown() override { World::Get().Reset(); }

    std::shared_ptr<const SkeletonData> data;
    // Raw pointers into the world, which the fixture never deletes; do not use them after a World
    // reset.
    GameObject* owner = nullptr;
    SkeletonAnimation* anim = nullptr;
};
}  // namespace

TEST_F(SkeletonAnimationTest, BuildsBoneAndSlotObjectsInDrawOrder) {
    ASSERT_TRUE(anim->skeleton() && anim->state());
    // Bone objects nest exactly as the bones do, so the path spells out the parent chain.
    Transform* hand = owner->transform().Find("Bones/root/body/hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(anim->FindBoneObject("hand"), hand);
    EXPECT_NEAR(hand->position().x, 40, 1e-3);
    EXPECT_NEAR(hand->position().y, 100, 1e-3);

    Transform* slots = owner->transform().Find("Slots");
    ASSERT_TRUE(slots);
    // Slot objects are siblings rather than children of their bones. Their order is that of the
    // data's slot list, which keeps drawing order independent of the bone hierarchy.
    ASSERT_EQ(slots->childCount(), 3);
    EXPECT_EQ(slots->GetChild(0)->gameObject()->name(), "torso");
    EXPECT_EQ(slots->GetChild(2)->gameObject()->name(), "glow");

    // The setup attachment shows with its sprite, its size and pivot, at its bone plus offset.
    GameObject* torso = anim->FindSlotObject("torso");
    ASSERT_TRUE(torso);
    EXPECT_TRUE(torso->activeSelf());
    Image* img = anim->FindSlotImage("torso");
    ASSERT_TRUE(img && img->sprite());
    EXPECT_EQ(img->sprite()->name, "torso_1");
    EXPECT_FALSE(img->raycastTarget);
    // The attachment states no width or height, so the size comes from the 20 by 40 bitmap.
    EXPECT_EQ(torso->rectTransform()->sizeDelta, (Vec2{20, 40}));
    EXPECT_EQ(torso->rectTransform()->pivot, (Vec2{0.5f, 0.25f}));
    // The body's 100 plus the attachment's offset of -10 gives 90.
    EXPECT_NEAR(torso->transform().position().y, 90, 1e-3);
    // Slots without an attachment draw nothing.
    EXPECT_FALSE(anim->FindSlotObject("Staffs")->activeSelf());
    EXPECT_EQ(anim->FindSlotObject("Hats"), nullptr);
}

TEST_F(SkeletonAnimationTest, DressingSlotsShowsTheirSpritesAndMissingArtShowsNothing) {
    Skeleton& sk = *anim->skeleton();
    ASSERT_TRUE(sk.SetAttachment("Staffs", "Staff_1"));
    ASSERT_TRUE(sk.SetAttachment("torso", "torso_2"));
    // SetAttachment changes only the skeleton; the step brings the images in line with it.
    World::Get().Step(0.016f);
    GameObject* staff = anim->FindSlotObject("Staffs");
    EXPECT_TRUE(staff->activeSelf());
    EXPECT_EQ(anim->FindSlotImage("Staffs")->sprite()->name, "Staff_1");
    // The hand is turned 90°, so the staff's offset along x points up.
    EXPECT_NEAR(staff->transform().position().x, 40, 1e-3);
    // The offset of 10 along the hand's x axis turns into +10 in y: 100 + 10 = 110, with x still
    // 40.
    EXPECT_NEAR(staff->transform().position().y, 110, 1e-3);
    EXPECT_NEAR(staff->transform().localRotation(), 90, 1e-3);
    EXPECT_EQ(anim->FindSlotObject("torso")->rectTransform()->sizeDelta, (Vec2{64, 32}));  // size from the data

    LogCapture log;
    sk.SetAttachment("Staffs", "Staff_2");  // in the data, not in the atlas
    sk.SetAttachment("glow", "effect_MuniteCaster");
    World::Get().Step(0.016f);
    // The second step repeats the failed sprite lookup, yet the count below must stay at 1: a
    // missing sprite is reported once, not every frame.
    World::Get().Step(0.016f);
    EXPECT_FALSE(staff->activeSelf());
    EXPECT_FALSE(anim->FindSlotObject("glow")->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning, "[SkeletonAnimation] rig: atlas \"AnimTestAtlas\" has no sprite \"Staff_2\""),
              1);

    // A name the data lacks must also empty the slot, so the staff shown before does not linger.
    sk.SetAttachment("Staffs", "Staff_99");  // not in the data either
    sk.ClearAttachment("torso");
    World::Get().Step(0.016f);
    EXPECT_FALSE(staff->activeSelf());
    EXPECT_FALSE(anim->FindSlotObject("torso")->activeSelf());
    // The slot object is only deactivated while empty. The same staff pointer stays usable and
    // comes back with the next valid attachment.
    sk.SetAttachment("Staffs", "Staff_1");
    World::Get().Step(0.016f);
    EXPECT_TRUE(staff->activeSelf());
}

TEST_F(SkeletonAnimationTest, AdvancesOnGameTimeTimesItsTimeScale) {
    std::vector<float> shots;
    anim->state()->AddEventListener([&](TrackEntry&, const EventData& e) {
        if (e.name == "Shoot") shots.push_back(Time::time());
    });
    auto entry = anim->state()->SetAnimation(0, "Attack", true);
    anim->timeScale = 2;
    Time::SetTimeScale(0.5f);
    // Each step advances the track by 0.1 × 0.5 × 2 = 0.1 s. After ten steps the 0.5 s loop has
    // run twice, passing its event at 0.25 s and again at 0.75 s, hence two shots.
    for (int i = 0; i < 10; ++i) World::Get().Step(0.1f);  // 0.5 s of game time, 1 s of animation
    EXPECT_NEAR(entry->trackTime(), 1.0, 1e-4);
    EXPECT_EQ(shots.size(), 2u);
    // At 1 s the loop is back at its start, where the angle is 0. Another 0.05 s turns the body by
    // 3° (30° over 0.5 s), which gives the checks below a pose to compare.
    World::Get().Step(0.05f);
    // The pose follows the animation: the body turns, the slot objects with it.
    float expected = anim->skeleton()->FindBone("body")->rotation;
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(anim->FindSlotObject("torso")->transform().localRotation(), expected, 1e-3);
    EXPECT_NEAR(anim->FindBoneObject("body")->localRotation(), expected, 1e-3);
}

TEST_F(SkeletonAnimationTest, ColoursMultiplySlotAndAttachment) {
    anim->skeleton()->SetAttachment("glow", "effect_MuniteCaster");
    auto atlas = Atlases::Get("AnimTestAtlas");
    // The art is added only after the component was built, so Refresh has to find the new sprite
    // without a world step.
    atlas->Add("effect_MuniteCaster", std::make_shared<Bitmap>(8, 8));
    anim->Refresh();
    Image* glow = anim->FindSlotImage("glow");
    ASSERT_TRUE(glow->sprite());
    EXPECT_NEAR(glow->color.r, 1, 1e-5);
    EXPECT_NEAR(glow->color.g, 0, 1e-5);
    // Slot ffffff80 times attachment ff0000ff leaves red at 1, green at 0 and alpha at 128/255.
    EXPECT_NEAR(glow->color.a, 128 / 255.0f, 1e-5);
}

TEST(SkeletonAnimationNoData, IsInertWithoutASkeleton) {
    World::Get().Reset();
    GameObject* go = GameObject::CreateUI("Empty");
    auto* anim = go->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(anim->valid());
    EXPECT_EQ(anim->skeleton(), nullptr);
    EXPECT_EQ(anim->FindBoneObject("root"), nullptr);
    // Nothing is checked after these calls; the point is that stepping and advancing return
    // normally without a skeleton.
    World::Get().Step(0.016f);
    anim->Advance(1);
    World::Get().Reset();
}

TEST_F(SkeletonAnimationTest, SlotsFollowTheirBonesMovingOrStillAndANewAttachmentBringsItsOwnOffset) {
    Skeleton& sk = *anim->skeleton();
    GameObject* torso = anim->FindSlotObject("torso");
    // Slot objects are compared in local space, since bone world transforms are relative to the
    // skeleton. The body's own rotation can stand for its world rotation because root is not
    // turned.
    auto expectAt = [&](Vec2 offset, const char* when) {
        const Affine& w = sk.FindBone("body")->world;
        Vec2 p = w.Apply(offset);
        EXPECT_NEAR(torso->transform().localPosition().x, p.x, 1e-3) << when;
        EXPECT_NEAR(torso->transform().localPosition().y, p.y, 1e-3) << when;
        EXPECT_NEAR(torso->transform().localRotation(), sk.FindBone("body")->rotation, 1e-3) << when;
    };
    anim->state()->SetAnimation(0, "Attack", true);
    for (int i = 0; i < 5; ++i) {
        World::Get().Step(0.05f);
        expectAt({0, -10}, "turning");
    }
    // The body holds still; the slot stays where it is, also after its attachment changes.
    anim->timeScale = 0;
    // With the animation frozen the bones do not change, so a slot update that depends on bone
    // movement must still leave the right position in place.
    for (int i = 0; i < 3; ++i) {
        World::Get().Step(0.05f);
        expectAt({0, -10}, "still");
    }
    // The offset goes from (0, -10) to (0, 0) while the bone stands still, so the attachment
    // change alone has to move the slot.
    sk.SetAttachment("torso", "torso_2");
    World::Get().Step(0.05f);
    expectAt({0, 0}, "still, new attachment");
    anim->timeScale = 1;
    // Movement resumes, and the new offset must be the one that turns with the bone.
    World::Get().Step(0.05f);
    expectAt({0, 0}, "turning again");
}
