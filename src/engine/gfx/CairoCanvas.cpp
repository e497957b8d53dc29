/*
 * Wraps a Bitmap's own pixel memory in a cairo surface and context, so what is drawn lands in the
 * bitmap with no copy back.
 */
#include "engine/gfx/CairoCanvas.h"

namespace engine {

CairoCanvas::CairoCanvas(Bitmap& target) {
    // A size-only bitmap gets an empty surface: drawing goes nowhere.
    if (!target.hasPixels()) {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
        m_cr = cairo_create(m_surface);
        return;
    }
    m_surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels()),
                                                    CAIRO_FORMAT_ARGB32, target.width(), target.height(),
                                                    target.stride());
    m_cr = cairo_create(m_surface);
}

CairoCanvas::~CairoCanvas() {
    Flush();
    // The context holds its own reference to the surface, so both must be released.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void CairoCanvas::Flush() { cairo_surface_flush(m_surface); }

}  // namespace engine
