#include "kit/display/SoftwareRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/display/CairoGraphics.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/PixelOps.h"

namespace kit::display {

namespace {

cairo_matrix_t toCairo(const geom::Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

bool finiteMatrix(const geom::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Applies a colour transform to the premultiplied pixels of an image surface.
void transformSurface(cairo_surface_t* surface, const geom::ColorTransform& ct) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < w; ++x)
            if (row[x]) row[x] = PixelOps::premultiply(ct.transformPixel(PixelOps::unpremultiply(row[x])));
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace

void SoftwareRenderer::renderTree(const DisplayObject& root, cairo_t* cr, const geom::Matrix& matrix,
                                  bool smoothing) {
    renderObject(root, cr, matrix, smoothing, true);
}

void SoftwareRenderer::renderObject(const DisplayObject& object, cairo_t* cr, const geom::Matrix& matrix,
                                    bool smoothing, bool isRoot) {
    if (!finiteMatrix(matrix)) return;
    if (!isRoot && !object.get_visible()) return;

    geom::ColorTransform ct = object.get_colorTransform();
    double alpha = ct.alphaMultiplier;
    if (!(alpha > 0)) alpha = 0;  // NaN too
    if (alpha > 1) alpha = 1;
    ct.alphaMultiplier = 1;
    std::optional<BlendMode> blend = object.get_blendMode();
    bool plainBlend = !blend || *blend == BlendMode::NORMAL || *blend == BlendMode::LAYER;
    bool group = !isRoot && (alpha != 1 || !ct.isIdentity() || !plainBlend);
    if (!isRoot && alpha == 0 && ct.alphaOffset <= 0) return;

    cairo_save(cr);
    auto scroll = object.get_scrollRect();
    if (scroll && !isRoot) {
        cairo_matrix_t cm = toCairo(matrix);
        cairo_set_matrix(cr, &cm);
        cairo_rectangle(cr, scroll->x, scroll->y, scroll->width, scroll->height);
        cairo_clip(cr);
    }
    if (group) cairo_push_group(cr);

    cairo_matrix_t cm = toCairo(matrix);
    cairo_set_matrix(cr, &cm);
    object.__renderCairo(cr, smoothing);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->__children()) {
            geom::Matrix m = child->__toParent();
            m.concat(matrix);
            renderObject(*child, cr, m, smoothing, false);
        }
    }

    if (group) {
        cairo_pattern_t* pattern = cairo_pop_group(cr);
        if (!isRoot && !ct.isIdentity()) {
            cairo_surface_t* surface = nullptr;
            if (cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
                transformSurface(surface, ct);
        }
        // The group's pattern is placed for the matrix in force when it was popped: keep it.
        cairo_set_source(cr, pattern);
        cairo_set_operator(cr, static_cast<cairo_operator_t>(CairoGraphics::cairoOperator(blend)));
        cairo_paint_with_alpha(cr, alpha);
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
}

void SoftwareRenderer::draw(BitmapData& target, const DisplayObject& source, const geom::Matrix& matrix,
                            const geom::ColorTransform* colorTransform, BlendMode blendMode,
                            const geom::Rectangle* clipRect, bool smoothing) {
    if (target.disposed_ || target.width_ == 0 || target.height_ == 0 || !finiteMatrix(matrix)) return;
    // Only the pixels the source can reach, cut to the bitmap and the clip (pixel centres inside it).
    double minX = 0, maxX = target.width_, minY = 0, maxY = target.height_;
    if (!source
             .get_scrollRect()) {  // the root's scroll rectangle is not applied, so its bounds would mislead
        auto bounds = source.__boundsIn(matrix);
        if (!bounds) return;
        minX = std::max(minX, std::floor(bounds->x) - 1);
        maxX = std::min(maxX, std::ceil(bounds->get_right()) + 1);
        minY = std::max(minY, std::floor(bounds->y) - 1);
        maxY = std::min(maxY, std::ceil(bounds->get_bottom()) + 1);
    }
    if (clipRect) BitmapData::cutToClip(*clipRect, minX, maxX, minY, maxY);
    if (!(maxX > minX) || !(maxY > minY)) return;
    int x0 = int(minX), y0 = int(minY), w = int(maxX) - x0, h = int(maxY) - y0;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_set_device_offset(surface, -x0, -y0);
    cairo_t* cr = cairo_create(surface);
    renderTree(source, cr, matrix, smoothing);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool any = false;
    for (int j = 0; j < h; ++j) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(j) * std::size_t(stride));
        for (int i = 0; i < w; ++i) {
            if (row[i] == 0) continue;  // nothing drawn here
            std::uint32_t p = PixelOps::unpremultiply(row[i]);
            if (colorTransform) p = colorTransform->transformPixel(p);
            std::uint32_t& d = target.at(x0 + i, y0 + j);
            d = target.stored(blendMode == BlendMode::NORMAL ? PixelOps::over(p, d)
                                                             : PixelOps::blend(blendMode, p, d));
            any = true;
        }
    }
    cairo_surface_destroy(surface);
    if (any) target.changed();
}

}  // namespace kit::display
