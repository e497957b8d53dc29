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
    std::vector<int> calls;
    b->onClick.AddListener([&] { calls.push_back(1); });
    int second = b->onClick.AddListener([&] { calls.push_back(2); });
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    b->onClick.RemoveListener(second);
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    // A listener may clear the list while it is being called.
    b->onClick.AddListener([&] { b->onClick.RemoveAllListeners(); });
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
    b->interactable = true;
    TestInput::TapOn(*b->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HeldButtonsTintAndShrinkUntilReleased) {
    Button* b = MakeButton();
    Image* img = b->gameObject()->GetComponent<Image>();
    b->transform().SetLocalScale({2, 2, 1});
    TestInput::PointerDown({0, 0});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(img->tint(), b->pressedColor);
    EXPECT_NEAR(b->transform().localScale().x, 2 * b->pressedScale, 1e-5f);
    // Sliding off the button looks released, sliding back pressed again.
    TestInput::PointerMove({450, 0});
    EXPECT_EQ(img->tint(), b->normalColor);
    EXPECT_NEAR(b->transform().localScale().x, 2, 1e-5f);
    TestInput::PointerMove({0, 0});
    EXPECT_EQ(img->tint(), b->pressedColor);
    TestInput::PointerUp({0, 0});
    EXPECT_EQ(img->tint(), b->normalColor);
    EXPECT_NEAR(b->transform().localScale().x, 2, 1e-5f);
    // The colour the code set is left alone.
    EXPECT_EQ(img->color, Color::White());
}
