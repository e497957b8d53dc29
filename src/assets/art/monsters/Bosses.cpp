// The six bosses, drawn facing the viewer with their feet at (0, 0), within about ±195 × 380 px.
#include <cmath>

#include "assets/art/Shapes.h"
#include "assets/art/monsters/CreatureKit.h"

namespace assets::art {

namespace {

// Paints six front-facing boss creatures with cairo and lists them by name in a fixed table. The
// painters share one frame, with the feet at the origin and y down, so higher parts have more
// negative y. They work from back to front, starting with the ground shadow, and rely on later
// shapes to hide the ends of earlier ones, so the order of the blocks matters. Paired parts come
// from loops over side = -1 and 1, which either multiply x or mirror the canvas inside a saved
// state. The face argument changes eyes and mouth, and for some bosses also the jaw, glow or
// brows.
void Blade(cairo_t* cr, double side) {
    // One half of a double axe head, drawn to the right of the haft.
    Saved s(cr);
    // A side of -1 flips x, so the same points give the left half. The saved state ends the flip
    // with this function; otherwise it would carry over into the caller's next shapes.
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 6, -20);
    cairo_curve_to(cr, 40, -30, 66, -56, 70, -80);
    cairo_curve_to(cr, 80, -40, 80, 10, 70, 44);
    cairo_curve_to(cr, 60, 22, 40, 6, 6, 4);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0xC8D0DA), Hex(0x8A96A6), OutlineColor(pal::Iron), 4);
    // The glint follows the cutting edge a few pixels inside it, between x 66 and 74 where the
    // edge bulges from 70 to 80.
    cairo_move_to(cr, 66, -70);
    cairo_curve_to(cr, 74, -36, 74, 6, 66, 34);
    StrokeOutline(cr, pal::White.WithAlpha(0.7f), 3);
}

