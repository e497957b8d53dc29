/*
 * Checks child lookup, screen arithmetic, rect stretching and the spinning component on real
 * objects in the engine's world. The tests build small hierarchies or single rects, call the
 * helper and read the transforms back. The world is a single shared instance, so the fixture
 * resets it around each test, and pointers to created objects are meant to live only within one
 * test.
 */
#include "framework/utils/SceneObjectUtils.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "framework/utils/Rotate.h"
#include "framework/utils/ZALRectLayout.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using ZAL::UI::ZALRectLayout;
using ZAL::UI::ZALRectStretch;
using ZAL::Utils::SceneObjectUtils;

namespace {

// An empty component that sets one node apart, so a component lookup can fail on a node that does
// exist.
struct Marker : engine::Component {};

class SceneUtilsTest : public ::testing::Test {
protected:
    // Reset on both sides, so neither leftovers from earlier tests nor objects made here can leak
    // into another test.
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(SceneUtilsTest, FindChildPrefersADirectChildOverADeeperEarlierNode) {
    // Root holds Panel and a direct SpellBtn; Panel comes first and holds another SpellBtn, which
    // holds BackBtn. A plain depth-first walk would meet the nested SpellBtn first.
    GameObject* root = GameObject::Create("Root");
    GameObject* first = GameObject::Create("Panel", &root->transform());
    GameObject* deep = GameObject::Create("SpellBtn", &first->transform());
    GameObject* direct = GameObject::Create("SpellBtn", &root->transform());
    GameObject* deeper = GameObject::Create("BackBtn", &deep->transform());
    direct->AddComponent<Marker>();

    EXPECT_EQ(SceneObjectUtils::FindChild(&root->transform(), "SpellBtn"), &direct->transform());
    // BackBtn lies three levels down, so the search does go deeper when no direct child matches.
    EXPECT_EQ(SceneObjectUtils::FindChild(&root->transform(), "BackBtn"), &deeper->transform());
    EXPECT_EQ(SceneObjectUtils::FindChild(&root->transform(), "Missing"), nullptr);
    EXPECT_EQ(SceneObjectUtils::FindChild(nullptr, "SpellBtn"), nullptr);
    EXPECT_NE(SceneObjectUtils::GetChildComponent<Marker>(&root->transform(), "SpellBtn"), nullptr);
    // Panel is found but carries no Marker, which gives null just as a missing child does.
    EXPECT_EQ(SceneObjectUtils::GetChildComponent<Marker>(&root->transform(), "Panel"), nullptr);
    EXPECT_EQ(SceneObjectUtils::GetChildComponent<Marker>(&root->transform(), "Missing"), nullptr);
}

TEST_F(SceneUtilsTest, FindChildContainNameLooksAtDirectChildrenOnly) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("SpellUnit0", &root->transform());
    GameObject::Create("Other", &root->transform());
    GameObject* b = GameObject::Create("SpellUnit1", &root->transform());
    // A grandchild whose name also matches; it must stay out of the result, which lists the
    // matches in child order.
    GameObject::Create("SpellUnit9", &a->transform());
    auto found = SceneObjectUtils::FindChildContainName(&root->transform(), "SpellUnit");
    EXPECT_EQ(found, (std::vector<engine::Transform*>{&a->transform(), &b->transform()}));
}

TEST_F(SceneUtilsTest, ScreenMathFor1280WideLayout) {
    GameObject* ui = GameObject::CreateUI("Screen");
    SceneObjectUtils::FitScreen(*ui->rectTransform(), 640, 1136);
    // The width is fixed at 1280 and the height follows the screen's ratio: 1136 * 1280 / 640 =
    // 2272.
    EXPECT_EQ(ui->rectTransform()->sizeDelta, Vec2(1280, 2272));

    // (x - 320, y - 568) rounded halves-to-even, times 2.
    EXPECT_EQ(SceneObjectUtils::InputToWorldPosition({320, 568}, 640, 1136), Vec3(0, 0, 0));
    // 330.5 - 320 = 10.5 rounds to 10 and doubles to 20; 570.5 - 568 = 2.5 rounds to 2 and doubles
    // to 4. Rounding halves upwards would give 22 and 6.
    EXPECT_EQ(SceneObjectUtils::InputToWorldPosition({330.5f, 570.5f}, 640, 1136), Vec3(20, 4, 0));
    EXPECT_EQ(SceneObjectUtils::InputToWorldPosition({331.5f, 565.5f}, 640, 1136), Vec3(24, -4, 0));
    EXPECT_EQ(SceneObjectUtils::InputToWorldPosition({0.4f, 0}, 640, 1136), Vec3(-640, -1136, 0));
    // A screen of zero size yields the origin instead of a division by zero.
    EXPECT_EQ(SceneObjectUtils::InputToWorldPosition({5, 5}, 0, 0), Vec3(0, 0, 0));
}

TEST_F(SceneUtilsTest, RectLayoutAnchorsPivotsAndInsets) {
    struct Case {
        ZALRectStretch stretch;
        // Along a stretched axis the anchors span 0 to 1 and the pivot keeps its starting value,
        // 0.25 or 0.75. On the other axis both anchors and the pivot take the edge or centre named
        // by the stretch.
        Vec2 anchorMin, anchorMax, pivot;
    } cases[] = {
        {ZALRectStretch::HorizontalTop, {0, 1}, {1, 1}, {0.25f, 1}},
        {ZALRectStretch::HorizontalCenter, {0, 0.5f}, {1, 0.5f}, {0.25f, 0.5f}},
        {ZALRectStretch::HorizontalBottom, {0, 0}, {1, 0}, {0.25f, 0}},
        {ZALRectStretch::VerticalLeft, {0, 0}, {0, 1}, {0, 0.75f}},
        {ZALRectStretch::VerticalCenter, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.75f}},
        {ZALRectStretch::VerticalRight, {1, 0}, {1, 1}, {1, 0.75f}},
        {ZALRectStretch::FullStretch, {0, 0}, {1, 1}, {0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZAL::Utils::EnumName(c.stretch));
        GameObject* go = GameObject::CreateUI("Rect");
        RectTransform& rect = *go->rectTransform();
        rect.pivot = {0.25f, 0.75f};
        // The meaning of the four numbers depends on the stretch, as the switch below spells out;
        // the final true lets the call move the pivot.
        ZALRectLayout::Stretch(rect, c.stretch, 10, 20, 30, 40, true);
        EXPECT_EQ(rect.anchorMin, c.anchorMin);
        EXPECT_EQ(rect.anchorMax, c.anchorMax);
        EXPECT_EQ(rect.pivot, c.pivot);
        switch (c.stretch) {
            case ZALRectStretch::HorizontalTop:
            case ZALRectStretch::HorizontalCenter:
            case ZALRectStretch::HorizontalBottom:
                // left 10, offset y 20, right 30, height 40
                EXPECT_FLOAT_EQ(rect.offsetMin().x, 10);
                // offsetMax is measured from the upper right anchor, so an inset of 30 from the
                // right reads as -30.
                EXPECT_FLOAT_EQ(rect.offsetMax().x, -30);
                EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 20);
                EXPECT_FLOAT_EQ(rect.sizeDelta.y, 40);
                break;
            case ZALRectStretch::VerticalLeft:
            case ZALRectStretch::VerticalCenter:
            case ZALRectStretch::VerticalRight:
                // offset x 10, top 20, width 30, bottom 40
                EXPECT_FLOAT_EQ(rect.offsetMin().y, 40);
                EXPECT_FLOAT_EQ(rect.offsetMax().y, -20);
                EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 10);
                EXPECT_FLOAT_EQ(rect.sizeDelta.x, 30);
                break;
            case ZALRectStretch::FullStretch:
                // With both axes stretched the numbers are plain insets: left 10, top 20, right
                // 30, bottom 40.
                EXPECT_EQ(rect.offsetMin(), Vec2(10, 40));
                EXPECT_EQ(rect.offsetMax(), Vec2(-30, -20));
                break;
        }
    }
}

TEST_F(SceneUtilsTest, RectLayoutLeavesThePivotWhenNotAsked) {
    GameObject* go = GameObject::CreateUI("Rect");
    RectTransform& rect = *go->rectTransform();
    rect.pivot = {0.25f, 0.75f};
    ZALRectLayout::StretchHorizontalTop(rect, 0, 0, 0, 100, false);
    EXPECT_EQ(rect.pivot, Vec2(0.25f, 0.75f));
}

TEST_F(SceneUtilsTest, RotateSpinsAboutTheVerticalAxisAt100DegreesPerSecond) {
    GameObject* go = GameObject::Create("Gem");
    go->transform().SetLocalEulerAngles({0, 30, 5});
    go->AddComponent<ZAL::Utils::Rotate>();
    // Two unequal steps add up to 0.75 s, so 75 degrees are due; a fixed angle per frame would not
    // match.
    World::Get().Step(0.5f);
    World::Get().Step(0.25f);
    Vec3 e = go->transform().localEulerAngles();
    EXPECT_FLOAT_EQ(e.y, 30 + 75);
    // The starting tilt about z must survive the spin.
    EXPECT_FLOAT_EQ(e.z, 5);
}

}  // namespace
