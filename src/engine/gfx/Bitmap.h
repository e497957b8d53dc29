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

class PixelSource;

class Bitmap {
public:
    Bitmap() = default;
    // A transparent image; sizes below 0 are taken as 0.
    Bitmap(int width, int height);
    // Pixels of a picture that measures unitWidth × unitHeight sprite units (scaled for a display).
    Bitmap(int width, int height, int unitWidth, int unitHeight);

    // While on, new bitmaps keep their size but hold no pixels: a run that never draws (headless,
    // no screenshot) lays out every sprite without paying for its picture.
    static void SetSizeOnly(bool on);
    static bool sizeOnly();
    // False for a size-only bitmap: pixels() is then null and drawing into it does nothing.
    bool hasPixels() const { return !m_pixels.empty(); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The size in sprite units (what sprite rectangles measure). The same as the pixel size unless
    // the picture was scaled down for a smaller display.
    int unitWidth() const { return m_unitWidth; }
    int unitHeight() const { return m_unitHeight; }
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

    // A copy of at least one pixel, ceil(size × scale) pixels wide and high, each pixel the area
    // average of what it covers; it keeps this bitmap's unit size. scale >= 1 copies as it is.
    std::shared_ptr<Bitmap> Scaled(float scale) const;
    // Takes the pixels, pixel size and unit size of `from` (which is left empty). generation()
    // moves on when the pixel size changes, so uploaded copies of the old size are let go.
    void Adopt(Bitmap&& from);
    // Lets the pixels go, keeping both sizes; a bitmap with a source can have them back.
    void DropPixels();
    unsigned generation() const { return m_generation; }

    // Where pixels that were let go come back from (an atlas painter or its disk cache); null for most.
    const std::shared_ptr<PixelSource>& source() const { return m_source; }
    void SetSource(std::shared_ptr<PixelSource> source) { m_source = std::move(source); }

private:
    int m_width = 0;
    int m_height = 0;
    int m_unitWidth = 0;
    int m_unitHeight = 0;
    unsigned m_generation = 0;
    std::vector<uint32_t> m_pixels;
    std::shared_ptr<PixelSource> m_source;
};

}  // namespace engine
