// The twelve monsters. Each is drawn facing the viewer, feet at (0, 0), within about ±95 × 185 px.
#include <cmath>

#include "assets/art/Shapes.h"
#include "assets/art/monsters/CreatureKit.h"

namespace assets::art {

namespace {

// Paints from back to front, as the other creatures here do: shadow, jelly, bubbles, then the
// face. Cairo has no depth, so a later shape covers an earlier one and moving a block changes what
// is hidden.
void Slime(cairo_t* cr, Face face) {
    const Color body = Hex(0x5FD08C);
    GroundShadow(cr, 0, 0, 66, 11, 0.3f);
    cairo_move_to(cr, -74, -6);
    cairo_curve_to(cr, -80, -64, -40, -114, 0, -114);
    cairo_curve_to(cr, 40, -114, 80, -64, 74, -6);
    // The underside bows from y = -6 at the sides to y = 3 in the middle, a little past the feet
    // line, so the jelly rests on its shadow.
    cairo_curve_to(cr, 40, 6, -40, 6, -74, -6);
    cairo_close_path(cr);
    // The fill has to leave the path in place, since the outline after it strokes the same one. An
    // alpha of 0.97 lets a trace of the shadow through.
    FillRadial(cr, -20, -70, 110, Shade(body, 0.35f).WithAlpha(0.97f), Shade(body, -0.25f).WithAlpha(0.97f));
    StrokeOutline(cr, OutlineColor(body), 4);
    // Bubbles inside the jelly and a drip on the side.
    for (auto [x, y, r] : {std::tuple{-40.0, -30.0, 6.0}, {44.0, -44.0, 4.5}, {30.0, -20.0, 3.0}}) {
        CirclePath(cr, x, y, r);
        SetColor(cr, pal::White, 0.5f);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 60, -30);
    cairo_curve_to(cr, 66, -18, 70, -10, 66, -4);
    StrokeOutline(cr, Shade(body, 0.2f), 5);
    Highlight(cr, -36, -84, 22, 12, 0.75f, -30);
    CirclePath(cr, -12, -98, 4);
    SetColor(cr, pal::White, 0.8f);
    cairo_fill(cr);
    Eyes(cr, 0, -60, 46, 14, Hex(0x2E6FB0), face);
    Mouth(cr, 0, -32, 26, face, false);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * 40, -42, 9, 5);
        SetColor(cr, pal::Blush, 0.55f);
        cairo_fill(cr);
    }
}

// The claw tips are the lowest part at y = -66, while the shadow stays at 0. That gap is what
// makes the bat hover, so the body should not be brought down to the feet line.
void Bat(cairo_t* cr, Face face) {
    const Color fur = Hex(0x7B5BA8), wing = Hex(0x5A3F86);
    GroundShadow(cr, 0, 0, 44, 8, 0.2f);
    for (double side : {-1.0, 1.0}) {
        Saved s(cr);
        // Mirrors the whole wing, so its points are written once, for the right side. Saved limits
        // the scale to one pass; otherwise the right wing would inherit the left one's -1 and land
        // on the left too.
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 18, -126);
        cairo_curve_to(cr, 44, -150, 74, -160, 98, -150);
        cairo_curve_to(cr, 90, -128, 92, -110, 96, -96);
        cairo_curve_to(cr, 84, -104, 74, -104, 68, -96);
        cairo_curve_to(cr, 62, -106, 52, -108, 44, -100);
        cairo_curve_to(cr, 38, -108, 28, -108, 22, -98);
        cairo_close_path(cr);
        PaintSolid(cr, wing, 3.5);
        // Each move_to starts a separate line in the same path, so a single stroke paints all
        // three wing bones.
        cairo_move_to(cr, 24, -118);
        cairo_line_to(cr, 96, -148);
        cairo_move_to(cr, 30, -114);
        cairo_line_to(cr, 68, -98);
        cairo_move_to(cr, 28, -118);
        cairo_line_to(cr, 44, -102);
        StrokeOutline(cr, Shade(wing, -0.35f), 2.5);
    }
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 8, -140);
        cairo_line_to(cr, side * 30, -178);
        cairo_line_to(cr, side * 34, -134);
        cairo_close_path(cr);
        PaintSolid(cr, fur, 3);
        cairo_move_to(cr, side * 16, -142);
        cairo_line_to(cr, side * 28, -166);
        cairo_line_to(cr, side * 29, -140);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xE88AA8));
        cairo_fill(cr);
    }
    // Painted after the wings to hide their roots at x = 18 and 22, well inside the body's half
    // width of 40.
    EllipsePath(cr, 0, -110, 40, 38);
    PaintSolid(cr, fur, 3.5);
    EllipsePath(cr, 0, -96, 24, 18);
    SetColor(cr, Shade(fur, 0.35f));
    cairo_fill(cr);
    // The body's edge lies at about y = -74 here, so the claws grow out of it: at x = -13 and -7
    // for this foot, 7 and 13 for the other.
    Claws(cr, -10, -74, 6, 2, 8, Hex(0x3A2A50));
    Claws(cr, 10, -74, 6, 2, 8, Hex(0x3A2A50));
    Eyes(cr, 0, -118, 32, 11, Hex(0xE0463A), face);
    Mouth(cr, 0, -96, 22, face, true);
}

