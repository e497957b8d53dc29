/*
 * Routes each currency to the part of the player's data that holds it: scrolls to the spell
 * control, coins to the player itself.
 */
#include "game/merge/ItemMgr.h"

#include "framework/core/Singleton.h"
#include "game/player/PlayerDataMgr.h"

bool ItemMgr::IsEnough(CurrencyType type, int amount) const {
    PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    switch (type) {
        case CurrencyType::Scroll: return player->SpellCtrl().Scroll() >= amount;
        // Holding exactly the amount is enough.
        case CurrencyType::SoftCurrency: return player->Coin() >= amount;
        case CurrencyType::HardCurrency: return true;
    }
    return true;
}

void ItemMgr::ChangeValue(CurrencyType type, int changeValue) {
    // Does not ask IsEnough; a caller that needs the full price paid asks first.
    PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    switch (type) {
        case CurrencyType::Scroll: player->SpellCtrl().AddScroll(changeValue); break;
        case CurrencyType::SoftCurrency: player->AddCoin(changeValue); break;
        case CurrencyType::HardCurrency: break;
    }
}
