// The mage: head, hands and boots, the worn pieces of every gear tier, the staff glow, the
// floating orb's images, and the assembled preview.
#include <cmath>
#include <string>

#include "assets/art/ArtNames.h"
#include "assets/art/AtlasFamilies.h"
#include "assets/art/Palette.h"
#include "assets/art/Parallel.h"
#include "assets/art/Shapes.h"
#include "assets/art/gear/GearPainter.h"
#include "assets/art/mage/MageParts.h"
#include "engine/gfx/CairoCanvas.h"
#include "engine/gfx/SpriteAtlas.h"

namespace assets::art {

namespace {

// Paints the mage's sprites with cairo, packs them into two atlases, and reassembles them on a
// preview sheet. Painters draw around a joint at the origin, and MakePart turns that drawing into
// a named bitmap whose pivot is the joint. The two builders paint their parts in parallel, one
// vector element per task, then add them to the atlas one after another. The preview finds the
// finished sprites by name through the atlas registry, so both atlases must be registered before
// it runs. Names joined from a prefix and a 1-based tier link the painters, the slot table and the
// preview.
constexpr double kStaffScale = 0.85;

// A sprite drawn around a joint at (ox, oy) of a w × h bitmap; the joint becomes the pivot.
struct Part {
    std::string name;
    std::shared_ptr<engine::Bitmap> bitmap;
    engine::Vec2 pivot;
};

template <class F>
Part MakePart(std::string name, int w, int h, double ox, double oy, F paint) {
    auto bmp = Draw(w, h, [&](cairo_t* cr) {
        cairo_translate(cr, ox, oy);
        paint(cr);
    });
    // The joint is given in pixels from the top left, but the pivot is a fraction with y counted
    // from the bottom. The hat's joint (80, 140) in a 160 × 180 bitmap gives (0.5, 0.22).
    return {std::move(name), bmp, {static_cast<float>(ox / w), static_cast<float>(1.0 - oy / h)}};
}

// Head frame: origin at the neck, y down; the face is centred 52 px above the neck.
void PaintHead(cairo_t* cr) {
    const Color skin = pal::Skin, beard = Hex(0xF4F1EA);
    const double fy = -52;
    // The ears go first so that the face circle hides their inner halves: they span x 39 to 59 on
    // either side, and the face reaches 48.
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * 49, fy + 4, 10, 13);
        PaintSolid(cr, skin, 3);
    }
    CirclePath(cr, 0, fy, 48);
    PaintSolid(cr, Shade(skin, 0.05f), Shade(skin, -0.12f), OutlineOf(pal::SkinShade), 3.5);
    // Cheeks, eyes and brows.
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * 27, fy + 12, 9, 6);
        SetColor(cr, pal::Blush, 0.6f);
        cairo_fill(cr);
        CuteEye(cr, side * 17, fy - 2, 10, Hex(0x3E78C8), 0.15, 0.1);
        cairo_move_to(cr, side * 7, fy - 18);
        cairo_curve_to(cr, side * 14, fy - 25, side * 24, fy - 25, side * 31, fy - 18);
        // The brow is traced twice, first 9 wide in the outline colour and then 5.5 wide in the
        // beard colour, which leaves a rim of 1.75 px on both sides.
        StrokeOutline(cr, OutlineOf(beard), 9);
        cairo_move_to(cr, side * 7, fy - 18);
        cairo_curve_to(cr, side * 14, fy - 25, side * 24, fy - 25, side * 31, fy - 18);
        StrokeOutline(cr, beard, 5.5);
    }
    // Fluffy beard from cheek to cheek, covering the chin and falling onto the chest.
    const double pts[] = {-44, fy + 4, -34, fy + 30, -30, fy + 62, -16, fy + 88, 0, fy + 96,
                          16, fy + 88, 30, fy + 62, 34, fy + 30, 44, fy + 4, 24, fy + 20, 0, fy + 24, -24, fy + 20};
    // The count is in points, not doubles, so it must stay at half the array's length. The lowest
    // point is 44 px below the neck; the head bitmap ends at 48, so a longer beard needs a taller
    // bitmap.
    SmoothClosedPath(cr, pts, 12);
    PaintSolid(cr, pal::White, Hex(0xDCD6CC), Hex(0x8A8078), 3);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 12, fy + 40);
        cairo_curve_to(cr, side * 16, fy + 58, side * 12, fy + 72, side * 6, fy + 84);
    }
    StrokeOutline(cr, Hex(0xC8C0B4), 2.2);
    // Moustache and a round nose.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, fy + 20);
        cairo_curve_to(cr, side * 10, fy + 14, side * 22, fy + 18, side * 26, fy + 28);
        cairo_curve_to(cr, side * 16, fy + 26, side * 8, fy + 28, 0, fy + 26);
        cairo_close_path(cr);
        PaintSolid(cr, pal::White, Hex(0xE4DED4), Hex(0x8A8078), 2.4);
    }
    EllipsePath(cr, 0, fy + 12, 9, 8);
    PaintSolid(cr, Shade(skin, 0.0f), Shade(pal::SkinShade, 0.0f), OutlineOf(pal::SkinShade), 2.4);
    Highlight(cr, -3, fy + 9, 3, 2, 0.8f);
    // Starting a new sub-path keeps cairo_arc from drawing a line to the arc from a current point
    // left by earlier drawing. With y down, the angles 0.15π to 0.85π trace the lower part of the
    // circle, a smile.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, fy + 34, 6, 0.15 * kPi, 0.85 * kPi);
    StrokeOutline(cr, Hex(0xB0505A), 2.4);
}

