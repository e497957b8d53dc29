/*
 * Paints the sprite atlases from a table of parts and registers them, either complete with pixels
 * or laid out only, to be filled later. In the second case a PartSource remembers where the
 * sprites of its part were laid out, and fills the bitmaps from the disk cache or, failing that,
 * by painting the part again. Sources() links the entry points: InstallRepaintableAtlases fills
 * it, WarmAtlasCache works through it and BuildAllAtlases empties it. Warming therefore has work
 * to do only after an install, and for the scale in force at that moment.
 */
#include "assets/art/BuildAtlases.h"

#include <AssetVersion.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/art/AtlasFamilies.h"
#include "assets/art/Palette.h"
#include "assets/art/Parallel.h"
#include "engine/Log.h"
#include "engine/gfx/PixelSource.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/store/DiskCache.h"

namespace assets {

namespace {

using Builder = std::function<std::shared_ptr<engine::SpriteAtlas>()>;

// A piece of an atlas painted on its own. Small pieces drawn together share pages (packed);
// the big pictures of which a map shows only a few keep a bitmap each, so that only what is drawn
// needs uploading.
struct Part {
    std::string key;  // unique, stable: names the disk cache entry
    Builder paint;
    // Packing moves sprites to new places, so a repaint has to pack in the same way as the layout
    // did.
    bool packed;
};

constexpr int kPagePadding = 4;  // two pixels apart still at half scale: no neighbour bleeds in

// Atlases in the order they are registered, each with its parts.
std::vector<std::vector<Part>> AtlasParts() {
    auto whole = [](std::string key, Builder b) { return std::vector<Part>{{std::move(key), std::move(b), true}}; };
    // A part's index is in its key ("MonsterAtlas-0", "MonsterAtlas-1"), so its place in the
    // family is also its identity in the disk cache. The painter and index are captured by value
    // because the lambda outlives this loop.
    auto split = [](std::string key, int n, std::shared_ptr<engine::SpriteAtlas> (*b)(int)) {
        std::vector<Part> parts;
        for (int i = 0; i < n; ++i) parts.push_back({key + "-" + std::to_string(i), [b, i] { return b(i); }, false});
        return parts;
    };
    return {
        whole("StaffAtlas", [] { return art::BuildGearAtlas(art::kStaffKind); }),
        whole("HatAtlas", [] { return art::BuildGearAtlas(art::kHatKind); }),
        whole("RobeAtlas", [] { return art::BuildGearAtlas(art::kRobeKind); }),
        whole("OrbAtlas", [] { return art::BuildGearAtlas(art::kOrbKind); }),
        split("MonsterAtlas", art::MonsterAtlasParts(), art::BuildMonsterAtlasPart),
        whole("PrototypeStaffAtlas", [] { return art::BuildPrototypeGearAtlas(art::kStaffKind); }),
        whole("PrototypeHatAtlas", [] { return art::BuildPrototypeGearAtlas(art::kHatKind); }),
        whole("MergeTileAtlas", [] { return art::BuildMergeTileAtlas(); }),
        whole("MageOrbAtlas", [] { return art::BuildMageOrbAtlas(); }),
        whole("ItemAtlas", [] { return art::BuildItemAtlas(); }),
        whole("SpellIconAtlas", [] { return art::BuildSpellIconAtlas(); }),
        whole("UIAtlas", [] { return art::BuildUIAtlas(); }),
        split("EffectAtlas", art::EffectAtlasParts(), art::BuildEffectAtlasPart),
        split("MapBackgroundAtlas", art::MapBackgroundParts(), art::BuildMapBackgroundPart),
        whole("MageAtlas", [] { return art::BuildMageAtlas(); }),
    };
}

using PaintedParts = std::vector<std::vector<std::shared_ptr<engine::SpriteAtlas>>>;

// Paints every part on the machine's cores.
PaintedParts PaintParts(const std::vector<std::vector<Part>>& atlases) {
    struct Job {
        size_t atlas, part;
    };
    std::vector<Job> jobs;
    for (size_t a = 0; a < atlases.size(); ++a)
        for (size_t p = 0; p < atlases[a].size(); ++p) jobs.push_back({a, p});
    // The many-part families hold the slowest pictures: they start first.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [&](const Job& x, const Job& y) { return atlases[x.atlas].size() > atlases[y.atlas].size(); });
    PaintedParts painted(atlases.size());
    // Every slot exists before the workers start: each job assigns only its own element, and the
    // vectors do not grow meanwhile.
    for (size_t a = 0; a < atlases.size(); ++a) painted[a].resize(atlases[a].size());
    art::ParallelFor(static_cast<int>(jobs.size()), [&](int j) {
        const Job& job = jobs[static_cast<size_t>(j)];
        const Part& part = atlases[job.atlas][job.part];
        auto atlas = part.paint();
        if (part.packed) atlas->Pack(2048, kPagePadding);
        painted[job.atlas][job.part] = std::move(atlas);
    });
    return painted;
}

// Each atlas put together from its parts, in part order.
std::vector<std::shared_ptr<engine::SpriteAtlas>> Merge(const PaintedParts& painted) {
    std::vector<std::shared_ptr<engine::SpriteAtlas>> out;
    for (auto& parts : painted) {
        // A one-part atlas is handed on as the same object, with no copying of sprites.
        if (parts.size() == 1) {
            out.push_back(parts[0]);
            continue;
        }
        // The merged atlas takes its name from the first part, so a split family needs at least
        // one part, and its painters must give the atlas the family's name.
        auto whole = std::make_shared<engine::SpriteAtlas>(parts[0]->name());
        for (auto& part : parts)
            for (const std::string& name : part->Names()) whole->Add(*part->GetSprite(name));
        out.push_back(whole);
    }
    return out;
}

// --- repaintable parts --------------------------------------------------------------------

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first, whatever the byte order of the machine: 0x0102 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 would not
// fit a signed int.
uint32_t GetU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// The pixels of a part's cache entry, one bitmap for each unit size in `units` (the part's
// bitmaps in order); with `only` >= 0 the others are left empty. Nothing when the entry is missing,
// damaged or laid out otherwise than this run's atlas (someone else's: the part is painted again).
// Touches nothing but the cache file: any thread may read.
std::vector<engine::Bitmap> ReadEntry(const std::string& key, const std::vector<std::pair<int, int>>& units, int only) {
    // Read straight into the bitmaps: a big part would otherwise be in memory twice.
    auto entry = engine::DiskCache::Open("art", key, kAssetCodeVersion);
    if (!entry) return {};
    const uint64_t size = entry->size();
    uint8_t head[16];
    if (!entry->ReadAt(0, head, 4) || GetU32(head) != units.size()) return {};
    // After the 4-byte count, each bitmap has a 16-byte head (width, height, unit width, unit
    // height) and then width * height * 4 bytes of pixels. `at` is the offset of the next unread
    // byte. A single 10 by 5 bitmap makes an entry of 4 + 16 + 200 = 220 bytes.
    uint64_t at = 4;
    std::vector<engine::Bitmap> read;
    for (size_t i = 0; i < units.size(); ++i) {
        if (!entry->ReadAt(at, head, 16)) return {};
        const uint32_t w = GetU32(head), h = GetU32(head + 4), uw = GetU32(head + 8), uh = GetU32(head + 12);
        at += 16;
        // Multiplied in 64 bits, because the sizes come from the file and their product could wrap
        // in 32.
        const uint64_t n = static_cast<uint64_t>(w) * h;
        // The unit size must be that of the layout, while the stored size may be smaller, as it is
        // at a reduced scale. Checking the end of the pixels against the file size refuses a
        // cut-off entry before a bitmap is allocated for it.
        if (uw != static_cast<uint32_t>(units[i].first) || uh != static_cast<uint32_t>(units[i].second) || w == 0 ||
            h == 0 || w > uw || h > uh || at + n * 4 > size)
            return {};
        if (only >= 0 && static_cast<int>(i) != only) {
            at += n * 4;
            // The empty bitmap keeps index i in `read` in step with index i in `units`.
            read.emplace_back();
            continue;
        }
        engine::Bitmap px(static_cast<int>(w), static_cast<int>(h), static_cast<int>(uw), static_cast<int>(uh));
        if (!px.hasPixels() || !entry->ReadAt(at, px.pixels(), static_cast<size_t>(n * 4))) return {};
        at += n * 4;
        read.push_back(std::move(px));
    }
    // Left-over bytes mean that the entry has another layout, so all of it is refused.
    if (at != size) return {};
    return read;
}

// Supplies the pixels of one part, from the cache first and by painting second. It knows its
// bitmaps through weak pointers, so some may be gone: the cache is then neither read nor written,
// as an entry covers the whole part, but painting still fills the bitmaps that are left.
class PartSource final : public engine::PixelSource {
public:
    PartSource(Part part, const std::vector<std::string>& sprites, const engine::SpriteAtlas& atlas) : m_part(std::move(part)) {
        for (const std::string& n : sprites)
            if (const engine::Sprite* s = atlas.GetSprite(n)) m_laid.push_back({n, s->x, s->y, s->w, s->h, s->bitmap.get()});
    }

