/*
 * Lays the sprites of an atlas out in rows of labelled cells, draws them with cairo and saves the
 * sheet as a PNG. Layout and drawing are separate passes, because the bitmap can be created only
 * when the final size is known. The drawing pass takes position and scale from the cells and
 * decides nothing about the layout itself.
 */
#include "assets/art/GallerySheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/art/Shapes.h"
#include "engine/gfx/CairoCanvas.h"

namespace assets::art {

namespace {
constexpr int kPad = 10;
constexpr int kLabel = 20;
constexpr int kTitle = 44;
constexpr int kMaxSheetWidth = 2400;
constexpr int kMaxSheetHeight = 12000;

void Checker(cairo_t* cr, double x, double y, double w, double h) {
    Saved s(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetColor(cr, Hex(0xF2F2F2));
    cairo_paint(cr);
    SetColor(cr, Hex(0xD9D9D9));
    const double q = 12;
    // Every second row starts one square further right: row 0 at x, row 1 at x + 12, and each then
    // steps by 24. Squares that stick out over the edge are cut by the clip.
    for (double yy = y; yy < y + h; yy += q)
        for (double xx = x + (static_cast<int>((yy - y) / q) % 2) * q; xx < x + w; xx += 2 * q)
            cairo_rectangle(cr, xx, yy, q, q);
    cairo_fill(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double y, double maxW) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double size = 12;
    cairo_text_extents_t ext;
    // The text shrinks in steps of 0.5 from size 12 until it fits maxW. At 7 it stops, so a very
    // long name may still run over its cell.
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        if (ext.x_advance <= maxW || size <= 7) break;
        size -= 0.5;
    }
    SetColor(cr, Hex(0x2A2A2A));
    cairo_move_to(cr, cx - ext.x_advance / 2, y);
    cairo_show_text(cr, text.c_str());
}
}  // namespace

bool WriteAtlasSheet(const engine::SpriteAtlas& atlas, const std::string& path) {
    const auto& names = atlas.Names();
    // Flow layout: each sprite gets a cell of its own size (big ones scaled down), rows wrap at
    // the sheet width; a huge atlas is shown smaller until the sheet fits.
    struct Cell {
        double x, y, w, h, scale;
    };
    std::vector<Cell> cells(names.size());
    double global = 1.0;
    int width = kMaxSheetWidth, height = 0;
    for (;;) {
        double x = kPad, y = kTitle, rowH = 0, maxX = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            const engine::Sprite* s = atlas.GetSprite(names[i]);
            // Brings the longer side down to 540 at most and never enlarges; the 1 avoids dividing
            // by zero for a sprite without a size. At global 1 a 1080 by 300 sprite gets scale 0.5
            // and is drawn 540 by 150, in a cell 550 wide and 180 high.
            double sc = global * std::min(1.0, 540.0 / std::max({s->w, s->h, 1}));
            double w = std::max(100.0, s->w * sc) + kPad, h = s->h * sc + kPad + kLabel;
            // The second condition keeps the first cell of a row from wrapping, which would leave
            // an empty row above it.
            if (x + w > kMaxSheetWidth - kPad && x > kPad) {
                x = kPad;
                y += rowH + kPad;
                rowH = 0;
            }
            cells[i] = {x, y, w, h, sc};
            x += w + kPad;
            rowH = std::max(rowH, h);
            maxX = std::max(maxX, x);
        }
        width = std::max(420, static_cast<int>(std::ceil(maxX)));
        height = static_cast<int>(std::ceil(y + rowH + kPad));
        // Too high a sheet is laid out again at 0.85 of the scale. Labels and minimum cell widths
        // do not shrink, so a fit is not certain: after fifteen reductions global is about 0.087,
        // and the height is then taken as it is.
        if (height <= kMaxSheetHeight || global < 0.1) break;
        global *= 0.85;
    }

    engine::Bitmap sheet(width, height);
    {
        // The canvas has a block of its own so that it is gone before SavePng reads the bitmap.
        engine::CairoCanvas cv(sheet);
        cairo_t* cr = cv.cr();
        SetColor(cr, Hex(0x3B3346));
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        SetColor(cr, pal::Cream);
        cairo_move_to(cr, kPad, 30);
        std::string title = atlas.name() + "  (" + std::to_string(names.size()) + " sprites)";
        cairo_show_text(cr, title.c_str());
        for (size_t i = 0; i < names.size(); ++i) {
            const engine::Sprite* s = atlas.GetSprite(names[i]);
            const Cell& c = cells[i];
            RoundedRectPath(cr, c.x, c.y, c.w, c.h, 6);
            SetColor(cr, Hex(0xFFFFFF));
            cairo_fill(cr);
            Checker(cr, c.x + 4, c.y + 4, c.w - 8, c.h - kLabel - 4);
            // A sprite without a bitmap or size still gets its cell and label, just no picture.
            if (s->bitmap && s->w > 0 && s->h > 0) {
                double dw = s->w * c.scale, dh = s->h * c.scale;
                double dx = c.x + (c.w - dw) / 2, dy = c.y + 4 + (c.h - kLabel - 4 - dh) / 2;
                // The surface wraps the sprite's own pixels without copying them, so the bitmap
                // must keep them until the painting is done.
                cairo_surface_t* surf = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(s->bitmap->pixels()), CAIRO_FORMAT_ARGB32, s->bitmap->width(),
                    s->bitmap->height(), s->bitmap->stride());
                Saved sv(cr);
                cairo_rectangle(cr, dx, dy, dw, dh);
                cairo_clip(cr);
                cairo_translate(cr, dx, dy);
                cairo_scale(cr, c.scale, c.scale);
                // The source is the whole bitmap, shifted so that the sprite's corner lands on the
                // cell's drawing origin. The clip set above keeps its neighbours on the page out.
                cairo_set_source_surface(cr, surf, -s->x, -s->y);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_surface_destroy(surf);
            }
            Label(cr, names[i], c.x + c.w / 2.0, c.y + c.h - 6, c.w - 6);
        }
    }
    return sheet.SavePng(path);
}

}  // namespace assets::art
