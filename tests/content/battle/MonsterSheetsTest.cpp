#include "content/battle/MonsterSheets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/art/ArtNames.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/store/TempDataDir.h"

namespace fs = std::filesystem;

namespace {

// Pixels of a w × h block that differ from the block at another place of the same sheet.
int Differences(const engine::Bitmap& sheet, int ax, int ay, int bx, int by, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            if (sheet.At(ax + x, ay + y) != sheet.At(bx + x, by + y)) ++n;
    return n;
}

// Pixels of a block that are not the stage's plain backdrop (its top-left pixel).
int Drawn(const engine::Bitmap& sheet, int x0, int y0, int w, int h) {
    const uint32_t backdrop = sheet.At(x0 + 2, y0 + 2);
    int n = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            if (sheet.At(x0 + x, y0 + y) != backdrop) ++n;
    return n;
}

}  // namespace

TEST(MonsterSheetsTest, EveryCreatureGetsASheetOfItsStatesFrameByFrame) {
    engine::TempDataDir temp;  // a folder of its own: other checkouts may run this test at the same time
    const fs::path dir = temp.path() / "sheets";
    ASSERT_EQ(content::WriteMonsterSheets(dir.string()), 0);
    engine::World::Get().Reset();
    auto check = [&](std::string_view image, int cell) {
        SCOPED_TRACE(std::string(image));
        auto sheet = engine::Bitmap::LoadPng((dir / (std::string(image) + ".png")).string());
        ASSERT_NE(sheet, nullptr);
        const int left = 150, top = 100, step = cell + 8;
        ASSERT_EQ(sheet->width(), left + 4 * step + 8);
        ASSERT_EQ(sheet->height(), top + 4 * step + 8);
        for (int s = 0; s < 4; ++s)
            EXPECT_GT(Drawn(*sheet, left, top + s * step, cell, cell), cell * cell / 40) << "state " << s;
        // The attack moves from frame to frame; the death ends elsewhere than it starts.
        EXPECT_GT(Differences(*sheet, left, top + step, left + step, top + step, cell, cell), 100);
        EXPECT_GT(Differences(*sheet, left + step, top + 3 * step, left + 3 * step, top + 3 * step, cell, cell), 100);
    };
    for (auto m : assets::art::kMonsters) check(m, 320);
    for (auto b : assets::art::kBosses) check(b, 620);
}

TEST(MonsterSheetsTest, AnUnwritableFolderFails) {
    engine::TempDataDir temp;
    const fs::path file = temp.path() / "not_a_dir";
    { std::ofstream(file) << "x"; }
    EXPECT_EQ(content::WriteMonsterSheets(file.string()), 1);
}
