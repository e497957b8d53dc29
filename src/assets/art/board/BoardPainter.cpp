/*
 * Draws chests, coins, hearts, scrolls and board tiles as cairo vector art and gathers the
 * pictures into two sprite atlases. Each atlas builder hands Draw a canvas size and a lambda; the
 * lambda runs the painters on a cairo context, and the result is added under a fixed name. The
 * painters share nothing but that context, so paint order is depth order: shadows and halos first,
 * highlights and sparkles last. PaintChest reuses PaintCoin for its shop emblem, and the opening
 * animation's lid and base are clipped runs of the same PaintChest call.
 */
#include "assets/art/board/BoardPainter.h"

#include <cmath>

#include "assets/art/AtlasFamilies.h"
#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"

namespace assets::art {

namespace {

void Tile(cairo_t* cr, Color top, Color bottom, Color edge) {
    // The shadow has the body's size but sits 5 lower, so its bottom lands at 10 + (s - 10) = s,
    // exactly the sprite's lower edge. A larger offset would be cut off.
    const double s = kTileSize, m = 5, r = 24;
    // Drop shadow under the tile.
    RoundedRectPath(cr, m, m + 5, s - 2 * m, s - 2 * m, r);
    SetColor(cr, pal::Ink, 0.22f);
    cairo_fill(cr);
    // Body with a bevel: a light rim on top and a darker lip below.
    RoundedRectPath(cr, m, m, s - 2 * m, s - 2 * m, r);
    PaintSolid(cr, Shade(top, 0.2f), Shade(bottom, -0.12f), edge, 3);
    // The inner panel is inset 9 at the sides, 8 on top and 12 at the bottom, which leaves the
    // thicker lower lip. Its gradient runs opposite to the body's, dark to light, so it looks
    // sunken.
    RoundedRectPath(cr, m + 9, m + 8, s - 2 * m - 18, s - 2 * m - 20, r - 8);
    FillVertical(cr, Shade(bottom, -0.04f), top);
    // FillVertical leaves its path in place (PaintCoin strokes it afterwards), so it is dropped
    // here or the panel could join the highlight's fill.
    cairo_new_path(cr);
    // Soft inner highlight along the top edge.
    RoundedRectPath(cr, m + 12, m + 4, s - 2 * m - 24, 8, 4);
    SetColor(cr, pal::White, 0.45f);
    cairo_fill(cr);
    // Two tiny corner studs give the tile a crafted feel.
    for (double x : {m + 11.0, s - m - 11.0}) {
        CirclePath(cr, x, s - m - 11, 2.6);
        SetColor(cr, Shade(bottom, -0.25f), 0.8f);
        cairo_fill(cr);
    }
}

void TileGlow(cairo_t* cr, Color c) {
    const double cx = kTileSize / 2.0, cy = kTileSize / 2.0;
    Rays(cr, cx, cy, 68, 12, c, 0.55f, 0);
    Glow(cr, cx, cy, 60, c, 0.75f);
    Glow(cr, cx, cy, 30, pal::White, 0.6f);
}

void Band(cairo_t* cr, double x, double y, double w, double h, Color c) {
    // The corner radius follows the shorter side, so the upright 8 by 46 straps and the 94 by 8
    // rim strip both get 2.8.
    RoundedRectPath(cr, x, y, w, h, std::min(w, h) * 0.35);
    PaintSolid(cr, c, 2.2);
}

}  // namespace

// Works in a 100-unit design space centred on (cx, cy); size 112 gives a scale of 1.12.
// Translating before scaling keeps cx and cy in the caller's units: the other way round, 70 would
// land at 78.4.
void PaintChest(cairo_t* cr, ChestLook look, double cx, double cy, double size) {
    const double k = size / 100.0;
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // Wood colour and emblem treat any look other than Normal and Shop as Random, while the trim
    // and halo test for Random by name. A new look needs a choice in all four places.
    Color wood = look == ChestLook::Normal ? pal::Wood : (look == ChestLook::Shop ? Hex(0x3E6FD0) : Hex(0x7A48C8));
    Color trim = look == ChestLook::Random ? Hex(0xF0D060) : pal::Gold;
    if (look == ChestLook::Random) {
        Rays(cr, 0, -4, 64, 10, Hex(0xE6B8FF), 0.5f, 8);
        Glow(cr, 0, -2, 58, Hex(0xC78CFF), 0.55f);
    }
    GroundShadow(cr, 0, 40, 46, 8, 0.3f);
    // Base box.
    RoundedRectPath(cr, -44, -6, 88, 46, 8);
    PaintSolid(cr, wood, 3);
    // Planks.
    for (double y : {8.0, 22.0}) {
        cairo_move_to(cr, -40, y);
        cairo_line_to(cr, 40, y);
    }
    StrokeOutline(cr, Shade(wood, -0.35f).WithAlpha(0.7f), 1.8);
    // Lid, domed.
    cairo_move_to(cr, -46, -4);
    // The control points at -40 only pull the curve; the dome itself peaks at -31.
    cairo_curve_to(cr, -46, -40, 46, -40, 46, -4);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(wood, 0.08f), 3);
    cairo_move_to(cr, -40, -16);
    cairo_curve_to(cr, -30, -30, 30, -30, 40, -16);
    StrokeOutline(cr, Shade(wood, -0.3f).WithAlpha(0.6f), 1.8);
    Highlight(cr, -18, -24, 16, 5, 0.35f, -8);
    // Metal bands and corners.
    for (double x : {-30.0, 22.0}) {
        cairo_move_to(cr, x, -29);
        cairo_curve_to(cr, x + 2, -20, x + 2, -12, x, -4);
        cairo_line_to(cr, x + 8, -4);
        cairo_curve_to(cr, x + 10, -12, x + 10, -20, x + 8, -30);
        cairo_close_path(cr);
        PaintSolid(cr, trim, 2);
        Band(cr, x, -6, 8, 46, trim);
    }
    // Painted after the straps because it spans -8 to 0 and so hides the joint where lid straps
    // end at -4 and box straps begin at -6.
    Band(cr, -47, -8, 94, 8, trim);
    // Front emblem: lock, coin or question mark.
    if (look == ChestLook::Normal) {
        RoundedRectPath(cr, -10, -10, 20, 22, 5);
        PaintSolid(cr, trim, 2.4);
        CirclePath(cr, 0, -1, 3.5);
        SetColor(cr, pal::Ink);
        cairo_fill(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, 6);
        StrokeOutline(cr, pal::Ink, 2.4);
    } else if (look == ChestLook::Shop) {
        PaintCoin(cr, 0, 2, 13);
    } else {
        CirclePath(cr, 0, 2, 15);
        PaintSolid(cr, Hex(0xFFF1A8), 2.4);
        OutlinedText(cr, "?", 0, 11, 25, Hex(0xA24BE0), pal::White, 3);
        Sparkle(cr, 34, -34, 8, pal::White);
        Sparkle(cr, -38, -26, 6, Hex(0xFFE9FF));
        Sparkle(cr, 40, 20, 5, pal::White);
    }
}

