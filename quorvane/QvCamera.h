#pragma once

#include <memory>
#include <optional>

#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"
#include "kit/display/BlendMode.h"
#include "kit/display/DisplayObject.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/QvBasic.h"
#include "quorvane/QvCameraFollowStyle.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/util/QvAxes.h"
#include "runtime/Callback.h"

namespace kit::display {
class Bitmap;
class BitmapData;
class Graphics;
class Sprite;
}  // namespace kit::display
namespace kit::geom {
class ColorTransform;
}
namespace quorvane::math {
class QvBasePoint;
using QvPoint = QvBasePoint;
class QvRect;
}  // namespace quorvane::math
namespace quorvane::graphics {
class QvGraphic;
}
namespace quorvane::graphics::frames {
class QvFrame;
}
namespace quorvane::graphics::tile {
class QvDrawBaseItem;
class QvDrawQuadsItem;
class QvDrawTrianglesItem;
class QvGraphicsShader;
}  // namespace quorvane::graphics::tile

namespace quorvane {

class QvObject;
class QvSprite;

/// A view of the world: a rectangle of the game screen (game pixels), a scroll position in the world,
/// a zoom, a follow target, flash, fade and shake effects and a render target. In blit mode sprites
/// are drawn at once into `buffer`; in tile mode they only join batches of the draw stack, which
/// `render` hands to `canvas` once a frame. The camera never decides when it is drawn or updated:
/// the camera front end does. Its drawing scratch objects are class-wide: nothing here is re-entrant.
class QvCamera : public QvBasic {
    QV_OBJECT
    using Callback = runtime::Callback<void()>;
    using BlendMode = std::optional<kit::display::BlendMode>;
    using Shader = std::shared_ptr<graphics::tile::QvGraphicsShader>;

    /// Width or height below 1: as much as fills the game screen at the zoom; zoom 0: defaultZoom.
    explicit QvCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    ~QvCamera() override;

    static double defaultZoom;
    /// The default draw cameras: the camera front end's default list, or a group's own list while
    /// the group's members draw. Null counts as an empty list.
    inline static std::shared_ptr<QvCameraList> _defaultCameras;
    static std::shared_ptr<QvCameraList> get_defaultCameras() { return _defaultCameras; }
    static std::shared_ptr<QvCameraList> set_defaultCameras(const std::shared_ptr<QvCameraList>& value);

    /// Model and view.
    double set_x(double value);
    double set_y(double value);
    void setPosition(double x = 0, double y = 0);
    /// Values below 1 or equal to the current one are ignored; both return the value given.
    int set_width(int value);
    int set_height(int value);
    void setSize(int width, int height);
    double set_zoom(double value);
    void setScale(double x, double y);
    void onResize();
    void calcMarginX();
    void calcMarginY();
    math::QvRect* getViewMarginRect(math::QvRect* rect = nullptr);
    static double safeGetX(const math::QvPoint* point, double defaultValue);
    static double safeGetY(const math::QvPoint* point, double defaultValue);
    /// Stores the value bounded to 0..1; the render display gets it unbounded.
    double set_alpha(double value);
    double set_angle(double value);
    int set_color(int value);
    bool set_antialiasing(bool value);
    bool set_visible(bool value) override;
    /// Scroll bounds, target and deadzone only.
    QvCamera* copyFrom(QvCamera& other);
    void destroy() override;
    void updateScrollRect();
    void updateFlashOffset();
    void updateFlashSpritePosition();
    void updateInternalSpritePositions();

    /// A camera has no cameras: these throw.
    std::shared_ptr<QvCamera> get_camera() override;
    std::shared_ptr<QvCamera> set_camera(const std::shared_ptr<QvCamera>& value) override;
    std::shared_ptr<QvCameraList> get_cameras() override;
    std::shared_ptr<QvCameraList> set_cameras(const std::shared_ptr<QvCameraList>& value) override;

    double get_viewMarginLeft() const { return viewMarginX; }
    double get_viewMarginTop() const { return viewMarginY; }
    double get_viewMarginRight() const { return width - viewMarginX; }
    double get_viewMarginBottom() const { return height - viewMarginY; }
    double get_viewWidth() const { return width - 2 * viewMarginX; }
    double get_viewHeight() const { return height - 2 * viewMarginY; }
    double get_viewX() const;
    double get_viewY() const;
    double get_viewLeft() const { return get_viewX(); }
    double get_viewTop() const { return get_viewY(); }
    double get_viewRight() const;
    double get_viewBottom() const;