    std::string name() const override { return m_part.key; }

    std::string CacheKey() const {
        // The scale is rounded to the nearest eighth, the added 0.5 making up for the cast that
        // cuts off the fraction: 0.5 becomes 4.5 and then 4, giving "MonsterAtlas-0-x4of8". Each
        // such step has an entry of its own.
        return m_part.key + "-x" + std::to_string(static_cast<int>(scale() * 8 + 0.5f)) + "of8";
    }

    // A cache hit fills just the bitmap asked for. On a miss the whole part is restored, since a
    // painter makes all of its pictures together.
    bool RestoreOne(const engine::Bitmap& bitmap) override {
        if (!m_failed && ReadCache(&bitmap)) return true;
        return Restore();
    }

    // The returned job owns copies of the key and sizes and refers neither to this object nor to
    // its bitmaps, so it can run on another thread. The key is fixed here, so a later change of
    // scale does not alter what the job reads. If a bitmap is already gone, the result is empty.
    Read ReadElsewhere() const override {
        std::vector<std::pair<int, int>> units;
        for (const auto& weak : bitmaps()) {
            auto target = weak.lock();
            if (!target) return {};
            units.emplace_back(target->unitWidth(), target->unitHeight());
        }
        return [key = CacheKey(), units = std::move(units)] { return ReadEntry(key, units, -1); };
    }