// The thumb is sized from r, so the hand keeps its proportions. At r = 11 its centre is at (-8.25,
// -2.2).
void PaintHand(cairo_t* cr, double r) {
    CirclePath(cr, 0, 0, r);
    PaintSolid(cr, pal::Skin, 2.6);
    EllipsePath(cr, -r * 0.75, -r * 0.2, r * 0.38, r * 0.5);
    PaintSolid(cr, pal::Skin, 2.2);
}

void PaintMuniteGlow(cairo_t* cr) {
    Glow(cr, 0, 0, 84, Hex(0xFF6A2A), 0.75f);
    Rays(cr, 0, 0, 80, 10, pal::FireHot, 0.55f, 12);
    Glow(cr, 0, 0, 40, pal::FireHot, 0.9f);
    for (int i = 0; i < 6; ++i) {
        // Six sparkles sit 60° apart, turned by 0.3 radians. Even ones are 46 px out at size 7,
        // odd ones 62 px out at size 5.
        double a = i * kPi / 3 + 0.3, d = 46 + (i % 2) * 16;
        Sparkle(cr, d * std::cos(a), d * std::sin(a), 7 - (i % 2) * 2, pal::FireHot);
    }
}

// tier counts from 1 and becomes the name suffix, which must match the patterns in MageSlots once
// {0} is filled in. Moving a joint here moves the pivot, so the slot position may need to follow.
std::vector<Part> TierParts(int tier) {
    const std::string n = std::to_string(tier);
    std::vector<Part> out;
    out.push_back(MakePart("Staff_" + n, 124, 222, 62, 126, [&](cairo_t* cr) {
        // MakePart has already moved the origin to the joint, so this scales about the joint and
        // leaves the pivot right.
        cairo_scale(cr, kStaffScale, kStaffScale);
        PaintStaff(cr, tier);
    }));
    out.push_back(MakePart("Arm_" + n, 34, 62, 17, 11, [&](cairo_t* cr) { PaintRobeArm(cr, tier); }));
    out.push_back(MakePart("Armsleeve_" + n, 58, 46, 29, 3, [&](cairo_t* cr) { PaintRobeSleeve(cr, tier); }));
    out.push_back(MakePart("torso_" + n, 124, 124, 62, 8, [&](cairo_t* cr) { PaintRobeTorso(cr, tier); }));
    out.push_back(MakePart("torsoCape_" + n, 140, 164, 70, 36, [&](cairo_t* cr) { PaintRobeCape(cr, tier); }));
    out.push_back(MakePart("Hat_" + n, 160, 180, 80, 140, [&](cairo_t* cr) { PaintHatFront(cr, tier); }));
    out.push_back(MakePart("Hat_beneath_" + n, 136, 42, 68, 21, [&](cairo_t* cr) { PaintHatBack(cr, tier); }));
    return out;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Attachments without {0} look the same at all tiers, and an empty one means the slot
// starts with nothing in it.
const std::vector<MageSlot>& MageSlots() {
    static const std::vector<MageSlot> slots = {
        {"shadow", "Shadow", {0, 2}, 0, 1},
        {"Capes", "torsoCape_{0}", {0, 118}, 0, 1},
        {"Hat_beneath", "Hat_beneath_{0}", {0, 198}, 0, 1},
        {"bootL", "Boot", {-20, 6}, 0, 1},
        {"bootR", "Boot", {20, 6}, 0, 1},
        {"Arms1", "Arm_{0}", {-36, 106}, -18, 1},
        {"Armsleeve2", "Armsleeve_{0}", {-49.6f, 64.2f}, -18, 1},
        {"handL", "Hand", {-60.5f, 31}, 0, 1},
        {"torso", "torso_{0}", {0, 118}, 0, 1},
        {"head", "Head", {0, 118}, 0, 1},
        {"Hats", "Hat_{0}", {0, 198}, 0, 1},
        {"Staffs", "Staff_{0}", {80, 92}, -4, 1},
        {"glow", "", {74.6f, 158}, 0, 1},
        {"Arms", "Arm_{0}", {36, 106}, 35, 1},
        {"Armsleeve", "Armsleeve_{0}", {61.2f, 70}, 150, 1},
        {"handR", "Hand", {78, 98}, 0, 1},
        {"handUp", "HandUp", {-60.5f, 36}, 0, 1},
        {"glow2", "", {74.6f, 158}, 0, 0.6f},
    };
    return slots;
}

// The last underscore is the one that counts, so "Hat_beneath_3" becomes "Hat_beneath_4". A name
// that ends in an underscore or has a non-digit after it comes back unchanged.
std::string MageAttachmentSprite(std::string_view attachment) {
    size_t cut = attachment.find_last_of('_');
    if (cut == std::string_view::npos || cut + 1 >= attachment.size()) return std::string(attachment);
    int index = 0;
    for (size_t i = cut + 1; i < attachment.size(); ++i) {
        char c = attachment[i];
        if (c < '0' || c > '9') return std::string(attachment);
        index = index * 10 + (c - '0');
    }
    return std::string(attachment.substr(0, cut + 1)) + std::to_string(index + 1);
}

std::shared_ptr<engine::SpriteAtlas> BuildMageAtlas() {
    // Sized before the tasks start, so no task resizes the outer vector and they need no lock.
    // Indexes 0 to kGearTiers - 1 hold tiers 1 to kGearTiers; the extra last element holds the
    // pieces shared by all tiers.
    std::vector<std::vector<Part>> tiers(kGearTiers + 1);
    ParallelFor(kGearTiers + 1, [&](int i) {
        if (i < kGearTiers) {
            tiers[i] = TierParts(i + 1);
            return;
        }
        std::vector<Part>& fixed = tiers[i];
        fixed.push_back(MakePart("Head", 136, 160, 68, 112, [](cairo_t* cr) { PaintHead(cr); }));
        fixed.push_back(MakePart("Hand", 36, 32, 18, 16, [](cairo_t* cr) { PaintHand(cr, 11); }));
        fixed.push_back(MakePart("HandUp", 44, 52, 22, 44, [](cairo_t* cr) {
            Glow(cr, 0, -24, 22, pal::ArcaneLight, 0.6f);
            // An open palm raised to cast.
            for (int f = 0; f < 4; ++f) {
                // The two middle fingers start at y -36.5 and the outer two at -33.5. The palm,
                // painted next, covers their lower ends.
                RoundedRectPath(cr, -11 + f * 6, -38 + std::abs(f - 1.5) * 3, 6, 18, 3);
                PaintSolid(cr, pal::Skin, 2);
            }
            RoundedRectPath(cr, -12, -26, 24, 22, 9);
            PaintSolid(cr, pal::Skin, 2.4);
            EllipsePath(cr, -13, -16, 5, 8);
            PaintSolid(cr, pal::Skin, 2);
        }));
        fixed.push_back(MakePart("Boot", 40, 26, 20, 20, [](cairo_t* cr) {
            cairo_move_to(cr, -12, -16);
            cairo_line_to(cr, 10, -16);
            cairo_curve_to(cr, 14, -8, 20, -4, 18, 2);
            cairo_curve_to(cr, 8, 5, -10, 5, -14, 2);
            cairo_close_path(cr);
            PaintSolid(cr, Hex(0x7A4A2A), 2.6);
        }));
        fixed.push_back(MakePart("Shadow", 170, 40, 85, 20, [](cairo_t* cr) { GroundShadow(cr, 0, 0, 80, 16, 0.35f); }));
        fixed.push_back(MakePart("effect_MuniteCaster", 180, 180, 90, 90, [](cairo_t* cr) { PaintMuniteGlow(cr); }));
    });
    auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kMageAtlas));
    // Adding happens after the parallel work and in index order, so the atlas order doesn't depend
    // on which task finished first.
    for (auto& list : tiers)
        for (auto& p : list) atlas->Add(p.name, p.bitmap, p.pivot);
    return atlas;
}