// The order hides the joins: the arms and fists go over the club's grip, the tunic over the
// shoulders and hips, and the head over the roots of the ears.
void Goblin(cairo_t* cr, Face face) {
    const Color skin = Hex(0x8CC63F), tunic = Hex(0x9B6A3E);
    GroundShadow(cr, 0, 0, 52, 9, 0.3f);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 16, -42, side * 18, -20, side * 20, -6, skin, 14);
        EllipsePath(cr, side * 24, -4, 15, 7);
        PaintSolid(cr, Hex(0x6E4B2A), 2.5);
    }
    // Club in the left hand.
    {
        Saved s(cr);
        // Moves the origin to the fist, so the club turns about its grip. The negative angle leans
        // it outwards: its point (0, -80) lands near (-91, -126).
        cairo_translate(cr, -56, -54);
        cairo_rotate(cr, -0.45);
        cairo_move_to(cr, -5, 10);
        cairo_curve_to(cr, -8, -30, -16, -62, -12, -80);
        cairo_curve_to(cr, -4, -92, 14, -90, 16, -76);
        cairo_curve_to(cr, 14, -52, 6, -30, 5, 10);
        cairo_close_path(cr);
        PaintSolid(cr, pal::Wood, 3);
        for (auto [x, y] : {std::pair{-6.0, -66.0}, {8.0, -56.0}}) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 6, y - 4);
            cairo_line_to(cr, x, y - 8);
            cairo_close_path(cr);
            PaintSolid(cr, pal::StoneLight, 1.5);
        }
    }
    Limb(cr, -28, -86, -46, -74, -54, -56, skin, 14);
    Limb(cr, 28, -86, 46, -74, 50, -54, skin, 14);
    CirclePath(cr, -55, -54, 9);
    PaintSolid(cr, skin, 2.5);
    CirclePath(cr, 51, -52, 9);
    PaintSolid(cr, skin, 2.5);
    cairo_move_to(cr, -30, -96);
    cairo_curve_to(cr, -36, -70, -38, -50, -36, -34);
    cairo_line_to(cr, 36, -34);
    cairo_curve_to(cr, 38, -50, 36, -70, 30, -96);
    cairo_close_path(cr);
    PaintSolid(cr, tunic, 3);
    cairo_move_to(cr, -36, -34);
    // Makes a ragged hem: x runs -30, -18, -6, 6, 18, 30 while y alternates between -26 and -34,
    // so three points hang below the tunic's edge at -34.
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, -36 + (i + 0.5) * 12, i % 2 ? -34 : -26);
    cairo_line_to(cr, 36, -34);
    cairo_close_path(cr);
    PaintSolid(cr, tunic, 2);
    RoundedRectPath(cr, -34, -58, 68, 8, 4);
    PaintSolid(cr, Hex(0x5A3A20), 2);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 36, -134);
        cairo_curve_to(cr, side * 60, -140, side * 80, -150, side * 92, -160);
        cairo_curve_to(cr, side * 80, -130, side * 60, -118, side * 36, -116);
        cairo_close_path(cr);
        PaintSolid(cr, skin, 3);
        cairo_move_to(cr, side * 44, -130);
        cairo_curve_to(cr, side * 60, -134, side * 72, -140, side * 80, -148);
        StrokeOutline(cr, Hex(0xE88A8A, 0.6f), 4);
    }
    // Covers the inner ends of both ears at x = 36, which lie inside the head's half width of 44,
    // so no outline shows at the join.
    EllipsePath(cr, 0, -128, 44, 40);
    PaintSolid(cr, skin, 3.5);
    EllipsePath(cr, 0, -116, 9, 8);
    PaintSolid(cr, Shade(skin, -0.1f), 2);
    Eyes(cr, 0, -136, 36, 11, Hex(0xF2C230), face);
    Mouth(cr, 0, -100, 30, face, true);
}

