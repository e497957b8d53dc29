/*
 * Mirrors a skeleton's pose onto a tree of UI objects. Build creates the bone and slot objects
 * once there is both data and an owner; from then on Update advances the animation state, and
 * LateUpdate applies it to the skeleton and calls Refresh. Refresh recomputes the world matrices
 * first, because PoseSlots reads them, while PoseBones copies local values. Slot views cache what
 * was last shown, so sprite lookups and matrix decomposition happen only after a change.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) { Initialize(std::move(data)); }

// Tears the old children down before the data is replaced, because the slot views point at
// attachments inside that data. Null data leaves the component empty, with valid() false.
void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    DestroyChildren();
    m_data = std::move(data);
    m_skeleton.reset();
    m_state.reset();
    if (!m_data) return;
    m_skeleton = std::make_unique<Skeleton>(m_data);
    m_state = std::make_unique<AnimationState>(m_data);
    // Called from the constructor there is no owner yet, so building waits for Awake.
    if (gameObject()) Build();
}

void SkeletonAnimation::Awake() {
    // Initialize may already have built the children on a live object; m_built keeps them from
    // being built twice.
    if (m_data && !m_built) Build();
}

void SkeletonAnimation::DestroyChildren() {
    // The roots are held through Ref and tested first, as they may not have been built or may be
    // gone already.
    if (auto* b = m_bonesRoot.get()) Destroy(b);
    if (auto* s = m_slotsRoot.get()) Destroy(s);
    m_bonesRoot.reset();
    m_slotsRoot.reset();
    m_boneObjects.clear();
    m_slotViews.clear();
    m_built = false;
}

void SkeletonAnimation::Build() {
    DestroyChildren();
    m_built = true;
    Transform* self = &transform();
    GameObject* bonesRoot = GameObject::CreateUI("Bones", self);
    GameObject* slotsRoot = GameObject::CreateUI("Slots", self);
    for (GameObject* g : {bonesRoot, slotsRoot}) {
        g->rectTransform()->sizeDelta = {0, 0};
        g->SetLayer(gameObject()->layer());
    }
    m_bonesRoot = bonesRoot;
    m_slotsRoot = slotsRoot;

    const auto& bones = m_data->bones();
    m_boneObjects.reserve(bones.size());
    for (const BoneData& b : bones) {
        // A parent's index is lower than its child's, so the parent object already exists in
        // m_boneObjects when the child is created.
        Transform* parent = b.parent >= 0 ? &m_boneObjects[static_cast<size_t>(b.parent)]->transform()
                                          : &bonesRoot->transform();
        GameObject* go = GameObject::CreateUI(b.name, parent);
        go->rectTransform()->sizeDelta = {0, 0};
        go->SetLayer(gameObject()->layer());
        m_boneObjects.emplace_back(go);
    }
    m_slotViews.resize(m_data->slots().size());
    for (size_t i = 0; i < m_slotViews.size(); ++i) {
        GameObject* go = GameObject::CreateUI(m_data->slots()[i].name, &slotsRoot->transform());
        go->SetLayer(gameObject()->layer());
        SlotView& v = m_slotViews[i];
        v.object = go;
        v.image = go->AddComponent<Image>();
        v.image->raycastTarget = raycastTarget;
        // Starts hidden to match SlotView::active, which is false; PoseSlots switches the object
        // only when the two differ.
        go->SetActive(false);
    }
    // PoseSlots works from the world matrices, so they must be current before the first posing.
    m_skeleton->UpdateWorldTransform();
    PoseBones();
    PoseSlots();
}

Transform* SkeletonAnimation::FindBoneObject(std::string_view bone) const {
    if (!m_data) return nullptr;
    int i = m_data->FindBone(bone);
    // The data may know the bone while no object exists for it, before Build or after OnDestroy;
    // the size check turns that into nullptr.
    if (i < 0 || static_cast<size_t>(i) >= m_boneObjects.size()) return nullptr;
    GameObject* go = m_boneObjects[static_cast<size_t>(i)].get();
    return go ? &go->transform() : nullptr;
}

GameObject* SkeletonAnimation::FindSlotObject(std::string_view slot) const {
    if (!m_data) return nullptr;
    int i = m_data->FindSlot(slot);
    if (i < 0 || static_cast<size_t>(i) >= m_slotViews.size()) return nullptr;
    return m_slotViews[static_cast<size_t>(i)].object.get();
}

Image* SkeletonAnimation::FindSlotImage(std::string_view slot) const {
    GameObject* go = FindSlotObject(slot);
    return go ? go->GetComponent<Image>() : nullptr;
}

void SkeletonAnimation::Update() {
    // A negative timeScale counts as 0: the animation stands still and does not run backwards.
    if (m_state) m_state->Update(Time::deltaTime() * std::max(timeScale, 0.0f));
}

void SkeletonAnimation::LateUpdate() {
    // Posing after every Update lets slots dressed by game code this frame show this frame.
    if (!m_state) return;
    m_state->Apply(*m_skeleton);
    Refresh();
}

// Does the work of Update and LateUpdate in one call, with the caller's dt in place of the frame
// time.
void SkeletonAnimation::Advance(float dt) {
    if (!m_state) return;
    m_state->Update(dt * std::max(timeScale, 0.0f));
    m_state->Apply(*m_skeleton);
    Refresh();
}

void SkeletonAnimation::Refresh() {
    if (!m_skeleton) return;
    m_skeleton->UpdateWorldTransform();
    // Before the children exist only the skeleton's own matrices are brought up to date.
    if (!m_built) return;
    PoseBones();
    PoseSlots();
}

void SkeletonAnimation::OnDestroy() {
    // With both lists empty, a later Refresh finds nothing to pose, as PoseBones and PoseSlots
    // stop at the list sizes.
    m_boneObjects.clear();
    m_slotViews.clear();
}

void SkeletonAnimation::PoseBones() {
    const auto& bones = m_skeleton->bones();
    for (size_t i = 0; i < bones.size() && i < m_boneObjects.size(); ++i) {
        GameObject* go = m_boneObjects[i].get();
        if (!go) continue;
        const Bone& b = bones[i];
        Transform& t = go->transform();
        // Local values are enough because the objects are nested like the bones, so the parents'
        // transforms apply through the hierarchy.
        t.SetLocalPosition({b.x, b.y, 0});
        t.SetLocalRotation(b.rotation);
        t.SetLocalScale({b.scaleX, b.scaleY, 1});
    }
}

void SkeletonAnimation::PoseSlots() {
    const auto& slots = m_skeleton->slots();
    const auto& bones = m_skeleton->bones();
    for (size_t i = 0; i < slots.size() && i < m_slotViews.size(); ++i) {
        const Slot& s = slots[i];
        SlotView& v = m_slotViews[i];
        GameObject* go = v.object.get();
        if (!go) continue;
        // Sprite, size and offset are set up only when the attachment changes. For the same reason
        // a new atlasOverride takes effect once the slot switches attachment.
        if (s.attachment != v.shown) {
            v.shown = s.attachment;
            v.hasSprite = false;
            // An out-of-range colour and a cleared posed flag make the code below write the tint
            // and work out the pose anew.
            v.color = {-1, -1, -1, -1};
            v.posed = false;
            if (s.attachment) {
                const AttachmentData& a = *s.attachment;
                v.local = Affine::TRS({a.x, a.y}, a.rotation, {a.scaleX, a.scaleY});
                const std::string& atlasName = atlasOverride.empty() ? m_data->atlas() : atlasOverride;
                const Sprite* sprite = Atlases::Find(atlasName, s.attachment->sprite);
                if (sprite) {
                    v.image->SetSprite(sprite);
                    v.hasSprite = v.image->sprite() != nullptr;
                }
                if (!v.hasSprite) {
                    // Missing art shows nothing; say so once per sprite.
                    std::string key = atlasName + "/" + s.attachment->sprite;
                    // Remembered per component, since the lookup is repeated whenever the slot
                    // switches back to this attachment.
                    if (std::find(m_warnedSprites.begin(), m_warnedSprites.end(), key) == m_warnedSprites.end()) {
                        m_warnedSprites.push_back(key);
                        Log::Warn("[SkeletonAnimation] {0}: atlas \"{1}\" has no sprite \"{2}\"", m_data->name(),
                                  atlasName, s.attachment->sprite);
                    }
                } else if (RectTransform* rt = go->rectTransform()) {
                    const Sprite* sp = v.image->sprite();
                    rt->pivot = sp->pivot;
                    // A width or height of 0 means the sprite's own: width 40 and height 0 on a 64
                    // by 32 sprite give 40 by 32.
                    rt->sizeDelta = {s.attachment->width > 0 ? s.attachment->width : static_cast<float>(sp->w),
                                     s.attachment->height > 0 ? s.attachment->height : static_cast<float>(sp->h)};
                }
            }
        }
        bool show = s.attachment && v.hasSprite;
        if (show != v.active) {
            v.active = show;
            go->SetActive(show);
        }
        if (!show) continue;
        v.image->raycastTarget = raycastTarget;
        const AttachmentData& a = *s.attachment;
        const Bone& bone = bones[static_cast<size_t>(s.bone)];
        const Affine& w = bone.world;
        const Affine& p = v.poseBone;
        // An exact comparison is intended: a bone at rest yields the same numbers again, and any
        // difference just costs one more decomposition.
        if (!v.posed || w.a != p.a || w.b != p.b || w.c != p.c || w.d != p.d || w.tx != p.tx || w.ty != p.ty) {
            Affine m = w * v.local;
            // Back to position, rotation and scale; a shear from non-uniform parent scales is lost.
            float sx = std::sqrt(m.a * m.a + m.b * m.b);
            // Dividing the determinant by sx keeps the sign, so a mirrored slot stays mirrored: a
            // = 2, b = c = 0, d = -3 gives sx 2 and sy -3. When the x axis has collapsed, the
            // length of the y axis is used to avoid dividing by zero.
            float sy = sx > 1e-6f ? (m.a * m.d - m.b * m.c) / sx : std::sqrt(m.c * m.c + m.d * m.d);
            v.posePosition = {m.tx, m.ty, 0};
            v.poseRotation = std::atan2(m.b, m.a) * kRadToDeg;
            v.poseScale = {sx, sy, 1};
            v.poseBone = w;
            v.posed = true;
        }
        Transform& t = go->transform();
        t.SetLocalPosition(v.posePosition);
        t.SetLocalRotation(v.poseRotation);
        t.SetLocalScale(v.poseScale);
        // Slot, attachment and component colours multiply, alpha included: 0.5, 1 and 0.5 give
        // 0.25.
        Color c = Multiply(Multiply(s.color, a.color), color);
        if (!(c == v.color)) {
            v.color = c;
            v.image->color = c;
        }
    }
}

}  // namespace engine