std::shared_ptr<engine::SpriteAtlas> BuildMageOrbAtlas() {
    constexpr double r = 34;
    std::vector<Part> parts(kGearTiers * 2);
    ParallelFor(kGearTiers * 2, [&](int i) {
        // Two tasks serve one tier: i = 6 paints the front of tier 4 and i = 7 its back. Both
        // pivots are the bitmap centre, so the images line up despite their different sizes.
        int tier = i / 2 + 1;
        if (i % 2 == 0)
            parts[i] = MakePart(MageOrbFront(tier), 124, 124, 62, 62, [&](cairo_t* cr) { PaintOrbGlass(cr, tier, r); });
        else
            parts[i] = MakePart(MageOrbBack(tier), 160, 160, 80, 80, [&](cairo_t* cr) { PaintOrbHalo(cr, tier, r); });
    });
    auto atlas = std::make_shared<engine::SpriteAtlas>("MageOrbAtlas");
    for (auto& p : parts) atlas->Add(p.name, p.bitmap, p.pivot);
    return atlas;
}

namespace {

void PaintSprite(cairo_t* cr, const engine::Sprite& s, double x, double y, double rotDeg, double scale) {
    if (!s.bitmap || !s.bitmap->hasPixels()) return;
    // The surface uses the bitmap's own memory without copying it, so the bitmap must outlive the
    // surface.
    cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s.bitmap->pixels()),
                                                                CAIRO_FORMAT_ARGB32, s.bitmap->width(),
                                                                s.bitmap->height(), s.bitmap->stride());
    Saved sv(cr);
    cairo_translate(cr, x, y);
    // With y down, a positive cairo angle turns clockwise; the minus sign makes rotDeg
    // counter-clockwise, as the slots define it.
    cairo_rotate(cr, -rotDeg * kPi / 180);
    cairo_scale(cr, scale, scale);
    // Undoes the pivot's flip from MakePart: the hat's (0.5, 0.22) at 160 × 180 shifts by (-80,
    // -140). It is the last transform set and so the first applied, which makes scaling and
    // rotation work about the joint.
    cairo_translate(cr, -s.pivot.x * s.w, -(1 - s.pivot.y) * s.h);
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    // The clip keeps the rest of the bitmap from showing when the sprite is just one region of it.
    cairo_clip(cr);
    cairo_set_source_surface(cr, surf, -s.x, -s.y);
    cairo_paint(cr);
    cairo_surface_destroy(surf);
}

}  // namespace

