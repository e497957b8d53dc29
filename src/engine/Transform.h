#pragma once
// Position in the hierarchy: parent, ordered children, local position/scale/rotation.
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner, bool rect = false) : m_gameObject(owner), m_isRect(rect) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_gameObject; }

    Transform* parent() const { return m_parent; }
    // worldPositionStays keeps the world position (and scale) by adjusting the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a path "a/b/c" of names below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) {
        m_localScale = s;
        MarkDirty(false);
    }
    // Euler angles in degrees; z is the 2D rotation, y turns the object about the vertical axis
    // (drawn as a horizontal squeeze).
    Vec3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vec3 e) {
        m_localEuler = e;
        MarkDirty(false);
    }
    float localRotation() const { return m_localEuler.z; }
    void SetLocalRotation(float degrees) {
        m_localEuler.z = degrees;
        MarkDirty(false);
    }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;  // world z rotation in degrees

    const Affine& LocalMatrix() const;
    const Affine& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    bool IsRect() const { return m_isRect; }

    // Marks the cached matrices of this transform and everything below it stale; a change of
    // layout (parent, anchors, pivot, size) marks their rectangles stale too.
    void MarkDirty(bool layout = true);
    // Bumped by every change of any transform: lets caches over many objects tell they are current.
    static unsigned long long changeCount() { return s_changes; }
    // The part of those that can change a rectangle's size or place in its parent (parents,
    // anchors, pivots, sizes), not a move, turn or scale.
    static unsigned long long layoutChangeCount() { return s_layoutChanges; }
    // Bumped when what exists or is shown changes: objects made, destroyed, moved in the
    // hierarchy or reordered, activity, layers and components added, removed or switched.
    static unsigned long long hierarchyChangeCount() { return s_hierarchyChanges; }
    // The part of those changes that can alter what is drawn or hit: not those of objects and
    // components that draw nothing (a sound source switched on, a script enabled), so the draw
    // list and the still pointer's hit test are not redone for them.
    static unsigned long long drawChangeCount() { return s_drawChanges; }
    static void NoteHierarchyChange(bool drawn = true) {
        ++s_hierarchyChanges;
        if (drawn) ++s_drawChanges;
    }
    // Bumped when an object's line of ancestors, or the canvases, canvas groups and masks on it,
    // may have changed: a parent set or left, such a component added, removed or switched.
    static unsigned long long ancestryChangeCount() { return s_ancestryChanges; }
    static void NoteAncestryChange() { ++s_ancestryChanges; }
    // Whether this object or any below it has a component the draw list walk takes (a drawable,
    // canvas, group or mask), switched on or not.
    bool HoldsRenderNodes() const { return m_renderNodes > 0; }

protected:
    // The rectangle a RectTransform derives from its parent's; plain transforms have none.
    virtual void RefreshRect() const {}
    Vec3 RawLocalPosition() const;

private:
    friend class GameObject;
    friend class World;
    friend class RectTransform;
    void DetachFromParent();
    void Refresh() const;
    void RefreshRects() const;
    void MarkMatricesDirty();
    void MarkRectsDirty();
    // Such components came (n > 0) or went here: counted on this object and all above it.
    void AddRenderNodes(int n);

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition;
    Vec3 m_localScale{1, 1, 1};
    Vec3 m_localEuler;
    bool m_isRect;
    int m_renderNodes = 0;  // render-node components here and below
    // Derived values, recomputed on first use after MarkDirty. A clean transform always has a
    // clean parent, so a dirty one has a dirty subtree and marking can stop there.
    mutable bool m_dirty = true;
    // The same for the rectangle alone, which moves, turns and scales leave alone. A stale
    // rectangle always has stale matrices.
    mutable bool m_rectDirty = true;
    mutable Affine m_local;
    mutable Affine m_world;
    mutable Vec3 m_worldPos;
    mutable Vec3 m_lossy;
    mutable float m_worldRot = 0;
    static inline unsigned long long s_changes = 0;
    static inline unsigned long long s_hierarchyChanges = 0;
    static inline unsigned long long s_drawChanges = 0;
    static inline unsigned long long s_ancestryChanges = 0;
    static inline unsigned long long s_layoutChanges = 0;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A layout value of a RectTransform: it reads like a Vec2, and each write marks the rectangle
// and everything placed inside it for recomputation. Copy it out as a Vec2.
class LayoutVec2 {
public:
    // `layout`: whether the value shapes rectangles (anchors, pivot, size) or only places them.
    LayoutVec2(Transform* owner, Vec2 v, bool layout = true)
        : m_v(v), x(m_v.x), y(m_v.y), m_owner(owner), m_layout(layout) {}
    LayoutVec2(const LayoutVec2&) = delete;
    LayoutVec2& operator=(const LayoutVec2& o) { return *this = o.m_v; }
    LayoutVec2& operator=(Vec2 v) {
        if (!(v == m_v)) {
            m_v = v;
            m_owner->MarkDirty(m_layout);
        }
        return *this;
    }
    LayoutVec2& operator+=(Vec2 d) { return *this = m_v + d; }
    LayoutVec2& operator-=(Vec2 d) { return *this = m_v - d; }
    operator const Vec2&() const { return m_v; }
    const Vec2& value() const { return m_v; }
    Vec2 operator+(Vec2 o) const { return m_v + o; }
    Vec2 operator-(Vec2 o) const { return m_v - o; }
    Vec2 operator*(float s) const { return m_v * s; }
    Vec2 operator/(float s) const { return m_v / s; }
    Vec2 operator-() const { return -m_v; }
    friend bool operator==(const LayoutVec2& a, const Vec2& b) { return a.m_v == b; }

private:
    Vec2 m_v;

public:
    const float& x;
    const float& y;

private:
    Transform* m_owner;
    bool m_layout;
};

// A UI rectangle placed by anchors (fractions of the parent rectangle), a pivot, and offsets.
class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner, true) {}

    LayoutVec2 anchorMin{this, {0.5f, 0.5f}};
    LayoutVec2 anchorMax{this, {0.5f, 0.5f}};
    LayoutVec2 pivot{this, {0.5f, 0.5f}};
    LayoutVec2 anchoredPosition{this, {}, false};
    LayoutVec2 sizeDelta{this, {100, 100}};

    Vec2 offsetMin() const { return anchoredPosition - Vec2::Scale(sizeDelta, pivot); }
    Vec2 offsetMax() const { return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetSizeWithCurrentAnchors(Vec2 size);

    // The rectangle in local space, with the pivot at the origin.
    const Rect& rect() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    bool ContainsWorldPoint(Vec2 world) const;

private:
    friend class Transform;
    void RefreshRect() const override;
    Vec2 AnchorReference() const;
    float m_z = 0;
    mutable Rect m_rect;
    mutable Vec2 m_anchorRef;
};

}  // namespace engine
