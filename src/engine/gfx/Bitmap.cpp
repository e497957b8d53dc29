/*
 * Stores premultiplied pixels and does the work on them: bounded access, block copies,
 * area-averaged downscaling, and PNG reading and writing through cairo. Size and pixels are
 * separate, because a bitmap made in size-only mode or after DropPixels has its measurements but
 * an empty pixel vector. Code that touches pixels therefore has to allow for an empty vector as
 * well as for coordinates out of range.
 */
#include "engine/gfx/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
// Atomic because bitmaps may be made on one thread while another sets the flag.
std::atomic<bool> g_sizeOnly{false};
}

void Bitmap::SetSizeOnly(bool on) { g_sizeOnly = on; }
bool Bitmap::sizeOnly() { return g_sizeOnly; }

// The unit sizes are copied from the members already clamped, which relies on width and height
// being declared before them in the class.
Bitmap::Bitmap(int width, int height)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_unitWidth(m_width), m_unitHeight(m_height) {
    if (!g_sizeOnly) m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u);
}

Bitmap::Bitmap(int width, int height, int unitWidth, int unitHeight) : Bitmap(width, height) {
    m_unitWidth = std::max(0, unitWidth);
    m_unitHeight = std::max(0, unitHeight);
}

uint32_t Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Bitmap::Set(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = argb;
}

// Divides the alpha back out: alpha 128 with a stored red of 64 gives 64 / 128 = 0.5. Zero alpha
// returns early to avoid dividing by zero, and the cap at 1 covers a stored channel larger than
// its alpha.
Color Bitmap::ColorAt(int x, int y) const {
    uint32_t p = At(x, y);
    float a = ((p >> 24) & 0xFF) / 255.0f;
    if (a <= 0) return Color::Clear();
    auto ch = [&](int shift) { return std::min(1.0f, ((p >> shift) & 0xFF) / 255.0f / a); };
    return {ch(16), ch(8), ch(0), a};
}

void Bitmap::Clear() { std::fill(m_pixels.begin(), m_pixels.end(), 0u); }

// Cutting one side moves the other along, so the remaining pixels keep their places: sx -2, w 10,
// dx 5 becomes sx 0, w 8, dx 7. Pixels are replaced, not blended. The two blocks must not overlap
// in memory, since rows go through memcpy.
void Bitmap::Blit(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy) {
    // Clip against the source, then the destination.
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    if (dx < 0) { w += dx; sx -= dx; dx = 0; }
    if (dy < 0) { h += dy; sy -= dy; dy = 0; }
    // The far edges are cut last, once both starting corners are settled; a block wholly outside
    // ends with a size of 0 or less.
    w = std::min({w, src.m_width - sx, m_width - dx});
    h = std::min({h, src.m_height - sy, m_height - dy});
    if (w <= 0 || h <= 0 || m_pixels.empty() || src.m_pixels.empty()) return;
    for (int row = 0; row < h; ++row) {
        const uint32_t* from = src.m_pixels.data() + static_cast<size_t>(sy + row) * src.m_width + sx;
        uint32_t* to = m_pixels.data() + static_cast<size_t>(dy + row) * m_width + dx;
        std::memcpy(to, from, static_cast<size_t>(w) * 4);
    }
}

void Bitmap::Adopt(Bitmap&& from) {
    if (&from == this) return;
    // Compared before the sizes are overwritten. Neither bitmap's source is touched, so this one
    // keeps its own.
    if (from.m_width != m_width || from.m_height != m_height) ++m_generation;
    m_width = from.m_width;
    m_height = from.m_height;
    m_unitWidth = from.m_unitWidth;
    m_unitHeight = from.m_unitHeight;
    m_pixels = std::move(from.m_pixels);
    // A moved-from vector is only promised to be valid, so it is emptied to agree with the zero
    // sizes.
    from.m_pixels = {};
    from.m_width = from.m_height = from.m_unitWidth = from.m_unitHeight = 0;
}

// The swap frees the memory at once; clear() would keep the capacity.
void Bitmap::DropPixels() { std::vector<uint32_t>().swap(m_pixels); }

namespace {
// Weights of the source pixels under each output pixel along one axis: output pixel o covers
// [o / k, (o + 1) / k) of the source, with k = out / in.
struct Span {
    int first;
    std::vector<float> weights;
};
// In the code k is the number of source pixels per output pixel. For in 5 and out 2 it is 2.5:
// output 0 starts at pixel 0 with weights 0.4, 0.4, 0.2, and output 1 starts at pixel 2 with 0.2,
// 0.4, 0.4. The weights of a span add up to 1, so flat colour keeps its value.
std::vector<Span> AreaSpans(int in, int out) {
    std::vector<Span> spans(static_cast<size_t>(out));
    const double k = static_cast<double>(in) / out;
    for (int o = 0; o < out; ++o) {
        // The upper end is held to the input size, so rounding cannot reach past the last source
        // pixel.
        double a = o * k, b = std::min<double>(in, (o + 1) * k);
        int first = static_cast<int>(a);
        Span& s = spans[static_cast<size_t>(o)];
        s.first = first;
        for (int i = first; i < in && i < b; ++i) {
            double lo = std::max<double>(a, i), hi = std::min<double>(b, i + 1);
            s.weights.push_back(static_cast<float>((hi - lo) / (b - a)));
        }
    }
    return spans;
}
}  // namespace

