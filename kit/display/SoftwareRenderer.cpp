#include "kit/display/SoftwareRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/display/CairoGraphics.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/PixelOps.h"

namespace kit::display {

namespace {

bool finiteMatrix(const geom::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool isPlain(std::optional<BlendMode> mode) {
    return !mode || *mode == BlendMode::NORMAL || *mode == BlendMode::LAYER || *mode == BlendMode::SHADER;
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

// Restricts drawing to the rectangle (in the space m maps to the device) the way the GPU's scissor
// and stencil do: whole pixels, by their centres.
void clipTo(cairo_t* cr, const geom::Matrix& m, const geom::Rectangle& r) {
    cairo_antialias_t aa = cairo_get_antialias(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    if (m.b == 0 && m.c == 0) {
        double x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.width) + m.tx;
        double y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.height) + m.ty;
        double left = std::ceil(std::min(x0, x1) - 0.5), right = std::ceil(std::max(x0, x1) - 0.5);
        double top = std::ceil(std::min(y0, y1) - 0.5), bottom = std::ceil(std::max(y0, y1) - 0.5);
        cairo_rectangle(cr, left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
    } else {
        const double xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
        const double ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
        for (int i = 0; i < 4; ++i)
            cairo_line_to(cr, m.a * xs[i] + m.c * ys[i] + m.tx, m.b * xs[i] + m.d * ys[i] + m.ty);
        cairo_close_path(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    }
    cairo_clip(cr);
    cairo_set_antialias(cr, aa);
}

// Puts a group's picture over what lies below with the colour transform (its alpha as the group's
// opacity) and blend mode.
void paintGroup(cairo_t* cr, cairo_pattern_t* pattern, const geom::ColorTransform& ct,
                std::optional<BlendMode> blend) {
    geom::ColorTransform colour = ct;
    colour.alphaMultiplier = 1;
    if (!colour.isIdentity()) {
        cairo_surface_t* surface = nullptr;
        if (cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
            transformSurface(surface, colour);
    }
    double alpha = ct.alphaMultiplier;
    if (!(alpha > 0)) alpha = 0;  // NaN too
    if (alpha > 1) alpha = 1;
    CairoGraphics::paintBlended(cr, pattern, blend, alpha);
}

}  // namespace

void SoftwareRenderer::renderTree(const DisplayObject& root, cairo_t* cr, const geom::Matrix& matrix,
                                  bool smoothing) {
    renderObject(root, cr, matrix, geom::ColorTransform(), smoothing, true);
}

void SoftwareRenderer::renderObject(const DisplayObject& object, cairo_t* cr, const geom::Matrix& matrix,
                                    const geom::ColorTransform& parentCT, bool smoothing, bool isRoot) {
    if (!finiteMatrix(matrix)) return;
    if (!isRoot && !object.get_visible()) return;

    // Colour transforms, alpha included, multiply down the tree into each object, as on the GPU.
    geom::ColorTransform ct = parentCT;
    std::optional<BlendMode> blend;
    if (!isRoot) {
        ct = object.get_colorTransform();
        ct.concat(parentCT);
        blend = object.get_blendMode();
    }
    if (!(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0)) return;

    cairo_save(cr);
    if (auto scroll = object.get_scrollRect(); scroll && !isRoot) clipTo(cr, matrix, *scroll);
    cairo_matrix_t cm = CairoGraphics::toCairo(matrix);
    cairo_set_matrix(cr, &cm);

    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    auto children = [&](const geom::ColorTransform& childCT) {
        if (!container) return;
        for (const auto& child : container->__children()) {
            geom::Matrix m = child->__toParent();
            m.concat(matrix);
            renderObject(*child, cr, m, childCT, smoothing, false);
        }
    };
    bool group = container && container->get_numChildren() > 0 &&
                 (!isPlain(blend) || (blend && *blend == BlendMode::LAYER));
    if (group) {
        // Drawn together, then blended as one; a layer is also faded and coloured as one.
        bool layer = *blend == BlendMode::LAYER;
        geom::ColorTransform inside = layer ? geom::ColorTransform() : ct;
        cairo_push_group(cr);
        renderContent(object, cr, inside, std::nullopt, smoothing);
        children(inside);
        cairo_pattern_t* pattern = cairo_pop_group(cr);
        paintGroup(cr, pattern, layer ? ct : geom::ColorTransform(), layer ? std::nullopt : blend);
        cairo_pattern_destroy(pattern);
    } else {
        renderContent(object, cr, ct, blend, smoothing);
        children(ct);
    }
    cairo_restore(cr);
}

void SoftwareRenderer::renderContent(const DisplayObject& object, cairo_t* cr, const geom::ColorTransform& ct,
                                     std::optional<BlendMode> blend, bool smoothing) {
    if (ct.isIdentity() && isPlain(blend)) {
        object.__renderCairo(cr, smoothing);
        return;
    }
    cairo_push_group(cr);
    object.__renderCairo(cr, smoothing);
    cairo_pattern_t* pattern = cairo_pop_group(cr);
    paintGroup(cr, pattern, ct, blend);
    cairo_pattern_destroy(pattern);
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
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto row = [&](int j) {
        return reinterpret_cast<std::uint32_t*>(data + std::size_t(j) * std::size_t(stride));
    };

    // Without a colour transform or blend mode of its own the tree is drawn straight onto the
    // bitmap's pixels, so the blend modes of its objects see what lies below them. Otherwise it is
    // drawn apart and then put down as one picture.
    bool direct = !colorTransform && blendMode == BlendMode::NORMAL;
    std::vector<std::uint32_t> before;
    if (direct) {
        cairo_surface_flush(surface);
        before.resize(std::size_t(w) * std::size_t(h));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                row(j)[i] = before[std::size_t(j) * std::size_t(w) + std::size_t(i)] =
                    PixelOps::premultiply(target.at(x0 + i, y0 + j));
        cairo_surface_mark_dirty(surface);
    }
    cairo_surface_set_device_offset(surface, -x0, -y0);
    cairo_t* cr = cairo_create(surface);
    renderTree(source, cr, matrix, smoothing);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    bool any = false;
    for (int j = 0; j < h; ++j) {
        const std::uint32_t* r = row(j);
        for (int i = 0; i < w; ++i) {
            std::uint32_t& d = target.at(x0 + i, y0 + j);
            if (direct) {
                // Untouched pixels keep their exact straight colour.
                if (r[i] == before[std::size_t(j) * std::size_t(w) + std::size_t(i)]) continue;
                d = target.stored(PixelOps::unpremultiply(r[i]));
            } else {
                if (r[i] == 0) continue;  // nothing drawn here
                std::uint32_t p = PixelOps::unpremultiply(r[i]);
                if (colorTransform) p = colorTransform->transformPixel(p);
                d = target.stored(blendMode == BlendMode::NORMAL ? PixelOps::over(p, d)
                                                                 : PixelOps::blend(blendMode, p, d));
            }
            any = true;
        }
    }
    cairo_surface_destroy(surface);
    if (any) target.changed();
}

}  // namespace kit::display