// The order is cape, legs, body and armour, axe, arms, then head. The axe must come before the
// arms so that the fist at (142, -140) closes over the haft, and the helm must come after the face
// to cover the top of the skull.
void OrcWarlord(cairo_t* cr, Face face) {
    const Color skin = Hex(0x7FB04A), iron = Hex(0x8C96A3), cape = Hex(0xB8322F), leather = Hex(0x7A4A2A);
    GroundShadow(cr, 0, 0, 140, 20, 0.32f);
    cairo_move_to(cr, -80, -260);
    cairo_curve_to(cr, -120, -180, -130, -90, -130, -30);
    // The hem zigzags through x = -104, -52, 0, 52 and 104, dipping to -16 at even steps and
    // rising to -30 at odd ones. The next line joins it to the right edge at -30.
    for (int i = 0; i < 5; ++i) cairo_line_to(cr, -130 + (i + 0.5) * 52, i % 2 ? -30 : -16);
    cairo_line_to(cr, 130, -30);
    cairo_curve_to(cr, 130, -90, 120, -180, 80, -260);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(cape, -0.1f), 4);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 40, -130, side * 46, -70, side * 48, -34, skin, 40);
        RoundedRectPath(cr, side * 50 - 32, -44, 64, 44, 14);
        PaintSolid(cr, leather, 4);
    }
    EllipsePath(cr, 0, -190, 96, 88);
    PaintSolid(cr, skin, 4.5);
    cairo_move_to(cr, -70, -230);
    cairo_curve_to(cr, -40, -250, 40, -250, 70, -230);
    cairo_curve_to(cr, 74, -180, 60, -140, 0, -128);
    cairo_curve_to(cr, -60, -140, -74, -180, -70, -230);
    cairo_close_path(cr);
    PaintSolid(cr, iron, 4);
    for (int i = 0; i < 3; ++i) {
        // The three grooves step 24 px down and lose 4 px at both ends, so they run 112, 104 and
        // 96 px wide and follow the narrowing plate. They form one path and share the stroke after
        // the loop.
        cairo_move_to(cr, -56 + i * 4, -208 + i * 24);
        cairo_curve_to(cr, -20, -214 + i * 24, 20, -214 + i * 24, 56 - i * 4, -208 + i * 24);
    }
    StrokeOutline(cr, Shade(iron, -0.35f), 3);
    RoundedRectPath(cr, -92, -136, 184, 26, 10);
    PaintSolid(cr, leather, 3.5);
    CirclePath(cr, 0, -123, 20);
    PaintSolid(cr, pal::Gold, 3);
    CirclePath(cr, -7, -126, 4.5);
    CirclePath(cr, 7, -126, 4.5);
    SetColor(cr, pal::Ink);
    cairo_fill(cr);
    // Axe in the right hand.
    cairo_move_to(cr, 140, -40);
    cairo_line_to(cr, 150, -372);
    // A 16 px ink stroke under a 10 px wood stroke over the same line gives the haft a 3 px
    // outline on both sides.
    StrokeOutline(cr, pal::Ink, 16);
    cairo_move_to(cr, 140, -40);
    cairo_line_to(cr, 150, -372);
    StrokeOutline(cr, pal::WoodDark, 10);
    {
        Saved s(cr);
        // The haft leans from x 140 to 150, and at y -320 it is at about 148.4, so the axe head is
        // centred there. Moving the haft means moving this point too.
        cairo_translate(cr, 149, -320);
        Blade(cr, 1);
        Blade(cr, -1);
        // The blades start 6 px either side of the centre; this 24 px wide socket is painted last
        // to close the gap and hide their inner edges.
        RoundedRectPath(cr, -12, -30, 24, 40, 8);
        PaintSolid(cr, pal::Bronze, 3);
    }
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 88, -240, side * 130, -200, side * 140, -150, skin, 38);
        CirclePath(cr, side * 142, -140, 24);
        PaintSolid(cr, skin, 4);
        // Six points, listed as x, y pairs. For side = -1 the outline runs the other way round,
        // which doesn't change the filled shape.
        const double pad[] = {side * 50, -262, side * 80, -296, side * 130, -284, side * 138, -236, side * 100, -222, side * 64, -236};
        SmoothClosedPath(cr, pad, 6);
        PaintSolid(cr, iron, 4);
        // The spikes step outward and down the pad, at x 78, 100 and 122 and y -286, -276 and
        // -266, while their tilt grows from 10 to 28 to 46.
        for (int k = 0; k < 3; ++k) Crystal(cr, side * (78 + k * 22), -286 + k * 10, 28, 12, side * (10 + k * 18), Hex(0xD8DEE6));
    }
    // Head with a horned helm and tusks.
    EllipsePath(cr, 0, -296, 64, 56);
    PaintSolid(cr, skin, 4.5);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 30, -300);
        cairo_line_to(cr, side * 10, -292);
        StrokeOutline(cr, Hex(0x4A6A2A), 5);
    }
    // The eyes turn Normal into Angry, so the warlord glares even at rest. The mouth gets the real
    // face, and other faces reach the eyes unchanged.
    Eyes(cr, 0, -302, 50, 13, Hex(0xE8402A), face == Face::Normal ? Face::Angry : face);
    Mouth(cr, 0, -266, 50, face, false);
    for (double side : {-1.0, 1.0}) Horn(cr, side * 24, -258, side * 30, -296, 14, pal::Bone, side * -4);
    // The helm's top edge peaks near y -363, above the head's top at -352, so no skin shows over
    // it. The horns come later because they are mounted on its outside.
    cairo_move_to(cr, -66, -312);
    cairo_curve_to(cr, -70, -380, 70, -380, 66, -312);
    cairo_curve_to(cr, 30, -322, -30, -322, -66, -312);
    cairo_close_path(cr);
    PaintSolid(cr, iron, 4);
    RoundedRectPath(cr, -70, -324, 140, 16, 7);
    PaintSolid(cr, pal::Bronze, 3);
    for (double side : {-1.0, 1.0}) Horn(cr, side * 56, -340, side * 120, -390, 26, pal::Bone, side * 30);
    Highlight(cr, -30, -354, 20, 8, 0.5f, -15);
}

