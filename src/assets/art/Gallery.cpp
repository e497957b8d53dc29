/*
 * Saves a contact sheet of each registered atlas and one of the mage, after making the folder and
 * building the atlases if needed. The first sheet that cannot be saved ends the run, and those
 * written before it stay on disk.
 */
#include "assets/art/Gallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "assets/art/ArtNames.h"
#include "assets/art/BuildAtlases.h"
#include "assets/art/GallerySheet.h"
#include "assets/art/Shapes.h"
#include "assets/art/mage/MageParts.h"
#include "engine/Log.h"
#include "engine/gfx/CairoCanvas.h"

namespace assets {


int WriteGallery(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test catches a path that exists but is not a folder.
    if (ec || !std::filesystem::is_directory(dir)) {
        engine::Log::Error("[Gallery] cannot create the folder {0}", dir);
        return 1;
    }
    // A single absent atlas causes the full set to be built, which also replaces those already
    // registered; otherwise they are drawn as they are.
    bool missing = false;
    for (auto name : art::kSceneAtlases) missing = missing || !engine::Atlases::Get(name);
    for (auto name : {art::kUIAtlas, art::kEffectAtlas, art::kMapBackgroundAtlas, art::kMageAtlas})
        missing = missing || !engine::Atlases::Get(name);
    if (missing) BuildAllAtlases();

    int written = 0;
    for (const auto& name : engine::Atlases::Names()) {
        auto atlas = engine::Atlases::Get(name);
        std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
        if (!art::WriteAtlasSheet(*atlas, path)) return 1;
        ++written;
    }
    std::string preview = (std::filesystem::path(dir) / "MagePreview.png").string();
    auto sheet = art::MagePreviewSheet();
    if (!sheet || !sheet->SavePng(preview)) return 1;
    engine::Log::Info("[Gallery] wrote {0} atlas sheets to {1}", written, dir);
    return 0;
}

}  // namespace assets
