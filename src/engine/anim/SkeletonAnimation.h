#pragma once
// Shows a skeleton inside the UI: one child object per bone (the bone hierarchy, for game code
// that wants a bone's position) and one per slot in draw order, each slot drawn by an Image with
// the sprite of its attachment. Animations advance on game time × `timeScale` in Update (where
// events and completions are reported); the pose is applied in LateUpdate, so slots that game
// code dressed during the frame show in that frame.
//
//   <owner>            SkeletonAnimation
//     Bones/<root>/…   one object per bone, posed like the bone
//     Slots/<slot>     one object per slot, in draw order; inactive while it shows nothing
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class GameObject;
class Image;
class Transform;

class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() = default;
    // The skeleton and its state exist from here on; the child objects are built when the
    // component wakes up.
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    // Replaces the skeleton (new pose, new state, listeners dropped) and rebuilds the children.
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return m_skeleton != nullptr; }

    // Both are null until a skeleton was given.
    Skeleton* skeleton() const { return m_skeleton.get(); }
    AnimationState* state() const { return m_state.get(); }

    // Speed of this skeleton's animations on top of the game's time scale.
    float timeScale = 1;
    // Multiplies every slot's colour (a hit flash, a fade of the whole figure).
    Color color = Color::White();
    // Whether the slot images take pointer hits (off: drops and taps pass to what lies behind).
    bool raycastTarget = false;
    // Atlas of the sprites; empty uses the one the data names.
    std::string atlasOverride;

    Transform* FindBoneObject(std::string_view bone) const;
    GameObject* FindSlotObject(std::string_view slot) const;
    Image* FindSlotImage(std::string_view slot) const;

    // Advances the animations by dt seconds of game time (before `timeScale`), poses the skeleton
    // and updates the child objects — what a frame does. Public for tools and benchmarks.
    void Advance(float dt);
    // Poses the child objects from the skeleton as it is now (after game code changed slots).
    void Refresh();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct SlotView {
        Ref<GameObject> object;
        Image* image = nullptr;
        const AttachmentData* shown = nullptr;  // what the image was set up for
        bool hasSprite = false;
        bool active = false;
        Color color{-1, -1, -1, -1};
        // The attachment's own offset, worked out when it is shown, and the pose the bone's last
        // world matrix gave: a bone that did not move is not taken apart again.
        Affine local;
        bool posed = false;
        Affine poseBone;
        Vec3 posePosition;
        float poseRotation = 0;
        Vec3 poseScale;
    };
    void Build();
    void DestroyChildren();
    void PoseBones();
    void PoseSlots();

    std::shared_ptr<const SkeletonData> m_data;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    Ref<GameObject> m_bonesRoot, m_slotsRoot;
    std::vector<Ref<GameObject>> m_boneObjects;
    std::vector<SlotView> m_slotViews;
    std::vector<std::string> m_warnedSprites;
    bool m_built = false;
};

}  // namespace engine
