#pragma once
// The spell system's centre: parses the spell table's costs and prerequisites, unlocks (buys) and
// equips spells, fires a spell by creating the effect class its record names, runs the interval
// timers, and holds the global modifiers that the effects set and the rest of the game reads:
// coin reward, random chest drop and monster walk-time scales, the attack and defence scales,
// per-gear modifiers and the shield. The modifiers are not stored: they last for the run and the
// passive spells set them again at every map start. Ownership, equipment, cooldowns and scrolls
// live in PlayerSpellCtrl.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "data/OrderedMap.h"
#include "data/SpellData.h"
#include "engine/Component.h"
#include "game/spells/SpellRules.h"

namespace ZAL::Database {
class SpellDatabase;
}
namespace engine {
struct Sprite;
}
class PlayerSpellCtrl;

struct GearSpellPropertyData {
    float Interval = 0.0f;  // not used by any rule
    float Scale = 0.0f;
};

struct ShieldData {
    // Share of each monster attack that is blocked.
    float ShieldValue = 0.0f;
    // Game time at which the shield ends.
    float ActiveTime = 0.0f;
};

class SpellMgr : public engine::Component {
public:
    using SpellDataPtr = std::shared_ptr<ZAL::Database::SpellData>;
    using CostMap = ZAL::Database::OrderedMap<int, CurrencyType>;
    // Wall clock in Unix seconds.
    using Clock = std::function<int()>;

    static constexpr const char* INSUFFICIENT_SCROLLS = SpellRules::INSUFFICIENT_SCROLLS;
    static constexpr const char* INSUFFICIENT_GOLD = SpellRules::INSUFFICIENT_GOLD;
    static constexpr const char* INSUFFICIENT_GOLD_AND_SCROLLS = SpellRules::INSUFFICIENT_GOLD_AND_SCROLLS;

    SpellMgr();
    ~SpellMgr() override;

    // Hands the random chest scale to the settings, which scale the drop probability by it.
    void Awake() override;
    // The interval spells run in every game state.
    void Update() override { UpdateTimerSpell(); }
    void OnDestroy() override;

    // At start-up, after the tables are loaded.
    void Init();
    void ParseSpellData();

    // --- records ---
    // The record, or null with the error "no this spell id = {0} can get data".
    SpellDataPtr GetData(const std::string& spellId) const;
    // Every record in table order (empty when the table is missing).
    std::vector<SpellDataPtr> GetAllData() const;
    bool IsActiveSpell(const std::string& spellId) const;
    int GetCoolDown(const std::string& spellId) const;

    // --- unlocking and cost ---
    // Pays and takes the spell, or shows what the player is short of and answers false.
    bool UnlockSpell(const std::string& unlockSpell);
    CostMap GetCost(const std::string& spellId) const;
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
    // Fires on the next frame, then every `time` seconds.
    void RegisterTimer(const std::string& spellId, float time);
    void UnRegisterTimer(const std::string& spellId);
    void UpdateTimerSpell();
    const std::vector<TimerSpellData>& TimerSpells() const { return m_timerSpells; }

    // --- cooldowns, in Unix seconds ---
    void UpdateAvaliableTime(const std::string& spellId, int updateTime);
    int GetSpellAvaliableTime(const std::string& spellId) const;
    // Tests and headless runs move the wall clock with their own; an empty clock restores the real one.
    void SetClock(Clock clock);
    int Now() const { return m_clock(); }

    // --- display ---
    const engine::Sprite* GetIcon(const std::string& key) const;
    const engine::Sprite* GetlockIcon(const std::string& key) const;
    std::string GetName(const std::string& spellId) const;
    std::string GetDesc(const std::string& spellId) const;
    int GetLevel(const std::string& spellId) const;
    std::string GetFuncDesc(const std::string& spellId) const;
    std::int64_t GetScroll() const;
    void ChangeScroll(int changeVale);

    // --- modifiers ---
    float CoinScale() const { return m_coinScale; }
    float RandomChestDropScale() const { return m_randomChestDropScale; }
    float MonsterSpeedScale() const { return m_monsterSpeedScale; }

    // Each keeps the old scale when asked for 0.
    void ChangeCoinScale(float changeScale);
    void ChangeRandomChestScale(float changeScale);
    void ChangeMonsterSpeedScale(float changeScale);

    void ChangePlayerPropertyScale(PlayerProperty property, float scale);
    // 1 while no spell has set it.
    float GetPlayerPropertyScale(PlayerProperty property) const;

    // Sets the entry's scale (creating it) and announces ON_SPELL_CHANGE_GEAR_PROPERTY.
    void ChangeGearProperty(GearType gearType, GearSpellProperty property, float scale);
    std::optional<GearSpellPropertyData> GetGearProperty(GearType gearType, GearSpellProperty property) const;

    // A new shield replaces the old one, value and end time together; `time` is in seconds of game time.
    void UpdateShieldData(float shieldValue, float time);
    // The active shield's share, 0 once it has ended.
    float GetShiledValue() const;
    const ShieldData& Shield() const { return m_shieldData; }

    // Back to the values of a new run (all scales 1, no entries, no shield, no interval timers):
    // the player's data was read anew and the passive and timer spells are set up again from it.
    void ResetModifiers();

private:
    PlayerSpellCtrl& SpellCtrl() const;
    // The record without logging when it is missing.
    SpellDataPtr FindData(const std::string& spellId) const;
    TimerSpellData* FindTimer(const std::string& spellId);

    std::shared_ptr<ZAL::Database::SpellDatabase> m_dataBase;
    float m_coinScale = 1.0f;
    float m_randomChestDropScale = 1.0f;
    float m_monsterSpeedScale = 1.0f;
    // Insertion order kept, like the other per-key tables of the game.
    std::vector<std::pair<PlayerProperty, float>> m_playerPropertyScale;
    std::map<GearType, std::map<GearSpellProperty, GearSpellPropertyData>> m_gearPeopertyScale;
    // In registration order.
    std::vector<TimerSpellData> m_timerSpells;
    ShieldData m_shieldData;
    Clock m_clock;
};
