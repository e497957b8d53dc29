#pragma once
// Clips the drawing of its subtree to its own rectangle (the axis-aligned bounds of it on screen;
// nested masks intersect) and refuses pointer hits outside it. A disabled Mask clips nothing,
// which is how hidden windows switch their masks off.
#include "engine/Component.h"
#include "engine/render/Drawable.h"

namespace engine {

class Mask : public Component, public DrawModifier {
public:
    // Whether the graphic on the mask's own object is drawn (it still clips when not).
    bool showMaskGraphic = true;

    RenderRole renderRole() const override { return RenderRole::Mask; }
    void Modify(DrawScope& s) const override {
        s.masks = true;
        s.showMaskGraphic = showMaskGraphic;
    }
};

}  // namespace engine
