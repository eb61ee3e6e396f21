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
    /// Line width in pixels; 1 when absent (written back).
    std::optional<double> thickness;
    /// 0xAARRGGBB; black when absent (not written back), white for drawLine and drawCurve.
    std::optional<QvColor> color;
    /// The kit stroke's pixel hinting; false when absent (written back).
    std::optional<bool> pixelHinting;
    /// How the thickness scales with the shape; the kit's default when absent.
    std::optional<kit::display::LineScaleMode> scaleMode;
    /// The shape of line ends; the kit's default when absent.
    std::optional<kit::display::CapsStyle> capsStyle;
    /// The shape of corners; the kit's default when absent.
    std::optional<kit::display::JointStyle> jointStyle;
    /// How far a mitred corner may reach, in line widths; 3 when absent (written back).
    std::optional<double> miterLimit;
};

/// How the canvas is rasterised into a sprite's pixels; completed in place like the line style.
struct CanvasDrawStyle {
    /// Maps canvas coordinates into the sprite's pixels; identity when absent.
    std::optional<kit::geom::Matrix> matrix;
    /// Applied to the shape as it is drawn; none when absent.
    std::optional<kit::geom::ColorTransform> colorTransform;
    /// How the shape combines with the pixels already there; normal when absent.
    std::optional<kit::display::BlendMode> blendMode;
    /// Only pixels inside it are drawn; the whole bitmap when absent.
    std::optional<kit::geom::Rectangle> clipRect;
    /// Interpolates instead of taking the nearest pixel; false when absent (written back).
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

    /// A shared sprite, as the tween-driven helpers take it (their tweens hold it weakly).
    using SpritePtr = std::shared_ptr<QvSprite>;
    /// Places one object of space at (x, y) instead of space setting its x and y.
    using PositionFunction = std::function<void(QvObject*, double, double)>;
    /// Called with the fade's tween when it completes.
    using TweenCallback = runtime::Callback<void(tweens::QvTween&)>;
    /// flashTint's curve: the tween's progress 0 to 1 mapped to a factor on the tint's strength.
    using EaseFunction = runtime::Callback<double(double)>;
    /// Called with the flicker: on completion after its last turn, on progress after every turn.
    using FlickerCallback = runtime::Callback<void(effects::QvFlicker*)>;

    /// The canvas every shape is traced on; never on a display list. Replacing either takes
    /// effect in every later call (flashGfx keeps its sprite alive).
    static std::shared_ptr<kit::display::Sprite> flashGfxSprite;
    /// The canvas's graphics: trace a custom shape on it between beginDraw and endDraw.
    static std::shared_ptr<kit::display::Graphics> flashGfx;

    // --- vector drawing (each returns the sprite)
    /// A line from start to end in the sprite's pixels, stroked with the line style; absent colour and
    /// thickness become white and 1 (getDefaultLineStyle).
    static QvSprite* drawLine(QvSprite* sprite, double startX, double startY, double endX, double endY,
                              const LineStylePtr& lineStyle = nullptr,
                              const DrawStylePtr& drawStyle = nullptr);
    /// A quadratic curve from start to end, pulled towards the control point, stroked as drawLine; a
    /// fill colour other than 0 fills between the curve and its chord.
    static QvSprite* drawCurve(QvSprite* sprite, double startX, double startY, double controlX,
                               double controlY, double endX, double endY,
                               QvColor fillColor = QvColor::TRANSPARENT,
                               const LineStylePtr& lineStyle = nullptr,
                               const DrawStylePtr& drawStyle = nullptr);
    /// A rectangle filled with fillColor (0: no fill) and stroked only when a line style is given.
    static QvSprite* drawRect(QvSprite* sprite, double x, double y, double width, double height,
                              QvColor fillColor = QvColor::WHITE, const LineStylePtr& lineStyle = nullptr,
                              const DrawStylePtr& drawStyle = nullptr);
    /// drawRect with corners rounded by an ellipse of ellipseWidth × ellipseHeight.
    static QvSprite* drawRoundRect(QvSprite* sprite, double x, double y, double width, double height,
                                   double ellipseWidth, double ellipseHeight,
                                   QvColor fillColor = QvColor::WHITE,
                                   const LineStylePtr& lineStyle = nullptr,
                                   const DrawStylePtr& drawStyle = nullptr);
    /// drawRect with each corner rounded by its own radius.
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
    /// The ellipse inside the box at (x, y) of width × height, filled and stroked as drawRect.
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
    /// Closes the fill and rasterises the canvas into the sprite (updateSpriteGraphic).
    static QvSprite* endDraw(QvSprite* sprite, const DrawStylePtr& drawStyle = nullptr);
    /// Rasterises whatever is on the canvas into the sprite and marks it dirty.
    static QvSprite* updateSpriteGraphic(QvSprite* sprite, const DrawStylePtr& drawStyle = nullptr);
    /// Applies a line style to the shape being traced, completing it as beginDraw does; null changes
    /// nothing.
    static void setLineStyle(const LineStylePtr& lineStyle);
    /// The line style of drawLine and drawCurve: the one given, its absent thickness and colour set to
    /// 1 and white, or a new such style for none.
    static LineStylePtr getDefaultLineStyle(const LineStylePtr& lineStyle = nullptr);

