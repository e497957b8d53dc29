/*
 * Splits tagged text into runs of one style, in two passes. MatchedTags first collects the tags
 * that parse and have a partner, in text order; ParseRichText then cuts the text at their byte
 * ranges, with a stack of colours and counters for bold and italic as the current style. Bytes
 * outside those ranges are emitted as they are, which is how unmatched tags stay visible.
 * StripRichText joins the same runs, so both functions agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cctype>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Color, Bold, Italic };

struct Tag {
    size_t begin = 0, end = 0;  // byte range of the tag in the text, end exclusive
    TagKind kind = TagKind::Color;
    bool closing = false;
    Color color;
    // An index into the unfiltered vector inside MatchedTags, -1 while unpaired. In the returned
    // vector the positions have shifted, so there only its sign means something.
    int partner = -1;
};

// Reads the tag starting at text[pos] == '<'.
bool ReadTag(std::string_view text, size_t pos, Tag& tag) {
    size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    tag.begin = pos;
    tag.end = close + 1;
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) body.remove_prefix(1);
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The cast matters: tolower is undefined for negative values, which the bytes of UTF-8
        // text can be where char is signed.
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    if (tag.closing) {
        std::string name = lower(body);
        if (name == "color") tag.kind = TagKind::Color;
        else if (name == "b") tag.kind = TagKind::Bold;
        else if (name == "i") tag.kind = TagKind::Italic;
        else return false;
        return true;
    }
    // The name ends at '=', so "b=1" also yields "b"; the size checks below keep such a tag from
    // counting as bold or italic.
    std::string name = lower(body.substr(0, body.find('=')));
    if (name == "b" && body.size() == 1) {
        tag.kind = TagKind::Bold;
        return true;
    }
    if (name == "i" && body.size() == 1) {
        tag.kind = TagKind::Italic;
        return true;
    }
    if (name == "color" && body.find('=') != std::string_view::npos) {
        std::string_view value = body.substr(body.find('=') + 1);
        // The size check keeps a single quote character from serving as both the opening and the
        // closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        tag.kind = TagKind::Color;
        // A colour that does not parse makes the whole tag literal, so a later closing tag may
        // pair with an outer colour instead.
        return ParseTagColor(value, tag.color);
    }
    return false;
}

std::vector<Tag> MatchedTags(std::string_view text) {
    std::vector<Tag> tags;
    // A '<' that starts no tag is passed by one byte only, so in "a < b <b>x</b>" the real tag
    // inside the rejected span is still found. After a good tag the search goes on behind its '>'.
    for (size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos + 1)) {
        Tag t;
        if (ReadTag(text, pos, t)) {
            tags.push_back(t);
            pos = t.end - 1;
        }
    }
    // Pair closings with the nearest open of the same kind; the rest stay literal.
    std::vector<int> open;
    // `open` holds the indices of openings still waiting. Searching it from the end by kind lets
    // tags cross: in "<b><i></b></i>" the third tag skips the italic and takes the bold, and the
    // fourth then finds the italic.
    for (int i = 0; i < static_cast<int>(tags.size()); ++i) {
        if (!tags[static_cast<size_t>(i)].closing) {
            open.push_back(i);
            continue;
        }
        for (int k = static_cast<int>(open.size()) - 1; k >= 0; --k) {
            Tag& o = tags[static_cast<size_t>(open[static_cast<size_t>(k)])];
            if (o.kind == tags[static_cast<size_t>(i)].kind) {
                o.partner = i;
                tags[static_cast<size_t>(i)].partner = open[static_cast<size_t>(k)];
                open.erase(open.begin() + k);
                break;
            }
        }
    }
    std::vector<Tag> matched;
    for (const Tag& t : tags)
        if (t.partner >= 0) matched.push_back(t);
    return matched;
}

}  // namespace

// `out` is written only on success. Names are compared in lower case, so the table's keys must be
// lower case too.
bool ParseTagColor(std::string_view v, Color& out) {
    if (v.empty()) return false;
    if (v[0] == '#') {
        v.remove_prefix(1);
        size_t n = v.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        int d[8];
        for (size_t i = 0; i < n; ++i)
            if ((d[i] = HexDigit(v[i])) < 0) return false;
        auto ch = [&](size_t i) {
            // Times 17 doubles a short digit: "#fd3" gives 255, 221, 51, the same as "#ffdd33".
            // Longer forms take two digits per channel, so "fd" is 15 * 16 + 13 = 253.
            return (n <= 4 ? d[i] * 17 : d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
        };
        bool hasAlpha = n == 4 || n == 8;
        out = {ch(0), ch(1), ch(2), hasAlpha ? ch(3) : 1.0f};
        return true;
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0}},      {"green", {0, 0.5f, 0}},     {"lime", {0, 1, 0}},       {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},    {"black", {0, 0, 0}},         {"yellow", {1, 1, 0}},     {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},  {"orange", {1, 0.647f, 0}},   {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}}, {"purple", {0.5f, 0, 0.5f}}, {"brown", {0.647f, 0.165f, 0.165f}},
    };
    std::string lower(v);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& n : kNames)
        if (lower == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    std::vector<RichTextRun> runs;
    std::vector<Tag> tags = MatchedTags(text);
    std::vector<Color> colors;
    int bold = 0, italic = 0;
    auto emit = [&](std::string_view piece) {
        // Dropping empty pieces first lets the text around an empty pair merge: "a<b></b>c"
        // becomes the single run "ac".
        if (piece.empty()) return;
        RichTextRun r;
        r.hasColor = !colors.empty();
        if (r.hasColor) r.color = colors.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            if (last.hasColor == r.hasColor && (!r.hasColor || last.color == r.color) && last.bold == r.bold &&
                last.italic == r.italic) {
                last.text.append(piece);
                return;
            }
        }
        r.text.assign(piece);
        runs.push_back(std::move(r));
    };
    size_t pos = 0;
    for (const Tag& t : tags) {
        emit(text.substr(pos, t.begin - pos));
        pos = t.end;
        switch (t.kind) {
            case TagKind::Color:
                // Popping brings back the enclosing colour, so text after an inner closing tag has
                // the outer colour again. Each matched closing comes after its opening, so the
                // counters below never go negative either.
                if (t.closing) {
                    if (!colors.empty()) colors.pop_back();
                } else {
                    colors.push_back(t.color);
                }
                break;
            case TagKind::Bold: bold += t.closing ? -1 : 1; break;
            case TagKind::Italic: italic += t.closing ? -1 : 1; break;
        }
    }
    // The text behind the last tag, or all of it when no tag matched.
    emit(text.substr(pos));
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichTextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace engine