    /// Follow and scrolling.
    void follow(const std::shared_ptr<QvObject>& target,
                std::optional<QvCameraFollowStyle> style = QvCameraFollowStyle::LOCKON, double lerp = 1);
    void update(double elapsed) override;
    void updateFollow();
    void updateLerp(double elapsed);
    math::QvPoint* bindScrollPos(math::QvPoint* scrollPos);
    void updateScroll();
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0,
                             bool updateWorld = false);
    /// Without a target it does nothing.
    void snapToTarget();
    void focusOn(math::QvPoint* point);

    /// Coordinate conversions. A missing result point is a new pooled one the caller owns.
    math::QvPoint* worldToViewHelper(double worldX, double worldY, double scrollFactorX = 1,
                                     double scrollFactorY = 1, math::QvPoint* result = nullptr);
    double worldToViewX(double worldX, double scrollFactor = 1) const;
    double worldToViewY(double worldY, double scrollFactor = 1) const;
    math::QvPoint* viewToWorldHelper(double viewX, double viewY, double scrollFactorX = 1,
                                     double scrollFactorY = 1, math::QvPoint* result = nullptr);
    double viewToWorldX(double viewX, double scrollFactor = 1) const;
    double viewToWorldY(double viewY, double scrollFactor = 1) const;
    math::QvPoint* gameToViewHelper(double gameX, double gameY, math::QvPoint* result = nullptr);
    double gameToViewX(double gameX) const;
    double gameToViewY(double gameY) const;
    math::QvPoint* viewToGameHelper(double viewX, double viewY, math::QvPoint* result = nullptr);
    double viewToGameX(double viewX) const;
    double viewToGameY(double viewY) const;
    math::QvRect* transformRect(math::QvRect* rect);
    math::QvPoint* transformPoint(math::QvPoint* point);
    math::QvPoint* transformVector(math::QvPoint* vector);
    kit::display::DisplayObject* transformObject(kit::display::DisplayObject* object);
    /// Strict on every side; a weak argument goes back to its pool whatever the answer.
    bool containsPoint(math::QvPoint* point, double width = 0, double height = 0);
    bool containsRect(math::QvRect* rect);

    /// Effects.
    void flash(int color = static_cast<int>(0xFFFFFFFFu), double duration = 1,
               const Callback& onComplete = {}, bool force = false);
    void fade(int color = static_cast<int>(0xFF000000u), double duration = 1, bool fadeIn = false,
              const Callback& onComplete = {}, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, const Callback& onComplete = {},
               bool force = true, util::QvAxes axes = util::QvAxes::XY);
    void stopFlash();
    void stopFade();
    void stopShake();
    void stopFX();
    void completeFade();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void updateShake(double elapsed);
    void fill(int color, bool blendAlpha = true, double fxAlpha = 1,
              kit::display::Graphics* graphics = nullptr);
    void drawFX();

    /// Draw stack.
    graphics::tile::QvDrawQuadsItem* startQuadBatch(graphics::QvGraphic* graphic, bool colored,
                                                    bool hasColorOffsets = false,
                                                    BlendMode blend = std::nullopt, bool smooth = false,
                                                    const Shader& shader = nullptr);
    /// An absent offset flag never matches the last batch.
    graphics::tile::QvDrawTrianglesItem* startTrianglesBatch(
        graphics::QvGraphic* graphic, bool smoothing = false, bool isColored = false,
        BlendMode blend = std::nullopt, std::optional<bool> hasColorOffsets = std::nullopt,
        const Shader& shader = nullptr);
    graphics::tile::QvDrawTrianglesItem* getNewDrawTrianglesItem(
        graphics::QvGraphic* graphic, bool smoothing = false, bool isColored = false,
        BlendMode blend = std::nullopt, std::optional<bool> hasColorOffsets = std::nullopt,
        const Shader& shader = nullptr);
    void clearDrawStack();
    void render();
    /// Tile mode needs the frame, blit mode the pixels; without them nothing is drawn.
    void drawPixels(graphics::frames::QvFrame* frame, kit::display::BitmapData* pixels,
                    const math::QvMatrix& matrix, const kit::geom::ColorTransform* transform = nullptr,
                    BlendMode blend = std::nullopt, bool smoothing = false, const Shader& shader = nullptr);
    void copyPixels(graphics::frames::QvFrame* frame, kit::display::BitmapData* pixels,
                    const kit::geom::Rectangle& sourceRect, const kit::geom::Point& destPoint,
                    const kit::geom::ColorTransform* transform = nullptr, BlendMode blend = std::nullopt,
                    bool smoothing = false, const Shader& shader = nullptr);
    void drawTriangles(graphics::QvGraphic* graphic, const kit::_Vector::FloatVector& vertices,
                       const kit::_Vector::IntVector& indices, const kit::_Vector::FloatVector& uvtData,
                       const kit::_Vector::IntVector* colors = nullptr, math::QvPoint* position = nullptr,
                       BlendMode blend = std::nullopt, bool repeat = false, bool smoothing = false,
                       const kit::geom::ColorTransform* transform = nullptr, const Shader& shader = nullptr);
    void checkResize();
    void updateBlitMatrix();

