#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "UiTestScene.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/render/QuadCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/store/TempDataDir.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"

using namespace engine;
using uitest::ColorIs;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

class RendererTest : public uitest::UiScene {
protected:
    // Pixels in a canvas rectangle whose colour is near the given one.
    int CountNear(Rect area, Color c, float tol = 0.15f) {
        int n = 0;
        for (float y = area.y; y < area.y + area.height; y += 2)
            for (float x = area.x; x < area.x + area.width; x += 2)
                if (uitest::Near(At({x, y}), c, tol)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(RendererTest, HeadlessScreenshotOfASmallWindow) {
    constexpr Color kPanelBg{0.95f, 0.85f, 0.6f, 1};
    Sprite red = uitest::SolidSprite("red", kRed, 16, 16);
    // A window: a full-screen background, a sprite in the middle and a title text.
    GameObject* window = uitest::MakeRect("Window", root(), {0, 0}, {0, 0});
    uitest::Stretch(window);
    Image* bg = uitest::MakeImage("Bg", &window->transform(), {0, 0}, {0, 0}, kPanelBg);
    uitest::Stretch(bg->gameObject());
    uitest::MakeImage("Icon", &window->transform(), {0, 0}, {240, 240}, kWhite, &red);
    GameObject* title = uitest::MakeRect("Title", &window->transform(), {0, 500}, {800, 160});
    auto* text = title->AddComponent<Text>("BRIMWICK", 96);
    text->color = {0.1f, 0.1f, 0.1f, 1};
    text->alignment = TextAnchor::MiddleCenter;

    engine::TempDataDir dir;  // a folder of its own: other checkouts may run this test at the same time
    std::string path = (dir.path() / "window.png").string();
    ASSERT_TRUE(display.Screenshot(path));
    frame = Bitmap::LoadPng(path);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 540);
    EXPECT_EQ(frame->height(), 960);
    EXPECT_TRUE(ColorIs(frame->ColorAt(1, 1), kPanelBg));
    EXPECT_TRUE(ColorIs(frame->ColorAt(538, 958), kPanelBg));
    EXPECT_TRUE(ColorIs(At({0, 0}), kRed));
    // Dark glyph pixels inside the title's box, none in an empty box of the same size.
    EXPECT_GT(CountNear({-400, 420, 800, 160}, text->color, 0.2f), 40);
    EXPECT_EQ(CountNear({-400, -600, 800, 160}, text->color, 0.2f), 0);
}

TEST_F(RendererTest, FilledImagesShowTheirShare) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 filled[2];
        Vec2 empty[2];
    };
    // Sample points around a 400 × 400 image at the origin.
    const Case cases[] = {
        {"radial from the top, a quarter clockwise", Image::FillMethod::Radial360, Image::Origin360Top, true, 0.25f,
         {{100, 100}, {150, 20}},
         {{-100, 100}, {100, -100}}},
        {"radial from the top, three quarters clockwise", Image::FillMethod::Radial360, Image::Origin360Top, true, 0.75f,
         {{100, -100}, {-100, -100}},
         {{-100, 100}, {-150, 20}}},
        {"radial from the bottom, a quarter counter-clockwise", Image::FillMethod::Radial360, Image::Origin360Bottom,
         false, 0.25f,
         {{100, -100}, {150, -20}},
         {{-100, -100}, {100, 100}}},
        {"radial eighth from the right, clockwise", Image::FillMethod::Radial360, Image::Origin360Right, true, 0.125f,
         {{150, -40}, {180, -150}},
         {{150, 40}, {40, -150}}},
        {"horizontal from the left", Image::FillMethod::Horizontal, Image::OriginLeft, true, 0.3f,
         {{-180, 0}, {-100, 150}},
         {{0, 0}, {150, 0}}},
        {"horizontal from the right", Image::FillMethod::Horizontal, Image::OriginRight, true, 0.3f,
         {{180, 0}, {100, -150}},
         {{0, 0}, {-150, 0}}},
        {"vertical from the top", Image::FillMethod::Vertical, Image::OriginTop, true, 0.5f,
         {{0, 100}, {-150, 180}},
         {{0, -100}, {150, -180}}},
    };
    Sprite white = uitest::SolidSprite("white", kWhite, 8, 8);
    Image* img = uitest::MakeImage("Fill", root(), {0, 0}, {400, 400}, kGreen, &white);
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        Capture();
        for (Vec2 p : c.filled) EXPECT_TRUE(ColorIs(At(p), kGreen)) << p.x << ", " << p.y;
        for (Vec2 p : c.empty) EXPECT_TRUE(ColorIs(At(p), kBackground)) << p.x << ", " << p.y;
    }
    img->fillAmount = 0;
    Capture();
    EXPECT_TRUE(ColorIs(At({100, 100}), kBackground));
    img->fillAmount = 1;
    Capture();
    EXPECT_TRUE(ColorIs(At({-190, -190}), kGreen));
}