void BoneDragon(cairo_t* cr, Face face) {
    const Color bone = pal::Bone, membrane = Hex(0x4A2E6A), glow = Hex(0x7DFF8A);
    GroundShadow(cr, 0, 0, 150, 20, 0.32f);
    for (double side : {-1.0, 1.0}) {
        Saved s(cr);
        // The mirror lasts for one pass of the loop; the saved state restores the canvas before
        // the other wing and the body are drawn.
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 50, -240);
        cairo_line_to(cr, 196, -360);
        cairo_line_to(cr, 200, -250);
        cairo_line_to(cr, 170, -200);
        cairo_line_to(cr, 150, -230);
        cairo_line_to(cr, 120, -170);
        cairo_line_to(cr, 100, -200);
        cairo_line_to(cr, 60, -160);
        cairo_close_path(cr);
        PaintSolid(cr, membrane.WithAlpha(0.9f), Shade(membrane, -0.3f).WithAlpha(0.9f), OutlineColor(membrane), 3.5);
        // One bone runs along the wing's leading edge, and three struts drop from it to corners of
        // the membrane at (200, -250), (150, -230) and (100, -200). If the membrane's outline
        // changes, these ends must move with it.
        cairo_move_to(cr, 50, -240);
        cairo_line_to(cr, 196, -360);
        cairo_move_to(cr, 150, -320);
        cairo_line_to(cr, 200, -250);
        cairo_move_to(cr, 130, -300);
        cairo_line_to(cr, 150, -230);
        cairo_move_to(cr, 104, -276);
        cairo_line_to(cr, 100, -200);
        PathLimb(cr, bone, 8);
    }
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 50, -130, side * 80, -80, side * 70, -24, bone, 18);
        Claws(cr, side * 72, -20, 12, 3, 18, pal::Bone);
    }
    // Spine and ribs.
    cairo_move_to(cr, 0, -110);
    cairo_line_to(cr, 0, -240);
    PathLimb(cr, bone, 14);
    for (int i = 0; i < 4; ++i) {
        // Ribs start at y -226, -200, -174 and -148, and their ends draw in from x 58 to 40, so
        // the cage narrows towards the pelvis. A left and a right rib share one path and one
        // stroke.
        double y = -226 + i * 26;
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, side * 56, y - 14, side * 76, y + 8, side * (58 - i * 6), y + 30);
        }
        PathLimb(cr, bone, 8);
    }
    // The glow is laid over the finished ribs, so it tints the bones as well as the space between
    // them. The pelvis comes afterwards and covers the lower end of the spine.
    Glow(cr, 0, -170, 60, glow, 0.35f);
    EllipsePath(cr, 0, -110, 48, 18);
    PaintSolid(cr, bone, 3.5);
    // Neck vertebrae up to the skull.
    for (int i = 0; i < 3; ++i) {
        // The vertebrae climb 18 px at a time and lose 1 px of radius per step. The skull, whose
        // lower edge is at y -262, is painted later and hides the upper ones.
        EllipsePath(cr, 0, -252 - i * 18, 18 - i, 11);
        PaintSolid(cr, bone, 3);
    }
    // Skull seen from the front: a long snout, horns swept back.
    for (double side : {-1.0, 1.0}) Horn(cr, side * 40, -330, side * 110, -392, 26, Shade(bone, -0.1f), side * 20);
    cairo_move_to(cr, -62, -320);
    cairo_curve_to(cr, -66, -380, 66, -380, 62, -320);
    cairo_curve_to(cr, 58, -296, 40, -286, 34, -262);
    cairo_line_to(cr, -34, -262);
    cairo_curve_to(cr, -40, -286, -58, -296, -62, -320);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(bone, 0.05f), Shade(bone, -0.15f), OutlineColor(pal::BoneShade), 4);
    // The jaw's offset is downward. Its top edge is at -264 + 4 = -260 normally and at -264 + 18 =
    // -246 when angry, while the upper teeth end at -252. So the teeth overlap a closed jaw and
    // hang free of an open one. Hurt uses the closed position.
    double jaw = face == Face::Angry ? 18 : 4;
    // This has to come after the skull and before the jaw and teeth, so that the light shows in
    // the open mouth behind them.
    if (face == Face::Angry) Glow(cr, 0, -250, 40, glow, 0.8f);
    cairo_move_to(cr, -32, -264 + jaw);
    cairo_line_to(cr, 32, -264 + jaw);
    cairo_curve_to(cr, 30, -244 + jaw, -30, -244 + jaw, -32, -264 + jaw);
    cairo_close_path(cr);
    PaintSolid(cr, bone, 3.5);
    // Five closed triangles, 8 px wide at 12 px steps, gather in one path that is painted once
    // after the loop.
    for (int i = 0; i < 5; ++i) {
        double x = -24 + i * 12;
        cairo_move_to(cr, x - 4, -264);
        cairo_line_to(cr, x, -252);
        cairo_line_to(cr, x + 4, -264);
        cairo_close_path(cr);
    }
    PaintSolid(cr, pal::White, 1.5);
    GlowEyes(cr, 0, -326, 56, 15, glow, face);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * 9, -282, 4, 6);
        SetColor(cr, pal::Ink);
        cairo_fill(cr);
    }
}

