#include "engine/render/Fonts.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/SystemFonts.h"

namespace engine::Fonts {

namespace {

struct State {
    bool tried = false;
    bool ready = false;
    std::string regular, bold;
    bool boldIsSynthetic = false;
    // A few fonts per style (bold, italic), each at the size it was last asked for. A size not
    // open takes the least recently used one of its style and resizes it: every open font holds
    // its own face, shaping tables and glyphs (some 250 KB), and a map's texts ask for dozens of
    // sizes once each.
    struct Open {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        long long lastAsk = 0;  // the Get that last returned it
        long long usedAt = 0;   // the CloseUnused count then
    };
    std::map<std::pair<bool, bool>, std::vector<Open>> open;
    std::set<std::tuple<int, bool, bool>> failed;  // said once each
    long long now = 0;   // CloseUnused calls so far
    long long asks = 0;  // Get calls so far: orders the uses within a frame
    // Fonts close with the process, so leak checkers see FreeType's memory handed back.
    ~State() {
        for (auto& [k, fonts] : open)
            for (Open& f : fonts) TTF_CloseFont(f.font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

State& S() {
    static State s;
    return s;
}

bool StartTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("[Fonts] SDL_ttf could not start: {0}", TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

bool Init() {
    State& s = S();
    if (s.tried) return s.ready;
    s.tried = true;
    SystemFonts found = FindSystemFonts();
    if (!found.warning.empty()) Log::Warn("[Fonts] {0}", found.warning);
    if (found.regular.empty()) {
        Log::Error("[Fonts] {0}", found.error);
        return false;
    }
    s.regular = found.regular;
    s.bold = found.bold;
    s.boldIsSynthetic = s.bold.empty();
    if (s.boldIsSynthetic) s.bold = s.regular;
    s.ready = StartTtf();
    return s.ready;
}

bool InitWithFiles(const std::string& regular, const std::string& bold) {
    State& s = S();
    CloseAll();
    s.tried = true;
    s.regular = regular;
    s.bold = bold.empty() ? regular : bold;
    s.boldIsSynthetic = bold.empty();
    s.ready = !regular.empty() && StartTtf();
    return s.ready;
}

bool Ready() { return S().ready; }
const std::string& RegularPath() { return S().regular; }
const std::string& BoldPath() { return S().bold; }

TTF_Font* Get(int pixelSize, bool bold, bool italic) {
    State& s = S();
    if (!s.tried) Init();
    if (!s.ready) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::vector<State::Open>& fonts = s.open[{bold, italic}];
    for (State::Open& f : fonts)
        if (f.pixelSize == pixelSize) {
            f.lastAsk = ++s.asks;
            f.usedAt = s.now;
            return f.font;
        }
    if (s.failed.count({pixelSize, bold, italic})) return nullptr;
    if (fonts.size() >= kFontsPerStyle) {
        auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                       [](const State::Open& a, const State::Open& b) { return a.lastAsk < b.lastAsk; });
        if (TTF_SetFontSize(oldest->font, pixelSize) == 0) {
            oldest->pixelSize = pixelSize;
            oldest->lastAsk = ++s.asks;
            oldest->usedAt = s.now;
            return oldest->font;
        }
        // Its size is unknown now: open afresh instead.
        TTF_CloseFont(oldest->font);
        fonts.erase(oldest);
    }
    const std::string& file = bold ? s.bold : s.regular;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Error("[Fonts] cannot open {0}: {1}", file, TTF_GetError());
        s.failed.insert({pixelSize, bold, italic});
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (bold && s.boldIsSynthetic) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts.push_back({f, pixelSize, ++s.asks, s.now});
    return f;
}

void CloseUnused(long long frames) {
    State& s = S();
    ++s.now;
    for (auto& [style, fonts] : s.open)
        std::erase_if(fonts, [&](State::Open& f) {
            if (s.now - f.usedAt <= frames) return false;
            TTF_CloseFont(f.font);
            return true;
        });
}

size_t OpenCount() {
    size_t n = 0;
    for (auto& [style, fonts] : S().open) n += fonts.size();
    return n;
}

void CloseAll() {
    State& s = S();
    for (auto& [style, fonts] : s.open)
        for (State::Open& f : fonts) TTF_CloseFont(f.font);
    s.open.clear();
    s.failed.clear();
}

}  // namespace engine::Fonts