// The sign of turn picks the face, with 0 counting as the front, and its size sets the visible
// width.
void PaintCoin(cairo_t* cr, double cx, double cy, double r, double turn, double edgeSide) {
    const bool back = turn < 0;
    // The lower limit keeps an edge-on coin visible as a sliver and avoids a zero scale, which
    // cairo rejects as a matrix it cannot invert.
    const double squeeze = std::clamp(std::fabs(turn), 0.08, 1.0);
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1);
    // Edge thickness shows when the coin turns, on the side it turns towards.
    if (squeeze < 0.98) {
        // Dividing by squeeze cancels the horizontal scale, so the rim always shifts by 12% of r
        // in the caller's units. With r = 38 and turn = 0.5 the offset is 9.12 here and 4.56 after
        // scaling.
        EllipsePath(cr, (edgeSide < 0 ? -1 : 1) * r * 0.12 / squeeze, 0, r, r);
        SetColor(cr, pal::GoldDark);
        cairo_fill(cr);
    }
    CirclePath(cr, 0, 0, r);
    // The outline has a floor for small coins: 12% of r falls below 1.5 once r is under 12.5.
    PaintSolid(cr, pal::GoldLight, pal::Gold, OutlineOf(pal::GoldDark), std::max(1.5, r * 0.12));
    CirclePath(cr, 0, 0, r * 0.74);
    FillVertical(cr, pal::Gold, pal::GoldLight);
    StrokeOutline(cr, Shade(pal::GoldDark, 0.1f), std::max(1.0, r * 0.07));
    if (back) {
        // The reverse: a plain ring and a dot.
        CirclePath(cr, 0, 0, r * 0.36);
        StrokeOutline(cr, Shade(pal::GoldDark, 0.1f), std::max(1.0, r * 0.08));
        CirclePath(cr, 0, 0, r * 0.1);
        SetColor(cr, Shade(pal::GoldDark, 0.1f));
        cairo_fill(cr);
    } else {
        StarPath(cr, 0, r * 0.04, r * 0.44, r * 0.2, 5);
        PaintSolid(cr, pal::GoldLight, pal::Gold, Shade(pal::GoldDark, -0.1f), std::max(1.0, r * 0.06));
    }
    Highlight(cr, -r * 0.38, -r * 0.45, r * 0.3, r * 0.15, 0.75f, -35);
}

