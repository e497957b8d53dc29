#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/render/Renderer.h"

namespace engine {

void Image::SetSprite(const Sprite* sprite) {
    if (sprite && m_sprite && sprite->bitmap == m_sprite->bitmap && sprite->x == m_sprite->x &&
        sprite->y == m_sprite->y && sprite->w == m_sprite->w && sprite->h == m_sprite->h &&
        sprite->name == m_sprite->name && sprite->pivot == m_sprite->pivot)
        return;  // the same picture again (redraws set it often)
    if (sprite && sprite->bitmap && sprite->w > 0 && sprite->h > 0) {
        m_sprite = *sprite;
        m_missing = false;
    } else {
        m_sprite.reset();
        m_missing = true;
    }
}

void Image::SetSprite(std::string_view atlas, std::string_view name) {
    SetSprite(Atlases::Find(atlas, name));
    m_missingName = m_missing ? std::string(atlas) + "/" + std::string(name) : std::string();
}

void Image::ClearSprite() {
    m_sprite.reset();
    m_missing = false;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_sprite) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(m_sprite->w), static_cast<float>(m_sprite->h)};
}

Rect Image::DrawnRect() const {
    Rect r = LocalRect();
    if (!preserveAspect || !m_sprite || type == Type::Sliced || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = static_cast<float>(m_sprite->w) / static_cast<float>(m_sprite->h);
    float rectAspect = r.width / r.height;
    Vec2 pivot = rectTransform() ? rectTransform()->pivot : Vec2{0.5f, 0.5f};
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

namespace {

struct UvBox {
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    Vec2 At(float fx, float fy) const { return {Lerp(u0, u1, fx), Lerp(vBottom, vTop, fy)}; }
};

// A point on the boundary of the square [-1, 1]² in the direction of the angle.
Vec2 SquarePoint(float deg) {
    float r = deg * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

void AddRadial(Mesh& out, const Rect& r, const UvBox& uv, int origin, bool clockwise, float amount, Color col) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float a0 = kStart[std::clamp(origin, 0, 3)];
    float sweep = 360.0f * amount;
    float a1 = clockwise ? a0 - sweep : a0 + sweep;
    auto vertexAt = [&](Vec2 sq) {
        float fx = (sq.x + 1) * 0.5f, fy = (sq.y + 1) * 0.5f;
        return UIVertex{{r.x + fx * r.width, r.y + fy * r.height}, uv.At(fx, fy), col};
    };
    UIVertex poly[8];
    int n = 0;
    poly[n++] = vertexAt({0, 0});
    poly[n++] = vertexAt(SquarePoint(a0));
    // The square's corners passed on the way, at 45 + k·90 degrees.
    float step = clockwise ? -90.0f : 90.0f;
    float corner = clockwise ? std::floor((a0 - 45.0f) / 90.0f) * 90.0f + 45.0f
                             : std::ceil((a0 - 45.0f) / 90.0f) * 90.0f + 45.0f;
    if (std::fabs(corner - a0) < 1e-4f) corner += step;
    for (int i = 0; i < 4; ++i, corner += step) {
        bool before = clockwise ? corner > a1 : corner < a1;
        if (!before) break;
        poly[n++] = vertexAt(SquarePoint(corner));
    }
    poly[n++] = vertexAt(SquarePoint(a1));
    // A fan around the centre; each wedge is convex.
    for (int i = 1; i + 1 < n; ++i) {
        UIVertex tri[3] = {poly[0], poly[i], poly[i + 1]};
        out.AddFan(tri, 3);
    }
}

void AddSliced(Mesh& out, const Rect& r, const Sprite& s, const UvBox& uv, Color col) {
    float bw = static_cast<float>(s.bitmap->unitWidth()), bh = static_cast<float>(s.bitmap->unitHeight());
    float L = static_cast<float>(s.borderLeft), R = static_cast<float>(s.borderRight);
    float T = static_cast<float>(s.borderTop), B = static_cast<float>(s.borderBottom);
    // Borders shrink together when the rectangle is smaller than they are.
    float kx = (L + R > r.width && L + R > 0) ? r.width / (L + R) : 1.0f;
    float ky = (T + B > r.height && T + B > 0) ? r.height / (T + B) : 1.0f;
    float xs[4] = {r.x, r.x + L * kx, r.x + r.width - R * kx, r.x + r.width};
    float ys[4] = {r.y, r.y + B * ky, r.y + r.height - T * ky, r.y + r.height};
    float us[4] = {uv.u0, uv.u0 + L / bw, uv.u1 - R / bw, uv.u1};
    float vs[4] = {uv.vBottom, uv.vBottom - B / bh, uv.vTop + T / bh, uv.vTop};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            out.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, col);
        }
}

}  // namespace

