/*
 * Init sets a deadline on the game clock; the first Update to reach it clears it, so the object is
 * returned once per Init.
 */
#include "game/battle/WeaponHitObj.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/core/Singleton.h"
#include "framework/pool/PoolManager.h"

void WeaponHitObj::Init() { m_nextRecoverTime = engine::Time::time() + m_recoverTime; }

void WeaponHitObj::Update() {
    if (m_nextRecoverTime < 0 || engine::Time::time() < m_nextRecoverTime) return;
    m_nextRecoverTime = -1.0f;
    ZAL::Singleton<ZAL::Pool::PoolManager>::Instance()->RecoverObject(gameObject());
}