void PaintHeart(cairo_t* cr, double cx, double cy, double size) {
    HeartPath(cr, cx, cy + size * 0.06, size);
    PaintSolid(cr, Shade(pal::Heart, 0.25f), Shade(pal::Heart, -0.2f), OutlineOf(pal::Blood), std::max(2.0, size * 0.05));
    Highlight(cr, cx - size * 0.24, cy - size * 0.2, size * 0.16, size * 0.09, 0.8f, -40);
    // A small white cross: this heart heals.
    double c = size * 0.13;
    // Both bars go into one path and one fill, so the translucent white is not laid down twice
    // where they cross.
    cairo_rectangle(cr, cx + size * 0.12 - c * 0.35, cy - c, c * 0.7, c * 2);
    cairo_rectangle(cr, cx + size * 0.12 - c, cy - c * 0.35, c * 2, c * 0.7);
    SetColor(cr, pal::White, 0.9f);
    cairo_fill(cr);
}

void PaintScroll(cairo_t* cr, double cx, double cy, double size) {
    const double k = size / 100.0;
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // About 20 degrees counter-clockwise, as cairo's y axis points down.
    cairo_rotate(cr, -0.35);
    RoundedRectPath(cr, -30, -36, 60, 72, 6);
    PaintSolid(cr, pal::Cream, pal::Parchment, OutlineOf(pal::ParchmentDark), 3);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -18, -18 + i * 11);
        // The fourth line stops at 6 instead of 18, like the short end of a paragraph.
        cairo_line_to(cr, i == 3 ? 6 : 18, -18 + i * 11);
    }
    StrokeOutline(cr, Hex(0xA07850, 0.7f), 2.4);
    for (double y : {-38.0, 38.0}) {
        RoundedRectPath(cr, -38, y - 8, 76, 16, 8);
        PaintSolidAcross(cr, pal::ParchmentDark, -38, 38, 3);
    }
    // Ribbon and wax seal.
    cairo_move_to(cr, 0, 18);
    cairo_line_to(cr, -8, 40);
    cairo_move_to(cr, 0, 18);
    cairo_line_to(cr, 8, 40);
    StrokeOutline(cr, pal::ButtonRed, 5);
    CirclePath(cr, 0, 16, 10);
    PaintSolid(cr, pal::ButtonRed, 2.4);
    StarPath(cr, 0, 16, 5, 2.2, 5);
    SetColor(cr, Shade(pal::ButtonRed, 0.4f));
    cairo_fill(cr);
}

