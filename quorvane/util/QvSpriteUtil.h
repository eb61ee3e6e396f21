#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/display/CapsStyle.h"
#include "kit/display/JointStyle.h"
#include "kit/display/LineScaleMode.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "runtime/Callback.h"

namespace kit::display {
class Graphics;
class Sprite;
}  // namespace kit::display
namespace runtime {
class Dynamic;
}
namespace quorvane {
class QvCamera;
class QvObject;
class QvSprite;
namespace math {
class QvBasePoint;
using QvPoint = QvBasePoint;
}  // namespace math
namespace effects {
class QvFlicker;
}
namespace tweens {
class QvTween;
}
}  // namespace quorvane

namespace quorvane::util {

/// How a traced shape is stroked. Absent fields are completed in the caller's record where the
/// drawing says so, so the caller sees the completed record after the call.
struct CanvasLineStyle {
    std::optional<double> thickness;
    std::optional<QvColor> color;
    std::optional<bool> pixelHinting;
    std::optional<kit::display::LineScaleMode> scaleMode;
    std::optional<kit::display::CapsStyle> capsStyle;
    std::optional<kit::display::JointStyle> jointStyle;
    std::optional<double> miterLimit;
};

/// How the canvas is rasterised into a sprite's pixels; completed in place like the line style.
struct CanvasDrawStyle {
    std::optional<kit::geom::Matrix> matrix;
    std::optional<kit::geom::ColorTransform> colorTransform;
    std::optional<kit::display::BlendMode> blendMode;
    std::optional<kit::geom::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

using LineStylePtr = std::shared_ptr<CanvasLineStyle>;
using DrawStylePtr = std::shared_ptr<CanvasDrawStyle>;

/// Static helpers that act on sprites: vector shapes traced on one shared canvas and rasterised
/// into the sprite's graphic (which every sprite showing that graphic then shows), alpha masks,
/// keeping a sprite on the screen or a camera's view, spacing objects out, and one-call flickers,
/// fades, tints and brightness. Nothing is kept between calls but the canvas; drawing is not
/// re-entrant. A sprite without a graphic is returned unchanged by the drawing operations.
class QvSpriteUtil {
public:
    QvSpriteUtil() = delete;

    using SpritePtr = std::shared_ptr<QvSprite>;
    using PositionFunction = std::function<void(QvObject*, double, double)>;
    using TweenCallback = runtime::Callback<void(tweens::QvTween&)>;
    using EaseFunction = runtime::Callback<double(double)>;
    using FlickerCallback = runtime::Callback<void(effects::QvFlicker*)>;

    /// The canvas every shape is traced on; never on a display list. Replacing either takes
    /// effect in every later call (flashGfx keeps its sprite alive).
    static std::shared_ptr<kit::display::Sprite> flashGfxSprite;
    static std::shared_ptr<kit::display::Graphics> flashGfx;

    // --- vector drawing (each returns the sprite)
    static QvSprite* drawLine(QvSprite* sprite, double startX, double startY, double endX, double endY,
                              const LineStylePtr& lineStyle = nullptr,
                              const DrawStylePtr& drawStyle = nullptr);
    static QvSprite* drawCurve(QvSprite* sprite, double startX, double startY, double controlX,
                               double controlY, double endX, double endY,
                               QvColor fillColor = QvColor::TRANSPARENT,
                               const LineStylePtr& lineStyle = nullptr,
                               const DrawStylePtr& drawStyle = nullptr);
    static QvSprite* drawRect(QvSprite* sprite, double x, double y, double width, double height,
                              QvColor fillColor = QvColor::WHITE, const LineStylePtr& lineStyle = nullptr,
                              const DrawStylePtr& drawStyle = nullptr);
    static QvSprite* drawRoundRect(QvSprite* sprite, double x, double y, double width, double height,
                                   double ellipseWidth, double ellipseHeight,
                                   QvColor fillColor = QvColor::WHITE,
                                   const LineStylePtr& lineStyle = nullptr,
                                   const DrawStylePtr& drawStyle = nullptr);
    static QvSprite* drawRoundRectComplex(QvSprite* sprite, double x, double y, double width, double height,
                                          double topLeftRadius, double topRightRadius,
                                          double bottomLeftRadius, double bottomRightRadius,
                                          QvColor fillColor = QvColor::WHITE,
                                          const LineStylePtr& lineStyle = nullptr,
                                          const DrawStylePtr& drawStyle = nullptr);
    /// A centre of exactly -1 on either axis is the frame's middle; a radius below 1 fits the frame.
    static QvSprite* drawCircle(QvSprite* sprite, double x = -1, double y = -1, double radius = -1,
                                QvColor fillColor = QvColor::WHITE, const LineStylePtr& lineStyle = nullptr,
                                const DrawStylePtr& drawStyle = nullptr);
    static QvSprite* drawEllipse(QvSprite* sprite, double x, double y, double width, double height,
                                 QvColor fillColor = QvColor::WHITE, const LineStylePtr& lineStyle = nullptr,
                                 const DrawStylePtr& drawStyle = nullptr);
    /// An isosceles triangle whose base and height are both `height`, apex up.
    static QvSprite* drawTriangle(QvSprite* sprite, double x, double y, double height,
                                  QvColor fillColor = QvColor::WHITE, const LineStylePtr& lineStyle = nullptr,
                                  const DrawStylePtr& drawStyle = nullptr);
    /// An open path through the vertices; weak vertices go back to their pool and the list keeps
    /// its order and length. An empty list draws nothing.
    static QvSprite* drawPolygon(QvSprite* sprite, std::vector<math::QvPoint*>& vertices,
                                 QvColor fillColor = QvColor::WHITE, const LineStylePtr& lineStyle = nullptr,
                                 const DrawStylePtr& drawStyle = nullptr);
    /// Every pixel of the graphic becomes the colour, alpha included.
    static QvSprite* fill(QvSprite* sprite, QvColor fillColor);

