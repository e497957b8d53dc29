#pragma once
// The pose of one skeleton instance: bone transforms, slot colours and the attachment each slot
// shows. Game code dresses it through the slots; animations move its bones.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose, relative to the parent bone.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Skeleton-space transform, valid after Skeleton::UpdateWorldTransform.
    Affine world;

    float worldX() const { return world.tx; }
    float worldY() const { return world.ty; }
    float worldRotation() const;  // degrees
    Vec2 LocalToWorld(Vec2 p) const { return world.Apply(p); }
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color;
    const AttachmentData* attachment = nullptr;  // nullptr shows nothing

    const std::string& name() const { return data->name; }
    // "" when the slot shows nothing.
    const std::string& attachmentName() const;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return m_data; }

    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }

    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const { return m_data->FindSlot(name); }

    // Shows the named attachment on the slot. An unknown slot changes nothing; an attachment the
    // slot does not have leaves the slot empty. Both are logged and answer false. An empty
    // name clears the slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    void ClearAttachment(std::string_view slot);
    bool HasAttachment(std::string_view slot, std::string_view attachment) const;
    const AttachmentData* GetAttachment(std::string_view slot, std::string_view attachment) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours and attachments of the setup pose.
    void SetSlotsToSetupPose();
    void SetSlotColorsToSetupPose();

    // Poses the skeleton as the animation looks at `time` (wrapped when looping). Bones and
    // colours the animation keys are set from the setup pose plus its values; others stay.
    void Apply(const AnimationData& animation, float time, bool loop);

    // Recomputes every bone's skeleton-space transform from the local poses.
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
};

}  // namespace engine
