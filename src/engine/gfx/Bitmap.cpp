#include "engine/gfx/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
std::atomic<bool> g_sizeOnly{false};
}

void Bitmap::SetSizeOnly(bool on) { g_sizeOnly = on; }
bool Bitmap::sizeOnly() { return g_sizeOnly; }

Bitmap::Bitmap(int width, int height) : m_width(std::max(0, width)), m_height(std::max(0, height)) {
    if (!g_sizeOnly) m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u);
}

uint32_t Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Bitmap::Set(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = argb;
}

Color Bitmap::ColorAt(int x, int y) const {
    uint32_t p = At(x, y);
    float a = ((p >> 24) & 0xFF) / 255.0f;
    if (a <= 0) return Color::Clear();
    auto ch = [&](int shift) { return std::min(1.0f, ((p >> shift) & 0xFF) / 255.0f / a); };
    return {ch(16), ch(8), ch(0), a};
}

void Bitmap::Clear() { std::fill(m_pixels.begin(), m_pixels.end(), 0u); }

void Bitmap::Blit(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy) {
    // Clip against the source, then the destination.
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    if (dx < 0) { w += dx; sx -= dx; dx = 0; }
    if (dy < 0) { h += dy; sy -= dy; dy = 0; }
    w = std::min({w, src.m_width - sx, m_width - dx});
    h = std::min({h, src.m_height - sy, m_height - dy});
    if (w <= 0 || h <= 0 || m_pixels.empty() || src.m_pixels.empty()) return;
    for (int row = 0; row < h; ++row) {
        const uint32_t* from = src.m_pixels.data() + static_cast<size_t>(sy + row) * src.m_width + sx;
        uint32_t* to = m_pixels.data() + static_cast<size_t>(dy + row) * m_width + dx;
        std::memcpy(to, from, static_cast<size_t>(w) * 4);
    }
}

std::shared_ptr<Bitmap> Bitmap::LoadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Whatever format the PNG had, paint it onto ARGB32 so the layout is always ours.
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    auto bmp = std::make_shared<Bitmap>(w, h);
    cairo_surface_t* dst = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bmp->pixels()),
                                                               CAIRO_FORMAT_ARGB32, w, h, bmp->stride());
    cairo_t* cr = cairo_create(dst);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(s);
    return bmp;
}

bool Bitmap::SavePng(const std::string& path) const {
    if (empty() || m_pixels.empty()) {
        Log::Error("[Bitmap] cannot write an empty image to {0}", path);
        return false;
    }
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

uint32_t Bitmap::Premultiply(Color c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return (q(a) << 24) | (q(c.r * a) << 16) | (q(c.g * a) << 8) | q(c.b * a);
}

}  // namespace engine