// Makes no Mouth call, because the jaw plays that part. It drops only for the angry face, so the
// hurt face differs from the resting one by its eyes alone.
void Skeleton(cairo_t* cr, Face face) {
    const Color bone = pal::Bone;
    GroundShadow(cr, 0, 0, 48, 9, 0.3f);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 12, -48, side * 15, -24, side * 16, -6, bone, 8);
        EllipsePath(cr, side * 20, -4, 12, 5);
        PaintSolid(cr, bone, 2.5);
    }
    EllipsePath(cr, 0, -50, 20, 9);
    PaintSolid(cr, bone, 2.5);
    cairo_move_to(cr, 0, -52);
    cairo_line_to(cr, 0, -104);
    PathLimb(cr, bone, 7);
    // Rib pairs sit at y = -96, -83 and -70. Both sides go into one path before PathLimb, so the
    // pair gets a single outline with no seam where it crosses the spine.
    for (int i = 0; i < 3; ++i) {
        double y = -96 + i * 13;
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, side * 22, y - 6, side * 30, y + 2, side * 24, y + 9);
        }
        PathLimb(cr, bone, 5);
    }
    // Rusty sword in the right hand.
    {
        Saved s(cr);
        // The origin is the sword's grip, which the fist painted later at (47, -57) covers. The
        // positive angle leans the blade to the right, away from the skull.
        cairo_translate(cr, 48, -56);
        cairo_rotate(cr, 0.3);
        cairo_move_to(cr, -5, -8);
        cairo_line_to(cr, -5, -96);
        cairo_line_to(cr, 0, -108);
        cairo_line_to(cr, 5, -96);
        cairo_line_to(cr, 5, -8);
        cairo_close_path(cr);
        // -5 and 5 are the x values of the blade's two edges, so they have to change with its
        // width.
        PaintSolidAcross(cr, Hex(0xB0A898), -5, 5, 2.5);
        for (auto y : {-40.0, -70.0}) {
            CirclePath(cr, 2, y, 2.5);
            SetColor(cr, Hex(0xA0602A), 0.8f);
            cairo_fill(cr);
        }
        // Covers y = -12 to -6 and so hides the blade's square end at -8. The grip starts where
        // the guard stops.
        RoundedRectPath(cr, -14, -12, 28, 6, 3);
        PaintSolid(cr, Hex(0x7A5A3A), 2);
        RoundedRectPath(cr, -3.5, -6, 7, 16, 3);
        PaintSolid(cr, Hex(0x5A3A20), 2);
    }
    Limb(cr, -26, -100, -40, -80, -42, -60, bone, 7);
    Limb(cr, 26, -100, 42, -82, 46, -60, bone, 7);
    CirclePath(cr, -42, -58, 7);
    PaintSolid(cr, bone, 2);
    CirclePath(cr, 47, -57, 7);
    PaintSolid(cr, bone, 2);
    // Skull.
    cairo_move_to(cr, -40, -140);
    cairo_curve_to(cr, -44, -190, 44, -190, 40, -140);
    cairo_curve_to(cr, 40, -124, 30, -116, 22, -112);
    cairo_line_to(cr, -22, -112);
    cairo_curve_to(cr, -30, -116, -40, -124, -40, -140);
    cairo_close_path(cr);
    // The outline comes from the darker bone shade instead of the fill colour, which is why this
    // call passes its light, dark and line colours itself.
    PaintSolid(cr, Shade(bone, 0.1f), Shade(bone, -0.15f), OutlineColor(pal::BoneShade), 3.5);
    // The skull ends at y = -112 and the jaw's top rests at -114, just overlapping. Lowering it by
    // 8 puts the top at -106, which opens a 6 px gap.
    double jaw = face == Face::Angry ? 8 : 0;
    RoundedRectPath(cr, -20, -114 + jaw, 40, 14, 6);
    PaintSolid(cr, bone, 3);
    // The tooth lines at x = -12, -4, 4 and 12 add the same jaw offset as the bone, so they drop
    // with it. They share one stroke after the loop.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -12 + i * 8, -113 + jaw);
        cairo_line_to(cr, -12 + i * 8, -104 + jaw);
    }
    StrokeOutline(cr, pal::BoneShade, 1.8);
    GlowEyes(cr, 0, -146, 34, 11, Hex(0x6FF0C0), face);
    cairo_move_to(cr, 0, -130);
    cairo_line_to(cr, -5, -122);
    cairo_line_to(cr, 5, -122);
    cairo_close_path(cr);
    SetColor(cr, pal::Ink);
    cairo_fill(cr);
    cairo_move_to(cr, 24, -170);
    cairo_line_to(cr, 30, -158);
    cairo_line_to(cr, 26, -150);
    StrokeOutline(cr, pal::BoneShade, 1.8);
}

// Feet and arms come first, so the stem covers their inner ends, and the cap comes last, so it
// covers the top of the stem.
void Mushroom(cairo_t* cr, Face face) {
    const Color cap = Hex(0xE2483F), stem = Hex(0xF3E6CC);
    GroundShadow(cr, 0, 0, 56, 10, 0.3f);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * 20, -5, 16, 9);
        PaintSolid(cr, Shade(stem, -0.15f), 2.5);
        Limb(cr, side * 38, -50, side * 50, -44, side * 54, -34, stem, 10);
    }
    RoundedRectPath(cr, -40, -92, 80, 90, 32);
    PaintSolid(cr, stem, 3.5);
    // The face can be painted before the cap because they do not meet: the cap's rim is at about y
    // = -91 in the middle, while the eyes reach up only to -64.
    Eyes(cr, 0, -54, 32, 10, Hex(0x5A3A2A), face);
    Mouth(cr, 0, -30, 20, face, false);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * 26, -40, 7, 4);
        SetColor(cr, pal::Blush, 0.6f);
        cairo_fill(cr);
    }
    // Cap with gills underneath and white spots.
    cairo_move_to(cr, -86, -82);
    cairo_curve_to(cr, -90, -150, -40, -176, 0, -176);
    cairo_curve_to(cr, 40, -176, 90, -150, 86, -82);
    cairo_curve_to(cr, 50, -94, -50, -94, -86, -82);
    cairo_close_path(cr);
    PaintSolid(cr, cap, 3.5);
    // A thin strip from about y = -93 to -87 in the middle, lying across the cap's rim at -91. It
    // has to follow the cap, or the cap would cover its upper half.
    cairo_move_to(cr, -80, -84);
    cairo_curve_to(cr, -50, -96, 50, -96, 80, -84);
    cairo_curve_to(cr, 50, -88, -50, -88, -80, -84);
    SetColor(cr, Shade(stem, -0.3f));
    cairo_fill(cr);
    for (auto [x, y, r] : {std::tuple{-46.0, -126.0, 12.0}, {0.0, -152.0, 14.0}, {46.0, -124.0, 11.0},
                           {-20.0, -112.0, 7.0}, {24.0, -104.0, 6.0}, {68.0, -100.0, 5.0}, {-68.0, -100.0, 5.0}}) {
        EllipsePath(cr, x, y, r, r * 0.85);
        // The ring round each spot is derived from the cap's colour, not from the spot's own
        // near-white, so the spots look set into the red.
        PaintSolid(cr, pal::White, Hex(0xF4E4E4), OutlineColor(cap), 2);
    }
    Highlight(cr, -40, -150, 18, 8, 0.45f, -25);
}

