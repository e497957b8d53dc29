#pragma once
// A drawing layer. The root canvas (no canvas above it) spans the 1080 × 1920 reference area;
// a nested canvas with overrideSorting draws at its own sortingOrder, above or below its parent,
// and is not clipped by masks above it (a dragged item leaves its scroll view).
#include "engine/Component.h"
#include "engine/render/RenderNode.h"

namespace engine {

class Canvas : public Component, public RenderNode {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    bool overrideSorting = false;
    int sortingOrder = 0;

    RenderRole renderRole() const override { return RenderRole::Canvas; }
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
