/*
 * Draws one spell from SpellMgr's answers and passes the purchase back to it. Open shows the
 * window and calls Init, which stores the id, hides what belongs to a finished purchase and lets
 * UpdateUI fill the rest. OnClickUnlock buys, redraws through the same UpdateUI and then reveals
 * the burst and the tip, which Update keeps turning while visible. Both ways of leaving raise
 * ON_SPELL_POPUP_CLOSE.
 */
#include "game/screens/SpellPopup.h"

#include "game/hud/PriceTag.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/screens/SpellUiUtils.h"
#include "game/spells/SpellMgr.h"

using SpellUi::SpriteOrNull;

namespace {
void SetText(engine::Text* t, std::string s) {
    if (t) t->SetText(std::move(s));
}
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Returns null when there is no window manager or the window could not be shown, so callers must
// check before using the result.
SpellPopup* SpellPopup::Open(const std::string& spellId) {
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    if (!windows) return nullptr;
    auto* popup = windows->ShowWindow<SpellPopup>(Consts::UIGroup::SpellPopup, Consts::UI::SpellPopup);
    if (popup) popup->Init(spellId);
    return popup;
}

void SpellPopup::Init(const std::string& spellId) {
    m_spellId = spellId;
    // Hidden here and not in UpdateUI, because OnClickUnlock also calls UpdateUI; a popup shown
    // again for another spell must not keep the last purchase's burst.
    if (m_unlockEffect) m_unlockEffect->gameObject()->SetActive(false);
    if (m_tipTxt) m_tipTxt->gameObject()->SetActive(false);
    if (m_tapToContinue) m_tapToContinue->gameObject()->SetActive(false);
    UpdateUI();
}

void SpellPopup::UpdateUI() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    const bool locked = spells->IsSpellLock(m_spellId);
    const bool obtainable = spells->IsSpellCanGet(m_spellId);
    const bool active = spells->IsActiveSpell(m_spellId);

    // The price appears only for a spell that is still locked and whose prerequisites are met.
    if (locked && obtainable) {
        if (m_icon) m_icon->SetSprite(spells->GetlockIcon(m_spellId));
        const auto cost = spells->GetCost(m_spellId);
        const int* scroll = cost.Find(CurrencyType::Scroll);
        const int* coin = cost.Find(CurrencyType::SoftCurrency);
        // A currency missing from the cost is shown as "0".
        SetText(m_needScrollNumTxt, scroll ? std::to_string(*scroll) : "0");
        SetText(m_needCoinNumTxt, coin ? std::to_string(*coin) : "0");
        // What the player is short of shows on the price; the button still says why when tapped.
        const auto shortOf = spells->GetNotEnoughCostData(m_spellId);
        // Each tag looks at its own currency, the button at both: a player short of scrolls alone
        // sees the scroll price and the button marked, and the coin price normal.
        if (m_scrollPrice) m_scrollPrice->SetAffordable(!shortOf.Find(CurrencyType::Scroll));
        if (m_coinPrice) m_coinPrice->SetAffordable(!shortOf.Find(CurrencyType::SoftCurrency));
        if (m_unlockPrice) m_unlockPrice->SetAffordable(shortOf.empty());
        SetActive(m_unlockArea, true);
    } else {
        // Owned, or its prerequisites are missing: nothing to buy here.
        if (m_icon) m_icon->SetSprite(obtainable ? spells->GetIcon(m_spellId) : spells->GetlockIcon(m_spellId));
        SetActive(m_unlockArea, false);
    }
    SetActive(m_lockIcon, locked);
    SetText(m_name, spells->GetName(m_spellId));
    SetText(m_desc, spells->GetDesc(m_spellId));
    SetText(m_funcDesc, spells->GetFuncDesc(m_spellId));
    if (m_unlockEffect) m_unlockEffect->SetSprite(SpriteOrNull(active ? m_acitveEffectImg : m_passiveEffectImg));
    if (m_pannelBg) m_pannelBg->SetSprite(SpriteOrNull(active ? m_acitvePanelImg : m_passivePanelImg));
}

void SpellPopup::Update() {
    if (!m_unlockEffect || !m_unlockEffect->gameObject()->activeSelf()) return;
    auto& t = m_unlockEffect->transform();
    // Scaled by frame time, so the speed does not depend on the frame rate: a 0.02 s frame turns
    // it 0.6 degrees, a full turn takes 12 s.
    t.SetLocalRotation(t.localRotation() + UNLOCK_EFFECT_SPEED * engine::Time::deltaTime());
}

void SpellPopup::OnClickUnlock() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    // A refused purchase leaves the popup as it was. After a successful one, UpdateUI runs first,
    // so the price is gone before the burst appears.
    if (!spells->UnlockSpell(m_spellId)) return;
    UpdateUI();
    if (m_unlockEffect) m_unlockEffect->gameObject()->SetActive(true);
    SetText(m_tipTxt, spells->IsActiveSpell(m_spellId) ? "" : PASSIVE_TIP);
    if (m_tipTxt) m_tipTxt->gameObject()->SetActive(true);
    if (m_tapToContinue) m_tapToContinue->gameObject()->SetActive(true);
}

void SpellPopup::OnClose() {
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_SPELL_POPUP_CLOSE);
    if (auto* windows = ZAL::UI::UIWindowManager::Instance()) windows->HideWindow(Consts::UI::SpellPopup);
}

// Raises the same event as OnClose but does not call HideWindow itself.
bool SpellPopup::OnBackButtonClick() {
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_SPELL_POPUP_CLOSE);
    return true;
}
