/*
 * Runs a weapon's attack cycle from gear data to launched projectile. Init loads the gear, sets
 * the clock and registers for events; Update waits for the clock and calls Attak, which keeps or
 * picks a target. An orb then fires directly, while a staff only asks for the attack animation and
 * fires when the shoot event comes back. Both end in FireAtkObj, which fills a pooled projectile
 * with the target's position and the attack value. The target and the next attack time are shared
 * by these steps.
 */
#include "game/battle/AtkWeapon.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/pool/PoolManager.h"
#include "game/battle/AttackObj.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/battle/MonsterUnit.h"
#include "game/core/GameSession.h"
#include "game/core/SpellModifiers.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

namespace {
ZAL::Pool::PoolManager* Pools() { return ZAL::Singleton<ZAL::Pool::PoolManager>::Instance(); }
ZAL::Audio::AudioManager* Audio() { return ZAL::Singleton<ZAL::Audio::AudioManager>::Instance(); }
}  // namespace

AtkWeapon::AtkWeapon() : m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

AtkWeapon::~AtkWeapon() = default;

// The registered callbacks capture this, so they must not outlive the component.
void AtkWeapon::OnDestroy() { m_eventListener->Destroy(); }

void AtkWeapon::Init(const std::string& weaponId) {
    // The same key again leaves the attack clock and the registrations as they are, so repeated
    // calls cannot speed up the attacks.
    if (m_gearData && m_gearData->key == weaponId) return;
    auto data = ZAL::Singleton<MergeItemMgr>::Instance()->GetData(weaponId);
    m_gearData = data;
    if (!m_gearData) {
        // -1 is the "no gear" mark that Update tests for; it is only ever assigned as this exact
        // value, so comparing floats for equality works.
        m_nextAtkTime = -1.0f;
        return;
    }
    m_weponType = ZAL::Database::ParseEnumName<GearType>(m_gearData->type).value_or(GearType::None);
    m_atkTime = m_gearData->atk_time;
    m_nextAtkTime = engine::Time::time();
    // A new gear replaces the earlier registrations, so every event reaches the weapon once.
    m_eventListener->StopListenForEvent(EGameEventTypes::ON_SPELL_CHANGE_GEAR_PROPERTY);
    m_eventListener->StopListenForEvent(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
    m_eventListener->ListenForEvent(EGameEventTypes::ON_SPELL_CHANGE_GEAR_PROPERTY,
                                    [this](const std::any& arg) { return OnSpellChangeGearProperty(arg); });
    if (m_weponType == GearType::Staff)
        m_eventListener->ListenForEvent(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION,
                                        [this](const std::any& arg) { return OnTriggerShootAnimation(arg); });
    ChangeGearProperty();
}

void AtkWeapon::ChangeGearProperty() {
    if (!m_gearData) return;
    float interval = m_gearData->atk_time;
    // The part of Scale above 1 is taken off the interval: atk_time 2 with Scale 1.2 gives 2 * (1
    // - 0.2) = 1.6 seconds. From Scale 2 on the result is held at 0, which means an attack on each
    // frame. Working from the gear's own atk_time keeps repeated calls from compounding.
    if (auto property = SpellModifiers::Instance()->GetGearProperty(m_weponType, GearSpellProperty::Speed))
        interval = std::max(0.0f, m_gearData->atk_time * (1.0f - (property->Scale - 1.0f)));
    m_atkTime = interval;
}

void AtkWeapon::Update() {
    GameSession* game = GameSession::Instance();
    if (!game || game->State() != GameState::Play || m_nextAtkTime == -1.0f) return;
    float now = engine::Time::time();
    if (now < m_nextAtkTime) return;
    // Counted from now rather than from the missed due time, so a long frame or a pause brings no
    // burst of catch-up shots. It moves on before Attak, so an attempt that finds no target also
    // uses up the interval.
    m_nextAtkTime = now + m_atkTime;
    Attak();
}

void AtkWeapon::Attak() {
    if (ZAL::Singleton<PlayerDataMgr>::Instance()->GetAtk(m_weponType) <= 0) return;
    // A living target is kept until it dies, even if the search would now return another.
    if (!m_targetMonster || !m_targetMonster->IsAlive()) m_targetMonster = FindTargetMonster();
    if (!m_targetMonster) return;
    if (m_weponType == GearType::Orb) {
        FireAtkObj(Pools()->GetObject(Consts::Resource::ORB_WEAPON_EFFECT));
        Audio()->PlaySFX(Consts::Sound::ORB_ATK, 1.0f);
    } else if (m_weponType == GearType::Staff) {
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_PLAY_ATK_ANIMATION);
    }
}

MonsterPtr AtkWeapon::FindTargetMonster() const {
    for (auto& monster : ZAL::Singleton<MonsterCreateMgr>::Instance()->GetAllMonsters())
        if (monster->HP() > 0) return monster;
    return nullptr;
}

float AtkWeapon::AttackValue() const {
    // The mage's attack with this weapon, spells included: what the attack spell raises.
    return ZAL::Singleton<PlayerDataMgr>::Instance()->GetAtk(m_weponType);
}

// Takes charge of the pooled object: each early exit after the null check returns it to the pool,
// and otherwise it is handed to AttackObj, which returns it after the flight.
void AtkWeapon::FireAtkObj(engine::GameObject* effectObj) {
    if (!effectObj) return;
    auto giveBack = [effectObj] { Pools()->RecoverObject(effectObj); };
    if (!m_targetMonster || !m_gearData) return giveBack();
    auto answer = ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::GET_MONSTER_UNIT,
                                                                                  m_targetMonster->UUid());
    // The pointer form of any_cast yields null for a response of another type instead of throwing;
    // the response may also hold a null unit, hence the two checks.
    MonsterUnit* const* unit = answer ? std::any_cast<MonsterUnit*>(&answer->Response) : nullptr;
    if (!unit || !*unit) return giveBack();
    auto* attack = effectObj->GetComponent<AttackObj>();
    if (!attack) return giveBack();
    effectObj->transform().SetParent(m_effectRoot, false);
    effectObj->SetActive(true);
    AttackObjData data;
    data.WeaponType = m_weponType;
    data.StartPos = m_launchPos ? m_launchPos->position() : transform().position();
    data.EndPos = (*unit)->transform().position();
    data.AttackMonsterUUid = m_targetMonster->UUid();
    data.AttackValue = AttackValue();
    attack->Play(data);
}

std::optional<EventResult> AtkWeapon::OnSpellChangeGearProperty(const std::any&) {
    ChangeGearProperty();
    return std::nullopt;
}

std::optional<EventResult> AtkWeapon::OnTriggerShootAnimation(const std::any&) {
    // Uses the target Attak chose before the animation began, without checking again that it is
    // alive.
    FireAtkObj(Pools()->GetObject(Consts::Resource::STAFF_WEAPON_EFFECT));
    Audio()->PlaySFX(engine::Random::Range(0, 2) == 0 ? Consts::Sound::STAFF_ATK : Consts::Sound::STAFF_ATK_2, 1.0f);
    return std::nullopt;
}
