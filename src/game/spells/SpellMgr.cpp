#include "game/spells/SpellMgr.h"

#include <algorithm>

#include "data/AtlasMgr.h"
#include "data/CellGrammar.h"
#include "data/DatabaseManager.h"
#include "data/GameSettingMgr.h"
#include "data/SpellDatabase.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/TimeUtility.h"
#include "game/merge/ItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/spells/SpellRegistry.h"
#include "services/AnalysisMgr.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;

namespace {

ZAL::Event::EventManager* Events() { return Singleton<ZAL::Event::EventManager>::Instance(); }

const engine::Sprite* SpellIcon(const std::string& name) {
    if (name.empty()) return nullptr;
    // The scene's atlas holder when there is one; the same atlas from the registry otherwise.
    if (auto* atlases = AtlasMgr::Instance(); atlases && atlases->SpellIconAtlas)
        return atlases->SpellIconAtlas->GetSprite(name);
    return engine::Atlases::Find("SpellIconAtlas", name);
}

}  // namespace

SpellMgr::SpellMgr() { SetClock(nullptr); }
SpellMgr::~SpellMgr() = default;

void SpellMgr::Awake() {
    GameSettingMgr::SetRandomChestDropScaleSource([] {
        SpellMgr* spells = ZAL::Singleton<SpellMgr>::Existing();
        return spells ? spells->RandomChestDropScale() : 1.0f;
    });
}

void SpellMgr::OnDestroy() { GameSettingMgr::SetRandomChestDropScaleSource(nullptr); }

void SpellMgr::SetClock(Clock clock) {
    m_clock = clock ? std::move(clock) : Clock([] { return ZAL::Utils::TimeUtility::GetUnixTime(); });
}

PlayerSpellCtrl& SpellMgr::SpellCtrl() const { return Singleton<PlayerDataMgr>::Instance()->SpellCtrl(); }

// ---------------------------------------------------------------------------------------------
// The table

void SpellMgr::Init() {
    m_dataBase = Singleton<ZAL::Database::DatabaseManager>::Instance()->GetDatabaseShared<ZAL::Database::SpellDatabase>();
    if (!m_dataBase) engine::Log::Error("[SpellMgr] the spell table is not loaded");
    ParseSpellData();
}

void SpellMgr::ParseSpellData() {
    if (!m_dataBase || !m_dataBase->GetAllData()) return;
    for (const auto& [key, record] : *m_dataBase->GetAllData())
        if (record) ZAL::Database::FillSpellDerivedFields(*record);
}

SpellMgr::SpellDataPtr SpellMgr::FindData(const std::string& spellId) const {
    return m_dataBase ? m_dataBase->GetData(spellId) : nullptr;
}

SpellMgr::SpellDataPtr SpellMgr::GetData(const std::string& spellId) const {
    auto data = FindData(spellId);
    if (!data) engine::Log::Error("no this spell id = {0} can get data", spellId);
    return data;
}

std::vector<SpellMgr::SpellDataPtr> SpellMgr::GetAllData() const {
    std::vector<SpellDataPtr> out;
    if (!m_dataBase || !m_dataBase->GetAllData()) return out;
    for (const auto& [key, record] : *m_dataBase->GetAllData())
        if (record) out.push_back(record);
    return out;
}

bool SpellMgr::IsActiveSpell(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data && SpellRules::IsActive(*data);
}

int SpellMgr::GetCoolDown(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->cooldown : 0;
}

// ---------------------------------------------------------------------------------------------
// Unlocking and cost

SpellMgr::CostMap SpellMgr::GetCost(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->SpellCost : CostMap{};
}

bool SpellMgr::IsSpellCanGet(const std::string& spellId) const {
    auto data = GetData(spellId);
    if (!data) return false;
    const auto& ctrl = SpellCtrl();
    return SpellRules::PrerequisitesOwned(*data, [&](const std::string& id) { return !ctrl.IsSpellLock(id); });
}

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
    for (const auto& [currency, amount] : data->SpellCost) items->ChangeValue(currency, -amount);
    ctrl.UnlockSpell(unlockSpell);
    if (plan.fire) FireSpell(unlockSpell);
    else if (plan.equip) EquipSpell(unlockSpell);
    if (plan.interval != 0.0f) RegisterTimer(unlockSpell, plan.interval);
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
    if (auto effect = SpellRegistry::Create(SpellRegistry::ClassNameOf(data->action))) {
        effect->Init(data);
        effect->Action();
    } else {
        engine::Log::Warn("[SpellMgr] no spell effect can get , action = {0}, spell = {1}", data->action, spellId);
    }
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
        if (data && data->cooldown == 0) FireSpell(spell.Id);
    }
}

void SpellMgr::RegisterPlayerTimerSpell() {
    const auto owned = SpellCtrl().OwnSpells();
    for (const auto& spell : owned) {
        auto data = GetData(spell.Id);
        if (data && data->actionInterval != 0) RegisterTimer(spell.Id, static_cast<float>(data->actionInterval));
    }
}

TimerSpellData* SpellMgr::FindTimer(const std::string& spellId) {
    for (auto& t : m_timerSpells)
        if (t.Id == spellId) return &t;
    return nullptr;
}

