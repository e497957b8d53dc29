/*
 * Shows a payout as flying coins and puts the healing effect on the board window. Both coin
 * functions use Launch(), which splits the amount over at most kMaxFlyingCoins units. Without a
 * HUD or a positive amount nothing flies and the result is 0.
 */
#include "game/hud/GameUtilityAnims.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "framework/Consts.h"
#include "framework/ui/UIWindowManager.h"
#include "game/hud/CoinFlyAnimUnit.h"
#include "game/hud/LobbyHUD.h"

namespace GameUtilityAnims {

namespace {

float Launch(engine::Vec3 initPos, int getCoin, bool paid) {
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    LobbyHUD* hud = ui ? ui->GetHUD<LobbyHUD>() : nullptr;
    if (!hud || getCoin <= 0) return 0.0f;
    // Held before the first unit starts, since each landing then releases its part through
    // LandCoins().
    if (paid) hud->HoldCoins(getCoin);
    const int n = std::min(getCoin, kMaxFlyingCoins);
    const int share = getCoin / n;
    const engine::Vec3 target = hud->CoinRoot() ? hud->CoinRoot()->position() : hud->transform().position();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = engine::Resources::Instantiate(Consts::Resource::COIN_FLY_ANIM_UNIT);
        if (!coin) {
            // Whatever did not fly is counted in at once.
            if (paid) hud->LandCoins(getCoin - i * share);
            return 0.0f;
        }
        if (ui->PopUICanvas) coin->transform().SetParent(ui->PopUICanvas, false);
        // Set after the parent, so that changing the parent cannot shift the starting point.
        coin->transform().SetPosition(initPos);
        // The last unit carries the remainder: if 23 coins went to 10 units, share would be 2,
        // nine units would bring 2 each and the last 2 + 3 = 5.
        const int amount = share + (i == n - 1 ? getCoin - n * share : 0);
        if (auto* unit = coin->GetComponent<CoinFlyAnimUnit>()) {
            const ItemData share(ItemType::Currency, "SoftCurrency", amount);
            if (paid)
                unit->PlayPaid(target, share);
            else
                unit->Play(target, share);
        }
    }
    return kLongestCoinFlight;
}

}  // namespace

void PlayCoinAnim(engine::Vec3 initPos, int getCoin) { Launch(initPos, getCoin, false); }

float PlayPaidCoinAnim(engine::Vec3 initPos, int paidCoin) { return Launch(initPos, paidCoin, true); }

void PlayHealthAnim() {
    engine::GameObject* effect =
        engine::Resources::Instantiate(fmt::format(fmt::runtime(Consts::Resource::SPELL_EFFECT), "SpellHealthEffect"));
    if (!effect) return;
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    if (ZAL::UI::UIWindow* board = ui ? ui->GetWindowById(Consts::UI::MergeLayoutUI) : nullptr)
        effect->transform().SetParent(&board->transform(), false);
}

}  // namespace GameUtilityAnims