    // --- masks
    /// Null, with the output unchanged, when the source or the mask is no bitmap.
    static SpritePtr alphaMask(const SpritePtr& output, const runtime::Dynamic& source,
                               const runtime::Dynamic& mask);
    /// Gives output a copy of the sprite's current frame with the mask's alpha channel; returns output,
    /// unchanged when either has no pixels.
    static SpritePtr alphaMaskQvSprite(QvSprite* sprite, QvSprite* mask, const SpritePtr& output);

    // --- placement (each returns the sprite)
    /// Moves a sprite that has left the game screen to the opposite edge, for each edge allowed: past the
    /// left or top once half its frame is out, past the right or bottom once its corner is. No camera
    /// is taken into account.
    static QvSprite* screenWrap(QvSprite* sprite, bool wrapLeft = true, bool wrapRight = true,
                                bool wrapTop = true, bool wrapBottom = true);
    /// A maximum of 0 or less is the game's size; where the bounds cross the upper one wins.
    static QvSprite* bound(QvSprite* sprite, double minX = 0, double maxX = 0, double minY = 0,
                           double maxY = 0);
    /// Moves a sprite wholly past one of the given edges of the camera's view (its view margins
    /// applied) to the opposite edge; no camera: the sprite's default one.
    static QvSprite* cameraWrap(QvSprite* sprite, QvCamera* camera = nullptr,
                                QvDirectionFlags edges = QvDirectionFlags::ANY);
    /// Pushes a sprite back inside the camera's view (its view margins applied) at each given edge it
    /// crosses; no camera: the sprite's default one.
    static QvSprite* cameraBound(QvSprite* sprite, QvCamera* camera = nullptr,
                                 QvDirectionFlags edges = QvDirectionFlags::ANY);
    /// An empty list does nothing.
    static void space(const std::vector<QvObject*>& objects, double startX, double startY,
                      std::optional<double> horizontalSpacing = std::nullopt,
                      std::optional<double> verticalSpacing = std::nullopt, bool spaceFromBounds = false,
                      const PositionFunction& position = nullptr);

    // --- flicker, fades and tints
    /// QvFlicker::flicker: turns the object's visibility over every interval seconds for duration
    /// seconds, then leaves it at endVisibility.
    static effects::QvFlicker* flicker(const std::shared_ptr<QvObject>& object, double duration = 1,
                                       double interval = 0.04, bool endVisibility = true,
                                       bool forceRestart = true,
                                       const FlickerCallback& completionCallback = nullptr,
                                       const FlickerCallback& progressCallback = nullptr);
    /// Whether a flicker runs on the object.
    static bool isFlickering(const std::shared_ptr<QvObject>& object);
    /// Stops the object's flicker, leaving it visible; returns the object.
    static std::shared_ptr<QvObject> stopFlickering(const std::shared_ptr<QvObject>& object);
    /// The tweens hold the sprite weakly: a sprite dropped mid-fade is left alone.
    static SpritePtr fadeIn(const SpritePtr& sprite, double duration = 1,
                            std::optional<bool> resetAlpha = std::nullopt,
                            const TweenCallback& onComplete = nullptr);
    /// Tweens the sprite's alpha from where it is to 0 over duration seconds.
    static SpritePtr fadeOut(const SpritePtr& sprite, double duration = 1,
                             const TweenCallback& onComplete = nullptr);
    /// Sets the sprite's alpha: the step the fades run.
    static void alphaTween(QvSprite* sprite, double value);
    /// The tint's alpha is its strength; an alpha of 0 removes any tint.
    static void setTint(QvSprite* sprite, QvColor tint);
    /// Tints the sprite with the colour, then lets the tint fade out over duration seconds: its strength
    /// is func(progress) × the colour's alpha, func by default a quarter circle from 1 down to 0.
    /// onComplete runs once, at the end.
    static SpritePtr flashTint(const SpritePtr& sprite, QvColor color = QvColor::WHITE, double duration = 0.5,
                               const EaseFunction& func = nullptr,
                               const runtime::Callback<void()>& onComplete = nullptr);
    /// 1 white, 0 unchanged, -1 black; beyond ±1 is not clamped.
    static void setBrightness(QvSprite* sprite, double brightness);
};

}  // namespace quorvane::util
