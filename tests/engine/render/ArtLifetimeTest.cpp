// How long art that can be painted again stays on the display: a source's pictures live and go
// together, art that keeps coming back stays longer, the region just left goes as soon as new
// art comes in, and art read ahead on the worker is only uploaded by the frame that draws it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "UiTestScene.h"
#include "engine/gfx/ArtReader.h"
#include "engine/gfx/PixelSource.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIEffect.h"

using namespace engine;
using uitest::ColorIs;

namespace {

// A creature of `count` frames, frame i a plain colour; its read on another thread can be
// switched off or made to find nothing.
class FramesSource : public PixelSource {
public:
    static constexpr int kSize = 32;
    explicit FramesSource(int count = 2) : m_count(count) {}
    int restores = 0;
    std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
    bool readsElsewhere = true;
    bool findsNothing = false;
    std::chrono::milliseconds readTakes{0};

    static Color ColorOf(int i) { return i % 2 ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1}; }
    static std::vector<Bitmap> Paint(int count, float scale) {
        std::vector<Bitmap> out;
        for (int i = 0; i < count; ++i) {
            Bitmap full(kSize, kSize);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) full.Set(x, y, Bitmap::Premultiply(ColorOf(i)));
            out.push_back(std::move(*full.Scaled(scale)));
        }
        return out;
    }
    bool Restore() override {
        ++restores;
        std::vector<Bitmap> painted = Paint(m_count, scale());
        for (size_t i = 0; i < bitmaps().size(); ++i)
            if (auto b = bitmaps()[i].lock()) b->Adopt(std::move(painted[i]));
        return true;
    }
    Read ReadElsewhere() const override {
        if (!readsElsewhere) return {};
        return [count = m_count, scale = scale(), reads = reads, nothing = findsNothing, takes = readTakes] {
            std::this_thread::sleep_for(takes);
            ++*reads;
            return nothing ? std::vector<Bitmap>() : Paint(count, scale);
        };
    }
    std::string name() const override { return "frames"; }

private:
    int m_count;
};

struct Creature {
    std::shared_ptr<FramesSource> source;
    std::vector<std::shared_ptr<Bitmap>> bitmaps;
    std::vector<Sprite> sprites;
};

Creature MakeCreature(int frames = 2) {
    Creature c;
    c.source = std::make_shared<FramesSource>(frames);
    for (int i = 0; i < frames; ++i) {
        auto b = std::make_shared<Bitmap>(FramesSource::kSize, FramesSource::kSize);
        b->DropPixels();
        b->SetSource(c.source);
        c.source->AddBitmap(b);
        c.bitmaps.push_back(b);
        c.sprites.push_back(Sprite::Whole("frame" + std::to_string(i), b));
    }
    return c;
}