TEST_F(RendererTest, TheSlicesOfAPanelMeetWithoutASeamWhereverItStands) {
    // Half a pixel per unit: positions and sizes that fall between pixels, as a panel lifted
    // out of a popup mid-animation stands, and a scaled one.
    struct Case {
        Vec2 pos, size;
        float scale;
    };
    const Case cases[] = {
        {{0.7f, 0.3f}, {401.3f, 203.9f}, 1.0f},   {{-3.1f, 5.9f}, {259.0f, 69.0f}, 1.0f},
        {{1.5f, -2.5f}, {333.3f, 151.1f}, 1.0f},  {{10.2f, 7.7f}, {300.0f, 120.0f}, 0.9873f},
        {{0.25f, 0.75f}, {180.6f, 96.2f}, 1.13f},
    };
    Sprite panel = uitest::SolidSprite("panel", kWhite, 64, 64);
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 20;
    Image* img = uitest::MakeImage("Panel", root(), {0, 0}, {100, 100}, kGreen, &panel);
    img->type = Image::Type::Sliced;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y << " size " << c.size.x << " x " << c.size.y);
        img->rectTransform()->anchoredPosition = c.pos;
        img->rectTransform()->sizeDelta = c.size;
        img->transform().SetLocalScale({c.scale, c.scale, 1});
        // Twice: a picture that stays put is drawn from a copy the second time.
        for (int pass = 0; pass < 2; ++pass) {
            Capture();
            Vec2 a = display.CanvasToPixel({c.pos.x - c.size.x * c.scale / 2, c.pos.y + c.size.y * c.scale / 2});
            Vec2 b = display.CanvasToPixel({c.pos.x + c.size.x * c.scale / 2, c.pos.y - c.size.y * c.scale / 2});
            // Every pixel a pixel away from the panel's outline is the panel's.
            int holes = 0;
            for (int y = static_cast<int>(a.y) + 2; y <= static_cast<int>(b.y) - 2; ++y)
                for (int x = static_cast<int>(a.x) + 2; x <= static_cast<int>(b.x) - 2; ++x)
                    if (!uitest::Near(frame->ColorAt(x, y), kGreen, 0.1f)) ++holes;
            EXPECT_EQ(holes, 0) << "pass " << pass;
        }
    }
}

TEST_F(RendererTest, MasksClipAndNestedMasksIntersect) {
    GameObject* outer = uitest::MakeRect("Outer", root(), {0, 0}, {400, 400});
    auto* outerMask = outer->AddComponent<Mask>();
    GameObject* inner = uitest::MakeRect("Inner", &outer->transform(), {200, 0}, {400, 400});
    inner->AddComponent<Mask>();
    uitest::MakeImage("Big", &inner->transform(), {-200, 0}, {1000, 1000}, kRed);

    Capture();
    EXPECT_TRUE(ColorIs(At({100, 0}), kRed));          // inside both
    EXPECT_TRUE(ColorIs(At({-100, 0}), kBackground));  // inside the outer only
    EXPECT_TRUE(ColorIs(At({300, 0}), kBackground));   // inside the inner only
    EXPECT_TRUE(ColorIs(At({0, 300}), kBackground));   // inside neither

    // A disabled mask (a hidden window's) clips nothing.
    outerMask->SetEnabled(false);
    Capture();
    EXPECT_TRUE(ColorIs(At({300, 0}), kRed));
    EXPECT_TRUE(ColorIs(At({-100, 0}), kBackground));
}

TEST_F(RendererTest, CanvasSortingOrderDecidesWhatIsOnTop) {
    Image* early = uitest::MakeImage("Early", root(), {0, 0}, {300, 300}, kRed);
    uitest::MakeImage("Late", root(), {0, 0}, {300, 300}, kBlue);
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kBlue));  // hierarchy order: the later sibling on top

    // A nested canvas that overrides sorting (a dragged item) draws at its own order.
    auto* c = early->gameObject()->AddComponent<Canvas>();
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kBlue));  // not overriding: still in hierarchy order
    c->overrideSorting = true;
    c->sortingOrder = 900;
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kRed));
    c->sortingOrder = -1;
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kBlue));

    // Root canvases too: the one created first can still be drawn last.
    canvas->sortingOrder = 10;
    GameObject* other = GameObject::CreateUI("OtherCanvas");
    other->AddComponent<Canvas>();
    uitest::MakeImage("OtherImage", &other->transform(), {0, 0}, {600, 600}, kGreen);
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kBlue));
    EXPECT_TRUE(ColorIs(At({250, 250}), kGreen));
}

