/*
 * Joins the spell rules to the player's data: it looks up a spell's record, lets SpellRules
 * decide, and then pays, equips, fires or starts timers. A purchase goes through UnlockSpell,
 * which hands a passive spell to FireSpell and an active one to EquipSpell if a slot is free, and
 * then starts a timer if the record has an interval. Firing creates a short-lived effect object by
 * class name and then stores the cooldown. Ownership, slots and cooldown times are asked of
 * PlayerSpellCtrl on each call, so no copy here can go stale.
 */
#include "game/spells/SpellMgr.h"

#include <algorithm>

#include "data/DatabaseManager.h"
#include "data/GameSettingMgr.h"
#include "data/SpellDatabase.h"
#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/merge/ItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/spells/SpellRegistry.h"
#include "services/AnalysisMgr.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;

namespace {

ZAL::Event::EventManager* Events() { return Singleton<ZAL::Event::EventManager>::Instance(); }

// What the player owns and has equipped.
PlayerSpellCtrl& SpellCtrl() { return Singleton<PlayerDataMgr>::Instance()->SpellCtrl(); }

}  // namespace

// Defined here so that readers of the modifiers need only the SpellModifiers interface and not
// this class.
SpellModifiers* SpellModifiers::Instance() { return ZAL::Singleton<SpellMgr>::Instance(); }

void SpellMgr::Awake() {
    // The source looks the manager up on each call and holds no pointer to it. Without a manager
    // it answers 1, which leaves the drop chance unscaled.
    GameSettingMgr::SetRandomChestDropScaleSource([] {
        SpellMgr* spells = ZAL::Singleton<SpellMgr>::Existing();
        return spells ? spells->RandomChestDropScale() : 1.0f;
    });
}

void SpellMgr::OnDestroy() { GameSettingMgr::SetRandomChestDropScaleSource(nullptr); }

// ---------------------------------------------------------------------------------------------
// The table

void SpellMgr::Init() {
    m_dataBase = Singleton<ZAL::Database::DatabaseManager>::Instance()->GetDatabaseShared<ZAL::Database::SpellDatabase>();
    if (!m_dataBase) engine::Log::Error("[SpellMgr] the spell table is not loaded");
    ParseSpellData();
}

// ---------------------------------------------------------------------------------------------
// Unlocking and cost

bool SpellMgr::IsSpellCanGet(const std::string& spellId) const {
    auto data = GetData(spellId);
    if (!data) return false;
    const auto& ctrl = SpellCtrl();
    return SpellRules::PrerequisitesOwned(*data, [&](const std::string& id) { return !ctrl.IsSpellLock(id); });
}

// An unknown id also gives an empty map, which IsEnoughCost reads as affordable. An empty result
// therefore means "can pay" only for an id that is in the table, as in HasAnySpellCanUnlock and
// UnlockSpell.
SpellMgr::CostMap SpellMgr::GetNotEnoughCostData(const std::string& spellId) const {
    auto data = GetData(spellId);
    if (!data) return {};
    auto* items = Singleton<ItemMgr>::Instance();
    return SpellRules::ShortOf(data->SpellCost,
                               [items](CurrencyType currency, int amount) { return items->IsEnough(currency, amount); });
}

bool SpellMgr::IsEnoughCost(const std::string& spellId) const { return GetNotEnoughCostData(spellId).empty(); }

bool SpellMgr::HasAnySpellCanUnlock() const {
    const auto& ctrl = SpellCtrl();
    for (const auto& data : GetAllData()) {
        // Only spells still locked and not equipped are candidates; the prerequisite and cost
        // checks then run for those alone, and the first spell that passes ends the search.
        if (!ctrl.IsSpellLock(data->key) || ctrl.IsEquip(data->key)) continue;
        if (IsSpellCanGet(data->key) && IsEnoughCost(data->key)) return true;
    }
    return false;
}

bool SpellMgr::IsSpellLock(const std::string& spellId) const { return SpellCtrl().IsSpellLock(spellId); }

