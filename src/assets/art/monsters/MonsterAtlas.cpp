// Monster and boss sprites with their animation frames. Each creature is drawn once per face
// (rest, attacking, hurt); the frames of a state move, squash and fade those drawings.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/art/ArtNames.h"
#include "assets/art/AtlasFamilies.h"
#include "assets/art/Parallel.h"
#include "assets/art/Shapes.h"
#include "assets/art/monsters/CreatureKit.h"

namespace assets::art {

namespace {

// A frame is one face moved and squashed about the feet, faded and flashed. Only scale and
// shift are used: those resample on cairo's fast path.
struct FrameXf {
    double dx, dy, sx, sy, alpha;
    Face face;
    double flash;
};

std::vector<FrameXf> StateFrames(int state) {
    std::vector<FrameXf> out;
    const int n = kStateFrames[state];
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        switch (state) {
            case 0: {  // idle: a slow breath
                double b = std::sin(2 * kPi * t);
                out.push_back({0, 0, 1 - 0.025 * b, 1 + 0.035 * b, 1, Face::Normal, 0});
                break;
            }
            case 1: {  // attack: wind up, lunge at the mage, settle
                static const FrameXf a[4] = {{0, 0, 1.05, 0.92, 1, Face::Angry, 0},
                                             {0, -6, 0.95, 1.08, 1, Face::Angry, 0},
                                             {0, 8, 1.12, 1.12, 1, Face::Angry, 0},
                                             {0, 3, 1.04, 1.02, 1, Face::Angry, 0}};
                out.push_back(a[i % 4]);
                break;
            }
            case 2: {  // run: two hops per cycle, swaying from side to side
                double s = std::sin(2 * kPi * t);
                double hop = std::abs(std::sin(2 * kPi * t + kPi / 4));
                double squash = 1 - hop;  // at the ground
                out.push_back({4 * s, -11 * hop, 1 + 0.06 * squash, 1 - 0.07 * squash + 0.04 * hop, 1, Face::Normal, 0});
                break;
            }
            default: {  // death: a flash, a slump and a fade
                static const FrameXf d[4] = {{0, 0, 1.05, 0.95, 1, Face::Hurt, 0.65},
                                             {0, 2, 1.06, 0.82, 0.95, Face::Hurt, 0.15},
                                             {0, 4, 1.14, 0.58, 0.65, Face::Hurt, 0},
                                             {0, 6, 1.22, 0.34, 0.25, Face::Hurt, 0}};
                out.push_back(d[i % 4]);
                break;
            }
        }
    }
    return out;
}

struct Box {
    int x0, y0, x1, y1;
};

// The rectangle holding every visible pixel, so frames only resample where the creature is.
Box OpaqueBounds(const engine::Bitmap& b) {
    Box box{b.width(), b.height(), 0, 0};
    for (int y = 0; b.hasPixels() && y < b.height(); ++y) {
        const uint32_t* row = b.pixels() + static_cast<size_t>(y) * b.width();
        for (int x = 0; x < b.width(); ++x) {
            if ((row[x] >> 24) == 0) continue;
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x + 1);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    return box;
}

// Fades a premultiplied picture to `alpha` and lifts it towards white by `flash`, pixel by pixel.
void FadeAndFlash(engine::Bitmap& b, double alpha, double flash) {
    const uint32_t ka = static_cast<uint32_t>(std::clamp(alpha, 0.0, 1.0) * 256);
    const uint32_t kf = static_cast<uint32_t>(std::clamp(flash, 0.0, 1.0) * 256);
    uint32_t* p = b.pixels();
    const size_t n = b.hasPixels() ? static_cast<size_t>(b.width()) * b.height() : 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = p[i];
        uint32_t a = v >> 24;
        if (a == 0) continue;
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t c = (v >> shift) & 0xFF;
            c += ((a - c) * kf) >> 8;  // white, premultiplied, is the alpha itself
            out |= ((c * ka) >> 8) << shift;
        }
        p[i] = out | (((a * ka) >> 8) << 24);
    }
}

struct Drawn {
    std::string name;
    std::shared_ptr<engine::Bitmap> bitmap;
};

struct DrawnCreature {
    std::vector<Drawn> sprites;
    engine::Vec2 pivot;
};

