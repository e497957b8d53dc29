/*
 * Connects game events, the animation track and the worn gear on one skeleton. Init looks up the
 * gear slots and binds the track, so it has to run before UpdateGear can clear anything. An attack
 * event starts an attack clip, the clip's "Shoot" event is sent on to the game, and its completion
 * returns the mage to idle. Death sets a flag that blocks later idle and attack requests until the
 * next Init.
 */
#include "game/battle/MageSkeleton.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/battle/MageOrbImg.h"
#include "game/merge/MergeItemMgr.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

namespace {
const char* const kStaffGlowAttachment = "effect_MuniteCaster";
}  // namespace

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
    // InitSlots appends, so a repeated Init would list each slot twice without this.
    m_staffSlots.clear();
    m_robeSlots.clear();
    m_hatSlots.clear();
    InitSlots(m_staffSlotData, m_staffSlots);
    InitSlots(m_robeSlotData, m_robeSlots);
    InitSlots(m_hatSlotData, m_hatSlots);
    // Cleared before the validity check, so an unusable skeleton leaves no old slot pointer
    // behind.
    m_handUpSlot = nullptr;
    if (!m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    engine::Ref<MageSkeleton> self(this);
    m_track.Bind(
        m_skeletonAnimation,
        [self](engine::TrackEntry& entry, const engine::EventData& e) {
            if (self) self->HandleEvent(entry, e);
        },
        [self](engine::TrackEntry& entry) {
            // Clips loop, so without this switch an attack would repeat. Idle completions are
            // ignored, or idle would restart on each pass.
            if (self && MageAnimTrack::IsAttack(entry)) self->PlayAnim(MageSkeletonAnim::Idle);
        });
    m_handUpSlot = m_skeletonAnimation->skeleton()->FindSlot("handUp");
}

void MageSkeleton::InitSlots(const SlotData& slotDatas, Slots& slots) {
    if (!m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    // Slots the skeleton lacks are skipped, so the list may be shorter than the slot data.
    for (const auto& [slotName, pattern] : slotDatas)
        if (engine::Slot* slot = m_skeletonAnimation->skeleton()->FindSlot(slotName)) slots.push_back(slot);
}

void MageSkeleton::PlayAnim(MageSkeletonAnim anim) {
    // Also stops an attack that completes after death from asking for idle again.
    if (m_isDied && anim != MageSkeletonAnim::Died) return;
    MageAnimTrack::Play(m_skeletonAnimation, anim);
}

void MageSkeleton::HandleEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name == "Shoot")
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
}

void MageSkeleton::UpdateGear(const GearMap& gearDatas) {
    // The first entry of a type wins. A type that is not worn gives an empty key, which takes that
    // gear off or hides the orb.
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
    // Clears before the checks, so an empty id undresses the slots and an attachment missing for
    // the new gear does not leave the old one showing.
    for (engine::Slot* slot : slots) slot->attachment = nullptr;
    if (id.empty() || !m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    int idx = GetIdx(id);
    engine::Skeleton* skeleton = m_skeletonAnimation->skeleton();
    for (const auto& [slotName, pattern] : slotData) {
        // For "staff_5" the index is 4, so "Staff_{0}" becomes "Staff_4".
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
    // Sprites and scale are set before the orb is shown, so the previous orb does not appear.
    m_orbImg->Init(id);
    m_orbImg->gameObject()->SetActive(true);
}

int MageSkeleton::GetIdx(const std::string& id) {
    auto at = id.find('_');
    if (at == std::string::npos) return -1;
    // Reading stops at the first non-digit after the number; with no digits there atoi gives 0 and
    // the result is -1.
    return std::atoi(id.c_str() + at + 1) - 1;
}

void MageSkeleton::ChangeStaffEffect() {
    if (!m_skeletonAnimation || !m_skeletonAnimation->valid()) return;
    engine::Skeleton* skeleton = m_skeletonAnimation->skeleton();
    for (const char* slot : {"glow", "glow2"})
        if (skeleton->HasAttachment(slot, kStaffGlowAttachment)) skeleton->SetAttachment(slot, kStaffGlowAttachment);
}

void MageSkeleton::OnDied() {
    // Set before PlayAnim, which lets the Died request through even with the flag up.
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
