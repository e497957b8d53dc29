/*
 * Holds one spell id and acts on it: SpellTreeUI supplies the id through Init, a tap opens
 * SpellPopup, and OnClickActive switches the spell's equipment through SpellMgr.
 */
#include "game/screens/SpellTreeSlotUnit.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"
#include "game/screens/SpellPopup.h"
#include "game/screens/SpellUiUtils.h"
#include "game/spells/SpellMgr.h"

void SpellTreeSlotUnit::Init(const std::string& key) {
    m_spellId = key;
    UpdateUI();
}

void SpellTreeSlotUnit::UpdateUI() {
    const bool empty = m_spellId.empty();
    if (m_icon) {
        m_icon->gameObject()->SetActive(!empty);
        // SpellMgr is not asked for the icon of an empty id; the picture is simply hidden.
        if (!empty) m_icon->SetSprite(ZAL::Singleton<SpellMgr>::Instance()->GetIcon(m_spellId));
    }
    if (m_isActiveIcon) m_isActiveIcon->SetSprite(SpellUi::SpriteOrNull(empty ? m_unEquipIcon : m_equipIcon));
}

void SpellTreeSlotUnit::OnTap() {
    if (m_spellId.empty()) return;
    SpellPopup::Open(m_spellId);
}

// Does not redraw the slot; SpellTreeUI calls Init again when ON_SPELL_EQUIP_CHANGE_FINISH
// arrives.
void SpellTreeSlotUnit::OnClickActive() {
    if (m_spellId.empty()) return;
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    if (spells->IsEquip(m_spellId))
        spells->UnEquipSpell(m_spellId);
    else
        spells->EquipSpell(m_spellId);
}