void SwampHag(cairo_t* cr, Face face) {
    const Color skin = Hex(0x9AB86A), cloak = Hex(0x3E5A4A), hair = Hex(0xBFC2B0);
    GroundShadow(cr, 0, 0, 130, 18, 0.32f);
    // The first entry spells out std::pair because the list's element type is deduced from it;
    // plain braces have no type of their own.
    for (auto [x, r] : {std::pair{-110.0, 10.0}, {100.0, 8.0}, {-70.0, 6.0}}) {
        CirclePath(cr, x, -10, r);
        PaintSolid(cr, Hex(0x7FA05A), 2);
    }
    // Staff with a skull lantern.
    cairo_move_to(cr, -130, -10);
    cairo_curve_to(cr, -136, -140, -126, -260, -140, -350);
    StrokeOutline(cr, pal::Ink, 14);
    cairo_move_to(cr, -130, -10);
    cairo_curve_to(cr, -136, -140, -126, -260, -140, -350);
    StrokeOutline(cr, pal::WoodDark, 8);
    // The halo goes under the skull, so the skull stays crisp in front of its own light.
    Glow(cr, -140, -350, 60, Hex(0x9BFF6A), 0.6f);
    CirclePath(cr, -140, -352, 22);
    PaintSolid(cr, pal::Bone, 3);
    // The lantern always gets the Normal face, so its eyes don't change with the hag's mood.
    GlowEyes(cr, -140, -354, 18, 5, Hex(0x9BFF6A), Face::Normal);
    // Ragged cloak.
    cairo_move_to(cr, -50, -300);
    cairo_curve_to(cr, -110, -220, -140, -120, -140, -20);
    // The tatters run from x -120 to 120 in 40 px steps. Even ones hang to y 2, just past the
    // ground line, and odd ones stop at -20. The cloak is painted after the staff and overlaps its
    // foot.
    for (int i = 0; i < 7; ++i) cairo_line_to(cr, -140 + (i + 0.5) * 40, i % 2 ? -20 : 2);
    cairo_line_to(cr, 140, -20);
    cairo_curve_to(cr, 140, -120, 110, -220, 50, -300);
    cairo_close_path(cr);
    PaintSolid(cr, cloak, 4.5);
    for (double x : {-70.0, -20.0, 40.0, 90.0}) {
        // The folds fan out from the shoulders: the one for x = 90 starts at 36, passes a control
        // point at 63 and ends at 90.
        cairo_move_to(cr, x * 0.4, -260);
        cairo_curve_to(cr, x * 0.7, -180, x, -100, x, -30);
    }
    StrokeOutline(cr, Shade(cloak, -0.35f).WithAlpha(0.6f), 4);
    // Moss and a toadstool on the shoulder.
    cairo_move_to(cr, -80, -250);
    cairo_curve_to(cr, -40, -270, 40, -270, 80, -250);
    cairo_curve_to(cr, 40, -236, -40, -236, -80, -250);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0x6E9A3A), 3);
    RoundedRectPath(cr, 66, -276, 10, 22, 4);
    PaintSolid(cr, pal::Cream, 2);
    EllipsePath(cr, 71, -278, 20, 10);
    PaintSolid(cr, pal::ButtonRed, 2.5);
    // Arms: one on the staff, one reaching out with long claws.
    Limb(cr, -80, -230, -120, -200, -128, -170, cloak, 28);
    CirclePath(cr, -130, -168, 16);
    PaintSolid(cr, skin, 3);
    Limb(cr, 80, -230, 120, -190, 150, -160, cloak, 28);
    // The bare forearm is half as thick as the sleeve and starts just inside its end, which makes
    // it seem to come out of the cloth. The claws attach a few pixels past its tip.
    Limb(cr, 148, -162, 160, -150, 168, -140, skin, 14);
    Claws(cr, 172, -138, 9, 4, 24, Hex(0x3A3A2A));
    // Hood and face.
    cairo_move_to(cr, -80, -250);
    cairo_curve_to(cr, -100, -330, -40, -400, 10, -396);
    cairo_curve_to(cr, 60, -392, 100, -330, 80, -250);
    cairo_curve_to(cr, 40, -262, -40, -262, -80, -250);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(cloak, 0.05f), 4.5);
    // A dark oval without an outline sits behind the slightly smaller, lower face. What remains
    // visible is the hood's shadow: about 16 px above the face, 10 px at the sides and 4 px below.
    EllipsePath(cr, 0, -310, 52, 56);
    SetColor(cr, Shade(cloak, -0.6f));
    cairo_fill(cr);
    EllipsePath(cr, 0, -304, 42, 46);
    PaintSolid(cr, skin, 3.5);
    // The hair follows the face so that the strands fall over its edges, and the eyes follow the
    // hair so that they stay clear.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 40, -330);
        cairo_curve_to(cr, side * 56, -290, side * 48, -250, side * 60, -220);
        cairo_move_to(cr, side * 34, -340);
        cairo_curve_to(cr, side * 50, -300, side * 40, -262, side * 46, -232);
    }
    StrokeOutline(cr, hair, 5);
    GlowEyes(cr, 0, -318, 36, 8, Hex(0xFFE04A), face);
    cairo_move_to(cr, -4, -314);
    cairo_curve_to(cr, 10, -300, 22, -284, 14, -276);
    cairo_curve_to(cr, 8, -282, 0, -290, -8, -296);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(skin, -0.05f), 3);
    CirclePath(cr, 14, -282, 3.5);
    PaintSolid(cr, Hex(0x6E8A3A), 1.5);
    Mouth(cr, 0, -270, 30, face, face != Face::Hurt);
}

