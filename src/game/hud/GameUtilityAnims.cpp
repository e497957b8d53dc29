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

void PlayCoinAnim(engine::Vec3 initPos, int getCoin) {
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    LobbyHUD* hud = ui ? ui->GetHUD<LobbyHUD>() : nullptr;
    if (!hud || getCoin <= 0) return;
    const int n = std::min(getCoin, kMaxFlyingCoins);
    const int share = getCoin / n;
    const engine::Vec3 target = hud->CoinRoot() ? hud->CoinRoot()->position() : hud->transform().position();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = engine::Resources::Instantiate(Consts::Resource::COIN_FLY_ANIM_UNIT);
        if (!coin) return;
        if (ui->PopUICanvas) coin->transform().SetParent(ui->PopUICanvas, false);
        coin->transform().SetPosition(initPos);
        const int amount = share + (i == n - 1 ? getCoin - n * share : 0);
        if (auto* unit = coin->GetComponent<CoinFlyAnimUnit>())
            unit->Play(target, ItemData(ItemType::Currency, "SoftCurrency", amount));
    }
}

void PlayHealthAnim() {
    engine::GameObject* effect =
        engine::Resources::Instantiate(fmt::format(fmt::runtime(Consts::Resource::SPELL_EFFECT), "SpellHealthEffect"));
    if (!effect) return;
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    if (ZAL::UI::UIWindow* board = ui ? ui->GetWindowById(Consts::UI::MergeLayoutUI) : nullptr)
        effect->transform().SetParent(&board->transform(), false);
}

}  // namespace GameUtilityAnims
