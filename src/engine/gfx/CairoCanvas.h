#pragma once
// Draws into a Bitmap with cairo. The cairo context is only valid while the canvas lives;
// the bitmap's pixels are complete once the canvas is destroyed (or after Flush).
#include <cairo.h>

#include <memory>

#include "engine/gfx/Bitmap.h"

namespace engine {

class CairoCanvas {
public:
    explicit CairoCanvas(Bitmap& target);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    operator cairo_t*() const { return m_cr; }
    void Flush();

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

}  // namespace engine
