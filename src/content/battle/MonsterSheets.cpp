/*
 * Photographs each monster and boss in a headless display and writes one PNG sheet per creature,
 * with a row per state and a column per frame. WriteMonsterSheets sets up the display, the content
 * and a stage, then WriteSheet poses one model at a time, captures and crops each pose, and lays
 * the pictures out with headings. The display and the world are shared by the whole run, so each
 * model has to be gone before the next one is placed.
 */
#include "content/battle/MonsterSheets.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "content/ContentRegistry.h"
#include "assets/art/ArtNames.h"
#include "assets/art/Shapes.h"
#include "content/battle/BattleClips.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/CairoCanvas.h"
#include "engine/window/Display.h"
#include "engine/ui/Canvas.h"
#include "framework/Consts.h"

namespace content {

namespace {

using namespace assets::art;

// Pixels of the sheet: the column of state names at the left, the title strip, and the strip of
// frame numbers under it.
constexpr int kLabelW = 150;
constexpr int kHeaderH = 70;
constexpr int kColumnH = 30;
constexpr float kFeetY = -300;  // canvas units: where the model stands on the stage

struct Creature {
    std::string image;
    bool boss;
};

// Cairo places text by its baseline, so y is the foot of the letters and not their top.
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold, engine::Color c) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    SetColor(cr, c);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// The cell of the stage around the model's feet, in output pixels.
std::shared_ptr<engine::Bitmap> Crop(engine::Display& display, const engine::Bitmap& frame, int cell) {
    // The feet end up in the middle of the cell's width and an eighth above its bottom: for a cell
    // of 320 the cut starts 160 pixels left of them and 280 above.
    engine::Vec2 feet = display.CanvasToPixel({0, kFeetY});
    auto out = std::make_shared<engine::Bitmap>(cell, cell);
    const int left = static_cast<int>(feet.x) - cell / 2;
    const int top = static_cast<int>(feet.y) - cell + cell / 8;  // a little ground under the feet
    out->Blit(frame, left, top, cell, cell, 0, 0);
    return out;
}

// False when the model, its animator, a capture or the PNG fails. Once the model exists, each way
// out destroys it, so a failed creature does not stay on the stage.
bool WriteSheet(engine::Display& display, engine::Transform& stage, const Creature& c, const std::string& path) {
    const std::string templatePath =
        fmt::format(fmt::runtime(c.boss ? Consts::Resource::BOSS : Consts::Resource::MONSTER), c.image);
    engine::GameObject* model = engine::Resources::Instantiate(templatePath, &stage);
    if (!model) {
        engine::Log::Error("capture-monsters: no model at {0}", templatePath);
        return false;
    }
    // Crop cuts around this same point, so the two must keep using kFeetY.
    model->transform().SetLocalPosition({0, kFeetY, 0});
    engine::World::Get().Step(1.0f / 60);  // wakes the model (it starts walking)
    auto* anim = model->GetComponent<engine::Animator>();
    if (!anim) {
        engine::Log::Error("capture-monsters: {0} has no animator", templatePath);
        engine::Destroy(model);
        return false;
    }

    const auto& states = c.boss ? kBossStates : kMonsterStates;
    const int cell = c.boss ? 620 : 320;
    // The state with the most frames sets the number of columns; shorter states leave the end of
    // their row empty.
    int columns = 0;
    for (int n : kStateFrames) columns = std::max(columns, n);
    std::vector<std::vector<std::shared_ptr<engine::Bitmap>>> frames(states.size());
    for (size_t s = 0; s < states.size(); ++s) {
        const std::string state(states[s]);
        auto clip = engine::AnimationClips::Get(battle::MonsterClipName(c.image, state));
        // A missing clip counts as length zero, so its row shows the first moment of the state in
        // each column.
        const float length = clip ? clip->Length() : 0.0f;
        const int count = kStateFrames[s];
        for (int f = 0; f < count; ++f) {
            // The middle of each frame: the sprite of that frame with the motion of that moment.
            anim->Play(state, 0);
            // Play restarts the state for each picture, so this time counts from the beginning.
            // Four frames over 0.4 s are taken at 0.05, 0.15, 0.25 and 0.35 s; the half keeps each
            // moment away from the switch between two sprites.
            anim->Advance((static_cast<float>(f) + 0.5f) * length / static_cast<float>(count));
            auto shot = display.Capture();
            if (!shot) {
                engine::Destroy(model);
                return false;
            }
            frames[s].push_back(Crop(display, *shot, cell));
        }
    }
    engine::Destroy(model);
    // Gives the world a step to finish the removal, so the old model cannot appear in the next
    // creature's pictures.
    engine::World::Get().Step(1.0f / 60);

    // Each cell takes its own width plus a gap of 8, with one more gap at the edge: six columns of
    // 320 make 150 + 6 * 328 + 8 = 2126.
    const int width = kLabelW + columns * (cell + 8) + 8;
    const int height = kHeaderH + kColumnH + static_cast<int>(states.size()) * (cell + 8) + 8;
    engine::Bitmap sheet(width, height);
    {
        // The inner block ends the canvas before the frames are copied straight into the bitmap
        // and saved, so the Cairo drawing is finished by then.
        engine::CairoCanvas cv(sheet);
        cairo_t* cr = cv.cr();
        SetColor(cr, Hex(0x2E2838));
        cairo_paint(cr);
        Text(cr, fmt::format("{0}  ({1})", c.image, c.boss ? "boss" : "monster"), 16, 46, 32, true, pal::Cream);
        // Headings use the same step of cell + 8 as the pictures; the 40 pixels taken off roughly
        // centre the text.
        for (int f = 0; f < columns; ++f)
            Text(cr, fmt::format("frame {0}", f + 1), kLabelW + f * (cell + 8) + cell / 2.0 - 40,
                 kHeaderH + kColumnH - 8, 18, false, pal::Cream);
        for (size_t s = 0; s < states.size(); ++s) {
            const double y = kHeaderH + kColumnH + static_cast<double>(s) * (cell + 8);
            Text(cr, std::string(states[s]), 16, y + cell / 2.0, 24, true, pal::Cream);
        }
    }
    // Copied after the background is painted, which would otherwise cover them.
    for (size_t s = 0; s < states.size(); ++s)
        for (size_t f = 0; f < frames[s].size(); ++f)
            sheet.Blit(*frames[s][f], 0, 0, cell, cell, kLabelW + static_cast<int>(f) * (cell + 8),
                       kHeaderH + kColumnH + static_cast<int>(s) * (cell + 8));
    return sheet.SavePng(path);
}

}  // namespace

