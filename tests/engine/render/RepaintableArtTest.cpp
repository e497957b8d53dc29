// Art that lets its pixels go once uploaded: it is drawn, its grey and white copies still come,
// it follows the scale it is painted at, and a display that changes size gets it painted again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/Log.h"
#include "engine/gfx/PixelSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIEffect.h"

using namespace engine;
using uitest::ColorIs;

namespace {

// A picture of two halves, left red and right blue, 64 × 32 units, painted at the source scale.
class HalvesSource : public PixelSource {
public:
    explicit HalvesSource(int width = 64, int height = 32) : w(width), h(height) {}
    int restores = 0;
    int w, h;
    bool Restore() override {
        ++restores;
        const float s = scale();
        for (auto& weak : bitmaps()) {
            auto target = weak.lock();
            Bitmap full(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) full.Set(x, y, Bitmap::Premultiply(x < w / 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}));
            target->Adopt(std::move(*full.Scaled(s)));
        }
        return true;
    }
    std::string name() const override { return "halves"; }
};

class RepaintableArtTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        PixelSource::SetScale(1.0f);
        source = std::make_shared<HalvesSource>();
        bitmap = std::make_shared<Bitmap>(64, 32);
        bitmap->DropPixels();
        bitmap->SetSource(source);
        source->AddBitmap(bitmap);
        sprite = Sprite::Whole("halves", bitmap);
    }
    void TearDown() override {
        UiScene::TearDown();
        PixelSource::SetScale(1.0f);
    }
    Image* Show() { return uitest::MakeImage("Pic", root(), {0, 0}, {640, 320}, Color::White(), &sprite); }

    std::shared_ptr<HalvesSource> source;
    std::shared_ptr<Bitmap> bitmap;
    Sprite sprite;
};

}  // namespace

TEST_F(RepaintableArtTest, DrawnFromItsSourceAndNoPixelsKeptAfterwards) {
    Show();
    Capture();
    EXPECT_TRUE(ColorIs(At({-160, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorIs(At({160, 0}), {0, 0, 1, 1}));
    EXPECT_EQ(source->restores, 1);
    EXPECT_FALSE(bitmap->hasPixels());
    // Later frames use the texture; nothing is painted again.
    Capture();
    Capture();
    EXPECT_EQ(source->restores, 1);
    EXPECT_TRUE(ColorIs(At({160, 0}), {0, 0, 1, 1}));
}

TEST_F(RepaintableArtTest, AGreyCopyAfterThePixelsWentComesFromTheSource) {
    Image* img = Show();
    Capture();
    img->gameObject()->AddComponent<UIEffect>(UIEffectMode::Grayscale);
    Capture();
    EXPECT_EQ(source->restores, 2);
    EXPECT_FALSE(bitmap->hasPixels());
    Color c = At({-160, 0});
    EXPECT_NEAR(c.r, c.g, 0.02f);
    EXPECT_NEAR(c.g, c.b, 0.02f);
    EXPECT_GT(c.r, 0.1f);
}

TEST_F(RepaintableArtTest, ArtLongUndrawnIsLetGoWithTheHeapsFreePagesAndComesBackWhenShown) {
    // Big enough (2 MB) for its going to be worth handing the heap's free pages back.
    struct Big {
        std::shared_ptr<HalvesSource> source = std::make_shared<HalvesSource>(1024, 512);
        std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(1024, 512);
        Sprite sprite;
        Big() {
            bitmap->DropPixels();
            bitmap->SetSource(source);
            source->AddBitmap(bitmap);
            sprite = Sprite::Whole("big halves", bitmap);
        }
    };
    Big bigOne;
    auto& big = bigOne.source;
    Sprite& bigSprite = bigOne.sprite;
    Image* small = Show();
    Image* img = uitest::MakeImage("Big", root(), {0, 0}, {640, 320}, Color::White(), &bigSprite);
    Capture();
    Renderer& r = display.renderer();
    auto frames = [&](long long n) {
        for (long long i = 0; i < n; ++i) r.RenderWorld();
    };
    // Drawn all along: kept, and nothing to give back.
    frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r.stats().textures, 2);
    EXPECT_EQ(r.memory().heapTrims, 0);
    // A small picture let go is not worth a trim.
    small->gameObject()->SetActive(false);
    frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r.stats().textures, 1);
    EXPECT_EQ(r.memory().heapTrims, 0);
    img->gameObject()->SetActive(false);
    frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r.stats().textures, 0);
    EXPECT_EQ(r.memory().uploadBytes, 0u);
    EXPECT_EQ(r.memory().heapTrims, 1);
    // Nothing more let go, no more trims.
    frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r.memory().heapTrims, 1);
    img->gameObject()->SetActive(true);
    Capture();
    EXPECT_EQ(big->restores, 2);
    EXPECT_TRUE(ColorIs(At({-160, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorIs(At({160, 0}), {0, 0, 1, 1}));
    // Back soon after it went: used often, it now outlasts the pause that let it go.
    img->gameObject()->SetActive(false);
    frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r.stats().textures, 1);
    frames(Renderer::kOftenUnusedFrames);
    EXPECT_EQ(r.stats().textures, 0);
    EXPECT_EQ(r.memory().heapTrims, 2);
    // Another big picture let go soon after: the trim waits until a minute of frames has passed
    // since the last.
    Big other;
    Image* second = uitest::MakeImage("Other", root(), {0, 0}, {640, 320}, Color::White(), &other.sprite);
    Capture();
    second->gameObject()->SetActive(false);
    frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r.stats().textures, 0);
    EXPECT_EQ(r.memory().heapTrims, 2);
    frames(Renderer::kTrimEveryFrames);
    EXPECT_EQ(r.memory().heapTrims, 3);
}

