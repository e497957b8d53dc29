#pragma once
// Chooses the folder of the game's tables and skeleton before anything reads them.
#include <ostream>
#include <string>

#include "engine/platform/AssetSearch.h"

// The file whose presence marks a folder as holding the game's assets.
inline constexpr const char* kAssetProbe = "data/GameSettingDatabase.json";

// Searches (--assets DIR, else BRIM_ASSETS, else next to the program, the XDG data folders and
// a developer build's source tree) and points the resources there. When no folder holds the
// tables, writes a message naming every folder tried to `err` and answers false.
bool UseAssetFolder(const std::string& commandLineDir, std::ostream& err);

// The message for a search that found nothing.
std::string NoAssetsMessage(const engine::AssetSearchResult& result);
