/*
 * Looks up the parents for the nearest enabled canvas, which decides whether a canvas is a root
 * and whose order it inherits. A root is centred at the reference size.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/ReferenceSize.h"

namespace engine {

static Canvas* ParentCanvas(const Canvas& c) {
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        for (Canvas* pc : t->gameObject()->GetComponents<Canvas>())
            if (pc->enabled()) return pc;
    return nullptr;
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    Canvas* p = ParentCanvas(*this);
    // Recursion climbs through canvases that don't override until an overriding or root one
    // supplies its order.
    return p ? p->effectiveSortingOrder() : sortingOrder;
}

void Canvas::FitRoot() {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt || !isRootCanvas()) return;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {kReferenceWidth, kReferenceHeight};
}

}  // namespace engine
