/*
 * Fills one shop row from a gear key and buys that gear when tapped. Init can be called again with
 * another key, which is how the shop reuses its rows; OnClickBuy acts on the key given last.
 */
#include "game/screens/BuyMergeItemUnit.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/core/GameSession.h"
#include "game/hud/PriceTag.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"

void BuyMergeItemUnit::Init(const std::string& mergeKey) {
    m_mergeKey = mergeKey;
    MergeItemMgr* board = ZAL::Singleton<MergeItemMgr>::Instance();
    if (m_itemImg) board->SetGearImg(m_itemImg, mergeKey);
    if (m_itemName) m_itemName->text = board->GetItemName(mergeKey);
    if (m_coinNum) m_coinNum->text = std::to_string(board->GetItemBuyMoney(mergeKey));
    if (m_itemTier) m_itemTier->text = std::to_string(board->GetGearTier(mergeKey));
    // Compared once, when the row is filled: with a price of 100, 100 coins are enough and 99 are
    // not. A later change in coins shows only after the next Init.
    if (m_priceTag)
        m_priceTag->SetAffordable(ZAL::Singleton<PlayerDataMgr>::Instance()->Coin() >= board->GetItemBuyMoney(mergeKey));
}

void BuyMergeItemUnit::OnClickBuy() {
    // A refused purchase leaves the shop open; the board has shown why.
    if (!ZAL::Singleton<MergeItemMgr>::Instance()->BuyItem(m_mergeKey)) return;
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(Consts::Sound::ITEM_PURCHASED, 1.0f);
    // Closes the shop with the same two steps as BuyMergeItemPopup::OnClickClose, pause first and
    // then the back-button event.
    if (GameSession* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::BuyMergeItemPopup);
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_UIWINDOW_BACKBUTTON_CLICK);
}
