/*
 * Turns the attack of a worn weapon into damage on living monsters. Init reads weapon kind,
 * multiplier and target count from the record; Action finds the worn gear, splits its attack,
 * strikes and notes the ids hit; PlayEffect then draws from those ids. Init has to come before
 * Action, because the default multiplier of 0 makes Action refuse.
 */
#include "game/spells/AttackSpell.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/battle/MonsterUnit.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"

using ZAL::Singleton;
using ZAL::Utils::EnumHelper;

// An empty arg1 silently means Staff, while a name that does not parse also ends as Staff but logs
// a warning.
void AttackSpell::Init(const SpellDataPtr& data) {
    m_staticData = data;
    if (!data) return;
    m_attackType = GearType::Staff;
    if (!data->arg1.empty()) {
        if (auto type = ZAL::Database::ParseEnumName<GearType>(data->arg1))
            m_attackType = *type;
        else
            engine::Log::Warn("[AttackSpell] no gear type can get , name = {0}, spell = {1}", data->arg1, data->key);
    }
    m_attackMultipler = ParseFloatArg(data->arg2);
    m_attackMonsterCount = ParseIntArg(data->arg3);
}

void AttackSpell::Action() {
    // Cleared before the checks, so a refused firing leaves no ids from an earlier one.
    m_atkMonsterIds.clear();
    if (m_attackMultipler == 0.0f) {
        engine::Log::Warn("no gear multiper can get");
        return;
    }
    auto* monsters = Singleton<MonsterCreateMgr>::Instance();
    const auto living = monsters->GetAllLiveMonster();
    // With no monsters the gear lookup is skipped, so an empty field needs no weapon and still
    // reaches PlayEffect.
    if (!living.empty()) {
        const std::string gearKey = Singleton<PlayerDataMgr>::Instance()->GearCtrl().GetGearByType(m_attackType);
        if (gearKey.empty()) {
            engine::Log::Warn("no gear can get , type = {0}", EnumHelper<GearType>::ToString(m_attackType));
            return;
        }
        auto* board = Singleton<MergeItemMgr>::Instance();
        // GetData is asked only for keys the board knows; an unknown key ends in the warning below
        // instead.
        auto gear = board->IsKnownGear(gearKey) ? board->GetData(gearKey) : nullptr;
        if (!gear) {
            engine::Log::Warn("no gear data can get , gear key = {0}", gearKey);
            return;
        }
        // The divisor is the configured count, not the number actually hit. With attack 30,
        // multiplier 2 and count 3 each target takes 20, so two living monsters take 40 in total.
        // Count 0 divides by the living instead, which cannot be zero inside this branch. The cast
        // drops the fraction: 3.75 becomes 3.
        const int count = m_attackMonsterCount > 0 ? m_attackMonsterCount : static_cast<int>(living.size());
        // The table attack, shared among the targets; an absent target still takes its share.
        const int damage = static_cast<int>(gear->attak * m_attackMultipler / static_cast<float>(count));
        // Takes monsters in the order of the list and stops once the count is reached; count 0
        // goes through them all.
        for (const auto& monster : living) {
            if (m_attackMonsterCount > 0 && static_cast<int>(m_atkMonsterIds.size()) >= m_attackMonsterCount) break;
            const int id = monster->UUid();
            monsters->AttackMonster(id, static_cast<float>(damage));
            m_atkMonsterIds.push_back(id);
        }
    }
    PlayEffect();
}

void AttackSpell::PlayEffect() {
    if (m_attackMonsterCount == 0) {
        // Shown even over an empty field: the storm is the spell's look.
        if (engine::GameObject* storm = CreateSpellEffect(STORM_EFFECT, SpellEffectRoot()))
            if (SpellEffectRoot()) storm->transform().SetLocalPosition({0, 0, 0});
        return;
    }
    engine::Transform* root = SpellEffectRoot();
    auto* events = Singleton<ZAL::Event::EventManager>::Instance();
    for (int id : m_atkMonsterIds) {
        // Only ids were kept, so the unit is asked for again after the strike. An id without an
        // answer or a unit gets no splash.
        auto answer = events->SendEvent(ZAL::Event::EGameEventTypes::GET_MONSTER_UNIT, id);
        if (!answer) continue;
        MonsterUnit* unit = nullptr;
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, which
        // lets the reply hold either a raw pointer or a Ref.
        if (auto* p = std::any_cast<MonsterUnit*>(&answer->Response))
            unit = *p;
        else if (auto* r = std::any_cast<engine::Ref<MonsterUnit>>(&answer->Response))
            unit = r->get();
        if (!unit) continue;
        const engine::Vec3 at = unit->transform().position();
        if (engine::GameObject* splash = CreateSpellEffect(SPRAY_EFFECT, root)) splash->transform().SetPosition(at);
    }
}

// Uses the raw table text, so arg2 "2" and arg1 "Staff" give "2xStaff", and no Init is needed.
std::string AttackSpell::GetFunctionStr(const SpellDataPtr& data) {
    if (!data) return "";
    return FormatFuncText(*data, fmt::format("{0}x{1}", data->arg2, data->arg1));
}
