#pragma once
// A drawing layer. The root canvas (no canvas above it) spans the reference screen (ReferenceSize.h);
// a nested canvas with overrideSorting draws at its own sortingOrder, above or below its parent,
// and is not clipped by masks above it (a dragged item leaves its scroll view).
#include "engine/Component.h"
#include "engine/render/Drawable.h"

namespace engine {

class Canvas : public Component, public DrawModifier {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;

    RenderRole renderRole() const override { return RenderRole::Canvas; }
    // A root or overriding canvas sets the order; an overriding one leaves the masks above it.
    void Modify(DrawScope& s) const override {
        if (!s.inCanvas || overrideSorting) {
            s.order = sortingOrder;
            if (s.inCanvas) s.clip = -1;
        }
        s.inCanvas = true;
    }
    // True when no enabled canvas sits above this one.
    bool isRootCanvas() const;
    // The order this canvas draws at: its own when root or overriding, else its parent canvas's.
    int effectiveSortingOrder() const;

    void Awake() override { FitRoot(); }
    void OnEnable() override { FitRoot(); }

private:
    void FitRoot();
};

}  // namespace engine