    double x = 0;
    double y = 0;
    double scaleX = 0;
    double scaleY = 0;
    double totalScaleX = 0;
    double totalScaleY = 0;
    std::optional<QvCameraFollowStyle> style;
    std::shared_ptr<QvObject> target;
    math::QvPoint* targetOffset = nullptr;
    double followLerp = 1;
    math::QvRect* deadzone = nullptr;
    std::optional<double> minScrollX;
    std::optional<double> maxScrollX;
    std::optional<double> minScrollY;
    std::optional<double> maxScrollY;
    math::QvPoint* scroll = nullptr;
    std::shared_ptr<kit::display::BitmapData> buffer;
    int bgColor = 0;
    std::shared_ptr<QvSprite> screen;
    bool useBgAlphaBlending = false;
    std::shared_ptr<kit::display::Sprite> flashSprite;
    bool pixelPerfectRender = false;
    /// Absent: follow pixelPerfectRender.
    std::optional<bool> pixelPerfectShake;
    int width = 0;
    int height = 0;
    double zoom = 0;
    double viewMarginX = 0;
    double viewMarginY = 0;
    math::QvMatrix _blitMatrix;
    bool _useBlitMatrix = false;
    double alpha = 1;
    double angle = 0;
    int color = static_cast<int>(0xFFFFFFFFu);
    bool antialiasing = false;
    math::QvPoint* followLead = nullptr;
    bool filtersEnabled = true;
    kit::geom::Rectangle _flashRect;
    kit::geom::Point _flashPoint;
    math::QvPoint* _flashOffset = nullptr;
    int _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    Callback _fxFlashComplete;
    double _fxFlashAlpha = 0;
    int _fxFadeColor = 0;
    math::QvPoint* _lastTargetPosition = nullptr;
    math::QvPoint* _scrollTarget = nullptr;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    Callback _fxFadeComplete;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    Callback _fxShakeComplete;
    util::QvAxes _fxShakeAxes = util::QvAxes::XY;
    math::QvPoint* _point = nullptr;
    std::optional<kit::display::DisplayObject::FilterList> filters;
    double initialZoom = 1;
    std::shared_ptr<kit::display::BitmapData> _fill;
    std::shared_ptr<kit::display::Bitmap> _flashBitmap;
    std::shared_ptr<kit::display::Sprite> _scrollRect;
    math::QvRect* _bounds = nullptr;
    std::shared_ptr<kit::display::Sprite> canvas;
    math::QvMatrix _helperMatrix;
    kit::geom::Point _helperPoint;
    graphics::tile::QvDrawBaseItem* _currentDrawItem = nullptr;
    graphics::tile::QvDrawBaseItem* _headOfDrawStack = nullptr;
    graphics::tile::QvDrawQuadsItem* _headTiles = nullptr;
    graphics::tile::QvDrawTrianglesItem* _headTriangles = nullptr;

    /// Class-wide drawing scratch and recycle lists, shared by every camera.
    static kit::_Vector::FloatVector drawVertices;
    static std::shared_ptr<kit::display::Sprite> trianglesSprite();
    static math::QvPoint* renderPoint();
    static math::QvRect* renderRect();
    static graphics::tile::QvDrawQuadsItem* _storageTilesHead;
    static graphics::tile::QvDrawTrianglesItem* _storageTrianglesHead;

private:
    kit::display::DisplayObject* renderDisplay() const;
    static void dispatchResized(QvCamera* camera);
};

}  // namespace quorvane
