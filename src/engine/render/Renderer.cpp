/*
 * Turns the drawables of the shared draw list into SDL textures and triangles, frame by frame. A
 * frame first records commands (texture, blend, clip, vertices), and the recorded list reaches SDL
 * afterwards, and only if it differs from the one shown last. Textures are made from bitmaps on
 * demand or from art read ahead, are stamped with the frame that used them, and are let go after
 * long disuse. Recorded commands hold bare texture pointers, so a released texture waits in a
 * queue and is destroyed at the end of the frame, after submission. The frame counter ties these
 * together: it must advance before anything is stamped or judged unused.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/FrameTrace.h"
#include "engine/Log.h"
#include "engine/ReferenceSize.h"
#include "engine/gfx/ArtReader.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelSource.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Fonts.h"
#include "engine/render/QuadCache.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {
// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
// Counts four bytes a pixel; a null texture or a failed query counts as zero, so callers can sum
// empty variant slots without a check.
size_t BytesOf(SDL_Texture* t) {
    int w = 0, h = 0;
    return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : 0;
}
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
double MsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// Takes the output size at once so that the canvas mapping is valid before the first frame;
// RenderWorld compares it again on each frame.
Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl), m_list(DrawList::Shared()), m_text(std::make_unique<TextCache>(sdl)) {
    int w = 0, h = 0;
    if (m_sdl && SDL_GetRendererOutputSize(m_sdl, &w, &h) == 0) SetOutputSize(w, h);
    // Textures the text cache gives up join the same queue as the others, so commands already
    // recorded this frame can still draw them.
    m_text->release = [this](SDL_Texture* t) { Release(t); };
    // The quad cache is made only for a software renderer that can also draw into textures;
    // elsewhere m_quads stays null and Submit batches triangles.
    SDL_RendererInfo info{};
    if (m_sdl && SDL_GetRendererInfo(m_sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE))
        m_quads = std::make_unique<QuadCache>(m_sdl);
    // The two kinds of copy exclude each other here: with a quad cache, GetVariantTexture falls
    // back to a variant of the whole page.
    m_partCopiesOn = !m_quads;
    if (m_sdl) ArtAhead::Listen(true);
}

// The order matters: the worker stops first, then the caches hand over their textures, and the
// queue is freed last. m_quads must still exist at that point, because FreeReleased tells it about
// each texture.
Renderer::~Renderer() {
    m_reader.reset();  // joins the worker
    if (m_sdl) ArtAhead::Listen(false);
    m_text.reset();
    for (auto& [bmp, e] : m_textures) ReleaseEntry(e);
    for (auto& [key, copy] : m_partCopies) Release(copy.tex);
    if (m_quads) m_quads->Clear();
    FreeReleased();
}

// Queues the texture instead of destroying it, since this frame's commands may still point at it.
// The opaque mark goes now, so a later texture at the same address cannot inherit it, and the
// change count keeps RenderWorld from taking equal pointers for equal pictures.
void Renderer::Release(SDL_Texture* texture) {
    if (!texture) return;
    m_opaque.erase(texture);
    m_released.push_back(texture);
    ++m_textureChanges;
}

void Renderer::FreeReleased() {
    for (SDL_Texture* t : m_released) {
        // The quad cache may hold copies made from this texture, so it has to hear of it before
        // the pointer goes dead.
        if (m_quads) m_quads->Forget(t);
        SDL_DestroyTexture(t);
    }
    m_released.clear();
}

// Fits the reference canvas inside the output with one scale and centres it. If the reference were
// 1000x500, an output of 2000x1500 would give ratios 2 and 3, so the scale is 2, the canvas
// 2000x1000, and bars of 250 pixels lie above and below. Sizes are held to at least 1, so a
// minimized window cannot make the scale zero.
void Renderer::SetOutputSize(int w, int h) {
    m_outW = std::max(1, w);
    m_outH = std::max(1, h);
    m_scale = std::min(m_outW / kReferenceWidth, m_outH / kReferenceHeight);
    m_originX = m_outW * 0.5f;
    m_originY = m_outH * 0.5f;
    int cw = static_cast<int>(std::lround(kReferenceWidth * m_scale));
    int ch = static_cast<int>(std::lround(kReferenceHeight * m_scale));
    m_canvasPx = {(m_outW - cw) / 2, (m_outH - ch) / 2, cw, ch};
}

// --- textures ------------------------------------------------------------------

void Renderer::ReleaseEntry(TextureEntry& e) {
    // Clears each variant slot as well, so the next GetTexture uploads again rather than returning
    // a queued texture.
    for (auto*& t : e.tex)
        if (t) {
            Release(t);
            t = nullptr;
        }
}

// Converts premultiplied pixels to straight alpha, applies the variant and uploads the result.
// With consume set, the conversion overwrites the bitmap's own pixels and then drops them, which
// saves a copy but suits only pixels that can be restored or are temporary.
SDL_Texture* Renderer::Upload(Bitmap& bmp, TextureVariant variant, bool consume) {
    if (!bmp.hasPixels()) return nullptr;  // laid out without a picture (a run that never draws)
    SDL_Texture* tex =
        SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bmp.width(), bmp.height());
    if (!tex) {
        Log::Error("[Renderer] cannot create a {0}x{1} texture: {2}", bmp.width(), bmp.height(), SDL_GetError());
        return nullptr;
    }
    // Straight alpha for SDL_BLENDMODE_BLEND, which every renderer (the software one too) supports.
    const size_t count = static_cast<size_t>(bmp.width()) * static_cast<size_t>(bmp.height());
    std::vector<uint32_t> copy(consume ? 0 : count);
    uint32_t* px = consume ? bmp.pixels() : copy.data();
    const uint32_t* src = bmp.pixels();
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = src[i];
        uint32_t a = p >> 24;
        // Tracks whether the whole picture has full alpha; FirstUncovered relies on this mark to
        // skip what lies beneath.
        opaque = opaque && a == 255;
        if (a == 0) {
            // Empty pixels of a white variant still carry white, because the linear filter mixes
            // their colour into the edges and black would darken the outline.
            px[i] = variant == TextureVariant::White ? 0x00FFFFFFu : 0u;
            continue;
        }
        // Most of a picture is opaque: multiplied by one, it is already straight.
        if (a == 255 && variant == TextureVariant::Normal) {
            px[i] = p;
            continue;
        }
        // Divides by alpha with rounding: a stored red of 64 at alpha 128 gives (64 * 255 + 64) /
        // 128 = 128. The cap at 255 catches a colour larger than its alpha. Alpha is never zero
        // here, as that case has already been handled.
        uint32_t r = std::min(255u, (((p >> 16) & 0xFF) * 255 + a / 2) / a);
        uint32_t g = std::min(255u, (((p >> 8) & 0xFF) * 255 + a / 2) / a);
        uint32_t b = std::min(255u, ((p & 0xFF) * 255 + a / 2) / a);
        if (variant == TextureVariant::Gray) {
            // The weights add up to 256, so the shift by 8 keeps full white at 255.
            uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
            r = g = b = l;
        } else if (variant == TextureVariant::White) {
            r = g = b = 255;
        }
        px[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    SDL_UpdateTexture(tex, nullptr, px, bmp.width() * 4);
    if (consume) bmp.DropPixels();
    if (opaque) m_opaque[tex] = true;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// Returns the entry of this bitmap at its current generation, emptying it first if it belonged to
// an earlier bitmap or to older contents. Callers can therefore treat a filled slot as up to date.
Renderer::TextureEntry& Renderer::EntryFor(const std::shared_ptr<Bitmap>& bitmap) {
    TextureEntry& e = m_textures[bitmap.get()];
    // Another bitmap may have been made at the address of a freed one.
    bool same = !e.bitmap.owner_before(bitmap) && !bitmap.owner_before(e.bitmap);
    if (!same || e.bitmap.expired() || e.generation != bitmap->generation()) {
        ReleaseEntry(e);
        e.bitmap = bitmap;
        e.generation = bitmap->generation();
        // The entry keeps a pointer into m_sources, so GetTexture can stamp the source without a
        // second lookup. The records there must stay at a fixed address for as long as entries
        // point to them.
        e.use = bitmap->source() ? &UseOf(bitmap->source()) : nullptr;
    }
    return e;
}

// Finds the usage record shared by the pages of one source, so drawing one page keeps its sibling
// pages from counting as unused.
Renderer::SourceUse& Renderer::UseOf(const std::shared_ptr<PixelSource>& source) {
    SourceUse& use = m_sources[source.get()];
    if (use.source.owner_before(source) || source.owner_before(use.source) || use.source.expired()) {
        use = SourceUse{};  // another source at a freed one's address
        use.source = source;
    }
    return use;
}

// Art asked for ahead is protected until its deadline, even if it was never drawn. Past that, art
// last used in frame 100 with a limit of 60 is still kept in frame 160 and counts as unused from
// frame 161.
bool Renderer::Unused(const SourceUse& use, long long frames) const {
    return m_frame > use.aheadUntil && m_frame - use.lastUsed > frames;
}

// Art that returns soon after being let go is marked as often used and from then on gets its own
// time limit in ReleaseRepaintable. Arrivals shortly after a change of place also ask for a
// release pass at the end of this frame; a negative letGo means it was never let go.
void Renderer::ArtCameIn(SourceUse& use) {
    if (use.letGo >= 0 && m_frame - use.letGo <= kReturnFrames) use.often = true;
    if (m_frame <= m_placeUntil) m_artCameIn = true;
}

// Extends the protection of the source first, even when nothing has to be read. The worker is
// asked only if some live page lacks a normal texture of its current generation; a source without
// live pages asks for nothing.
void Renderer::ReadAhead(const std::shared_ptr<PixelSource>& source) {
    if (!m_sdl || !source) return;
    SourceUse& use = UseOf(source);
    use.aheadUntil = m_frame + kAheadFrames;
    bool up = true;
    for (const auto& weak : source->bitmaps()) {
        auto b = weak.lock();
        if (!b) continue;
        auto it = m_textures.find(b.get());
        if (it == m_textures.end() || !it->second.tex[0] || it->second.generation != b->generation() ||
            it->second.bitmap.lock() != b) {
            up = false;
            break;
        }
    }
    if (up) return;
    if (!m_reader) m_reader = std::make_unique<ArtReader>();
    m_reader->Ask(source);
}

// Takes at most one finished read per frame, which spreads the cost of uploading over several
// frames.
void Renderer::TakeReadAhead() {
    if (!m_reader) return;
    std::optional<ArtReader::Done> done = m_reader->Take();
    if (!done) return;
    const std::shared_ptr<PixelSource>& source = done->source;
    // Found nothing (not in the cache): the frame that draws it paints it.
    if (done->pixels.empty() || !source->AdoptRead(std::move(done->pixels), done->scale)) return;
    const Uint64 started = SDL_GetPerformanceCounter();
    const std::string traced = FrameTrace::enabled() ? source->name() : std::string();
    FrameTrace::Scope trace("art ahead", traced);
    for (const auto& weak : source->bitmaps()) {
        std::shared_ptr<Bitmap> b = weak.lock();
        if (!b || !b->hasPixels()) continue;
        TextureEntry& e = EntryFor(b);
        if (!e.tex[0]) e.tex[0] = Upload(*b, TextureVariant::Normal, true);
        // Pixels are dropped even if a texture already existed or the upload failed, as the source
        // can produce them again.
        b->DropPixels();
        e.lastUsed = m_frame;
    }
    m_repaintable = true;
    ++m_stats.artAhead;
    ArtCameIn(UseOf(source));
    m_stats.textureMs += MsSince(started);
}

// Stamps the bitmap and its source as used in this frame, then uploads the variant if its slot is
// empty. Pixels that were dropped are restored from the source first. Without pixels or a source
// the result is null, and the next call tries again.
SDL_Texture* Renderer::GetTexture(const std::shared_ptr<Bitmap>& bitmap, TextureVariant variant) {
    if (!bitmap || bitmap->empty() || !m_sdl) return nullptr;
    TextureEntry* e = &EntryFor(bitmap);
    e->lastUsed = m_frame;
    if (e->use) e->use->lastUsed = m_frame;
    const int v = static_cast<int>(variant);
    if (!e->tex[v]) {
        const Uint64 started = SDL_GetPerformanceCounter();
        if (!bitmap->hasPixels() && bitmap->source()) {
            RestoreAndUpload(*bitmap);
            e = &EntryFor(bitmap);  // the restore may have added entries
        }
        // A bitmap without a source keeps its pixels, since nothing could bring them back for
        // another variant or a later upload.
        if (!e->tex[v]) e->tex[v] = Upload(*bitmap, variant, bitmap->source() != nullptr);
        if (bitmap->source()) {
            bitmap->DropPixels();
            m_repaintable = true;
        }
        m_stats.textureMs += MsSince(started);
    }
    return e->tex[v];
}

bool Renderer::PartKey::operator<(const PartKey& o) const {
    return std::tie(bitmap, generation, variant, x, y, w, h) < std::tie(o.bitmap, o.generation, o.variant, o.x, o.y, o.w, o.h);
}

// Makes the pixels of one page available for cutting copies. They stay until ReleaseHeldPixels at
// the end of the frame, so several cuts from one page share a single read.
bool Renderer::HoldPixels(const std::shared_ptr<Bitmap>& bitmap) {
    if (bitmap->hasPixels()) return true;
    if (!bitmap->source()) return false;
    // Only this page of the source: a part's other pages would be megabytes held for nothing.
    const std::string traced = FrameTrace::enabled() ? bitmap->source()->name() : std::string();
    FrameTrace::Scope trace("art page", traced);
    if (!bitmap->source()->RestoreOne(*bitmap)) return false;
    ++m_stats.artRead;
    // Holds any page of the source that has pixels now, not just the one asked for, so that none
    // is left in memory after the frame.
    for (const auto& weak : bitmap->source()->bitmaps())
        if (auto b = weak.lock(); b && b->hasPixels()) m_heldPixels.push_back(std::move(b));
    return bitmap->hasPixels();
}

void Renderer::ReleaseHeldPixels() {
    for (auto& b : m_heldPixels)
        if (b->source()) b->DropPixels();
    m_heldPixels.clear();
}

// Returns a variant texture of just the part of the page that the mesh samples, and rewrites the
// mesh's coordinates to fit it. The cut is measured on samples when given, so meshes passed with
// the same samples share one copy; their coordinates should lie within its range. When it falls
// back to the whole page or fails, the coordinates stay as they were.
SDL_Texture* Renderer::GetVariantTexture(const std::shared_ptr<Bitmap>& bitmap, TextureVariant variant, Mesh& mesh,
                                         const Mesh* samples) {
    if (!samples) samples = &mesh;
    if (!bitmap || bitmap->empty() || !m_sdl || samples->vertices.empty()) return nullptr;
    if (variant == TextureVariant::Normal || !m_partCopiesOn) return GetTexture(bitmap, variant);
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (const UIVertex& v : samples->vertices) {
        u0 = std::min(u0, v.uv.x), v0 = std::min(v0, v.uv.y);
        u1 = std::max(u1, v.uv.x), v1 = std::max(v1, v.uv.y);
    }
    // On a 128-pixel-wide page, u from 0.25 to 0.5 covers pixels 32 to 64, and the margin widens
    // that to 30 to 66, so the copy is 36 pixels wide. Near a border the clamp cuts the margin
    // off.
    const int bw = bitmap->width(), bh = bitmap->height();
    // Two pixels around what is sampled: the linear filter reads the same neighbours as on the page.
    const int x0 = std::clamp(static_cast<int>(std::floor(u0 * bw)) - 2, 0, bw);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0 * bh)) - 2, 0, bh);
    const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * bw)) + 2, 0, bw);
    const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * bh)) + 2, 0, bh);
    const int w = x1 - x0, h = y1 - y0;
    // A part larger than half the page is not worth a separate copy. The product is taken in 64
    // bits so that large pages cannot overflow it.
    if (w <= 0 || h <= 0 || 2 * static_cast<long long>(w) * h > static_cast<long long>(bw) * bh)
        return GetTexture(bitmap, variant);
    const PartKey key{bitmap.get(), bitmap->generation(), static_cast<int>(variant), x0, y0, w, h};
    PartCopy& copy = m_partCopies[key];
    if (copy.tex && copy.bitmap.lock() != bitmap) {
        // Another bitmap at a freed one's address.
        Release(copy.tex);
        copy.tex = nullptr;
    }
    if (!copy.tex) {
        const Uint64 started = SDL_GetPerformanceCounter();
        if (HoldPixels(bitmap)) {
            Bitmap part(w, h);
            part.Blit(*bitmap, x0, y0, w, h, 0, 0);
            // Consuming is right here because part is a temporary; the page's own pixels stay
            // untouched for further cuts.
            copy.tex = Upload(part, variant, true);
            copy.bitmap = bitmap;
        }
        m_stats.textureMs += MsSince(started);
        if (!copy.tex) {
            // Removes the empty record, so no key without a texture remains and the next call
            // tries afresh. The reference to it is dead after this.
            m_partCopies.erase(key);
            return nullptr;
        }
    }
    copy.lastUsed = m_frame;
    if (bitmap->source()) UseOf(bitmap->source()).lastUsed = m_frame;
    // A coordinate on a pixel edge stays exactly on it: copies are cut at whole pixels.
    auto onCopy = [](float uv, int size, int origin, int span) {
        // With the 128-pixel page cut at 30 and 36 wide, u = 0.25 becomes pixel 32 and then (32 -
        // 30) / 36, about 0.056. Snapping to a near edge removes the float error that dividing by
        // another size would otherwise carry along.
        double p = static_cast<double>(uv) * size;
        if (const double edge = std::round(p); std::fabs(p - edge) < 1e-3) p = edge;
        return static_cast<float>((p - origin) / span);
    };
    for (UIVertex& v : mesh.vertices) v.uv = {onCopy(v.uv.x, bw, x0, w), onCopy(v.uv.y, bh, y0, h)};
    return copy.tex;
}

// Restores the whole source at once and uploads the sibling pages too, since the read is already
// paid for. If the restore fails, the bitmap stays without pixels and the caller's upload returns
// null.
void Renderer::RestoreAndUpload(Bitmap& bitmap) {
    std::shared_ptr<PixelSource> source = bitmap.source();
    const std::string traced = FrameTrace::enabled() ? source->name() : std::string();
    FrameTrace::Scope trace("art", traced);
    if (!source->Restore()) return;
    ++m_stats.artRead;
    ArtCameIn(UseOf(source));
    for (const auto& weak : source->bitmaps()) {
        std::shared_ptr<Bitmap> b = weak.lock();
        if (!b || b.get() == &bitmap || !b->hasPixels()) continue;
        TextureEntry& e = EntryFor(b);
        if (!e.tex[0]) {
            e.tex[0] = Upload(*b, TextureVariant::Normal, true);
            e.lastUsed = m_frame;
        }
    }
    // The asked-for bitmap keeps its pixels until its own upload.
    for (const auto& weak : source->bitmaps())
        if (auto b = weak.lock(); b && b.get() != &bitmap) b->DropPixels();
}

// Lets go of cached textures. With onlyUnused false, every copy and every texture that a source
// can repaint goes, which a change of scale needs; otherwise the time limits decide. Textures of
// bitmaps without a source go only when the bitmap itself is gone.
void Renderer::ReleaseRepaintable(bool onlyUnused, bool stale) {
    Flush();
    // The often-used mark takes precedence over stale, so art that keeps coming back is not held
    // to the limit of a place change.
    auto limit = [&](const SourceUse& use) {
        return use.often ? kOftenUnusedFrames : stale ? kStaleFrames : kUnusedFrames;
    };
    for (auto it = m_partCopies.begin(); it != m_partCopies.end();) {
        std::shared_ptr<Bitmap> b = it->second.bitmap.lock();
        bool drop = !b || b->generation() != it->first.generation || !onlyUnused;
        // A grey or white copy is small and costs its page read back to make again (a button
        // greyed now and then): it stays while its source's art does, a minute unused at least.
        if (!drop && b->source()) {
            const SourceUse& use = UseOf(b->source());
            drop = Unused(use, limit(use)) || m_frame - it->second.lastUsed > kOftenUnusedFrames;
        } else if (!drop) {
            drop = m_frame - it->second.lastUsed > kUnusedFrames;
        }
        if (drop) {
            Release(it->second.tex);
            it = m_partCopies.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        std::shared_ptr<Bitmap> b = it->second.bitmap.lock();
        SourceUse* use = b && b->source() ? it->second.use : nullptr;
        bool drop = !b || (b->source() && (!onlyUnused || !use || Unused(*use, limit(*use))));
        // Remembered so that ArtCameIn can tell whether this art returns soon.
        if (drop && use && onlyUnused) use->letGo = m_frame;
        if (drop) {
            // Measured before the release, which clears the slots; the sum later decides whether
            // trimming the heap is worthwhile.
            for (SDL_Texture* t : it->second.tex) m_artFreedBytes += BytesOf(t);
            ReleaseEntry(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::FollowDisplayScale() {
    const float want = PixelSource::ScaleFor(m_outW, m_outH);
    if (want == PixelSource::scale()) {
        m_pendingScale = 0;
        return;
    }
    const Uint64 now = SDL_GetTicks64();
    // Each new target scale restarts the delay, so dragging a window edge does not repaint the art
    // at every step. Zero stands for no pending change.
    if (want != m_pendingScale) {
        m_pendingScale = want;
        m_pendingSince = now;
    }
    // Until the size settles the old pictures stretch; then everything repaints once.
    if (now - m_pendingSince < kRescaleDelayMs) return;
    Log::Info("[Renderer] the art is painted again for {0}x{1} pixels (scale {2})", m_outW, m_outH, want);
    PixelSource::SetScale(want);
    m_pendingScale = 0;
    // Reads still under way were asked for at the old scale, so they are cancelled before the
    // textures are dropped.
    if (m_reader) m_reader->Cancel();
    ReleaseRepaintable(false);
}

size_t Renderer::artTextureBytes() const {
    const Memory m = memory();
    return m.uploadBytes + m.partBytes + m.quadBytes;
}

size_t Renderer::textTextureBytes() const { return m_text->bytes(); }

Renderer::Memory Renderer::memory() const {
    Memory m;
    for (const auto& [bmp, e] : m_textures)
        for (SDL_Texture* t : e.tex) m.uploadBytes += BytesOf(t);
    for (const auto& [key, copy] : m_partCopies) m.partBytes += BytesOf(copy.tex);
    m.quadBytes = m_quads ? m_quads->bytes() : 0;
    m.textBytes = m_text->bytes();
    m.uploads = m_textures.size();
    m.parts = m_partCopies.size();
    m.quads = m_quads ? m_quads->size() : 0;
    m.texts = m_text->size();
    m.heapTrims = m_heapTrims;
    // Counts capacity, not size, since the buffers keep their memory between frames.
    m.batchBytes = m_cmds.vertices.capacity() * sizeof(SDL_Vertex) + m_shown.vertices.capacity() * sizeof(SDL_Vertex) +
                   m_verts.capacity() * sizeof(SDL_Vertex) +
                   (m_cmds.indices.capacity() + m_shown.indices.capacity() + m_indices.capacity()) * sizeof(int) +
                   (m_cmds.commands.capacity() + m_shown.commands.capacity()) * sizeof(DrawCommand);
    return m;
}

// Forgets the bitmap's textures and its part copies of any variant or generation. The pointer is
// only compared as a key and never followed, so the bitmap need not be intact.
void Renderer::InvalidateTexture(const Bitmap* bitmap) {
    for (auto it = m_partCopies.begin(); it != m_partCopies.end();) {
        if (it->first.bitmap == bitmap) {
            Flush();
            Release(it->second.tex);
            it = m_partCopies.erase(it);
        } else {
            ++it;
        }
    }
    auto it = m_textures.find(bitmap);
    if (it == m_textures.end()) return;
    Flush();
    ReleaseEntry(it->second);
    m_textures.erase(it);
}

// --- drawing ------------------------------------------------------------------------

bool Renderer::ClipPixels(int clip, SDL_Rect& out) const {
    // A clip index outside the list means no mask, and the whole canvas area applies.
    out = m_canvasPx;
    const auto& clips = m_list.clips();
    if (clip < 0 || clip >= static_cast<int>(clips.size())) return out.w > 0 && out.h > 0;
    const Rect& r = clips[static_cast<size_t>(clip)];
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return false;
    // Canvas y points up and pixel y down, so the top left pixel corner comes from r.y + r.height.
    // Rounding goes outward: edges at 10.3 and 20.2 give pixels 10 to 21, and partly covered
    // pixels stay visible.
    Vec2 a = CanvasToPixel({r.x, r.y + r.height}), b = CanvasToPixel({r.x + r.width, r.y});
    SDL_Rect c{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    c.w = static_cast<int>(std::ceil(b.x)) - c.x;
    c.h = static_cast<int>(std::ceil(b.y)) - c.y;
    SDL_Rect res;
    if (!SDL_IntersectRect(&out, &c, &res)) return false;
    out = res;
    return true;
}

// Draws the collected triangles in one call and closes the batch. It must run before anything is
// drawn to SDL directly, or the order of the picture changes.
void Renderer::Flush() {
    if (!m_batchOpen) return;
    if (!m_indices.empty()) {
        SDL_RenderSetClipRect(m_sdl, &m_batchClip);
        if (m_batchTex)
            SDL_SetTextureBlendMode(m_batchTex, m_batchBlend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        else
            SDL_SetRenderDrawBlendMode(m_sdl, m_batchBlend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m_sdl, m_batchTex, m_verts.data(), static_cast<int>(m_verts.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()));
        // The blend mode belongs to the texture, so it goes back to what Upload set.
        if (m_batchTex && m_batchBlend == BlendMode::Add) SDL_SetTextureBlendMode(m_batchTex, SDL_BLENDMODE_BLEND);
        ++m_stats.batches;
        m_stats.triangles += static_cast<int>(m_indices.size() / 3);
    }
    m_verts.clear();
    m_indices.clear();
    m_batchOpen = false;
}

// Records the mesh as one command in pixel space and draws nothing yet. Indices are stored
// relative to the mesh's own first vertex; AddToBatch shifts them later.
void Renderer::DrawMesh(const Mesh& mesh, const DrawEntry& entry, SDL_Texture* texture, BlendMode blend,
                        float alphaScale, Vec2 localOffset) {
    if (mesh.empty() || !m_sdl) return;
    DrawCommand cmd;
    if (!ClipPixels(entry.clip, cmd.clip)) return;
    cmd.texture = texture;
    cmd.blend = blend;
    // The world matrix followed by the canvas-to-pixel mapping (y flips).
    const Affine& w = entry.world;
    Affine m{w.a * m_scale, -w.b * m_scale, w.c * m_scale, -w.d * m_scale, m_originX + w.tx * m_scale,
             m_originY - w.ty * m_scale};
    std::vector<SDL_Vertex>& verts = m_cmds.vertices;
    const size_t base = verts.size();
    float alpha = entry.alpha * alphaScale;
    Uint8 maxAlpha = 0;
    bool finite = true;
    for (const UIVertex& v : mesh.vertices) {
        Vec2 p = m.Apply(v.position + localOffset);
        SDL_Vertex sv;
        sv.position = {p.x, p.y};
        sv.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a * alpha)};
        sv.tex_coord = {v.uv.x, v.uv.y};
        maxAlpha = std::max(maxAlpha, sv.color.a);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
        verts.push_back(sv);
    }
    // Invisible geometry (input blockers are often fully transparent) costs no fill; a broken
    // transform (not a number) draws nothing rather than feed the rasterizer garbage.
    if (maxAlpha == 0 || !finite) {
        // Takes back the vertices already appended, so a rejected mesh leaves no trace and does
        // not count as drawn.
        verts.resize(base);
        return;
    }
    ++m_meshCalls;
    cmd.firstVertex = static_cast<int>(base);
    cmd.vertexCount = static_cast<int>(verts.size() - base);
    cmd.firstIndex = static_cast<int>(m_cmds.indices.size());
    cmd.indexCount = static_cast<int>(mesh.indices.size());
    m_cmds.indices.insert(m_cmds.indices.end(), mesh.indices.begin(), mesh.indices.end());
    m_cmds.commands.push_back(cmd);
}

// Joins the command to the open batch if texture, blend and clip all match, and otherwise flushes
// first. The shift serves single quads taken out of a larger command: for the second quad it is
// -4, so index 6 becomes 2 and, with 8 vertices already in the batch, 10.
void Renderer::AddToBatch(const DrawCommand& cmd, int indexShift) {
    if (!m_batchOpen || cmd.texture != m_batchTex || cmd.blend != m_batchBlend || !SameRect(cmd.clip, m_batchClip)) {
        Flush();
        m_batchOpen = true;
        m_batchTex = cmd.texture;
        m_batchBlend = cmd.blend;
        m_batchClip = cmd.clip;
    }
    const int base = static_cast<int>(m_verts.size());
    m_verts.insert(m_verts.end(), m_cmds.vertices.begin() + cmd.firstVertex,
                   m_cmds.vertices.begin() + cmd.firstVertex + cmd.vertexCount);
    for (int i = 0; i < cmd.indexCount; ++i)
        m_indices.push_back(base + indexShift + m_cmds.indices[static_cast<size_t>(cmd.firstIndex + i)]);
}

// Walks back from the topmost command to the last one that hides the whole canvas, and returns its
// index so that drawing can start there. It has to be a plain opaque quad whose clip also spans
// the canvas. Zero means that everything is drawn.
size_t Renderer::FirstUncovered() const {
    const auto& cmds = m_cmds.commands;
    for (size_t i = cmds.size(); i-- > 0;) {
        const DrawCommand& c = cmds[i];
        if (c.blend != BlendMode::Blend || c.vertexCount != 4 ||
            !QuadCache::IsQuads(c, &m_cmds.indices[static_cast<size_t>(c.firstIndex)]))
            continue;
        const SDL_Vertex* q = &m_cmds.vertices[static_cast<size_t>(c.firstVertex)];
        if (q[0].color.a != 255 || !QuadCache::SdlCopies(q)) continue;
        if (c.texture && m_opaque.find(c.texture) == m_opaque.end()) continue;
        // The pixels it fills: SDL's copy truncates the corners.
        const int x0 = static_cast<int>(q[0].position.x), y0 = static_cast<int>(q[0].position.y);
        const int x1 = x0 + static_cast<int>(q[2].position.x - q[0].position.x);
        const int y1 = y0 + static_cast<int>(q[2].position.y - q[0].position.y);
        const SDL_Rect& v = m_canvasPx;
        const bool covers = x0 <= v.x && y0 <= v.y && x1 >= v.x + v.w && y1 >= v.y + v.h && c.clip.x <= v.x &&
                            c.clip.y <= v.y && c.clip.x + c.clip.w >= v.x + v.w && c.clip.y + c.clip.h >= v.y + v.h;
        if (covers) return i;
    }
    return 0;
}

// Colour and alpha modulation are state of the texture and outlast a draw. For a skipped command
// this sets what its last copied quad asks for, so later draws with that texture start from the
// same state. The search runs backwards because the last quad would win.
void Renderer::PassOver(const DrawCommand& cmd) {
    if (!cmd.texture || !QuadCache::IsQuads(cmd, &m_cmds.indices[static_cast<size_t>(cmd.firstIndex)])) return;
    for (int q = cmd.vertexCount / 4 - 1; q >= 0; --q) {
        const SDL_Vertex* v = &m_cmds.vertices[static_cast<size_t>(cmd.firstVertex + q * 4)];
        if (!QuadCache::SdlCopies(v)) continue;
        SDL_SetTextureColorMod(cmd.texture, v[0].color.r, v[0].color.g, v[0].color.b);
        SDL_SetTextureAlphaMod(cmd.texture, v[0].color.a);
        return;
    }
}

void Renderer::Submit() {
    // The old clip has to go first, or it would cut the fill of the canvas area below.
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, ToByte(letterboxColor.r), ToByte(letterboxColor.g), ToByte(letterboxColor.b), 255);
    SDL_RenderClear(m_sdl);
    SDL_SetRenderDrawColor(m_sdl, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
    SDL_RenderFillRect(m_sdl, &m_canvasPx);
    // Under an opaque full-screen picture (a window's own backdrop) nothing shows.
    const size_t first = FirstUncovered();
    for (size_t i = 0; i < first; ++i) PassOver(m_cmds.commands[i]);
    m_stats.covered = static_cast<int>(first);
    for (size_t i = first; i < m_cmds.commands.size(); ++i) {
        const DrawCommand& cmd = m_cmds.commands[i];
        if (!m_quads || !cmd.texture || !QuadCache::IsQuads(cmd, &m_cmds.indices[static_cast<size_t>(cmd.firstIndex)])) {
            AddToBatch(cmd);
            continue;
        }
        // Quad by quad, each from its copy or as triangles, in their order.
        for (int q = 0; q < cmd.vertexCount / 4; ++q) {
            DrawCommand one = cmd;
            one.firstVertex = cmd.firstVertex + q * 4;
            one.vertexCount = 4;
            one.firstIndex = cmd.firstIndex + q * 6;
            one.indexCount = 6;
            SDL_FRect dst;
            SDL_Texture* copy =
                m_quads->CopyFor(one, &m_cmds.vertices[static_cast<size_t>(one.firstVertex)], m_frame, dst);
            if (!copy) {
                AddToBatch(one, -q * 4);
                continue;
            }
            // Quads waiting in the batch come earlier in the order and must be on screen before
            // this copy covers them.
            Flush();
            SDL_RenderSetClipRect(m_sdl, &cmd.clip);
            SDL_RenderCopyF(m_sdl, copy, nullptr, &dst);
            ++m_stats.copies;
        }
    }
    Flush();
    SDL_RenderSetClipRect(m_sdl, nullptr);
}

// Runs one frame and returns whether anything was submitted; false means the picture from before
// still stands.
bool Renderer::RenderWorld() {
    if (!m_sdl) return false;
    ++m_frame;
    m_stats = {};
    const Uint64 started = SDL_GetPerformanceCounter();
    const double rasterBefore = m_text->rasterMs();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_sdl, &w, &h) == 0 && (w != m_outW || h != m_outH)) SetOutputSize(w, h);

    // Runs before the list is built, so art dropped by a new scale is uploaded again in this same
    // frame.
    if (m_repaintable) FollowDisplayScale();
    // Opens a window of kPlaceFrames frames in which arriving art triggers a release of what the
    // place before left behind.
    if (ArtAhead::placeChanges() != m_placeChanges) {
        m_placeChanges = ArtAhead::placeChanges();
        m_placeUntil = m_frame + kPlaceFrames;
    }
    for (const auto& source : ArtAhead::Take()) ReadAhead(source);
    TakeReadAhead();
    m_list.Build();
    m_cmds.Clear();
    const Rect canvasRect{-kReferenceWidth / 2, -kReferenceHeight / 2, kReferenceWidth, kReferenceHeight};
    const auto& clips = m_list.clips();
    for (const DrawEntry& e : m_list.entries()) {
        ++m_stats.entries;
        if (e.alpha <= 0.0f || !e.showGraphic) continue;
        Rect bounds;
        if (!e.drawable->WorldBounds(e.world, bounds)) continue;
        // Culled when outside the canvas or its mask (touching edges still count as inside).
        Rect grown{bounds.x - 1, bounds.y - 1, bounds.width + 2, bounds.height + 2};
        if (!Intersect(grown, canvasRect)) continue;
        if (e.clip >= 0 && !Intersect(grown, clips[static_cast<size_t>(e.clip)])) continue;
        // Draw returns nothing, so the count of recorded meshes shows whether the drawable added
        // any.
        long long before = m_meshCalls;
        e.drawable->Draw(*this, e);
        if (m_meshCalls != before) ++m_stats.drawn;
    }

    m_stats.textureMs += m_text->rasterMs() - rasterBefore;
    // The same commands over the same textures on an output of the same size: the picture is
    // already there.
    const unsigned long long textures = m_textureChanges + static_cast<unsigned long long>(m_text->rasterizations());
    const bool unchanged = !m_redraw && textures == m_shownTextureChanges && m_outW == m_shownW &&
                           m_outH == m_shownH && m_cmds.SameAs(m_shown);
    if (!unchanged) {
        const Uint64 submitted = SDL_GetPerformanceCounter();
        Submit();
        m_stats.submitMs = MsSince(submitted);
        // Keeps this frame's commands for the next comparison and hands the older buffers back for
        // reuse.
        std::swap(m_cmds, m_shown);
        m_shownTextureChanges = textures;
        m_shownW = m_outW;
        m_shownH = m_outH;
        m_redraw = false;
    }
    m_stats.unchanged = unchanged;
    m_text->EndFrame(m_frame);
    if (m_quads) m_quads->EndFrame(m_frame);
    // Waits some frames after a scene change so that the new scene can use what it needs; what has
    // not been used since the change is then dropped, and a heap trim is planned for later.
    if (m_sceneChangedFrame >= 0 && m_frame >= m_sceneChangedFrame + kStaleAfterFrames) {
        m_text->DropUnusedAfter(m_sceneChangedFrame);
        if (m_quads) m_quads->DropUnusedAfter(m_sceneChangedFrame);
        m_sceneChangedFrame = -1;
        m_trimAtFrame = m_frame + kTrimAfterSceneFrames;
    }
    m_stats.textures = static_cast<int>(m_textures.size());

    // Forget the uploads of bitmaps that are gone, and of art long unused, now and then.
    const Uint64 freeing = SDL_GetPerformanceCounter();
    ReleaseHeldPixels();
    if (m_frame % 300 == 0 || m_artCameIn) ReleaseRepaintable(true, m_artCameIn);
    m_artCameIn = false;
    // Safe only after Submit, as the commands may use queued textures until then, and before the
    // trim, so that the trim finds their memory already free.
    FreeReleased();
    const bool sceneSettled = m_trimAtFrame >= 0 && m_frame >= m_trimAtFrame;
    // A trim comes once after a scene has settled, or when enough art bytes were freed and the
    // last trim is long enough ago.
    if (sceneSettled || (m_artFreedBytes >= kTrimAfterBytes && m_frame - m_lastTrimFrame >= kTrimEveryFrames)) {
        m_trimAtFrame = -1;
        m_artFreedBytes = 0;
        m_lastTrimFrame = m_frame;
        // Another region's art just went (a map or screen change, a new scale), or the scene left
        // was freed and the new one built: what the heap holds free in its middle goes back to
        // the system now instead of staying resident.
        ProcessMemory::TrimHeap();
        ++m_heapTrims;
    }
    Fonts::CloseUnused(kUnusedFrames);
    m_stats.textureMs += MsSince(freeing);
    // Whatever was not submission counts as building, including the texture and freeing time that
    // textureMs reports as well.
    m_stats.buildMs = MsSince(started) - m_stats.submitMs;
    return !unchanged;
}

}  // namespace engine
