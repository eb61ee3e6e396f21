#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"
#include "quorvane/graphics/tile/QvDrawBaseItem.h"

namespace quorvane::math {
class QvBasePoint;
using QvPoint = QvBasePoint;
class QvRect;
}  // namespace quorvane::math

namespace quorvane::graphics::tile {

class QvGraphicsShader;

/// A batch of textured triangles of one graphic, drawn with one drawTriangles call through the batch
/// shader. Alphas and colour values are kept per index, since the shader fill draws de-indexed.
/// Indices are stored as given (shifted by the batch's earlier vertices); the kit skips triangles
/// whose indices name no vertex.
class QvDrawTrianglesItem : public QvDrawBaseItem {
public:
    /// Indices a quad takes as two triangles; its four corners take alphas and colours per index.
    static constexpr int INDICES_PER_QUAD = 6;

    QvDrawTrianglesItem();
    ~QvDrawTrianglesItem() override;

    /// Shared scratch: the position and camera bounds of calls that give none (not re-entrant).
    static math::QvPoint* point();
    /// Shared scratch: the camera bounds (the game's size) of addTriangles calls that give none.
    static math::QvRect* rect();

    /// Widens the rectangle to take in (x, y); returns it.
    static math::QvRect* inflateBounds(math::QvRect* bounds, double x, double y);

    /// Appends the vertices moved by the position; keeps them, with their UVs, shifted indices and
    /// alphas, only when their box overlaps the camera bounds (strictly). A lone trailing vertex
    /// value is ignored. Weak position and bounds go back to their pools.
    void addTriangles(const kit::_Vector::FloatVector& vertices, const kit::_Vector::IntVector& indices,
                      const kit::_Vector::FloatVector& uvtData,
                      const kit::_Vector::IntVector* colors = nullptr, math::QvPoint* position = nullptr,
                      math::QvRect* cameraBounds = nullptr,
                      const kit::geom::ColorTransform* transform = nullptr);

    void reset() override;
    /// Frees the buffers and gives the bounds back to their pool; the batch queues and draws nothing
    /// afterwards.
    void dispose() override;
    /// Draws nothing and counts nothing without a whole triangle.
    void render(QvCamera& camera) override;
    /// The frame's rectangle as two triangles; no visibility test.
    void addQuad(const frames::QvFrame& frame, const math::QvMatrix& matrix,
                 const kit::geom::ColorTransform* transform) override;
    /// Vertices queued: half the values in vertices; 0 once disposed.
    int get_numVertices() const override;
    /// Whole triangles queued: a third of the indices; 0 once disposed.
    int get_numTriangles() const override;

    /// The next triangle batch in the camera's chain of triangle batches, or in its recycle list.
    QvDrawTrianglesItem* nextTyped = nullptr;
    /// Null: the graphic's own shader.
    std::shared_ptr<QvGraphicsShader> shader;
    /// One alpha per index.
    std::optional<std::vector<double>> alphas;
    /// Per index: red, green, blue multipliers and 1; kept by coloured batches, made on first use.
    std::optional<std::vector<double>> colorMultipliers;
    /// Per index: red, green, blue, alpha offsets in 0..255 units; kept by coloured batches.
    std::optional<std::vector<double>> colorOffsets;
    /// x and y of every vertex, in camera pixels.
    std::optional<kit::_Vector::FloatVector> vertices;
    /// Three per triangle, numbering the vertices of the whole batch.
    std::optional<kit::_Vector::IntVector> indices;
    /// u and v of every vertex, as fractions of the bitmap's size.
    std::optional<kit::_Vector::FloatVector> uvtData;
    /// Kept for its shape; nothing writes or reads it.
    std::optional<kit::_Vector::IntVector> colors;
    /// The vertex values (two per vertex) queued so far: where addQuad writes its next corners.
    int verticesPosition = 0;
    /// The indices queued so far: where addQuad writes its next ones.
    int indicesPosition = 0;
    /// Kept for its shape, like colors; nothing writes or reads it.
    int colorsPosition = 0;
    /// Box of the last addTriangles call's vertices; pooled, owned by the batch.
    math::QvRect* bounds = nullptr;

private:
    void appendColors(int count, const kit::geom::ColorTransform* transform);
};

}  // namespace quorvane::graphics::tile
