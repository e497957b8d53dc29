#pragma once
// Layout groups: place the children of their object in a row, a column or a grid, with
// spacing, padding and an alignment of the whole block inside the object's rectangle. The layout
// runs in LateUpdate only when something it depends on changed (children, their sizes, the
// group's own rectangle or settings), or at once through Rebuild().
//
//   auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
//   row->spacing = 30; row->childAlignment = engine::TextAnchor::MiddleCenter;
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/TextLayout.h"

namespace engine {

class GameObject;
class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Grow or shrink the object along the layout's axis to hold its children (a list's content).
    bool fitContent = false;
    // Every child keeps the slot it took first: while hidden, raised in drawing order or lifted out
    // for a while (a tutorial's spotlight) the others stay put (a board's cells on their grid).
    // Off, the shown children close up in sibling order (a row of buttons with one missing).
    bool keepSlots = false;

    void LateUpdate() override;
    // Lays the children out now.
    void Rebuild();
    // How many times the children were placed (for tests of "once per change").
    int layoutCount() const { return m_layouts; }

protected:
    // One per slot: its child, null while the child is away, and the slot's size.
    struct Entry {
        RectTransform* rect = nullptr;
        Vec2 size;
    };
    // Refills and answers the group's own list: a layout every frame allocates nothing.
    const std::vector<Entry>& Children();
    // Places child at (x, y) from the top-left of the padded area (y grows down).
    static void Place(RectTransform* child, Vec2 topLeft, Vec2 size, const Rect& parent);
    // Offsets of a block of the given size inside the padded area, by childAlignment.
    Vec2 AlignBlock(Vec2 block, Vec2 area) const;
    virtual void Arrange(const std::vector<Entry>& children) = 0;
    void ArrangeLine(const std::vector<Entry>& children, int axis);

private:
    struct Slot {
        Ref<GameObject> child;
        Vec2 size;
    };
    // Hands `put` every value the layout depends on, in a fixed order. Doubles: instance ids pass
    // 2^24 in a long session, where a float would merge two of them.
    template <class Put>
    void Inputs(Put&& put, bool children = true);
    std::vector<double> m_signature;  // the inputs of the last layout
    // The hierarchy and layout counts at the last look: while neither moved, no child came, went
    // or changed its size, so only the group's own settings are compared.
    unsigned long long m_seenHierarchy = ~0ull, m_seenLayout = ~0ull;
    std::vector<Entry> m_children;
    std::vector<Slot> m_slots;
    std::vector<Transform*> m_seen;
    int m_layouts = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    void Arrange(const std::vector<Entry>& children) override;
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    void Arrange(const std::vector<Entry>& children) override;
};

// Cells of one size, filled row by row from the top-left; columns = 0 fits as many as the width
// allows.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    int columns = 0;

protected:
    void Arrange(const std::vector<Entry>& children) override;
};

}  // namespace engine
