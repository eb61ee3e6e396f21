/*
 * Draws a bitmap's pixels through Cairo and gives their size as the content bounds. The surface
 * comes from the BitmapData, which owns and caches it, so nothing is converted here. The matrix
 * already set on the context decides pixel snapping first, and then which device pixels are
 * filled.
 */
#include "kit/display/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/Class.h"

namespace kit::display {

const runtime::Class& Bitmap::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<Bitmap>("kit.display.Bitmap").parent<DisplayObject>().factory().done();
    return c;
}
QV_REGISTER_CLASS(Bitmap)

std::optional<geom::Rectangle> Bitmap::__contentBounds() const {
    // No data means no bounds, while disposed data still gives a 0 × 0 rectangle.
    if (!bitmapData_) return std::nullopt;
    return geom::Rectangle(0, 0, bitmapData_->get_width(), bitmapData_->get_height());
}

void Bitmap::__renderCairo(cairo_t* cr, bool drawSmoothing) const {
    if (!bitmapData_) return;
    cairo_surface_t* surface = bitmapData_->__cairoSurface();
    if (!surface) return;
    const double w = bitmapData_->get_width(), h = bitmapData_->get_height();
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const bool upright = m.xy == 0 && m.yx == 0;
    // Snapped to whole pixels as the GPU renderer snaps it.
    if (pixelSnapping == PixelSnapping::ALWAYS ||
        (pixelSnapping == PixelSnapping::AUTO && upright && m.xx == 1 && m.yy == 1)) {
        // Rounds half up: 10.5 becomes 11 and -0.5 becomes 0.
        m.x0 = std::floor(m.x0 + 0.5);
        m.y0 = std::floor(m.y0 + 0.5);
        cairo_set_matrix(cr, &m);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern,
                             (smoothing || drawSmoothing) ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Edge pixels are repeated outwards, so smoothing keeps them opaque, as bitmap fills do.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    // The context holds its own reference. It also fixed the pattern to the matrix current at
    // cairo_set_source, so the identity matrix set below moves the rectangle but not the picture.
    cairo_pattern_destroy(pattern);
    // Whole pixels by their centres, as the GPU and bitmap draws cover them.
    if (upright) {
        // A negative scale swaps the edges, hence min and max. With x0 = 0.3 and x1 = 10.3, pixels
        // 0 to 9 are filled.
        const double x0 = m.x0, x1 = m.xx * w + m.x0, y0 = m.y0, y1 = m.yy * h + m.y0;
        const double left = std::ceil(std::min(x0, x1) - 0.5), right = std::ceil(std::max(x0, x1) - 0.5);
        const double top = std::ceil(std::min(y0, y1) - 0.5), bottom = std::ceil(std::max(y0, y1) - 0.5);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, left, top, right - left, bottom - top);
    } else {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, 0, 0, w, h);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace kit::display
