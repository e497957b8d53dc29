#include "engine/render/Fonts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/Log.h"
#include "engine/platform/SystemFonts.h"

namespace engine::Fonts {

namespace {

struct State {
    bool tried = false;
    bool ready = false;
    std::string regular, bold;
    bool boldIsSynthetic = false;
    struct Open {
        TTF_Font* font = nullptr;
        long long lastUsed = 0;
    };
    std::map<std::tuple<int, bool, bool>, Open> open;
    long long now = 0;  // CloseUnused calls so far
    // Fonts close with the process, so leak checkers see FreeType's memory handed back.
    ~State() {
        for (auto& [k, f] : open)
            if (f.font) TTF_CloseFont(f.font);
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
    auto key = std::make_tuple(pixelSize, bold, italic);
    auto it = s.open.find(key);
    if (it != s.open.end()) {
        it->second.lastUsed = s.now;
        return it->second.font;
    }
    const std::string& file = bold ? s.bold : s.regular;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Error("[Fonts] cannot open {0}: {1}", file, TTF_GetError());
        s.open[key] = {nullptr, s.now};
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (bold && s.boldIsSynthetic) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    s.open[key] = {f, s.now};
    return f;
}

void CloseUnused(long long frames) {
    State& s = S();
    ++s.now;
    for (auto it = s.open.begin(); it != s.open.end();) {
        // A font that failed to open stays remembered: its error is said once.
        if (it->second.font && s.now - it->second.lastUsed > frames) {
            TTF_CloseFont(it->second.font);
            it = s.open.erase(it);
        } else {
            ++it;
        }
    }
}

size_t OpenCount() {
    size_t n = 0;
    for (auto& [k, f] : S().open) n += f.font != nullptr;
    return n;
}

void CloseAll() {
    for (auto& [k, f] : S().open)
        if (f.font) TTF_CloseFont(f.font);
    S().open.clear();
}

}  // namespace engine::Fonts
