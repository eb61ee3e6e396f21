#include "kit/display/Bitmap.h"

#include <cairo.h>

#include "runtime/Class.h"

namespace kit::display {

const runtime::Class& Bitmap::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<Bitmap>("kit.display.Bitmap").parent<DisplayObject>().factory().done();
    return c;
}
QV_REGISTER_CLASS(Bitmap)

std::optional<geom::Rectangle> Bitmap::__contentBounds() const {
    if (!bitmapData_) return std::nullopt;
    return geom::Rectangle(0, 0, bitmapData_->get_width(), bitmapData_->get_height());
}

void Bitmap::__renderCairo(cairo_t* cr, bool drawSmoothing) const {
    if (!bitmapData_) return;
    cairo_surface_t* surface = bitmapData_->__cairoSurface();
    if (!surface) return;
    cairo_save(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern,
                             (smoothing || drawSmoothing) ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    // Whole pixels by their centres, as bitmap draws do.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, 0, 0, bitmapData_->get_width(), bitmapData_->get_height());
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace kit::display
