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
    static constexpr int INDICES_PER_QUAD = 6;

    QvDrawTrianglesItem();
    ~QvDrawTrianglesItem() override;

    /// Shared scratch: the position and camera bounds of calls that give none (not re-entrant).
    static math::QvPoint* point();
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
    void dispose() override;
    /// Draws nothing and counts nothing without a whole triangle.
    void render(QvCamera& camera) override;
    /// The frame's rectangle as two triangles; no visibility test.
    void addQuad(const frames::QvFrame& frame, const math::QvMatrix& matrix,
                 const kit::geom::ColorTransform* transform) override;
    int get_numVertices() const override;
    int get_numTriangles() const override;

    QvDrawTrianglesItem* nextTyped = nullptr;
    std::shared_ptr<QvGraphicsShader> shader;
    std::optional<std::vector<double>> alphas;
    std::optional<std::vector<double>> colorMultipliers;
    std::optional<std::vector<double>> colorOffsets;
    std::optional<kit::_Vector::FloatVector> vertices;
    std::optional<kit::_Vector::IntVector> indices;
    std::optional<kit::_Vector::FloatVector> uvtData;
    /// Kept for its shape; nothing writes or reads it.
    std::optional<kit::_Vector::IntVector> colors;
    int verticesPosition = 0;
    int indicesPosition = 0;
    int colorsPosition = 0;
    /// Box of the last addTriangles call's vertices; pooled, owned by the batch.
    math::QvRect* bounds = nullptr;

private:
    void appendColors(int count, const kit::geom::ColorTransform* transform);
};

}  // namespace quorvane::graphics::tile