void SpellMgr::RegisterTimer(const std::string& spellId, float time) {
    TimerSpellData* timer = FindTimer(spellId);
    if (!timer) {
        m_timerSpells.push_back(TimerSpellData{});
        timer = &m_timerSpells.back();
    }
    timer->Id = spellId;
    timer->Interval = time;
    timer->FireTime = engine::Time::time();
}

void SpellMgr::UnRegisterTimer(const std::string& spellId) {
    std::erase_if(m_timerSpells, [&](const TimerSpellData& t) { return t.Id == spellId; });
}

void SpellMgr::UpdateTimerSpell() {
    if (m_timerSpells.empty()) return;
    // By key: a firing may register or remove timers.
    std::vector<std::string> ids;
    for (const auto& t : m_timerSpells) ids.push_back(t.Id);
    for (const auto& id : ids) {
        TimerSpellData* timer = FindTimer(id);
        if (timer && SpellRules::TickTimer(*timer, engine::Time::time()))
            Events()->SendEvent(EGameEventTypes::ON_TIME_SPELL_FIRE, id);
    }
}

// ---------------------------------------------------------------------------------------------
// Cooldowns

void SpellMgr::UpdateAvaliableTime(const std::string& spellId, int updateTime) {
    SpellCtrl().UpdateAvaliableTime(spellId, updateTime);
}

int SpellMgr::GetSpellAvaliableTime(const std::string& spellId) const { return SpellCtrl().GetAvaliableTime(spellId); }

// ---------------------------------------------------------------------------------------------
// Display

const engine::Sprite* SpellMgr::GetIcon(const std::string& key) const {
    auto data = GetData(key);
    return data ? SpellIcon(data->image) : nullptr;
}

const engine::Sprite* SpellMgr::GetlockIcon(const std::string& key) const {
    auto data = GetData(key);
    return data ? SpellIcon(data->image + "Inactive") : nullptr;
}

std::string SpellMgr::GetName(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->name : "";
}

std::string SpellMgr::GetDesc(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->desc : "";
}

int SpellMgr::GetLevel(const std::string& spellId) const { return SpellCtrl().GetLevel(spellId); }

std::string SpellMgr::GetFuncDesc(const std::string& spellId) const {
    auto data = GetData(spellId);
    if (!data) return "";
    auto effect = SpellRegistry::Create(SpellRegistry::ClassNameOf(data->action));
    if (!effect) return data->func_text;
    effect->Init(data);
    return effect->GetFunctionStr(data);
}

std::int64_t SpellMgr::GetScroll() const { return SpellCtrl().Scroll(); }

void SpellMgr::ChangeScroll(int changeVale) { SpellCtrl().AddScroll(changeVale); }

// ---------------------------------------------------------------------------------------------
// Modifiers

void SpellMgr::ChangeCoinScale(float changeScale) {
    if (changeScale != 0.0f) m_coinScale = changeScale;
}

void SpellMgr::ChangeRandomChestScale(float changeScale) {
    if (changeScale != 0.0f) m_randomChestDropScale = changeScale;
}

void SpellMgr::ChangeMonsterSpeedScale(float changeScale) {
    if (changeScale != 0.0f) m_monsterSpeedScale = changeScale;
}

void SpellMgr::ChangePlayerPropertyScale(PlayerProperty property, float scale) {
    for (auto& [p, s] : m_playerPropertyScale) {
        if (p == property) {
            s = scale;
            return;
        }
    }
    m_playerPropertyScale.emplace_back(property, scale);
}

float SpellMgr::GetPlayerPropertyScale(PlayerProperty property) const {
    for (const auto& [p, s] : m_playerPropertyScale)
        if (p == property) return s;
    return 1.0f;
}

void SpellMgr::ChangeGearProperty(GearType gearType, GearSpellProperty property, float scale) {
    m_gearPeopertyScale[gearType][property].Scale = scale;
    Events()->SendEvent(EGameEventTypes::ON_SPELL_CHANGE_GEAR_PROPERTY);
}

std::optional<GearSpellPropertyData> SpellMgr::GetGearProperty(GearType gearType, GearSpellProperty property) const {
    auto outer = m_gearPeopertyScale.find(gearType);
    if (outer == m_gearPeopertyScale.end()) return std::nullopt;
    auto inner = outer->second.find(property);
    if (inner == outer->second.end()) return std::nullopt;
    return inner->second;
}

void SpellMgr::UpdateShieldData(float shieldValue, float time) {
    m_shieldData.ShieldValue = shieldValue;
    m_shieldData.ActiveTime = engine::Time::time() + time;
}

float SpellMgr::GetShiledValue() const {
    return engine::Time::time() < m_shieldData.ActiveTime ? m_shieldData.ShieldValue : 0.0f;
}

void SpellMgr::ResetModifiers() {
    m_coinScale = 1.0f;
    m_randomChestDropScale = 1.0f;
    m_monsterSpeedScale = 1.0f;
    m_playerPropertyScale.clear();
    m_gearPeopertyScale.clear();
    m_shieldData = ShieldData{};
    m_timerSpells.clear();
}