TEST_F(RepaintableArtTest, PaintedAtTheScaleAndDrawnOverTheSameArea) {
    struct Case {
        float scale;
        int pixelWidth;
    };
    for (Case k : {Case{1.0f, 64}, Case{0.5f, 32}, Case{0.375f, 24}, Case{0.3f, 20}}) {
        SCOPED_TRACE(k.scale);
        PixelSource::SetScale(k.scale);
        bitmap->DropPixels();
        source->Restore();
        EXPECT_EQ(bitmap->width(), k.pixelWidth);
        EXPECT_EQ(bitmap->unitWidth(), 64);
        EXPECT_EQ(bitmap->unitHeight(), 32);
    }
    PixelSource::SetScale(0.5f);
    bitmap->DropPixels();
    Show();
    Capture();
    // The halves meet in the middle whatever the pixel size.
    EXPECT_TRUE(ColorIs(At({-20, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorIs(At({20, 0}), {0, 0, 1, 1}));
    EXPECT_TRUE(ColorIs(At({-310, 150}), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorIs(At({310, -150}), {0, 0, 1, 1}));
}

TEST(PixelSourceScale, FollowsTheOutputRoundedUpToEighths) {
    struct Case {
        int w, h;
        float scale;
    };
    for (Case k : {Case{540, 960, 0.5f}, Case{1080, 1920, 1.0f}, Case{2160, 3840, 1.0f}, Case{600, 960, 0.5f},
                   Case{600, 1100, 0.625f}, Case{100, 100, 0.125f}, Case{1920, 1080, 0.625f}, Case{0, 0, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h);
        EXPECT_FLOAT_EQ(PixelSource::ScaleFor(k.w, k.h), k.scale);
    }
}

TEST(BitmapScaled, AveragesTheAreaEachPixelCovers) {
    Bitmap b(4, 2);
    // A premultiplied grey ramp: 0, 64, 128, 192 on both rows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) b.Set(x, y, 0xFF000000u | (x * 64u) * 0x010101u);
    auto half = b.Scaled(0.5f);
    ASSERT_EQ(half->width(), 2);
    ASSERT_EQ(half->height(), 1);
    EXPECT_EQ(half->At(0, 0) & 0xFF, 32u);
    EXPECT_EQ(half->At(1, 0) & 0xFF, 160u);
    EXPECT_EQ(half->unitWidth(), 4);
    // A third: each output pixel covers one and a third source pixels.
    auto third = b.Scaled(0.75f);
    ASSERT_EQ(third->width(), 3);
    EXPECT_EQ(third->At(0, 0) & 0xFF, 16u);   // (0 + 64/3) / (4/3)
    EXPECT_EQ(third->At(2, 0) & 0xFF, 176u);  // (128/3 + 192) / (4/3)
    EXPECT_EQ(third->At(0, 0) >> 24, 255u);
    // At 1 or more the copy is exact.
    auto same = b.Scaled(1.0f);
    EXPECT_EQ(same->width(), 4);
    EXPECT_EQ(same->At(3, 1), b.At(3, 1));
}

// Both renderers of a window: SDL's own choice (software under the test's video driver too) and
// ours on the window's surface, whose surface SDL makes anew at each size.
TEST(RepaintableArtWindow, AResizedWindowGetsItsArtPaintedAgainOnceTheSizeSettles) {
    for (RendererChoice choice : {RendererChoice::Gpu, RendererChoice::Software}) {
        SCOPED_TRACE(RendererChoiceName(choice));
        World::Get().Reset();
        Display display;
        DisplayOptions opt;
        opt.vsync = false;
        opt.pauseOnFocusLoss = false;
        opt.renderer = choice;
        if (!display.Open(opt)) GTEST_SKIP() << "no window under this video driver";
        if (choice == RendererChoice::Software) EXPECT_TRUE(display.softwareRenderer());
        display.SetDrawEnabled(false);
        PixelSource::SetScale(PixelSource::ScaleFor(display.pixelWidth(), display.pixelHeight()));
        ASSERT_FLOAT_EQ(PixelSource::scale(), 0.5f);

        auto source = std::make_shared<HalvesSource>();
        auto bitmap = std::make_shared<Bitmap>(64, 32);
        bitmap->DropPixels();
        bitmap->SetSource(source);
        source->AddBitmap(bitmap);
        Sprite sprite = Sprite::Whole("halves", bitmap);
        GameObject* canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        uitest::MakeImage("Pic", &canvasObject->transform(), {0, 0}, {640, 320}, Color::White(), &sprite);

        LogCapture log;
        display.Capture();
        EXPECT_EQ(bitmap->width(), 32);

        struct Case {
            int w, h;
            float scale;
            int pixelWidth;
        };
        int restores = source->restores;
        for (Case k : {Case{1080, 1920, 1.0f, 64}, Case{810, 1440, 0.75f, 48}, Case{800, 1430, 0.75f, 48}}) {
            SCOPED_TRACE(k.w);
            SDL_SetWindowSize(display.window(), k.w, k.h);
            bool changed = k.scale != PixelSource::scale();
            // The old pictures stay until the size has held for a moment; then one repaint.
            for (int i = 0; i < 150 && PixelSource::scale() != k.scale; ++i) {
                display.PollEvents();
                std::shared_ptr<Bitmap> frame = display.Capture();
                SDL_Delay(10);
            }
            std::shared_ptr<Bitmap> frame = display.Capture();
            EXPECT_FLOAT_EQ(PixelSource::scale(), k.scale);
            EXPECT_EQ(bitmap->unitWidth(), 64);
            if (changed) ++restores;
            EXPECT_EQ(source->restores, restores);
            ASSERT_TRUE(frame);
            Vec2 left = display.CanvasToPixel({-160, 0}), right = display.CanvasToPixel({160, 0});
            EXPECT_TRUE(ColorIs(frame->ColorAt(static_cast<int>(left.x), static_cast<int>(left.y)), {1, 0, 0, 1}));
            EXPECT_TRUE(ColorIs(frame->ColorAt(static_cast<int>(right.x), static_cast<int>(right.y)), {0, 0, 1, 1}));
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        World::Get().Reset();
        display.Close();
        PixelSource::SetScale(1.0f);
    }
}
