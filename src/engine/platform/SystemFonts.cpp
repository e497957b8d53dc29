/*
 * Picks the UI's font files by asking fontconfig. The preferred family is matched first, in
 * regular and bold; if its regular face is missing, the installed TrueType fonts are listed and
 * the one closest to an upright regular is taken. The result carries paths plus a warning or an
 * error text, and the caller tells success by a non-empty regular path.
 */
#include "engine/platform/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The pointer fontconfig hands out belongs to the pattern, so the text is copied before the
// pattern is destroyed. A missing value gives an empty string.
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
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* m = FcFontMatch(cfg, pat, &res);
    std::string file;
    // FcFontMatch answers with the nearest font even when the family is not installed, so the
    // result is checked before its file is accepted.
    if (m) {
        std::string fam = FcString(m, FC_FAMILY);
        std::string fmt = FcString(m, FC_FONTFORMAT);
        int w = 0;
        FcPatternGetInteger(m, FC_WEIGHT, 0, &w);
        bool familyOk = !requireFamily || fam == family;
        // A regular request takes whatever weight came back; a bold one needs at least demibold,
        // otherwise a regular file would pass as the bold face.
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
            // These defaults stand when a font does not state its weight or slant.
            int w = FC_WEIGHT_REGULAR, sl = FC_SLANT_ROMAN;
            FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &w);
            FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &sl);
            // Lower is better. The slant penalty outweighs the usual weight differences: an
            // upright bold scores 200 - 80 = 120, a regular italic 1000, so the bold wins.
            int score = std::abs(w - FC_WEIGHT_REGULAR) + (sl != FC_SLANT_ROMAN ? 1000 : 0);
            std::string f = FcString(set->fonts[i], FC_FILE);
            // Equal scores go to the path that sorts first, so the choice does not depend on the
            // order fontconfig lists the fonts in.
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

}  // namespace

SystemFonts FindSystemFonts() {
    SystemFonts out;
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (cfg) {
        out.regular = Match(cfg, "DejaVu Sans", FC_WEIGHT_REGULAR, true);
        out.bold = Match(cfg, "DejaVu Sans", FC_WEIGHT_BOLD, true);
        if (out.regular.empty()) {
            out.regular = AnyTrueType(cfg);
            out.bold.clear();
            if (!out.regular.empty())
                out.warning = "DejaVu Sans was not found; using " + out.regular + " (install fonts-dejavu-core)";
        }
        FcConfigDestroy(cfg);
    }
    // Also reached when fontconfig could not load its configuration at all.
    if (out.regular.empty()) out.error = "no TrueType font found through fontconfig; install fonts-dejavu-core";
    return out;
}

}  // namespace engine