TEST_F(RendererTest, TheHideUiLayerIsNotDrawnWithEverythingBelowIt) {
    Image* window = uitest::MakeImage("Window", root(), {0, 0}, {400, 400}, kRed);
    Image* child = uitest::MakeImage("Child", &window->transform(), {0, 0}, {100, 100}, kBlue);
    child->gameObject()->SetLayer("UI");
    window->gameObject()->SetLayer("HideUI");
    Capture();
    EXPECT_TRUE(ColorIs(At({150, 150}), kBackground));
    EXPECT_TRUE(ColorIs(At({0, 0}), kBackground));
    window->gameObject()->SetLayer("UI");
    Capture();
    EXPECT_TRUE(ColorIs(At({150, 150}), kRed));
    EXPECT_TRUE(ColorIs(At({0, 0}), kBlue));
}

TEST_F(RendererTest, AMissingSpriteLeavesTheImageBlank) {
    LogCapture logs;
    Sprite red = uitest::SolidSprite("red", kRed);
    Image* img = uitest::MakeImage("Icon", root(), {0, 0}, {200, 200}, kWhite, &red);
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kRed));
    img->SetSprite(Atlases::Find("NoSuchAtlas", "NoSuchSprite"));
    EXPECT_TRUE(img->spriteMissing());
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kBackground));
    img->SetSprite("NoSuchAtlas", "Coin");
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kBackground));
    // Without any sprite an image is a plain rectangle of its colour.
    img->ClearSprite();
    img->color = kGreen;
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kGreen));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Image* bg = uitest::MakeImage("Black", root(), {0, 0}, {0, 0}, {0, 0, 0, 1});
    uitest::Stretch(bg->gameObject());
    GameObject* outer = uitest::MakeRect("Outer", root(), {0, 0}, {400, 400});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = uitest::MakeRect("Inner", &outer->transform(), {0, 0}, {400, 400});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    uitest::MakeImage("White", &inner->transform(), {0, 0}, {200, 200}, kWhite);
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), {0.25f, 0.25f, 0.25f, 1}, 0.03f));
    innerGroup->ignoreParentGroups = true;
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), {0.5f, 0.5f, 0.5f, 1}, 0.03f));
    innerGroup->alpha = 0;
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), {0, 0, 0, 1}));
}

TEST_F(RendererTest, RotationScaleAndTheYRotationSqueezeShapeTheQuad) {
    Image* img = uitest::MakeImage("Square", root(), {0, 0}, {200, 200}, kRed);
    img->transform().SetLocalRotation(45);
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 130}), kRed));          // a corner turned up
    EXPECT_TRUE(ColorIs(At({90, 90}), kBackground));  // the old corner is empty
    img->transform().SetLocalRotation(0);
    img->transform().SetLocalScale({2, 0.5f, 1});
    Capture();
    EXPECT_TRUE(ColorIs(At({180, 0}), kRed));
    EXPECT_TRUE(ColorIs(At({0, 70}), kBackground));
    img->transform().SetLocalScale({1, 1, 1});
    img->transform().SetLocalEulerAngles({0, 60, 0});  // cos 60° = half as wide
    Capture();
    EXPECT_TRUE(ColorIs(At({40, 90}), kRed));
    EXPECT_TRUE(ColorIs(At({60, 0}), kBackground));
    // The parent's matrix applies to its children.
    GameObject* parent = uitest::MakeRect("Parent", root(), {300, -300}, {10, 10});
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    uitest::MakeImage("Child", &parent->transform(), {100, 0}, {100, 100}, kBlue);
    Capture();
    EXPECT_TRUE(ColorIs(At({350, -300}), kBlue));
    EXPECT_TRUE(ColorIs(At({390, -300}), kBackground));
}

TEST_F(RendererTest, GrayscaleShineAndShadowEffects) {
    Sprite red = uitest::SolidSprite("red", {0.9f, 0.2f, 0.1f, 1});
    Image* gray = uitest::MakeImage("Gray", root(), {-250, 0}, {200, 200}, kWhite, &red);
    auto* fx = gray->gameObject()->AddComponent<UIEffect>(UIEffectMode::Grayscale);
    Image* shine = uitest::MakeImage("Shine", root(), {250, 0}, {200, 200}, kWhite, &red);
    shine->effect = GraphicEffect::Shine;
    shine->effectFactor = 0.5f;
    Image* shadowed = uitest::MakeImage("Shadowed", root(), {0, -500}, {200, 200}, kWhite, &red);
    auto* shadow = shadowed->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = {0, 0, 0, 1};
    shadow->effectDistance = {40, -40};
    Capture();
    Color g = At({-250, 0});
    EXPECT_NEAR(g.r, g.g, 0.02f);
    EXPECT_NEAR(g.g, g.b, 0.02f);
    Color s = At({250, 0});  // the band crosses the middle at 0.5
    EXPECT_GT(s.g, 0.5f);
    EXPECT_TRUE(ColorIs(At({160, -90}), {0.9f, 0.2f, 0.1f, 1}));  // a corner outside the band
    EXPECT_TRUE(ColorIs(At({120, -620}), {0, 0, 0, 1}));           // the shadow peeks out below right
    EXPECT_TRUE(ColorIs(At({0, -500}), {0.9f, 0.2f, 0.1f, 1}));
    // A disabled effect component draws the image as it is.
    fx->SetEnabled(false);
    Capture();
    EXPECT_TRUE(ColorIs(At({-250, 0}), {0.9f, 0.2f, 0.1f, 1}));
}

