#pragma once
// What a component is to the draw list walk (a canvas, a canvas group, a mask or something that
// draws), recorded when it is added so the walk needs no dynamic_cast. The walk itself and the
// interfaces behind each role live in render/.
namespace engine {

enum class RenderRole { Canvas, CanvasGroup, Mask, Graphic, Sprite };

class RenderNode {
public:
    virtual ~RenderNode() = default;
    virtual RenderRole renderRole() const = 0;
    // Canvases, canvas groups and masks change what their subtree draws; the rest draw.
    bool isModifier() const {
        RenderRole r = renderRole();
        return r == RenderRole::Canvas || r == RenderRole::CanvasGroup || r == RenderRole::Mask;
    }
};

}  // namespace engine
