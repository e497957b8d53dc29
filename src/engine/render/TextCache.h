#pragma once
// Rendered text blocks as textures, shared by content: texts with the same string, size, colour
// baking, box and effects use one texture. Blocks unused for a while are freed.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/render/TextLayout.h"

namespace engine {

struct TextBlock {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    int padLeft = 0, padTop = 0, padRight = 0, padBottom = 0;
    int contentWidth = 0, contentHeight = 0;
    int pixelSize = 0;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* sdl) : m_sdl(sdl) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The block of a style (hash = HashTextStyle(style)); nullptr when it cannot be drawn.
    const TextBlock* Get(const TextStyle& style, uint64_t hash);
    // Frees blocks not used in the last framesToKeep frames (checked now and then).
    void EndFrame(long long frame, long long framesToKeep = 600);
    // Frees the blocks not drawn in any frame after `frame` (the frames EndFrame counts).
    void DropUnusedAfter(long long frame);
    void Clear();
    // How a texture is let go (the renderer frees it after the frame that may still draw it).
    std::function<void(SDL_Texture*)> release;
    size_t size() const { return m_entries.size(); }
    // Bytes of the blocks' textures.
    size_t bytes() const;
    // Texts rasterized since the cache was made (a benchmark's steady state shows none).
    long long rasterizations() const { return m_rasterizations; }
    // Milliseconds spent rasterizing and uploading since the cache was made.
    double rasterMs() const { return m_rasterMs; }

private:
    void Free(SDL_Texture* texture) {
        if (!texture) return;
        if (release)
            release(texture);
        else
            SDL_DestroyTexture(texture);
    }
    struct Entry {
        TextStyle style;
        TextBlock block;
        long long lastUsed = 0;
    };
    SDL_Renderer* m_sdl;
    std::unordered_map<uint64_t, Entry> m_entries;
    long long m_frame = 0;
    long long m_rasterizations = 0;
    double m_rasterMs = 0;
};

}  // namespace engine