// The tail and body come first and sit behind the front legs, which gives depth to a creature seen
// head-on. The ruff then hides the tops of the legs and the head hides the top of the ruff.
void Wolf(cairo_t* cr, Face face) {
    const Color fur = Hex(0x8A94A6), light = Hex(0xE4E8EE);
    GroundShadow(cr, 0, 0, 62, 11, 0.3f);
    cairo_move_to(cr, 40, -46);
    cairo_curve_to(cr, 80, -50, 90, -80, 82, -110);
    cairo_curve_to(cr, 74, -84, 64, -70, 36, -66);
    cairo_close_path(cr);
    PaintSolid(cr, fur, 3);
    EllipsePath(cr, 0, -58, 56, 38);
    // Slightly darker than the legs and head in front of it, so that they stand out although all
    // share one fur colour.
    PaintSolid(cr, Shade(fur, -0.15f), 3);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 12, -70);
        cairo_curve_to(cr, side * 12, -40, side * 14, -20, side * 12, -6);
        cairo_line_to(cr, side * 38, -6);
        cairo_curve_to(cr, side * 38, -30, side * 36, -52, side * 34, -74);
        cairo_close_path(cr);
        PaintSolid(cr, fur, 3);
        EllipsePath(cr, side * 25, -6, 16, 8);
        PaintSolid(cr, fur, 2.5);
        // Three claws 7 apart centre on the paw, at 18, 25 and 32 from the middle. They start at y
        // = -4 and end at 2, level with the paw's lower edge.
        Claws(cr, side * 25, -4, 7, 3, 6, pal::Bone);
    }
    // Chest ruff.
    cairo_move_to(cr, -30, -96);
    // The lower edge zigzags through y = -48, -58, -44, -58 and -48 to look like tufts. The
    // straight top at -96 stays unseen, since the head's chin comes down to -84.
    cairo_curve_to(cr, -34, -70, -16, -60, -12, -48);
    cairo_line_to(cr, -4, -58);
    cairo_line_to(cr, 0, -44);
    cairo_line_to(cr, 4, -58);
    cairo_line_to(cr, 12, -48);
    cairo_curve_to(cr, 16, -60, 34, -70, 30, -96);
    cairo_close_path(cr);
    PaintSolid(cr, light, 2.5);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 20, -140);
        cairo_line_to(cr, side * 46, -190);
        cairo_line_to(cr, side * 54, -128);
        cairo_close_path(cr);
        PaintSolid(cr, fur, 3);
        cairo_move_to(cr, side * 30, -140);
        cairo_line_to(cr, side * 45, -174);
        cairo_line_to(cr, side * 48, -136);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xD88AA0));
        cairo_fill(cr);
    }
    cairo_move_to(cr, -52, -120);
    cairo_curve_to(cr, -56, -170, 56, -170, 52, -120);
    cairo_curve_to(cr, 50, -96, 26, -84, 0, -84);
    cairo_curve_to(cr, -26, -84, -50, -96, -52, -120);
    cairo_close_path(cr);
    PaintSolid(cr, fur, 3.5);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 52, -116);
        cairo_line_to(cr, side * 64, -108);
        cairo_line_to(cr, side * 50, -102);
        // The path is left open and only stroked, so each tuft is a pair of lines on the edge of
        // the cheek with no fill over the fur.
        StrokeOutline(cr, OutlineColor(fur), 3);
    }
    // The pale muzzle has to be large enough for the open mouth: with a width of 24 at y = -98 the
    // angry mouth reaches about -88, and the muzzle ends at -83.
    EllipsePath(cr, 0, -102, 26, 19);
    PaintSolid(cr, light, 2.5);
    EllipsePath(cr, 0, -112, 9, 6);
    PaintSolid(cr, Hex(0x3A3040), 2);
    Highlight(cr, -3, -114, 3, 2, 0.8f);
    Eyes(cr, 0, -132, 46, 10, Hex(0xF2A630), face);
    Mouth(cr, 0, -98, 24, face, true);
}