TEST_F(RendererTest, SpriteRenderersSortByTheirOwnOrderOutsideCanvases) {
    Sprite blue = uitest::SolidSprite("blue", kBlue, 100, 100);
    uitest::MakeImage("Panel", root(), {0, 0}, {300, 300}, kRed);
    GameObject* monster = GameObject::Create("Monster");
    auto* sr = monster->AddComponent<SpriteRenderer>(&blue);
    sr->sortingOrder = 1;
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kBlue));
    EXPECT_TRUE(ColorIs(At({40, 40}), kBlue));  // 100 px sprite around its pivot
    EXPECT_TRUE(ColorIs(At({80, 80}), kRed));
    sr->sortingOrder = -1;
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kRed));
    // A missing sprite draws nothing.
    sr->sortingOrder = 1;
    sr->SetSprite(nullptr);
    Capture();
    EXPECT_TRUE(ColorIs(At({0, 0}), kRed));
}

TEST_F(RendererTest, WhatLiesOutsideTheCanvasIsCulled) {
    for (int i = 0; i < 10; ++i) uitest::MakeImage("On", root(), {-400.0f + i * 80, 0}, {60, 60}, kRed);
    Image* hidden = uitest::MakeImage("Away", root(), {0, 0}, {400, 400}, kBlue);
    hidden->transform().SetLocalPosition({5000, 5000, 0});
    display.RenderFrame();
    EXPECT_EQ(display.renderer().stats().entries, 11);
    EXPECT_EQ(display.renderer().stats().drawn, 10);
    // The ten red squares share one texture-less batch.
    EXPECT_EQ(display.renderer().stats().batches, 1);
}

TEST_F(RendererTest, BadValuesDrawNothingAndDoNotCrash) {
    Image* nanFill = uitest::MakeImage("NanFill", root(), {-300, 0}, {200, 200}, kRed);
    nanFill->type = Image::Type::Filled;
    nanFill->fillAmount = std::nanf("");
    Image* negative = uitest::MakeImage("Negative", root(), {0, 300}, {-200, 200}, kRed);
    Image* nanPos = uitest::MakeImage("NanPos", root(), {0, 0}, {200, 200}, kRed);
    nanPos->transform().SetLocalPosition({std::nanf(""), 0, 0});
    GameObject* t = uitest::MakeRect("Text", root(), {0, -400}, {400, 200});
    t->AddComponent<Text>("\xff\xfe broken \xc3", 5000);
    Capture();
    EXPECT_TRUE(ColorIs(At({-300, 0}), kBackground));
    EXPECT_TRUE(ColorIs(At({0, 300}), kBackground));
    EXPECT_TRUE(ColorIs(At({0, 0}), kBackground));
    (void)negative;
}