    // A failed painting is remembered: the painters are deterministic, so another try would cost
    // the same time and fail again.
    bool Restore() override {
        if (m_failed) return false;
        if (ReadCache()) return true;
        if (!Paint()) {
            m_failed = true;
            return false;
        }
        // This has to happen while the bitmaps still hold their pixels. Whether the write succeeds
        // does not matter to the caller, whose bitmaps are already filled.
        WriteCache();
        return true;
    }

    // Looks only for the file of the current scale. Its contents are checked when it is read, so a
    // damaged entry still counts as cached here.
    bool cached() const {
        const auto path = engine::DiskCache::EntryPath("art", CacheKey());
        std::error_code ec;
        return !path.empty() && std::filesystem::exists(path, ec);
    }

private:
    // `only`: the one bitmap to read, the others' pixels skipped over (null reads them all).
    bool ReadCache(const engine::Bitmap* only = nullptr) {
        std::vector<std::pair<int, int>> units;
        int onlyIndex = -1;
        for (const auto& weak : bitmaps()) {
            auto target = weak.lock();
            if (!target) return false;
            // The position among bitmaps() is also the position in the entry, because WriteCache
            // stores them in that order.
            if (target.get() == only) onlyIndex = static_cast<int>(units.size());
            units.emplace_back(target->unitWidth(), target->unitHeight());
        }
        std::vector<engine::Bitmap> read = ReadEntry(CacheKey(), units, onlyIndex);
        if (read.empty()) return false;
        size_t i = 0;
        for (const auto& weak : bitmaps()) {
            auto target = weak.lock();
            // With `only` set, the other elements of `read` are empty, and adopting them would
            // replace pixels those bitmaps may still hold.
            if (!only || target.get() == only) target->Adopt(std::move(read[i]));
            ++i;
        }
        // A bitmap that is not one of this part's matches nothing in the loop, so success is
        // judged by whether it has pixels.
        return !only || only->hasPixels();
    }

    bool Paint() {
        // Real pixels are needed here even if the caller is in size-only mode; that mode is put
        // back once the painter and the packing are done.
        const bool sizeOnly = engine::Bitmap::sizeOnly();
        engine::Bitmap::SetSizeOnly(false);
        auto fresh = m_part.paint();
        if (m_part.packed) fresh->Pack(2048, kPagePadding);
        engine::Bitmap::SetSizeOnly(sizeOnly);
        // Pairs each laid-out bitmap with its freshly painted counterpart. Sprites on one page
        // share a bitmap and simply store the same pair again.
        std::map<const engine::Bitmap*, std::shared_ptr<engine::Bitmap>> from;
        for (const Laid& laid : m_laid) {
            const engine::Sprite* painted = fresh->GetSprite(laid.name);
            // The registered sprites keep their old coordinates, so a moved or resized one would
            // show the wrong piece of its bitmap. All sprites are compared before the first Adopt,
            // so a mismatch leaves every bitmap as it was.
            if (!painted || laid.x != painted->x || laid.y != painted->y || laid.w != painted->w || laid.h != painted->h) {
                engine::Log::Error("[Atlas] {0} painted {1} other than it was laid out; it is not drawn", m_part.key,
                                   laid.name);
                return false;
            }
            from[laid.bitmap] = painted->bitmap;
        }
        const float s = scale();
        for (const auto& weak : bitmaps()) {
            auto target = weak.lock();
            if (!target) continue;
            auto it = from.find(target.get());
            if (it == from.end()) return false;
            // Scaling comes last: the comparison above needs positions in unit size.
            target->Adopt(std::move(*it->second->Scaled(s)));
        }
        return true;
    }

