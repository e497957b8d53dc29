#pragma once
// The spells the player owns and has equipped, and the scroll count, kept in the preference store.
#include <cstdint>
#include <string>
#include <vector>

#include "game/player/HeldNumber.h"
#include "game/player/OwnedSpellsJson.h"
#include "game/player/StoreGeneration.h"

class PlayerSpellCtrl {
public:
    static constexpr int EQUIP_SPELL_COUNT = 4;
    static constexpr const char* PLAYER_SCROLL = "PLAYER_SCROLL";
    static constexpr const char* PLAYER_OWN_SPELL_KEY = "PLAYER_OWN_SPELL_KEY";
    static constexpr const char* PLAYER_EQUIP_SPELL_KEY = "PLAYER_EQUIP_SPELL_KEY";

    void Init() { Load(); }
    void Load();
    // Writes both JSON keys and saves the store.
    void Save();
    void Clear();

    // In unlock order.
    const std::vector<PlayerOwnSpellData>& OwnSpells() const {
        Follow();
        return m_ownSpells;
    }
    // In equip order, at most EQUIP_SPELL_COUNT.
    const std::vector<std::string>& EquipSpells() const {
        Follow();
        return m_eqipSpells;
    }

    // Held here, read from the store at load; set clamps at 0, saves and announces ON_PLAYER_SCROLL_CHANGE.
    // 64-bit, never below 0; ON_PLAYER_SCROLL_CHANGE carries it held within int.
    std::int64_t Scroll() const;
    void SetScroll(std::int64_t value);
    // Scroll + change, saturating.
    void AddScroll(std::int64_t change);

    void UnlockSpell(const std::string& spellKey);
    void UpdateAvaliableTime(const std::string& spellKey, int updateTime);
    int GetAvaliableTime(const std::string& spellKey) const;
    bool CanEquip() const;
    void EquipSpell(const std::string& spellId);
    void UnEquipSpell(const std::string& spellId);
    bool IsEquip(const std::string& spellId) const;
    // 0 when not owned.
    int GetLevel(const std::string& spellId) const;
    bool IsSpellLock(const std::string& spellId) const;

private:
    const PlayerOwnSpellData* Find(const std::string& spellKey) const;
    // Once the store was wiped or replaced, the spells are read again before any use, so a write
    // in between cannot put the old ones back.
    void Follow() const;

    std::vector<PlayerOwnSpellData> m_ownSpells;
    std::vector<std::string> m_eqipSpells;
    HeldNumber<std::int64_t> m_scroll{PLAYER_SCROLL, 0, 0};
    StoreGeneration m_loaded;
};
