/*
 * Turns a graphic's mesh into draw calls from back to front: a silhouette for each enabled Shadow,
 * then the mesh or its grey copy, then an additive shine band. ActiveEffect picks the effect and
 * factor at each draw, and BuildShineMesh cuts the band out of the mesh's own triangles. Bounds,
 * hit tests and the shine's sweep all start from LocalRect, so an override of it moves them
 * together.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/gfx/Bitmap.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UIEffect.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Rect Graphic::LocalRect() const {
    if (RectTransform* rt = rectTransform()) return rt->rect();
    return {};
}

bool Graphic::WorldBounds(const Affine& world, Rect& out) const {
    Rect r = LocalRect();
    // An empty rectangle has no bounds, and out is left untouched.
    if (r.width <= 0 || r.height <= 0) return false;
    out = TransformedBounds(world, r);
    return true;
}

bool Graphic::ContainsWorldPoint(const Affine& world, Vec2 point) const {
    // A collapsed transform (scale 0 while a popup opens) covers nothing.
    float det = world.a * world.d - world.b * world.c;
    if (std::fabs(det) < 1e-9f) return false;
    return LocalRect().Contains(world.Inverse().Apply(point));
}

// The first enabled UIEffect in component order wins and later ones are ignored; its factor
// replaces the graphic's own. Each mode other than Grayscale counts as Shine.
GraphicEffect Graphic::ActiveEffect(float* factor) const {
    for (auto& up : gameObject()->components()) {
        auto* fx = dynamic_cast<UIEffect*>(up.get());
        if (fx && fx->enabled()) {
            if (factor) *factor = fx->effectFactor;
            return fx->mode == UIEffectMode::Grayscale ? GraphicEffect::Grayscale : GraphicEffect::Shine;
        }
    }
    if (factor) *factor = effectFactor;
    return effect;
}

namespace {

UIVertex LerpVertex(const UIVertex& a, const UIVertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

// Keeps the part of a convex polygon where dot(n, p) lies on the kept side of `limit`.
int ClipPolygon(const UIVertex* in, int n, UIVertex* out, Vec2 dir, float limit, bool keepAbove) {
    int m = 0;
    auto side = [&](const UIVertex& v) {
        float d = dir.x * v.position.x + dir.y * v.position.y - limit;
        return keepAbove ? d : -d;
    };
    for (int i = 0; i < n; ++i) {
        const UIVertex& a = in[i];
        const UIVertex& b = in[(i + 1) % n];
        float da = side(a), db = side(b);
        if (da >= 0) out[m++] = a;
        // An edge that crosses the limit gains a vertex at the crossing: with da = 3 and db = -1,
        // t is 3 / 4, three quarters of the way from a to b. The signs differ here, so the divisor
        // can't be zero.
        if ((da >= 0) != (db >= 0)) out[m++] = LerpVertex(a, b, da / (da - db));
    }
    return m;
}

// The silhouette, grey and shine passes share this one mesh, so each clears it first and must
// finish drawing before the next takes it. The source mesh must never be this one, or clearing
// would empty it.
Mesh& ScratchMesh() {
    static Mesh m;
    return m;
}

}  // namespace

void BuildShineMesh(const Mesh& source, const Rect& area, float factor, float width, float rotationDeg, Color color,
                    Mesh& out) {
    float rad = rotationDeg * 3.14159265358979f / 180.0f;
    Vec2 dir{std::cos(rad), std::sin(rad)};
    Vec2 corners[4] = {{area.x, area.y}, {area.x, area.y + area.height}, {area.x + area.width, area.y},
                       {area.x + area.width, area.y + area.height}};
    // The corners' projections onto dir give the area's extent along the direction of travel,
    // whatever the angle.
    float dmin = 1e30f, dmax = -1e30f;
    for (Vec2 c : corners) {
        float d = dir.x * c.x + dir.y * c.y;
        dmin = std::min(dmin, d);
        dmax = std::max(dmax, d);
    }
    float w = std::max(1e-3f, width) * (dmax - dmin);
    // The centre travels the extent plus one band width, so the band lies just outside the area at
    // both ends. For an extent of 0 to 100 and width 0.25, w is 25 and the centre runs from -12.5
    // at factor 0 through 50 at 0.5 to 112.5 at 1.
    float centre = dmin - w * 0.5f + Clamp01(factor) * (dmax - dmin + w);
    // The band is cut in two at its centre because colours are interpolated between vertices: the
    // peak needs vertices of its own, or a triangle spanning the band would miss it.
    float halves[2][2] = {{centre - w * 0.5f, centre}, {centre, centre + w * 0.5f}};
    for (size_t t = 0; t + 2 < source.indices.size(); t += 3) {
        for (auto& h : halves) {
            // Clipping a convex polygon by one line adds at most one vertex, so a triangle grows
            // to 4 and then 5, well within 12.
            UIVertex a[12], b[12];
            a[0] = source.vertices[static_cast<size_t>(source.indices[t])];
            a[1] = source.vertices[static_cast<size_t>(source.indices[t + 1])];
            a[2] = source.vertices[static_cast<size_t>(source.indices[t + 2])];
            int n = ClipPolygon(a, 3, b, dir, h[0], true);
            n = ClipPolygon(b, n, a, dir, h[1], false);
            if (n < 3) continue;
            for (int i = 0; i < n; ++i) {
                float d = dir.x * a[i].position.x + dir.y * a[i].position.y;
                // Opacity falls linearly from full at the centre to zero at either edge; halfway
                // out it is 0.5.
                float k = 1.0f - std::fabs(d - centre) / (w * 0.5f);
                a[i].color = {color.r, color.g, color.b, color.a * Clamp01(k)};
            }
            out.AddFan(a, n);
        }
    }
}

void Graphic::DrawMeshWithEffects(Renderer& r, const DrawEntry& e, const Mesh& mesh,
                                  const std::shared_ptr<Bitmap>& bitmap) {
    if (mesh.empty()) return;
    const bool textured = static_cast<bool>(bitmap);
    float graphicAlpha = FinalColor().a;

    // Shadows and outlines first, as silhouettes in their own colour.
    for (auto& up : gameObject()->components()) {
        auto* sh = dynamic_cast<Shadow*>(up.get());
        if (!sh || !sh->enabled()) continue;
        Mesh& silhouette = ScratchMesh();
        silhouette.Clear();
        silhouette.indices = mesh.indices;
        // The graphic's alpha includes its tint, so a button's disabled tint of alpha 0.5 also
        // halves a shadow that uses it. The vertices' own colours play no part.
        float a = sh->effectColor.a * (sh->useGraphicAlpha ? graphicAlpha : 1.0f);
        for (const UIVertex& v : mesh.vertices)
            silhouette.vertices.push_back({v.position, v.uv, sh->effectColor.WithAlpha(a)});
        Vec2 offsets[4];
        int n = sh->Offsets(offsets);
        SDL_Texture* tex = textured ? r.GetVariantTexture(bitmap, TextureVariant::White, silhouette) : nullptr;
        // A null texture means a plain-coloured mesh to DrawMesh, so a missing one must skip the
        // shadow rather than draw solid shapes.
        if (textured && !tex) continue;
        for (int i = 0; i < n; ++i) r.DrawMesh(silhouette, e, tex, BlendMode::Blend, 1.0f, offsets[i]);
    }

    float factor = 0;
    GraphicEffect fx = ActiveEffect(&factor);
    if (fx == GraphicEffect::Grayscale && factor > 0) {
        // A partial grey is a blend of two draws: the coloured mesh first, then the grey one over
        // it at the factor's opacity. At 0.3 an opaque pixel ends up 70% colour and 30% grey; at 1
        // the coloured draw is left out.
        if (factor < 1) {
            if (SDL_Texture* tex = textured ? r.GetTexture(bitmap) : nullptr; tex || !textured)
                r.DrawMesh(mesh, e, tex, BlendMode::Blend, 1.0f);
        }
        Mesh& gray = ScratchMesh();
        gray.Clear();
        gray.indices = mesh.indices;
        for (const UIVertex& v : mesh.vertices) {
            float l = v.color.r * 0.299f + v.color.g * 0.587f + v.color.b * 0.114f;
            // A textured graphic greys through its texture; the luminance of its tint still darkens it.
            gray.vertices.push_back({v.position, v.uv, Color{l, l, l, v.color.a}});
        }
        SDL_Texture* tex = textured ? r.GetVariantTexture(bitmap, TextureVariant::Gray, gray) : nullptr;
        if (!textured || tex) r.DrawMesh(gray, e, tex, BlendMode::Blend, std::min(1.0f, factor));
        return;
    }

    SDL_Texture* tex = textured ? r.GetTexture(bitmap) : nullptr;
    if (textured && !tex) return;
    r.DrawMesh(mesh, e, tex, BlendMode::Blend, 1.0f);

    // At factor 0 or 1 the band lies outside the graphic, so nothing is built.
    if (fx == GraphicEffect::Shine && factor > 0 && factor < 1) {
        Mesh& band = ScratchMesh();
        band.Clear();
        // The band is added on top, so it must carry the graphic's alpha itself to fade out along
        // with it.
        Color c{shineColor.r, shineColor.g, shineColor.b, shineColor.a * shineBrightness * graphicAlpha};
        BuildShineMesh(mesh, LocalRect(), factor, shineWidth, shineRotation, c, band);
        SDL_Texture* white = textured ? r.GetVariantTexture(bitmap, TextureVariant::White, band, &mesh) : nullptr;
        r.DrawMesh(band, e, white, BlendMode::Add, 1.0f);
    }
}

}  // namespace engine
