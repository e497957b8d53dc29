// Any text as one of the six tables, beside the shipped others: loading and checking must
// report problems, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "data/CellGrammar.h"
#include "data/TableChecker.h"
#include "engine/Log.h"

using namespace ZAL::Database;

namespace {
// The position in this list is what the first input byte selects, so reordering it changes which
// table a saved input replaces.
const char* kTables[] = {"GameSettingDatabase", "GearDatabase",        "MapDatabase",
                         "MonsterDatabase",     "PlayerLevelDatabase", "SpellDatabase"};

// Reads the shipped tables as raw text. A file that cannot be opened gives an empty string, not an
// empty optional.
std::map<std::string, std::optional<std::string>> Shipped() {
    std::map<std::string, std::optional<std::string>> texts;
    for (const char* t : kTables) {
        std::ifstream in(std::filesystem::path(BRIM_ASSETS_DIR) / "data" / (std::string(t) + ".json"));
        std::ostringstream ss;
        ss << in.rdbuf();
        texts[t] = ss.str();
    }
    return texts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, so the files are read and the console silenced only on the first
    // input. Later inputs work on a copy.
    static const auto shipped = [] {
        engine::Log::SetConsole(false);
        return Shipped();
    }();
    if (size == 0) return 0;
    auto texts = shipped;
    // The first byte picks the table and the rest becomes its text: a byte of 8 gives 8 % 6 = 2,
    // MapDatabase. A single byte leaves an empty text.
    texts[kTables[data[0] % 6]] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);

    TableSet tables;
    tables.LoadTexts(texts);
    (void)TableChecker::Check(tables);

    // The cells the managers parse at start-up.
    if (auto* maps = tables.maps.GetAllData())
        for (const auto& [key, m] : *maps) (void)ParseMonsters(m->monsters);
    // The pointer may be null, so each table is tested before its rows are walked.
    if (auto* monsters = tables.monsters.GetAllData())
        for (const auto& [key, m] : *monsters) (void)ParseSound(m->sound);
    if (auto* spells = tables.spells.GetAllData())
        for (const auto& [key, s] : *spells) FillSpellDerivedFields(*s);
    return 0;
}
