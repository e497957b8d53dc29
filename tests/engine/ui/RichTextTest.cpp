/*
 * Checks how colour and bold markup in a string becomes a list of runs, each holding plain text
 * with its own style. ParseRichText is tested for splitting, nesting and merging, ParseTagColor
 * for the colour values it takes or refuses, and StripRichText for which tags disappear and which
 * stay in the text.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Color Hex(unsigned rgba) { return Color::FromHex(rgba); }

void ExpectColorNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
    EXPECT_NEAR(a.a, b.a, 1e-3f);
}

}  // namespace

TEST(RichText, ColorTagSplitsTheTextIntoRuns) {
    auto runs = ParseRichText("Watch an ad to <color=#fdd336ff>UPGRADE</color> it?");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Watch an ad to ");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "UPGRADE");
    ASSERT_TRUE(runs[1].hasColor);
    ExpectColorNear(runs[1].color, Hex(0xfdd336ff));
    EXPECT_EQ(runs[2].text, " it?");
    EXPECT_FALSE(runs[2].hasColor);
}

TEST(RichText, NestedTagsRestoreTheOuterColour) {
    auto runs = ParseRichText("<color=#00ff00>a<color=#ff0000>b</color>c</color>d");
    ASSERT_EQ(runs.size(), 4u);
    // Closing the inner tag goes back to green, not to uncoloured; only the text after the outer
    // closing tag has no colour.
    ExpectColorNear(runs[0].color, {0, 1, 0, 1});
    ExpectColorNear(runs[1].color, {1, 0, 0, 1});
    ExpectColorNear(runs[2].color, {0, 1, 0, 1});
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_FALSE(runs[3].hasColor);
}

TEST(RichText, ColourForms) {
    struct Case {
        const char* value;
        bool ok;
        Color color;
    };
    const Case cases[] = {
        {"#fdd336ff", true, Hex(0xfdd336ff)}, {"#00ff00", true, {0, 1, 0, 1}},     {"#FF000080", true, Hex(0xff000080)},
        {"#f00", true, {1, 0, 0, 1}},         {"red", true, {1, 0, 0, 1}},         {"#12345", false, {}},
        {"#gg0000", false, {}},               {"", false, {}},                     {"notacolour", false, {}},
    };
    // The short form doubles each digit, so #f00 equals #ff0000, and six digits mean full alpha.
    // The output colour is compared only on success, so nothing is demanded of it after a refusal.
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(ParseTagColor(c.value, out), c.ok) << c.value;
        if (c.ok) ExpectColorNear(out, c.color);
    }
}

TEST(RichText, UnmatchedOrUnknownTagsStayLiteral) {
    EXPECT_EQ(StripRichText("<color=#ff0000>open"), "<color=#ff0000>open");
    EXPECT_EQ(StripRichText("close</color> only"), "close</color> only");
    EXPECT_EQ(StripRichText("a <size=20>b</size>"), "a <size=20>b</size>");
    // A refused colour keeps both its opening and its closing tag in the text.
    EXPECT_EQ(StripRichText("<color=nope>x</color>"), "<color=nope>x</color>");
    EXPECT_EQ(StripRichText("2 < 3 and 4 > 1"), "2 < 3 and 4 > 1");
    EXPECT_EQ(StripRichText("<color=#00ff00>+5</color> Health"), "+5 Health");
}

TEST(RichText, BoldRunsAndMergedNeighbours) {
    // The empty colour pair yields no run, so " 1" and the text after it, alike in style, join
    // into one: two runs, not three.
    auto runs = ParseRichText("<b>LEVEL</b> 1<color=#ffffff></color>\nACTIVE");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].text, "LEVEL");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].text, " 1\nACTIVE");
}
