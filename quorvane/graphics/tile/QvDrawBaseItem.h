#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/display/BlendMode.h"
#include "quorvane/graphics/tile/QvDrawItemType.h"

namespace kit::geom {
class ColorTransform;
}
namespace kit::display {
class Graphics;
template <class T>
class ShaderParameter;
}
namespace quorvane {
class QvCamera;
}
namespace quorvane::math {
class QvMatrix;
}
namespace quorvane::graphics {
class QvGraphic;
}
namespace quorvane::graphics::frames {
class QvFrame;
}

namespace quorvane::graphics::tile {
class QvGraphicsShader;

/// One batch of a camera's draw stack: one texture, blend, colour mode, smoothing and shader, drawn
/// with one display-list call. Batches are made, linked and recycled only by the cameras, which own
/// them for the whole run; every link here is a plain pointer. Each concrete batch adds `nextTyped`,
/// the link to the next batch of its own kind (the camera's per-kind chain and the recycle lists).
class QvDrawBaseItem {
public:
    QvDrawBaseItem() = default;
    QvDrawBaseItem(const QvDrawBaseItem&) = delete;
    QvDrawBaseItem& operator=(const QvDrawBaseItem&) = delete;
    virtual ~QvDrawBaseItem() = default;

    /// Batches rendered since the game loop last zeroed it.
    static int drawCalls;
    /// No blend has an integer code of its own: always 0.
    static int blendToInt(std::optional<kit::display::BlendMode> blend);

    /// Clears the links, the graphic and smoothing; the colour flags, blend and kind stay.
    virtual void reset();
    /// Drops the links, the graphic and the kind; the concrete batches free their buffers too, after which
    /// they add and draw nothing. The cameras never call it: they keep their batches for the whole run.
    virtual void dispose();
    /// Counts one draw call.
    virtual void render(QvCamera& camera);
    /// Queues the frame's rectangle drawn through the matrix, with the transform's alpha (and, in a
    /// coloured batch, its colours; neutral for a null transform). The base queues nothing.
    virtual void addQuad(const frames::QvFrame& frame, const math::QvMatrix& matrix,
                         const kit::geom::ColorTransform* transform);
    /// The vertices queued so far; the base has none.
    virtual int get_numVertices() const;
    /// The whole triangles queued so far; the base has none.
    virtual int get_numTriangles() const;

    /// Makes the parameter's value list if it has none and sets its first element.
    static void setParameterValue(kit::display::ShaderParameter<bool>& parameter, bool value);

    /// The next batch in drawing order.
    QvDrawBaseItem* next = nullptr;
    /// The graphic whose bitmap every draw of the batch reads; set by the camera, dropped by reset.
    std::shared_ptr<QvGraphic> graphics;
    /// Smooths the texture when drawn; the camera's own smoothing turns it on too.
    bool antialiasing = false;
    /// Some draw has RGB multipliers, so the batch keeps per-vertex colour multipliers and offsets.
    bool colored = false;
    /// Some draw has colour offsets, so the batch keeps per-vertex colour multipliers and offsets.
    bool hasColorOffsets = false;
    /// The blend the batch is drawn in, set by the camera; a batch only takes draws of its own blend.
    std::optional<kit::display::BlendMode> blend;
    /// The blend's integer code (blendToInt); nothing sets or reads it, so it stays 0.
    int blending = 0;
    /// Quads or triangles, set by the concrete batch's constructor; none once disposed.
    std::optional<QvDrawItemType> type;

protected:
    /// A per-vertex list of a batch (alphas, colour multipliers or offsets); none until first used.
    using ValueList = std::optional<std::vector<double>>;
    /// The shader a batch draws with, its own or else its graphic's, reading the graphic's bitmap
    /// with the camera's or the batch's smoothing; throws for a batch whose graphic was destroyed.
    std::shared_ptr<QvGraphicsShader> prepareShader(const std::shared_ptr<QvGraphicsShader>& own,
                                                    QvCamera& camera) const;
    /// The camera's canvas, filling with the shader in the batch's blend; the batch draws its
    /// shapes between this and endFill, in one call, changing nothing of the shader before it.
    kit::display::Graphics& beginFill(QvCamera& camera, const std::shared_ptr<QvGraphicsShader>& shader);
    /// Ends the fill and counts one draw call.
    void endFill(QvCamera& camera, kit::display::Graphics& graphics);
    /// Empties the per-vertex lists, keeping their storage for the next frame.
    static void clearColors(ValueList& alphas, ValueList& colorMultipliers, ValueList& colorOffsets);
};

}  // namespace quorvane::graphics::tile
