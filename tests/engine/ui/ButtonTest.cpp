/*
 * Puts buttons in a test UI scene, drives them with simulated pointer input or by changing the
 * objects above them, and checks which listeners run and how the button looks. Each button shares
 * its object with an Image, whose tint() shows the button's state while its color field stays as
 * the code set it. The canvas group test instead steps the world one frame after each change and
 * compares the look with the expected state.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "../render/UiTestScene.h"
#include "engine/input/TestInput.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {
class ButtonTest : public uitest::UiScene {
protected:
    Button* MakeButton(Vec2 pos = {0, 0}) {
        Image* img = uitest::MakeImage("Button", root(), pos, {300, 120}, {1, 1, 1, 1});
        return img->gameObject()->AddComponent<Button>();
    }
};
}  // namespace

TEST_F(ButtonTest, ATapCallsEveryListenerOnce) {
    Button* b = MakeButton();
    // Each listener records its own number, so one comparison checks both the order and the number
    // of calls.
    std::vector<int> calls;
    b->onClick.AddListener([&] { calls.push_back(1); });
    // AddListener returns an id, which is what RemoveListener needs to take out this listener and
    // leave the first.
    int second = b->onClick.AddListener([&] { calls.push_back(2); });
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    b->onClick.RemoveListener(second);
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    // A listener may clear the list while it is being called.
    b->onClick.AddListener([&] { b->onClick.RemoveAllListeners(); });
    // The first tap runs listener 1 and then the one that empties the list; the second finds no
    // listeners. Two taps therefore add a single 1.
    TestInput::TapOn(*b->gameObject());
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(ButtonTest, NotInteractableButtonsDoNotClickAndLookDisabled) {
    Button* b = MakeButton();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->interactable = false;
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->gameObject()->GetComponent<Image>()->tint(), b->disabledColor);
    // The listener was never removed, so the same one must work again: the count goes from 0 to 1,
    // with the blocked tap not made up for later.
    b->interactable = true;
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HeldButtonsTintAndShrinkUntilReleased) {
    Button* b = MakeButton();
    Image* img = b->gameObject()->GetComponent<Image>();
    // A scale other than 1 shows that pressing multiplies the button's own scale: a pressedScale
    // of 0.9 would give 1.8, not 0.9. Release must bring back exactly this 2.
    b->transform().SetLocalScale({2, 2, 1});
    TestInput::PointerDown({0, 0});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(img->tint(), b->pressedColor);
    EXPECT_NEAR(b->transform().localScale().x, 2 * b->pressedScale, 1e-5f);
    // Sliding off the button looks released, sliding back pressed again.
    TestInput::PointerMove({450, 0});
    EXPECT_EQ(img->tint(), b->normalColor);
    EXPECT_NEAR(b->transform().localScale().x, 2, 1e-5f);
    // The pointer is still down, so coming back needs no second PointerDown to look pressed.
    TestInput::PointerMove({0, 0});
    EXPECT_EQ(img->tint(), b->pressedColor);
    TestInput::PointerUp({0, 0});
    EXPECT_EQ(img->tint(), b->normalColor);
    EXPECT_NEAR(b->transform().localScale().x, 2, 1e-5f);
    // The colour the code set is left alone.
    EXPECT_EQ(img->color, Color::White());
}

// A button remembers the canvas groups above it between frames: each change of those groups or
// of its parents must show in its look at the next frame.
TEST_F(ButtonTest, TheLookFollowsTheCanvasGroupsAboveAsTheyChange) {
    GameObject* outer = uitest::MakeRect("Outer", root(), {0, 0}, {800, 800});
    GameObject* inner = uitest::MakeRect("Inner", &outer->transform(), {0, 0}, {700, 700});
    GameObject* elsewhere = uitest::MakeRect("Elsewhere", root(), {0, 0}, {800, 800});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* elsewhereGroup = elsewhere->AddComponent<CanvasGroup>();
    // This group is off from the start but has no effect until the button is moved under it.
    elsewhereGroup->interactable = false;
    Image* img = uitest::MakeImage("Button", &inner->transform(), {0, 0}, {300, 120}, {1, 1, 1, 1});
    Button* b = img->gameObject()->AddComponent<Button>();
    // Filled in by the step that adds the group; later steps use it, so they cannot run before
    // that one.
    CanvasGroup* innerGroup = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // Steps build on each other: each starts from the state the previous one left, so moving or
    // dropping one changes the expected results after it.
    const std::vector<Step> steps = {
        {"as built", [] {}, true},
        {"the outer group turns it off", [&] { outerGroup->interactable = false; }, false},
        {"the outer group is disabled", [&] { outerGroup->SetEnabled(false); }, true},
        {"a group between them starts afresh", [&] {
             // The outer group is active again and still not interactable, so only
             // ignoreParentGroups on the inner group can make this step come out true.
             outerGroup->SetEnabled(true);
             innerGroup = inner->AddComponent<CanvasGroup>();
             innerGroup->ignoreParentGroups = true;
         }, true},
        {"it no longer starts afresh", [&] { innerGroup->ignoreParentGroups = false; }, false},
        {"it is destroyed", [&] { Destroy(innerGroup); }, false},
        {"the outer group turns it on", [&] { outerGroup->interactable = true; }, true},
        {"it moves under another group", [&] { b->transform().SetParent(&elsewhere->transform(), false); }, false},
        {"a group on the button itself starts afresh", [&] {
             b->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         }, true},
        {"it becomes a root", [&] {
             // With the flag left on, the button would ignore the group it goes under in the last
             // step and wrongly stay interactable there.
             b->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = false;
             b->transform().SetParent(nullptr, false);
         }, true},
        {"the root goes under the other group", [&] { b->transform().SetParent(&elsewhere->transform(), false); },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        World::Get().Step(1.0f / 60);
        EXPECT_EQ(b->IsInteractable(), s.interactable);
        // The button's remembered answer must agree with the one CanvasGroup gives for the same
        // object, so a stale memory shows up here.
        EXPECT_EQ(CanvasGroup::InteractableOf(*b->gameObject()), s.interactable);
        EXPECT_EQ(img->tint(), s.interactable ? b->normalColor : b->disabledColor);
    }
}
