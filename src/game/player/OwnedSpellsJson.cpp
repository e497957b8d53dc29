/*
 * Turns the two stored spell texts into vectors and back. Both readers go through ReadKind, which
 * yields nothing for an empty, unreadable or wrong-kind text, so the caller then gets an empty
 * vector. What is left is sifted entry by entry, with KnownSpell asking the spell table. The
 * readers write nothing back: a dropped entry stays in the stored text until the list is written
 * again.
 */
#include "game/player/OwnedSpellsJson.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

#include "data/DatabaseManager.h"
#include "data/SpellDatabase.h"
#include "framework/core/Singleton.h"
#include "game/player/PlayerSpellCtrl.h"
#include "game/player/StoredJson.h"

using StoredJson::Json;

namespace {
// Whether the spell table knows the key; with no table (or an empty one) every key is taken.
bool KnownSpell(const std::string& key) {
    // Existing may give null, and so may the table; both end in a null rows pointer, so the last
    // line answers true before it touches the table. Otherwise a read made before the tables are
    // there would drop every spell the player has.
    auto* db = ZAL::Singleton<ZAL::Database::DatabaseManager>::Existing();
    auto table = db ? db->GetDatabaseShared<ZAL::Database::SpellDatabase>() : nullptr;
    const auto* rows = table ? table->GetAllData() : nullptr;
    return !rows || rows->empty() || table->GetData(key) != nullptr;
}

// The stored text parsed, when it is there and of the kind wanted (else nothing, with a warning
// for a text that is not).
std::optional<Json> ReadKind(const char* key, const std::string& text, bool (Json::*isKind)() const noexcept,
                             const char* notThatKind) {
    if (text.empty()) return std::nullopt;
    auto parsed = StoredJson::Read(key, text);
    // The kind test comes in as a pointer to a Json member function, so one helper serves both the
    // object of spells and the list of keys.
    if (parsed && !((*parsed).*isKind)()) {
        StoredJson::WarnBadValue(key, notThatKind);
        return std::nullopt;
    }
    return parsed;
}
}  // namespace

namespace OwnedSpellsJson {

std::vector<PlayerOwnSpellData> ReadOwnSpells(const std::string& text) {
    constexpr const char* key = PlayerSpellCtrl::PLAYER_OWN_SPELL_KEY;
    std::vector<PlayerOwnSpellData> spells;
    auto parsed = ReadKind(key, text, &Json::is_object, "it is not an object of spells");
    if (!parsed) return spells;
    for (const auto& [id, value] : parsed->items()) {
        if (!value.is_object() || id.empty()) {
            StoredJson::WarnBadValue(key, "an entry is not a spell record");
            continue;
        }
        if (!KnownSpell(id)) {
            StoredJson::WarnBadValue(key, fmt::format("the spell \"{0}\" is unknown; it is dropped", id));
            continue;
        }
        PlayerOwnSpellData data;
        // The member name decides the id; the "Id" inside the record is written but not read back.
        data.Id = id;
        // A record without a usable level counts as level 1, and one without a time can be fired
        // at once.
        data.Level = StoredJson::GetInt(value, "Level").value_or(1);
        data.AvaliableTime = StoredJson::GetInt(value, "AvaliableTime").value_or(0);
        // The first record of an id stays; a later one is dropped without a warning.
        const bool known = std::any_of(spells.begin(), spells.end(), [&](const auto& s) { return s.Id == id; });
        if (!known) spells.push_back(std::move(data));
    }
    return spells;
}

std::string WriteOwnSpells(const std::vector<PlayerOwnSpellData>& spells) {
    Json own = Json::object();
    for (const auto& s : spells) {
        Json entry = Json::object();
        entry["Id"] = s.Id;
        entry["Level"] = s.Level;
        entry["AvaliableTime"] = s.AvaliableTime;
        own[s.Id] = std::move(entry);
    }
    return StoredJson::Write(own);
}

std::vector<std::string> ReadEquipSpells(const std::string& text, int maxCount) {
    constexpr const char* key = PlayerSpellCtrl::PLAYER_EQUIP_SPELL_KEY;
    std::vector<std::string> keys;
    auto parsed = ReadKind(key, text, &Json::is_array, "it is not a list of spell keys");
    if (!parsed) return keys;
    for (const auto& value : *parsed) {
        if (!value.is_string()) {
            StoredJson::WarnBadValue(key, "an entry is not a spell key");
            continue;
        }
        auto id = value.get<std::string>();
        // Tested before the table and the limit, so a repeat neither warns nor uses up a button:
        // with maxCount 2 and both spells known, ["a","a","b"] gives a and b.
        if (std::find(keys.begin(), keys.end(), id) != keys.end()) continue;
        if (!KnownSpell(id)) {
            StoredJson::WarnBadValue(key, fmt::format("the spell \"{0}\" is unknown; it is taken off", id));
            continue;
        }
        // Checked just before adding, so unknown spells do not count against the limit. With
        // maxCount 2 and three known spells the first two stay, and the break gives one warning
        // however many follow.
        if (static_cast<int>(keys.size()) >= maxCount) {
            StoredJson::WarnBadValue(key, "more spells are equipped than there are buttons");
            break;
        }
        keys.push_back(std::move(id));
    }
    return keys;
}

std::string WriteEquipSpells(const std::vector<std::string>& keys) {
    Json list = Json::array();
    for (const auto& k : keys) list.push_back(k);
    return StoredJson::Write(list);
}

}  // namespace OwnedSpellsJson
