#include "game/battle/MageSkeleton.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/battle/MageOrbImg.h"
#include "game/merge/MergeItemMgr.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

namespace {
const char* const kAttackAnimations[] = {"MageAttack1", "MageAttack2", "MageAttack"};
constexpr float kAttackTimeScale = 1.1f;
}  // namespace

MageSkeleton::MageSkeleton()
    : m_staffSlotData{{"Staffs", "Staff_{0}"}},
      m_robeSlotData{{"Arms1", "Arm_{0}"},         {"Arms", "Arm_{0}"},     {"Armsleeve2", "Armsleeve_{0}"},
                     {"Armsleeve", "Armsleeve_{0}"}, {"torso", "torso_{0}"}, {"Capes", "torsoCape_{0}"}},
      m_hatSlotData{{"Hats", "Hat_{0}"}, {"Hat_beneath", "Hat_beneath_{0}"}},
      m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

MageSkeleton::~MageSkeleton() = default;

void MageSkeleton::Awake() {
    m_eventListener->ListenForEvent(EGameEventTypes::ON_PLAY_ATK_ANIMATION,
                                    [this](const std::any& arg) { return OnPlayAtkAnimation(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::ON_SPELL_CHANGE_GEAR_PROPERTY,
                                    [this](const std::any& arg) { return OnSpellChangeGearProperty(arg); });
}

void MageSkeleton::OnDestroy() { m_eventListener->Destroy(); }

void MageSkeleton::Init() {
    MIM = ZAL::Singleton<MergeItemMgr>::Instance();
    m_isDied = false;
    m_staffSlots.clear();
    m_robeSlots.clear();
    m_hatSlots.clear();
    InitSlots(m_staffSlotData, m_staffSlots);
    InitSlots(m_robeSlotData, m_robeSlots);
    InitSlots(m_hatSlotData, m_hatSlots);
    m_handUpSlot = nullptr;
    if (!m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    engine::AnimationState* state = m_skeletonAnimation->state();
    for (int id : m_stateListeners) state->RemoveListener(id);
    m_stateListeners.clear();
    engine::Ref<MageSkeleton> self(this);
    m_stateListeners.push_back(state->AddEventListener([self](engine::TrackEntry& entry, const engine::EventData& e) {
        if (self) self->HandleEvent(entry, e);
    }));
    m_stateListeners.push_back(state->AddCompleteListener([self](engine::TrackEntry& entry) {
        if (self) self->OnAnimationComplete(entry);
    }));
    m_handUpSlot = m_skeletonAnimation->skeleton()->FindSlot("handUp");
}

void MageSkeleton::InitSlots(const SlotData& slotDatas, Slots& slots) {
    if (!m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    for (const auto& [slotName, pattern] : slotDatas)
        if (engine::Slot* slot = m_skeletonAnimation->skeleton()->FindSlot(slotName)) slots.push_back(slot);
}

void MageSkeleton::SetAnimation(const std::string& name, float timeScale) {
    if (!m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    m_skeletonAnimation->timeScale = timeScale;
    m_skeletonAnimation->state()->SetAnimation(0, name, true);
}

void MageSkeleton::PlayAnim(MageSkeletonAnim anim) {
    if (m_isDied && anim != MageSkeletonAnim::Died) return;
    switch (anim) {
        case MageSkeletonAnim::Idle:
        case MageSkeletonAnim::Died:
            SetAnimation(kIdleAnimation, 1.0f);
            break;
        case MageSkeletonAnim::Attack:
            SetAnimation(kAttackAnimations[engine::Random::Range(0, 3)], kAttackTimeScale);
            break;
    }
}

void MageSkeleton::OnAnimationComplete(engine::TrackEntry& entry) {
    if (entry.animationName().find("MageAttack") != std::string::npos) PlayAnim(MageSkeletonAnim::Idle);
}

void MageSkeleton::HandleEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name == "Shoot")
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
}

void MageSkeleton::UpdateGear(const GearMap& gearDatas) {
    auto keyOf = [&gearDatas](GearType type) {
        for (const auto& [gearType, key] : gearDatas)
            if (gearType == type) return key;
        return std::string();
    };
    UpdateStaff(keyOf(GearType::Staff));
    UpdateRobe(keyOf(GearType::Robe));
    UpdateHat(keyOf(GearType::Hat));
    UpdateOrb(keyOf(GearType::Orb));
    // The raised hand is only for the bare setup pose.
    if (m_handUpSlot) m_handUpSlot->attachment = nullptr;
}

void MageSkeleton::UpdateGear(const std::string& id, const Slots& slots, const SlotData& slotData) {
    for (engine::Slot* slot : slots) slot->attachment = nullptr;
    if (id.empty() || !m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    int idx = GetIdx(id);
    engine::Skeleton* skeleton = m_skeletonAnimation->skeleton();
    for (const auto& [slotName, pattern] : slotData) {
        std::string attachment = fmt::format(fmt::runtime(pattern), idx);
        if (skeleton->HasAttachment(slotName, attachment)) skeleton->SetAttachment(slotName, attachment);
    }
}

void MageSkeleton::UpdateOrb(const std::string& id) {
    if (!m_orbImg) return;
    if (id.empty()) {
        m_orbImg->gameObject()->SetActive(false);
        return;
    }
    m_orbImg->Init(id);
    m_orbImg->gameObject()->SetActive(true);
}

int MageSkeleton::GetIdx(const std::string& id) {
    auto at = id.find('_');
    if (at == std::string::npos) return -1;
    return std::atoi(id.c_str() + at + 1) - 1;
}

void MageSkeleton::ChangeStaffEffect() {
    if (!m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    engine::Skeleton* skeleton = m_skeletonAnimation->skeleton();
    for (const char* slot : {"glow", "glow2"})
        if (skeleton->HasAttachment(slot, kStaffGlowAttachment)) skeleton->SetAttachment(slot, kStaffGlowAttachment);
}

void MageSkeleton::OnDied() {
    m_isDied = true;
    PlayAnim(MageSkeletonAnim::Died);
}

std::optional<EventResult> MageSkeleton::OnPlayAtkAnimation(const std::any&) {
    PlayAnim(MageSkeletonAnim::Attack);
    return std::nullopt;
}

std::optional<EventResult> MageSkeleton::OnSpellChangeGearProperty(const std::any&) {
    if (m_orbImg) m_orbImg->UpateSpellEffect();
    return std::nullopt;
}
