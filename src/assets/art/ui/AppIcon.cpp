#include "assets/art/ui/AppIcon.h"

#include <algorithm>
#include <filesystem>

#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"
#include "assets/art/board/BoardPainter.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {

namespace {

// Drawn on a 512-unit canvas; every size is the same vectors scaled.
constexpr double kCanvas = 512;
constexpr int kHatTier = 8;
constexpr int kStaffTier = 6;

void Backdrop(cairo_t* cr) {
    // Soft drop shadow, then the tile: deep arcane night at the bottom, violet at the top.
    RoundedRectPath(cr, 24, 34, 464, 464, 104);
    SetColor(cr, pal::Ink, 0.35f);
    cairo_fill(cr);
    RoundedRectPath(cr, 24, 20, 464, 464, 104);
    PaintSolid(cr, Hex(0x7D4FD0), pal::PanelPurpleDark, Hex(0x1E1230), 8);
    RoundedRectPath(cr, 40, 36, 432, 432, 90);
    StrokeOutline(cr, pal::ArcaneLight.WithAlpha(0.45f), 5);
    Rays(cr, 256, 300, 250, 12, pal::ArcaneLight, 0.18f, 8);
    Glow(cr, 256, 300, 200, pal::Arcane, 0.55f);
    Sparkle(cr, 104, 120, 18, pal::White);
    Sparkle(cr, 410, 150, 12, pal::GoldLight);
    Sparkle(cr, 88, 300, 10, pal::ArcaneLight);
}

void Staff(cairo_t* cr) {
    // Leaning behind the chest, its head up on the right.
    Saved s(cr);
    cairo_translate(cr, 352, 292);
    cairo_rotate(cr, 0.32);
    cairo_scale(cr, 1.6, 1.6);
    PaintStaff(cr, kStaffTier);
}

void Hat(cairo_t* cr) {
    // Perched on the lid, a little askew.
    Saved s(cr);
    cairo_translate(cr, 236, 250);
    cairo_rotate(cr, -0.12);
    cairo_scale(cr, 1.5, 1.5);
    PaintHatBack(cr, kHatTier);
    PaintHatFront(cr, kHatTier);
}

}  // namespace

std::shared_ptr<engine::Bitmap> AppIcon(int size) {
    size = std::max(size, 16);
    return Draw(size, size, [size](cairo_t* cr) {
        const double k = size / kCanvas;
        cairo_scale(cr, k, k);
        Backdrop(cr);
        Staff(cr);
        PaintChest(cr, ChestLook::Normal, 256, 352, 290);
        Hat(cr);
    });
}

}  // namespace assets::art

namespace assets::art {

bool WriteAppIcons(const std::string& dir, const std::string& name, const std::vector<int>& sizes, std::ostream& err) {
    namespace fs = std::filesystem;
    for (int size : sizes) {
        const std::string side = std::to_string(size);
        fs::path folder = fs::path(dir) / (side + "x" + side) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path file = folder / (name + ".png");
        if (ec || !AppIcon(size)->SavePng(file.string())) {
            err << "error: the icon could not be written to " << file.string() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace assets::art
