/*
 * Runs the staged screens through a headless display, audits the resulting UI, saves pictures of
 * it and turns the outcome into a problem list and an exit code. For each aspect, RunScreens opens
 * a display and takes the selected stages one by one: a fresh Sandbox, the stage itself, the
 * audit, then the capture. The captured pictures are kept until the aspect's stages are done and
 * then go onto one contact sheet. World, services, random seed and preferences are global, so
 * stages must run one after another. Audit findings go into the list, while ok turns false when
 * opening, staging or writing fails.
 */
#include "content/screens/ScreensGallery.h"

#include <SDL_stdinc.h>
#include <cairo.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/ContentRegistry.h"
#include "content/screens/ScreenStages.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/platform/PlatformServices.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"

namespace content::screens {

namespace {

constexpr int kThumbWidth = 216;
constexpr int kLabelHeight = 30;
constexpr int kSheetColumns = 8;

struct Thumb {
    std::string name;
    std::shared_ptr<engine::Bitmap> picture;
};

// Scales every picture into a grid with its name under it.
bool WriteContactSheet(const std::vector<Thumb>& thumbs, const std::string& title, const std::string& path) {
    // An empty list, as when the filter matches no stage, writes no sheet and counts as success;
    // front() below needs at least one picture.
    if (thumbs.empty()) return true;
    const auto& first = *thumbs.front().picture;
    // The first picture fixes the thumb height for the whole sheet: 540x960 gives a scale of 0.4
    // and a height of 384, 540x1170 a height of 468.
    const double scale = static_cast<double>(kThumbWidth) / first.width();
    const int thumbH = static_cast<int>(std::lround(first.height() * scale));
    const int cellW = kThumbWidth + 16, cellH = thumbH + kLabelHeight + 16;
    // Rounds up so that a part-filled last row gets its space: 17 thumbs give (17 + 7) / 8 = 3
    // rows.
    const int rows = (static_cast<int>(thumbs.size()) + kSheetColumns - 1) / kSheetColumns;
    const int w = cellW * kSheetColumns + 16, h = cellH * rows + 70;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.10, 0.16);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 1, 0.96, 0.88);
    cairo_set_font_size(cr, 28);
    cairo_move_to(cr, 16, 42);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 15);
    for (size_t i = 0; i < thumbs.size(); ++i) {
        const engine::Bitmap& pic = *thumbs[i].picture;
        const int x = 16 + static_cast<int>(i % kSheetColumns) * cellW;
        const int y = 60 + static_cast<int>(i / kSheetColumns) * cellH;
        // Cairo draws straight from the bitmap's memory without a copy, so the picture must
        // outlive src. The cast only satisfies cairo's signature, as the surface is merely read
        // here.
        cairo_surface_t* src = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pic.pixels())), CAIRO_FORMAT_ARGB32, pic.width(),
            pic.height(), pic.stride());
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Width and height scale separately, so a picture whose size differs from the first still
        // fills its cell exactly.
        cairo_scale(cr, static_cast<double>(kThumbWidth) / pic.width(), static_cast<double>(thumbH) / pic.height());
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        // Drops the translation and scale, so the label below is placed in sheet pixels again.
        cairo_restore(cr);
        cairo_surface_destroy(src);
        cairo_set_source_rgb(cr, 1, 0.96, 0.88);
        cairo_move_to(cr, x, y + thumbH + 20);
        cairo_show_text(cr, thumbs[i].name.c_str());
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!ok) engine::Log::Error("[Screens] cannot write {0}", path);
    return ok;
}

// One staged screen's private world: its own preference store, seed and scene.
class Sandbox {
public:
    // The old world and store go before the new store opens on its own temporary folder. The fixed
    // seed gives every stage the same random starting point, whichever stages ran before it.
    Sandbox() {
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        engine::Random::Seed(20260101);
        engine::PlayerPrefs::Close();
        m_dir = std::make_unique<engine::TempDataDir>();
        engine::PlayerPrefs::Open(m_dir->path());
    }
    // The body runs before m_dir is destroyed, so the store is closed while its folder object
    // still exists.
    ~Sandbox() {
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        engine::PlayerPrefs::Close();
    }

private:
    std::unique_ptr<engine::TempDataDir> m_dir;
};

}  // namespace

// The reference aspect must stay first: RunScreens takes the front entry when no pictures are
// wanted, and records audit findings for that one alone.
const std::vector<ScreenAspect>& Aspects() {
    // The reference canvas, a tall phone (9:19.5) and a wide one (a foldable's 3:4), at half the
    // canvas's resolution: SDL's software renderer can crash on large rotated quads.
    static const std::vector<ScreenAspect> aspects{
        {"reference", 540, 960}, {"phone-narrow", 540, 1170}, {"phone-wide", 720, 960}};
    return aspects;
}

