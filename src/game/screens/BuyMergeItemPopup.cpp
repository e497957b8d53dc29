/*
 * Shows the gear on offer for the chosen tab in a pool of reusable rows. Awake maps gear kinds to
 * tabs; Init and a tab click both lead to UpdateUI, which hides the old rows and starts BuildRows.
 * That coroutine fills the rows over several frames while the input blocker is up.
 */
#include "game/screens/BuyMergeItemPopup.h"

#include "data/DatabaseManager.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/GameUtility.h"
#include "game/core/GameSession.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BuyMergeItemUnit.h"

void BuyMergeItemPopup::Awake() {
    UIPopupWindow::Awake();
    for (engine::Transform* tab : m_tabUis) {
        if (!tab) continue;
        // The object's name decides the kind; a tab whose name is not a GearType is left out of
        // the map and is not rescaled.
        if (auto type = ZAL::Database::ParseEnumName<GearType>(tab->gameObject()->name()))
            m_tabBtns[*type] = tab;
    }
}

void BuyMergeItemPopup::Init() {
    // Staff is only the first choice; a tab chosen earlier stays chosen.
    if (m_currentGearType == GearType::None) m_currentGearType = GearType::Staff;
    UpdateUI();
}

void BuyMergeItemPopup::UpdateUI() {
    if (m_currentGearType == GearType::None) return;
    for (auto& [type, tab] : m_tabBtns) {
        const float s = type == m_currentGearType ? 1.0f : kTabIdleScale;
        tab->SetLocalScale({s, s, 1.0f});
    }
    // Rows are hidden, not destroyed, since the next offer may be shorter: after five rows, an
    // offer of two leaves the last three hidden.
    for (BuyMergeItemUnit* unit : m_units)
        if (unit) unit->gameObject()->SetActive(false);
    // A second build replaces a running one.
    StopCoroutine(m_builder);
    m_builder = StartCoroutine(BuildRows());
    if (m_coinTxt)
        m_coinTxt->text = ZAL::Utils::GameUtility::GetCoinFormatStr(ZAL::Singleton<PlayerDataMgr>::Instance()->Coin());
}

void BuyMergeItemPopup::OnClickTab(const std::string& gearType) {
    auto type = ZAL::Database::ParseEnumName<GearType>(gearType);
    if (!type) return;
    m_currentGearType = *type;
    UpdateUI();
    StartCoroutine(ScrollToBottomAtEndOfFrame());
}

void BuyMergeItemPopup::OnClickClose() {
    // The pause is released under this window's own name, as in BuyMergeItemUnit::OnClickBuy; any
    // new way of closing the shop needs it too.
    if (GameSession* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::BuyMergeItemPopup);
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_UIWINDOW_BACKBUTTON_CLICK);
}

void BuyMergeItemPopup::ScrollToBottom() {
    if (m_scrollRect) m_scrollRect->SetVerticalNormalizedPosition(0.0f);
}

engine::Coroutine BuyMergeItemPopup::ScrollToBottomAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    ScrollToBottom();
}

engine::Coroutine BuyMergeItemPopup::BuildRows() {
    m_building = true;
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    if (ui) ui->VisibleBlockImg(true);
    const auto offer = ZAL::Singleton<MergeItemMgr>::Instance()->GetPlayerMinGearByType(m_currentGearType);
    if (m_noGearToBuyTxt) m_noGearToBuyTxt->SetActive(offer.empty());
    for (size_t i = 0; i < offer.size(); ++i) {
        // Row i serves offer i. Rows are added in order, so one new row is enough to make
        // m_units[i] exist.
        if (m_units.size() < i + 1) {
            engine::GameObject* row = m_unit.Instantiate(m_unitRoot, false);
            auto* unit = row ? row->GetComponent<BuyMergeItemUnit>() : nullptr;
            if (!unit) {
                if (row) engine::Destroy(row);
                // Leaves the loop but not the coroutine, because the blocker and m_building still
                // have to be reset below.
                break;
            }
            m_units.push_back(unit);
            // The row joins the pool before the wait, so if this build is stopped here, the next
            // UpdateUI hides the row and the next build reuses it.
            co_await engine::EndOfFrame{};
        }
        if (BuyMergeItemUnit* unit = m_units[i]) {
            unit->Init(offer[i]->key);
            unit->gameObject()->SetActive(true);
        }
    }
    co_await engine::EndOfFrame{};
    ScrollToBottom();
    if (ui) ui->VisibleBlockImg(false);
    m_building = false;
}
