/*
 * Draws one sprite as a textured quad in local units. SetSprite stores a copy only when there is a
 * bitmap and a positive size, and the other methods rely on that: an empty slot means no bounds
 * and no drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/gfx/SpriteAtlas.h"
#include "engine/render/Renderer.h"

namespace engine {

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    if (sprite && sprite->bitmap && sprite->w > 0 && sprite->h > 0)
        m_sprite = *sprite;
    else
        m_sprite.reset();
}

void SpriteRenderer::SetSprite(std::string_view atlas, std::string_view name) { SetSprite(Atlases::Find(atlas, name)); }

Rect SpriteRenderer::LocalRect() const {
    if (!m_sprite) return {};
    float w = static_cast<float>(m_sprite->w), h = static_cast<float>(m_sprite->h);
    // A 100 × 50 sprite with pivot (0.5, 0) gives x = -50, y = 0.
    return {-m_sprite->pivot.x * w, -m_sprite->pivot.y * h, w, h};
}

bool SpriteRenderer::WorldBounds(const Affine& world, Rect& out) const {
    if (!m_sprite) return false;
    out = TransformedBounds(world, LocalRect());
    return true;
}

void SpriteRenderer::Draw(Renderer& renderer, const DrawEntry& entry) {
    if (!m_sprite) return;
    const Sprite& s = *m_sprite;
    float bw = static_cast<float>(s.bitmap->unitWidth()), bh = static_cast<float>(s.bitmap->unitHeight());
    float u0 = s.x / bw, u1 = (s.x + s.w) / bw, vTop = s.y / bh, vBottom = (s.y + s.h) / bh;
    // Flipping swaps texture coordinates only, so the quad and its bounds stay put even with an
    // off-centre pivot.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    Rect r = LocalRect();
    m_mesh.Clear();
    m_mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {u0, vBottom}, {u1, vTop}, color);
    if (SDL_Texture* tex = renderer.GetTexture(s.bitmap)) renderer.DrawMesh(m_mesh, entry, tex);
}

}  // namespace engine
