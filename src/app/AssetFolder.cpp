/*
 * Runs the asset search with the process's inputs and the probe file, then either points the
 * resources at the folder found or prints the folders tried. A failed search leaves the resource
 * root untouched.
 */
#include "app/AssetFolder.h"

#include "engine/Resources.h"

std::string NoAssetsMessage(const engine::AssetSearchResult& result) {
    std::string m = "error: the game's data files were not found; looked for ";
    m += kAssetProbe;
    m += " in:\n";
    for (const auto& dir : result.tried) m += "  " + dir + "\n";
    m += "Install the game again, or name its data folder with --assets DIR or BRIM_ASSETS=DIR.\n";
    return m;
}

bool UseAssetFolder(const std::string& commandLineDir, std::ostream& err) {
    auto result = engine::SearchAssets(engine::AssetSearchFromProcess(commandLineDir), kAssetProbe);
    if (result.found.empty()) {
        err << NoAssetsMessage(result);
        return false;
    }
    engine::Resources::SetRoot(result.found);
    return true;
}
