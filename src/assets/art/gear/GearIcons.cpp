// Board icons of the gear: each kind posed the same way for every tier so the kind reads at a glance.
#include <cmath>

#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {

namespace {

void StaffIcon(cairo_t* cr, int tier) {
    const double s = 0.61;
    GroundShadow(cr, 40, 114, 20, 5, 0.22f);
    Saved sv(cr);
    cairo_translate(cr, 61, 66);
    cairo_rotate(cr, 42 * kPi / 180);
    cairo_scale(cr, s, s);
    // This shift runs along the staff's own axis. The staff spans -125 to 100, so moving it by 10
    // brings its middle close to the pivot of the turn.
    cairo_translate(cr, 0, 10);
    PaintStaff(cr, tier);
}

void HatIcon(cairo_t* cr, int tier) {
    const double s = 0.78;
    GroundShadow(cr, 64, 118, 48, 7, 0.25f);
    Saved sv(cr);
    // The origin is the brim, so it goes low on the icon, at about y = 108.6, leaving room for the
    // cone above.
    cairo_translate(cr, 62, 68 + 52 * s);
    cairo_scale(cr, s, s);
    PaintHatBack(cr, tier);
    PaintHatFront(cr, tier);
}

void RobeIcon(cairo_t* cr, int tier) {
    const double s = 0.76;
    GroundShadow(cr, 64, 120, 46, 6, 0.22f);
    Saved sv(cr);
    // The origin is the neck: it lands at about y = 29, which puts the hem (108 * 0.76 lower) at
    // about 111.
    cairo_translate(cr, 64, 64 - 46 * s);
    cairo_scale(cr, s, s);
    PaintRobeCape(cr, tier);
    for (double side : {-1.0, 1.0}) {
        Saved a(cr);
        cairo_translate(cr, side * 36, 12);
        // The sign mirrors the angle, so both arms swing outward by about 18 degrees.
        cairo_rotate(cr, side * -0.32);
        PaintRobeArm(cr, tier);
    }
    // The torso covers the shoulder ends of the arms, and the sleeves then go over the torso.
    PaintRobeTorso(cr, tier);
    for (double side : {-1.0, 1.0}) {
        Saved a(cr);
        cairo_translate(cr, side * 36, 12);
        cairo_rotate(cr, side * -0.32);
        // The cuff starts 40 down the turned arm, overlapping its last 6 units. The shoulder
        // offset and angle must match those of the arm above.
        cairo_translate(cr, 0, 40);
        PaintRobeSleeve(cr, tier);
    }
}

void OrbIcon(cairo_t* cr, int tier) {
    const double r = 31;
    GroundShadow(cr, 64, 112, 30, 6, 0.25f);
    Saved sv(cr);
    cairo_translate(cr, 64, 54);
    {
        Saved h(cr);
        // Grouping the halo lets 0.55 dim it as a whole, without its overlapping strokes adding
        // up.
        cairo_push_group(cr);
        PaintOrbHalo(cr, tier, r * 0.95);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55);
    }
    PaintOrbGlass(cr, tier, r);
    PaintOrbStand(cr, tier, r);
}

}  // namespace

std::shared_ptr<engine::Bitmap> GearIcon(int kind, int tier) {
    return Draw(kGearIconSize, kGearIconSize, [&](cairo_t* cr) {
        switch (kind) {
            case kStaffKind: StaffIcon(cr, tier); break;
            case kHatKind: HatIcon(cr, tier); break;
            case kRobeKind: RobeIcon(cr, tier); break;
            case kOrbKind: OrbIcon(cr, tier); break;
            // An unknown kind draws nothing.
            default: break;
        }
    });
}

std::shared_ptr<engine::Bitmap> PrototypeGearIcon(int kind, int tier) {
    // The finished icon is rendered first and toned afterwards, so changes to a gear drawing carry
    // over to its sketch.
    auto ink = Sepia(*GearIcon(kind, tier));
    return Draw(kGearIconSize, kGearIconSize, [&](cairo_t* cr) {
        // A pinned parchment card with ruled lines: the designer's first sketch.
        {
            Saved s(cr);
            cairo_translate(cr, 64, 64);
            // Odd tiers lean 3 degrees one way, even tiers 2 degrees the other.
            cairo_rotate(cr, (tier % 2 ? -3 : 2) * kPi / 180);
            RoundedRectPath(cr, -58, -58, 116, 116, 8);
            PaintSolid(cr, pal::Cream, pal::Parchment, pal::ParchmentDark, 2.5);
            for (int i = 0; i < 5; ++i) {
                cairo_move_to(cr, -48, -36 + i * 20);
                cairo_line_to(cr, 48, -36 + i * 20);
            }
            StrokeOutline(cr, Hex(0xC8A878, 0.5f), 1);
        }
        PaintBitmap(cr, *ink, 10, 8, 0.84, 0.95);
        CirclePath(cr, 64, 12, 5);
        PaintSolid(cr, pal::ButtonRed, 1.6);
        // Tier number in the corner, as written on the card.
        OutlinedText(cr, std::to_string(tier), 108, 118, 16, Hex(0x8A5A2A), pal::Cream, 3);
    });
}

}  // namespace assets::art
