/*
 * Keeps the pose of one skeleton instance and moves it through animations. The constructor lays
 * out bones and slots in the order of the shared data, so one index serves both. Apply samples an
 * animation's keys and writes local bone values, slot colours and attachments;
 * UpdateWorldTransform then turns the local values into skeleton-space matrices. World values read
 * between those two calls still belong to the previous pose.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// Where t falls among the keys: the key at or before it and the share of the way to the next,
// worked out once for all the values a key holds. Keys hold their value before the first and
// after the last key.
template <class Key>
struct KeySpan {
    const Key* from;
    const Key* to;  // null when t is outside the keys
    float mix;
};
template <class Key>
KeySpan<Key> SpanAt(const std::vector<Key>& keys, float t) {
    // The key list must not be empty, since front() is read below; Apply tests each list before it
    // calls this.
    int i = KeyIndexAt(keys, t);
    if (i < 0) return {&keys.front(), nullptr, 0};
    if (i + 1 >= static_cast<int>(keys.size())) return {&keys[static_cast<size_t>(i)], nullptr, 0};
    // With linear keys at 1.0 and 3.0 and t = 1.5, from is the first key, to the second and mix
    // 0.25.
    return {&keys[static_cast<size_t>(i)], &keys[static_cast<size_t>(i) + 1], SegmentMix(keys, i, t)};
}
template <class Key, class Get>
float Sample(const KeySpan<Key>& span, Get get) {
    if (!span.to) return get(*span.from);
    // Plain interpolation, also for angles: from 350 to 10 degrees the value runs down through
    // 180, not across 360.
    return get(*span.from) + (get(*span.to) - get(*span.from)) * span.mix;
}
}  // namespace

// (a, b) is where the matrix sends the bone's x axis, so its direction is the bone's angle with
// the parents' rotations included.
float Bone::worldRotation() const { return std::atan2(world.b, world.a) * kRadToDeg; }

const std::string& Slot::attachmentName() const {
    // Static because a reference is returned; a local string would be gone by the time the caller
    // reads it.
    static const std::string none;
    return attachment ? attachment->name : none;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones().size());
    for (size_t i = 0; i < m_bones.size(); ++i) {
        // The bones and slots point straight into the shared data, which m_data keeps alive as
        // long as this skeleton.
        m_bones[i].data = &m_data->bones()[i];
        m_bones[i].parent = m_bones[i].data->parent;
    }
    m_slots.resize(m_data->slots().size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].data = &m_data->slots()[i];
        m_slots[i].bone = m_slots[i].data->bone;
    }
    SetToSetupPose();
    // Makes the world transforms valid from the start, before any animation has been applied.
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = m_data->FindBone(name);
    return i < 0 ? nullptr : &m_bones[static_cast<size_t>(i)];
}
const Bone* Skeleton::FindBone(std::string_view name) const {
    int i = m_data->FindBone(name);
    return i < 0 ? nullptr : &m_bones[static_cast<size_t>(i)];
}
Slot* Skeleton::FindSlot(std::string_view name) {
    int i = m_data->FindSlot(name);
    return i < 0 ? nullptr : &m_slots[static_cast<size_t>(i)];
}
const Slot* Skeleton::FindSlot(std::string_view name) const {
    int i = m_data->FindSlot(name);
    return i < 0 ? nullptr : &m_slots[static_cast<size_t>(i)];
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    int i = m_data->FindSlot(slot);
    if (i < 0) {
        Log::Warn("[Skeleton] {0} has no slot \"{1}\"", m_data->name(), slot);
        return false;
    }
    Slot& s = m_slots[static_cast<size_t>(i)];
    if (attachment.empty()) {
        s.attachment = nullptr;
        return true;
    }
    // Assigned before the check, so an unknown attachment name leaves the slot empty instead of
    // keeping what it showed.
    s.attachment = m_data->FindAttachment(i, attachment);
    if (!s.attachment) {
        Log::Warn("[Skeleton] {0}: slot \"{1}\" has no attachment \"{2}\"", m_data->name(), slot, attachment);
        return false;
    }
    return true;
}

void Skeleton::ClearAttachment(std::string_view slot) {
    if (Slot* s = FindSlot(slot)) s->attachment = nullptr;
}

bool Skeleton::HasAttachment(std::string_view slot, std::string_view attachment) const {
    return GetAttachment(slot, attachment) != nullptr;
}

const AttachmentData* Skeleton::GetAttachment(std::string_view slot, std::string_view attachment) const {
    // An unknown slot gives index -1, which FindAttachment answers with nullptr, so no separate
    // check is needed.
    return m_data->FindAttachment(m_data->FindSlot(slot), attachment);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : m_bones) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        s.color = s.data->color;
        s.attachment = s.data->attachment.empty() ? nullptr : m_data->FindAttachment(static_cast<int>(i), s.data->attachment);
    }
}

// Leaves the attachments alone, so what game code put on the slots survives a reset of the
// colours.
void Skeleton::SetSlotColorsToSetupPose() {
    for (Slot& s : m_slots) s.color = s.data->color;
}

// Writes only the local pose and the slots; UpdateWorldTransform has to follow before world values
// are read.
void Skeleton::Apply(const AnimationData& animation, float time, bool loop) {
    if (loop && animation.duration > 0) {
        time = std::fmod(time, animation.duration);
        // fmod keeps the sign of its input: with a duration of 1, a time of -0.25 stays -0.25 and
        // becomes 0.75 here. A time equal to the duration wraps to 0 and shows the start.
        if (time < 0) time += animation.duration;
    } else if (time > animation.duration) {
        // Without looping the last pose is held. A negative time needs no clamp, because SpanAt
        // answers it with the first key.
        time = animation.duration;
    }
    for (const BoneTimeline& tl : animation.bones) {
        Bone& b = m_bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = *b.data;
        // Angles and offsets are relative to the setup pose: a setup rotation of 30 with a key of
        // 15 gives 45. Starting from setup, not from the current value, keeps repeated calls from
        // adding up.
        if (!tl.rotate.empty())
            b.rotation = setup.rotation + Sample(SpanAt(tl.rotate, time), [](const RotateKey& k) { return k.angle; });
        if (!tl.translate.empty()) {
            const auto span = SpanAt(tl.translate, time);
            b.x = setup.x + Sample(span, [](const Vec2Key& k) { return k.x; });
            b.y = setup.y + Sample(span, [](const Vec2Key& k) { return k.y; });
        }
        if (!tl.scale.empty()) {
            const auto span = SpanAt(tl.scale, time);
            // Scale keys multiply the setup scale, so a key of 1 means unchanged: setup 2 with key
            // 1.5 gives 3.
            b.scaleX = setup.scaleX * Sample(span, [](const Vec2Key& k) { return k.x; });
            b.scaleY = setup.scaleY * Sample(span, [](const Vec2Key& k) { return k.y; });
        }
    }
    for (const SlotTimeline& tl : animation.slots) {
        Slot& s = m_slots[static_cast<size_t>(tl.slot)];
        if (!tl.color.empty()) {
            // Colour keys replace the slot's colour outright; the setup colour does not enter into
            // it.
            const auto span = SpanAt(tl.color, time);
            s.color.r = Sample(span, [](const ColorKey& k) { return k.color.r; });
            s.color.g = Sample(span, [](const ColorKey& k) { return k.color.g; });
            s.color.b = Sample(span, [](const ColorKey& k) { return k.color.b; });
            s.color.a = Sample(span, [](const ColorKey& k) { return k.color.a; });
        }
        // Attachment keys act once their time has come; before the first one the slot keeps
        // whatever it shows (game code dresses slots too).
        int i = KeyIndexAt(tl.attachment, time);
        if (i >= 0) {
            const std::string& name = tl.attachment[static_cast<size_t>(i)].name;
            // A key with an empty name hides whatever the slot shows.
            s.attachment = name.empty() ? nullptr : m_data->FindAttachment(tl.slot, name);
        }
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : m_bones) {
        Affine local = Affine::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        // One forward pass is enough because the parser accepts only an earlier bone as parent, so
        // the parent's matrix is already fresh here. Reordering m_bones would break this.
        b.world = b.parent >= 0 ? m_bones[static_cast<size_t>(b.parent)].world * local : local;
    }
}

}  // namespace engine