std::shared_ptr<engine::Bitmap> MagePreviewSheet() {
    auto mage = engine::Atlases::Get(kMageAtlas);
    auto orbs = engine::Atlases::Get("MageOrbAtlas");
    if (!mage || !orbs) return nullptr;
    const int cellW = 340, cellH = 400, cols = 6;
    // Two rows are fixed here, so the sheet has room for twelve tiers, with 40 px on top for the
    // title.
    auto sheet = std::make_shared<engine::Bitmap>(cellW * cols, cellH * 2 + 40);
    engine::CairoCanvas cv(*sheet);
    cairo_t* cr = cv.cr();
    SetColor(cr, Hex(0x8FC46A));
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    SetColor(cr, pal::Ink);
    cairo_move_to(cr, 10, 28);
    cairo_show_text(cr, "MagePreview  (tiers 1-12)");
    for (int tier = 1; tier <= kGearTiers; ++tier) {
        // (ox, oy) is the point between the feet. Tier 8 falls in column 1 of row 1, giving ox =
        // 340 + 170 + 30 = 540 and oy = 40 + 400 + 400 - 30 = 810.
        double ox = ((tier - 1) % cols) * cellW + cellW / 2.0 + 30;
        double oy = 40 + ((tier - 1) / cols) * cellH + cellH - 30;
        const std::string t = std::to_string(tier);
        // The orb's back goes down before the slots and its front after them, so the mage's pieces
        // are sandwiched between the two.
        if (auto* back = orbs->GetSprite(MageOrbBack(tier)))
            PaintSprite(cr, *back, ox + kMageOrbPosition.x, oy - kMageOrbPosition.y, tier * 11.0, 1);
        for (const MageSlot& slot : MageSlots()) {
            std::string name(slot.attachment);
            size_t at = name.find("{0}");
            if (at != std::string::npos) name.replace(at, 3, t);
            // The glow slots stay empty until the attack spell lights them; dressing clears the raised hand.
            if (slot.slot == "glow" || slot.slot == "glow2" || slot.slot == "handUp") name.clear();
            const engine::Sprite* s = name.empty() ? nullptr : mage->GetSprite(name);
            // Slot positions have y up and the sheet has y down, hence the subtraction. A name
            // with no sprite is skipped.
            if (s) PaintSprite(cr, *s, ox + slot.position.x, oy - slot.position.y, slot.rotationDeg, slot.scale);
        }
        if (auto* front = orbs->GetSprite(MageOrbFront(tier)))
            PaintSprite(cr, *front, ox + kMageOrbPosition.x, oy - kMageOrbPosition.y, 0, 1);
        cairo_set_font_size(cr, 18);
        SetColor(cr, pal::Ink);
        cairo_move_to(cr, ox - 60, oy + 24);
        cairo_show_text(cr, ("tier " + t).c_str());
    }
    cv.Flush();
    return sheet;
}

}  // namespace assets::art
