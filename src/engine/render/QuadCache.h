#pragma once
// Software rendering only: SDL's rasterizer draws an axis-aligned textured quad as a copy, but a
// copy that scales or tints goes through its slowest paths every frame (a temporary surface, a
// linear stretch, a per-pixel tint). A quad drawn the same way two frames running gets a texture
// of its own, stretched and tinted once by SDL itself, which is then copied 1:1 and only blended.
// Only quads that stay the same for a few frames get one (a fading popup changes its tint every
// frame or two, and each tint would be a copy of its own), and the copies together hold at most
// a few screens' worth of pixels.
// While a quad's tint changes (a popup fading in), and for a quad the clip cuts (a frame reaching
// past the screen's edge), the copy is stretched only, by SDL with the same cut, and the 1:1 copy
// to the output tints and blends it: exactly the two steps SDL takes itself, at the cost of the
// second only.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

struct DrawCommand;

class QuadCache {
public:
    explicit QuadCache(SDL_Renderer* sdl) : m_sdl(sdl) {}
    ~QuadCache() { Clear(); }
    QuadCache(const QuadCache&) = delete;
    QuadCache& operator=(const QuadCache&) = delete;

    // Whether the command is nothing but quads as Mesh::AddQuad writes them (a sprite, a
    // nine-sliced panel, a text block).
    static bool IsQuads(const DrawCommand& cmd, const int* indices);
    // Whether SDL's renderer draws this quad (four vertices as AddQuad writes them) as a copy:
    // unturned, unmirrored, one colour, texture coordinates inside the texture.
    static bool SdlCopies(const SDL_Vertex* quad);
    // The copy to draw one of those quads (its four vertices) with, 1:1 at `dst`; null leaves it
    // to the caller (a rotated or tinted-by-corner quad, one the clip cuts, one seen only once).
    SDL_Texture* CopyFor(const DrawCommand& cmd, const SDL_Vertex* quad, long long frame, SDL_FRect& dst);
    // A texture goes away: its copies go with it.
    void Forget(SDL_Texture* texture);
    // Copies not drawn for a while are freed.
    void EndFrame(long long frame);
    // Frees the copies not drawn in any frame after `frame`.
    void DropUnusedAfter(long long frame);
    void Clear();
    size_t size() const { return m_entries.size(); }
    // Bytes of the copies alive.
    size_t bytes() const { return m_bytes; }
    // Frames running a quad is drawn the same way before it gets a copy.
    static constexpr int kSteadyFrames = 3;
    // The copies hold at most this many outputs' worth of pixels.
    static constexpr int kBudgetScreens = 3;
    // A frame makes at most an output's worth of new copies (and always one): a window whose
    // quads all turn steady at once gets its copies over a few frames, not in one long frame.
    static constexpr int kMadePerFrameScreens = 1;

private:
    struct Key {
        SDL_Texture* texture;
        int sx, sy, sw, sh;  // the source rectangle, texels
        int dw, dh;          // the size on the output
        uint32_t color;      // the tint, RGBA
        int blend;
        // A quad the clip cuts: its place in the part of it inside the clip, and that part's
        // size (all 0 for a whole quad). The copy is of that part only.
        int cx = 0, cy = 0, cw = 0, ch = 0;
        // Stretched only: the tint and the blend are left to the 1:1 copy to the output, as SDL
        // itself blends what it stretched (color is then 0).
        bool plain = false;
        bool operator==(const Key& o) const {
            return texture == o.texture && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && dw == o.dw &&
                   dh == o.dh && color == o.color && blend == o.blend && cx == o.cx && cy == o.cy && cw == o.cw &&
                   ch == o.ch && plain == o.plain;
        }
        bool cut() const { return cw > 0; }
        int copyW() const { return cut() ? cw : dw; }
        int copyH() const { return cut() ? ch : dh; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;  // null until steady
        long long lastUsed = 0;
        int streak = 0;  // frames running it was drawn
    };
    SDL_Texture* Make(const Key& k);
    // The copy of a key once it was drawn kSteadyFrames running and fits the budgets; null before.
    SDL_Texture* Steady(const Key& k, long long frame);
    void Free(const Key& k, Entry& e);

    SDL_Renderer* m_sdl;
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    size_t m_bytes = 0;
    long long m_madeFrame = -1;
    size_t m_madeBytes = 0;  // of copies made in m_madeFrame
};

}  // namespace engine
