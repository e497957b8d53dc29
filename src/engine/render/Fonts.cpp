#include "engine/render/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/Log.h"

namespace engine::Fonts {

namespace {

struct State {
    bool tried = false;
    bool ready = false;
    std::string regular, bold;
    bool boldIsSynthetic = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> open;
    // Fonts close with the process, so leak checkers see FreeType's memory handed back.
    ~State() {
        for (auto& [k, f] : open)
            if (f) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};

State& S() {
    static State s;
    return s;
}

std::string FcString(FcPattern* p, const char* key) {
    FcChar8* v = nullptr;
    if (FcPatternGetString(p, key, 0, &v) == FcResultMatch && v) return reinterpret_cast<const char*>(v);
    return {};
}

// The file of the best match for a family and weight, when it is the family asked for.
std::string Match(FcConfig* cfg, const char* family, int weight, bool requireFamily) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, weight);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* m = FcFontMatch(cfg, pat, &res);
    std::string file;
    if (m) {
        std::string fam = FcString(m, FC_FAMILY);
        std::string fmt = FcString(m, FC_FONTFORMAT);
        int w = 0;
        FcPatternGetInteger(m, FC_WEIGHT, 0, &w);
        bool familyOk = !requireFamily || fam == family;
        bool weightOk = weight < FC_WEIGHT_BOLD || w >= FC_WEIGHT_DEMIBOLD;
        if (familyOk && weightOk && fmt == "TrueType") file = FcString(m, FC_FILE);
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return file;
}

// Any TrueType font at all, regular weight preferred.
std::string AnyTrueType(FcConfig* cfg) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(cfg, pat, os);
    std::string best;
    int bestScore = 1 << 30;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            int w = FC_WEIGHT_REGULAR, sl = FC_SLANT_ROMAN;
            FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &w);
            FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &sl);
            int score = std::abs(w - FC_WEIGHT_REGULAR) + (sl != FC_SLANT_ROMAN ? 1000 : 0);
            std::string f = FcString(set->fonts[i], FC_FILE);
            if (!f.empty() && (score < bestScore || (score == bestScore && f < best))) {
                best = f;
                bestScore = score;
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return best;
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
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (cfg) {
        s.regular = Match(cfg, "DejaVu Sans", FC_WEIGHT_REGULAR, true);
        s.bold = Match(cfg, "DejaVu Sans", FC_WEIGHT_BOLD, true);
        if (s.regular.empty()) {
            s.regular = AnyTrueType(cfg);
            s.bold.clear();
            if (!s.regular.empty())
                Log::Warn("[Fonts] DejaVu Sans was not found; using {0} (install fonts-dejavu-core)", s.regular);
        }
        FcConfigDestroy(cfg);
    }
    if (s.regular.empty()) {
        Log::Error("[Fonts] no TrueType font found through fontconfig; install fonts-dejavu-core");
        return false;
    }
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
    if (it != s.open.end()) return it->second;
    const std::string& file = bold ? s.bold : s.regular;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Error("[Fonts] cannot open {0}: {1}", file, TTF_GetError());
        s.open[key] = nullptr;
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (bold && s.boldIsSynthetic) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    s.open[key] = f;
    return f;
}

void CloseAll() {
    for (auto& [k, f] : S().open)
        if (f) TTF_CloseFont(f);
    S().open.clear();
}

}  // namespace engine::Fonts
