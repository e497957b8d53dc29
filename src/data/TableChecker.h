#pragma once
// Checks a set of tables the way the game will read them: every key another row names exists,
// each gear kind's tiers run 1, 2, 3 … in text order, enumeration names parse, spell actions name
// an effect, the settings row and the level rows exist, numbers are in range, and the image, model,
// effect and clip names are ones the content can build (see KnownNames). One line per problem.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/GameSettingDatabase.h"
#include "data/GearDatabase.h"
#include "data/MapDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/PlayerLevelDatabase.h"
#include "data/SpellDatabase.h"

namespace ZAL::Database {

// The largest board the screen shows; the level table must not grant more cells.
inline constexpr int kMaxBoardCells = 30;

// The six tables loaded outside DatabaseManager (tools, tests), by the same loader as the game.
struct TableSet {
    GameSettingDatabase settings;
    GearDatabase gear;
    MapDatabase maps;
    MonsterDatabase monsters;
    PlayerLevelDatabase levels;
    SpellDatabase spells;

    std::vector<IDatabase*> All() { return {&settings, &gear, &maps, &monsters, &levels, &spells}; }
    std::vector<const IDatabase*> All() const { return {&settings, &gear, &maps, &monsters, &levels, &spells}; }

    // Reads <dir>/<DATA_PATH>.json for each table.
    void LoadDirectory(const std::string& dir);
    // Texts by DATA_PATH; a missing entry counts as a missing text.
    void LoadTexts(const std::map<std::string, std::optional<std::string>>& texts);
};

class TableChecker {
public:
    // The load problems of every table, then what the rows themselves get wrong.
    static std::vector<std::string> Check(const TableSet& tables);
    // The same for tables wherever they were loaded; a null table is reported missing.
    static std::vector<std::string> Check(const GameSettingDatabase* settings, const GearDatabase* gear,
                                          const MapDatabase* maps, const MonsterDatabase* monsters,
                                          const PlayerLevelDatabase* levels, const SpellDatabase* spells);
    // The effect names a spell's `action` may take.
    static const std::vector<std::string>& SpellActions();
};

}  // namespace ZAL::Database
