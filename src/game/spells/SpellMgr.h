#pragma once
// The spell system's centre: parses the spell table's costs and prerequisites, unlocks (buys) and
// equips spells, fires a spell by creating the effect class its record names, runs the interval
// timers, and holds the global modifiers that the effects set and the rest of the game reads:
// coin reward, random chest drop and monster walk-time scales, the attack and defence scales,
// per-gear modifiers and the shield. The modifiers are not stored: they last for the run and the
// passive spells set them again at every map start. Ownership, equipment, cooldowns and scrolls
// live in PlayerSpellCtrl. The records, the modifiers and the clocks are the bases; this class buys,
// equips and fires.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/SpellModifiers.h"
#include "game/spells/SpellBook.h"
#include "game/spells/SpellClocks.h"
#include "game/spells/SpellModifierState.h"
#include "game/spells/SpellRules.h"

class PlayerSpellCtrl;

class SpellMgr : public engine::Component, public SpellBook, public SpellModifierState, public SpellClocks {
public:
    // Hands the random chest scale to the settings, which scale the drop probability by it.
    void Awake() override;
    // The interval spells run in every game state.
    void Update() override { UpdateTimerSpell(); }
    void OnDestroy() override;

    // At start-up, after the tables are loaded.
    void Init();

    // --- unlocking and cost ---
    // Pays and takes the spell, or shows what the player is short of and answers false.
    bool UnlockSpell(const std::string& unlockSpell);
    // Every prerequisite owned.
    bool IsSpellCanGet(const std::string& spellId) const;
    bool IsEnoughCost(const std::string& spellId) const;
    // The cost entries the player cannot pay, in cost order.
    CostMap GetNotEnoughCostData(const std::string& spellId) const;
    // One spell of the table could be bought right now.
    bool HasAnySpellCanUnlock() const;
    bool IsSpellLock(const std::string& spellId) const;

    // --- equipping; both announce ON_SPELL_EQUIP_CHANGE_FINISH even when nothing changed ---
    void EquipSpell(const std::string& spellId);
    void UnEquipSpell(const std::string& spellId);
    // Only an active spell counts as equipped.
    bool IsEquip(const std::string& spellId) const;
    const std::vector<std::string>& GetAllEquipSpells() const;

    // --- firing ---
    // Checks neither ownership nor cooldown: the spell buttons do.
    void FireSpell(const std::string& spellId);
    void FirePassiveSpell();
    void RegisterPlayerTimerSpell();

    // --- cooldowns, in Unix seconds ---
    void UpdateAvaliableTime(const std::string& spellId, int updateTime);
    int GetSpellAvaliableTime(const std::string& spellId) const;

    // --- level and scrolls ---
    int GetLevel(const std::string& spellId) const;
    std::int64_t GetScroll() const;
    void ChangeScroll(int changeVale);

    // Back to the values of a new run (all scales 1, no entries, no shield, no interval timers):
    // the player's data was read anew and the passive and timer spells are set up again from it.
    void ResetModifiers() override;
};