void IceGiant(cairo_t* cr, Face face) {
    const Color skin = Hex(0x8EC9EF), fur = Hex(0xE8ECF2), ice = Hex(0xBFEFFF);
    GroundShadow(cr, 0, 0, 150, 20, 0.32f);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 46, -130, side * 52, -70, side * 54, -40, skin, 44);
        // The six-point fur boot is painted over the leg and hides its lower end at y -40.
        const double boot[] = {side * 20, -50, side * 54, -70, side * 88, -50, side * 90, -6, side * 54, 2, side * 18, -6};
        SmoothClosedPath(cr, boot, 6);
        PaintSolid(cr, fur, 4);
    }
    EllipsePath(cr, 0, -200, 112, 100);
    PaintSolid(cr, skin, 4.5);
    EllipsePath(cr, 0, -176, 64, 52);
    SetColor(cr, Shade(skin, 0.25f));
    cairo_fill(cr);
    cairo_move_to(cr, -100, -140);
    cairo_curve_to(cr, -40, -150, 40, -150, 100, -140);
    cairo_line_to(cr, 80, -92);
    // The path has reached the right corner, so the hem runs from right to left: x goes from 66.7
    // to -66.7 in steps of 26.7, with y alternating between -80 and -92.
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, 80 - (i + 0.5) * 160.0 / 6, i % 2 ? -92 : -80);
    cairo_line_to(cr, -80, -92);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0x7A8FA8), 4);
    // Ice club in the right hand.
    Crystal(cr, 150, -110, 230, 46, 6, ice);
    Crystal(cr, 160, -250, 60, 20, 40, ice);
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 96, -260, side * 140, -210, side * 146, -150, skin, 40);
        CirclePath(cr, side * 148, -134, 28);
        PaintSolid(cr, skin, 4);
        // The shards shrink as they go outward: sizes 54, 44 and 34 at x 70, 90 and 110, with
        // tilts of -10, 14 and 38. The factor side mirrors both place and tilt.
        for (int k = 0; k < 3; ++k)
            Crystal(cr, side * (70 + k * 20), -268 - k * 4, 54 - k * 10, 22, side * (-10 + k * 24), ice);
    }
    // Head with an icicle beard and an ice crown.
    EllipsePath(cr, 0, -320, 60, 56);
    PaintSolid(cr, skin, 4.5);
    for (int i = 0; i < 7; ++i) {
        // The middle icicle is the longest: len is 46 at i = 3 and falls by 8 per step to 22 at
        // the ends. They are 20 px wide but 16 px apart, so neighbours overlap by 4 px and leave
        // no gaps at the top.
        double x = -48 + i * 16, len = 46 - std::abs(i - 3) * 8;
        cairo_move_to(cr, x - 10, -290);
        cairo_line_to(cr, x, -290 + len);
        cairo_line_to(cr, x + 10, -290);
        cairo_close_path(cr);
    }
    PaintSolid(cr, pal::White, Hex(0xCFEFFF), Hex(0x4A7A9A), 3);
    Eyes(cr, 0, -326, 50, 12, Hex(0x2E7FD8), face);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 10, -350);
        cairo_line_to(cr, side * 44, -356 + (face == Face::Angry ? 12 : 0));
        StrokeOutline(cr, pal::White, 9);
    }
    Mouth(cr, 0, -294, 34, face, false);
    // The crown fans from tilt -24 to 24 around an upright middle crystal, which is 50 tall
    // against 30 for the rest. It is drawn last, over the top of the head.
    for (int i = 0; i < 5; ++i) Crystal(cr, -36 + i * 18, -368, 30 + (i == 2 ? 20 : 0), 14, (i - 2) * 12, ice);
}