    void WriteCache() const {
        std::vector<uint8_t> out;
        PutU32(out, static_cast<uint32_t>(bitmaps().size()));
        for (const auto& weak : bitmaps()) {
            auto b = weak.lock();
            // One bitmap missing or without pixels is enough to write nothing, since ReadEntry
            // expects the full count.
            if (!b || !b->hasPixels()) return;
            PutU32(out, static_cast<uint32_t>(b->width()));
            PutU32(out, static_cast<uint32_t>(b->height()));
            PutU32(out, static_cast<uint32_t>(b->unitWidth()));
            PutU32(out, static_cast<uint32_t>(b->unitHeight()));
            const auto* p = reinterpret_cast<const uint8_t*>(b->pixels());
            // Copied as one block, which relies on the bitmap's rows following each other without
            // gaps.
            out.insert(out.end(), p, p + static_cast<size_t>(b->width()) * b->height() * 4);
        }
        engine::DiskCache::Write("art", CacheKey(), kAssetCodeVersion, out);
    }

    // Where each sprite was laid out; the painting must put it in the same place.
    struct Laid {
        std::string name;
        int x, y, w, h;
        // Serves only as a key to match bitmaps in Paint and is not dereferenced.
        const engine::Bitmap* bitmap;
    };
    Part m_part;
    std::vector<Laid> m_laid;
    bool m_failed = false;
};

std::vector<std::shared_ptr<PartSource>>& Sources() {
    static std::vector<std::shared_ptr<PartSource>> s;
    return s;
}

}  // namespace

void BuildAllAtlases() {
    Sources().clear();
    for (auto& atlas : Merge(PaintParts(AtlasParts()))) engine::Atlases::Register(atlas);
}

void InstallRepaintableAtlases() {
    const auto atlases = AtlasParts();
    // Laid out only: every part paints its sizes, not its pictures.
    const bool sizeOnly = engine::Bitmap::sizeOnly();
    engine::Bitmap::SetSizeOnly(true);
    const PaintedParts parts = PaintParts(atlases);
    // The former mode may return only now that all parts are laid out; a painter still running
    // would otherwise start making real pictures.
    engine::Bitmap::SetSizeOnly(sizeOnly);
    const auto laid = Merge(parts);

    Sources().clear();
    for (size_t a = 0; a < atlases.size(); ++a) {
        for (size_t p = 0; p < atlases[a].size(); ++p) {
            const std::vector<std::string>& names = parts[a][p]->Names();
            // The places come from the merged atlas, as that is the one registered and drawn from.
            auto source = std::make_shared<PartSource>(atlases[a][p], names, *laid[a]);
            for (const std::string& n : names) {
                const engine::Sprite* s = laid[a]->GetSprite(n);
                // Sprites packed on one page share a bitmap. The first of them sets the source and
                // the others are skipped here, so a bitmap is added to its source once.
                if (!s || !s->bitmap || s->bitmap->source()) continue;
                s->bitmap->SetSource(source);
                source->AddBitmap(s->bitmap);
            }
            Sources().push_back(source);
        }
        // Registered only after its bitmaps have their sources, so that nobody finds an atlas that
        // cannot be filled.
        engine::Atlases::Register(laid[a]);
    }
}

void WarmAtlasCache() {
    // An empty probe entry shows whether the cache takes writes. Without that, all the painting
    // below would be wasted, because the pixels are dropped afterwards.
    if (!engine::DiskCache::Write("art", "probe", kAssetCodeVersion, {})) return;
    std::vector<std::shared_ptr<PartSource>> missing;
    for (auto& s : Sources())
        if (!s->cached()) missing.push_back(s);
    if (missing.empty()) return;
    engine::Log::Info("[Atlas] painting {0} part(s) for the cache at scale {1}", missing.size(),
                      engine::PixelSource::scale());
    // Each worker drops its part's pixels straight after restoring it, so the parts do not all sit
    // in memory together. Restore has written the entry by then.
    art::ParallelFor(static_cast<int>(missing.size()), [&](int i) {
        missing[static_cast<size_t>(i)]->Restore();
        missing[static_cast<size_t>(i)]->DropAll();
    });
}

std::vector<engine::Color> TierColors(int gearKind) { return art::TierColors(gearKind); }

}  // namespace assets
