#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"
#include "kit/display/GraphicsCommand.h"
#include "kit/geom/Rectangle.h"

namespace kit::display {

/// Vector drawing of a Sprite or Shape, recorded in order and played by the renderers (the GPU side,
/// and Cairo when the object is drawn into a BitmapData). Values are recorded as given — negative,
/// zero or NaN sizes included; the renderers decide what they draw.
///
/// Shader fills follow a snapshot rule: a shader object is re-filled before each batch it draws, so
/// beginShaderFill, drawTriangles and drawQuads record a copy of the shader's parameter values (its
/// textures with filter and wrap, per-vertex arrays, bool uniforms and the rest) as they are at the call;
/// a draw under a fill whose shader still holds the fill's values records none and plays with the fill's.
/// What clear drops lends its storage to the next recording, so redrawing the same picture each
/// frame allocates nothing once it has been drawn.
class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// Drops every path, the line style and the fill.
    void clear();

    /// A NaN thickness ends lines. Colours are RGB; alpha 0..1.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false,
                   std::optional<LineScaleMode> scaleMode = std::nullopt,
                   std::optional<CapsStyle> caps = std::nullopt,
                   std::optional<JointStyle> joints = std::nullopt, double miterLimit = 3);
    /// Alpha 0 still fills (invisibly).
    void beginFill(std::uint32_t color = 0, double alpha = 1);
    /// Fills what follows with the bitmap: matrix maps its pixels to local space (none: the identity), repeat
    /// tiles it beyond its edges, smooth filters it when scaled.
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const geom::Matrix* matrix = nullptr,
                         bool repeat = true, bool smooth = false);
    /// Fills what follows with the shader, its parameters taken as they are now; matrix maps fill space to
    /// local space.
    void beginShaderFill(std::shared_ptr<Shader> shader, const geom::Matrix* matrix = nullptr);
    /// The same for a caller that makes one draw (drawTriangles or drawQuads) right after and
    /// changes nothing of the shader before it: that draw plays with the fill's values without
    /// comparing them with the shader's.
    void __beginShaderFillForOneDraw(std::shared_ptr<Shader> shader);
    /// Closes the open shape back to its start and ends the fill.
    void endFill();

    /// Moves the pen to (x, y) without drawing, starting a new path.
    void moveTo(double x, double y);
    /// A straight line from the pen to (x, y), which becomes the pen.
    void lineTo(double x, double y);
    /// Quadratic curve from the pen through control (cx, cy) to anchor (ax, ay).
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);

    /// A closed rectangle path: top-left corner and size, in local pixels.
    void drawRect(double x, double y, double width, double height);
    /// ellipseHeight NaN: the same as ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    /// A rectangle with a radius of its own at each corner (0: square).
    void drawRoundRectComplex(double x, double y, double width, double height, double topLeftRadius,
                              double topRightRadius, double bottomLeftRadius, double bottomRightRadius);
    /// A closed circle path round the centre (x, y).
    void drawCircle(double x, double y, double radius);
    /// A closed ellipse path inside the box of that top-left corner and size.
    void drawEllipse(double x, double y, double width, double height);

    /// Textured or filled triangles: x, y pairs, three indices per triangle (none: the vertices in
    /// threes), u, v (or u, v, t) per vertex as fractions of the bitmap's size.
    void drawTriangles(const _Vector::FloatVector& vertices, const _Vector::IntVector* indices = nullptr,
                       const _Vector::FloatVector* uvtData = nullptr,
                       TriangleCulling culling = TriangleCulling::NONE);
    /// Rectangles of the fill's bitmap placed by transforms: 4 values per rectangle (x, y, width,
    /// height in texture pixels); indices choose the rectangle of each quad (none: one quad per
    /// rectangle); 2 values (tx, ty) or 6 (a, b, c, d, tx, ty) per quad map the rectangle, its
    /// top-left corner at the origin, to local pixels.
    void drawQuads(const _Vector::FloatVector& rects, const _Vector::IntVector* indices = nullptr,
                   const _Vector::FloatVector* transforms = nullptr);
    /// The blend mode of what follows (none: the object's own).
    void overrideBlendMode(std::optional<BlendMode> blendMode);

    const std::vector<GraphicsCommand>& __commands() const { return commands_; }
    /// Adds a record as it is (no bounds kept): for renderers that replay part of a drawing.
    void __append(GraphicsCommand command) { add(std::move(command)); }
    /// Bumps with every change, so a renderer can keep what it built from the records.
    std::uint64_t __version() const { return version_; }
    /// Bounds of everything drawn, lines included; none when nothing is drawn.
    std::optional<geom::Rectangle> __bounds() const;

private:
    /// Records the command, made in its place in the list.
    template <class Command>
    void add(Command&& command) {
        commands_.emplace_back(std::forward<Command>(command));
        ++version_;
    }
    /// Widens the bounds, after the quads still owed to them (so they widen in the order drawn).
    void include(double x, double y, double pad);
    void includeNow(double x, double y, double pad) const;
    /// The owed quads' corners taken into the bounds.
    void settleBounds() const;
    void includeQuads(const std::vector<double>& rects, const std::vector<int>* indices,
                      const std::vector<double>* transforms) const;
    void includeBox(double x, double y, double width, double height);
    double linePad() const;
    /// A list from the spares of the last clear (empty, its capacity kept), else a new one.
    std::vector<double> spareList(const std::vector<double>& from);
    /// A snapshot from the spares of the last clear (its lists' storage kept), else a new one.
    ShaderSnapshot spareSnapshot();
    std::optional<ShaderSnapshot> drawSnapshot();

    std::vector<GraphicsCommand> commands_;
    std::uint64_t version_ = 0;
    // Widened late: drawQuads leaves its pass over the corners until the bounds are read (or
    // something else widens them), which most frames never do; they come out the same.
    mutable std::optional<geom::Rectangle> bounds_;
    /// The drawQuads commands whose corners the bounds do not take in yet, in order.
    mutable std::vector<std::size_t> quadsOwed_;
    /// The open fill was vouched for: the next draw plays with it as it is.
    bool fillVouched_ = false;
    double penX_ = 0, penY_ = 0;
    double lineThickness_ = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<Shader> shaderFill_;
    /// The command of the open shader fill.
    std::size_t shaderFillAt_ = 0;
    std::vector<std::vector<double>> spareLists_;
    std::vector<ShaderSnapshot> spareSnapshots_;
};

}  // namespace kit::display
