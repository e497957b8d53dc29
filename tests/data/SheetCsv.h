#pragma once
// The shipped tables written back as the sheets a spreadsheet would export, for tests of the
// CSV import and the download.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "data/GameSettingData.h"
#include "data/GearData.h"
#include "data/MapData.h"
#include "data/MonsterData.h"
#include "data/PlayerLevelData.h"
#include "data/SpellData.h"
#include "data/TableColumn.h"

namespace sheetcsv {

using Json = nlohmann::ordered_json;
using namespace ZAL::Database;

// Column name → header type, from the record the sheet fills.
template <class R>
inline std::map<std::string, std::string> TypesOf() {
    std::map<std::string, std::string> out;
    for (const auto& c : R::Columns())
        out[std::string(c.name)] = c.type() == ColumnType::String ? "string"
                                   : c.type() == ColumnType::Int  ? "int"
                                                                  : "float";
    return out;
}
inline std::map<std::string, std::string> ColumnTypes(const std::string& table) {
    if (table == "GameSettingDatabase") return TypesOf<GameSettingData>();
    if (table == "GearDatabase") return TypesOf<GearData>();
    if (table == "MapDatabase") return TypesOf<MapData>();
    if (table == "MonsterDatabase") return TypesOf<MonsterData>();
    if (table == "PlayerLevelDatabase") return TypesOf<PlayerLevelData>();
    return TypesOf<SpellData>();
}

// A sheet as a spreadsheet exports it: typed header, quoted fields where needed, empty cells bare.
inline std::string ToCsv(const Json& table, const std::map<std::string, std::string>& types) {
    std::string csv;
    auto field = [](const Json& v) {
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if (s.find_first_of(",\"\n") == std::string::npos) return s;
            std::string q = "\"";
            for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
            return q + "\"";
        }
        return v.dump();
    };
    const Json& first = table.begin().value();
    bool firstCell = true;
    for (auto it = first.begin(); it != first.end(); ++it) {
        csv += (firstCell ? "" : ",") + types.at(it.key()) + "/" + it.key();
        firstCell = false;
    }
    csv += ",note/designer comment\r\n";
    for (auto row = table.begin(); row != table.end(); ++row) {
        firstCell = true;
        for (auto it = row->begin(); it != row->end(); ++it) {
            csv += (firstCell ? "" : ",") + field(*it);
            firstCell = false;
        }
        csv += ",checked\r\n";
    }
    return csv;
}

}  // namespace sheetcsv