TEST_F(RendererTest, AnUnchangedPictureIsNotDrawnAgain) {
    Sprite red = uitest::SolidSprite("red", kRed, 16, 16);
    Image* img = uitest::MakeImage("Img", root(), {0, 0}, {200, 200}, kWhite, &red);
    GameObject* label = uitest::MakeRect("Label", root(), {0, -400}, {400, 100});
    auto* text = label->AddComponent<Text>("a", 40);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a colour", [&] { img->color = kBlue; }, true},
        {"a position", [&] { img->transform().SetLocalPosition({10, 0, 0}); }, true},
        {"a text", [&] { text->SetText("b"); }, true},
        {"a new image", [&] { uitest::MakeImage("New", root(), {0, 300}, {50, 50}, kGreen); }, true},
        {"an image hidden", [&] { img->gameObject()->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        display.RenderFrame();
        display.RenderFrame();
        ASSERT_TRUE(display.renderer().stats().unchanged) << c.name;
        c.change();
        display.RenderFrame();
        EXPECT_EQ(display.renderer().stats().unchanged, !c.drawn) << c.name;
    }
    // A capture always draws: a window's back buffer is empty after a present.
    Capture();
    EXPECT_FALSE(display.renderer().stats().unchanged);
    EXPECT_TRUE(ColorIs(At({0, 300}), kGreen));
}

static int WorstDifference(const Bitmap& a, const Bitmap& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.pixels()[y * a.width() + x], q = b.pixels()[y * a.width() + x];
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return worst;
}

TEST_F(RendererTest, StretchedAndTintedQuadsLookTheSameFromTheirCopies) {
    // A patterned sprite, so that a stretch that samples differently would show.
    auto bmp = std::make_shared<Bitmap>(40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            bmp->Set(x, y, Bitmap::Premultiply({x / 39.0f, y / 23.0f, (x + y) % 5 / 4.0f, 0.4f + 0.6f * (x % 3) / 2.0f}));
    Sprite pattern = Sprite::Whole("pattern", bmp);
    struct Case {
        Vec2 pos, size;
        Color tint;
    };
    const Case cases[] = {
        {{-250, 500}, {300, 200}, kWhite},                    // stretched only
        {{250, 500}, {130, 90}, {0.8f, 0.5f, 0.3f, 1}},      // shrunk and tinted
        {{-250, 0}, {80, 48}, {1, 1, 1, 0.6f}},              // 1:1 with alpha
        {{250, 0}, {333, 111}, {0.2f, 0.9f, 0.6f, 0.5f}},    // odd sizes, tint and alpha
    };
    for (const Case& c : cases) uitest::MakeImage("Quad", root(), c.pos, c.size, c.tint, &pattern);
    // One more the clip cuts: drawn by SDL itself every frame.
    GameObject* clip = uitest::MakeRect("Clip", root(), {0, -500}, {200, 100});
    clip->AddComponent<Mask>();
    uitest::MakeImage("Cut", &clip->transform(), {60, 0}, {300, 160}, kWhite, &pattern);

    Capture();  // first seen: drawn by SDL
    ASSERT_EQ(display.renderer().stats().copies, 0);
    std::shared_ptr<Bitmap> first = frame;
    for (int i = 2; i < QuadCache::kSteadyFrames; ++i) {
        Capture();  // not steady yet: a fade holds one tint for a frame or two
        ASSERT_EQ(display.renderer().stats().copies, 0);
    }
    Capture();  // steady: the copies are made and drawn
    EXPECT_EQ(display.renderer().stats().copies, 4);
    Capture();
    EXPECT_EQ(display.renderer().stats().copies, 4);
    EXPECT_LE(WorstDifference(*first, *frame), 8);
}


// A frame reaching past the screen's edges (the board's vignette) is cut by the canvas: it gets
// a stretched copy of the part inside, and looks to the bit as SDL drew it; a cut inside a mask
// (not at the output's corner) is still SDL's every frame.
TEST_F(RendererTest, AQuadCutByTheScreensEdgeGetsACopyThatLooksAsSdlDrewIt) {
    auto bmp = std::make_shared<Bitmap>(40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            bmp->Set(x, y, Bitmap::Premultiply({x / 39.0f, y / 23.0f, (x + y) % 5 / 4.0f, 0.4f + 0.6f * (x % 3) / 2.0f}));
    Sprite pattern = Sprite::Whole("pattern", bmp);
    uitest::MakeImage("Vignette", root(), {37, -23}, {1481, 2333}, {1, 0.95f, 0.9f, 0.8f}, &pattern);
    GameObject* clip = uitest::MakeRect("Clip", root(), {0, -500}, {200, 100});
    clip->AddComponent<Mask>();
    uitest::MakeImage("Cut", &clip->transform(), {60, 0}, {300, 160}, kWhite, &pattern);
    Capture();  // first seen: drawn by SDL
    ASSERT_EQ(display.renderer().stats().copies, 0);
    std::shared_ptr<Bitmap> bySdl = frame;
    for (int i = 1; i < QuadCache::kSteadyFrames; ++i) Capture();
    EXPECT_EQ(display.renderer().stats().copies, 1);
    EXPECT_LT(display.renderer().memory().quadBytes, static_cast<size_t>(display.pixelWidth()) * display.pixelHeight() * 4 + 1);
    EXPECT_EQ(WorstDifference(*bySdl, *frame), 0);
}

// A popup fading in holds each tint for a frame or two: none of those tints gets a copy of its
// own, but the quad gets one stretched copy for all its tints, which the copy to the output tints
// and blends exactly as SDL does. Quads that hold still get theirs until the copies fill their
// budget; SDL draws the rest.
TEST_F(RendererTest, FadingQuadsShareOneStretchedCopyAndTheCopiesKeepToTheirBudget) {
    Sprite small = uitest::SolidSprite("small", {0.3f, 0.6f, 0.9f, 1}, 8, 8);
    Image* fading = uitest::MakeImage("Fading", root(), {0, 0}, {1000, 1800}, {1, 1, 1, 1}, &small);
    const Color first{1, 0.9f, 0.8f, 0.7f};
    fading->color = first;
    Capture();  // first seen: drawn by SDL
    ASSERT_EQ(display.renderer().stats().copies, 0);
    std::shared_ptr<Bitmap> bySdl = frame;
    for (int step = 0; step < 40; ++step) {
        fading->color = {1, 1, 1, 1.0f - static_cast<float>(step / 2) / 100.0f};  // a new tint every two frames
        Capture();
        EXPECT_EQ(display.renderer().stats().copies, step + 2 < QuadCache::kSteadyFrames ? 0 : 1) << step;
    }
    EXPECT_EQ(display.renderer().memory().quadBytes, 500u * 900u * 4u);  // that one; the tints have none
    fading->color = first;  // back for a frame: from the stretched copy, as SDL drew it
    Capture();
    EXPECT_EQ(display.renderer().stats().copies, 1);
    EXPECT_EQ(WorstDifference(*bySdl, *frame), 0);
    // Gone, its copy goes after its idle time.
    fading->gameObject()->SetActive(false);
    for (int i = 0; i < 200; ++i) display.renderer().RenderWorld();
    EXPECT_EQ(display.renderer().memory().quadBytes, 0u);
    // Steady, full-screen and tinted each: only as many as the budget holds get copies.
    const size_t screen = static_cast<size_t>(display.pixelWidth()) * static_cast<size_t>(display.pixelHeight()) * 4;
    for (int i = 0; i < QuadCache::kBudgetScreens + 3; ++i)
        uitest::MakeImage("Steady", root(), {0, 0}, {1080, 1920}, {1, 1, 1, 0.5f + 0.05f * static_cast<float>(i)}, &small);
    // A screen's worth made a frame: the budget is full a few frames after they turn steady.
    for (int i = 0; i < QuadCache::kSteadyFrames + QuadCache::kBudgetScreens + 2; ++i) Capture();
    EXPECT_EQ(display.renderer().stats().copies, QuadCache::kBudgetScreens);  // each a screen's worth
    EXPECT_LE(display.renderer().artTextureBytes(), screen * QuadCache::kBudgetScreens + 64 * 1024);
    // What SDL draws itself looks as the copies do.
    std::shared_ptr<Bitmap> mixed = frame;
    Vec2 centre = display.CanvasToPixel({0, 0});
    Color c = mixed->ColorAt(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_TRUE(uitest::Near(c, {0.3f, 0.6f, 0.9f, 1}, 0.05f));
}

// A window whose quads all turn steady in the same frame gets their copies over a few frames,
// an output's worth at most per frame: making them all at once was one long frame.
TEST_F(RendererTest, QuadsThatTurnSteadyTogetherGetTheirCopiesOverAFewFrames) {
    Sprite small = uitest::SolidSprite("small", {0.2f, 0.7f, 0.4f, 1}, 8, 8);
    // Four of half the output each: two screens' worth, inside the copies' budget.
    for (int i = 0; i < 4; ++i)
        uitest::MakeImage("Half", root(), {0, 0}, {540, 1920}, {1, 1, 1, 0.6f + 0.1f * static_cast<float>(i)}, &small);
    std::vector<int> copies;
    for (int i = 0; i < QuadCache::kSteadyFrames + 4; ++i) {
        Capture();
        copies.push_back(display.renderer().stats().copies);
    }
    int most = 0;
    for (size_t i = 1; i < copies.size(); ++i) most = std::max(most, copies[i] - copies[i - 1]);
    EXPECT_EQ(copies.back(), 4);
    EXPECT_LE(most, 2 * QuadCache::kMadePerFrameScreens);
    EXPECT_GT(most, 0);
}

// The board's tiles: one sprite at one size and tint, many times a frame, is steady all the same.
TEST_F(RendererTest, ASpriteDrawnManyTimesAFrameSharesOneCopy) {
    Sprite small = uitest::SolidSprite("small", {0.9f, 0.5f, 0.2f, 1}, 8, 8);
    for (int i = 0; i < 6; ++i)
        uitest::MakeImage("Tile", root(), {-375.0f + 150.0f * static_cast<float>(i), 0}, {140, 140}, {1, 1, 1, 0.9f},
                          &small);
    for (int i = 0; i < QuadCache::kSteadyFrames; ++i) Capture();
    EXPECT_EQ(display.renderer().stats().copies, 6);
}

// A map change builds the scene anew: the text blocks and stretched copies that only the scene
// left drew go as soon as the new one has been drawn; what both draw is kept and not made again.
TEST_F(RendererTest, WhatOnlyTheSceneLeftDrewGoesOnceTheNewSceneIsDrawn) {
    Sprite tile = uitest::SolidSprite("tile", {0.6f, 0.3f, 0.2f, 1}, 16, 16);
    auto build = [&](bool left) {
        GameObject* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();
        uitest::MakeRect("Title", &root->transform(), {0, 700}, {800, 120})->AddComponent<Text>("Brookside", 60);
        uitest::MakeImage("Board", &root->transform(), {0, 0}, {600, 600}, {1, 1, 1, 0.9f}, &tile);
        if (left) {
            uitest::MakeRect("Result", &root->transform(), {0, -600}, {800, 120})->AddComponent<Text>("Victory!", 60);
            uitest::MakeImage("Panel", &root->transform(), {0, -300}, {700, 200}, {0.8f, 0.8f, 1, 1}, &tile);
        }
    };
    World& world = World::Get();
    world.RegisterScene("RendererTest.Left", [&] { build(true); });
    world.RegisterScene("RendererTest.Entered", [&] { build(false); });
    world.LoadSceneImmediate("RendererTest.Left");
    for (int i = 0; i <= QuadCache::kSteadyFrames; ++i) Capture();
    Renderer& r = display.renderer();
    ASSERT_EQ(r.stats().copies, 2);
    ASSERT_EQ(r.memory().texts, 2u);
    const size_t boardCopy = 300 * 300 * 4;  // 600 canvas units at half scale
    const long long rasterized = r.textCache().rasterizations();

    world.LoadSceneImmediate("RendererTest.Entered");
    Capture();  // the first frame still has the old scene's leftovers beside it
    EXPECT_EQ(r.memory().texts, 2u);
    for (long long i = 1; i < Renderer::kStaleAfterFrames; ++i) Capture();
    EXPECT_EQ(r.memory().texts, 1u);
    EXPECT_EQ(r.memory().quadBytes, boardCopy);
    EXPECT_EQ(r.stats().copies, 1) << "the board's copy is drawn on";
    EXPECT_EQ(r.textCache().rasterizations(), rasterized) << "the title was not made again";
    // Once the new scene has settled, the heap's free pages go back: the old scene's objects left
    // holes the new one did not fill.
    const long long trims = r.memory().heapTrims;
    for (long long i = 1; i < Renderer::kTrimAfterSceneFrames; ++i) Capture();
    EXPECT_EQ(r.memory().heapTrims, trims);
    Capture();
    EXPECT_EQ(r.memory().heapTrims, trims + 1);
    for (int i = 0; i < 10; ++i) Capture();
    EXPECT_EQ(r.memory().heapTrims, trims + 1) << "once a scene change";
    // Leaving again for the same scene keeps all of it.
    world.LoadSceneImmediate("RendererTest.Entered");
    for (long long i = 0; i < Renderer::kStaleAfterFrames + 1; ++i) Capture();
    EXPECT_EQ(r.memory().texts, 1u);
    EXPECT_EQ(r.memory().quadBytes, boardCopy);
    EXPECT_EQ(r.textCache().rasterizations(), rasterized);
}

TEST_F(RendererTest, WhatAnOpaqueFullScreenPictureCoversIsNotDrawn) {
    Sprite solid = uitest::SolidSprite("solid", kGreen, 8, 8);
    auto holed = uitest::SolidBitmap(8, 8, kGreen);
    holed->Set(3, 3, 0u);  // one transparent pixel
    Sprite withHole = Sprite::Whole("holed", holed);
    struct Case {
        const char* name;
        const Sprite* sprite;
        Color color;
        Vec2 size;
        bool covers;
    };
    const Case cases[] = {
        {"an opaque picture", &solid, kWhite, {0, 0}, true},
        {"a plain opaque colour", nullptr, kGreen, {0, 0}, true},
        {"a picture a little transparent", &solid, {1, 1, 1, 0.99f}, {0, 0}, false},
        {"a picture with a hole", &withHole, kWhite, {0, 0}, false},
        {"a picture short of the edges", &solid, kWhite, {-20, -20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        canvasObject = GameObject::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        for (int i = 0; i < 5; ++i) uitest::MakeImage("Under", root(), {-400.0f + i * 200, 0}, {100, 100}, kRed);
        Image* cover = uitest::MakeImage("Cover", root(), {0, 0}, {0, 0}, c.color, c.sprite);
        uitest::Stretch(cover->gameObject());
        cover->rectTransform()->sizeDelta = c.size;
        uitest::MakeImage("Over", root(), {0, 500}, {100, 100}, kBlue);
        Capture();
        EXPECT_EQ(display.renderer().stats().covered, c.covers ? 5 : 0);
        EXPECT_TRUE(ColorIs(At({0, 500}), kBlue));
        if (c.covers) EXPECT_TRUE(ColorIs(At({-400, 0}), kGreen));
    }
}

TEST(DisplayTest, AWindowOpensUnderTheDummyVideoDriverAndMapsItsCoordinates) {
    World::Get().Reset();
    Display d;
    DisplayOptions opt;
    opt.width = 540;
    opt.height = 1200;  // taller than the canvas: bars above and below
    ASSERT_TRUE(d.Open(opt)) << "SDL_VIDEODRIVER=" << (SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "");
    EXPECT_EQ(Display::Current(), &d);
    d.SetClearColor({0, 1, 0, 1});
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    World::Get().Step(1 / 60.0f);  // draws through the render hook
    auto frame = d.Capture();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->height(), d.pixelHeight());
    // 540 wide means half a unit per pixel: the canvas is 960 pixels tall, centred.
    EXPECT_TRUE(ColorIs(frame->ColorAt(270, 100), {0, 0, 0, 1}));
    EXPECT_TRUE(ColorIs(frame->ColorAt(270, 600), {0, 1, 0, 1}));
    EXPECT_NEAR(d.WindowToCanvas({270, 120}).y, 960, 0.5f);
    Vec2 back = d.CanvasToWindow({-540, -960});
    EXPECT_NEAR(back.x, 0, 0.5f);
    EXPECT_NEAR(back.y, 1080, 0.5f);
    d.Close();
    EXPECT_EQ(Display::Current(), nullptr);
    EXPECT_FALSE(static_cast<bool>(World::Get().onRender));
    World::Get().Reset();
}

TEST_F(RendererTest, AGreyOrWhiteCopyOfOneSpriteOfABigPageLooksAsACopyOfTheWholePage) {
    // A 64 × 64 picture of stripes and a soft edge at (8, 8) of a 512 × 512 page, and the same
    // with the two pixels around it as a page of its own, which is copied whole.
    auto page = std::make_shared<Bitmap>(512, 512);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float edge = std::min(1.0f, std::min({x, y, 63 - x, 63 - y}) / 8.0f);
            Color c = (x / 8) % 2 ? Color{0.9f, 0.3f, 0.1f, edge} : Color{0.2f, 0.5f, 0.9f, edge};
            page->Set(8 + x, 8 + y, Bitmap::Premultiply(c));
        }
    for (int y = 74; y < 500; ++y)
        for (int x = 0; x < 500; ++x) page->Set(x, y, Bitmap::Premultiply({0, 1, 0, 1}));
    auto small = std::make_shared<Bitmap>(68, 68);
    small->Blit(*page, 6, 6, 68, 68, 0, 0);
    const Sprite sprites[] = {Sprite("small", small, 2, 2, 64, 64), Sprite("onPage", page, 8, 8, 64, 64)};
    display.renderer().SetPartCopies(true);  // as a driver's renderer makes them
    struct Case {
        const char* what;
        std::function<void(Image*)> effect;
        int offPixels;  // allowed over 8 apart: the band's triangles sample the nearest texel, and an
                        // edge on a texel boundary may land on the next one
    };
    const Case cases[] = {
        {"plain", [](Image*) {}, 0},
        {"grey", [](Image* i) { i->gameObject()->AddComponent<UIEffect>(UIEffectMode::Grayscale); }, 0},
        {"shine", [](Image* i) {
             i->effect = GraphicEffect::Shine;
             i->effectFactor = 0.5f;
         }, 16},
        {"shadow", [](Image* i) {
             auto* sh = i->gameObject()->AddComponent<Shadow>();
             sh->effectColor = {0, 0, 0, 1};
             sh->effectDistance = {30, -30};
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<Bitmap> shots[2];
        Image* img = uitest::MakeImage(c.what, root(), {0, 0}, {300, 300}, kWhite, &sprites[0]);
        c.effect(img);
        for (int k = 0; k < 2; ++k) {
            img->SetSprite(&sprites[k]);
            shots[k] = display.Capture();
            ASSERT_TRUE(shots[k]);
        }
        img->gameObject()->SetActive(false);
        int worst = 0, off = 0;
        for (int y = 0; y < shots[0]->height(); ++y)
            for (int x = 0; x < shots[0]->width(); ++x) {
                const uint32_t a = shots[0]->At(x, y), b = shots[1]->At(x, y);
                int d = 0;
                for (int sh = 0; sh < 32; sh += 8)
                    d = std::max(d, std::abs(static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF)));
                worst = std::max(worst, d);
                off += d > 8;
            }
        if (c.offPixels == 0) EXPECT_LE(worst, 2);
        EXPECT_LE(off, c.offPixels);
        // The big page's copies are of the sprite, not of the page.
        EXPECT_LT(display.renderer().artTextureBytes(), 512u * 512 * 4 + 160u * 1024);
    }
}