void Image::BuildMesh(Mesh& out) const {
    out.Clear();
    if (m_missing) return;
    Rect r = DrawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    Color col = FinalColor();
    UvBox uv;
    if (m_sprite) {
        float bw = static_cast<float>(m_sprite->bitmap->unitWidth()), bh = static_cast<float>(m_sprite->bitmap->unitHeight());
        uv = {m_sprite->x / bw, (m_sprite->x + m_sprite->w) / bw, (m_sprite->y + m_sprite->h) / bh, m_sprite->y / bh};
    }
    switch (type) {
        case Type::Sliced:
            if (m_sprite && m_sprite->sliced()) {
                AddSliced(out, r, *m_sprite, uv, col);
                return;
            }
            break;
        case Type::Filled: {
            float f = Clamp01(fillAmount);
            if (!(f > 0)) return;  // also a fill amount that is not a number
            if (f >= 1) break;
            if (fillMethod == FillMethod::Horizontal) {
                bool right = fillOrigin == OriginRight;
                float x0 = right ? 1 - f : 0, x1 = right ? 1 : f;
                out.AddQuad({r.x + x0 * r.width, r.y}, {r.x + x1 * r.width, r.y + r.height}, uv.At(x0, 0), uv.At(x1, 1),
                            col);
            } else if (fillMethod == FillMethod::Vertical) {
                bool top = fillOrigin == OriginTop;
                float y0 = top ? 1 - f : 0, y1 = top ? 1 : f;
                out.AddQuad({r.x, r.y + y0 * r.height}, {r.x + r.width, r.y + y1 * r.height}, uv.At(0, y0),
                            uv.At(1, y1), col);
            } else {
                AddRadial(out, r, uv, fillOrigin, fillClockwise, f, col);
            }
            return;
        }
        case Type::Simple: break;
    }
    out.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uv.At(0, 0), uv.At(1, 1), col);
}

namespace {

// SDL draws an unrotated quad as a copy whose corner and size are each cut to whole pixels, so
// two pieces meeting between pixels can leave a one-pixel seam. The pieces of a sliced picture
// meet on whole output pixels instead: each piece's near edges a quarter pixel past a pixel's
// corner, its far edges on the next pixel's centre, so that both cuts land on the same pixel
// and a renderer that fills by pixel centres covers the same pixels.
void SnapToPixels(Mesh& mesh, const Renderer& renderer, const Affine& world) {
    if (world.b != 0 || world.c != 0 || world.a == 0 || world.d == 0) return;
    for (size_t q = 0; q + 4 <= mesh.vertices.size(); q += 4) {
        Vec2 px[4];
        Vec2 lo{1e30f, 1e30f};
        for (int i = 0; i < 4; ++i) {
            px[i] = renderer.CanvasToPixel(world.Apply(mesh.vertices[q + i].position));
            lo = {std::min(lo.x, px[i].x), std::min(lo.y, px[i].y)};
        }
        for (int i = 0; i < 4; ++i) {
            Vec2 snapped{std::round(px[i].x) + (px[i].x == lo.x ? 0.25f : 0.5f),
                         std::round(px[i].y) + (px[i].y == lo.y ? 0.25f : 0.5f)};
            Vec2 back = renderer.PixelToCanvas(snapped);
            mesh.vertices[q + i].position = {(back.x - world.tx) / world.a, (back.y - world.ty) / world.d};
        }
    }
}

}  // namespace

void Image::Draw(Renderer& renderer, const DrawEntry& entry) {
    BuildMesh(m_mesh);
    if (type == Type::Sliced && m_mesh.vertices.size() > 4) SnapToPixels(m_mesh, renderer, entry.world);
    static const std::shared_ptr<Bitmap> kNone;
    DrawMeshWithEffects(renderer, entry, m_mesh, m_sprite ? m_sprite->bitmap : kNone);
}

}  // namespace engine
