#pragma once
// The rich-text tags of UI texts: <color=#rrggbb[aa]>…</color> (also #rgb, #rgba and a few colour
// names), <b>…</b> and <i>…</i>, nested. A tag without its partner, or one that does not parse,
// stays in the text as it is written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct RichTextRun {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const RichTextRun&) const = default;
};

// Runs of text sharing one style, in order; adjacent runs of the same style are merged.
std::vector<RichTextRun> ParseRichText(std::string_view text);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#fdd336ff", "#fdd336", "#fd3", "red" …; false when it does not parse.
bool ParseTagColor(std::string_view value, Color& out);

}  // namespace engine
