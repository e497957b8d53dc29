/*
 * Writes the atlas gallery to a temporary folder, reads the pictures back to prove they are real
 * PNG files, and checks that a folder that can't be made gives a result of 1 and a logged error.
 */
#include "content/art/Gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SpriteAtlas.h"

namespace fs = std::filesystem;

TEST(GalleryTest, WritesOneSheetPerAtlas) {
    fs::path dir = fs::temp_directory_path() / "brim_gallery_test" / "sheets";
    // Removes the parent as well, so the writer has to create both levels.
    fs::remove_all(dir.parent_path());
    ASSERT_EQ(content::WriteGallery(dir.string()), 0);
    auto names = engine::Atlases::Names();
    EXPECT_GE(names.size(), 15u);
    for (const auto& name : names) {
        auto sheet = engine::Bitmap::LoadPng((dir / (name + ".png")).string());
        ASSERT_NE(sheet, nullptr) << name;
        EXPECT_GT(sheet->width(), 100);
        EXPECT_GT(sheet->height(), 100);
    }
    auto preview = engine::Bitmap::LoadPng((dir / "MagePreview.png").string());
    ASSERT_NE(preview, nullptr);
    fs::remove_all(dir.parent_path());
}

TEST(GalleryTest, UnwritableFolderFailsCleanly) {
    // A plain file in the folder's place blocks its creation whatever rights the user has.
    fs::path file = fs::temp_directory_path() / "brim_gallery_not_a_dir";
    { std::ofstream(file) << "x"; }
    engine::LogCapture log;
    EXPECT_EQ(content::WriteGallery(file.string()), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[Gallery] cannot create the folder " + file.string()));
    fs::remove(file);
}
