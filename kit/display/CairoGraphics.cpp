/*
 * Replays a Graphics command list onto a Cairo context, either to paint it or to find out whether
 * a point hits it. Player visits the commands in order and collects fill subpaths and strokes;
 * flush then draws the fill first and the strokes over it. A new fill, triangles, quads or a
 * change of blend mode forces a flush, so earlier shapes keep the state they were recorded under.
 * Triangles and quads bypass the collected path and draw at once. SUBTRACT and INVERT are drawn
 * into a group and blended when the mode ends.
 */
#include "kit/display/CairoGraphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "kit/display/BitmapData.h"
#include "kit/display/PixelOps.h"
#include "kit/display/Shader.h"

namespace kit::display {

namespace {

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// One step of a path. Move and Line use x1 and y1 alone and leave the other four numbers at 0. The
// start point is not stored, as it is the end of the step before.
struct Segment {
    enum Kind { Move, Line, Curve } kind;
    double x1, y1, x2, y2, x3, y3;  // Curve: two cubic controls, then the end
};

// A run of segments that begins with a Move. A closed one is a finished shape: segment() adds
// nothing more to it and opens a new subpath at the pen instead.
struct Subpath {
    std::vector<Segment> segments;
    bool closed = false;
};

struct Stroke {
    GraphicsLineStyle style;
    std::vector<Subpath> subpaths;
};

struct Texture {
    std::shared_ptr<BitmapData> bitmap;
    geom::Matrix matrix;  // texture pixels to the drawing's space
    bool repeat = true;
    bool smooth = false;
};

// The fill in force: none, a colour, or a texture (bitmap fill, or a shader fill's bitmap input).
struct Fill {
    enum Kind { None, Solid, Textured } kind = None;
    std::uint32_t color = 0;
    double alpha = 1;
    Texture texture;
};

// NaN fails both comparisons and comes out as 0, so such an alpha draws fully transparent.
double clamp01(double v) { return v > 1 ? 1 : (v > 0 ? v : 0); }

// Modes Cairo has no operator for: blended pixel by pixel.
bool blendsByPixels(std::optional<BlendMode> mode) {
    return mode && (*mode == BlendMode::SUBTRACT || *mode == BlendMode::INVERT);
}

// Blends a group's picture (premultiplied, scaled by alpha) into the pixels of cr's target; false
// when either is not an image in memory.
bool blendPixels(cairo_t* cr, cairo_pattern_t* pattern, BlendMode mode, double alpha) {
    cairo_surface_t* group = nullptr;
    if (cairo_pattern_get_surface(pattern, &group) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    for (cairo_surface_t* s : {group, target})
        if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
            cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32)
            return false;
    // Pending drawing must reach memory before the pixels are touched directly;
    // cairo_surface_mark_dirty after the loop tells Cairo that they have changed.
    cairo_surface_flush(group);
    cairo_surface_flush(target);
    // Both are placed in device space by their offsets: pixel = device point + offset.
    double gx = 0, gy = 0, tx = 0, ty = 0;
    cairo_surface_get_device_offset(group, &gx, &gy);
    cairo_surface_get_device_offset(target, &tx, &ty);
    // Shift from group pixels to target pixels. A group that starts at device x 10 has offset -10;
    // over a target with offset 0, dx is 0 - (-10) = 10, so group column 0 lands in target column
    // 10.
    const int dx = int(std::lround(tx - gx)), dy = int(std::lround(ty - gy));
    const int gw = cairo_image_surface_get_width(group), gh = cairo_image_surface_get_height(group);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const int gs = cairo_image_surface_get_stride(group), ts = cairo_image_surface_get_stride(target);
    const unsigned char* gd = cairo_image_surface_get_data(group);
    unsigned char* td = cairo_image_surface_get_data(target);
    for (int j = 0; j < gh; ++j) {
        const int y = j + dy;
        if (y < 0 || y >= th) continue;
        const auto* in = reinterpret_cast<const std::uint32_t*>(gd + std::size_t(j) * std::size_t(gs));
        auto* out = reinterpret_cast<std::uint32_t*>(td + std::size_t(y) * std::size_t(ts));
        for (int i = 0; i < gw; ++i) {
            const int x = i + dx;
            std::uint32_t s = in[i];
            if (x < 0 || x >= tw || s == 0) continue;
            if (alpha < 1) {
                auto scale = [&](int shift) {
                    // All four channels shrink together because the pixel is premultiplied: with
                    // alpha 0.5, a channel of 255 becomes 127.5 + 0.5 = 128.
                    return std::uint32_t(((s >> shift) & 0xFF) * alpha + 0.5) << shift;
                };
                s = scale(24) | scale(16) | scale(8) | scale(0);
                if (s == 0) continue;
            }
            out[x] = PixelOps::premultiply(
                PixelOps::blend(mode, PixelOps::unpremultiply(s), PixelOps::unpremultiply(out[x])));
        }
    }
    cairo_surface_mark_dirty(target);
    return true;
}

// Carries the state of one replay: pen, fill, strokes and open blend group. With hitPoint null it
// paints; otherwise it paints nothing and only tests the point, which must outlive the player,
// since just the pointer is kept.
class Player {
public:
    Player(cairo_t* cr, bool smoothing, const double* hitPoint)
        : cr_(cr), smoothing_(smoothing), hit_(hitPoint) {
        base_ = {};
        // Taken before any command changes the context; triangles() uses it to learn whether the
        // drawing is mirrored.
        cairo_get_matrix(cr_, &base_);
    }

