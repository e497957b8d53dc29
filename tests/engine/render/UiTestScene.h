#pragma once
// Small scenes for the renderer, widget and input tests: a headless display, a root canvas, and
// helpers that make images and read the pixels back in canvas coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Sprite.h"
#include "engine/window/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace uitest {

inline std::shared_ptr<engine::Bitmap> SolidBitmap(int w, int h, engine::Color c) {
    auto b = std::make_shared<engine::Bitmap>(w, h);
    uint32_t p = engine::Bitmap::Premultiply(c);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Set(x, y, p);
    return b;
}

inline engine::Sprite SolidSprite(const std::string& name, engine::Color c, int w = 32, int h = 32) {
    return engine::Sprite::Whole(name, SolidBitmap(w, h, c));
}

// A UI object under parent, centred at pos (relative to the parent's centre) with the given size.
inline engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                                    engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* rt = go->rectTransform();
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return go;
}

inline engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                                engine::Vec2 size, engine::Color color, const engine::Sprite* sprite = nullptr) {
    engine::GameObject* go = MakeRect(name, parent, pos, size);
    auto* img = go->AddComponent<engine::Image>();
    img->color = color;
    if (sprite) img->SetSprite(sprite);
    return img;
}

// Stretches a UI object over its whole parent.
inline void Stretch(engine::GameObject* go) {
    auto* rt = go->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

inline bool Near(engine::Color a, engine::Color b, float tol = 0.04f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
}

inline ::testing::AssertionResult ColorIs(engine::Color actual, engine::Color expected, float tol = 0.04f) {
    if (Near(actual, expected, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

// A world reset around each test, a headless 540 × 960 display and a root canvas.
class UiScene : public ::testing::Test {
protected:
    static constexpr engine::Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

    void SetUp() override {
        engine::World::Get().Reset();
        engine::DisplayOptions opt;
        opt.headless = true;
        ASSERT_TRUE(display.Open(opt));
        display.SetClearColor(kBackground);
        display.SetDrawEnabled(false);
        canvasObject = engine::GameObject::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        display.Close();
    }

    engine::Transform* root() { return &canvasObject->transform(); }

    // Draws the current state and reads the frame.
    void Capture() { frame = display.Capture(); }
    engine::Color At(engine::Vec2 canvasPoint) const {
        engine::Vec2 px = display.CanvasToPixel(canvasPoint);
        return frame->ColorAt(static_cast<int>(px.x), static_cast<int>(px.y));
    }

    engine::Display display;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    std::shared_ptr<engine::Bitmap> frame;
};

}  // namespace uitest
