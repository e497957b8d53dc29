#pragma once
// Draws the world with an SDL_Renderer: the reference canvas (1080 × 1920 units, origin at the
// centre, y up) is mapped onto the output letterboxed. Every visible drawable of the DrawList
// emits textured triangles into the frame's DrawCommands; at the end of the frame they are drawn
// (SDL_RenderGeometry, batched while texture, blend mode and clip stay the same), or, when they
// are the same as the last frame's, nothing is drawn at all.
#include <SDL.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/DrawCommands.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

class ArtReader;
class Bitmap;
class PixelSource;
class QuadCache;
class TextCache;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return m_sdl; }

    // --- the canvas on the output ---
    void SetOutputSize(int pixelWidth, int pixelHeight);
    int outputWidth() const { return m_outW; }
    int outputHeight() const { return m_outH; }
    // Output pixels per canvas unit (0.5 for the default 540 × 960 window).
    float pixelsPerUnit() const { return m_scale; }
    Vec2 CanvasToPixel(Vec2 p) const { return {m_originX + p.x * m_scale, m_originY - p.y * m_scale}; }
    Vec2 PixelToCanvas(Vec2 p) const { return {(p.x - m_originX) / m_scale, (m_originY - p.y) / m_scale}; }
    // The canvas area in output pixels; outside it are the letterbox bars.
    SDL_Rect canvasPixelRect() const { return m_canvasPx; }

    Color clearColor{24 / 255.0f, 20 / 255.0f, 36 / 255.0f, 1};
    Color letterboxColor{0, 0, 0, 1};

    DrawList& drawList() { return m_list; }
    // Builds the draw list and has every visible entry emit its geometry; draws it unless it is
    // the picture already on the output. True when something new was drawn.
    bool RenderWorld();
    // The next RenderWorld draws even an unchanged picture (the window was exposed, a capture).
    void RequestRedraw() { m_redraw = true; }
    // This frame's commands (after RenderWorld: the picture on the output).
    const DrawCommands& commands() const { return m_cmds; }

    // --- for drawables, while drawing ---
    // The texture of a bitmap (uploaded on first use and kept while the bitmap lives).
    SDL_Texture* GetTexture(const std::shared_ptr<Bitmap>& bitmap, TextureVariant variant = TextureVariant::Normal);
    // A grey or white copy of only the part of a bitmap that the mesh samples (one sprite of a big
    // atlas page), the mesh's texture coordinates moved onto it in place; the whole bitmap's copy
    // when the mesh samples most of it. Null when it cannot be made.
    // `samples` (the mesh by default) is what decides the part: a band drawn over a sprite uses the
    // sprite's copy.
    SDL_Texture* GetVariantTexture(const std::shared_ptr<Bitmap>& bitmap, TextureVariant variant, Mesh& mesh,
                                   const Mesh* samples = nullptr);
    // Copies of parts are made by default where the driver holds the textures; the software
    // renderer cuts its quads at whole texels, so moved coordinates may land a texel over: off
    // there unless asked for (a window's, but not a headless run's pictures).
    void SetPartCopies(bool on) { m_partCopiesOn = on; }
    // Drops the uploaded copies of a bitmap whose pixels were redrawn.
    void InvalidateTexture(const Bitmap* bitmap);
    // The art of a source (an atlas's pieces, one creature, one map's background) lives and goes
    // as a whole: unused for this many frames it is let go (another region's monsters).
    static constexpr long long kUnusedFrames = 600;
    // Art that came back within kReturnFrames of being let go is used often (the interface, a
    // spell's effect, this region's monsters): it stays until unused for kOftenUnusedFrames.
    // Grey and white copies of a source's pieces stay while its art does, that long at least.
    static constexpr long long kReturnFrames = 3 * 60 * 60;
    static constexpr long long kOftenUnusedFrames = 60 * 60;
    // For kPlaceFrames after the player went somewhere else (ArtAhead::PlaceChanged), new art
    // coming in lets go at once the art not used often and not drawn for kStaleFrames (the
    // region just left), instead of leaving it to wait out its kUnusedFrames.
    static constexpr long long kPlaceFrames = 600;
    static constexpr long long kStaleFrames = 60;
    // Art read ahead of need stays at least this long before it is first drawn.
    static constexpr long long kAheadFrames = 30 * 60;
    // Reads the source's art on a worker thread and uploads it in a later frame (one source a
    // frame), so that the frame that first draws it only draws. Does nothing for art that is
    // already up (it is kept for kAheadFrames) or in a run without a renderer.
    void ReadAhead(const std::shared_ptr<PixelSource>& source);
    // How long the output keeps a new size before the art is painted again for it.
    static constexpr Uint64 kRescaleDelayMs = 300;
    // After this much art was let go the heap's free pages go back to the system, at most once
    // a minute of frames: a trim takes a millisecond or two.
    static constexpr size_t kTrimAfterBytes = 1 << 20;
    static constexpr long long kTrimEveryFrames = 3600;
    // And once this many frames after a scene change's leftovers went, when the new scene has
    // settled (a map change comes about once a minute).
    static constexpr long long kTrimAfterSceneFrames = 120;
    // Local-space mesh under the entry's world matrix; vertex alpha is multiplied by alphaScale.
    void DrawMesh(const Mesh& mesh, const DrawEntry& entry, SDL_Texture* texture, BlendMode blend = BlendMode::Blend,
                  float alphaScale = 1.0f, Vec2 localOffset = {});
    TextCache& textCache() { return *m_text; }
    // Another scene replaced the one drawn: once the new one has been drawn for a couple of
    // frames, the text blocks and stretched copies that only the old scene drew go at once
    // instead of waiting out their idle time beside the new scene's.
    void SceneChanged() { m_sceneChangedFrame = m_frame; }
    static constexpr long long kStaleAfterFrames = 2;
    long long frame() const { return m_frame; }

    struct Stats {
        int entries = 0;     // in the draw list
        int drawn = 0;       // entries that emitted geometry
        int batches = 0;     // SDL_RenderGeometry calls
        int triangles = 0;
        int textures = 0;    // bitmap textures alive
        int copies = 0;      // quads drawn from a stretched and tinted copy
        int covered = 0;     // commands not drawn: an opaque full-screen picture lies over them
        bool unchanged = false;  // the picture was the last frame's: nothing drawn
        double buildMs = 0;      // the draw list, every drawable's geometry, textures made and freed
        double textureMs = 0;    // of which textures: art read or painted, text rasterized, uploads, frees
        double submitMs = 0;     // the commands handed to SDL
        int artRead = 0;         // sources read back or painted on this thread, for this frame's drawing
        int artAhead = 0;        // sources read ahead on the worker and uploaded
    };
    const Stats& stats() const { return m_stats; }
    // Bytes of the textures alive now: art (with its grey and white copies and, on the software
    // renderer, its stretched and tinted copies) and text blocks.
    size_t artTextureBytes() const;
    size_t textTextureBytes() const;
    // What the renderer's caches hold, each on its own (a long run's memory log).
    struct Memory {
        size_t uploadBytes = 0;  // art uploads with their whole-page grey and white copies
        size_t partBytes = 0;    // grey and white copies of single sprites
        size_t quadBytes = 0;    // stretched and tinted copies (software renderer)
        size_t textBytes = 0;
        size_t uploads = 0, parts = 0, quads = 0, texts = 0;  // how many of each
        size_t batchBytes = 0;   // the vertex and index buffers kept between frames
        long long heapTrims = 0;  // times the heap's free pages went back after art was let go
    };
    Memory memory() const;