std::vector<std::string> ScreenNames() {
    std::vector<std::string> out;
    for (const auto& s : Stages()) out.push_back(s.name);
    return out;
}

std::vector<ScreenProblem> RunScreens(const ScreensOptions& opt, bool& ok) {
    ok = true;
    std::vector<ScreenProblem> problems;
    // The final 0 keeps a value already set in the environment, so a caller can still choose
    // another driver.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("ALSOFT_DRIVERS", "null", 0);
    if (!opt.outDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.outDir, ec);
        // A folder that already exists is no error. On a real failure nothing is staged, and ok
        // alone tells the caller, since the list is empty.
        if (ec) {
            engine::Log::Error("[Screens] cannot create {0}: {1}", opt.outDir, ec.message());
            ok = false;
            return problems;
        }
    }
    // Static, so that neither the next aspect nor a later call in the same process registers the
    // content again.
    static bool registered = false;
    // The pictures need every aspect; the check's layout does not depend on it (the canvas keeps
    // its shape and is letterboxed).
    std::vector<ScreenAspect> aspects;
    if (!opt.outDir.empty()) aspects = Aspects();
    else aspects.push_back(Aspects().front());
    for (const ScreenAspect& aspect : aspects) {
        engine::Display display;
        engine::DisplayOptions dopt;
        dopt.headless = true;
        dopt.width = aspect.width;
        dopt.height = aspect.height;
        if (!display.Open(dopt)) {
            ok = false;
            return problems;
        }
        display.SetDrawEnabled(false);
        if (!registered) {
            content::RegisterAll();
            registered = true;
        }
        std::vector<Thumb> thumbs;
        for (const Stage& stage : Stages()) {
            if (!opt.only.empty() && stage.name.find(opt.only) == std::string::npos) continue;
            // Lives until the end of this pass, so the staged world is still there for the audit
            // and the capture, and is torn down on each continue as well.
            Sandbox sandbox;
            std::string failure;
            if (!stage.run(failure)) {
                engine::Log::Error("[Screens] {0} could not be staged: {1}", stage.name, failure);
                // Recorded for whichever aspect it happens in, unlike audit findings; the
                // remaining stages still run.
                problems.push_back({stage.name, {engine::UiProblemKind::NotStaged, "", failure}});
                ok = false;
                continue;
            }
            if (opt.afterStage) opt.afterStage(stage.name);
            if (opt.check || !opt.outDir.empty())
                for (engine::UiProblem& p : engine::AuditUi()) {
                    // Pictures report only what cannot be drawn; the check reports everything.
                    if (!opt.check && p.kind != engine::UiProblemKind::MissingSprite) continue;
                    // With three aspects the same stage is audited three times; keeping the first
                    // aspect's findings lists each one once.
                    if (aspect.name == aspects.front().name) problems.push_back({stage.name, std::move(p)});
                }
            if (!opt.outDir.empty()) {
                const std::string file = fmt::format("{0}/{1}-{2}.png", opt.outDir, stage.name, aspect.name);
                auto picture = display.Capture();
                // A failed capture or save leaves the picture off the sheet and clears ok, but the
                // run goes on.
                if (!picture || !picture->SavePng(file)) {
                    ok = false;
                    continue;
                }
                thumbs.push_back({stage.name, picture});
            }
        }
        // The &= always evaluates its right side, so the sheet is written even when an earlier
        // step has failed, and a success here cannot turn ok back to true.
        if (!opt.outDir.empty())
            ok &= WriteContactSheet(thumbs, fmt::format("Brimwick screens - {0} ({1}x{2})", aspect.name, aspect.width, aspect.height),
                                    fmt::format("{0}/contact-sheet-{1}.png", opt.outDir, aspect.name));
        display.Close();
    }
    return problems;
}

int ScreensCommand(const ScreensOptions& opt) {
    bool ok = true;
    std::vector<ScreenProblem> problems = RunScreens(opt, ok);
    for (const auto& p : problems)
        std::printf("%s: %s: %s: %s\n", p.screen.c_str(), engine::ToString(p.problem.kind).c_str(),
                    p.problem.element.c_str(), p.problem.detail.c_str());
    if (opt.check) {
        std::printf(problems.empty() ? "screens check passed: %zu screens\n" : "screens check failed: %zu screens\n",
                    ScreenNames().size());
        // The check passes only with an empty list and ok still true, because a failed picture
        // clears ok without adding a problem.
        return problems.empty() && ok ? 0 : 1;
    }
    if (!opt.outDir.empty()) std::printf("screens written to %s\n", opt.outDir.c_str());
    return ok ? 0 : 1;
}

}  // namespace content::screens
