/*
 * Draws charts as panels on one cairo image and saves it as a PNG. WritePng lays out the grid and
 * calls DrawPanel for each chart, which finds the axis ranges from the data, rounds them up to
 * whole steps from NiceStep, and maps values to pixels. Grid, axes, labels, series and legend are
 * painted in that order, so later parts lie on top.
 */
#include "app/Plot.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace plot {

// Takes the smallest of 1, 2, 5 or 10 times a power of ten that is not below max / count. For max
// 37 and count 8 the raw step is 4.625, the power is 1 and the answer is 5. A max or count of zero
// or less gives 1.
double NiceStep(double max, int count) {
    if (max <= 0 || count <= 0) return 1;
    const double raw = max / count;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    // Reached only if rounding in the logarithm leaves raw just above ten times the power.
    return 10 * mag;
}

namespace {

// Whole values print without decimals even on a fractional axis: with step 0.5 the ticks read 0,
// 0.5, 1, 1.5.
std::string TickText(double v, double step) {
    if (step >= 1 || std::fabs(v - std::round(v)) < 1e-9)
        return fmt::format("{}", static_cast<long long>(std::llround(v)));
    return fmt::format("{:.1f}", v);
}

// x is the left end, middle or right end of the text for alignX 0, 0.5 and 1; y is the baseline.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX, bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - alignX * e.x_advance, y);
    cairo_show_text(cr, s.c_str());
}

void DrawPanel(cairo_t* cr, const Chart& c, double ox, double oy, double w, double h) {
    const double left = ox + 90, right = ox + w - 30, top = oy + 60, bottom = oy + h - 70;
    // Starting from the chart's minimum ranges keeps an empty chart from dividing by zero in X and
    // Y, as long as those minimums are above zero.
    double xMax = c.minXMax, yMax = c.minYMax;
    for (const Series& s : c.series) {
        for (auto [x, y] : s.points) xMax = std::max(xMax, x), yMax = std::max(yMax, y);
        for (auto [x, y] : s.marks) xMax = std::max(xMax, x), yMax = std::max(yMax, y);
    }
    const double xStep = NiceStep(xMax, 10);
    double yStep = NiceStep(yMax, 8);
    // A step of 0.2 would round to 0 and the tick loop would not advance, hence the floor of 1.
    if (c.integerY) yStep = std::max(1.0, std::round(yStep));
    // Game times end a hair past their round number (a float clock): that is no reason for a new tick.
    xMax = std::ceil(xMax / xStep - 1e-3) * xStep;
    // With a step of 10, a maximum of 41 ends the axis at 50, while 40.005 stays at 40.
    yMax = std::ceil(yMax / yStep - 1e-3) * yStep;
    auto X = [&](double x) { return left + (right - left) * x / xMax; };
    // Cairo's y grows downwards, so larger values are subtracted from the bottom edge.
    auto Y = [&](double y) { return bottom - (bottom - top) * y / yMax; };

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, ox, oy, w, h);
    cairo_fill(cr);

    // grid and ticks
    cairo_set_line_width(cr, 1);
    // The small margin keeps the last tick when repeated adding has drifted slightly past xMax.
    for (double x = 0; x <= xMax + 1e-9; x += xStep) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_move_to(cr, X(x), top);
        cairo_line_to(cr, X(x), bottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        Text(cr, X(x), bottom + 22, TickText(x, xStep), 15, 0.5);
    }
    for (double y = 0; y <= yMax + 1e-9; y += yStep) {
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_move_to(cr, left, Y(y));
        cairo_line_to(cr, right, Y(y));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        Text(cr, left - 10, Y(y) + 5, TickText(y, yStep), 15, 1.0);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, left, bottom);
    cairo_line_to(cr, right, bottom);
    cairo_stroke(cr);

    Text(cr, ox + w / 2, oy + 34, c.title, 22, 0.5, true);
    Text(cr, (left + right) / 2, oy + h - 22, c.xLabel, 17, 0.5);
    cairo_save(cr);
    cairo_translate(cr, ox + 26, (top + bottom) / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, 0, 0, c.yLabel, 17, 0.5);
    cairo_restore(cr);

    // series, clipped to the plot area
    cairo_save(cr);
    // The few extra pixels keep lines that run along the edge of the plot from losing part of
    // their width.
    cairo_rectangle(cr, left, top - 2, right - left + 2, bottom - top + 4);
    cairo_clip(cr);
    for (const Series& s : c.series) {
        cairo_set_source_rgba(cr, s.color.r, s.color.g, s.color.b, s.color.a);
        cairo_set_line_width(cr, s.width);
        const double dash[] = {8, 5};
        cairo_set_dash(cr, dash, s.dashed ? 2 : 0, 0);
        for (size_t i = 0; i < s.points.size(); ++i) {
            const auto [x, y] = s.points[i];
            if (i == 0) {
                cairo_move_to(cr, X(x), Y(y));
                continue;
            }
            // Goes sideways at the old value first, so the change shows as a vertical line at the
            // new point's x.
            if (s.step) cairo_line_to(cr, X(x), Y(s.points[i - 1].second));
            cairo_line_to(cr, X(x), Y(y));
        }
        // A lone move draws nothing, so a single point gets a line one pixel long.
        if (s.points.size() == 1) cairo_line_to(cr, X(s.points[0].first) + 1, Y(s.points[0].second));
        cairo_stroke(cr);
        // The dash setting stays in the context; without this the crosses would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_line_width(cr, 2);
        for (auto [x, y] : s.marks) {
            cairo_move_to(cr, X(x) - 5, Y(y) - 5);
            cairo_line_to(cr, X(x) + 5, Y(y) + 5);
            cairo_move_to(cr, X(x) - 5, Y(y) + 5);
            cairo_line_to(cr, X(x) + 5, Y(y) - 5);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // legend, top left inside the plot
    double ly = top + 24;
    for (const auto& [label, color, dashed] : c.legend) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        // The box width is an estimate of 9.5 pixels per byte of the label, plus room for the line
        // sample.
        cairo_rectangle(cr, left + 12, ly - 16, 24 + 12 + 9.5 * static_cast<double>(label.size()), 22);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, color.r, color.g, color.b, 1);
        cairo_set_line_width(cr, 4);
        const double dash[] = {6, 3};
        cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
        cairo_move_to(cr, left + 16, ly - 5);
        cairo_line_to(cr, left + 40, ly - 5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        Text(cr, left + 48, ly, label, 16, 0);
        ly += 24;
    }
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const std::vector<Chart>& panels, int columns, int panelWidth,
              int panelHeight) {
    if (panels.empty() || columns < 1) return false;
    // Rounds up, so five panels in two columns take three rows.
    const int rows = (static_cast<int>(panels.size()) + columns - 1) / columns;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, panelWidth * columns, panelHeight * rows);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < panels.size(); ++i)
        DrawPanel(cr, panels[i], static_cast<double>(static_cast<int>(i) % columns * panelWidth),
                  static_cast<double>(static_cast<int>(i) / columns * panelHeight), panelWidth, panelHeight);
    cairo_destroy(cr);
    // Cairo keeps an error in the surface, so a surface that could not be created also ends here
    // as false.
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace plot
