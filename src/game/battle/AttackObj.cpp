/*
 * Flies a pooled projectile to a fixed point and settles the hit there. Play stores the data and
 * starts a tween whose completion calls OnArrive, which deals the damage, shows the hit effect and
 * gives the projectile back to the pool.
 */
#include "game/battle/AttackObj.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/pool/PoolManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/battle/WeaponHitObj.h"
#include "game/core/GameSession.h"

namespace {
ZAL::Pool::PoolManager* Pools() { return ZAL::Singleton<ZAL::Pool::PoolManager>::Instance(); }
}  // namespace

void AttackObj::Play(const AttackObjData& data) {
    m_data = data;
    // A reused projectile may still have a tween on its transform, which would pull against the
    // new one.
    engine::Tweens::Kill(&transform());
    transform().SetPosition(data.StartPos);
    // The callback can run after the component is destroyed, so it holds a checked reference
    // instead of a bare this.
    engine::Ref<AttackObj> self(this);
    engine::Tweens::Move(transform(), data.EndPos, kFlightSeconds).OnComplete([self] {
        if (self) self->OnArrive();
    });
}

void AttackObj::OnArrive() {
    GameSession* game = GameSession::Instance();
    // Outside play the shot ends without damage or effect.
    if (game && game->State() != GameState::Play) {
        Pools()->RecoverObject(gameObject());
        return;
    }
    ZAL::Singleton<MonsterCreateMgr>::Instance()->AttackMonster(m_data.AttackMonsterUUid, m_data.AttackValue);
    const std::string& hitPath =
        m_data.WeaponType == GearType::Staff ? Consts::Resource::STAFF_HIT_EFFECT : Consts::Resource::ORB_HIT_EFFECT;
    if (engine::GameObject* hit = Pools()->GetObject(hitPath)) {
        if (auto* hitObj = hit->GetComponent<WeaponHitObj>()) hitObj->Init();
        hit->transform().SetParent(transform().parent(), false);
        // Set after parenting, because SetParent with false does not keep the world position.
        hit->transform().SetPosition(transform().position());
    }
    Pools()->RecoverObject(gameObject());
}

void AttackObj::OnDisable() { engine::Tweens::Kill(&transform()); }

void AttackObj::OnDestroy() { engine::Tweens::Kill(&transform()); }