class ArtLifetimeTest : public uitest::UiScene {
protected:
    // The scale the test's display needs: the renderer keeps to it.
    void SetUp() override {
        UiScene::SetUp();
        PixelSource::SetScale(0.5f);
    }
    void TearDown() override {
        UiScene::TearDown();
        PixelSource::SetScale(1.0f);
    }
    Renderer& r() { return display.renderer(); }
    void Frames(long long n) {
        for (long long i = 0; i < n; ++i) r().RenderWorld();
    }
    Image* Show(Sprite* sprite, Vec2 at = {0, 0}) {
        return uitest::MakeImage("Pic", root(), at, {200, 200}, Color::White(), sprite);
    }
    // Frames until the worker's read is uploaded (a few milliseconds; bounded).
    bool FramesUntilReadAhead() {
        for (int i = 0; i < 2000; ++i) {
            r().RenderWorld();
            if (r().stats().artAhead > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

}  // namespace

TEST_F(ArtLifetimeTest, ASourcesPicturesStayWhileAnyIsDrawnAndGoTogether) {
    Creature c = MakeCreature(3);
    Image* walking = Show(&c.sprites[0]);
    Capture();
    EXPECT_EQ(c.source->restores, 1);
    EXPECT_EQ(r().stats().textures, 3);
    // Only the first frame is drawn for long: the other two (its other moves) stay up with it.
    Frames(3 * Renderer::kUnusedFrames);
    EXPECT_EQ(r().stats().textures, 3);
    Image* other = Show(&c.sprites[2], {300, 0});
    Capture();
    EXPECT_EQ(c.source->restores, 1);
    EXPECT_TRUE(ColorIs(At({300, 0}), FramesSource::ColorOf(2)));
    walking->gameObject()->SetActive(false);
    other->gameObject()->SetActive(false);
    Frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r().stats().textures, 0);
}

TEST_F(ArtLifetimeTest, AfterAChangeOfPlaceNewArtLetsTheLastPlacesArtGoButNotArtUsedOften) {
    Creature left = MakeCreature(), often = MakeCreature(), popup = MakeCreature(), next = MakeCreature();
    // `often` went once and came back within minutes: used often from then on.
    Image* oftenImg = Show(&often.sprites[0]);
    Capture();
    oftenImg->gameObject()->SetActive(false);
    Frames(2 * Renderer::kUnusedFrames);
    EXPECT_EQ(r().stats().textures, 0);
    oftenImg->gameObject()->SetActive(true);
    Capture();
    EXPECT_EQ(often.source->restores, 2);

    Image* leftImg = Show(&left.sprites[0], {300, 0});
    Capture();
    // Neither is drawn for a second and more, far less than kUnusedFrames.
    leftImg->gameObject()->SetActive(false);
    oftenImg->gameObject()->SetActive(false);
    Frames(Renderer::kStaleFrames + 1);
    // New art with the player still in place (a popup's) lets nothing go early. A frame's count
    // is taken before its end, where art goes: one more frame shows it.
    Show(&popup.sprites[0], {0, -300});
    Capture();
    Frames(1);
    EXPECT_EQ(r().stats().textures, 6);
    // The player moves on: the next place's art comes in and the last place's goes with it.
    ArtAhead::PlaceChanged();
    Show(&next.sprites[0], {-300, 0});
    Capture();
    Frames(1);
    EXPECT_EQ(r().stats().textures, 6);  // the art used often, the popup and the next place's
    leftImg->gameObject()->SetActive(true);
    Capture();
    EXPECT_EQ(left.source->restores, 2);
    EXPECT_EQ(often.source->restores, 2);
    // The art used often still goes after its own longer pause.
    leftImg->gameObject()->SetActive(false);
    Frames(Renderer::kOftenUnusedFrames + Renderer::kUnusedFrames);
    EXPECT_EQ(r().stats().textures, 4);
}

TEST_F(ArtLifetimeTest, AGreyCopyOfAPieceStaysWhileItsArtDoesAndIsNotReadAgain) {
    r().SetPartCopies(true);  // as a window does
    Creature c = MakeCreature(1);
    Sprite corner("corner", c.bitmaps[0], 0, 0, 8, 8, {0.5f, 0.5f});
    Show(&c.sprites[0]);
    Image* grey = Show(&corner, {300, 0});
    grey->gameObject()->AddComponent<UIEffect>(UIEffectMode::Grayscale);
    Capture();
    const int reads = c.source->restores;
    EXPECT_EQ(r().memory().parts, 1u);
    // Greyed again after a pause longer than kUnusedFrames: the copy is still there.
    grey->gameObject()->SetActive(false);
    Frames(2 * Renderer::kUnusedFrames);
    grey->gameObject()->SetActive(true);
    Capture();
    EXPECT_EQ(c.source->restores, reads);
    EXPECT_EQ(r().memory().parts, 1u);
    // Unused for a minute it goes, and comes back from the source.
    grey->gameObject()->SetActive(false);
    Frames(Renderer::kOftenUnusedFrames + 300);
    EXPECT_EQ(r().memory().parts, 0u);
    grey->gameObject()->SetActive(true);
    Capture();
    EXPECT_EQ(c.source->restores, reads + 1);
    const Color px = At({300, 0});
    EXPECT_NEAR(px.r, px.g, 0.02f);
    EXPECT_GT(px.r, 0.1f);
}

TEST_F(ArtLifetimeTest, ArtReadAheadIsUpBeforeItsFirstFrameWhichReadsNothing) {
    Creature c = MakeCreature();
    ArtAhead::Want(c.bitmaps[0]);
    ASSERT_TRUE(FramesUntilReadAhead());
    EXPECT_EQ(*c.source->reads, 1);
    EXPECT_EQ(c.source->restores, 0);
    EXPECT_EQ(r().stats().textures, 2);
    for (const auto& b : c.bitmaps) EXPECT_FALSE(b->hasPixels());  // the worker's pixels went with the upload
    Show(&c.sprites[1]);
    Capture();
    EXPECT_EQ(c.source->restores, 0);
    EXPECT_EQ(r().stats().artRead, 0);
    EXPECT_TRUE(ColorIs(At({0, 0}), FramesSource::ColorOf(1)));
    // Asked again while up: nothing is read again.
    ArtAhead::Want(c.bitmaps[0]);
    Frames(10);
    EXPECT_EQ(*c.source->reads, 1);
}

TEST_F(ArtLifetimeTest, ArtReadAheadAndNotDrawnWaitsItsTimeThenGoes) {
    Creature c = MakeCreature();
    r().ReadAhead(c.source);
    ASSERT_TRUE(FramesUntilReadAhead());
    Frames(Renderer::kAheadFrames - 10);
    EXPECT_EQ(r().stats().textures, 2);
    Frames(Renderer::kUnusedFrames + 310);
    EXPECT_EQ(r().stats().textures, 0);
}

TEST_F(ArtLifetimeTest, AReadAheadThatCannotBeTakenLeavesTheDrawingToTheSource) {
    struct Case {
        const char* what;
        bool readsElsewhere, findsNothing;
        float scaleMeanwhile;  // the display's scale changed before the read was taken
    };
    for (Case k : {Case{"no read of its own", false, false, 0.5f}, Case{"found nothing", true, true, 0.5f},
                   Case{"another scale", true, false, 1.0f}}) {
        SCOPED_TRACE(k.what);
        PixelSource::SetScale(0.5f);
        Creature c = MakeCreature();
        c.source->readsElsewhere = k.readsElsewhere;
        c.source->findsNothing = k.findsNothing;
        r().ReadAhead(c.source);
        if (k.readsElsewhere)
            for (int i = 0; i < 2000 && *c.source->reads == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PixelSource::SetScale(k.scaleMeanwhile);
        Frames(5);
        EXPECT_EQ(c.source->restores, 0);
        Image* img = Show(&c.sprites[0]);
        Capture();
        EXPECT_EQ(c.source->restores, 1);
        EXPECT_EQ(c.bitmaps[0]->width(), static_cast<int>(FramesSource::kSize * PixelSource::scale()));
        EXPECT_TRUE(ColorIs(At({0, 0}), FramesSource::ColorOf(0)));
        img->gameObject()->SetActive(false);
        Capture();
    }
}

TEST(ArtAhead, WishesWithoutARendererAreDropped) {
    auto source = std::make_shared<FramesSource>(1);
    auto b = std::make_shared<Bitmap>(8, 8);
    b->SetSource(source);
    source->AddBitmap(b);
    ArtAhead::Want(b);
    EXPECT_TRUE(ArtAhead::Take().empty());
}

TEST(ArtReader, StoppingWithReadsQueuedJoinsWithoutRunningThemAll) {
    std::vector<std::shared_ptr<FramesSource>> sources;
    auto reads = std::make_shared<std::atomic<int>>(0);
    {
        ArtReader reader;
        for (int i = 0; i < 50; ++i) {
            sources.push_back(std::make_shared<FramesSource>(4));
            sources.back()->reads = reads;
            sources.back()->readTakes = std::chrono::milliseconds(20);
            auto b = std::make_shared<Bitmap>(8, 8);
            sources.back()->AddBitmap(b);
            EXPECT_TRUE(reader.Ask(sources.back()));
            EXPECT_FALSE(reader.Ask(sources.back()));  // asked already
        }
        EXPECT_EQ(reader.pending(), 50u);
    }
    EXPECT_LT(*reads, 50);
}
