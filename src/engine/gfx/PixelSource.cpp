/*
 * Fills and empties the bitmaps of a repaintable picture through weak references, and keeps the
 * one scale that sources paint at.
 */
#include "engine/gfx/PixelSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/ReferenceSize.h"
#include "engine/gfx/Bitmap.h"

namespace engine {

namespace {
std::atomic<float> g_scale{1.0f};
}  // namespace

void PixelSource::DropAll() {
    for (auto& weak : m_bitmaps)
        if (auto b = weak.lock()) b->DropPixels();
}

bool PixelSource::AdoptRead(std::vector<Bitmap>&& pixels, float readAtScale) {
    if (readAtScale != scale() || pixels.size() != m_bitmaps.size()) return false;
    // Checks all bitmaps before moving any pixels, so a refused read changes none of them; expired
    // bitmaps are skipped.
    for (size_t i = 0; i < pixels.size(); ++i) {
        auto b = m_bitmaps[i].lock();
        if (b && (pixels[i].unitWidth() != b->unitWidth() || pixels[i].unitHeight() != b->unitHeight() ||
                  !pixels[i].hasPixels()))
            return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i)
        if (auto b = m_bitmaps[i].lock(); b && !b->hasPixels()) b->Adopt(std::move(pixels[i]));
    return true;
}

float PixelSource::scale() { return g_scale; }

void PixelSource::SetScale(float scale) { g_scale = std::clamp(scale, 0.125f, 1.0f); }

float PixelSource::ScaleFor(int pixelWidth, int pixelHeight) {
    float fit = std::min(pixelWidth / kReferenceWidth, pixelHeight / kReferenceHeight);
    if (!(fit > 0)) return 1.0f;
    // A fit of 0.55 gives 4.4 eighths, rounded up to 5: 0.625. The 1e-3 keeps a fit a hair above
    // 0.5 from becoming 0.625.
    return std::clamp(std::ceil(fit * 8.0f - 1e-3f) / 8.0f, 0.125f, 1.0f);
}

}  // namespace engine
