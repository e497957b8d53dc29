/*
 * Applies a bonus tied to one kind of gear, in one of two ways. Speed hands a multiplier to
 * SpellMgr, while Health heals the mage at once from the gear worn at that moment. Init turns the
 * record's three arguments into kind, property and share, and Action refuses with a warning if one
 * of them is None or zero.
 */
#include "game/spells/ChangeGearPropertySpell.h"

#include <algorithm>

#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/spells/SpellMgr.h"

using ZAL::Singleton;

void ChangeGearPropertySpell::Init(const SpellDataPtr& data) {
    m_data = data;
    if (!data) return;
    m_spellId = data->key;
    // A name that is not a value reads as None, which the action refuses with its warning.
    m_gearType = ZAL::Database::ParseEnumName<GearType>(data->arg1).value_or(GearType::None);
    m_property = ZAL::Database::ParseEnumName<GearSpellProperty>(data->arg2).value_or(GearSpellProperty::None);
    m_scale = ParseFloatArg(data->arg3);
}

void ChangeGearPropertySpell::Action() {
    if (m_gearType == GearType::None) {
        engine::Log::Warn("[ChangeGearPropertySpell] no gear type can get");
        return;
    }
    if (m_property == GearSpellProperty::None) {
        engine::Log::Warn("[ChangeGearPropertySpell] no propery can get");
        return;
    }
    if (m_scale == 0.0f) {
        engine::Log::Warn("[ChangeGearPropertySpell] no scale can get");
        return;
    }
    if (m_property == GearSpellProperty::Speed) {
        // The table holds the increase, SpellMgr gets the full factor: 0.25 is passed as 1.25.
        Singleton<SpellMgr>::Instance()->ChangeGearProperty(m_gearType, GearSpellProperty::Speed, m_scale + 1.0f);
    } else if (m_property == GearSpellProperty::Health) {
        auto* player = Singleton<PlayerDataMgr>::Instance();
        const std::string gearKey = player->GearCtrl().GetGearByType(m_gearType);
        auto* board = Singleton<MergeItemMgr>::Instance();
        auto gear = !gearKey.empty() && board->IsKnownGear(gearKey) ? board->GetData(gearKey) : nullptr;
        // Nothing worn of that kind, or a kind without health: nothing to heal from.
        if (!gear || gear->health == 0.0f) return;
        // The fraction is dropped, but a heal gives at least 1 point: health 50 at 0.25 gives 12,
        // and health 10 at 0.05 would give 0 and is raised to 1.
        const int heal = std::max(1, static_cast<int>(gear->health * m_scale));
        player->ChangeHp(static_cast<float>(heal));
    }
    // The early returns above skip this, so a refused firing or a heal without gear shows no
    // effect.
    if (m_data && !m_data->effectName.empty()) PlayCommonEffect(m_data->effectName, false);
}

// A share of 0.25 reads as 25, and 0.005 would cut down to 0 and reads as 1.
int ChangeGearPropertySpell::ScalePercent() const { return std::max(1, static_cast<int>(m_scale * 100.0f)); }

// The percent comes from m_scale, so Init must have run; the record passed in supplies just the
// text.
std::string ChangeGearPropertySpell::GetFunctionStr(const SpellDataPtr& data) {
    if (!data) return "";
    return FormatFuncText(*data, fmt::format("{0}%", ScalePercent()));
}
