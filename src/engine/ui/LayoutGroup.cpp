/*
 * Places the children of a UI object in a row, column or grid, and skips the work while the inputs
 * it compares stay the same. LateUpdate streams those inputs past the signature saved by the last
 * layout. A difference leads to Rebuild, which collects the children, lets the subclass arrange
 * them and then records a new signature. The child list is one shared buffer that each collection
 * refills, so an Arrange override must not collect again while it walks the list. Positions are
 * worked out from the top-left with y growing down, and Place converts them to anchored positions
 * with y growing up.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"

namespace engine {

namespace {

Vec2 SizeOf(const RectTransform* rt) {
    Rect r = rt->rect();
    return {r.width, r.height};
}

}  // namespace

const std::vector<LayoutGroup::Entry>& LayoutGroup::Children() {
    std::vector<Entry>& out = m_children;
    out.clear();
    if (!keepSlots) {
        for (Transform* t : transform().children()) {
            GameObject* go = t->gameObject();
            if (go->activeSelf() && go->rectTransform()) out.push_back({go->rectTransform(), SizeOf(go->rectTransform())});
        }
        return out;
    }
    // A destroyed child gives its slot up; a new one takes the next. Looking for new ones is
    // quadratic, so only when the children or the slots changed since the last look.
    const size_t before = m_slots.size();
    std::erase_if(m_slots, [](const Slot& s) { return !s.child; });
    const std::vector<Transform*>& kids = transform().children();
    // The order of the children counts in this comparison, but a reorder alone moves no slot:
    // known children keep their index and new ones go to the end.
    if (m_slots.size() != before || kids != m_seen) {
        for (Transform* t : kids) {
            GameObject* go = t->gameObject();
            if (go->rectTransform() && std::none_of(m_slots.begin(), m_slots.end(), [go](const Slot& s) { return s.child == go; }))
                m_slots.push_back({go, SizeOf(go->rectTransform())});
        }
        m_seen = kids;
    }
    for (Slot& s : m_slots) {
        GameObject* go = s.child.get();
        // A child moved to another parent keeps its slot and the last size measured here. Its null
        // rect tells the arrangers to leave the space and place nothing. A hidden child still
        // under this parent is placed as usual.
        const bool here = go->transform().parent() == &transform();
        if (here) s.size = SizeOf(go->rectTransform());
        out.push_back({here ? go->rectTransform() : nullptr, s.size});
    }
    return out;
}

template <class Put>
void LayoutGroup::Inputs(Put&& put, bool children) {
    // Ten values for the group come first, then five for each child, so three children give 25.
    // LateUpdate compares by index, so the order must be the same on each run.
    Vec2 self = gameObject()->rectTransform() ? SizeOf(gameObject()->rectTransform()) : Vec2{};
    for (float v : {self.x, self.y, padding.left, padding.right, padding.top, padding.bottom, spacing,
                    static_cast<float>(childAlignment), fitContent ? 1.0f : 0.0f, keepSlots ? 1.0f : 0.0f})
        put(v);
    if (!children) return;
    for (const Entry& e : Children()) {
        // The child itself counts: another one in its place is a change.
        put(e.rect ? static_cast<double>(e.rect->gameObject()->GetInstanceID()) : -1.0);
        const Vec2 pivot = e.rect ? e.rect->pivot : Vec2{};
        for (float v : {e.size.x, e.size.y, pivot.x, pivot.y}) put(v);
    }
}

void LayoutGroup::LateUpdate() {
    // Both counts are stored before Rebuild, so if its own placing moves them, the next frame
    // takes one more full look, against the signature recorded after that placing.
    const bool quiet = m_seenHierarchy == Transform::hierarchyChangeCount() &&
                       m_seenLayout == Transform::layoutChangeCount();
    m_seenHierarchy = Transform::hierarchyChangeCount();
    m_seenLayout = Transform::layoutChangeCount();
    // Compared as they come: most frames nothing moved and nothing is written.
    size_t at = 0;
    bool same = true;
    Inputs(
        [&](double v) {
            // The bounds test also makes the first run differ, since the signature is still empty
            // then.
            same = same && at < m_signature.size() && m_signature[at] == v;
            ++at;
        },
        !quiet);
    // A removed last child leaves the remaining values equal, 20 against 25 for instance, so the
    // length has to be checked too. A quiet look reads just the first ten and can't use that test.
    if (!same || (!quiet && at != m_signature.size())) Rebuild();
}

void LayoutGroup::Rebuild() {
    if (!gameObject()->rectTransform()) return;
    Arrange(Children());
    ++m_layouts;
    // Recorded after Arrange, because arranging writes child sizes and perhaps the group's own
    // size. Values taken earlier would differ at the next full look and cause a needless second
    // layout.
    m_signature.clear();
    Inputs([this](double v) { m_signature.push_back(v); });
}

void LayoutGroup::Place(RectTransform* child, Vec2 topLeft, Vec2 size, const Rect& parent) {
    // With both anchors on the parent's centre, sizeDelta is the size itself. This replaces
    // whatever anchors the child had.
    child->anchorMin = Vec2{0.5f, 0.5f};
    child->anchorMax = Vec2{0.5f, 0.5f};
    child->sizeDelta = size;
    // The parent's rectangle is centred on its pivot; anchors at its centre.
    const Vec2 pivot = child->pivot;
    const Vec2 centre{parent.x + parent.width * 0.5f, parent.y + parent.height * 0.5f};
    const Vec2 left{parent.x + topLeft.x, parent.y + parent.height - topLeft.y};
    // topLeft is measured from the parent's corner, with the padding already added by AlignBlock.
    // In a 200 by 100 parent centred on its pivot, a 40 by 30 child with a centred pivot at (10,
    // 20) has its corner at (-90, 30) and gets the position (-70, 15).
    child->anchoredPosition = Vec2{left.x + pivot.x * size.x - centre.x, left.y - (1.0f - pivot.y) * size.y - centre.y};
}

Vec2 LayoutGroup::AlignBlock(Vec2 block, Vec2 area) const {
    // The alignment is read as a cell of a 3 by 3 table, so this relies on the enum's order: 5
    // gives column 2 and row 1, flush right and halfway down. A block larger than the area leaves
    // a negative remainder and spills over the padding.
    const int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const float fx = col * 0.5f, fy = row * 0.5f;
    return {padding.left + (area.x - block.x) * fx, padding.top + (area.y - block.y) * fy};
}

// A row (axis 0) or a column (axis 1): children side by side along the axis, each aligned across
// it by the group's alignment.
void LayoutGroup::ArrangeLine(const std::vector<Entry>& children, int axis) {
    RectTransform* self = gameObject()->rectTransform();
    const int across = 1 - axis;
    auto along = [axis](Vec2 v) { return axis == 0 ? v.x : v.y; };
    auto cross = [across](Vec2 v) { return across == 0 ? v.x : v.y; };
    float length = 0, thickness = 0;
    for (const Entry& c : children) {
        length += along(c.size);
        thickness = std::max(thickness, cross(c.size));
    }
    // The check for no children matters because size() - 1 is unsigned and would wrap around.
    if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
    if (fitContent) {
        const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
        // Widths 30 and 50 with spacing 10 and padding of 5 on both sides give 90 + 10 = 100. An
        // empty group shrinks to 0, without its padding.
        const float fitted = children.empty() ? 0.0f : length + pad;
        const Vec2 size = self->sizeDelta;
        self->sizeDelta = axis == 0 ? Vec2{fitted, size.y} : Vec2{size.x, fitted};
    }
    // Read after the resize above, so the alignment works with the fitted size.
    Rect r = self->rect();
    const Vec2 area{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const Vec2 block = axis == 0 ? Vec2{length, thickness} : Vec2{thickness, length};
    Vec2 at = AlignBlock(block, area);
    // 0, 0.5 or 1 across: where each child sits on the line.
    const float f = (across == 0 ? static_cast<int>(childAlignment) % 3 : static_cast<int>(childAlignment) / 3) * 0.5f;
    for (const Entry& c : children) {
        const float offset = (thickness - cross(c.size)) * f;
        if (c.rect) Place(c.rect, axis == 0 ? Vec2{at.x, at.y + offset} : Vec2{at.x + offset, at.y}, c.size, r);
        (axis == 0 ? at.x : at.y) += along(c.size) + spacing;
    }
}

void HorizontalLayoutGroup::Arrange(const std::vector<Entry>& children) { ArrangeLine(children, 0); }

void VerticalLayoutGroup::Arrange(const std::vector<Entry>& children) { ArrangeLine(children, 1); }

void GridLayoutGroup::Arrange(const std::vector<Entry>& children) {
    RectTransform* self = gameObject()->rectTransform();
    Rect r = self->rect();
    const Vec2 area{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    int cols = columns;
    // One gap is added to the width because the last column needs none after it: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
    if (cols <= 0) cols = std::max(1, static_cast<int>(std::floor((area.x + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
    const int n = static_cast<int>(children.size());
    const int usedCols = std::min(cols, std::max(1, n));
    // Rounds up, so 7 children in 3 columns take 3 rows. The block is only as wide as the columns
    // in use, which lets a short single row be aligned as a whole.
    const int rows = n > 0 ? (n + cols - 1) / cols : 0;
    const Vec2 block{usedCols * cellSize.x + (usedCols - 1) * cellSpacing.x,
                     rows > 0 ? rows * cellSize.y + (rows - 1) * cellSpacing.y : 0.0f};
    if (fitContent) {
        // Only the height is fitted, since the column count may have come from the width.
        self->sizeDelta = Vec2{self->sizeDelta.x, block.y + padding.top + padding.bottom};
        r = self->rect();
    }
    const Vec2 at = AlignBlock(block, {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom});
    for (int i = 0; i < n; ++i) {
        const int c = i % cols, rw = i / cols;
        if (RectTransform* child = children[static_cast<size_t>(i)].rect)
            Place(child, {at.x + c * (cellSize.x + cellSpacing.x), at.y + rw * (cellSize.y + cellSpacing.y)}, cellSize, r);
    }
}

}  // namespace engine
