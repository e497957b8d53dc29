/*
 * Restacks the list on each LateUpdate, so rows added, shown or hidden since then move without a
 * separate call.
 */
#include "content/ui/ListLayout.h"

#include "engine/GameObject.h"

namespace content::ui {

void ListLayout::Rebuild() {
    engine::RectTransform* self = gameObject()->rectTransform();
    if (!self) return;
    float y = -padding;
    int rows = 0;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject* go = child->gameObject();
        engine::RectTransform* rt = go->rectTransform();
        if (!go->activeSelf() || !rt) continue;
        rt->anchorMin = {0.5f, 1.0f};
        rt->anchorMax = {0.5f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        rt->anchoredPosition = {0, y};
        y -= rowHeight + spacing;
        ++rows;
    }
    // Spacing counts only between rows: with the defaults, three give 32 + 600 + 32 = 664. No rows
    // give 0, without padding.
    const float height = rows > 0 ? 2 * padding + rows * rowHeight + (rows - 1) * spacing : 0.0f;
    self->sizeDelta = {self->sizeDelta.x, height};
}

}  // namespace content::ui
