/*
 * Gathers triangles from many calls into one mesh and draws it with a single drawTriangles call.
 * addTriangles takes ready-made geometry and drops it when it lies outside the view, while addQuad
 * turns a frame into two triangles without that test. Both shift their indices past the vertices
 * already queued and add one alpha, and in coloured batches one set of colour values, per index
 * through appendColors. verticesPosition and indicesPosition advance with the buffers, and reset
 * must return them to zero together with the buffers.
 */
#include "quorvane/graphics/tile/QvDrawTrianglesItem.h"

#include "kit/display/Graphics.h"
#include "kit/display/ShaderInput.h"
#include "kit/display/Sprite.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Error.h"

namespace quorvane::graphics::tile {

using kit::display3D::Context3DWrapMode;

namespace {

// Writes the values at slot `at` on, growing the vector as needed.
template <class V, class T>
void place(V& vector, int at, std::initializer_list<T> values) {
    // Only a gap before the slot is filled here; the values themselves are written one by one from
    // there on.
    if (int(vector.size()) < at) vector.set_length(at);
    for (T value : values) vector.set(at++, value);
}

}  // namespace

math::QvPoint* QvDrawTrianglesItem::point() {
    // Taken from the pool once and never put back, so all batches share this object. It keeps the
    // values of its last use, which is why callers set it before reading.
    static math::QvPoint* const p = math::QvPoint::get(0, 0);
    return p;
}

math::QvRect* QvDrawTrianglesItem::rect() {
    static math::QvRect* const r = math::QvRect::get(0, 0, 0, 0);
    return r;
}

QvDrawTrianglesItem::QvDrawTrianglesItem()
    : alphas(std::in_place),
      vertices(std::in_place),
      indices(std::in_place),
      uvtData(std::in_place),
      colors(std::in_place),
      bounds(math::QvRect::get(0, 0, 0, 0)) {
    type = QvDrawItemType::TRIANGLES;
}

// The cameras' batches are never destroyed; a batch of its own (as in tests) gives its box back.
QvDrawTrianglesItem::~QvDrawTrianglesItem() {
    if (bounds) bounds->put();
}

// Moving the left or top edge adds the same distance to the size, so the opposite edge stays put:
// a box from 10 to 15 widened to x = 4 gets width 5 + 6 = 11 and still ends at 15.
math::QvRect* QvDrawTrianglesItem::inflateBounds(math::QvRect* bounds, double x, double y) {
    if (x < bounds->x) {
        bounds->width += bounds->x - x;
        bounds->x = x;
    }
    if (y < bounds->y) {
        bounds->height += bounds->y - y;
        bounds->y = y;
    }
    if (x > bounds->x + bounds->width) bounds->width = x - bounds->x;
    if (y > bounds->y + bounds->height) bounds->height = y - bounds->y;
    return bounds;
}

int QvDrawTrianglesItem::get_numVertices() const { return vertices ? int(vertices->size() / 2) : 0; }

int QvDrawTrianglesItem::get_numTriangles() const { return indices ? int(indices->size() / 3) : 0; }

// count is a number of indices, not vertices. The caller must already have checked that alphas is
// present.
void QvDrawTrianglesItem::appendColors(int count, const kit::geom::ColorTransform* transform) {
    const double alpha = transform ? transform->alphaMultiplier : 1.0;
    alphas->insert(alphas->end(), std::size_t(count), alpha);
    if (!colored && !hasColorOffsets) return;
    if (!colorMultipliers) colorMultipliers.emplace();
    if (!colorOffsets) colorOffsets.emplace();
    const kit::geom::ColorTransform neutral;
    const kit::geom::ColorTransform& t = transform ? *transform : neutral;
    for (int i = 0; i < count; ++i) {
        kit::_Vector::appendAll(*colorMultipliers, {t.redMultiplier, t.greenMultiplier, t.blueMultiplier, 1.0});
        kit::_Vector::appendAll(*colorOffsets, {t.redOffset, t.greenOffset, t.blueOffset, t.alphaOffset});
    }
}

void QvDrawTrianglesItem::addTriangles(const kit::_Vector::FloatVector& newVertices,
                                       const kit::_Vector::IntVector& newIndices,
                                       const kit::_Vector::FloatVector& newUvtData,
                                       const kit::_Vector::IntVector*, math::QvPoint* position,
                                       math::QvRect* cameraBounds,
                                       const kit::geom::ColorTransform* transform) {
    if (!vertices || !indices || !uvtData || !alphas || !bounds) {  // disposed
        if (position) position->putWeak();
        if (cameraBounds) cameraBounds->putWeak();
        return;
    }
    math::QvPoint* at = position ? position : point()->set(0, 0);
    math::QvRect* view = cameraBounds ? cameraBounds : rect()->set(0, 0, QvG::width, QvG::height);

    // Whole x, y pairs only: a lone trailing value has no y to read.
    const int n = int(newVertices.size()) & ~1;
    const int k = int(newIndices.size());
    const int V = int(vertices->size());
    // V counts values and N counts vertices, both taken before anything is appended. With 8 values
    // queued, N is 4 and a new index 2 is stored as 6.
    const int N = get_numVertices();

    // Vertices are written straight into the batch while their box is measured, and taken back
    // below if the box misses the view. The first vertex restarts the box, so earlier calls don't
    // affect the test.
    for (int i = 0; i < n; i += 2) {
        const double x = at->x + newVertices[std::size_t(i)];
        const double y = at->y + newVertices[std::size_t(i) + 1];
        place(*vertices, V + i, {x, y});
        if (i == 0)
            bounds->set(x, y, 0, 0);
        else
            inflateBounds(bounds, x, y);
    }

    // Touching edges don't count as overlap: a box from x = -20 to 0 against a view starting at 0
    // is dropped, and so is a box of zero width lying exactly on the view's left edge.
    const bool visible = bounds->x + bounds->width > view->x && bounds->x < view->x + view->width &&
                         bounds->y + bounds->height > view->y && bounds->y < view->y + view->height;
    if (!visible) {
        // Only the vertices were written so far, so cutting them back to V undoes the whole call;
        // the positions have not moved yet.
        vertices->set_length(V);
    } else {
        const int U = int(uvtData->size());
        for (std::size_t j = 0; j < newUvtData.size(); ++j) uvtData->set(U + int(j), newUvtData[j]);
        const int I = int(indices->size());
        for (int j = 0; j < k; ++j) indices->set(I + j, newIndices[std::size_t(j)] + N);
        // Colours go by index: a shape of 4 vertices and 6 indices adds 6 alphas.
        appendColors(k, transform);
        verticesPosition += n;
        indicesPosition += k;
    }

    // Only objects the caller passed are released, after their last use; the shared scratch ones
    // stay out of the pool.
    if (position) position->putWeak();
    if (cameraBounds) cameraBounds->putWeak();
}

void QvDrawTrianglesItem::addQuad(const frames::QvFrame& frame, const math::QvMatrix& matrix,
                                  const kit::geom::ColorTransform* transform) {
    if (!vertices || !indices || !uvtData || !alphas) return;  // disposed
    const int p = verticesPosition;
    const int q = indicesPosition;
    // Read before the corners are added, so that N numbers this quad's first corner.
    const int N = get_numVertices();
    const double w = frame.frame->width;
    const double h = frame.frame->height;
    const auto& m = matrix;
    // The matrix is applied here, since the mesh stores finished positions. An 8 by 4 frame with a
    // = 2, d = 1, b = c = 0 and offset (10, 20) gives (10, 20), (26, 20), (10, 24) and (26, 24).
    place(*vertices, p,
          {m.tx, m.ty,                      // (0, 0)
           m.a * w + m.tx, m.b * w + m.ty,  // (w, 0)
           m.c * h + m.tx, m.d * h + m.ty,  // (0, h)
           m.a * w + m.c * h + m.tx, m.b * w + m.d * h + m.ty});
    const math::QvRect& uv = *frame.uv;  // x, y, width, height hold left, top, right, bottom
    // Same corner order as the positions, and the same slot p, as each vertex has two values in
    // either list.
    place(*uvtData, p, {uv.x, uv.y, uv.width, uv.y, uv.x, uv.height, uv.width, uv.height});
    // The triangles share the edge between corners 1 and 2. For a second quad, N is 4 and the
    // indices are 4, 5, 6, 5, 6, 7.
    place(*indices, q, {N, N + 1, N + 2, N + 1, N + 2, N + 3});
    appendColors(INDICES_PER_QUAD, transform);
    verticesPosition += 8;
    indicesPosition += INDICES_PER_QUAD;
}

void QvDrawTrianglesItem::render(QvCamera& camera) {
    if (get_numTriangles() < 1) return;
    const std::shared_ptr<QvGraphicsShader> drawShader = prepareShader(shader, camera);
    // Lets UVs outside 0 to 1 tile the bitmap.
    if (drawShader->bitmap) drawShader->bitmap->wrap = Context3DWrapMode::REPEAT;
    // The lists are copied into the parameters here, so the batch keeps its own and nothing has to
    // be handed back after the fill.
    if (drawShader->alpha) drawShader->alpha->value = *alphas;
    const bool colorTransform = colored || hasColorOffsets;
    // An uncoloured batch clears the parameter, so colours from an earlier triangle batch on the
    // same shader don't linger.
    if (drawShader->colorMultiplier)
        drawShader->colorMultiplier->value = colorTransform ? colorMultipliers : std::nullopt;
    if (drawShader->colorOffset)
        drawShader->colorOffset->value = colorTransform ? colorOffsets : std::nullopt;
    if (drawShader->hasTransform) setParameterValue(*drawShader->hasTransform, true);
    if (drawShader->hasColorTransform) setParameterValue(*drawShader->hasColorTransform, colorTransform);
    // opaque is left at its default of false, so a program that reads the batch alphas is used
    // even when they are all 1.
    drawShader->__selectNeutralProgram(colorTransform);

    kit::display::Graphics& g = beginFill(camera, drawShader);
    // Culling must stay off: the two triangles of addQuad wind in opposite directions, and culling
    // either side would lose half of each quad.
    g.drawTriangles(*vertices, &*indices, &*uvtData, kit::display::TriangleCulling::NONE);
    endFill(camera, g);
}

void QvDrawTrianglesItem::reset() {
    QvDrawBaseItem::reset();
    nextTyped = nullptr;
    if (vertices) vertices->set_length(0);
    if (indices) indices->set_length(0);
    if (uvtData) uvtData->set_length(0);
    // A stale position would make the next addQuad pad the emptied buffers up to it, while its
    // indices would start again from vertex 0.
    verticesPosition = 0;
    indicesPosition = 0;
    clearColors(alphas, colorMultipliers, colorOffsets);
}

void QvDrawTrianglesItem::dispose() {
    QvDrawBaseItem::dispose();
    nextTyped = nullptr;
    // Back to its pool: dropping it would lose it for good.
    if (bounds) bounds->put();
    // Cleared so that neither the destructor nor a second dispose puts the same rectangle back
    // twice.
    bounds = nullptr;
    alphas.reset();
    colorMultipliers.reset();
    colorOffsets.reset();
    vertices.reset();
    indices.reset();
    uvtData.reset();
}

}  // namespace quorvane::graphics::tile
