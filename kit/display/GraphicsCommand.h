#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/display/CapsStyle.h"
#include "kit/display/JointStyle.h"
#include "kit/display/LineScaleMode.h"
#include "kit/display/ShaderSnapshot.h"
#include "kit/display/TriangleCulling.h"
#include "kit/geom/Matrix.h"

namespace kit::display {

class BitmapData;
class Shader;

/// The records Graphics keeps, in the order they were made; both renderers play them.
struct GraphicsBeginFill {
    std::uint32_t color;  ///< RGB
    /// 0..1; 0 still fills, invisibly.
    double alpha;
};
/// Fills with a bitmap until the next fill or endFill.
struct GraphicsBeginBitmapFill {
    /// The pixels, shared: later changes to them show in the fill.
    std::shared_ptr<BitmapData> bitmap;
    std::optional<geom::Matrix> matrix;  ///< bitmap pixels to local space
    /// Tiles the bitmap beyond its edges; false stretches its edge pixels.
    bool repeat;
    /// Bilinear filtering when scaled; false takes the nearest pixel.
    bool smooth;
};
/// Fills with a shader until the next fill or endFill.
struct GraphicsBeginShaderFill {
    /// The shader; its inputs and parameters are those of `parameters`.
    std::shared_ptr<Shader> shader;
    /// Fill space to local space; none: the identity.
    std::optional<geom::Matrix> matrix;
    ShaderSnapshot parameters;  ///< as they were at this call
};
struct GraphicsEndFill {};
/// The line of the paths that follow, until the next line style.
struct GraphicsLineStyle {
    double thickness;  ///< NaN: no line
    /// RGB.
    std::uint32_t color;
    /// 0..1.
    double alpha;
    /// Recorded only: the renderers draw the same either way.
    bool pixelHinting;
    /// NONE keeps the width in screen pixels; any other mode, and none, scales it with the object.
    std::optional<LineScaleMode> scaleMode;
    /// Ends of open lines; none: ROUND.
    std::optional<CapsStyle> caps;
    /// Corners; none: ROUND.
    std::optional<JointStyle> joints;
    /// With MITER joints, how far a corner may reach, in line widths, before it is cut (at least 1; not
    /// finite: 3).
    double miterLimit;
};
/// Moves the pen without drawing, starting a new path.
struct GraphicsMoveTo {
    /// The pen's new place, in local pixels.
    ///@{
    double x, y;
    ///@}
};
/// A straight line from the pen.
struct GraphicsLineTo {
    /// The line's end and the pen's new place, in local pixels.
    ///@{
    double x, y;
    ///@}
};
/// A quadratic curve from the pen.
struct GraphicsCurveTo {
    /// The control point the curve bends towards, then its end (the pen's new place), in local pixels.
    ///@{
    double controlX, controlY, anchorX, anchorY;
    ///@}
};
/// A closed rectangle path.
struct GraphicsDrawRect {
    /// Top-left corner and size, in local pixels.
    ///@{
    double x, y, width, height;
    ///@}
};
/// A rectangle with the same rounded corner at each corner.
struct GraphicsDrawRoundRect {
    /// Top-left corner and size, then the width and height of the ellipse that rounds each corner (twice
    /// its radii), in local pixels.
    ///@{
    double x, y, width, height, ellipseWidth, ellipseHeight;
    ///@}
};
/// A rectangle with a radius of its own at each corner.
struct GraphicsDrawRoundRectComplex {
    /// Top-left corner and size, then each corner's radius (0: square), in local pixels.
    ///@{
    double x, y, width, height, topLeft, topRight, bottomLeft, bottomRight;
    ///@}
};
/// A closed circle path.
struct GraphicsDrawCircle {
    /// The centre and the radius, in local pixels.
    ///@{
    double x, y, radius;
    ///@}
};
/// A closed ellipse path inside its bounding box.
struct GraphicsDrawEllipse {
    /// The bounding box: top-left corner and size, in local pixels.
    ///@{
    double x, y, width, height;
    ///@}
};
/// Triangles filled with the current fill.
struct GraphicsDrawTriangles {
    std::vector<double> vertices;             ///< x, y pairs
    std::optional<std::vector<int>> indices;  ///< three per triangle; none: vertices in threes
    /// u, v (or u, v, t) per vertex, as fractions of the bitmap's size.
    std::optional<std::vector<double>> uvtData;
    /// Which facing of triangle is left out.
    TriangleCulling culling;
    std::optional<ShaderSnapshot> shaderParameters;  ///< under a shader fill, taken at this call
};
/// Rectangles of the fill's bitmap, each placed by a transform.
struct GraphicsDrawQuads {
    std::vector<double> rects;                      ///< x, y, width, height per rectangle
    std::optional<std::vector<int>> indices;        ///< rectangle per quad; none: one quad per rectangle
    std::optional<std::vector<double>> transforms;  ///< 2 (tx, ty) or 6 (a, b, c, d, tx, ty) per quad
    /// Under a shader fill, taken at this call.
    std::optional<ShaderSnapshot> shaderParameters;
};
/// Sets the blend mode of what follows.
struct GraphicsOverrideBlendMode {
    /// None: the object's own.
    std::optional<BlendMode> blendMode;
};

using GraphicsCommand =
    std::variant<GraphicsBeginFill, GraphicsBeginBitmapFill, GraphicsBeginShaderFill, GraphicsEndFill,
                 GraphicsLineStyle, GraphicsMoveTo, GraphicsLineTo, GraphicsCurveTo, GraphicsDrawRect,
                 GraphicsDrawRoundRect, GraphicsDrawRoundRectComplex, GraphicsDrawCircle, GraphicsDrawEllipse,
                 GraphicsDrawTriangles, GraphicsDrawQuads, GraphicsOverrideBlendMode>;

}  // namespace kit::display
