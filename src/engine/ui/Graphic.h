#pragma once
// Base of every UI element that draws: a colour, whether it takes pointer hits, and the two
// material effects of the UI (grayscale, and a shine band that sweeps across the graphic).
// Graphics fill their RectTransform, so they belong on objects made with GameObject::CreateUI.
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class Bitmap;
struct Mesh;
class RectTransform;
class Shadow;
class UIEffect;

enum class GraphicEffect { None, Grayscale, Shine };

class Graphic : public Component, public Drawable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The effect set directly on the graphic; an enabled UIEffect on the same object wins over it.
    GraphicEffect effect = GraphicEffect::None;
    // Grayscale: how grey, 0..1. Shine: where the band is, 0 (before the graphic) .. 1 (past it).
    float effectFactor = 1.0f;
    float shineWidth = 0.25f;     // band width as a share of the graphic's extent across the band
    float shineRotation = 60.0f;  // degrees of the band's direction of travel from the x axis
    float shineBrightness = 0.9f;
    Color shineColor = Color::White();

    RenderRole renderRole() const override { return RenderRole::Graphic; }

    RectTransform* rectTransform() const;
    // The rectangle the graphic fills, in local units (the RectTransform's rect).
    virtual Rect LocalRect() const;
    bool WorldBounds(const Affine& world, Rect& out) const override;
    // Whether a world point falls on the graphic for pointer hits (inside its rectangle).
    virtual bool ContainsWorldPoint(const Affine& world, Vec2 point) const;
    bool raycastable() const override { return raycastTarget; }
    bool HitTest(const Affine& world, Vec2 point) const override { return ContainsWorldPoint(world, point); }

    // Button transitions multiply this over `color`, so tweens of the colour keep working.
    Color tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }
    Color FinalColor() const { return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a}; }

    // The effect in force this frame and its factor (from a UIEffect when one is enabled).
    GraphicEffect ActiveEffect(float* factor = nullptr) const;

protected:
    // Draws a bitmap-textured (or, with no bitmap, plain-coloured) mesh with the object's
    // Shadow/Outline components under it and the active effect on it.
    void DrawMeshWithEffects(Renderer& r, const DrawEntry& e, const Mesh& mesh,
                             const std::shared_ptr<Bitmap>& bitmap);

private:
    Color m_tint = Color::White();
};

// Clips every triangle of a mesh to the shine band and appends the band's additive geometry.
void BuildShineMesh(const Mesh& source, const Rect& area, float factor, float width, float rotationDeg, Color color,
                    Mesh& out);

}  // namespace engine
