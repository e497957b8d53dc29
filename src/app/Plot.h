#pragma once
// Line charts drawn with cairo into PNG files, for the balance report: axes with round ticks,
// one line per series (solid or dashed, stepped or straight), markers, a legend.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace plot {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Series {
    std::vector<std::pair<double, double>> points;
    Color color;
    double width = 1.5;
    bool dashed = false;
    // Holds each value until the next point (a count that rises at events).
    bool step = false;
    // Drawn as small crosses.
    std::vector<std::pair<double, double>> marks;
};

struct LegendEntry {
    std::string label;
    Color color;
    bool dashed = false;
};

struct Chart {
    std::string title, xLabel, yLabel;
    std::vector<Series> series;
    std::vector<LegendEntry> legend;
    // Axes start at 0 and reach at least these.
    double minXMax = 1, minYMax = 1;
    bool integerY = false;
};

// One chart per panel, in a grid of the given columns; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const std::vector<Chart>& panels, int columns = 1, int panelWidth = 1200,
              int panelHeight = 750);

// The round steps of an axis from 0 to max: about count ticks of 1, 2 or 5 × 10^k.
double NiceStep(double max, int count);

}  // namespace plot
