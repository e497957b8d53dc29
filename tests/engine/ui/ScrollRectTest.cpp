/*
 * Drives a scroll view with simulated pointer and wheel input and reads the result from the
 * content's anchored position. The fixture builds a masked viewport with eight rows in a taller
 * list, and the tests cover the normalised position, dragging with inertia, elastic and clamped
 * edges, the wheel, and a button inside the list. Inertia and spring-back need time, so those
 * tests step the world with Settle after the pointer is released.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "../render/UiTestScene.h"
#include "engine/input/TestInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace {

// A 600 × 400 viewport over a 600 × 1600 list anchored at its top.
class ScrollRectTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Image* view = uitest::MakeImage("ScrollArea", root(), {0, 0}, {600, 400}, {0.2f, 0.2f, 0.2f, 1});
        view->gameObject()->AddComponent<Mask>();
        GameObject* list = GameObject::CreateUI("Content", &view->transform());
        auto* rt = list->rectTransform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        // Pivot and anchors are both at the top, so anchoredPosition.y is the distance scrolled: 0
        // at the top and 1600 - 400 = 1200 at the bottom.
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 1600};
        rt->anchoredPosition = {0, 0};
        for (int i = 0; i < 8; ++i) {
            Image* row = uitest::MakeImage("Row" + std::to_string(i), &list->transform(), {0, -100.0f - i * 200}, {560, 180},
                                           {0.8f, 0.8f, 0.8f, 1});
            // Anchored to the list's top, row i has its centre 100 + 200 × i below it, so eight
            // rows fill the 1600.
            row->rectTransform()->anchorMin = row->rectTransform()->anchorMax = {0.5f, 1};
        }
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = list;
        content = rt;
    }
    void Settle(float seconds = 2) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) World::Get().Step(1 / 60.0f);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 1200, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    // Position n stands for a scroll of (1 - n) × 1200, so a half gives 600.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 0.01f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndInertiaCarriesIt) {
    TestInput::PointerDown({0, -150});
    // Six moves of 50 go up 300 in all, and within the range the content follows the pointer one
    // to one.
    for (int i = 1; i <= 6; ++i) TestInput::PointerMove({0, -150.0f + i * 50});
    EXPECT_NEAR(content->anchoredPosition.y, 300, 0.5f);
    EXPECT_FALSE(scroll->velocity().y == 0);
    TestInput::PointerUp({0, 150});
    float released = content->anchoredPosition.y;
    Settle(0.5f);
    EXPECT_GT(content->anchoredPosition.y, released + 20);
    Settle(5);  // the speed falls to 13.5 % each second
    // Exactly 0, not merely small: the inertia has to come to an end.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition.y, 1200.01f);
}

TEST_F(ScrollRectTest, ElasticEdgesSpringBack) {
    // Pulling down past the top stretches less than the finger moves, then springs back.
    TestInput::PointerDown({0, 150});
    for (int i = 1; i <= 6; ++i) TestInput::PointerMove({0, 150.0f - i * 50});
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -300);
    TestInput::PointerUp({0, -150});
    Settle(2);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1.0f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The same pull as before, but clamped content must not leave the edge at all, so no settling
    // is needed.
    TestInput::Drag({0, 150}, {0, -150}, 6);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(ScrollRectTest, TheWheelScrollsAndADisabledScrollViewIgnoresDrags) {
    TestInput::Scroll({0, 0}, {0, -2});  // towards the user: further down the list
    EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 0.01f);
    // Back at the top first, so that any movement the disabled view let through would show as an
    // offset from 0.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetEnabled(false);
    TestInput::Drag({0, -150}, {0, 150}, 6);
    Settle(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(ScrollRectTest, AButtonInTheListIsNotClickedByADragThatStartsOnIt) {
    Button* b = content->gameObject()->transform().Find("Row1")->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Vec2 at = TestInput::CenterOf(*b->gameObject());
    // The press and the release both belong to one gesture of 120 units, which the list takes as a
    // scroll.
    TestInput::Drag(at, at + Vec2{0, 120}, 6);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPressed());
    // The flick carried the row out of view; back at the top it takes a plain tap.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(clicks, 1);
}
