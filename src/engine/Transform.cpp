/*
 * Maintains the object tree and works out world placement and UI rectangles on demand. Changing a
 * local value marks the matrices of the subtree stale; reading a world value recomputes from the
 * topmost stale ancestor down. Rectangles have their own stale flag, because moving, turning or
 * scaling does not reshape them. World positions are written by converting them through the
 * parent's inverse matrix into local values. Changes to the tree also bump the static counters
 * that caches compare against.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    NoteHierarchyChange(HoldsRenderNodes());
    auto& s = m_parent->m_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts positions after this child has been taken out: in [A, B, C], moving A to 2
    // gives [B, C, A]. The clamp also lets SetAsLastSibling pass the full child count.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(m_parent->childCount());
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The old ancestors must lose this subtree's count while m_parent still leads to them.
    if (m_renderNodes) m_parent->AddRenderNodes(-m_renderNodes);
    m_parent = nullptr;
    NoteAncestryChange();
    NoteHierarchyChange(HoldsRenderNodes());
    MarkDirty();
    m_gameObject->MarkActiveDirty();
}

void Transform::AddRenderNodes(int n) {
    for (Transform* t = this; t; t = t->m_parent) t->m_renderNodes += n;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values and activity are read before detaching, since afterwards they would be worked
    // out without the old parent.
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    float worldRot = rotation();
    bool wasActive = m_gameObject->activeInHierarchy();
    DetachFromParent();
    m_parent = newParent;
    if (newParent) {
        newParent->m_children.push_back(this);
        if (m_renderNodes) newParent->AddRenderNodes(m_renderNodes);
    }
    NoteAncestryChange();
    NoteHierarchyChange(HoldsRenderNodes());
    MarkDirty();
    m_gameObject->MarkActiveDirty();
    if (worldPositionStays) {
        // Local values are what remains once the new parent's share is removed: world scale 2
        // under a parent scale of 4 gives 0.5, and 90 degrees under 30 gives 60. An axis where the
        // parent's scale is 0 cannot be divided out and keeps the world scale.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        float pr = newParent ? newParent->rotation() : 0.0f;
        m_localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                        ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        m_localEuler.z = worldRot - pr;
        // Scale and rotation above were written straight to their fields; this call marks the
        // matrices stale for them as well.
        SetPosition(worldPos);
    }
    m_gameObject->OnParentChanged(wasActive);
}

void Transform::MarkDirty(bool layout) {
    ++s_changes;
    if (layout) {
        ++s_layoutChanges;
        // A layout change has to set both flags, because the world getters look only at m_dirty
        // and Refresh renews a stale rectangle on the way.
        MarkRectsDirty();
    }
    MarkMatricesDirty();
}

void Transform::MarkMatricesDirty() {
    // Stopping at a stale node means that repeated writes between two reads walk the subtree only
    // once.
    if (m_dirty) return;
    m_dirty = true;
    for (Transform* c : m_children) c->MarkMatricesDirty();
}

void Transform::MarkRectsDirty() {
    if (m_rectDirty) return;
    m_rectDirty = true;
    for (Transform* c : m_children) c->MarkRectsDirty();
}

void Transform::RefreshRects() const {
    // Climbs to the topmost stale rectangle first, then computes downward, as each one is derived
    // from its parent's. Matrices are left stale, so asking for a size doesn't pay for them.
    if (m_parent && m_parent->m_rectDirty) m_parent->RefreshRects();
    RefreshRect();
    m_rectDirty = false;
}

// Uses the cached anchor reference without checking it, so callers bring the rectangle up to date
// first.
Vec3 Transform::RawLocalPosition() const {
    if (!m_isRect) return m_localPosition;
    const auto* rt = static_cast<const RectTransform*>(this);
    Vec2 p = rt->m_anchorRef + rt->anchoredPosition;
    return {p.x, p.y, rt->m_z};
}

void Transform::Refresh() const {
    if (m_parent && m_parent->m_dirty) m_parent->Refresh();
    if (m_rectDirty) {
        RefreshRect();
        m_rectDirty = false;
    }
    Vec3 p = RawLocalPosition();
    float squeeze = 1.0f;
    // A turn of 60 degrees about the vertical axis halves the width, and past 90 the cosine goes
    // negative and mirrors the object. The squeeze enters the matrix, and so reaches the children,
    // but not lossyScale.
    if (m_localEuler.y != 0) squeeze = std::cos(m_localEuler.y * 3.14159265358979f / 180.0f);
    m_local = Affine::TRS(p.xy(), m_localEuler.z, {m_localScale.x * squeeze, m_localScale.y});
    if (m_parent) {
        const Transform& pt = *m_parent;
        m_world = pt.m_world * m_local;
        m_worldPos = {pt.m_world.Apply(p.xy()), pt.m_worldPos.z + p.z};
        // Scale multiplies axis by axis and rotation simply adds up. Skew from uneven scales under
        // rotation shows only in the matrix.
        m_lossy = {pt.m_lossy.x * m_localScale.x, pt.m_lossy.y * m_localScale.y, pt.m_lossy.z * m_localScale.z};
        m_worldRot = pt.m_worldRot + m_localEuler.z;
    } else {
        m_world = m_local;
        m_worldPos = p;
        m_lossy = m_localScale;
        m_worldRot = m_localEuler.z;
    }
    m_dirty = false;
}

Vec3 Transform::localPosition() const {
    if (m_isRect && m_rectDirty) RefreshRects();
    return RawLocalPosition();
}

void Transform::SetLocalPosition(Vec3 p) {
    if (m_isRect) {
        auto* rt = static_cast<RectTransform*>(this);
        // The reverse of RawLocalPosition: with the anchor reference at (100, 0), a local position
        // of (130, 20) is stored as (30, 20).
        rt->anchoredPosition = p.xy() - rt->AnchorReference();
        rt->m_z = p.z;
    } else {
        m_localPosition = p;
    }
    // Passing false leaves rectangles valid, since a move changes neither sizes nor anchor
    // references.
    MarkDirty(false);
}

const Affine& Transform::LocalMatrix() const {
    if (m_dirty) Refresh();
    return m_local;
}

const Affine& Transform::WorldMatrix() const {
    if (m_dirty) Refresh();
    return m_world;
}

Vec3 Transform::position() const {
    if (m_dirty) Refresh();
    return m_worldPos;
}

void Transform::SetPosition(Vec3 world) {
    if (!m_parent) {
        SetLocalPosition(world);
        return;
    }
    // With a parent flattened to zero scale, Inverse gives the identity and the world x and y are
    // taken as local. Depth is outside the matrix and is handled by subtraction.
    Vec2 local = m_parent->WorldMatrix().Inverse().Apply(world.xy());
    float pz = m_parent->position().z;
    SetLocalPosition({local.x, local.y, world.z - pz});
}

Vec3 Transform::lossyScale() const {
    if (m_dirty) Refresh();
    return m_lossy;
}

float Transform::rotation() const {
    if (m_dirty) Refresh();
    return m_worldRot;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = WorldMatrix().Apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = WorldMatrix().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child with the name and does not backtrack: if two children are called
        // "a" and only the second holds "b", "a/b" finds nothing.
        for (Transform* c : cur->m_children)
            if (c->m_gameObject->name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves cur at the start and gives nullptr, not this transform.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// --- RectTransform -------------------------------------------------------

void RectTransform::SetOffsetMin(Vec2 value) {
    // Moves the lower-left corner while the upper-right stays. With size 100, pivot 0.5 and
    // position 0, a new minimum of -30 gives offset 20, size 80 and position 10, so the edges are
    // -30 and 50.
    Vec2 offset = value - (anchoredPosition - Vec2::Scale(sizeDelta, pivot));
    sizeDelta -= offset;
    anchoredPosition += Vec2::Scale(offset, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    // The mirror case: the lower-left corner stays. From the same start, a maximum of 70 gives
    // size 120 and position 10, with edges at -50 and 70.
    Vec2 offset = value - (anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot));
    sizeDelta += offset;
    anchoredPosition += Vec2::Scale(offset, pivot);
}

static Rect ParentRect(const Transform* parent) {
    if (parent && parent->IsRect()) return static_cast<const RectTransform*>(parent)->rect();
    return {};
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    Rect pr = ParentRect(parent());
    // sizeDelta is what the anchors' span leaves over: under a parent 400 wide with anchors 0 and
    // 1, a width of 300 stores -100. Without a rectangle parent the span is zero and the size is
    // stored as it is.
    sizeDelta = size - Vec2::Scale(pr.size(), anchorMax - anchorMin);
}

const Rect& RectTransform::rect() const {
    if (m_rectDirty) RefreshRects();
    return m_rect;
}

// The parent is current when this runs (Refresh goes top down).
void RectTransform::RefreshRect() const {
    Rect pr;
    if (parent() && parent()->IsRect()) pr = static_cast<const RectTransform*>(parent())->m_rect;
    Vec2 size = Vec2::Scale(pr.size(), anchorMax - anchorMin) + sizeDelta;
    // The rectangle is placed so that the pivot falls on the origin: width 100 with pivot 0.5
    // starts at x = -50.
    m_rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (!parent() || !parent()->IsRect()) {
        // With no parent rectangle to anchor to, anchoredPosition is itself the local position.
        m_anchorRef = {};
        return;
    }
    Vec2 amin = pr.min() + Vec2::Scale(pr.size(), anchorMin);
    Vec2 amax = pr.min() + Vec2::Scale(pr.size(), anchorMax);
    // The reference is the point the pivot picks within the anchors' span. In a parent running
    // from -200 to 200, anchors 0.25 and 0.75 span -100 to 100, and pivot 0.5 gives 0.
    m_anchorRef = Lerp(amin, amax, 0.0f) + Vec2::Scale(amax - amin, pivot);
}

Vec2 RectTransform::AnchorReference() const {
    if (m_rectDirty) RefreshRects();
    return m_anchorRef;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    Affine m = WorldMatrix();
    Vec2 c[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    float z = position().z;
    // Corners go through the full matrix, so they follow rotation and squeeze; all four share the
    // transform's depth.
    for (int i = 0; i < 4; ++i) out[i] = Vec3{m.Apply(c[i]), z};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Testing in local space lets a plain rectangle check work for a turned or scaled one; points
    // on the edge count as inside.
    Vec2 local = WorldMatrix().Inverse().Apply(world);
    return rect().Contains(local);
}

}  // namespace engine