    bool hitFound() const { return found_; }

    void play(const std::vector<GraphicsCommand>& commands) {
        for (const auto& command : commands) {
            std::visit([this](const auto& c) { apply(c); }, command);
            if (found_) return;
        }
        // The last shapes have no later command to flush them. They must be drawn before the group
        // ends, or they would miss its blend.
        flush();
        endPixelBlend();
    }

private:
    // --- commands ---
    void apply(const GraphicsBeginFill& c) {
        flush();
        fill_ = Fill{Fill::Solid, c.color, c.alpha, {}};
    }
    void apply(const GraphicsBeginBitmapFill& c) {
        flush();
        fill_ = Fill{Fill::Textured, 0, 1,
                     Texture{c.bitmap, c.matrix.value_or(geom::Matrix()), c.repeat, c.smooth}};
    }
    void apply(const GraphicsBeginShaderFill& c) {
        flush();
        shaderFill(c.parameters, c.matrix.value_or(geom::Matrix()));
    }
    void apply(const GraphicsEndFill&) {
        flush();
        fill_ = Fill{};
    }
    // Unlike a fill change this does not flush, so one filled outline can go on under several line
    // styles. A NaN thickness turns the line off, while strokes already recorded stay queued for
    // the next flush.
    void apply(const GraphicsLineStyle& c) {
        line_.reset();
        if (!std::isnan(c.thickness)) {
            strokes_.push_back(Stroke{c, {}});
            line_ = strokes_.size() - 1;
            strokes_.back().subpaths.push_back(Subpath{{Segment{Segment::Move, penX_, penY_, 0, 0, 0, 0}}});
        }
    }
    void apply(const GraphicsMoveTo& c) {
        penX_ = c.x, penY_ = c.y;
        fillPath_.push_back(Subpath{{Segment{Segment::Move, c.x, c.y, 0, 0, 0, 0}}});
        if (line_)
            strokes_[*line_].subpaths.push_back(Subpath{{Segment{Segment::Move, c.x, c.y, 0, 0, 0, 0}}});
    }
    void apply(const GraphicsLineTo& c) { segment(Segment{Segment::Line, c.x, c.y, 0, 0, 0, 0}, c.x, c.y); }
    // Cairo has only cubic curves. From pen (0, 0) with control (30, 60) and anchor (60, 0), the
    // two controls become (20, 40) and (40, 40), which trace the same curve.
    void apply(const GraphicsCurveTo& c) {
        // The quadratic as a cubic with controls two thirds of the way to the control point.
        double c1x = penX_ + 2.0 / 3 * (c.controlX - penX_), c1y = penY_ + 2.0 / 3 * (c.controlY - penY_);
        double c2x = c.anchorX + 2.0 / 3 * (c.controlX - c.anchorX),
               c2y = c.anchorY + 2.0 / 3 * (c.controlY - c.anchorY);
        segment(Segment{Segment::Curve, c1x, c1y, c2x, c2y, c.anchorX, c.anchorY}, c.anchorX, c.anchorY);
    }
    void apply(const GraphicsDrawRect& c) {
        if (!allFinite({c.x, c.y, c.width, c.height})) return;
        Subpath p;
        p.segments = {{Segment::Move, c.x, c.y, 0, 0, 0, 0},
                      {Segment::Line, c.x + c.width, c.y, 0, 0, 0, 0},
                      {Segment::Line, c.x + c.width, c.y + c.height, 0, 0, 0, 0},
                      {Segment::Line, c.x, c.y + c.height, 0, 0, 0, 0}};
        shape(std::move(p), c.x, c.y);
    }
    void apply(const GraphicsDrawRoundRect& c) {
        double rx = c.ellipseWidth / 2, ry = c.ellipseHeight / 2;
        roundRect(c.x, c.y, c.width, c.height, rx, ry, rx, ry, rx, ry, rx, ry);
    }
    void apply(const GraphicsDrawRoundRectComplex& c) {
        roundRect(c.x, c.y, c.width, c.height, c.topLeft, c.topLeft, c.topRight, c.topRight, c.bottomRight,
                  c.bottomRight, c.bottomLeft, c.bottomLeft);
    }
    void apply(const GraphicsDrawCircle& c) {
        if (!allFinite({c.x, c.y, c.radius})) return;
        ellipse(c.x, c.y, c.radius, c.radius);
        penX_ = c.x + c.radius, penY_ = c.y;
    }
    void apply(const GraphicsDrawEllipse& c) {
        if (!allFinite({c.x, c.y, c.width, c.height})) return;
        ellipse(c.x + c.width / 2, c.y + c.height / 2, c.width / 2, c.height / 2);
        penX_ = c.x + c.width, penY_ = c.y + c.height / 2;
    }
    // Draws at once, after the flush has put earlier shapes below. Shader parameters replace the
    // fill for this command alone, taking over the matrix of the fill in force; the saved fill
    // then returns.
    void apply(const GraphicsDrawTriangles& c) {
        flush();
        Fill saved = fill_;
        if (c.shaderParameters) shaderFill(*c.shaderParameters, fill_.texture.matrix);
        triangles(c);
        fill_ = saved;
    }
    void apply(const GraphicsDrawQuads& c) {
        flush();
        Fill saved = fill_;
        if (c.shaderParameters) shaderFill(*c.shaderParameters, fill_.texture.matrix);
        quads(c);
        fill_ = saved;
    }
    void apply(const GraphicsOverrideBlendMode& c) {
        // The flush lets waiting shapes draw under the old mode, and a group still open is blended
        // before the new mode starts. A hit test opens no group, since it paints no pixels.
        flush();
        endPixelBlend();
        if (blendsByPixels(c.blendMode) && !hit_) {
            // What follows is drawn apart, then blended into what lies below when the mode ends.
            cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
            cairo_push_group(cr_);
            pixelBlend_ = c.blendMode;
            return;
        }
        cairo_set_operator(cr_, static_cast<cairo_operator_t>(CairoGraphics::cairoOperator(c.blendMode)));
    }

