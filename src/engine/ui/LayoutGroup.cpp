#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"

namespace engine {

namespace {

void Mix(uint64_t& h, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
}
template <class T>
void Mix(uint64_t& h, const T& v) {
    Mix(h, &v, sizeof(v));
}

Vec2 SizeOf(const RectTransform* rt) {
    Rect r = rt->rect();
    return {r.width, r.height};
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject* go = t->gameObject();
        if (go->activeSelf() && go->rectTransform()) out.push_back(go->rectTransform());
    }
    return out;
}

uint64_t LayoutGroup::Signature() const {
    uint64_t h = 1469598103934665603ull;
    if (RectTransform* self = gameObject()->rectTransform()) Mix(h, SizeOf(self));
    Mix(h, padding);
    Mix(h, spacing);
    Mix(h, childAlignment);
    Mix(h, fitContent);
    for (RectTransform* c : Children()) {
        Mix(h, c);
        Mix(h, SizeOf(c));
        Mix(h, c->pivot.value());
    }
    return h;
}

void LayoutGroup::LateUpdate() {
    if (Signature() != m_signature) Rebuild();
}

void LayoutGroup::Rebuild() {
    if (!gameObject()->rectTransform()) return;
    Arrange(Children());
    ++m_layouts;
    m_signature = Signature();
}

void LayoutGroup::Place(RectTransform* child, Vec2 topLeft, Vec2 size, const Rect& parent) {
    child->anchorMin = Vec2{0.5f, 0.5f};
    child->anchorMax = Vec2{0.5f, 0.5f};
    child->sizeDelta = size;
    // The parent's rectangle is centred on its pivot; anchors at its centre.
    const Vec2 pivot = child->pivot;
    const Vec2 centre{parent.x + parent.width * 0.5f, parent.y + parent.height * 0.5f};
    const Vec2 left{parent.x + topLeft.x, parent.y + parent.height - topLeft.y};
    child->anchoredPosition = Vec2{left.x + pivot.x * size.x - centre.x, left.y - (1.0f - pivot.y) * size.y - centre.y};
}

Vec2 LayoutGroup::AlignBlock(Vec2 block, Vec2 area) const {
    const int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const float fx = col * 0.5f, fy = row * 0.5f;
    return {padding.left + (area.x - block.x) * fx, padding.top + (area.y - block.y) * fy};
}

void HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    RectTransform* self = gameObject()->rectTransform();
    float width = 0, height = 0;
    for (RectTransform* c : children) {
        Vec2 s = SizeOf(c);
        width += s.x;
        height = std::max(height, s.y);
    }
    if (!children.empty()) width += spacing * static_cast<float>(children.size() - 1);
    if (fitContent) self->sizeDelta = Vec2{width + padding.left + padding.right, self->sizeDelta.y};
    Rect r = self->rect();
    const Vec2 area{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    Vec2 at = AlignBlock({width, height}, area);
    const int row = static_cast<int>(childAlignment) / 3;
    for (RectTransform* c : children) {
        Vec2 s = SizeOf(c);
        // Each child sits on the block's line by the same alignment.
        const float y = at.y + (height - s.y) * row * 0.5f;
        Place(c, {at.x, y}, s, r);
        at.x += s.x + spacing;
    }
}

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    RectTransform* self = gameObject()->rectTransform();
    float width = 0, height = 0;
    for (RectTransform* c : children) {
        Vec2 s = SizeOf(c);
        height += s.y;
        width = std::max(width, s.x);
    }
    if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
    if (fitContent) self->sizeDelta = Vec2{self->sizeDelta.x, children.empty() ? 0.0f : height + padding.top + padding.bottom};
    Rect r = self->rect();
    const Vec2 area{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    Vec2 at = AlignBlock({width, height}, area);
    const int col = static_cast<int>(childAlignment) % 3;
    for (RectTransform* c : children) {
        Vec2 s = SizeOf(c);
        const float x = at.x + (width - s.x) * col * 0.5f;
        Place(c, {x, at.y}, s, r);
        at.y += s.y + spacing;
    }
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    RectTransform* self = gameObject()->rectTransform();
    Rect r = self->rect();
    const Vec2 area{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    int cols = columns;
    if (cols <= 0) cols = std::max(1, static_cast<int>(std::floor((area.x + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
    const int n = static_cast<int>(children.size());
    const int usedCols = std::min(cols, std::max(1, n));
    const int rows = n > 0 ? (n + cols - 1) / cols : 0;
    const Vec2 block{usedCols * cellSize.x + (usedCols - 1) * cellSpacing.x,
                     rows > 0 ? rows * cellSize.y + (rows - 1) * cellSpacing.y : 0.0f};
    if (fitContent) {
        self->sizeDelta = Vec2{self->sizeDelta.x, block.y + padding.top + padding.bottom};
        r = self->rect();
    }
    const Vec2 at = AlignBlock(block, {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom});
    for (int i = 0; i < n; ++i) {
        const int c = i % cols, rw = i / cols;
        Place(children[static_cast<size_t>(i)],
              {at.x + c * (cellSize.x + cellSpacing.x), at.y + rw * (cellSize.y + cellSpacing.y)}, cellSize, r);
    }
}

}  // namespace engine
