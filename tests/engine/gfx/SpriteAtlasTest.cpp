/*
 * Checks sprite lookup and replacement, packing onto shared pages, the atlas registry, and saving,
 * loading and copying of bitmaps. The sprites are solid-colour bitmaps, so a few sampled pixels
 * are enough to show a wrong copy. Bitmaps hold premultiplied pixels: At gives the stored value,
 * while ColorAt gives the colour with alpha divided out again.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/CairoCanvas.h"
#include "engine/store/TempDataDir.h"

using namespace engine;

namespace {
std::shared_ptr<Bitmap> Filled(int w, int h, Color c) {
    auto b = std::make_shared<Bitmap>(w, h);
    // Set takes the pixel as stored, so the colour has to be premultiplied first.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Set(x, y, Bitmap::Premultiply(c));
    return b;
}
}  // namespace

TEST(SpriteAtlasTest, LookupsAndMissingNames) {
    SpriteAtlas atlas("TestAtlas");
    // Added as b, then a, so that Names shows the order of adding and not an alphabetical one.
    atlas.Add("b", Filled(4, 4, Color::White()));
    atlas.Add("a", Filled(2, 3, Color::Black()), {0.5f, 0.0f});
    EXPECT_EQ(atlas.GetSprite("missing"), nullptr);
    EXPECT_EQ(atlas.GetSprite(""), nullptr);
    ASSERT_NE(atlas.GetSprite("a"), nullptr);
    EXPECT_EQ(atlas.GetSprite("a")->w, 2);
    EXPECT_EQ(atlas.GetSprite("a")->pivot.y, 0.0f);
    EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"b", "a"}));

    // Replacing keeps the place and the address.
    const Sprite* before = atlas.GetSprite("b");
    atlas.Add("b", Filled(5, 5, Color::White()));
    EXPECT_EQ(atlas.GetSprite("b"), before);
    EXPECT_EQ(atlas.GetSprite("b")->w, 5);
    EXPECT_EQ(atlas.Names().size(), 2u);
}

TEST(SpriteAtlasTest, PackKeepsEveryPixelAndSplitsPages) {
    SpriteAtlas atlas("Packed");
    std::vector<Color> colors;
    for (int i = 0; i < 30; ++i) {
        // Red rises and green falls by 1/30, about 0.033, per sprite. That is more than the 0.01
        // tolerance below, so two swapped sprites are noticed.
        Color c(i / 30.0f, 1.0f - i / 30.0f, 0.5f, 1.0f);
        colors.push_back(c);
        // Sizes run from 40 to 69 wide and 30 to 79 high. Even thirty sprites of 40 by 30 need
        // 36000 pixels, while a page of 128 by 128 has 16384, so packing must split them.
        atlas.Add("s" + std::to_string(i), Filled(40 + i, 30 + (i * 7) % 50, c));
    }
    atlas.Add("huge", Filled(300, 20, Color(0, 0, 1, 1)));
    atlas.Pack(128, 2);
    EXPECT_GT(atlas.Pages().size(), 1u);
    for (auto& p : atlas.Pages()) {
        if (p->width() == 300) continue;  // the oversized one has its own page
        EXPECT_LE(p->width(), 128);
        EXPECT_LE(p->height(), 128);
    }
    for (int i = 0; i < 30; ++i) {
        const Sprite* s = atlas.GetSprite("s" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 40 + i);
        // First pixel, last pixel and centre, in the sprite's own coordinates: a rectangle shifted
        // by one on its page would show at a corner.
        for (auto [px, py] : {std::pair{0, 0}, {s->w - 1, s->h - 1}, {s->w / 2, s->h / 2}}) {
            Color c = s->ColorAt(px, py);
            EXPECT_NEAR(c.r, colors[i].r, 0.01f) << i;
            EXPECT_NEAR(c.g, colors[i].g, 0.01f) << i;
        }
    }
    const Sprite* huge = atlas.GetSprite("huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_NEAR(huge->ColorAt(299, 19).b, 1.0f, 0.01f);

    // No two packed rectangles on one page overlap.
    for (size_t i = 0; i < atlas.Names().size(); ++i)
        for (size_t j = i + 1; j < atlas.Names().size(); ++j) {
            const Sprite* a = atlas.GetSprite(atlas.Names()[i]);
            const Sprite* b = atlas.GetSprite(atlas.Names()[j]);
            if (a->bitmap != b->bitmap) continue;
            // Two rectangles are apart if on either axis one ends at or before the start of the
            // other. Touching counts as apart: x 0 with width 40 ends where x 40 begins.
            bool apart = a->x + a->w <= b->x || b->x + b->w <= a->x || a->y + a->h <= b->y || b->y + b->h <= a->y;
            EXPECT_TRUE(apart) << a->name << " / " << b->name;
        }
}

TEST(SpriteAtlasTest, RegistryGetAndReplace) {
    Atlases::Clear();
    EXPECT_EQ(Atlases::Get("Nope"), nullptr);
    EXPECT_EQ(Atlases::Find("Nope", "x"), nullptr);
    // Null must be ignored without leaving an entry; the list of names at the end holds just the
    // one atlas.
    Atlases::Register(nullptr);
    auto a = std::make_shared<SpriteAtlas>("One");
    a->Add("x", Filled(1, 1, Color::White()));
    Atlases::Register(a);
    EXPECT_EQ(Atlases::Get("One"), a);
    EXPECT_NE(Atlases::Find("One", "x"), nullptr);
    EXPECT_EQ(Atlases::Find("One", "y"), nullptr);
    auto b = std::make_shared<SpriteAtlas>("One");
    // The same name replaces the atlas registered before and is still listed once.
    Atlases::Register(b);
    EXPECT_EQ(Atlases::Get("One"), b);
    EXPECT_EQ(Atlases::Names(), std::vector<std::string>{"One"});
    Atlases::Clear();
}

TEST(BitmapTest, PngRoundTripAndBadFiles) {
    Bitmap bmp(16, 8);
    {
        // The canvas lives in its own block because cairo may hold drawing back until its surface
        // is flushed; the pixels are read once it is gone.
        CairoCanvas cv(bmp);
        cairo_set_source_rgba(cv, 1, 0, 0, 0.5);
        cairo_rectangle(cv, 0, 0, 8, 8);
        cairo_fill(cv);
    }
    // The stored red is about 0.5, and dividing by the alpha of 0.5 gives 1.0. The tolerance
    // covers rounding to 8 bits.
    Color c = bmp.ColorAt(2, 2);
    EXPECT_NEAR(c.r, 1.0f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_EQ(bmp.ColorAt(12, 2).a, 0.0f);

    engine::TempDataDir temp;  // a folder of its own: other checkouts may run this test at the same time
    const std::filesystem::path dir = temp.path();
    auto path = (dir / "round.png").string();
    ASSERT_TRUE(bmp.SavePng(path));
    auto back = Bitmap::LoadPng(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 16);
    EXPECT_EQ(back->height(), 8);
    // Compares stored pixels exactly: PNG keeps straight alpha, so saving divides and loading
    // multiplies, and the pair must land on the same value.
    EXPECT_EQ(back->At(2, 2), bmp.At(2, 2));
    EXPECT_EQ(back->At(12, 2), 0u);

    EXPECT_EQ(Bitmap::LoadPng((dir / "missing.png").string()), nullptr);
    std::filesystem::path junk = dir / "junk.png";
    { FILE* f = fopen(junk.string().c_str(), "wb"); fputs("not a png", f); fclose(f); }
    EXPECT_EQ(Bitmap::LoadPng(junk.string()), nullptr);
    EXPECT_FALSE(bmp.SavePng((dir / "no_such_dir" / "x.png").string()));
    // A default bitmap has no pixels, and saving it is reported as a failure.
    EXPECT_FALSE(Bitmap().SavePng((dir / "empty.png").string()));
}

TEST(BitmapTest, BlitClipsAtEdges) {
    auto src = Filled(10, 10, Color::White());
    Bitmap dst(8, 8);
    // Ten columns from x -3 cover 0 to 6 inside the target, and rows from 5 are cut at 7. So (6,
    // 7) is the last pixel written and (7, 4) lies just outside on both axes.
    dst.Blit(*src, 0, 0, 10, 10, -3, 5);
    EXPECT_NE(dst.At(0, 5), 0u);
    EXPECT_NE(dst.At(6, 7), 0u);
    EXPECT_EQ(dst.At(7, 4), 0u);
    dst.Blit(*src, 20, 20, 5, 5, 0, 0);  // entirely outside the source: nothing
    EXPECT_EQ(dst.At(0, 0), 0u);
}