bool SpellMgr::UnlockSpell(const std::string& unlockSpell) {
    engine::PlayerPrefs::Transaction action;  // one action, one commit
    auto data = GetData(unlockSpell);
    if (!data) return false;
    auto& ctrl = SpellCtrl();
    const bool owned = !ctrl.IsSpellLock(unlockSpell);
    // The plan is made before anything changes, so a refusal leaves currencies and ownership as
    // they were. For an owned spell the cost is not looked up, because PlanUnlock refuses it
    // before it reads the shortage.
    const SpellRules::UnlockPlan plan =
        SpellRules::PlanUnlock(*data, owned, owned ? CostMap{} : GetNotEnoughCostData(unlockSpell), ctrl.CanEquip());
    switch (plan.refusal) {
        case SpellRules::UnlockRefusal::AlreadyOwned:
            engine::Log::Warn("[SpellMgr] spell {0} is already unlocked", unlockSpell);
            return false;
        case SpellRules::UnlockRefusal::ShortOf:
            if (auto* windows = ZAL::UI::UIWindowManager::Instance()) windows->ShowPopupMsg(plan.message);
            return false;
        case SpellRules::UnlockRefusal::None: break;
    }
    auto* items = Singleton<ItemMgr>::Instance();
    // ChangeValue takes a signed change, so a price of 50 is passed as -50. The plan has already
    // found each entry payable, so the loop does not stop halfway with part of the price taken.
    for (const auto& [currency, amount] : data->SpellCost) items->ChangeValue(currency, -amount);
    ctrl.UnlockSpell(unlockSpell);
    // The spell is owned by now, so an effect or a listener that asks for ownership sees the new
    // state. An active spell without a free slot is neither fired nor equipped and stays owned
    // only.
    if (plan.fire) FireSpell(unlockSpell);
    else if (plan.equip) EquipSpell(unlockSpell);
    // RegisterTimer makes the timer due at once, so a passive spell with an interval is fired
    // above and also announced by the next timer update.
    if (plan.interval != 0.0f) RegisterTimer(unlockSpell, plan.interval);
    // Sent last, so that listeners find the price paid, the spell owned and its slot or timer set.
    Events()->SendEvent(EGameEventTypes::ON_SPELL_UNLOCK_FINISH, unlockSpell);
    Singleton<AnalysisMgr>::Instance()->OnUnlockSpell(unlockSpell);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Equipping

void SpellMgr::EquipSpell(const std::string& spellId) {
    SpellCtrl().EquipSpell(spellId);
    Events()->SendEvent(EGameEventTypes::ON_SPELL_EQUIP_CHANGE_FINISH, spellId);
}

void SpellMgr::UnEquipSpell(const std::string& spellId) {
    SpellCtrl().UnEquipSpell(spellId);
    Events()->SendEvent(EGameEventTypes::ON_SPELL_EQUIP_CHANGE_FINISH, spellId);
}

bool SpellMgr::IsEquip(const std::string& spellId) const {
    return IsActiveSpell(spellId) && SpellCtrl().IsEquip(spellId);
}

const std::vector<std::string>& SpellMgr::GetAllEquipSpells() const { return SpellCtrl().EquipSpells(); }

// ---------------------------------------------------------------------------------------------
// Firing

void SpellMgr::FireSpell(const std::string& spellId) {
    engine::PlayerPrefs::Transaction action;  // one action, one commit
    auto data = GetData(spellId);
    if (!data) return;
    // The action "Attack" becomes "AttackSpell", which the registry looks up. The effect needs its
    // record from Init before Action runs, and it is destroyed at the end of this if statement, so
    // anything meant to last longer has to be kept elsewhere.
    if (auto effect = SpellRegistry::Create(SpellRegistry::ClassNameOf(data->action))) {
        effect->Init(data);
        effect->Action();
    } else {
        engine::Log::Warn("[SpellMgr] no spell effect can get , action = {0}, spell = {1}", data->action, spellId);
    }
    // A cooldown of 30 fired at 1000 is stored as available again at 1030. A passive spell has no
    // cooldown to store, and its firings, repeated at every map start, are not reported as uses.
    if (SpellRules::IsActive(*data)) {
        UpdateAvaliableTime(spellId, SpellRules::AvailableAfterFire(*data, Now()));
        const std::string map = Singleton<PlayerDataMgr>::Instance()->MapCtrl().CurentMap();
        Singleton<AnalysisMgr>::Instance()->OnUseSpell(spellId, map);
    }
}

void SpellMgr::FirePassiveSpell() {
    // A copy: a passive spell may change what is owned while the list is walked.
    const auto owned = SpellCtrl().OwnSpells();
    for (const auto& spell : owned) {
        auto data = GetData(spell.Id);
        // The same test for a passive spell as in PlanUnlock. An owned id without a record in the
        // table is skipped.
        if (data && data->cooldown == 0) FireSpell(spell.Id);
    }
}

void SpellMgr::RegisterPlayerTimerSpell() {
    const auto owned = SpellCtrl().OwnSpells();
    for (const auto& spell : owned) {
        auto data = GetData(spell.Id);
        // Here the interval alone decides, whatever the cooldown. Calling this again is harmless
        // to the list, since RegisterTimer reuses the entry, but it makes the timers due at once.
        if (data && data->actionInterval != 0) RegisterTimer(spell.Id, static_cast<float>(data->actionInterval));
    }
}

// ---------------------------------------------------------------------------------------------
// Cooldowns

void SpellMgr::UpdateAvaliableTime(const std::string& spellId, int updateTime) {
    SpellCtrl().UpdateAvaliableTime(spellId, updateTime);
}

int SpellMgr::GetSpellAvaliableTime(const std::string& spellId) const { return SpellCtrl().GetAvaliableTime(spellId); }

// ---------------------------------------------------------------------------------------------
// Level and scrolls

int SpellMgr::GetLevel(const std::string& spellId) const { return SpellCtrl().GetLevel(spellId); }

std::int64_t SpellMgr::GetScroll() const { return SpellCtrl().Scroll(); }

void SpellMgr::ChangeScroll(int changeVale) { SpellCtrl().AddScroll(changeVale); }

// ---------------------------------------------------------------------------------------------
// Modifiers

void SpellMgr::ResetModifiers() {
    // The scales and the timers belong to different bases and each clears its own.
    // FirePassiveSpell and RegisterPlayerTimerSpell fill them again, so they have to come after
    // this call.
    ResetScales();
    ClearTimers();
}
