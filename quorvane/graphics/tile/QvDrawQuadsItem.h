#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/_Vector/FloatVector.h"
#include "quorvane/graphics/tile/QvDrawBaseItem.h"

namespace quorvane::math {
class QvRect;
}

namespace quorvane::graphics::tile {

class QvGraphicsShader;

/// A batch of textured rectangles, each with its own affine matrix, alpha and (in coloured batches)
/// colour multipliers and offsets, all drawn with one drawQuads call through the batch shader.
/// Quad i uses entries 4i.. of rects and alphas, 6i.. of transforms and 16i.. of the colour arrays;
/// reset empties the buffers but keeps their storage, so a recycled batch allocates nothing.
class QvDrawQuadsItem : public QvDrawBaseItem {
public:
    /// Corners per quad: alphas and the colour lists hold one entry (of 1 or 4 values) per corner.
    static constexpr int VERTICES_PER_QUAD = 4;

    QvDrawQuadsItem();

    void reset() override;
    /// Frees every buffer; the batch queues and draws nothing afterwards.
    void dispose() override;
    /// Draws every quad in one call into the camera's canvas; an empty batch draws and counts nothing.
    void render(QvCamera& camera) override;
    /// Queues the frame's rectangle in the bitmap with the matrix and the transform's alpha, and in a
    /// coloured batch its multipliers and offsets (neutral for a null transform); nothing once disposed.
    void addQuad(const frames::QvFrame& frame, const math::QvMatrix& matrix,
                 const kit::geom::ColorTransform* transform) override;
    /// As addQuad, for a rectangle of the bitmap's pixels that no frame describes.
    void addQuad(const math::QvRect& rect, const math::QvMatrix& matrix,
                 const kit::geom::ColorTransform* transform);

    /// The next quad batch in the camera's chain of quad batches, or in its recycle list.
    QvDrawQuadsItem* nextTyped = nullptr;
    /// Null: the graphic's own shader.
    std::shared_ptr<QvGraphicsShader> shader;
    /// x, y, width, height of each source rectangle in the bitmap's pixels.
    std::optional<kit::_Vector::FloatVector> rects;
    /// a, b, c, d, tx, ty of each quad.
    std::optional<kit::_Vector::FloatVector> transforms;
    /// The quad's alpha, once per corner.
    std::optional<std::vector<double>> alphas;
    /// Per corner: red, green, blue multipliers and 1. Made by the first quad of a coloured batch.
    std::optional<std::vector<double>> colorMultipliers;
    /// Per corner: red, green, blue, alpha offsets in 0..255 units.
    std::optional<std::vector<double>> colorOffsets;
};

}  // namespace quorvane::graphics::tile
