#pragma once
// A sprite drawn at its object's transform, for battlefield objects that are not UI: one sprite
// pixel is one canvas unit, placed by the sprite's pivot. Outside any canvas it sorts by its own
// sortingOrder against the canvases; under a canvas it draws in hierarchy order like a graphic.
#include <optional>
#include <string_view>

#include "engine/Component.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/Mesh.h"
#include "engine/render/Drawable.h"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* s) { SetSprite(s); }

    // A copy is kept; nullptr (a missing sprite) draws nothing.
    void SetSprite(const Sprite* sprite);
    void SetSprite(std::string_view atlas, std::string_view name);
    const Sprite* sprite() const { return m_sprite ? &*m_sprite : nullptr; }

    // The sprite's rectangle in local units.
    Rect LocalRect() const;

    RenderRole renderRole() const override { return RenderRole::Sprite; }
    void Draw(Renderer& renderer, const DrawEntry& entry) override;
    bool WorldBounds(const Affine& world, Rect& out) const override;
    int standaloneSortingOrder() const override { return sortingOrder; }

private:
    std::optional<Sprite> m_sprite;
    Mesh m_mesh;
};

}  // namespace engine
