#pragma once
// Drives the mage's skeleton: plays idle and attack animations, fires the staff on the attack's
// "Shoot" event, and dresses the body with the worn staff, robe and hat (the orb is an image of
// its own).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "engine/Component.h"
#include "framework/event/EventListener.h"
#include "game/battle/MageAnimTrack.h"
#include "game/battle/MageSkeletonAnim.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
struct EventData;
struct Slot;
}  // namespace engine

class MageOrbImg;
class MergeItemMgr;

class MageSkeleton : public engine::Component {
public:
    // Slot name → attachment-name pattern, "{0}" taking the gear index.
    using SlotData = std::vector<std::pair<std::string, std::string>>;
    using Slots = std::vector<engine::Slot*>;
    using GearMap = std::vector<std::pair<GearType, std::string>>;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void InitSlots(const SlotData& slotDatas, Slots& slots);
    void PlayAnim(MageSkeletonAnim anim);
    // Dresses the mage in the worn gear (by gear type).
    void UpdateGear(const GearMap& gearDatas);
    void UpdateGear(const std::string& id, const Slots& slots, const SlotData& slotData);
    void UpdateStaff(const std::string& id) { UpdateGear(id, m_staffSlots, m_staffSlotData); }
    void UpdateRobe(const std::string& id) { UpdateGear(id, m_robeSlots, m_robeSlotData); }
    void UpdateHat(const std::string& id) { UpdateGear(id, m_hatSlots, m_hatSlotData); }
    void UpdateOrb(const std::string& id);
    // The number after the first "_" of a gear key, minus 1 ("staff_5" → 4); -1 without one.
    static int GetIdx(const std::string& id);
    void ChangeStaffEffect();
    void OnDied();
    void HandleEvent(engine::TrackEntry& entry, const engine::EventData& e);

    std::optional<ZAL::Event::EventResult> OnPlayAtkAnimation(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnSpellChangeGearProperty(const std::any& arg);

    // Set by the template.
    engine::SkeletonAnimation* m_skeletonAnimation = nullptr;
    MageOrbImg* m_orbImg = nullptr;

private:
    MergeItemMgr* MIM = nullptr;
    Slots m_staffSlots, m_robeSlots, m_hatSlots;
    engine::Slot* m_handUpSlot = nullptr;
    bool m_isDied = false;
    SlotData m_staffSlotData{{"Staffs", "Staff_{0}"}};
    SlotData m_robeSlotData{{"Arms1", "Arm_{0}"},         {"Arms", "Arm_{0}"},     {"Armsleeve2", "Armsleeve_{0}"},
                            {"Armsleeve", "Armsleeve_{0}"}, {"torso", "torso_{0}"}, {"Capes", "torsoCape_{0}"}};
    SlotData m_hatSlotData{{"Hats", "Hat_{0}"}, {"Hat_beneath", "Hat_beneath_{0}"}};
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener = std::make_unique<ZAL::Event::EventListener>();
    MageAnimTrack m_track;
};