void DemonLord(cairo_t* cr, Face face) {
    const Color skin = Hex(0xC8322E), armor = Hex(0x3A2A3A), gold = pal::Gold, wing = Hex(0x6E1A2A);
    GroundShadow(cr, 0, 0, 150, 20, 0.35f);
    // The aura lies behind the whole figure and brightens from 0.35 to 0.55 when the face is
    // Angry.
    Glow(cr, 0, -220, 210, pal::Fire, face == Face::Angry ? 0.55f : 0.35f);
    for (double side : {-1.0, 1.0}) {
        Saved s(cr);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 60, -260);
        cairo_curve_to(cr, 110, -330, 160, -370, 200, -370);
        cairo_curve_to(cr, 186, -320, 190, -260, 198, -210);
        cairo_curve_to(cr, 176, -226, 156, -224, 146, -206);
        cairo_curve_to(cr, 132, -222, 112, -222, 100, -200);
        cairo_curve_to(cr, 90, -216, 72, -214, 62, -196);
        cairo_close_path(cr);
        PaintSolid(cr, wing, 4);
        // Three struts start near the shoulder and run to the wing's tip and two of its lower
        // points. They share one stroke, which must come after the membrane's fill to stay
        // visible.
        cairo_move_to(cr, 62, -250);
        cairo_line_to(cr, 200, -368);
        cairo_move_to(cr, 80, -246);
        cairo_line_to(cr, 146, -208);
        cairo_move_to(cr, 74, -248);
        cairo_line_to(cr, 100, -202);
        StrokeOutline(cr, Shade(wing, -0.4f), 4);
    }
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 40, -130, side * 58, -80, side * 50, -36, skin, 38);
        EllipsePath(cr, side * 52, -16, 30, 16);
        PaintSolid(cr, Hex(0x2A1A20), 3.5);
    }
    EllipsePath(cr, 0, -200, 96, 92);
    PaintSolid(cr, skin, 4.5);
    cairo_move_to(cr, -74, -250);
    cairo_curve_to(cr, -30, -270, 30, -270, 74, -250);
    cairo_curve_to(cr, 80, -180, 60, -130, 0, -120);
    cairo_curve_to(cr, -60, -130, -80, -180, -74, -250);
    cairo_close_path(cr);
    PaintSolid(cr, armor, 4);
    // Repeats the top edge of the breastplate alone, so the gold trim follows the neckline and not
    // the whole outline. A change to that curve has to be made in both places.
    cairo_move_to(cr, -74, -250);
    cairo_curve_to(cr, -30, -270, 30, -270, 74, -250);
    StrokeOutline(cr, gold, 5);
    Glow(cr, 0, -200, 34, pal::FireHot, 0.8f);
    Gem(cr, 0, -200, 18, Hex(0xFF5A2A));
    // Fireball in the right hand, claws on the left.
    for (double side : {-1.0, 1.0}) {
        Limb(cr, side * 86, -250, side * 130, -210, side * 140, -160, skin, 34);
        // Five points here, so the count passed below is 5; the two must change together.
        const double pad[] = {side * 56, -262, side * 86, -292, side * 132, -276, side * 134, -236, side * 96, -226};
        SmoothClosedPath(cr, pad, 5);
        PaintSolid(cr, armor, 4);
        Crystal(cr, side * 104, -282, 40, 16, side * 20, gold);
    }
    // The hands differ, so they are drawn outside the mirrored loop. The left arm ends in a clawed
    // fist; on the right the fireball itself covers the end of the arm.
    CirclePath(cr, -142, -150, 22);
    PaintSolid(cr, skin, 3.5);
    Claws(cr, -142, -134, 10, 3, 18, pal::Bone);
    Glow(cr, 146, -160, 56, pal::FireHot, 0.8f);
    CirclePath(cr, 146, -160, 26);
    PaintSolid(cr, pal::FireHot, pal::Fire, OutlineColor(pal::Ember), 3);
    // Head with ram horns.
    EllipsePath(cr, 0, -312, 58, 54);
    PaintSolid(cr, skin, 4.5);
    for (double side : {-1.0, 1.0}) {
        // Both curves make one closed horn: the first sweeps out and down to (100, -300), the
        // second returns along the inside to a point near the root. The two short lines added
        // afterwards are ridges across it.
        cairo_move_to(cr, side * 34, -340);
        cairo_curve_to(cr, side * 90, -400, side * 140, -340, side * 100, -300);
        cairo_curve_to(cr, side * 120, -340, side * 80, -360, side * 50, -322);
        cairo_close_path(cr);
        PaintSolid(cr, Hex(0x3A2A2A), 3.5);
        cairo_move_to(cr, side * 50, -356);
        cairo_line_to(cr, side * 60, -344);
        cairo_move_to(cr, side * 80, -366);
        cairo_line_to(cr, side * 84, -350);
        StrokeOutline(cr, Hex(0x6A5050), 3);
    }
    // As with the orc, a Normal face becomes Angry for the eyes, while the mouth follows the face
    // it was given.
    GlowEyes(cr, 0, -318, 44, 11, pal::FireHot, face == Face::Normal ? Face::Angry : face);
    Mouth(cr, 0, -288, 40, face, true);
    cairo_move_to(cr, -12, -270);
    cairo_line_to(cr, 0, -244);
    cairo_line_to(cr, 12, -270);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0x2A1A20), 2.5);
}

