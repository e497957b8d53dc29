/*
 * Keeps rasterized texts under their style's hash and stamps each with the current frame number
 * whenever Get returns it. EndFrame sets that number and now and then drops idle entries, while
 * DropUnusedAfter drops them at once. Textures go through Free, also on destruction, so whatever
 * `release` refers to must still be alive then.
 */
#include "engine/render/TextCache.h"

#include "engine/Log.h"

namespace engine {

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (auto& [h, e] : m_entries)
        Free(e.block.texture);
    m_entries.clear();
}

const TextBlock* TextCache::Get(const TextStyle& style, uint64_t hash) {
    auto it = m_entries.find(hash);
    if (it != m_entries.end()) {
        if (it->second.style == style) {
            it->second.lastUsed = m_frame;
            // Being asked for counts as use even when the block has no texture. The returned
            // pointer holds until its entry is erased, as the map's nodes do not move.
            return it->second.block.texture ? &it->second.block : nullptr;
        }
        // Two styles with one hash: the newer one takes the slot.
        Free(it->second.block.texture);
        m_entries.erase(it);
    }
    Entry e;
    e.style = style;
    e.lastUsed = m_frame;
    TextImage img;
    ++m_rasterizations;
    const Uint64 started = SDL_GetPerformanceCounter();
    if (m_sdl && RasterizeText(style, img) && img.width > 0 && img.height > 0) {
        SDL_Texture* tex =
            SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (tex) {
            SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            e.block = {tex, img.width, img.height, img.padLeft, img.padTop, img.padRight, img.padBottom,
                       img.contentWidth, img.contentHeight, img.pixelSize};
        } else {
            Log::Error("[TextCache] cannot create a text texture: {0}", SDL_GetError());
        }
    }
    m_rasterMs += static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                  static_cast<double>(SDL_GetPerformanceFrequency());
    // A failed text is stored too, with a null texture, so asking for it every frame does not
    // rasterize it every frame.
    auto [pos, ok] = m_entries.emplace(hash, std::move(e));
    return pos->second.block.texture ? &pos->second.block : nullptr;
}

size_t TextCache::bytes() const {
    size_t n = 0;
    for (const auto& [h, e] : m_entries)
        if (e.block.texture) n += static_cast<size_t>(e.block.width) * static_cast<size_t>(e.block.height) * 4;
    return n;
}

void TextCache::DropUnusedAfter(long long frame) {
    // A block drawn in the frame after EndFrame(frame) carries that frame's number.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.lastUsed >= frame) {
            ++it;
            continue;
        }
        Free(it->second.block.texture);
        it = m_entries.erase(it);
    }
}

void TextCache::EndFrame(long long frame, long long framesToKeep) {
    m_frame = frame;
    // Sweeps run only on multiples of 120. With 600 frames to keep, a block last used in frame 10
    // survives the sweep at 600 (590 idle) and goes at 720.
    if (frame % 120 != 0) return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (frame - it->second.lastUsed > framesToKeep) {
            Free(it->second.block.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
