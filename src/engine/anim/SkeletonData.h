#pragma once
// The shared, read-only description of a 2D skeleton: bones, slots in draw order, attachments per
// slot and the animations, loaded from JSON. Many skeletons can share one SkeletonData.
//
// Coordinates are canvas units with y up; rotations are degrees, counter-clockwise.
// Animation values are relative to the setup pose: rotations and translations add to it,
// scales multiply it. Slot colours are absolute. A key's curve shapes the way to the next key.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/Curve.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone (always an earlier bone), -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;  // only informative (tools, debugging)
};

// One picture a slot can show.
struct AttachmentData {
    std::string name;
    std::string sprite;  // sprite name in the skeleton's atlas
    // Where the sprite's pivot sits in its bone's space, and how the sprite is turned and scaled.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Drawn size in canvas units; 0 takes the sprite's own size.
    float width = 0, height = 0;
    Color color;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty shows nothing
    Color color;
};

struct RotateKey {
    float time = 0;
    float angle = 0;
    Curve curve;
};
struct Vec2Key {
    float time = 0;
    float x = 0, y = 0;
    Curve curve;
};
struct ColorKey {
    float time = 0;
    Color color;
    Curve curve;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot's picture
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

// A named moment of an animation ("Shoot").
struct EventData {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventData> events;  // sorted by time
};

class SkeletonData {
public:
    // Parses the JSON text; on failure answers nullptr and puts a message naming the bad entry
    // into `error`. `name` labels the data in messages (and becomes its name).
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string_view name,
                                                     std::string& error);
    // Reads a text resource ("skeleton/Mage" → assets/skeleton/Mage.json) and parses it; logs and
    // answers nullptr when it is missing or bad.
    static std::shared_ptr<const SkeletonData> Load(const std::string& resourcePath);
    // The same, parsed once per path for the life of the process.
    static std::shared_ptr<const SkeletonData> LoadCached(const std::string& resourcePath);
    static void ClearCache();

    const std::string& name() const { return m_name; }
    // Atlas that the attachments' sprites come from.
    const std::string& atlas() const { return m_atlas; }
    // Bounding size of the setup pose, for layout.
    float width() const { return m_width; }
    float height() const { return m_height; }

    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<SlotData>& slots() const { return m_slots; }
    const std::vector<AnimationData>& animations() const { return m_animations; }

    int FindBone(std::string_view name) const;  // -1 when missing
    int FindSlot(std::string_view name) const;  // -1 when missing
    const AnimationData* FindAnimation(std::string_view name) const;
    const AttachmentData* FindAttachment(int slot, std::string_view name) const;
    // Attachments of one slot by name (empty for a bad index).
    const std::map<std::string, AttachmentData, std::less<>>& Attachments(int slot) const;

private:
    friend class SkeletonDataParser;
    std::string m_name;
    std::string m_atlas;
    float m_width = 0, m_height = 0;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<std::map<std::string, AttachmentData, std::less<>>> m_attachments;  // per slot
    std::vector<AnimationData> m_animations;
    std::unordered_map<std::string, int> m_boneIndex, m_slotIndex, m_animationIndex;
};

}  // namespace engine
