/*
 * Moves one coin in two chained tweens and pays out its amount on landing. Play() starts the
 * burst, whose completion starts the flight to the target, whose completion calls Land(). With the
 * random delay this takes 0.4 + 0.2 + 0.8 = 1.4 to 1.6 seconds. Unpaid coins raise the player's
 * balance, paid ones only the HUD's counter.
 */
#include "game/hud/CoinFlyAnimUnit.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/hud/LobbyHUD.h"
#include "game/player/PlayerDataMgr.h"

void CoinFlyAnimUnit::Play(engine::Vec3 targetPos, const ItemData& itemData) {
    m_targetPos = targetPos;
    m_itemData = itemData;
    const float dx = engine::Random::Range(-kBurst, kBurst);
    const float dy = engine::Random::Range(-kBurst, kBurst);
    engine::Ref<CoinFlyAnimUnit> self(this);
    engine::Tweens::LocalMove(transform(), transform().localPosition() + engine::Vec3{dx, dy, 0}, kBurstTime)
        .OnComplete([self] {
            CoinFlyAnimUnit* me = self.get();
            if (!me) return;
            const float delay = engine::Random::Range(0.2f, 0.4f);
            engine::Tweens::Move(me->transform(), me->m_targetPos, kFlyTime)
                .SetDelay(delay)
                .SetEase(engine::Ease::OutCubic)
                .OnComplete([self] {
                    if (CoinFlyAnimUnit* landed = self.get()) landed->Land();
                });
        });
}

void CoinFlyAnimUnit::PlayPaid(engine::Vec3 targetPos, const ItemData& itemData) {
    m_paid = true;
    Play(targetPos, itemData);
}

void CoinFlyAnimUnit::Land() {
    // A coin already queued for destruction has been dealt with; going on could count it twice.
    if (gameObject()->IsDestroyQueued()) return;
    if (m_paid) {
        auto* ui = ZAL::UI::UIWindowManager::Instance();
        if (LobbyHUD* hud = ui ? ui->GetHUD<LobbyHUD>() : nullptr) hud->LandCoins(m_itemData.Amount);
    } else {
        PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Instance();
        player->AddCoin(m_itemData.Amount);
    }
    engine::Destroy(gameObject());
}

// Ends the tweens that would otherwise go on moving a destroyed transform.
void CoinFlyAnimUnit::OnDestroy() { engine::Tweens::Kill(&transform()); }