    // Pops the group, which makes the target below current again, and blends the picture there.
    // Without an open group it does nothing, so callers need no check.
    void endPixelBlend() {
        if (!pixelBlend_) return;
        cairo_pattern_t* pattern = cairo_pop_group(cr_);
        CairoGraphics::paintBlended(cr_, pattern, pixelBlend_, 1);
        cairo_pattern_destroy(pattern);
        pixelBlend_.reset();
    }

    // --- building paths ---
    void segment(const Segment& s, double x, double y) {
        if (fillPath_.empty() || fillPath_.back().closed)
            fillPath_.push_back(Subpath{{Segment{Segment::Move, penX_, penY_, 0, 0, 0, 0}}});
        fillPath_.back().segments.push_back(s);
        if (line_) {
            auto& subs = strokes_[*line_].subpaths;
            if (subs.empty() || subs.back().closed)
                subs.push_back(Subpath{{Segment{Segment::Move, penX_, penY_, 0, 0, 0, 0}}});
            subs.back().segments.push_back(s);
        }
        penX_ = x, penY_ = y;
    }

    void shape(Subpath p, double penX, double penY) {
        p.closed = true;
        fillPath_.push_back(p);
        if (line_) strokes_[*line_].subpaths.push_back(p);
        penX_ = penX, penY_ = penY;
    }

