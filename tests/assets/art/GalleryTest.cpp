/*
 * Writes the gallery into a temporary folder and loads the PNG files back from disk, so a sheet
 * counts only if it can be read again. The second test gives the writer a path already taken by a
 * plain file and expects return code 1 and a logged error.
 */
#include "assets/art/Gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/store/TempDataDir.h"

namespace fs = std::filesystem;

TEST(GalleryTest, WritesOneSheetPerAtlas) {
    engine::TempDataDir temp;  // a folder of its own: other checkouts may run this test at the same time
    const fs::path dir = temp.path() / "sheets";
    ASSERT_EQ(assets::WriteGallery(dir.string()), 0);
    auto names = engine::Atlases::Names();
    EXPECT_GE(names.size(), 15u);
    for (const auto& name : names) {
        auto sheet = engine::Bitmap::LoadPng((dir / (name + ".png")).string());
        // This has to stop the test on a null sheet, because the size checks below dereference it.
        ASSERT_NE(sheet, nullptr) << name;
        EXPECT_GT(sheet->width(), 100);
        EXPECT_GT(sheet->height(), 100);
    }
    auto preview = engine::Bitmap::LoadPng((dir / "MagePreview.png").string());
    ASSERT_NE(preview, nullptr);
}

TEST(GalleryTest, UnwritableFolderFailsCleanly) {
    engine::TempDataDir temp;
    const fs::path file = temp.path() / "not_a_dir";
    { std::ofstream(file) << "x"; }
    // The capture starts before the call so that the error line falls within it.
    engine::LogCapture log;
    EXPECT_EQ(assets::WriteGallery(file.string()), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[Gallery] cannot create the folder " + file.string()));
}
