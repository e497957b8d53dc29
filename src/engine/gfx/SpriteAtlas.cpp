/*
 * Stores named sprites, packs their pixels onto shared pages, cuts single sprites back out as
 * pictures, and keeps the process-wide list of atlases. Sprites are held by pointer and found
 * through a name-to-position index, so packing can rewrite a sprite's bitmap and origin in place
 * while callers keep the same address. Packing first plans all positions and page sizes, then
 * copies pixels and redirects the sprites.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/FrameTrace.h"
#include "engine/Log.h"
#include "engine/gfx/PixelSource.h"

namespace engine {

const Sprite* SpriteAtlas::Add(Sprite sprite) {
    auto it = m_index.find(sprite.name);
    if (it != m_index.end()) {
        *m_sprites[it->second] = std::move(sprite);
        return m_sprites[it->second].get();
    }
    // The name is copied into the index and the order list before the sprite is moved from. The
    // index value is the position the sprite is about to take.
    m_index.emplace(sprite.name, m_sprites.size());
    m_order.push_back(sprite.name);
    m_sprites.push_back(std::make_unique<Sprite>(std::move(sprite)));
    return m_sprites.back().get();
}

const Sprite* SpriteAtlas::Add(std::string name, std::shared_ptr<Bitmap> bitmap, Vec2 pivot) {
    return Add(Sprite::Whole(std::move(name), std::move(bitmap), pivot));
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : m_sprites[it->second].get();
}

void SpriteAtlas::Pack(int pageSize, int padding) {
    pageSize = std::max(64, pageSize);
    padding = std::max(0, padding);
    std::vector<std::size_t> order(m_sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not sprites, because m_index refers to positions in m_sprites. With falling
    // heights, the first sprite on a shelf sets its height.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return m_sprites[a]->h > m_sprites[b]->h; });

    struct Placed {
        std::size_t sprite;
        int page, x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<int, int>> pageSizes;  // used width/height per shared page
    std::vector<std::shared_ptr<Bitmap>> ownPages(m_sprites.size());
    int page = -1, cx = 0, cy = 0, shelf = 0;
    for (std::size_t i : order) {
        Sprite& s = *m_sprites[i];
        if (!s.bitmap || s.w <= 0 || s.h <= 0) continue;
        int w = s.w + padding, h = s.h + padding;
        if (w > pageSize || h > pageSize) {
            // Too big to share: copy it onto a page of its own so the atlas owns all its pixels.
            auto own = std::make_shared<Bitmap>(s.w, s.h);
            own->Blit(*s.bitmap, s.x, s.y, s.w, s.h, 0, 0);
            ownPages[i] = own;
            continue;
        }
        // Starts a new shelf when the row is full. With a page of 64 and padding 2, two 30 × 20
        // sprites take 32 × 22 each and sit at (0, 0) and (32, 0); a 30 × 10 one no longer fits
        // beside them and goes to (0, 22).
        if (page < 0 || cx + w > pageSize) {
            cx = 0;
            cy += shelf;
            shelf = 0;
        }
        if (page < 0 || cy + h > pageSize) {
            ++page;
            pageSizes.emplace_back(0, 0);
            cx = cy = shelf = 0;
        }
        placed.push_back({i, page, cx, cy});
        // Pages are created at the extent in use, not at pageSize: the three sprites above need 64
        // × 34.
        pageSizes[page].first = std::max(pageSizes[page].first, cx + w);
        pageSizes[page].second = std::max(pageSizes[page].second, cy + h);
        cx += w;
        shelf = std::max(shelf, h);
    }

    std::vector<std::shared_ptr<Bitmap>> pages;
    for (auto [w, h] : pageSizes) pages.push_back(std::make_shared<Bitmap>(w, h));
    for (const Placed& p : placed) {
        Sprite& s = *m_sprites[p.sprite];
        // The copy must come before the sprite is redirected, since it reads from the old bitmap
        // and the old x and y.
        pages[p.page]->Blit(*s.bitmap, s.x, s.y, s.w, s.h, p.x, p.y);
        s.bitmap = pages[p.page];
        s.x = p.x;
        s.y = p.y;
    }
    for (std::size_t i = 0; i < ownPages.size(); ++i) {
        if (!ownPages[i]) continue;
        Sprite& s = *m_sprites[i];
        s.bitmap = ownPages[i];
        s.x = s.y = 0;
        pages.push_back(ownPages[i]);
    }
    m_pages = std::move(pages);
}

std::shared_ptr<Bitmap> SpritePicture(const Sprite& sprite) {
    Bitmap* b = sprite.bitmap.get();
    if (!b || sprite.w <= 0 || sprite.h <= 0 || b->unitWidth() <= 0 || b->unitHeight() <= 0) return nullptr;
    const std::string traced = FrameTrace::enabled() && b->source() ? b->source()->name() : std::string();
    FrameTrace::Scope trace("art", traced);
    // Remembers whether this call brought the pixels back, so that a bitmap which already had them
    // is not emptied at the end.
    const bool restored = !b->hasPixels() && b->source() && b->source()->Restore();
    if (!b->hasPixels()) return nullptr;
    const double kx = static_cast<double>(b->width()) / b->unitWidth(), ky = static_cast<double>(b->height()) / b->unitHeight();
    // Rounds outwards so that partly covered pixels are kept. At half scale, x = 3 and w = 5 span
    // 1.5 to 4, which becomes pixels 1 up to 4, three wide.
    const int x0 = static_cast<int>(std::floor(sprite.x * kx)), y0 = static_cast<int>(std::floor(sprite.y * ky));
    const int x1 = static_cast<int>(std::ceil((sprite.x + sprite.w) * kx)), y1 = static_cast<int>(std::ceil((sprite.y + sprite.h) * ky));
    auto out = std::make_shared<Bitmap>(std::max(1, x1 - x0), std::max(1, y1 - y0));
    out->Blit(*b, x0, y0, x1 - x0, y1 - y0, 0, 0);
    if (restored) b->source()->DropAll();
    return out;
}

namespace {
struct Registry {
    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void Atlases::Register(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    auto& list = TheRegistry().atlases;
    for (auto& a : list) {
        if (a->name() == atlas->name()) {
            // Replacing in place keeps the atlas's position in Names().
            a = std::move(atlas);
            return;
        }
    }
    list.push_back(std::move(atlas));
}

std::shared_ptr<SpriteAtlas> Atlases::Get(std::string_view name) {
    for (auto& a : TheRegistry().atlases)
        if (a->name() == name) return a;
    return nullptr;
}

// The result is a bare pointer into the atlas: it holds only while the registry or another owner
// keeps that atlas alive.
const Sprite* Atlases::Find(std::string_view atlas, std::string_view sprite) {
    auto a = Get(atlas);
    return a ? a->GetSprite(sprite) : nullptr;
}

std::vector<std::string> Atlases::Names() {
    std::vector<std::string> out;
    for (auto& a : TheRegistry().atlases) out.push_back(a->name());
    return out;
}

void Atlases::Clear() { TheRegistry().atlases.clear(); }

}  // namespace engine