    void ellipse(double cx, double cy, double rx, double ry) {
        // Four cubic quarters.
        const double k = 0.5522847498307936;
        Subpath p;
        p.segments = {{Segment::Move, cx + rx, cy, 0, 0, 0, 0},
                      {Segment::Curve, cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry},
                      {Segment::Curve, cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy},
                      {Segment::Curve, cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry},
                      {Segment::Curve, cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy}};
        shape(std::move(p), cx + rx, cy);
    }

    // Corner radii as (x, y) pairs, clockwise from the top-left.
    void roundRect(double x, double y, double w, double h, double tlx, double tly, double trx, double try_,
                   double brx, double bry, double blx, double bly) {
        if (!allFinite({x, y, w, h, tlx, tly, trx, try_, brx, bry, blx, bly})) return;
        // No radius may pass half a side, so neighbouring corners cannot overlap: a radius of 30
        // on a width of 40 becomes 20. Negative radii become 0.
        double hw = std::abs(w) / 2, hh = std::abs(h) / 2;
        auto fit = [](double r, double limit) { return std::clamp(r, 0.0, limit); };
        tlx = fit(tlx, hw), trx = fit(trx, hw), brx = fit(brx, hw), blx = fit(blx, hw);
        tly = fit(tly, hh), try_ = fit(try_, hh), bry = fit(bry, hh), bly = fit(bly, hh);
        // The signs let a negative size run backwards. With x = 50, w = -40 and radii of 5, the
        // far edge r is 10 and the top edge goes from 45 to 15.
        double sx = w < 0 ? -1 : 1, sy = h < 0 ? -1 : 1;
        const double k = 0.5522847498307936;
        double r = x + w, b = y + h;
        Subpath p;
        p.segments = {
            {Segment::Move, x + sx * tlx, y, 0, 0, 0, 0},
            {Segment::Line, r - sx * trx, y, 0, 0, 0, 0},
            {Segment::Curve, r - sx * trx * (1 - k), y, r, y + sy * try_ * (1 - k), r, y + sy * try_},
            {Segment::Line, r, b - sy * bry, 0, 0, 0, 0},
            {Segment::Curve, r, b - sy * bry * (1 - k), r - sx * brx * (1 - k), b, r - sx * brx, b},
            {Segment::Line, x + sx * blx, b, 0, 0, 0, 0},
            {Segment::Curve, x + sx * blx * (1 - k), b, x, b - sy * bly * (1 - k), x, b - sy * bly},
            {Segment::Line, x, y + sy * tly, 0, 0, 0, 0},
            {Segment::Curve, x, y + sy * tly * (1 - k), x + sx * tlx * (1 - k), y, x + sx * tlx, y},
        };
        shape(std::move(p), x, y);
    }

