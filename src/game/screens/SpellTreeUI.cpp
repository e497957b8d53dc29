/*
 * Redraws the whole spell book from SpellMgr and PlayerDataMgr in one pass, with no state of its
 * own beyond the listener. Init and both event handlers lead to UpdateUI, which refills the
 * counters and slots and then lets each node and line refresh itself. Closing also has to release
 * the pause held under this window's name.
 */
#include "game/screens/SpellTreeUI.h"

#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/GameUtility.h"
#include "game/core/GameSession.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/SpellTreeLine.h"
#include "game/screens/SpellTreeSlotUnit.h"
#include "game/screens/SpellTreeUnit.h"
#include "game/spells/SpellMgr.h"

using ZAL::Event::EGameEventTypes;

SpellTreeUI::SpellTreeUI() : m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}
SpellTreeUI::~SpellTreeUI() = default;

void SpellTreeUI::Awake() {
    UIPopupWindow::Awake();
    // The handlers capture a bare this, so OnDestroy must shut the listener down before the window
    // goes away.
    m_eventListener->ListenForEvent(EGameEventTypes::ON_SPELL_EQUIP_CHANGE_FINISH,
                                    [this](const std::any& d) { return OnSpellEquipFinish(d); });
    m_eventListener->ListenForEvent(EGameEventTypes::ON_SPELL_UNLOCK_FINISH,
                                    [this](const std::any& d) { return OnSpellUnlockFinish(d); });
}

void SpellTreeUI::OnDestroy() {
    if (m_eventListener) m_eventListener->Destroy();
}

void SpellTreeUI::UpdateUI() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    if (m_scrollNumTxt) m_scrollNumTxt->SetText(std::to_string(spells->GetScroll()));
    if (m_coinNumTxt)
        m_coinNumTxt->SetText(ZAL::Utils::GameUtility::GetCoinFormatStr(ZAL::Singleton<PlayerDataMgr>::Instance()->Coin()));
    const auto& equipped = spells->GetAllEquipSpells();
    // Slots past the end of the equipped list get an empty id, which clears a spell that was taken
    // off: with two spells and four slots, the last two are emptied.
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i]) m_slots[i]->Init(i < equipped.size() ? equipped[i] : std::string());
    for (auto* node : m_nodeUnits)
        if (node) node->UpdateUI();
    for (auto* line : m_lines)
        if (line) line->UpdateUI();
}

void SpellTreeUI::CloseUI() {
    if (auto* windows = ZAL::UI::UIWindowManager::Instance()) windows->HideWindow(Consts::UI::SpellTreeUI);
    if (auto* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::SpellTreeUI);
}

// Releases the pause under the same name as CloseUI, but does not call HideWindow itself.
bool SpellTreeUI::OnBackButtonClick() {
    if (auto* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::SpellTreeUI);
    return true;
}

std::optional<ZAL::Event::EventResult> SpellTreeUI::OnSpellEquipFinish(const std::any&) {
    UpdateUI();
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> SpellTreeUI::OnSpellUnlockFinish(const std::any&) {
    UpdateUI();
    return std::nullopt;
}