int WriteMonsterSheets(const std::string& outDir) {
    std::error_code ec;
    // This overload reports through ec instead of throwing, and a directory that already exists is
    // no error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "capture-monsters: cannot create " << outDir << ": " << ec.message() << "\n";
        return 1;
    }
    engine::Display display;
    // One canvas unit per pixel: the models at the size they were drawn for.
    if (!display.Open({.headless = true, .width = 1080, .height = 1920})) return 1;
    display.SetClearColor(engine::Color{0.80f, 0.84f, 0.74f, 1});
    // Has to come before the first WriteSheet, which finds templates and clips by their registered
    // names.
    RegisterAll();
    engine::World& world = engine::World::Get();
    engine::GameObject* stage = engine::GameObject::CreateUI("Stage");
    stage->AddComponent<engine::Canvas>();

    std::vector<Creature> creatures;
    for (auto m : kMonsters) creatures.push_back({std::string(m), false});
    for (auto b : kBosses) creatures.push_back({std::string(b), true});
    // A failed sheet is counted and the run goes on to the next creature; a single failure is
    // enough for an exit code of 1.
    int failed = 0;
    for (const Creature& c : creatures) {
        const std::string path = (std::filesystem::path(outDir) / (c.image + ".png")).string();
        if (WriteSheet(display, stage->transform(), c, path))
            std::cout << path << "\n";
        else
            ++failed;
    }
    // Empties the world while the display is still open, so the stage goes before the display it
    // was drawn on.
    world.Reset();
    display.Close();
    if (failed) std::cerr << "capture-monsters: " << failed << " sheet(s) could not be written\n";
    return failed ? 1 : 0;
}

}  // namespace content