    void emit(const Subpath& p) {
        for (const auto& s : p.segments) {
            switch (s.kind) {
                case Segment::Move:
                    cairo_move_to(cr_, s.x1, s.y1);
                    break;
                case Segment::Line:
                    cairo_line_to(cr_, s.x1, s.y1);
                    break;
                case Segment::Curve:
                    cairo_curve_to(cr_, s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
                    break;
            }
        }
        if (p.closed) cairo_close_path(cr_);
    }

    // A subpath with a non-finite point is left out whole, and so is one that holds just its Move.
    static bool drawable(const Subpath& p) {
        for (const auto& s : p.segments)
            if (!allFinite({s.x1, s.y1}) ||
                (s.kind == Segment::Curve && !allFinite({s.x2, s.y2, s.x3, s.y3})))
                return false;
        return p.segments.size() > 1;
    }

    // --- sources ---
    void shaderFill(const ShaderSnapshot& parameters, const geom::Matrix& matrix) {
        const ShaderSnapshot::Input* in = parameters.input("bitmap");
        if (!in && !parameters.inputs.empty()) in = &parameters.inputs.front();
        if (!in || !in->bitmap) {
            fill_ = Fill{};
            return;
        }
        fill_ = Fill{Fill::Textured, 0, 1,
                     Texture{in->bitmap, matrix, in->wrap == display3D::Context3DWrapMode::REPEAT,
                             in->filter == display3D::Context3DTextureFilter::LINEAR}};
    }

    // Sets the source for the current fill; false when it draws nothing. textureToUser maps texture
    // pixels to the current user space.
    bool setSource(const geom::Matrix* textureToUser) {
        if (fill_.kind == Fill::Solid) {
            cairo_set_source_rgba(cr_, ((fill_.color >> 16) & 0xFF) / 255.0,
                                  ((fill_.color >> 8) & 0xFF) / 255.0, (fill_.color & 0xFF) / 255.0,
                                  clamp01(fill_.alpha));
            return true;
        }
        if (fill_.kind != Fill::Textured || !fill_.texture.bitmap) return false;
        cairo_surface_t* surface = fill_.texture.bitmap->__cairoSurface();
        if (!surface) return false;
        geom::Matrix m = textureToUser ? textureToUser->clone() : fill_.texture.matrix.clone();
        if (!allFinite({m.a, m.b, m.c, m.d, m.tx, m.ty}) || m.a * m.d - m.b * m.c == 0) return false;
        // Cairo's pattern matrix goes the other way, from user space to the pattern, hence the
        // need for an inverse. With a texture scaled by 2 and moved by 10, x = 30 shows texel (30
        // - 10) / 2 = 10.
        m.invert();
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_matrix_t pm = CairoGraphics::toCairo(m);
        cairo_pattern_set_matrix(pattern, &pm);
        cairo_pattern_set_extend(pattern, fill_.texture.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(
            pattern, (fill_.texture.smooth || smoothing_) ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_set_source(cr_, pattern);
        cairo_pattern_destroy(pattern);
        return true;
    }

    // --- drawing ---
    void flush() {
        if (fill_.kind != Fill::None && !fillPath_.empty()) {
            cairo_new_path(cr_);
            for (const auto& p : fillPath_)
                if (drawable(p)) {
                    Subpath closed = p;
                    closed.closed = true;
                    emit(closed);
                }
            // Must be set before cairo_in_fill, which follows it too. Under this rule a circle
            // drawn within a rectangle in one fill leaves a hole.
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            if (hit_) {
                if (cairo_in_fill(cr_, hit_[0], hit_[1])) found_ = true;
            } else if (setSource(nullptr)) {
                cairo_fill(cr_);
            }
            cairo_new_path(cr_);
        }
        // Cleared even with no fill, so outlines recorded before a beginFill do not get filled by
        // it.
        fillPath_.clear();
        std::optional<GraphicsLineStyle> active;
        if (line_) active = strokes_[*line_].style;
        for (const auto& stroke : strokes_) drawStroke(stroke);
        strokes_.clear();
        line_.reset();
        if (active) {
            // The line style stays in force for what follows.
            strokes_.push_back(Stroke{*active, {}});
            // Drawing continues from the pen: lineTo(10, 0), beginFill, lineTo(20, 0) gives a
            // second stroke starting at (10, 0).
            strokes_.back().subpaths.push_back(Subpath{{Segment{Segment::Move, penX_, penY_, 0, 0, 0, 0}}});
            line_ = 0;
        }
    }

    void drawStroke(const Stroke& stroke) {
        const GraphicsLineStyle& st = stroke.style;
        cairo_new_path(cr_);
        bool any = false;
        for (const auto& p : stroke.subpaths)
            if (drawable(p)) {
                emit(p);
                any = true;
            }
        if (!any) return;
        cairo_save(cr_);
        double width = st.thickness;
        bool hairline = !(width > 0);
        // Cairo keeps path points already transformed, so dropping the matrix now changes only the
        // pen. Thickness 0 thus gives a line one device pixel wide, and scaleMode NONE keeps its
        // width at any scale.
        if (hairline || st.scaleMode == LineScaleMode::NONE) {
            cairo_identity_matrix(cr_);
            if (hairline) width = 1;
        }
        cairo_set_line_width(cr_, width);
        CapsStyle caps = st.caps.value_or(CapsStyle::ROUND);
        cairo_set_line_cap(cr_, caps == CapsStyle::NONE     ? CAIRO_LINE_CAP_BUTT
                                : caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                            : CAIRO_LINE_CAP_ROUND);
        JointStyle joints = st.joints.value_or(JointStyle::ROUND);
        cairo_set_line_join(cr_, joints == JointStyle::MITER   ? CAIRO_LINE_JOIN_MITER
                                 : joints == JointStyle::BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                               : CAIRO_LINE_JOIN_ROUND);
        // Cairo's limit is kept at 1 or more, and a non-finite value becomes 3.
        cairo_set_miter_limit(cr_, std::max(1.0, std::isfinite(st.miterLimit) ? st.miterLimit : 3.0));
        if (hit_) {
            // Hit tests run with an identity matrix, so the point is in user space either way.
            if (cairo_in_stroke(cr_, hit_[0], hit_[1])) found_ = true;
        } else {
            cairo_set_source_rgba(cr_, ((st.color >> 16) & 0xFF) / 255.0, ((st.color >> 8) & 0xFF) / 255.0,
                                  (st.color & 0xFF) / 255.0, clamp01(st.alpha));
            cairo_stroke(cr_);
        }
        // Brings back the matrix and line settings. The path is not part of the state Cairo saves,
        // so it is cleared separately.
        cairo_restore(cr_);
        cairo_new_path(cr_);
    }

    void triangles(const GraphicsDrawTriangles& c) {
        const auto& v = c.vertices;
        std::size_t vertexCount = v.size() / 2;
        // Without indices, vertices are taken three by three. Leftovers are ignored: 7 indices
        // make 2 triangles.
        std::size_t count = c.indices ? c.indices->size() / 3 : vertexCount / 3;
        std::size_t uvStride = 2;
        // With three values per vertex the third is skipped over and never read: 4 vertices with
        // 12 values use stride 3, with 8 values stride 2.
        if (c.uvtData && vertexCount > 0 && c.uvtData->size() >= vertexCount * 3) uvStride = 3;
        cairo_antialias_t aa = cairo_get_antialias(cr_);
        // Antialiased neighbours would each cover the pixels of a shared edge only in part,
        // leaving visible seams.
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        double det = base_.xx * base_.yy - base_.xy * base_.yx;
        for (std::size_t t = 0; t < count && !found_; ++t) {
            std::size_t idx[3];
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                long i = c.indices ? (*c.indices)[t * 3 + std::size_t(k)] : long(t * 3 + std::size_t(k));
                if (i < 0 || std::size_t(i) >= vertexCount) ok = false;
                idx[k] = ok ? std::size_t(i) : 0;
            }
            if (!ok) continue;
            double x[3], y[3];
            for (int k = 0; k < 3; ++k) x[k] = v[idx[k] * 2], y[k] = v[idx[k] * 2 + 1];
            if (!allFinite({x[0], y[0], x[1], y[1], x[2], y[2]})) continue;
            // Twice the signed area, with the sign flipped when the drawing is mirrored, so that
            // culling follows the winding seen on the target. (0, 0), (10, 0), (0, 10) gives 100,
            // which POSITIVE drops; mirrored it gives -100, which NEGATIVE drops.
            double cross =
                ((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0])) * (det < 0 ? -1 : 1);
            if ((c.culling == TriangleCulling::POSITIVE && cross > 0) ||
                (c.culling == TriangleCulling::NEGATIVE && cross < 0))
                continue;
            cairo_new_path(cr_);
            cairo_move_to(cr_, x[0], y[0]);
            cairo_line_to(cr_, x[1], y[1]);
            cairo_line_to(cr_, x[2], y[2]);
            cairo_close_path(cr_);
            if (hit_) {
                if (cairo_in_fill(cr_, hit_[0], hit_[1])) found_ = true;
                continue;
            }
            bool drawn = false;
            if (fill_.kind == Fill::Textured && c.uvtData && fill_.texture.bitmap) {
                double tw = fill_.texture.bitmap->get_width(), th = fill_.texture.bitmap->get_height();
                double u[3], w[3];
                bool uvOk = true;
                for (int k = 0; k < 3; ++k) {
                    std::size_t at = idx[k] * uvStride;
                    if (at + 1 >= c.uvtData->size()) {
                        uvOk = false;
                        break;
                    }
                    // Texture coordinates are fractions of the bitmap: 0.5 on a bitmap 64 wide is
                    // texel 32.
                    u[k] = (*c.uvtData)[at] * tw;
                    w[k] = (*c.uvtData)[at + 1] * th;
                }
                if (!uvOk) continue;
                // The affine map taking the texture triangle onto the drawn one.
                double du1 = u[1] - u[0], dv1 = w[1] - w[0], du2 = u[2] - u[0], dv2 = w[2] - w[0];
                // Twice the area of the texture triangle; at 0 no map exists. Texture corners (0,
                // 0), (10, 0), (0, 10) drawn at (0, 0), (20, 0), (0, 20) give d = 100 and m.a = 20
                // * 10 / 100 = 2.
                double d = du1 * dv2 - du2 * dv1;
                if (d == 0 || !std::isfinite(d)) continue;
                double dx1 = x[1] - x[0], dy1 = y[1] - y[0], dx2 = x[2] - x[0], dy2 = y[2] - y[0];
                geom::Matrix m((dx1 * dv2 - dx2 * dv1) / d, (dy1 * dv2 - dy2 * dv1) / d,
                               (dx2 * du1 - dx1 * du2) / d, (dy2 * du1 - dy1 * du2) / d, 0, 0);
                m.tx = x[0] - (m.a * u[0] + m.c * w[0]);
                m.ty = y[0] - (m.b * u[0] + m.d * w[0]);
                drawn = setSource(&m);
            } else if (fill_.kind == Fill::Solid) {
                drawn = setSource(nullptr);
            }
            if (drawn) cairo_fill(cr_);
            cairo_new_path(cr_);
        }
        cairo_set_antialias(cr_, aa);
    }

    void quads(const GraphicsDrawQuads& c) {
        std::size_t rectCount = c.rects.size() / 4;
        std::size_t count = c.indices ? c.indices->size() : rectCount;
        // The length tells the layout: for 3 quads, 6 values are x and y offsets, while another
        // length is read as matrices of six.
        bool translateOnly = c.transforms && c.transforms->size() == count * 2;
        cairo_antialias_t aa = cairo_get_antialias(cr_);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        for (std::size_t q = 0; q < count && !found_; ++q) {
            // Indices pick rectangles, and one may be used repeatedly; transforms go by q, the
            // place in the drawing order, not by rectangle.
            std::size_t r = q;
            if (c.indices) {
                int i = (*c.indices)[q];
                if (i < 0 || std::size_t(i) >= rectCount) continue;
                r = std::size_t(i);
            }
            double rx = c.rects[r * 4], ry = c.rects[r * 4 + 1], rw = c.rects[r * 4 + 2],
                   rh = c.rects[r * 4 + 3];
            geom::Matrix m;
            if (c.transforms) {
                const auto& t = *c.transforms;
                if (translateOnly)
                    m.setTo(1, 0, 0, 1, t[q * 2], t[q * 2 + 1]);
                else if ((q + 1) * 6 <= t.size())
                    m.setTo(t[q * 6], t[q * 6 + 1], t[q * 6 + 2], t[q * 6 + 3], t[q * 6 + 4], t[q * 6 + 5]);
                else
                    continue;
            }
            if (!allFinite({rx, ry, rw, rh, m.a, m.b, m.c, m.d, m.tx, m.ty})) continue;
            cairo_save(cr_);
            cairo_matrix_t cm = CairoGraphics::toCairo(m);
            // Must come before setSource, as Cairo ties a source to the user space in force when
            // it is set.
            cairo_transform(cr_, &cm);
            cairo_new_path(cr_);
            // The quad starts at its own origin; the position in rects only says where in the
            // texture to read.
            cairo_rectangle(cr_, 0, 0, rw, rh);
            if (hit_) {
                double hx = hit_[0], hy = hit_[1];
                geom::Matrix inv = m;
                inv.invert();
                geom::Point p = inv.transformPoint({hx, hy});
                // The right and bottom edges do not count, so quads side by side do not share a
                // point.
                if (p.x >= 0 && p.y >= 0 && p.x < rw && p.y < rh) found_ = true;
            } else {
                bool drawn = false;
                if (fill_.kind == Fill::Textured) {
                    // Moves texel (rx, ry) to the quad's origin: for a rect at x = 32, texel 40
                    // shows at x = 8.
                    geom::Matrix textureToQuad(1, 0, 0, 1, -rx, -ry);
                    drawn = setSource(&textureToQuad);
                } else if (fill_.kind == Fill::Solid) {
                    drawn = setSource(nullptr);
                }
                if (drawn) cairo_fill(cr_);
            }
            cairo_new_path(cr_);
            cairo_restore(cr_);
        }
        cairo_set_antialias(cr_, aa);
    }

    cairo_t* cr_;
    bool smoothing_;
    const double* hit_;
    bool found_ = false;
    cairo_matrix_t base_;
    Fill fill_;
    std::vector<Subpath> fillPath_;
    std::vector<Stroke> strokes_;
    // Index into strokes_ of the style in force. It stays right when the vector grows and moves
    // its elements, which a pointer would not.
    std::optional<std::size_t> line_;
    double penX_ = 0, penY_ = 0;
    std::optional<BlendMode> pixelBlend_;  // the mode of the open group, when one is open
};

}  // namespace

// Save and restore keep the operator, fill rule and source from leaking to the caller. play() has
// popped its group by then, so the pair matches up.
void CairoGraphics::render(const Graphics& graphics, cairo_t* cr, bool smoothing) {
    if (graphics.__commands().empty()) return;
    cairo_save(cr);
    Player player(cr, smoothing, nullptr);
    player.play(graphics.__commands());
    cairo_restore(cr);
}

bool CairoGraphics::hitTest(const Graphics& graphics, double x, double y) {
    if (graphics.__commands().empty()) return false;
    // Cairo's fill and stroke tests ignore the surface size, so one pixel is enough to get a
    // context. Its matrix is the identity, so x and y are in the drawing's own coordinates.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    double point[2] = {x, y};
    Player player(cr, false, point);
    player.play(graphics.__commands());
    bool found = player.hitFound();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return found;
}

// Where the pixels cannot be reached, SUBTRACT and INVERT go on to the general path below and are
// painted with OVER, as cairoOperator gives for them.
void CairoGraphics::paintBlended(cairo_t* cr, cairo_pattern_t* pattern, std::optional<BlendMode> mode,
                                 double alpha) {
    if (blendsByPixels(mode) && blendPixels(cr, pattern, *mode, alpha)) return;
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, static_cast<cairo_operator_t>(cairoOperator(mode)));
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// ALPHA keeps what lies below in proportion to the source's alpha, and ERASE removes it in that
// proportion. NORMAL, LAYER, SHADER, SUBTRACT and INVERT fall to the default, OVER.
int CairoGraphics::cairoOperator(std::optional<BlendMode> mode) {
    switch (mode.value_or(BlendMode::NORMAL)) {
        case BlendMode::ADD:
            return CAIRO_OPERATOR_ADD;
        case BlendMode::ALPHA:
            return CAIRO_OPERATOR_DEST_IN;
        case BlendMode::DARKEN:
            return CAIRO_OPERATOR_DARKEN;
        case BlendMode::DIFFERENCE:
            return CAIRO_OPERATOR_DIFFERENCE;
        case BlendMode::ERASE:
            return CAIRO_OPERATOR_DEST_OUT;
        case BlendMode::HARDLIGHT:
            return CAIRO_OPERATOR_HARD_LIGHT;
        case BlendMode::LIGHTEN:
            return CAIRO_OPERATOR_LIGHTEN;
        case BlendMode::MULTIPLY:
            return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::OVERLAY:
            return CAIRO_OPERATOR_OVERLAY;
        case BlendMode::SCREEN:
            return CAIRO_OPERATOR_SCREEN;
        default:
            return CAIRO_OPERATOR_OVER;
    }
}

// The fields match in order: Cairo also computes x' = a * x + c * y + tx, so a = 2, c = 0 and tx =
// 10 take x = 5 to 20.
cairo_matrix_t CairoGraphics::toCairo(const geom::Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

}  // namespace kit::display