    /// beginDraw, tracing on flashGfx, endDraw: a custom shape. A fill colour of 0 means no fill.
    static void beginDraw(QvColor fillColor, const LineStylePtr& lineStyle = nullptr);
    static QvSprite* endDraw(QvSprite* sprite, const DrawStylePtr& drawStyle = nullptr);
    /// Rasterises whatever is on the canvas into the sprite and marks it dirty.
    static QvSprite* updateSpriteGraphic(QvSprite* sprite, const DrawStylePtr& drawStyle = nullptr);
    static void setLineStyle(const LineStylePtr& lineStyle);
    static LineStylePtr getDefaultLineStyle(const LineStylePtr& lineStyle = nullptr);

    // --- masks
    /// Null, with the output unchanged, when the source or the mask is no bitmap.
    static SpritePtr alphaMask(const SpritePtr& output, const runtime::Dynamic& source,
                               const runtime::Dynamic& mask);
    static SpritePtr alphaMaskQvSprite(QvSprite* sprite, QvSprite* mask, const SpritePtr& output);

    // --- placement (each returns the sprite)
    static QvSprite* screenWrap(QvSprite* sprite, bool wrapLeft = true, bool wrapRight = true,
                                bool wrapTop = true, bool wrapBottom = true);
    /// A maximum of 0 or less is the game's size; where the bounds cross the upper one wins.
    static QvSprite* bound(QvSprite* sprite, double minX = 0, double maxX = 0, double minY = 0,
                           double maxY = 0);
    static QvSprite* cameraWrap(QvSprite* sprite, QvCamera* camera = nullptr,
                                QvDirectionFlags edges = QvDirectionFlags::ANY);
    static QvSprite* cameraBound(QvSprite* sprite, QvCamera* camera = nullptr,
                                 QvDirectionFlags edges = QvDirectionFlags::ANY);
    /// An empty list does nothing.
    static void space(const std::vector<QvObject*>& objects, double startX, double startY,
                      std::optional<double> horizontalSpacing = std::nullopt,
                      std::optional<double> verticalSpacing = std::nullopt, bool spaceFromBounds = false,
                      const PositionFunction& position = nullptr);

    // --- flicker, fades and tints
    static effects::QvFlicker* flicker(const std::shared_ptr<QvObject>& object, double duration = 1,
                                       double interval = 0.04, bool endVisibility = true,
                                       bool forceRestart = true,
                                       const FlickerCallback& completionCallback = nullptr,
                                       const FlickerCallback& progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<QvObject>& object);
    static std::shared_ptr<QvObject> stopFlickering(const std::shared_ptr<QvObject>& object);
    /// The tweens hold the sprite weakly: a sprite dropped mid-fade is left alone.
    static SpritePtr fadeIn(const SpritePtr& sprite, double duration = 1,
                            std::optional<bool> resetAlpha = std::nullopt,
                            const TweenCallback& onComplete = nullptr);
    static SpritePtr fadeOut(const SpritePtr& sprite, double duration = 1,
                             const TweenCallback& onComplete = nullptr);
    static void alphaTween(QvSprite* sprite, double value);
    /// The tint's alpha is its strength; an alpha of 0 removes any tint.
    static void setTint(QvSprite* sprite, QvColor tint);
    static SpritePtr flashTint(const SpritePtr& sprite, QvColor color = QvColor::WHITE, double duration = 0.5,
                               const EaseFunction& func = nullptr,
                               const runtime::Callback<void()>& onComplete = nullptr);
    /// 1 white, 0 unchanged, -1 black; beyond ±1 is not clamped.
    static void setBrightness(QvSprite* sprite, double brightness);
};

}  // namespace quorvane::util