std::shared_ptr<Bitmap> Bitmap::Scaled(float scale) const {
    auto out = std::make_shared<Bitmap>();
    // Written as a negation so that a NaN scale also ends in a plain copy.
    if (!(scale < 1.0f)) {
        *out = *this;
        // The copy stands alone; the source stays with the original.
        out->m_source.reset();
        return out;
    }
    // The small subtraction stops float error from adding a pixel: 7.00001 becomes 7, while 33.3
    // still becomes 34.
    const int ow = std::max(1, static_cast<int>(std::ceil(m_width * scale - 1e-4f)));
    const int oh = std::max(1, static_cast<int>(std::ceil(m_height * scale - 1e-4f)));
    out->m_width = ow;
    out->m_height = oh;
    out->m_unitWidth = m_unitWidth;
    out->m_unitHeight = m_unitHeight;
    // Without pixels to average, the result has its sizes only.
    if (m_pixels.empty() || m_width == 0 || m_height == 0) return out;
    out->m_pixels.assign(static_cast<size_t>(ow) * oh, 0u);
    const auto xs = AreaSpans(m_width, ow), ys = AreaSpans(m_height, oh);
    // Rows first into four float channels, then columns; premultiplied pixels average as they are.
    std::vector<float> rows(static_cast<size_t>(ow) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* in = m_pixels.data() + static_cast<size_t>(y) * m_width;
        float* o = rows.data() + static_cast<size_t>(y) * ow * 4;
        for (int x = 0; x < ow; ++x, o += 4) {
            const Span& s = xs[static_cast<size_t>(x)];
            for (size_t i = 0; i < s.weights.size(); ++i) {
                uint32_t p = in[s.first + static_cast<int>(i)];
                float w = s.weights[i];
                o[0] += w * (p >> 24);
                o[1] += w * ((p >> 16) & 0xFF);
                o[2] += w * ((p >> 8) & 0xFF);
                o[3] += w * (p & 0xFF);
            }
        }
    }
    for (int y = 0; y < oh; ++y) {
        const Span& s = ys[static_cast<size_t>(y)];
        uint32_t* o = out->m_pixels.data() + static_cast<size_t>(y) * ow;
        for (int x = 0; x < ow; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < s.weights.size(); ++i) {
                // Column x of each source row under this output row, already averaged across.
                const float* r = rows.data() + (static_cast<size_t>(s.first + static_cast<int>(i)) * ow + x) * 4;
                for (int k = 0; k < 4; ++k) c[k] += s.weights[i] * r[k];
            }
            auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            uint32_t a = byte(c[0]);
            // Capping the colours at alpha keeps the premultiplied rule, that no channel exceeds
            // its alpha, after rounding.
            o[x] = (a << 24) | (std::min(a, byte(c[1])) << 16) | (std::min(a, byte(c[2])) << 8) | std::min(a, byte(c[3]));
        }
    }
    return out;
}

std::shared_ptr<Bitmap> Bitmap::LoadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state rather than null, so the status is
    // tested and the surface is still destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Whatever format the PNG had, paint it onto ARGB32 so the layout is always ours.
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    auto bmp = std::make_shared<Bitmap>(w, h);
    // This surface borrows the bitmap's memory, so it is flushed and destroyed before the bitmap
    // is handed out.
    cairo_surface_t* dst = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bmp->pixels()),
                                                               CAIRO_FORMAT_ARGB32, w, h, bmp->stride());
    cairo_t* cr = cairo_create(dst);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE copies colour and alpha as they are instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(s);
    return bmp;
}

bool Bitmap::SavePng(const std::string& path) const {
    // Both tests are needed: a bitmap can have a size and yet hold no pixels for cairo to read.
    if (empty() || m_pixels.empty()) {
        Log::Error("[Bitmap] cannot write an empty image to {0}", path);
        return false;
    }
    // The cast only satisfies cairo's signature; writing the PNG reads the pixels without changing
    // them.
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(m_pixels.data())), CAIRO_FORMAT_ARGB32, m_width,
        m_height, stride());
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        Log::Error("[Bitmap] cannot write {0}: {1}", path, cairo_status_to_string(st));
        return false;
    }
    return true;
}

// Colours are multiplied by alpha before rounding to bytes: red 1 at alpha 0.5 gives 127.5 + 0.5 =
// 128 for both, so the result is 0x80800000.
uint32_t Bitmap::Premultiply(Color c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return (q(a) << 24) | (q(c.r * a) << 16) | (q(c.g * a) << 8) | q(c.b * a);
}

}  // namespace engine
