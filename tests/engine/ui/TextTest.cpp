/*
 * Tests text from layout to pixels: alignment, wrapping, colour tags, outlines, best fit, and how
 * textures and fonts are reused. Drawing tests place a Text in the scene, capture a frame and
 * search it for pixels that differ from the background or match a colour. Others call the layout
 * and rasterizing functions directly with a TextStyle. The open fonts are state shared by all of
 * them, so tests that count or compare fonts close them first, and the one that swaps the font
 * files puts them back.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../render/UiTestScene.h"
#include "engine/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Shadow.h"

using namespace engine;
using uitest::ColorIs;

namespace {

class TextTest : public uitest::UiScene {
protected:
    Text* MakeText(const std::string& s, Vec2 pos, Vec2 size, int fontSize = 60) {
        GameObject* go = uitest::MakeRect("Text", root(), pos, size);
        auto* t = go->AddComponent<Text>(s, fontSize);
        t->color = {1, 1, 1, 1};
        return t;
    }
    // Bounds (canvas units) of the pixels that differ from the background inside an area.
    Rect InkBounds(Rect area) {
        // The bounds start inside out, so the first differing sample sets all four. Samples are 2
        // units apart, which is why the size checks below allow a few units of slack.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float y = area.y; y < area.y + area.height; y += 2)
            for (float x = area.x; x < area.x + area.width; x += 2)
                if (!uitest::Near(At({x, y}), kBackground, 0.1f)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // Still inside out means no ink was found; the empty Rect lets callers test for a width of
        // 0.
        return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
    }
    // Counts samples on a grid of 2 units, not pixels, so the thresholds in the tests are numbers
    // of samples.
    int CountNear(Rect area, Color c, float tol) {
        int n = 0;
        for (float y = area.y; y < area.y + area.height; y += 2)
            for (float x = area.x; x < area.x + area.width; x += 2)
                if (uitest::Near(At({x, y}), c, tol)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(TextTest, NineAlignmentsPlaceTheTextInTheirPartOfTheRect) {
    // An 900 × 900 box; the ink of a short word must fall in the matching third of it.
    Text* t = MakeText("Hp", {0, 0}, {900, 900});
    const Rect box{-450, -450, 900, 900};
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        t->alignment = static_cast<TextAnchor>(a);
        Capture();
        Rect ink = InkBounds(box);
        ASSERT_GT(ink.width, 0);
        // The nine anchors are numbered row by row from the upper left, so 5 is row 1, column 2:
        // the middle right.
        int col = a % 3, row = a / 3;
        float cx = ink.center().x, cy = ink.center().y;
        EXPECT_EQ(static_cast<int>((cx + 450) / 300), col);
        // y points up while rows count down, hence the 2 minus. Ink centred at y = 300 gives 750 /
        // 300, cut to 2, which is row 0, the top.
        EXPECT_EQ(2 - static_cast<int>((cy + 450) / 300), row);
    }
}

TEST_F(TextTest, WrappingInTheRectAndExplicitLineBreaks) {
    Text* t = MakeText("one two three four five six seven", {0, 0}, {2000, 400}, 50);
    float oneLine = t->preferredHeight();
    EXPECT_GT(oneLine, 40);
    t->rectTransform()->sizeDelta = {300, 400};
    float wrapped = t->preferredHeight();
    EXPECT_GE(wrapped, oneLine * 3);
    // The width it wants does not depend on the box.
    EXPECT_GT(t->preferredWidth(), 300);
    // Wide again, so that the line break in the text is the only thing that can start a second
    // line.
    t->rectTransform()->sizeDelta = {2000, 400};
    t->text = "LEVEL 1\nACTIVE";
    EXPECT_NEAR(t->preferredHeight(), oneLine * 2, 1.0f);
    t->lineSpacing = 1.5f;
    // Two lines at 1.5 spacing take the height of three single ones.
    EXPECT_NEAR(t->preferredHeight(), oneLine * 3, 2.0f);

    // Drawn wrapped text stays inside its box's width.
    t->text = "one two three four five six seven";
    t->lineSpacing = 1;
    t->rectTransform()->sizeDelta = {300, 600};
    t->alignment = TextAnchor::UpperLeft;
    Capture();
    Rect ink = InkBounds({-540, -400, 1080, 800});
    EXPECT_LE(ink.width, 302);
    EXPECT_GT(ink.height, 150);
}

TEST_F(TextTest, AWordLongerThanTheBoxIsCut) {
    TextStyle s;
    s.text = "Supercalifragilistic";
    s.pixelSize = 30;
    // The word has no place to break and is wider than 120 at this size, so it must be split
    // inside to keep every line within the box.
    s.boxWidth = 120;
    TextLayout l;
    ASSERT_TRUE(LayoutText(s, l));
    EXPECT_GE(l.lines.size(), 2u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 120);
}

TEST_F(TextTest, ColourTagsAreDrawnInTheirColour) {
    Text* t = MakeText("<color=#ff0000>MMMM</color>MMMM", {0, 0}, {1000, 200}, 80);
    t->alignment = TextAnchor::MiddleCenter;
    Capture();
    Rect ink = InkBounds({-540, -100, 1080, 200});
    ASSERT_GT(ink.width, 100);
    // Both halves hold the same four letters, so the colour changes at the middle of the ink.
    // Leaving out 10 units on each side keeps the boundary out of both counts.
    Rect left{ink.x, ink.y, ink.width / 2 - 10, ink.height}, right{ink.x + ink.width / 2 + 10, ink.y, ink.width / 2 - 10, ink.height};
    EXPECT_GT(CountNear(left, {1, 0, 0, 1}, 0.2f), 20);
    EXPECT_EQ(CountNear(left, {1, 1, 1, 1}, 0.2f), 0);
    EXPECT_GT(CountNear(right, {1, 1, 1, 1}, 0.2f), 20);
    EXPECT_EQ(CountNear(right, {1, 0, 0, 1}, 0.2f), 0);
    // With rich text off the tags are shown as they are: the text is much wider.
    t->supportRichText = false;
    // Without overflow the longer literal text could wrap at the box, and its width would not show
    // the difference.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    Capture();
    EXPECT_GT(InkBounds({-540, -100, 1080, 200}).width, ink.width * 1.5f);
}

TEST_F(TextTest, OutlineAndTextColourAndAlpha) {
    Text* t = MakeText("HHHH", {0, 0}, {800, 200}, 100);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {1, 1, 0, 1};
    Capture();
    EXPECT_GT(CountNear({-400, -100, 800, 200}, {1, 1, 0, 1}, 0.15f), 30);
    // No black before the outline is added, so the black counted afterwards comes from the
    // outline.
    EXPECT_EQ(CountNear({-400, -100, 800, 200}, {0, 0, 0, 1}, 0.1f), 0);
    auto* outline = t->gameObject()->AddComponent<Outline>();
    outline->effectColor = {0, 0, 0, 1};
    outline->effectDistance = {4, -4};
    Capture();
    EXPECT_GT(CountNear({-400, -100, 800, 200}, {1, 1, 0, 1}, 0.15f), 30);
    EXPECT_GT(CountNear({-400, -100, 800, 200}, {0, 0, 0, 1}, 0.1f), 30);
    // Half alpha fades glyphs and outline together.
    t->color.a = 0.5f;
    Capture();
    // Half text colour and half background, with no share of the outline's black: the outline must
    // not show through the faded glyphs.
    Color mixed = Lerp(kBackground, Color{1, 1, 0, 1}, 0.5f);
    EXPECT_GT(CountNear({-400, -100, 800, 200}, mixed, 0.06f), 20);
}

TEST_F(TextTest, BestFitShrinksTheTextIntoItsBox) {
    // Size 80 is far too large for this box, so the ink fits only if the size is really reduced.
    Text* t = MakeText("A rather long sentence for a small box", {0, 0}, {300, 120}, 80);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 80;
    Capture();
    Rect ink = InkBounds({-540, -400, 1080, 800});
    ASSERT_GT(ink.width, 0);
    EXPECT_LE(ink.width, 304);
    EXPECT_LE(ink.height, 124);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFitsAndTriesFewSizesOnOneLine) {
    struct Case {
        std::string text;
        int boxWidth, boxHeight, minSize, maxSize;
        bool fitsOnOneLine;  // at some size in range
    };
    const std::vector<Case> cases{
        {"12", 400, 200, 10, 90, true},             // fits at the largest size
        {"Coins: 1,234,567", 300, 80, 10, 90, true},  // width decides
        {"Ww", 1000, 40, 10, 90, true},             // height decides
        {"VICTORY!", 182, 300, 20, 120, true},
        {"Level 12 - Brookside Meadow", 260, 60, 8, 64, true},
        {"A long sentence that must wrap to fit", 200, 200, 18, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both ways of finding the size start from this one style: the plain search below and
        // LayoutText's best fit.
        TextStyle s;
        s.text = c.text;
        s.bestFit = true;
        s.boxWidth = c.boxWidth;
        s.boxHeight = c.boxHeight;
        s.minPixelSize = c.minSize;
        s.maxPixelSize = c.maxSize;
        // The largest size whose single line fits, by trying every size from the top.
        int largest = 0;
        // Stops at the first size that fits, which is the largest as the sizes go down; largest
        // stays 0 when none in the range does.
        for (int px = c.maxSize; px >= c.minSize && !largest; --px) {
            TextLayout l;
            ASSERT_TRUE(LayoutTextAt(s, px, false, l));
            if (l.width <= c.boxWidth && l.height <= c.boxHeight) largest = px;
        }
        // Checks the table's own claim before the result is judged by it.
        ASSERT_EQ(largest > 0, c.fitsOnOneLine);
        // The search above opened fonts at many sizes; closed here, they do not count towards
        // OpenCount below.
        Fonts::CloseAll();
        TextLayout fit;
        ASSERT_TRUE(LayoutText(s, fit));
        if (c.fitsOnOneLine) {
            EXPECT_EQ(fit.pixelSize, largest);
            EXPECT_EQ(fit.lines.size(), 1u);
            // Each size tried keeps a font open for a while: a handful, not a search's worth.
            EXPECT_LE(Fonts::OpenCount(), 4u);
        } else {
            // When the text has to wrap, only the box is checked, since the single-line search
            // gives no size to compare with.
            EXPECT_LE(fit.width, c.boxWidth);
            EXPECT_LE(fit.height, c.boxHeight);
        }
    }
}

TEST_F(TextTest, RenderedTextIsCachedByContent) {
    Text* a = MakeText("Cached", {0, 300}, {600, 100});
    MakeText("Cached", {0, -300}, {600, 100});  // same content: one texture for both
    TextCache& cache = display.renderer().textCache();
    display.RenderFrame();
    long long first = cache.rasterizations();
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 5; ++i) display.RenderFrame();
    // The colour's alpha is not part of what the cache looks up, so this frame must find the
    // existing texture.
    a->color.a = 0.3f;  // alpha is applied when drawing, not baked
    display.RenderFrame();
    EXPECT_EQ(cache.rasterizations(), first);
    a->text = "Changed";
    display.RenderFrame();
    // Only one of the two texts changed, so exactly one new texture is drawn.
    EXPECT_EQ(cache.rasterizations(), first + 1);
}

TEST_F(TextTest, MissingFontsDrawNothingAndSayWhy) {
    // The font files are shared by the whole test program; they are remembered here and set again
    // at the end, or later tests would draw no text.
    const std::string regular = Fonts::RegularPath(), bold = Fonts::BoldPath();
    MakeText("No font", {0, 0}, {600, 100});
    {
        LogCapture logs;
        // Succeeds even though the file cannot be opened: the failure shows up as a log entry and
        // as missing ink, not in this return value.
        ASSERT_TRUE(Fonts::InitWithFiles("/nonexistent/font.ttf", ""));
        display.renderer().textCache().Clear();
        Capture();
        EXPECT_TRUE(logs.HasSubstring(LogLevel::Error, "[Fonts] cannot open /nonexistent/font.ttf"));
        EXPECT_EQ(InkBounds({-300, -50, 600, 100}).width, 0);
    }
    ASSERT_TRUE(Fonts::InitWithFiles(regular, bold == regular ? "" : bold));
    // Dropped again so that the text is rasterized with the restored font and not taken from what
    // was cached while it was missing.
    display.renderer().textCache().Clear();
    Capture();
    EXPECT_GT(InkBounds({-300, -50, 600, 100}).width, 0);
}

TEST_F(TextTest, SizesShareAFewFontsPerStyleAndEachDrawsAsIfOpenedAlone) {
    // Each style's picture from fonts opened afresh, against the same after every other size and
    // style has been asked for in between (the few open fonts resized to and fro).
    struct Case {
        std::string text;
        int pixelSize;
        bool bold, italic, bestFit;
    };
    const std::vector<Case> cases{
        {"Coins 1,234", 40, false, false, false},
        {"VICTORY!", 72, true, false, false},
        {"<b>Level 12</b> - Brookside <color=#fdd336ff>Meadow</color>", 30, false, false, false},
        {"Upgrade the staff\u2019s power", 26, false, true, false},
        {"A long sentence for a small box", 80, false, false, true},  // tries sizes as it fits
    };
    auto style = [](const Case& c) {
        TextStyle s;
        s.text = c.text;
        s.pixelSize = c.pixelSize;
        s.bold = c.bold;
        s.italic = c.italic;
        s.bestFit = c.bestFit;
        // Only the best-fit case gets a box, and its pixelSize serves as the upper limit of the
        // search.
        s.boxWidth = c.bestFit ? 300 : 0;
        s.boxHeight = c.bestFit ? 90 : 0;
        s.maxPixelSize = c.pixelSize;
        s.minPixelSize = 8;
        return s;
    };
    std::vector<TextImage> alone;
    for (const Case& c : cases) {
        // Closed before each picture, so no size or style used earlier can influence the
        // reference.
        Fonts::CloseAll();
        TextImage img;
        ASSERT_TRUE(RasterizeText(style(c), img)) << c.text;
        alone.push_back(std::move(img));
    }
    Fonts::CloseAll();
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].text + " round " + std::to_string(round));
            // Other sizes of every style in between.
            for (int px = 12 + round; px < 90; px += 7) {
                TextLayout l;
                for (bool bold : {false, true}) {
                    // Uses the next case's text and slant in both weights, so fonts of several
                    // styles are asked for between two drawings of the same case.
                    TextStyle other = style(cases[(i + 1) % cases.size()]);
                    other.bold = bold;
                    ASSERT_TRUE(LayoutTextAt(other, px, false, l));
                }
            }
            TextImage img;
            ASSERT_TRUE(RasterizeText(style(cases[i]), img));
            ASSERT_EQ(img.width, alone[i].width);
            ASSERT_EQ(img.height, alone[i].height);
            EXPECT_EQ(img.pixelSize, alone[i].pixelSize);
            // Compared exactly, without tolerance: a reused font has to give the same picture as a
            // fresh one, down to the last pixel.
            EXPECT_TRUE(img.pixels == alone[i].pixels);
            // Regular, bold, italic and bold italic at most.
            EXPECT_LE(Fonts::OpenCount(), 4 * Fonts::kFontsPerStyle);
        }
}

TEST_F(TextTest, FontsUnusedForAWhileAreClosedAndOpenAgainToTheSamePicture) {
    const std::string sentence = "A rather long sentence for a small box";
    Text* t = MakeText(sentence, {0, 0}, {300, 120}, 80);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 80;
    auto before = display.Capture();
    ASSERT_TRUE(before);
    // Best fit has just tried its sizes, so this is the count that has to fall once the fonts go
    // unused.
    const size_t fitting = Fonts::OpenCount();
    EXPECT_GE(fitting, 1u);
    // The text stays on screen from its texture: no size is asked for again.
    for (long long i = 0; i <= Renderer::kUnusedFrames; ++i) display.RenderFrame();
    EXPECT_LT(Fonts::OpenCount(), fitting);
    t->text = "Another";
    display.RenderFrame();
    t->text = sentence;
    auto after = display.Capture();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->width(), before->width());
    ASSERT_EQ(after->height(), before->height());
    // The whole frame is compared byte for byte, which is why width and height are asserted first.
    EXPECT_EQ(std::memcmp(after->pixels(), before->pixels(), static_cast<size_t>(before->stride()) * before->height()), 0);
}
