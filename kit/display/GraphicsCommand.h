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
    double alpha;
};
struct GraphicsBeginBitmapFill {
    std::shared_ptr<BitmapData> bitmap;
    std::optional<geom::Matrix> matrix;  ///< bitmap pixels to local space
    bool repeat;
    bool smooth;
};
struct GraphicsBeginShaderFill {
    std::shared_ptr<Shader> shader;
    std::optional<geom::Matrix> matrix;
    ShaderSnapshot parameters;  ///< as they were at this call
};
struct GraphicsEndFill {};
struct GraphicsLineStyle {
    double thickness;  ///< NaN: no line
    std::uint32_t color;
    double alpha;
    bool pixelHinting;
    std::optional<LineScaleMode> scaleMode;
    std::optional<CapsStyle> caps;
    std::optional<JointStyle> joints;
    double miterLimit;
};
struct GraphicsMoveTo {
    double x, y;
};
struct GraphicsLineTo {
    double x, y;
};
struct GraphicsCurveTo {
    double controlX, controlY, anchorX, anchorY;
};
struct GraphicsDrawRect {
    double x, y, width, height;
};
struct GraphicsDrawRoundRect {
    double x, y, width, height, ellipseWidth, ellipseHeight;
};
struct GraphicsDrawRoundRectComplex {
    double x, y, width, height, topLeft, topRight, bottomLeft, bottomRight;
};
struct GraphicsDrawCircle {
    double x, y, radius;
};
struct GraphicsDrawEllipse {
    double x, y, width, height;
};
struct GraphicsDrawTriangles {
    std::vector<double> vertices;             ///< x, y pairs
    std::optional<std::vector<int>> indices;  ///< three per triangle; none: vertices in threes
    std::optional<std::vector<double>> uvtData;
    TriangleCulling culling;
    std::optional<ShaderSnapshot> shaderParameters;  ///< under a shader fill, taken at this call
};
struct GraphicsDrawQuads {
    std::vector<double> rects;                      ///< x, y, width, height per rectangle
    std::optional<std::vector<int>> indices;        ///< rectangle per quad; none: one quad per rectangle
    std::optional<std::vector<double>> transforms;  ///< 2 (tx, ty) or 6 (a, b, c, d, tx, ty) per quad
    std::optional<ShaderSnapshot> shaderParameters;
};
struct GraphicsOverrideBlendMode {
    std::optional<BlendMode> blendMode;
};

using GraphicsCommand =
    std::variant<GraphicsBeginFill, GraphicsBeginBitmapFill, GraphicsBeginShaderFill, GraphicsEndFill,
                 GraphicsLineStyle, GraphicsMoveTo, GraphicsLineTo, GraphicsCurveTo, GraphicsDrawRect,
                 GraphicsDrawRoundRect, GraphicsDrawRoundRectComplex, GraphicsDrawCircle, GraphicsDrawEllipse,
                 GraphicsDrawTriangles, GraphicsDrawQuads, GraphicsOverrideBlendMode>;

}  // namespace kit::display