std::shared_ptr<engine::SpriteAtlas> BuildMergeTileAtlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>("MergeTileAtlas");
    // S must stay a compile-time constant, because the MergeSameGearHint lambda uses it without
    // capturing it. Most drawing coordinates below are literals, so changing kTileSize does not
    // rescale them.
    const int S = kTileSize;
    atlas->Add("MergeTile", Draw(S, S, [](cairo_t* cr) { Tile(cr, Hex(0xF7E8C6), Hex(0xE3C796), Hex(0xA57C52)); }));
    atlas->Add("MergeTileGreen", Draw(S, S, [](cairo_t* cr) { Tile(cr, Hex(0xD9F5B8), Hex(0xA5DB7E), Hex(0x4E8F3A)); }));
    atlas->Add("MergeGlowAssistant", Draw(S, S, [](cairo_t* cr) { TileGlow(cr, Hex(0xFFD76A)); }));
    atlas->Add("MergeGlowAssistantGreen", Draw(S, S, [](cairo_t* cr) { TileGlow(cr, Hex(0x9BF07A)); }));
    atlas->Add("ChestInMergtile", Draw(S, S, [](cairo_t* cr) { PaintChest(cr, ChestLook::Normal, 70, 74, 112); }));
    atlas->Add("ChestInMergtileShop", Draw(S, S, [](cairo_t* cr) { PaintChest(cr, ChestLook::Shop, 70, 74, 112); }));
    atlas->Add("ChestInMergtileRandom", Draw(S, S, [](cairo_t* cr) { PaintChest(cr, ChestLook::Random, 70, 74, 112); }));
    // The same chests cut at the lid's rim, for the opening: the lid flies off the box.
    const double rim = 74 - 5 * 1.12;
    const std::pair<const char*, ChestLook> looks[] = {{"", ChestLook::Normal}, {"Shop", ChestLook::Shop}, {"Random", ChestLook::Random}};
    for (const auto& [suffix, look] : looks) {
        // A plain copy, since C++17 does not let a lambda capture a structured binding.
        const ChestLook l = look;
        atlas->Add(std::string("ChestLid") + suffix, Draw(S, S, [l, rim, S](cairo_t* cr) {
            // The rim is y = -5 in chest units, scaled by 1.12 around 74, giving 68.4. It must
            // follow the 74 and 112 passed to PaintChest. The cut crosses the trim strip and the
            // emblem, so each half keeps its share and the two line up when drawn at the same
            // place.
            cairo_rectangle(cr, 0, 0, S, rim);
            cairo_clip(cr);
            PaintChest(cr, l, 70, 74, 112);
        }));
        atlas->Add(std::string("ChestBase") + suffix, Draw(S, S, [l, rim, S](cairo_t* cr) {
            cairo_rectangle(cr, 0, rim, S, S - rim);
            cairo_clip(cr);
            PaintChest(cr, l, 70, 74, 112);
        }));
    }
    // Effects of a cell: the merge flash, the new-item glow, the merge-partner hint and the boss frame.
    atlas->Add("MergeUnlockGlow", Draw(S, S, [](cairo_t* cr) {
        Glow(cr, 70, 70, 70, pal::GoldLight, 0.9f);
        StarPath(cr, 70, 70, 66, 26, 8, -90);
        SetColor(cr, pal::White, 0.55f);
        cairo_fill(cr);
        Glow(cr, 70, 70, 34, pal::White, 0.9f);
    }));
    atlas->Add("MergeNewItemGlow", Draw(S, S, [](cairo_t* cr) {
        Rays(cr, 70, 70, 70, 16, Hex(0xFFF2B0), 0.7f, 5);
        Glow(cr, 70, 70, 52, Hex(0xFFE07A), 0.7f);
        for (int i = 0; i < 4; ++i) {
            // Quarter turns offset by 0.6 radians keep the sparkles off the axes; the first lands
            // near (108, 96).
            double a = i * kPi / 2 + 0.6;
            Sparkle(cr, 70 + 46 * std::cos(a), 70 + 46 * std::sin(a), 9, pal::White);
        }
    }));
    atlas->Add("MergeSameGearHint", Draw(S, S, [](cairo_t* cr) {
        RoundedRectPath(cr, 6, 6, S - 12, S - 12, 24);
        // A wide faint stroke under a narrow bright one makes the glow. At an inset of 6, the
        // 12-wide stroke just reaches the sprite's edge.
        StrokeOutline(cr, Hex(0x8CFF6A, 0.35f), 12);
        RoundedRectPath(cr, 6, 6, S - 12, S - 12, 24);
        StrokeOutline(cr, Hex(0xE9FFD8), 4);
        // A small bouncing arrow above the partner.
        cairo_move_to(cr, 70, 40);
        cairo_line_to(cr, 54, 20);
        cairo_line_to(cr, 64, 20);
        cairo_line_to(cr, 64, 6);
        cairo_line_to(cr, 76, 6);
        cairo_line_to(cr, 76, 20);
        cairo_line_to(cr, 86, 20);
        cairo_close_path(cr);
        PaintSolid(cr, Hex(0x7DE05A), 2.6);
    }));
    atlas->Add("MergeBoardBg", Draw(180, 180, [](cairo_t* cr) {
        RoundedRectPath(cr, 6, 8, 168, 166, 34);
        SetColor(cr, pal::Ink, 0.3f);
        cairo_fill(cr);
        RoundedRectPath(cr, 4, 4, 172, 166, 34);
        PaintSolid(cr, Hex(0xB98A5A), Hex(0x8E603A), Hex(0x5A3820), 4);
        RoundedRectPath(cr, 16, 16, 148, 142, 24);
        PaintSolid(cr, Hex(0xE9CFA0), Hex(0xD6B27C), Hex(0x7E5634), 3);
    }));
    if (auto* s = atlas->GetSprite("MergeBoardBg")) {
        engine::Sprite board = *s;
        // The borders are set on a copy that is added again under the same name. On the left, the
        // inner panel's corner ends at 16 + 24 = 40, within the 44 border.
        board.borderLeft = board.borderRight = board.borderTop = board.borderBottom = 44;
        atlas->Add(board);
    }
    return atlas;
}

std::shared_ptr<engine::SpriteAtlas> BuildItemAtlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>("ItemAtlas");
    const int S = kIconSize;
    atlas->Add("Coin", Draw(S, S, [](cairo_t* cr) {
        GroundShadow(cr, 48, 88, 30, 5, 0.25f);
        PaintCoin(cr, 48, 46, 38);
        // These are canvas coordinates, so PaintCoin has to undo its translate and squeeze before
        // returning.
        Sparkle(cr, 76, 18, 8, pal::White);
    }));
    atlas->Add("Health", Draw(S, S, [](cairo_t* cr) {
        GroundShadow(cr, 48, 88, 28, 5, 0.25f);
        PaintHeart(cr, 48, 50, 84);
    }));
    atlas->Add("Scroll", Draw(S, S, [](cairo_t* cr) {
        GroundShadow(cr, 48, 88, 28, 5, 0.25f);
        PaintScroll(cr, 48, 46, 84);
    }));
    return atlas;
}

}  // namespace assets::art