private:
    // How a source's art has been used: its textures go together.
    struct SourceUse {
        std::weak_ptr<PixelSource> source;
        long long lastUsed = 0;
        long long letGo = -1;       // the frame its art was last let go for being unused
        long long aheadUntil = -1;  // read ahead: kept until then, drawn or not
        bool often = false;
    };
    struct TextureEntry {
        std::weak_ptr<Bitmap> bitmap;
        SDL_Texture* tex[3] = {nullptr, nullptr, nullptr};
        unsigned generation = 0;
        long long lastUsed = 0;
        SourceUse* use = nullptr;  // null for art without a source
    };
    SourceUse& UseOf(const std::shared_ptr<PixelSource>& source);
    // Whether a source's art should go now: unused for its kind's frames, or stale when new art came.
    bool Unused(const SourceUse& use, long long frames) const;
    // A source's art came in (read here or ahead): it may be used often; stale art may go.
    void ArtCameIn(SourceUse& use);
    // One finished read of the worker: its pixels uploaded.
    void TakeReadAhead();
    // A grey or white copy of a rectangle of a bitmap's pixels.
    struct PartKey {
        const Bitmap* bitmap;
        unsigned generation;
        int variant, x, y, w, h;
        bool operator<(const PartKey& o) const;
    };
    struct PartCopy {
        std::weak_ptr<Bitmap> bitmap;
        SDL_Texture* tex = nullptr;
        long long lastUsed = 0;
    };
    // Pixels given back by their source for copies stay until the frame ends.
    bool HoldPixels(const std::shared_ptr<Bitmap>& bitmap);
    void ReleaseHeldPixels();
    void Flush();
    // Draws the frame's commands (software quads through the copies, the rest batched).
    void Submit();
    // The last command that covers the whole canvas with opaque pixels (0 when none does).
    size_t FirstUncovered() const;
    // What SDL would have left on the textures of commands that are not drawn.
    void PassOver(const DrawCommand& cmd);
    // indexShift: added to the command's indices (a quad taken out of a longer command).
    void AddToBatch(const DrawCommand& cmd, int indexShift = 0);
    // Textures are freed after the frame that may still name them.
    void Release(SDL_Texture* texture);
    void FreeReleased();
    void ReleaseEntry(TextureEntry& e);
    // The entry of a bitmap, emptied when it held another bitmap's or older pixels' uploads.
    TextureEntry& EntryFor(const std::shared_ptr<Bitmap>& bitmap);
    // Pixels that were let go come back from their source; its other pictures are uploaded while
    // they are here, then all of them let their pixels go again.
    void RestoreAndUpload(Bitmap& bitmap);
    // A display that changed size for a while gets its art painted again at the scale it needs.
    void FollowDisplayScale();
    // Every repaintable texture (a new scale), or those unused for their source's frames; with
    // `stale`, also the art of sources not often used that was not drawn for kStaleFrames.
    void ReleaseRepaintable(bool onlyUnused, bool stale = false);
    // `consume`: the pixels are let go right after, so they are converted where they are.
    SDL_Texture* Upload(Bitmap& bmp, TextureVariant variant, bool consume = false);
    bool ClipPixels(int clip, SDL_Rect& out) const;

    SDL_Renderer* m_sdl;
    int m_outW = 0, m_outH = 0;
    float m_scale = 1, m_originX = 0, m_originY = 0;
    SDL_Rect m_canvasPx{0, 0, 0, 0};
    DrawList& m_list;
    std::unordered_map<const Bitmap*, TextureEntry> m_textures;
    std::unordered_map<const PixelSource*, SourceUse> m_sources;  // nodes stay put: entries point at them
    std::unique_ptr<ArtReader> m_reader;
    std::map<PartKey, PartCopy> m_partCopies;
    bool m_partCopiesOn = true;
    std::vector<std::shared_ptr<Bitmap>> m_heldPixels;
    std::unique_ptr<TextCache> m_text;
    std::unique_ptr<QuadCache> m_quads;  // software renderers only
    std::vector<SDL_Texture*> m_released;
    std::unordered_map<SDL_Texture*, bool> m_opaque;  // uploads with no transparent pixel
    DrawCommands m_cmds, m_shown;
    // Textures made or freed: a picture with the same commands may still look different.
    unsigned long long m_textureChanges = 0, m_shownTextureChanges = ~0ull;
    int m_shownW = 0, m_shownH = 0;
    bool m_redraw = true;
    long long m_frame = 0;
    long long m_sceneChangedFrame = -1;  // the last frame drawn of the scene left, until its leftovers go
    long long m_meshCalls = 0;
    Stats m_stats;
    bool m_repaintable = false;  // some texture shows art that a source can paint again
    bool m_artCameIn = false;    // this frame, soon after a change of place: stale art goes at its end
    unsigned m_placeChanges = 0;  // ArtAhead's count of place changes last seen
    long long m_placeUntil = -1;  // until this frame, art coming in lets the stale art go
    size_t m_artFreedBytes = 0;  // art textures let go since the heap was last trimmed
    long long m_heapTrims = 0;
    long long m_lastTrimFrame = -kTrimEveryFrames;
    long long m_trimAtFrame = -1;  // a trim due after a scene change
    float m_pendingScale = 0;
    Uint64 m_pendingSince = 0;

    // The open batch.
    std::vector<SDL_Vertex> m_verts;
    std::vector<int> m_indices;
    SDL_Texture* m_batchTex = nullptr;
    BlendMode m_batchBlend = BlendMode::Blend;
    SDL_Rect m_batchClip{0, 0, 0, 0};
    bool m_batchOpen = false;
};

}  // namespace engine
