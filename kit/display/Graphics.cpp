/*
 * Records drawing calls as a list of commands for renderers to play, and keeps the bounds, pen
 * position, line thickness and open shader fill that later calls depend on. Path calls widen the
 * bounds at once, while drawQuads only notes its command's index and settleBounds works through
 * those notes before the bounds are read or widened again. Under a shader fill, a draw carries its
 * own parameter snapshot only when the shader has moved away from the values stored with the fill.
 * clear empties the recording but hands its number lists and snapshots to spare stacks, from which
 * the next recording takes them back.
 */
#include "kit/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/display/Shader.h"

namespace kit::display {

// Half the line width, with widths below 1 counted as 1: thickness 4 gives 2, thickness 0 gives
// 0.5. NaN, meaning no line, is tested first because std::max would pass it through and the pad
// would be NaN.
double Graphics::linePad() const {
    if (std::isnan(lineThickness_)) return 0;
    return std::max(lineThickness_, 1.0) / 2;  // a hairline still covers a pixel
}

std::optional<geom::Rectangle> Graphics::__bounds() const {
    settleBounds();
    return bounds_;
}

// Settles owed quads first, so bounds grow in drawing order. Code that runs inside settleBounds
// must call includeNow instead, or the two would recurse without end while the owed list is still
// full.
void Graphics::include(double x, double y, double pad) {
    settleBounds();
    includeNow(x, y, pad);
}

// Runs from const reads too, which is why the bounds and the owed list are mutable. Each stored
// index must still name a drawQuads command, since std::get throws on any other kind.
void Graphics::settleBounds() const {
    if (quadsOwed_.empty()) return;
    for (std::size_t at : quadsOwed_) {
        const auto& q = std::get<GraphicsDrawQuads>(commands_[at]);
        includeQuads(q.rects, q.indices ? &*q.indices : nullptr, q.transforms ? &*q.transforms : nullptr);
    }
    quadsOwed_.clear();
}

void Graphics::includeNow(double x, double y, double pad) const {
    // A point with a NaN or infinite coordinate is dropped whole, so it cannot spoil the bounds
    // gathered so far.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // The point becomes a square of side 2 * pad around it. With pad 0.5, (0, 0) then (10, 0) give
    // left -0.5 and right 10.5, so width 11.
    geom::Rectangle r(x - pad, y - pad, 2 * pad, 2 * pad);
    if (!bounds_) {
        bounds_ = r;
        return;
    }
    double left = std::min(bounds_->x, r.x), top = std::min(bounds_->y, r.y);
    double right = std::max(bounds_->get_right(), r.get_right());
    double bottom = std::max(bounds_->get_bottom(), r.get_bottom());
    bounds_ = geom::Rectangle(left, top, right - left, bottom - top);
}

// Two opposite corners are enough for an upright box, and a negative size works as well: x 10 with
// width -4 includes 10 and 6, which spans 6 to 10.
void Graphics::includeBox(double x, double y, double width, double height) {
    double pad = linePad();
    include(x, y, pad);
    include(x + width, y + height, pad);
}

std::vector<double> Graphics::spareList(const std::vector<double>& from) {
    std::vector<double> list;
    if (!spareLists_.empty()) {
        list = std::move(spareLists_.back());
        spareLists_.pop_back();
    }
    // assign reuses the capacity of a spare list, so memory is allocated only when the new values
    // don't fit.
    list.assign(from.begin(), from.end());
    return list;
}

ShaderSnapshot Graphics::spareSnapshot() {
    ShaderSnapshot snapshot;
    if (!spareSnapshots_.empty()) {
        snapshot = std::move(spareSnapshots_.back());
        spareSnapshots_.pop_back();
    }
    return snapshot;
}

// Returns nothing when the draw can play with the fill's own values: no shader fill is open, the
// fill was vouched for, or the shader still matches the recorded parameters. Otherwise it returns
// a fresh copy of the shader's present values.
std::optional<ShaderSnapshot> Graphics::drawSnapshot() {
    if (!shaderFill_) return std::nullopt;
    if (fillVouched_) {
        // The vouch covers one draw; a second draw under the same fill is compared as usual.
        fillVouched_ = false;
        return std::nullopt;
    }
    // The fill is found by index because commands_ may reallocate as it grows, which would leave a
    // pointer dangling.
    const auto& fill = std::get<GraphicsBeginShaderFill>(commands_[shaderFillAt_]);
    if (fill.shader == shaderFill_ && shaderFill_->__matches(fill.parameters)) return std::nullopt;
    std::optional<ShaderSnapshot> snapshot(spareSnapshot());
    shaderFill_->__snapshotInto(*snapshot);
    return snapshot;
}

void Graphics::clear() {
    auto keep = [this](auto& list) {
        list.clear();
        spareLists_.push_back(std::move(list));
    };
    auto keepSnapshot = [this](std::optional<ShaderSnapshot>& s) {
        if (s) spareSnapshots_.push_back(std::move(*s));
    };
    // Kept last to first, so the same drawing again takes each list back in its own place.
    for (auto c = commands_.rbegin(); c != commands_.rend(); ++c) {
        if (auto* f = std::get_if<GraphicsBeginShaderFill>(&*c)) {
            spareSnapshots_.push_back(std::move(f->parameters));
        } else if (auto* q = std::get_if<GraphicsDrawQuads>(&*c)) {
            keepSnapshot(q->shaderParameters);
            // Spares are taken from the back, and recording takes the main list before the
            // optional one, so the optional list goes in first here.
            if (q->transforms) keep(*q->transforms);
            keep(q->rects);
        } else if (auto* t = std::get_if<GraphicsDrawTriangles>(&*c)) {
            keepSnapshot(t->shaderParameters);
            if (t->uvtData) keep(*t->uvtData);
            keep(t->vertices);
        }
    }
    commands_.clear();
    // The version goes up rather than back to 0, so a renderer holding an earlier number sees that
    // the drawing changed.
    ++version_;
    bounds_.reset();
    // These are indices into commands_, so they must go when the commands do.
    quadsOwed_.clear();
    fillVouched_ = false;
    penX_ = penY_ = 0;
    lineThickness_ = std::numeric_limits<double>::quiet_NaN();
    shaderFill_.reset();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool pixelHinting,
                         std::optional<LineScaleMode> scaleMode, std::optional<CapsStyle> caps,
                         std::optional<JointStyle> joints, double miterLimit) {
    lineThickness_ = thickness;
    // The mask keeps the low 24 bits: 0xFF112233 is recorded as 0x112233.
    add(GraphicsLineStyle{thickness, color & 0xFFFFFF, alpha, pixelHinting, scaleMode, caps, joints,
                          miterLimit});
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    shaderFill_.reset();
    fillVouched_ = false;
    add(GraphicsBeginFill{color & 0xFFFFFF, alpha});
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const geom::Matrix* matrix, bool repeat,
                               bool smooth) {
    shaderFill_.reset();
    fillVouched_ = false;
    std::optional<geom::Matrix> m;
    if (matrix) m = matrix->clone();
    add(GraphicsBeginBitmapFill{std::move(bitmap), m, repeat, smooth});
}

void Graphics::beginShaderFill(std::shared_ptr<Shader> shader, const geom::Matrix* matrix) {
    std::optional<geom::Matrix> m;
    if (matrix) m = matrix->clone();
    shaderFill_ = shader;
    // Taken before add, when the size is the index the new command will get.
    shaderFillAt_ = commands_.size();
    fillVouched_ = false;
    // The values are copied into the recorded command itself, not moved there from a copy.
    const bool any = shader != nullptr;
    // The shader pointer is moved away here, hence the flag read beforehand. A null shader is
    // still recorded, with an empty snapshot and no spare used up.
    add(GraphicsBeginShaderFill{std::move(shader), m, any ? spareSnapshot() : ShaderSnapshot{}});
    auto& fill = std::get<GraphicsBeginShaderFill>(commands_.back());
    if (fill.shader) fill.shader->__snapshotInto(fill.parameters);
}

void Graphics::__beginShaderFillForOneDraw(std::shared_ptr<Shader> shader) {
    beginShaderFill(std::move(shader));
    // Set after beginShaderFill, which clears the flag. A null shader is not vouched for, as there
    // is no open fill to play with.
    fillVouched_ = shaderFill_ != nullptr;
}

void Graphics::endFill() {
    shaderFill_.reset();
    fillVouched_ = false;
    add(GraphicsEndFill{});
}

// Leaves the bounds alone; lineTo and curveTo include the pen's position themselves, so a move
// with no line after it adds nothing.
void Graphics::moveTo(double x, double y) {
    penX_ = x, penY_ = y;
    add(GraphicsMoveTo{x, y});
}

void Graphics::lineTo(double x, double y) {
    double pad = linePad();
    include(penX_, penY_, pad);
    include(x, y, pad);
    penX_ = x, penY_ = y;
    add(GraphicsLineTo{x, y});
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    double pad = linePad();
    include(penX_, penY_, pad);
    include(ax, ay, pad);
    // The curve's extreme on each axis lies where its derivative is 0.
    auto extreme = [](double p0, double c, double p1, double& t) {
        double den = p0 - 2 * c + p1;
        if (den == 0) return false;
        t = (p0 - c) / den;
        return t > 0 && t < 1;
    };
    auto at = [](double p0, double c, double p1, double t) {
        return (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * c + t * t * p1;
    };
    double t;
    if (extreme(penX_, cx, ax, t)) include(at(penX_, cx, ax, t), at(penY_, cy, ay, t), pad);
    if (extreme(penY_, cy, ay, t)) include(at(penX_, cx, ax, t), at(penY_, cy, ay, t), pad);
    penX_ = ax, penY_ = ay;
    add(GraphicsCurveTo{cx, cy, ax, ay});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    includeBox(x, y, width, height);
    penX_ = x, penY_ = y;
    add(GraphicsDrawRect{x, y, width, height});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    includeBox(x, y, width, height);
    penX_ = x, penY_ = y;
    add(GraphicsDrawRoundRect{x, y, width, height, ellipseWidth, ellipseHeight});
}

void Graphics::drawRoundRectComplex(double x, double y, double width, double height, double topLeft,
                                    double topRight, double bottomLeft, double bottomRight) {
    includeBox(x, y, width, height);
    penX_ = x, penY_ = y;
    add(GraphicsDrawRoundRectComplex{x, y, width, height, topLeft, topRight, bottomLeft, bottomRight});
}

void Graphics::drawCircle(double x, double y, double radius) {
    includeBox(x - radius, y - radius, 2 * radius, 2 * radius);
    // The pen ends at the circle's rightmost point: centre x 5 and radius 3 leave it at x 8.
    penX_ = x + radius, penY_ = y;
    add(GraphicsDrawCircle{x, y, radius});
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    includeBox(x, y, width, height);
    penX_ = x + width, penY_ = y + height / 2;
    add(GraphicsDrawEllipse{x, y, width, height});
}

void Graphics::drawTriangles(const _Vector::FloatVector& vertices, const _Vector::IntVector* indices,
                             const _Vector::FloatVector* uvtData, TriangleCulling culling) {
    // Triangles take no line padding. The i + 1 test leaves out an unpaired last value.
    for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) include(vertices[i], vertices[i + 1], 0);
    GraphicsDrawTriangles cmd{spareList(vertices.values()), std::nullopt, std::nullopt, culling,
                              std::nullopt};
    if (indices) cmd.indices = indices->values();
    if (uvtData) cmd.uvtData = spareList(uvtData->values());
    cmd.shaderParameters = drawSnapshot();
    add(std::move(cmd));
}

void Graphics::includeQuads(const std::vector<double>& rects, const std::vector<int>* indices,
                            const std::vector<double>* transforms) const {
    std::size_t rectCount = rects.size() / 4;
    std::size_t quads = indices ? indices->size() : rectCount;
    // The layout is told from the total length: 6 values for 3 quads are three translations, but 6
    // values for 1 quad are one full matrix.
    bool translateOnly = transforms && transforms->size() == quads * 2;
    // The corners' extremes are kept in locals and widen the bounds once: a long run of quads costs
    // a pass of arithmetic, not a rectangle per corner.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double left = inf, top = inf, right = -inf, bottom = -inf;
    for (std::size_t q = 0; q < quads; ++q) {
        std::size_t r = q;
        if (indices) {
            int idx = (*indices)[q];
            // A bad index skips its quad, yet q still advances, so later quads keep their own
            // transforms. The negative test must precede the cast to an unsigned type.
            if (idx < 0 || std::size_t(idx) >= rectCount) continue;
            r = std::size_t(idx);
        }
        double w = rects[r * 4 + 2], h = rects[r * 4 + 3];
        geom::Matrix m;
        if (transforms) {
            if (translateOnly)
                m.setTo(1, 0, 0, 1, (*transforms)[q * 2], (*transforms)[q * 2 + 1]);
            else if ((q + 1) * 6 <= transforms->size())
                m.setTo((*transforms)[q * 6], (*transforms)[q * 6 + 1], (*transforms)[q * 6 + 2],
                        (*transforms)[q * 6 + 3], (*transforms)[q * 6 + 4], (*transforms)[q * 6 + 5]);
        }
        // Corners start from the origin because the rectangle's x and y locate it in the texture,
        // not in local space. All four are needed since a matrix may rotate or skew them.
        for (auto [cx, cy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
            geom::Point p = m.transformPoint({cx, cy});
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    // False when no corner was finite, as left is still +infinity and right -infinity; the bounds
    // then stay as they were.
    if (left <= right) {
        includeNow(left, top, 0);
        includeNow(right, bottom, 0);
    }
}

void Graphics::drawQuads(const _Vector::FloatVector& rects, const _Vector::IntVector* indices,
                         const _Vector::FloatVector* transforms) {
    GraphicsDrawQuads cmd{spareList(rects.values()), std::nullopt, std::nullopt, std::nullopt};
    if (indices) cmd.indices = indices->values();
    if (transforms) cmd.transforms = spareList(transforms->values());
    cmd.shaderParameters = drawSnapshot();
    // The corners are read from the command's own copies when the bounds are next needed.
    quadsOwed_.push_back(commands_.size());
    add(std::move(cmd));
}

void Graphics::overrideBlendMode(std::optional<BlendMode> blendMode) {
    add(GraphicsOverrideBlendMode{blendMode});
}

}  // namespace kit::display