void TreantKing(cairo_t* cr, Face face) {
    const Color bark = Hex(0x8A5A34), leaf = Hex(0x5FB04A), moss = Hex(0x7FB84A);
    GroundShadow(cr, 0, 0, 160, 22, 0.32f);
    for (double side : {-1.0, 1.0}) {
        for (int k = 0; k < 2; ++k) {
            // The inner root runs from x 20 to 110 at thickness 22, the outer from 50 to 150 at
            // 16. Both start at y -80, above the trunk's lower edge, so the trunk painted later
            // hides where they begin.
            cairo_move_to(cr, side * (20 + k * 30), -80);
            cairo_curve_to(cr, side * (50 + k * 40), -40, side * (90 + k * 40), -20, side * (110 + k * 40), -4);
            PathLimb(cr, Shade(bark, -0.1f), 22 - k * 6);
        }
    }
    // Branch arms raised.
    for (double side : {-1.0, 1.0}) {
        // The arms start at x ±80, inside the area the trunk will cover, so they seem to grow out
        // of it.
        cairo_move_to(cr, side * 80, -220);
        cairo_curve_to(cr, side * 140, -240, side * 170, -280, side * 176, -330);
        PathLimb(cr, bark, 26);
        cairo_move_to(cr, side * 160, -290);
        cairo_line_to(cr, side * 196, -300);
        cairo_move_to(cr, side * 172, -318);
        cairo_line_to(cr, side * 190, -360);
        PathLimb(cr, bark, 10);
        // The leaf clumps sit at or near the ends of the twigs and the arm, and are painted last
        // to hide the cut ends.
        for (auto [x, y] : {std::pair{196.0, -300.0}, {190.0, -362.0}, {172.0, -340.0}}) {
            CirclePath(cr, side * x, y, 18);
            PaintSolid(cr, leaf, 3);
        }
    }
    // Trunk.
    cairo_move_to(cr, -90, -60);
    cairo_curve_to(cr, -110, -160, -100, -260, -70, -300);
    cairo_line_to(cr, 70, -300);
    cairo_curve_to(cr, 100, -260, 110, -160, 90, -60);
    cairo_curve_to(cr, 40, -40, -40, -40, -90, -60);
    cairo_close_path(cr);
    PaintSolid(cr, bark, 4.5);
    for (double x : {-60.0, -24.0, 30.0, 66.0}) {
        cairo_move_to(cr, x, -70);
        cairo_curve_to(cr, x * 1.1, -140, x * 0.9, -200, x * 1.05, -280);
    }
    StrokeOutline(cr, Shade(bark, -0.35f).WithAlpha(0.7f), 4);
    // Face in the bark: hollow eyes with light, a mossy beard.
    for (double side : {-1.0, 1.0}) {
        // The hollow is 14 px in half-height when Angry and 18 otherwise, which narrows the eyes.
        EllipsePath(cr, side * 34, -216, 22, face == Face::Angry ? 14 : 18);
        SetColor(cr, Hex(0x2A1A10));
        cairo_fill(cr);
    }
    // The Hurt face puts crosses in the hollows in place of light. Other faces get a glow with a
    // bright pupil, and Angry adds brows that slope from y -246 at the outside to -228 near the
    // middle.
    if (face == Face::Hurt) {
        CrossEye(cr, -34, -216, 14, 5);
        CrossEye(cr, 34, -216, 14, 5);
    } else {
        for (double side : {-1.0, 1.0}) {
            Glow(cr, side * 34, -216, 26, Hex(0xE8FF6A), 0.7f);
            CirclePath(cr, side * 34, -216, 7);
            SetColor(cr, Hex(0xF8FFC0));
            cairo_fill(cr);
        }
        if (face == Face::Angry) {
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, side * 60, -246);
                cairo_line_to(cr, side * 12, -228);
                PathLimb(cr, Shade(bark, -0.1f), 10);
            }
        }
    }
    // The mouth must come before the beard. When Angry it reaches down to y -144, past the beard's
    // top at -150, so the moss overlaps its lower edge.
    EllipsePath(cr, 0, -164, face == Face::Angry ? 30 : 22, face == Face::Angry ? 20 : 10);
    SetColor(cr, Hex(0x2A1A10));
    cairo_fill(cr);
    cairo_move_to(cr, -60, -150);
    for (int i = 0; i < 7; ++i) {
        double x = -60 + i * 20;
        cairo_curve_to(cr, x + 4, -120 + (i % 2) * 10, x + 14, -116, x + 20, -150);
    }
    cairo_curve_to(cr, 40, -140, -40, -140, -60, -150);
    cairo_close_path(cr);
    PaintSolid(cr, moss, 3);
    // Leafy crown with a golden circlet.
    for (auto [x, y, r] : {std::tuple{-70.0, -310.0, 40.0}, {70.0, -310.0, 40.0}, {-34.0, -346.0, 44.0},
                           {34.0, -346.0, 44.0}, {0.0, -372.0, 38.0}, {0.0, -318.0, 40.0}}) {
        CirclePath(cr, x, y, r);
        PaintSolid(cr, leaf, 4);
    }
    for (auto [x, y] : {std::pair{-50.0, -340.0}, {20.0, -370.0}, {60.0, -318.0}, {-10.0, -316.0}}) {
        StarPath(cr, x, y, 8, 4, 5);
        PaintSolid(cr, Hex(0xFFB0D0), 1.5);
    }
    cairo_move_to(cr, -56, -292);
    for (int i = 0; i < 5; ++i) {
        double x = -56 + i * 28;
        cairo_line_to(cr, x + 14, -326 - (i == 2 ? 10 : 0));
        cairo_line_to(cr, x + 28, -292);
    }
    cairo_line_to(cr, 84, -280);
    cairo_line_to(cr, -56, -280);
    cairo_close_path(cr);
    PaintSolid(cr, pal::Gold, 3.5);
    Gem(cr, 0, -300, 9, Hex(0x4EE3A0));
}

}  // namespace

// The table is built on the first call and stays valid for the rest of the run. The pointer
// carries no length, so callers must know that there are six entries. A seventh won't compile
// until the array size is raised, and callers' counts must change with it.
const CreatureDef* Bosses() {
    static const CreatureDef defs[6] = {{"OrcWarlord", OrcWarlord}, {"BoneDragon", BoneDragon},
                                        {"SwampHag", SwampHag},     {"IceGiant", IceGiant},
                                        {"DemonLord", DemonLord},   {"TreantKing", TreantKing}};
    return defs;
}

}  // namespace assets::art
