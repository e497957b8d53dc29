#pragma once
// A CPU-side image that atlases are drawn into and the renderer uploads.
//
// Pixel layout: one uint32_t per pixel, rows top to bottom, no padding (stride = width * 4 bytes).
// Each pixel is premultiplied ARGB32 in native endianness, exactly as cairo's CAIRO_FORMAT_ARGB32
// stores it: (a << 24) | (r << 16) | (g << 8) | b, with r, g, b already multiplied by a.
// On little-endian machines the bytes in memory are B, G, R, A, which is SDL_PIXELFORMAT_ARGB8888;
// upload with SDL_BLENDMODE_BLEND after un-premultiplying, or with a premultiplied blend mode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    // A transparent image; sizes below 0 are taken as 0.
    Bitmap(int width, int height);

    // While on, new bitmaps keep their size but hold no pixels: a run that never draws (headless,
    // no screenshot) lays out every sprite without paying for its picture.
    static void SetSizeOnly(bool on);
    static bool sizeOnly();
    // False for a size-only bitmap: pixels() is then null and drawing into it does nothing.
    bool hasPixels() const { return !m_pixels.empty(); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_width * 4; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    uint32_t* pixels() { return m_pixels.data(); }
    const uint32_t* pixels() const { return m_pixels.data(); }
    // Premultiplied ARGB32 of one pixel; 0 outside the image.
    uint32_t At(int x, int y) const;
    void Set(int x, int y, uint32_t argb);
    // Straight (not premultiplied) colour of one pixel, 0..1; clear outside the image.
    Color ColorAt(int x, int y) const;
    void Clear();

    // Copies a w × h block of src (from sx, sy) to dx, dy here; parts outside either image are skipped.
    void Blit(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy);

    // Reads a PNG through cairo; nullptr when the file is missing or not a PNG.
    static std::shared_ptr<Bitmap> LoadPng(const std::string& path);
    // Writes a PNG through cairo; false (and a logged error) when it cannot be written.
    bool SavePng(const std::string& path) const;

    // Packs a straight colour into premultiplied ARGB32.
    static uint32_t Premultiply(Color c);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

}  // namespace engine
