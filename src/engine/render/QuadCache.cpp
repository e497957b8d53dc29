#include "engine/render/QuadCache.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/FrameTrace.h"
#include "engine/render/DrawCommands.h"

namespace engine {

namespace {

uint32_t Pack(const SDL_Color& c) {
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | uint32_t(c.a);
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return Pack(a) == Pack(b); }

}  // namespace

size_t QuadCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, static_cast<int>(k.color), k.blend, k.cx, k.cy, k.cw, k.ch,
                  static_cast<int>(k.plain)})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void QuadCache::Free(const Key& k, Entry& e) {
    if (!e.copy) return;
    SDL_DestroyTexture(e.copy);
    e.copy = nullptr;
    m_bytes -= static_cast<size_t>(k.copyW()) * static_cast<size_t>(k.copyH()) * 4;
}

void QuadCache::Clear() {
    for (auto& [k, e] : m_entries) Free(k, e);
    m_entries.clear();
}

void QuadCache::Forget(SDL_Texture* texture) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first.texture == texture) {
            Free(it->first, it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void QuadCache::EndFrame(long long frame) {
    if (frame % 60 != 0) return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (frame - it->second.lastUsed > 120) {
            Free(it->first, it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void QuadCache::DropUnusedAfter(long long frame) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.lastUsed > frame) {
            ++it;
            continue;
        }
        Free(it->first, it->second);
        it = m_entries.erase(it);
    }
}

SDL_Texture* QuadCache::Make(const Key& k) {
    const std::string traced =
        FrameTrace::enabled() ? std::to_string(k.copyW()) + "x" + std::to_string(k.copyH()) : std::string();
    FrameTrace::Scope trace("quad copy", traced);
    SDL_Texture* copy =
        SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, k.copyW(), k.copyH());
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(m_sdl);
    SDL_Rect clip;
    SDL_RenderGetClipRect(m_sdl, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(m_sdl);
    if (SDL_SetRenderTarget(m_sdl, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    if (k.cut()) {
        // What SDL leaves of the quad inside the clip, in the copy's own place: the clip's edges
        // cut it exactly where they cut it on the output.
        SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 0);
        SDL_RenderClear(m_sdl);
        const SDL_Rect inside{0, 0, k.cw, k.ch};
        SDL_RenderSetClipRect(m_sdl, &inside);
    }
    Uint8 r, g, b, a;
    SDL_BlendMode mode;
    SDL_GetTextureColorMod(k.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(k.texture, &a);
    SDL_GetTextureBlendMode(k.texture, &mode);
    // SDL's own stretch and tint, as its copy would do them on the way to the screen.
    SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_NONE);
    const uint32_t tint = k.plain ? 0xFFFFFFFFu : k.color;
    SDL_SetTextureColorMod(k.texture, Uint8(tint >> 24), Uint8(tint >> 16), Uint8(tint >> 8));
    SDL_SetTextureAlphaMod(k.texture, Uint8(tint));
    const SDL_Rect src{k.sx, k.sy, k.sw, k.sh};
    const SDL_Rect at{k.cx, k.cy, k.dw, k.dh};
    SDL_RenderCopy(m_sdl, k.texture, &src, k.cut() ? &at : nullptr);
    SDL_SetTextureColorMod(k.texture, r, g, b);
    SDL_SetTextureAlphaMod(k.texture, a);
    SDL_SetTextureBlendMode(k.texture, mode);
    SDL_SetRenderTarget(m_sdl, target);
    SDL_RenderSetClipRect(m_sdl, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(copy, k.blend == static_cast<int>(BlendMode::Add) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    return copy;
}

bool QuadCache::IsQuads(const DrawCommand& cmd, const int* idx) {
    if (cmd.vertexCount == 0 || cmd.vertexCount % 4 != 0 || cmd.indexCount != cmd.vertexCount / 4 * 6)
        return false;
    // The corner order Mesh::AddQuad writes: top-left, bottom-left, bottom-right, top-right.
    static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < cmd.indexCount; ++i)
        if (idx[i] != i / 6 * 4 + kQuad[i % 6]) return false;
    return true;
}

bool QuadCache::SdlCopies(const SDL_Vertex* verts) {
    const SDL_Vertex &tl = verts[0], &bl = verts[1], &br = verts[2], &tr = verts[3];
    if (tl.position.x != bl.position.x || br.position.x != tr.position.x || tl.position.y != tr.position.y ||
        bl.position.y != br.position.y || !(tl.position.x < br.position.x) || !(tl.position.y < br.position.y))
        return false;
    if (!SameColor(tl.color, bl.color) || !SameColor(tl.color, br.color) || !SameColor(tl.color, tr.color)) return false;
    const float u0 = tl.tex_coord.x, v0 = tl.tex_coord.y, u1 = br.tex_coord.x, v1 = br.tex_coord.y;
    if (bl.tex_coord.x != u0 || bl.tex_coord.y != v1 || tr.tex_coord.x != u1 || tr.tex_coord.y != v0) return false;
    return u0 >= 0 && u0 < u1 && u1 <= 1 && v0 >= 0 && v0 < v1 && v1 <= 1;
}

SDL_Texture* QuadCache::CopyFor(const DrawCommand& cmd, const SDL_Vertex* verts, long long frame, SDL_FRect& dst) {
    if (!SdlCopies(verts)) return nullptr;
    const SDL_Vertex &tl = verts[0], &br = verts[2];
    const float u0 = tl.tex_coord.x, v0 = tl.tex_coord.y, u1 = br.tex_coord.x, v1 = br.tex_coord.y;

    // The rectangles SDL's renderer works out for such a quad.
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(cmd.texture, nullptr, nullptr, &texW, &texH) != 0) return nullptr;
    const SDL_FRect d{tl.position.x, tl.position.y, br.position.x - tl.position.x, br.position.y - tl.position.y};
    Key k{};
    k.texture = cmd.texture;
    k.sx = static_cast<int>(u0 * texW);
    k.sy = static_cast<int>(v0 * texH);
    k.sw = static_cast<int>(u1 * texW - k.sx);
    k.sh = static_cast<int>(v1 * texH - k.sy);
    const int dx = static_cast<int>(d.x), dy = static_cast<int>(d.y);
    k.dw = std::max(static_cast<int>(d.w), 1);
    k.dh = std::max(static_cast<int>(d.h), 1);
    k.color = Pack(tl.color);
    k.blend = static_cast<int>(cmd.blend);
    if (k.sw <= 0 || k.sh <= 0) return nullptr;
    // A plain 1:1 copy is SDL's fast path already.
    if (k.sw == k.dw && k.sh == k.dh && k.color == 0xFFFFFFFFu) return nullptr;
    // A quad the clip cuts: SDL scales it around the cut, and so its copy is made.
    const SDL_Rect& c = cmd.clip;
    SDL_Rect inside{dx, dy, k.dw, k.dh};
    if (dx < c.x || dy < c.y || dx + k.dw > c.x + c.w || dy + k.dh > c.y + c.h) {
        // Cut by a clip that starts at the output's corner only (the canvas filling the window):
        // the cut inside a letterbox lands a pixel otherwise than SDL's own.
        if (c.x != 0 || c.y != 0) return nullptr;
        const SDL_Rect whole = inside;
        if (!SDL_IntersectRect(&whole, &c, &inside)) return nullptr;
        k.cx = dx - inside.x;
        k.cy = dy - inside.y;
        k.cw = inside.w;
        k.ch = inside.h;
    }

    SDL_Texture* copy = nullptr;
    // A plain copy is drawn as SDL draws the quad: the same stretch, then its blend (the linear
    // stretch is SDL's first step only when it blends afterwards; 1:1 quads it blits at once).
    const bool canBePlain = !(k.sw == k.dw && k.sh == k.dh) && [&] {
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        return SDL_GetTextureScaleMode(cmd.texture, &mode) == 0 && mode == SDL_ScaleModeLinear;
    }();
    if (!k.cut()) copy = Steady(k, frame);
    if (!copy && canBePlain) {
        Key plain = k;
        plain.color = 0;
        plain.plain = true;
        copy = Steady(plain, frame);
        if (copy) {
            SDL_SetTextureColorMod(copy, tl.color.r, tl.color.g, tl.color.b);
            SDL_SetTextureAlphaMod(copy, tl.color.a);
        }
    }
    if (!copy) return nullptr;
    // SDL's own copy of the quad would leave its tint on the texture, and its triangles drawn
    // later with that texture take the tint on: keep that as it was.
    SDL_SetTextureColorMod(cmd.texture, tl.color.r, tl.color.g, tl.color.b);
    SDL_SetTextureAlphaMod(cmd.texture, tl.color.a);
    dst = k.cut() ? SDL_FRect{static_cast<float>(inside.x), static_cast<float>(inside.y), static_cast<float>(inside.w),
                              static_cast<float>(inside.h)}
                  : d;
    return copy;
}

SDL_Texture* QuadCache::Steady(const Key& k, long long frame) {
    auto [it, fresh] = m_entries.try_emplace(k);
    Entry& e = it->second;
    // One sprite drawn many times a frame (the board's tiles) is one quad here.
    if (fresh || e.lastUsed != frame) e.streak = !fresh && e.lastUsed == frame - 1 ? e.streak + 1 : 1;
    e.lastUsed = frame;
    if (e.copy) return e.copy;
    // Animated quads change every frame or two: not worth a copy.
    if (e.streak < kSteadyFrames) return nullptr;
    const size_t bytes = static_cast<size_t>(k.copyW()) * static_cast<size_t>(k.copyH()) * 4;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_sdl, &outW, &outH);
    const size_t budget = static_cast<size_t>(std::max(outW, 1)) * static_cast<size_t>(std::max(outH, 1)) * 4 *
                          static_cast<size_t>(kBudgetScreens);
    // Full: SDL draws it itself until copies of quads no longer shown are let go.
    if (m_bytes + bytes > budget) return nullptr;
    if (m_madeFrame != frame) {
        m_madeFrame = frame;
        m_madeBytes = 0;
    }
    const size_t perFrame = budget / kBudgetScreens * kMadePerFrameScreens;
    if (m_madeBytes > 0 && m_madeBytes + bytes > perFrame) return nullptr;
    e.copy = Make(k);
    if (!e.copy) return nullptr;
    m_bytes += bytes;
    m_madeBytes += bytes;
    return e.copy;
}

}  // namespace engine
