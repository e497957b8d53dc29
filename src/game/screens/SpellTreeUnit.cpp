/*
 * Draws one spell node from what SpellMgr reports about m_spellId. UpdateUI picks the state,
 * resets the widgets that differ between states, then hands over to one of three panel methods,
 * which switch on what their state needs. Those methods undo nothing themselves, so calling one
 * without UpdateUI's reset can leave another state's panel showing. Widget pointers may be null,
 * and a missing one is skipped. The two tap handlers go to the pop-up and to SpellMgr and leave
 * m_state alone.
 */
#include "game/screens/SpellTreeUnit.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "framework/core/Singleton.h"
#include "game/screens/SpellPopup.h"
#include "game/screens/SpellUiUtils.h"
#include "game/spells/SpellMgr.h"

using SpellUi::SpriteOrNull;

namespace {
// Tolerates null so that a template without some panel or marker still works.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Init runs this too, and a later call rebuilds the look in full, so it can be repeated after a
// change of level, cost or equipment.
void SpellTreeUnit::UpdateUI() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    // Ownership is tested first: a spell at level 1 or more is UNLOCKED whatever IsSpellCanGet
    // would answer.
    if (spells->GetLevel(m_spellId) >= 1)
        m_state = SpellTreeUnitState::UNLOCKED;
    else if (spells->IsSpellCanGet(m_spellId))
        m_state = SpellTreeUnitState::READY_TO_UNLOCK;
    else
        m_state = SpellTreeUnitState::LOCKED;

    const bool active = spells->IsActiveSpell(m_spellId);
    // This is the normal icon; the locked and ready branches replace it with the lock icon further
    // down.
    if (m_icon) m_icon->SetSprite(spells->GetIcon(m_spellId));
    if (m_basePannel) m_basePannel->SetSprite(SpriteOrNull(active ? m_activeSpellPannel : m_passiveSpellPannel));
    if (m_spellName) m_spellName->SetText(spells->GetName(m_spellId));

    // All three roots go off before the switch turns one on, so a node moving from ready to
    // unlocked does not keep its old panel.
    SetActive(m_lockedPannelRoot, false);
    SetActive(m_readyToUnlockPannelRoot, false);
    SetActive(m_unlockedPannelRoot, false);
    // The shine belongs to the ready state. Zeroing the factor after Stop clears whatever value
    // the animation had reached.
    if (m_shinyEffect) {
        m_shinyEffect->Stop();
        m_shinyEffect->effectFactor = 0.0f;
    }
    if (m_textBoxGray) m_textBoxGray->SetEnabled(false);
    if (m_basePannel) m_basePannel->color = engine::Color::White();
    if (m_iconFrame) m_iconFrame->color = engine::Color::White();
    if (m_unlockFrame) m_unlockFrame->gameObject()->SetActive(false);

    switch (m_state) {
        case SpellTreeUnitState::LOCKED: UpdateLockedPannel(); break;
        case SpellTreeUnitState::READY_TO_UNLOCK: UpdateReadyToUnlockPannel(); break;
        case SpellTreeUnitState::UNLOCKED: UpdateUnlockedPannel(); break;
    }
}

void SpellTreeUnit::UpdateLockedPannel() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    if (m_icon) m_icon->SetSprite(spells->GetlockIcon(m_spellId));
    if (m_textBoxGray) m_textBoxGray->SetEnabled(true);
    if (m_basePannel) m_basePannel->color = SpellUi::kGray;
    if (m_iconFrame) m_iconFrame->color = SpellUi::kGray;
    SetActive(m_lockedPannelRoot, true);
}

// Looks greyed like the locked node, but adds the shine and the markers of missing currencies.
void SpellTreeUnit::UpdateReadyToUnlockPannel() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    if (m_icon) m_icon->SetSprite(spells->GetlockIcon(m_spellId));
    if (m_textBoxGray) m_textBoxGray->SetEnabled(true);
    if (m_basePannel) m_basePannel->color = SpellUi::kGray;
    if (m_shinyEffect) m_shinyEffect->Play();
    // Both markers are set either way, so one left from an earlier refresh goes off once that
    // currency suffices. Short of coins alone, the coin marker shows and the scroll marker hides.
    const auto shortOf = spells->GetNotEnoughCostData(m_spellId);
    SetActive(m_noCoinIcon, shortOf.Contains(CurrencyType::SoftCurrency));
    SetActive(m_noScrollIcon, shortOf.Contains(CurrencyType::Scroll));
    SetActive(m_readyToUnlockPannelRoot, true);
}

void SpellTreeUnit::UpdateUnlockedPannel() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    if (m_levelTxt) m_levelTxt->SetText(fmt::format("LEVEL {0}\nACTIVE", spells->GetLevel(m_spellId)));
    const bool active = spells->IsActiveSpell(m_spellId);
    if (m_unlockFrame) {
        m_unlockFrame->SetSprite(SpriteOrNull(active ? m_activeSpellUnlockFrame : m_passiveSpellUnlockFrame));
        m_unlockFrame->gameObject()->SetActive(true);
    }
    // UpdateUI's reset does not touch the toggle, so it is shown or hidden here. A passive spell
    // has none, and its sprite is then left as it was.
    if (m_equipImg) {
        m_equipImg->gameObject()->SetActive(active);
        if (active) m_equipImg->SetSprite(SpriteOrNull(spells->IsEquip(m_spellId) ? m_equipSprite : m_unEquipSprite));
    }
    SetActive(m_unlockedPannelRoot, true);
}

void SpellTreeUnit::OnTap() { SpellPopup::Open(m_spellId); }

// Flips the equipped state according to what SpellMgr holds now. The toggle's sprite is chosen in
// UpdateUnlockedPannel, not here.
void SpellTreeUnit::OnClickActive() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    if (spells->IsEquip(m_spellId))
        spells->UnEquipSpell(m_spellId);
    else
        spells->EquipSpell(m_spellId);
}
