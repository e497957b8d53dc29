#pragma once
// The world's drawables in draw order, with what the hierarchy above each one adds: the world
// matrix, the canvas-group alpha and input switches, the mask clip and the canvas sorting order.
// The renderer draws it front to back reversed (first entry first); the event system raycasts it
// from the last entry down.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Drawable.h"

namespace engine {

class Component;
class GameObject;

struct DrawEntry {
    Drawable* drawable = nullptr;
    Component* component = nullptr;
    Affine world;
    float alpha = 1.0f;          // product of the canvas groups above
    int clip = -1;               // index into DrawList::clips, -1 = not masked
    int order = 0;               // canvas sorting order (or a sprite renderer's own order)
    int seq = 0;                 // position in the hierarchy walk
    bool blocksRaycasts = true;
    bool interactable = true;
    bool showGraphic = true;     // false for the graphic of a mask that hides it
};

class DrawList {
public:
    // Objects on these layers are not drawn or hit, with everything below them.
    std::vector<std::string> hiddenLayers{"HideUI"};

    // The list the renderer draws and the event system hit-tests: one build serves both.
    static DrawList& Shared();

    // Walks every active root object of the world, pre-order in sibling order, then sorts by
    // sorting order keeping the walk order among equals. Reuses its storage between builds.
    // When nothing drawn was added, removed, switched or reordered since the last walk, only the
    // values of the entries are worked out again (matrices, group alpha and switches, masks and
    // orders) over the objects that hold render nodes: the same list, without the walk.
    void Build();
    // Built in this frame of the world, and no transform or hierarchy changed since.
    bool IsCurrent() const;
    // The world frame of the last build (-1 before the first).
    long long builtFrame() const { return m_builtFrame; }
    // Transform::drawChangeCount at the last build: equal means no entry points at a destroyed
    // object.
    unsigned long long builtHierarchy() const { return m_builtHierarchy; }

    const std::vector<DrawEntry>& entries() const { return m_entries; }
    // World-space axis-aligned clip rectangles (already intersected with the masks above).
    const std::vector<Rect>& clips() const { return m_clips; }

private:
    // A visited object holding enabled render nodes, as the last walk met it.
    struct Node {
        const GameObject* object = nullptr;
        int parent = -1;          // the nearest node above it, -1 for none
        int firstModifier = 0;    // into m_modifiers
        int modifierCount = 0;
    };
    void Walk();
    void Refresh();
    void Visit(GameObject* go, const DrawScope& parent, int parentNode);
    // The object's own scope from its parent's: its matrix, then its modifiers, then its mask.
    void Scope(const GameObject& go, const DrawModifier* const* modifiers, int count, DrawScope& s);
    void Fill(DrawEntry& e, const DrawScope& s) const;
    bool Hidden(const GameObject& go) const;
    void SortEntries();

    std::vector<DrawEntry> m_entries;
    std::vector<Rect> m_clips;
    int m_seq = 0;
    std::vector<Node> m_nodes;
    std::vector<const DrawModifier*> m_modifiers;
    std::vector<int> m_nodeOfSeq;        // the node of each entry, by its seq
    std::vector<DrawScope> m_scopes;     // per node, while refreshing
    std::vector<std::string> m_walkedHidden;  // hiddenLayers at the last walk
    unsigned long long m_walkedDestroys = 0;  // World::destroyQueuedCount at the last walk
    bool m_walked = false;
    long long m_builtFrame = -1;
    unsigned long long m_builtTransforms = 0;
    unsigned long long m_builtHierarchy = 0;
};

}  // namespace engine