// Where a frame puts its face's visible box, in sprite pixels.
Box FrameBox(const Box& face, const FrameXf& f, double cx, double feetY, double unit) {
    const double ox = cx + f.dx * unit, oy = feetY + f.dy * unit;
    return {static_cast<int>(std::floor(ox + (face.x0 - cx) * f.sx)) - 1,
            static_cast<int>(std::floor(oy + (face.y0 - feetY) * f.sy)) - 1,
            static_cast<int>(std::ceil(ox + (face.x1 - cx) * f.sx)) + 1,
            static_cast<int>(std::ceil(oy + (face.y1 - feetY) * f.sy)) + 1};
}

// Every picture of a creature fills the same square cell with the feet at the same point, so
// a model can swap frames without moving; frames only resample the area their face covers.
DrawnCreature DrawCreature(const CreatureDef& def, int size, double scale, bool boss) {
    const double feetY = size - 14.0 * size / 220, cx = size / 2.0, unit = size / 220.0;
    std::shared_ptr<engine::Bitmap> faces[3];
    Box bounds[3];
    for (int f = 0; f < 3; ++f) {
        faces[f] = Draw(size, size, [&](cairo_t* cr) {
            cairo_translate(cr, cx, feetY);
            cairo_scale(cr, scale, scale);
            def.paint(cr, static_cast<Face>(f));
        });
        bounds[f] = OpaqueBounds(*faces[f]);
    }
    DrawnCreature out;
    out.pivot = {0.5f, static_cast<float>(1.0 - feetY / size)};
    out.sprites.push_back({std::string(def.name), faces[0]});
    const auto& states = boss ? kBossStates : kMonsterStates;
    for (int st = 0; st < 4; ++st) {
        const std::vector<FrameXf> frames = StateFrames(st);
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameXf& f = frames[i];
            const engine::Bitmap& src = *faces[static_cast<int>(f.face)];
            const Box& fb = bounds[static_cast<int>(f.face)];
            auto bmp = Draw(size, size, [&](cairo_t* cr) {
                if (fb.x1 <= fb.x0) return;
                cairo_surface_t* surf = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(src.pixels())), CAIRO_FORMAT_ARGB32,
                    src.width(), src.height(), src.stride());
                Box b = FrameBox(fb, f, cx, feetY, unit);
                cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
                cairo_clip(cr);
                // Scale about the feet, then shift.
                cairo_translate(cr, cx + f.dx * unit, feetY + f.dy * unit);
                cairo_scale(cr, f.sx, f.sy);
                cairo_translate(cr, -cx, -feetY);
                cairo_set_source_surface(cr, surf, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
                cairo_paint(cr);
                cairo_surface_destroy(surf);
            });
            if (f.alpha < 1 || f.flash > 0) FadeAndFlash(*bmp, f.alpha, f.flash);
            out.sprites.push_back({MonsterFrameName(def.name, states[st], static_cast<int>(i) + 1), bmp});
        }
    }
    return out;
}

}  // namespace

constexpr int kMonsterSize = 220;
constexpr int kBossSize = 420;

constexpr int kMonsterCount = 12, kBossCount = 6;

int MonsterAtlasParts() { return kMonsterCount + kBossCount; }

// Part i: the monsters in table order, then the bosses.
std::shared_ptr<engine::SpriteAtlas> BuildMonsterAtlasPart(int i) {
    const int monsters = kMonsterCount;
    DrawnCreature creature = i < monsters ? DrawCreature(Monsters()[i], kMonsterSize, 1.0, false)
                                          : DrawCreature(Bosses()[i - monsters], kBossSize, 0.88, true);
    auto atlas = std::make_shared<engine::SpriteAtlas>("MonsterAtlas");
    for (auto& d : creature.sprites) atlas->Add(d.name, d.bitmap, creature.pivot);
    return atlas;
}

std::shared_ptr<engine::SpriteAtlas> BuildMonsterAtlas() {
    // Bosses first: they are the slowest to draw, so they start before the small ones.
    const int n = MonsterAtlasParts(), monsters = kMonsterCount;
    std::vector<std::shared_ptr<engine::SpriteAtlas>> parts(n);
    ParallelFor(n, [&](int k) {
        int i = k < n - monsters ? monsters + k : k - (n - monsters);
        parts[i] = BuildMonsterAtlasPart(i);
    });
    auto atlas = std::make_shared<engine::SpriteAtlas>("MonsterAtlas");
    for (auto& part : parts)
        for (const std::string& name : part->Names()) atlas->Add(*part->GetSprite(name));
    return atlas;
}

}  // namespace assets::art