// The large rear body is painted first, then the legs, then the front body over the inner ends of
// the legs, so the spider seems to face the viewer.
void Spider(cairo_t* cr, Face face) {
    const Color body = Hex(0x4A3A5E), leg = Hex(0x3C2E4E);
    GroundShadow(cr, 0, 0, 86, 12, 0.3f);
    EllipsePath(cr, 0, -104, 60, 50);
    PaintSolid(cr, body, 3.5);
    // Hourglass mark on the back.
    cairo_move_to(cr, -12, -138);
    // The mark narrows to 3 px each side at y = -124 and ends at -110. The front body's top is at
    // -98, so it never covers the mark.
    cairo_line_to(cr, 12, -138);
    cairo_line_to(cr, 3, -124);
    cairo_line_to(cr, 12, -110);
    cairo_line_to(cr, -12, -110);
    cairo_line_to(cr, -3, -124);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0xE0463A), 2);
    for (int i = 0; i < 4; ++i) {
        for (double side : {-1.0, 1.0}) {
            // i runs from the rear leg to the front one. The knee drops from y = -118 to -52 and
            // moves out from 72 to 84, while the foot moves in from 92 to 80 and down from -10 to
            // -4, so the legs fan out.
            double by = -74 + i * 8, kx = side * (72 + i * 4), ky = -118 + i * 22, fx = side * (92 - i * 4), fy = -4 - (3 - i) * 2;
            cairo_move_to(cr, side * 26, by);
            // The second control point equals the end point, which brings the curve to the knee
            // without a rounded turn. The next curve leaves in its own direction and makes the
            // bend.
            cairo_curve_to(cr, side * 50, by - 30, kx, ky, kx, ky);
            cairo_curve_to(cr, kx + side * 10, ky + 20, fx, fy - 20, fx, fy);
            // Stroked leg by leg, not all in one path, so that where two legs cross the nearer one
            // keeps its own dark outline.
            PathLimb(cr, leg, 8);
        }
    }
    EllipsePath(cr, 0, -62, 42, 36);
    PaintSolid(cr, Shade(body, 0.1f), 3.5);
    // These small extra eyes look the same on all three faces. Only the main pair below them
    // reacts to the face value.
    for (auto [x, y] : {std::pair{-16.0, -88.0}, {16.0, -88.0}, {-30.0, -80.0}, {30.0, -80.0}}) {
        CirclePath(cr, x, y, 4);
        SetColor(cr, Hex(0xFF6A5A));
        cairo_fill(cr);
    }
    Eyes(cr, 0, -66, 32, 11, Hex(0xE0463A), face);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 6, -40);
        cairo_curve_to(cr, side * 12, -30, side * 10, -22, side * 4, -18);
        cairo_curve_to(cr, side * 8, -26, side * 2, -32, side * 1, -38);
        cairo_close_path(cr);
        PaintSolid(cr, pal::Bone, 1.8);
    }
    // At rest and when hurt the fangs alone stand for the mouth. The angry mouth is painted after
    // them and overlaps their roots at about y = -40.
    if (face == Face::Angry) Mouth(cr, 0, -46, 18, face, false);
    Highlight(cr, -24, -136, 14, 6, 0.35f, -20);
}

// Uses its own dark ovals for eyes instead of the shared Eyes, so each of the three faces is
// handled here by hand.
void Ghost(cairo_t* cr, Face face) {
    const Color sheet = Hex(0xEEF2FF);
    GroundShadow(cr, 0, 0, 40, 7, 0.2f);
    Glow(cr, 0, -110, 100, Hex(0x9FC8FF), 0.35f);
    cairo_move_to(cr, -58, -60);
    cairo_curve_to(cr, -66, -130, -50, -186, 0, -186);
    cairo_curve_to(cr, 50, -186, 66, -130, 58, -60);
    // Draws the wavy hem from right to left in four steps of 29, which together span the 116 px
    // between x = 58 and -58. The ends are (29, -56), (0, -50), (-29, -56) and (-58, -50), and
    // closing the path joins the last one to the start at (-58, -60).
    for (int i = 0; i < 4; ++i) {
        double x0 = 58 - i * 29;
        cairo_curve_to(cr, x0 - 6, -44, x0 - 22, -44, x0 - 29, -56 + (i % 2) * 6);
    }
    cairo_close_path(cr);
    FillRadial(cr, -16, -140, 130, Shade(sheet, 0.5f).WithAlpha(0.96f), Hex(0xB8C8F0, 0.92f));
    StrokeOutline(cr, Hex(0x5A6A9A), 3.5);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 54, -118);
        cairo_curve_to(cr, side * 74, -112, side * 80, -96, side * 76, -88);
        cairo_curve_to(cr, side * 66, -92, side * 60, -96, side * 54, -96);
        cairo_close_path(cr);
        PaintSolid(cr, Hex(0xDDE6FF), Hex(0xB8C8F0), Hex(0x5A6A9A), 3);
    }
    if (face == Face::Hurt) {
        ClosedEye(cr, -20, -126, 12, false, 4);
        ClosedEye(cr, 20, -126, 12, false, 4);
    } else {
        for (double side : {-1.0, 1.0}) {
            EllipsePath(cr, side * 20, -126, 11, face == Face::Angry ? 12 : 15);
            SetColor(cr, Hex(0x2A2A4A));
            cairo_fill(cr);
            // The offset of -4 is not multiplied by side, so both glints sit on the left of their
            // eye, as if lit from one direction.
            CirclePath(cr, side * 20 - 4, -131, 4);
            SetColor(cr, pal::White);
            cairo_fill(cr);
            if (face == Face::Angry) {
                cairo_move_to(cr, side * 34, -146);
                cairo_line_to(cr, side * 10, -136);
                StrokeOutline(cr, Hex(0x2A2A4A), 4);
            }
        }
    }
    // The resting mouth is a small open oval, so the shared Mouth is called just for the angry and
    // hurt faces.
    if (face == Face::Normal) {
        EllipsePath(cr, 0, -100, 7, 9);
        SetColor(cr, Hex(0x2A2A4A));
        cairo_fill(cr);
    } else {
        Mouth(cr, 0, -102, 26, face, false);
    }
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * 36, -108, 8, 4.5);
        SetColor(cr, pal::Blush, 0.5f);
        cairo_fill(cr);
    }
    Highlight(cr, -26, -164, 16, 8, 0.6f, -25);
}

