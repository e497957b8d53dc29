/*
 * Compares two PNG files, or the PNGs under one folder with those at the same relative paths in
 * another, and prints a line per picture. CompareScreens chooses between the two cases and
 * ComparePair judges one pair; the exit value is 0 only if every pair passed.
 */
#include "app/ScreenCompare.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/gfx/Bitmap.h"

namespace fs = std::filesystem;

namespace {

// One pair: the largest channel difference and how many pixels go past the tolerance.
bool ComparePair(const fs::path& a, const fs::path& b, int tolerance) {
    auto x = engine::Bitmap::LoadPng(a.string()), y = engine::Bitmap::LoadPng(b.string());
    if (!x || !y) {
        std::printf("%s: cannot be read\n", (!x ? a : b).string().c_str());
        return false;
    }
    if (x->width() != y->width() || x->height() != y->height()) {
        std::printf("%s: %dx%d against %dx%d\n", a.filename().string().c_str(), x->width(), x->height(), y->width(),
                    y->height());
        return false;
    }
    int worst = 0;
    long long over = 0;
    const size_t n = static_cast<size_t>(x->width()) * static_cast<size_t>(x->height());
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = x->pixels()[i], q = y->pixels()[i];
        int d = 0;
        // Takes the largest gap over the four bytes of the pixel. 0xFF102030 against 0xFF10202A
        // gives 6, which passes at tolerance 6 and fails at 5.
        for (int shift = 0; shift < 32; shift += 8)
            d = std::max(d, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
        worst = std::max(worst, d);
        if (d > tolerance) ++over;
    }
    std::printf("%s: largest difference %d, %lld of %zu pixels over %d\n", a.filename().string().c_str(), worst, over,
                n, tolerance);
    return over == 0;
}

}  // namespace

int CompareScreens(const std::string& a, const std::string& b, int tolerance) {
    if (!fs::is_directory(a)) return ComparePair(a, b, tolerance) ? 0 : 1;
    std::vector<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(a))
        if (e.is_regular_file() && e.path().extension() == ".png") names.push_back(fs::relative(e.path(), a));
    // Directory order is unspecified; sorting makes the output repeatable.
    std::sort(names.begin(), names.end());
    // A folder without pictures counts as a failure.
    bool all = !names.empty();
    for (const fs::path& name : names) {
        if (!fs::exists(fs::path(b) / name)) {
            std::printf("%s: missing in %s\n", name.string().c_str(), b.c_str());
            all = false;
            continue;
        }
        // The comparison stands left of the && so that it still runs and prints after an earlier
        // mismatch.
        all = ComparePair(fs::path(a) / name, fs::path(b) / name, tolerance) && all;
    }
    std::printf("%zu pictures, %s\n", names.size(), all ? "all match" : "some differ");
    return all ? 0 : 1;
}
