#pragma once
// The stored texts of the spells the player owns and has equipped. Reading is lenient: an entry
// that cannot be used (not a record, an unknown spell, a repeat, one spell too many) is dropped
// with a warning naming its key, and the rest is kept.
#include <string>
#include <vector>

struct PlayerOwnSpellData {
    std::string Id;
    int Level = 1;
    // Unix time at which the spell can be fired again; 0 = at once.
    int AvaliableTime = 0;
};

namespace OwnedSpellsJson {

// {"<key>":{"Id":"<key>","Level":1,"AvaliableTime":0},...}, in unlock order.
std::vector<PlayerOwnSpellData> ReadOwnSpells(const std::string& text);
std::string WriteOwnSpells(const std::vector<PlayerOwnSpellData>& spells);

// ["<key>",...], in equip order, at most maxCount.
std::vector<std::string> ReadEquipSpells(const std::string& text, int maxCount);
std::string WriteEquipSpells(const std::vector<std::string>& keys);

}  // namespace OwnedSpellsJson