void Golem(cairo_t* cr, Face face) {
    const Color rock = pal::Stone, moss = Hex(0x7DB24A), rune = Hex(0x6FE8FF);
    GroundShadow(cr, 0, 0, 78, 12, 0.32f);
    for (double side : {-1.0, 1.0}) {
        // The rectangle is placed by its left edge, hence the -18 on both sides: the legs span -48
        // to -12 and 12 to 48, which is symmetrical.
        RoundedRectPath(cr, side * 30 - 18, -48, 36, 48, 12);
        PaintSolid(cr, Shade(rock, -0.1f), 3);
    }
    // Points are flat x, y pairs and the count passed next is in points, so these 16 numbers go
    // with 8. Adding a point means raising that count as well.
    const double torso[] = {-62, -70, -58, -130, -20, -150, 26, -148, 64, -124, 60, -66, 20, -46, -24, -48};
    SmoothClosedPath(cr, torso, 8);
    PaintSolid(cr, rock, 4);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 56, -124, side * 76, -108, side * 78, -84, Shade(rock, -0.05f), 22);
        // Multiplying x by side mirrors the fist. The points then run the other way round, which
        // makes no difference to filling a simple closed shape.
        const double fist[] = {side * 60, -80, side * 70, -96, side * 92, -92, side * 100, -70, side * 92, -48, side * 66, -46};
        SmoothClosedPath(cr, fist, 6);
        PaintSolid(cr, rock, 3.5);
        cairo_move_to(cr, side * 70, -60);
        cairo_line_to(cr, side * 90, -62);
        StrokeOutline(cr, pal::StoneDark, 2);
    }
    // Moss on the shoulders, cracks and a glowing rune.
    for (double side : {-1.0, 1.0}) {
        // Comes after the arms, so the moss lies over the shoulder joints as well as the torso.
        cairo_move_to(cr, side * 24, -148);
        cairo_curve_to(cr, side * 44, -150, side * 60, -136, side * 64, -124);
        cairo_curve_to(cr, side * 54, -128, side * 46, -124, side * 40, -132);
        cairo_curve_to(cr, side * 34, -128, side * 28, -136, side * 24, -148);
        cairo_close_path(cr);
        PaintSolid(cr, moss, 2.2);
    }
    cairo_move_to(cr, -40, -110);
    cairo_line_to(cr, -30, -98);
    cairo_line_to(cr, -36, -84);
    cairo_move_to(cr, 36, -80);
    cairo_line_to(cr, 44, -92);
    StrokeOutline(cr, pal::StoneDark, 2.2);
    // The glow goes under the diamond, which is only outlined, so the light shows through its
    // middle. An angry face raises the strength from 0.55 to 0.8.
    Glow(cr, 0, -96, 28, rune, face == Face::Angry ? 0.8f : 0.55f);
    cairo_move_to(cr, 0, -114);
    cairo_line_to(cr, 12, -96);
    cairo_line_to(cr, 0, -78);
    cairo_line_to(cr, -12, -96);
    cairo_close_path(cr);
    StrokeOutline(cr, Mix(rune, pal::White, 0.5f), 3);
    // Painted after the torso, whose top edge near y = -150 it overlaps down to about -140, so the
    // golem has no visible neck.
    const double head[] = {-30, -150, -26, -176, 0, -186, 26, -176, 30, -150, 0, -140};
    SmoothClosedPath(cr, head, 6);
    PaintSolid(cr, Shade(rock, 0.08f), 3.5);
    GlowEyes(cr, 0, -162, 28, 6.5, rune, face);
}

void Imp(cairo_t* cr, Face face) {
    const Color skin = Hex(0xE0523F), wing = Hex(0x8E2A3A);
    GroundShadow(cr, 0, 0, 50, 9, 0.3f);
    for (double side : {-1.0, 1.0}) {
        // Keeps the mirroring below inside one pass of the loop. The tail and everything after it
        // rely on unmirrored coordinates.
        Saved s(cr);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 24, -96);
        cairo_curve_to(cr, 46, -120, 70, -136, 88, -132);
        cairo_curve_to(cr, 80, -116, 80, -100, 84, -88);
        cairo_curve_to(cr, 72, -96, 62, -94, 56, -86);
        cairo_curve_to(cr, 48, -94, 36, -92, 28, -80);
        cairo_close_path(cr);
        PaintSolid(cr, wing, 3);
    }
    cairo_move_to(cr, 16, -40);
    cairo_curve_to(cr, 60, -30, 80, -40, 76, -70);
    // A wide dark stroke under a narrow coloured one makes the outline: 9 against 4 leaves 2.5 px
    // on each side. Stroking uses up the path, so the same curve is built again and both copies
    // have to be edited together.
    StrokeOutline(cr, OutlineColor(skin), 9);
    cairo_move_to(cr, 16, -40);
    cairo_curve_to(cr, 60, -30, 80, -40, 76, -70);
    StrokeOutline(cr, skin, 4);
    // The barb encloses the tail's end at (76, -70), so it has to be painted after the tail to
    // hide it.
    cairo_move_to(cr, 76, -88);
    cairo_line_to(cr, 86, -66);
    cairo_line_to(cr, 66, -68);
    cairo_close_path(cr);
    PaintSolid(cr, skin, 2.5);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 14, -44, side * 20, -22, side * 16, -8, skin, 12);
        EllipsePath(cr, side * 18, -5, 10, 6);
        PaintSolid(cr, Hex(0x3A2430), 2);
    }
    EllipsePath(cr, 0, -60, 30, 28);
    PaintSolid(cr, skin, 3);
    EllipsePath(cr, 0, -54, 16, 14);
    SetColor(cr, Shade(skin, 0.3f));
    cairo_fill(cr);
    // Pitchfork.
    cairo_move_to(cr, 54, -4);
    cairo_line_to(cr, 58, -168);
    StrokeOutline(cr, pal::Ink, 8);
    cairo_move_to(cr, 54, -4);
    cairo_line_to(cr, 58, -168);
    StrokeOutline(cr, pal::WoodDark, 4.5);
    // The fork's curve dips to about y = -161, below the shaft's end at -168, so the two overlap
    // and leave no gap.
    cairo_move_to(cr, 42, -176);
    cairo_curve_to(cr, 42, -156, 74, -156, 74, -176);
    StrokeOutline(cr, pal::Ink, 7);
    cairo_move_to(cr, 42, -176);
    cairo_curve_to(cr, 42, -156, 74, -156, 74, -176);
    StrokeOutline(cr, pal::Iron, 3.5);
    for (double x : {42.0, 58.0, 74.0}) Crystal(cr, x, -172, 14, 6, 0, pal::Iron);
    Limb(cr, -24, -74, -38, -60, -36, -46, skin, 10);
    // This arm ends at the pitchfork: at y = -86 the shaft is at x = 56, and the hand is painted
    // over it there so that it seems to grip it.
    Limb(cr, 24, -74, 40, -80, 54, -86, skin, 10);
    CirclePath(cr, 55, -86, 7);
    PaintSolid(cr, skin, 2);
    for (double side : {-1.0, 1.0}) {
        // bend is multiplied by side as well, so each horn bows outwards. With a plain 10 both
        // would bow to the right. The head comes later and hides the bases.
        Horn(cr, side * 20, -140, side * 42, -184, 14, Hex(0xF3E2C0), side * 10);
        cairo_move_to(cr, side * 38, -126);
        cairo_line_to(cr, side * 62, -136);
        cairo_line_to(cr, side * 40, -110);
        cairo_close_path(cr);
        PaintSolid(cr, skin, 2.5);
    }
    EllipsePath(cr, 0, -118, 42, 38);
    PaintSolid(cr, skin, 3.5);
    Eyes(cr, 0, -124, 34, 11, Hex(0xFFD23A), face);
    Mouth(cr, 0, -98, 28, face == Face::Normal ? Face::Normal : face, true);
}

void Scorpion(cairo_t* cr, Face face) {
    const Color shell = Hex(0xD89A4A);
    GroundShadow(cr, 0, 0, 80, 12, 0.3f);
    // Tail arching over the back, segment by segment.
    const double tail[][3] = {{0, -66, 20}, {-6, -92, 18}, {-6, -118, 16}, {4, -142, 15}, {18, -160, 13}, {34, -166, 12}};
    // Circles shrink from radius 20 at the root to 12 at the end, and each is painted over part of
    // the one before, so the tail reads as overlapping plates.
    for (auto& seg : tail) {
        CirclePath(cr, seg[0], seg[1], seg[2]);
        PaintSolid(cr, shell, 3);
    }
    cairo_move_to(cr, 40, -176);
    cairo_curve_to(cr, 62, -170, 66, -150, 52, -136);
    cairo_curve_to(cr, 56, -150, 48, -160, 36, -156);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0x5A3A4A), 2.6);
    Glow(cr, 54, -140, 10, Hex(0xB6FF5A), 0.6f);
    for (int i = 0; i < 3; ++i) {
        for (double side : {-1.0, 1.0}) {
            // Roots sit at y = -40, -30 and -20. The feet end at (74, -14), (76, -8) and (78, -2),
            // so the front pair stands lowest and widest.
            double y = -40 + i * 10;
            cairo_move_to(cr, side * 30, y);
            cairo_curve_to(cr, side * 60, y - 20, side * (70 + i * 4), y - 4, side * (74 + i * 2), y + 26 - i * 4);
            PathLimb(cr, Shade(shell, -0.15f), 6);
        }
    }
    EllipsePath(cr, 0, -44, 48, 30);
    PaintSolid(cr, shell, 3.5);
    // The shell bands are at y = -56, -46 and -36, and their half width shrinks through 40, 34 and
    // 28 to follow the body. They collect in one path for the stroke after the loop.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -40 + i * 6, -56 + i * 10);
        cairo_curve_to(cr, -20, -52 + i * 10, 20, -52 + i * 10, 40 - i * 6, -56 + i * 10);
    }
    StrokeOutline(cr, Shade(shell, -0.35f), 2);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 36, -52, side * 62, -70, side * 68, -90, shell, 12);
        Saved s(cr);
        // The move has to come before the mirroring. After a scale by -1, side * 72 would be
        // flipped back to +72 and both pincers would end up on the right.
        cairo_translate(cr, side * 72, -104);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, -14, 10);
        cairo_curve_to(cr, -24, -10, -14, -34, 4, -36);
        cairo_curve_to(cr, 0, -24, -2, -12, 4, -6);
        cairo_curve_to(cr, 14, -18, 22, -10, 18, 2);
        cairo_curve_to(cr, 10, 14, -4, 16, -14, 10);
        cairo_close_path(cr);
        PaintSolid(cr, shell, 3);
    }
    Eyes(cr, 0, -50, 28, 9, Hex(0x3A2A2A), face);
    Mouth(cr, 0, -30, 18, face, false);
}

void Wisp(cairo_t* cr, Face face) {
    const Color flame = Hex(0x6FE0FF);
    GroundShadow(cr, 0, 0, 36, 6, 0.18f);
    Glow(cr, 0, -104, 96, flame, 0.5f);
    auto FlamePath = [&](double s) {
        // The term (1 - s) * -100 pulls the tip towards y = -100 as s shrinks: s = 1 gives -186
        // and s = 0.62 gives about -153. Widths scale by s, but the base stays at y = -54, so the
        // inner flame stands on the same spot as the outer one.
        cairo_move_to(cr, 0, -186 * s + (1 - s) * -100);
        cairo_curve_to(cr, 16 * s, -150, 58 * s, -136, 50 * s, -96);
        cairo_curve_to(cr, 48 * s, -66, 26 * s, -54, 0, -54);
        cairo_curve_to(cr, -26 * s, -54, -48 * s, -66, -50 * s, -96);
        cairo_curve_to(cr, -52 * s, -124, -30 * s, -130, -26 * s, -150 * s + (1 - s) * -100);
        cairo_curve_to(cr, -14 * s, -132, -8 * s, -150, 0, -186 * s + (1 - s) * -100);
        cairo_close_path(cr);
    };
    FlamePath(1.0);
    PaintSolid(cr, Mix(flame, pal::White, 0.5f), Shade(flame, -0.1f), Hex(0x2E7FA8), 3);
    // The inner flame is a half-transparent white over the outer one, which brightens the core.
    // The face comes later so that it is not washed out.
    FlamePath(0.62);
    SetColor(cr, pal::White, 0.55f);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 20, -58);
        cairo_curve_to(cr, side * 30, -40, side * 22, -28, side * 34, -20);
        StrokeOutline(cr, flame.WithAlpha(0.7f), 5);
    }
    Eyes(cr, 0, -96, 30, 10, Hex(0x2E5FA8), face);
    Mouth(cr, 0, -76, 16, face, false);
    Sparkle(cr, -56, -150, 8, pal::White);
    Sparkle(cr, 60, -122, 6, pal::White);
    Sparkle(cr, 46, -60, 5, flame);
}

}  // namespace

// Gives out a table built once on first use, which C++ makes thread-safe; that matters because
// atlas parts are built in parallel. The pointer stays valid for the whole run and must not be
// freed.
const CreatureDef* Monsters() {
    // The atlas code reads exactly 12 entries by index, so the size has to match its monster
    // count. A missing entry would leave a null paint pointer, and that would be called. Each name
    // also becomes the sprite name and goes into its frame names.
    static const CreatureDef defs[12] = {
        {"Slime", Slime},   {"Bat", Bat},     {"Goblin", Goblin}, {"Skeleton", Skeleton},
        {"Mushroom", Mushroom}, {"Wolf", Wolf}, {"Spider", Spider}, {"Ghost", Ghost},
        {"Golem", Golem},   {"Imp", Imp},     {"Scorpion", Scorpion}, {"Wisp", Wisp},
    };
    return defs;
}

}  // namespace assets::art
