#pragma once

// QvCamera's members live in four files, one concern each: QvCamera.cpp the model and the view
// (making and destroying it, position, size, zoom and scale, the look of its display objects, its
// update, following a target within the scroll bounds, the conversions between world, view and
// game coordinates, the tests of what it shows, the default cameras); QvCameraDrawing.cpp the
// drawing of frames and triangles in both render modes, the class-wide scratch objects it draws
// with, blit mode's buffer kept to the camera's size and its matrix; QvCameraDrawStack.cpp tile
// mode's batches, kept for the next frame once drawn, and `render`, which draws them;
// QvCameraEffects.cpp flash, fade and shake, their updates and the fills that show them.

#include <memory>
#include <optional>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/QvBasic.h"
#include "quorvane/QvCameraEffectDefaults.h"
#include "quorvane/QvCameraFollowStyle.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/util/QvAxes.h"
#include "runtime/Callback.h"

namespace kit::_Vector {
class FloatVector;
class IntVector;
}  // namespace kit::_Vector
namespace kit::display {
class Bitmap;
class BitmapData;
class DisplayObject;
class Graphics;
class Sprite;
}  // namespace kit::display
namespace kit::filters {
class BitmapFilter;
}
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

/// A view of the world: a rectangle of the game screen, a scroll position in the world, a zoom, a
/// follow target, flash, fade and shake effects and a render target. In blit mode sprites are drawn
/// at once into `buffer`; in tile mode they only join batches of the draw stack, which `render`
/// hands to `canvas` once a frame. The camera never decides when it is drawn or updated: the camera
/// front end does. Its drawing scratch objects are class-wide: nothing here is re-entrant.
///
/// `width` and `height` are the view before zoom: how many world pixels the camera shows across and
/// down at the zoom it was made with. On the game screen it covers `width` × `initialZoom` by
/// `height` × `initialZoom` game pixels from (`x`, `y`). So a minimap showing 640 × 480 world pixels
/// in 80 × 60 game pixels is `QvCamera(236, 4, 640, 480, 0.125)`; `QvCamera(236, 4, 80, 60, 0.125)`
/// is a 10 × 7.5 pixel speck showing 80 × 60 world pixels. A later `set_zoom` zooms the view inside
/// the same rectangle.
///
/// A camera is shown once QvG::cameras adds it (system::frontEnds::CameraFrontEnd::add). Every state
/// switch removes and destroys every camera and starts the next state with one new main camera,
/// QvG::camera, so a state adds its own cameras in its `create`. The task page \ref cameras shows a
/// minimap.
class QvCamera : public QvBasic {
    QV_OBJECT
    /// Told when an effect (flash, fade, shake) ends.
    using Callback = runtime::Callback<void()>;
    /// How a batch is blended (none: normal).
    using BlendMode = std::optional<kit::display::BlendMode>;
    /// A shader a batch is drawn with.
    using Shader = std::shared_ptr<graphics::tile::QvGraphicsShader>;

    /// A camera at (x, y) on the game screen, in game pixels, showing width × height world pixels
    /// (the view before zoom) enlarged zoom times: it covers width × zoom by height × zoom game
    /// pixels. A width or height below 1 is as much as fills the game screen at the zoom
    /// (ceil(QvG::width / zoom) by ceil(QvG::height / zoom)); zoom 0 is defaultZoom. Its background
    /// starts as the main camera's (opaque black without one).
    explicit QvCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    ~QvCamera() override;

    /// The zoom of cameras made with a zoom of 0.
    static double defaultZoom;
    /// The default draw cameras: the camera front end's default list, or a group's own list while
    /// the group's members draw. Null counts as an empty list.
    inline static std::shared_ptr<QvCameraList> _defaultCameras;
    /// The cameras objects draw to when they have none of their own.
    static std::shared_ptr<QvCameraList> get_defaultCameras() { return _defaultCameras; }
    /// Sets the cameras objects draw to when they have none of their own.
    static std::shared_ptr<QvCameraList> set_defaultCameras(const std::shared_ptr<QvCameraList>& value);

    // --- model and view
    /// Moves the camera's left edge on the game screen, in game pixels.
    double set_x(double value);
    /// Moves the camera's top edge on the game screen, in game pixels.
    double set_y(double value);
    /// Places the camera on the game screen.
    void setPosition(double x = 0, double y = 0);
    /// The view's width before zoom, in world pixels: the camera then covers value × initialZoom
    /// game pixels across. A value below 1 or the current width is ignored; both setters return the
    /// value given.
    int set_width(int value);
    /// The view's height before zoom, in world pixels: value × initialZoom game pixels down.
    int set_height(int value);
    /// Sets both sides of the view before zoom, width first.
    void setSize(int width, int height);
    /// How many game pixels a world pixel covers; 0 gives defaultZoom. The camera's rectangle on the
    /// game screen stays as it was made: a larger zoom than initialZoom shows less of the world in it,
    /// a smaller one more.
    double set_zoom(double value);
    /// Zooms each axis apart.
    void setScale(double x, double y);
    /// Fits the camera's display to a new game or window size.
    void onResize();
    /// The horizontal view margin from the zoom.
    void calcMarginX();
    /// The vertical view margin from the zoom.
    void calcMarginY();
    /// The part of the camera's area the world shows in, in camera pixels.
    math::QvRect* getViewMarginRect(math::QvRect* rect = nullptr);
    /// A point's x, or a default for none.
    static double safeGetX(const math::QvPoint* point, double defaultValue);
    /// A point's y, or a default for none.
    static double safeGetY(const math::QvPoint* point, double defaultValue);
    /// Stores the value bounded to 0..1; the render display gets it unbounded.
    double set_alpha(double value);
    /// Turns the camera's picture, in degrees.
    double set_angle(double value);
    /// Tints the camera's picture (RGB).
    int set_color(int value);
    /// Smooths the camera's picture when zoomed or turned.
    bool set_antialiasing(bool value);
    bool set_visible(bool value) override;
    /// Scroll bounds, target and deadzone only.
    QvCamera* copyFrom(QvCamera& other);
    void destroy() override;
    /// Fits the camera's clip to its size and margins.
    void updateScrollRect();
    /// Places the flash over the camera.
    void updateFlashOffset();
    /// Places the flash layer at the camera's margins.
    void updateFlashSpritePosition();
    /// Places the camera's own layers after a size or zoom change.
    void updateInternalSpritePositions();

    /// A camera has no cameras: these throw.
    std::shared_ptr<QvCamera> get_camera() override;
    std::shared_ptr<QvCamera> set_camera(const std::shared_ptr<QvCamera>& value) override;
    std::shared_ptr<QvCameraList> get_cameras() override;
    std::shared_ptr<QvCameraList> set_cameras(const std::shared_ptr<QvCameraList>& value) override;

    /// The left edge of the view, in camera pixels.
    double get_viewMarginLeft() const { return viewMarginX; }
    /// The top edge of the view, in camera pixels.
    double get_viewMarginTop() const { return viewMarginY; }
    /// The right edge of the view, in camera pixels.
    double get_viewMarginRight() const { return width - viewMarginX; }
    /// The bottom edge of the view, in camera pixels.
    double get_viewMarginBottom() const { return height - viewMarginY; }
    /// The width of the world the camera shows.
    double get_viewWidth() const { return width - 2 * viewMarginX; }
    /// The height of the world the camera shows.
    double get_viewHeight() const { return height - 2 * viewMarginY; }
    /// The world x at the view's left edge.
    double get_viewX() const;
    /// The world y at the view's top edge.
    double get_viewY() const;
    /// The world x at the view's left edge.
    double get_viewLeft() const { return get_viewX(); }
    /// The world y at the view's top edge.
    double get_viewTop() const { return get_viewY(); }
    /// The world x at the view's right edge.
    double get_viewRight() const;
    /// The world y at the view's bottom edge.
    double get_viewBottom() const;

    // --- follow and scrolling
    /// Follows the target from the next update on: the view scrolls as little as keeps the target
    /// (its top-left corner plus targetOffset) inside `deadzone`, moving lerp of the remaining way
    /// each 60th of a second (1: at once). Builds `deadzone` for the style from the camera's width and
    /// height and the target's size as they are now, in view pixels: LOCKON a box the target's
    /// size, centred across and a quarter of its height above the middle; PLATFORMER, TOPDOWN and
    /// TOPDOWN_TIGHT larger boxes about the middle; SCREEN_BY_SCREEN the whole view, which then jumps
    /// a view at a time; NO_DEAD_ZONE none, the target's middle kept at the view's. The deadzone it
    /// replaces, one of your own too, goes back to its pool. A null target stops the following.
    void follow(const std::shared_ptr<QvObject>& target,
                std::optional<QvCameraFollowStyle> style = QvCameraFollowStyle::LOCKON, double lerp = 1);
    void update(double elapsed) override;
    /// Scrolls toward the target as the follow style says.
    void updateFollow();
    /// Moves the scroll toward where updateFollow wants it, at followLerp.
    void updateLerp(double elapsed);
    /// A scroll position kept inside the scroll bounds.
    math::QvPoint* bindScrollPos(math::QvPoint* scrollPos);
    /// Keeps the scroll inside the scroll bounds.
    void updateScroll();
    /// The scroll bounds on each side (none: no bound).
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    /// Keeps the view inside a world rectangle (and makes it the world bounds, when asked).
    void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0,
                             bool updateWorld = false);
    /// Without a target it does nothing.
    void snapToTarget();
    /// Centres the view on a world point.
    void focusOn(math::QvPoint* point);

    // --- coordinate conversions: a missing result point is a new pooled one the caller owns
    /// A world point as seen in the view, for an object of those scroll factors.
    math::QvPoint* worldToViewHelper(double worldX, double worldY, double scrollFactorX = 1,
                                     double scrollFactorY = 1, math::QvPoint* result = nullptr);
    /// A world x as seen in the view, for an object of that scroll factor.
    double worldToViewX(double worldX, double scrollFactor = 1) const;
    /// A world y as seen in the view, for an object of that scroll factor.
    double worldToViewY(double worldY, double scrollFactor = 1) const;
    /// A point of the view as a world point.
    math::QvPoint* viewToWorldHelper(double viewX, double viewY, double scrollFactorX = 1,
                                     double scrollFactorY = 1, math::QvPoint* result = nullptr);
    /// A view x as a world x.
    double viewToWorldX(double viewX, double scrollFactor = 1) const;
    /// A view y as a world y.
    double viewToWorldY(double viewY, double scrollFactor = 1) const;
    /// A point of the game screen as a point of the view.
    math::QvPoint* gameToViewHelper(double gameX, double gameY, math::QvPoint* result = nullptr);
    /// A game screen x as a view x.
    double gameToViewX(double gameX) const;
    /// A game screen y as a view y.
    double gameToViewY(double gameY) const;
    /// A point of the view as a point of the game screen.
    math::QvPoint* viewToGameHelper(double viewX, double viewY, math::QvPoint* result = nullptr);
    /// A view x as a game screen x.
    double viewToGameX(double viewX) const;
    /// A view y as a game screen y.
    double viewToGameY(double viewY) const;
    /// A rectangle of the view moved and scaled into the camera's picture.
    math::QvRect* transformRect(math::QvRect* rect);
    /// A point of the view moved and scaled into the camera's picture.
    math::QvPoint* transformPoint(math::QvPoint* point);
    /// A vector of the view scaled into the camera's picture.
    math::QvPoint* transformVector(math::QvPoint* vector);
    /// Moves and scales a display object into the camera's picture.
    kit::display::DisplayObject* transformObject(kit::display::DisplayObject* object);
    /// Strict on every side; a weak argument goes back to its pool whatever the answer.
    bool containsPoint(math::QvPoint* point, double width = 0, double height = 0);
    /// Whether a rectangle of the view overlaps the camera's picture.
    bool containsRect(math::QvRect* rect);

    // --- effects
    /// Flashes the picture with an ARGB colour that fades out over seconds; a flash under way keeps
    /// on unless forced.
    void flash(int color = QvCameraEffectDefaults::FLASH_COLOR,
               double duration = QvCameraEffectDefaults::FLASH_DURATION, const Callback& onComplete = {},
               bool force = QvCameraEffectDefaults::FLASH_FORCE);
    /// Fades the picture to a colour over seconds (or from it, fading in).
    void fade(int color = QvCameraEffectDefaults::FADE_COLOR,
              double duration = QvCameraEffectDefaults::FADE_DURATION,
              bool fadeIn = QvCameraEffectDefaults::FADE_IN, const Callback& onComplete = {},
              bool force = QvCameraEffectDefaults::FADE_FORCE);
    /// Shakes the view by a share of its size for seconds.
    void shake(double intensity = QvCameraEffectDefaults::SHAKE_INTENSITY,
               double duration = QvCameraEffectDefaults::SHAKE_DURATION, const Callback& onComplete = {},
               bool force = QvCameraEffectDefaults::SHAKE_FORCE,
               util::QvAxes axes = QvCameraEffectDefaults::SHAKE_AXES);
    /// Ends a flash at once.
    void stopFlash();
    /// Ends a fade at once, the picture clear.
    void stopFade();
    /// Ends a shake at once.
    void stopShake();
    /// Ends every effect at once.
    void stopFX();
    /// Ends a fade as if it ran out.
    void completeFade();
    /// Advances a flash.
    void updateFlash(double elapsed);
    /// Advances a fade.
    void updateFade(double elapsed);
    /// Advances a shake.
    void updateShake(double elapsed);
    /// Fills the camera's picture with a colour.
    void fill(int color, bool blendAlpha = true, double fxAlpha = 1,
              kit::display::Graphics* graphics = nullptr);
    /// Draws the flash and fade over the picture.
    void drawFX();

    // --- draw stack
    /// The quad batch the next quad of this graphic and look joins: the last one when it matches,
    /// else a new one.
    graphics::tile::QvDrawQuadsItem* startQuadBatch(graphics::QvGraphic* graphic, bool colored,
                                                    bool hasColorOffsets = false,
                                                    BlendMode blend = std::nullopt, bool smooth = false,
                                                    const Shader& shader = nullptr);
    /// An absent offset flag never matches the last batch.
    graphics::tile::QvDrawTrianglesItem* startTrianglesBatch(
        graphics::QvGraphic* graphic, bool smoothing = false, bool isColored = false,
        BlendMode blend = std::nullopt, std::optional<bool> hasColorOffsets = std::nullopt,
        const Shader& shader = nullptr);
    /// A new triangles batch at the end of the draw stack.
    graphics::tile::QvDrawTrianglesItem* getNewDrawTrianglesItem(
        graphics::QvGraphic* graphic, bool smoothing = false, bool isColored = false,
        BlendMode blend = std::nullopt, std::optional<bool> hasColorOffsets = std::nullopt,
        const Shader& shader = nullptr);
    /// Drops the frame's batches.
    void clearDrawStack();
    /// Sends the frame's batches to the display.
    void render();
    /// Tile mode needs the frame, blit mode the pixels; without them nothing is drawn.
    void drawPixels(graphics::frames::QvFrame* frame, kit::display::BitmapData* pixels,
                    const math::QvMatrix& matrix, const kit::geom::ColorTransform* transform = nullptr,
                    BlendMode blend = std::nullopt, bool smoothing = false, const Shader& shader = nullptr);
    /// Draws a frame by a plain copy at a point.
    void copyPixels(graphics::frames::QvFrame* frame, kit::display::BitmapData* pixels,
                    const kit::geom::Rectangle& sourceRect, const kit::geom::Point& destPoint,
                    const kit::geom::ColorTransform* transform = nullptr, BlendMode blend = std::nullopt,
                    bool smoothing = false, const Shader& shader = nullptr);
    /// Draws textured triangles of a graphic.
    void drawTriangles(graphics::QvGraphic* graphic, const kit::_Vector::FloatVector& vertices,
                       const kit::_Vector::IntVector& indices, const kit::_Vector::FloatVector& uvtData,
                       const kit::_Vector::IntVector* colors = nullptr, math::QvPoint* position = nullptr,
                       BlendMode blend = std::nullopt, bool repeat = false, bool smoothing = false,
                       const kit::geom::ColorTransform* transform = nullptr, const Shader& shader = nullptr);
    /// Makes the blit buffer match the camera's size.
    void checkResize();
    /// The matrix of blit mode from the zoom and margins.
    void updateBlitMatrix();

    /// The camera's left edge on the game screen: set it with set_x.
    double x = 0;
    /// The camera's top edge on the game screen: set it with set_y.
    double y = 0;
    /// The zoom along x.
    double scaleX = 0;
    /// The zoom along y.
    double scaleY = 0;
    /// The zoom along x times the window's scale.
    double totalScaleX = 0;
    /// The zoom along y times the window's scale.
    double totalScaleY = 0;
    /// How the camera follows its target (none: it does not).
    std::optional<QvCameraFollowStyle> style;
    /// The object followed, if any.
    std::shared_ptr<QvObject> target;
    /// Added to the target's position when following.
    math::QvPoint* targetOffset = nullptr;
    /// How fast the view catches up with the target: 1 at once, smaller slower.
    double followLerp = 1;
    /// The box the target moves in without the view scrolling, in view pixels: world pixels measured
    /// from `scroll` (the view's top-left corner at the zoom the camera was made with), not screen
    /// pixels. `follow` builds it (none for NO_DEAD_ZONE), so a box of your own goes after the call:
    /// `camera->deadzone->set(x, y, width, height)`. A pooled rectangle the camera puts back.
    math::QvRect* deadzone = nullptr;
    /// The leftmost world x the view shows (none: no bound).
    std::optional<double> minScrollX;
    /// The rightmost world x the view shows (none: no bound).
    std::optional<double> maxScrollX;
    /// The top world y the view shows (none: no bound).
    std::optional<double> minScrollY;
    /// The bottom world y the view shows (none: no bound).
    std::optional<double> maxScrollY;
    /// The world point at the view's corner, before zoom margins.
    math::QvPoint* scroll = nullptr;
    /// The picture in blit mode.
    std::shared_ptr<kit::display::BitmapData> buffer;
    /// The colour this camera's picture is cleared to every frame, ARGB. A camera starts with the
    /// main camera's; a state's set_bgColor (QvG::cameras->set_bgColor) sets every camera's at once.
    /// Write this field for one camera alone, a minimap's panel, say, after the state's colour.
    int bgColor = 0;
    /// A sprite showing the blit buffer.
    std::shared_ptr<QvSprite> screen;
    /// Whether a translucent bgColor blends over the last frame.
    bool useBgAlphaBlending = false;
    /// The layer the flash and fade are drawn in.
    std::shared_ptr<kit::display::Sprite> flashSprite;
    /// Whether objects are drawn at whole pixels.
    bool pixelPerfectRender = false;
    /// Absent: follow pixelPerfectRender.
    std::optional<bool> pixelPerfectShake;
    /// The view's width before zoom, in world pixels; the camera covers width × initialZoom game
    /// pixels across. Set it with set_width.
    int width = 0;
    /// The view's height before zoom, in world pixels; height × initialZoom game pixels down. Set it
    /// with set_height.
    int height = 0;
    /// How many game pixels a world pixel covers. Set it with set_zoom.
    double zoom = 0;
    /// The camera pixels left and right of the view at this zoom.
    double viewMarginX = 0;
    /// The camera pixels above and below the view at this zoom.
    double viewMarginY = 0;
    math::QvMatrix _blitMatrix;
    bool _useBlitMatrix = false;
    /// Set it with set_alpha.
    double alpha = 1;
    /// Set it with set_angle.
    double angle = 0;
    /// Set it with set_color.
    int color = static_cast<int>(0xFFFFFFFFu);
    /// Set it with set_antialiasing.
    bool antialiasing = false;
    /// How far ahead of a moving target the view looks, in its velocity's direction.
    math::QvPoint* followLead = nullptr;
    /// Whether the filters are applied.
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
    /// Filters applied to the camera's picture (a DisplayObject::FilterList).
    std::optional<std::vector<std::shared_ptr<kit::filters::BitmapFilter>>> filters;
    /// The zoom the camera was made with, which fixes its size on the game screen: width ×
    /// initialZoom by height × initialZoom game pixels.
    double initialZoom = 1;
    std::shared_ptr<kit::display::BitmapData> _fill;
    std::shared_ptr<kit::display::Bitmap> _flashBitmap;
    std::shared_ptr<kit::display::Sprite> _scrollRect;
    math::QvRect* _bounds = nullptr;
    /// The display object the tile mode draws into.
    std::shared_ptr<kit::display::Sprite> canvas;
    math::QvMatrix _helperMatrix;
    kit::geom::Point _helperPoint;
    graphics::tile::QvDrawBaseItem* _currentDrawItem = nullptr;
    graphics::tile::QvDrawBaseItem* _headOfDrawStack = nullptr;
    graphics::tile::QvDrawQuadsItem* _headTiles = nullptr;
    graphics::tile::QvDrawTrianglesItem* _headTriangles = nullptr;

    /// Class-wide drawing scratch and recycle lists, shared by every camera.
    static kit::_Vector::FloatVector drawVertices;
    /// Shared scratch of the triangle draws.
    static std::shared_ptr<kit::display::Sprite> trianglesSprite();
    /// Shared scratch point of the draws.
    static math::QvPoint* renderPoint();
    /// Shared scratch rectangle of the draws.
    static math::QvRect* renderRect();
    static graphics::tile::QvDrawQuadsItem* _storageTilesHead;
    static graphics::tile::QvDrawTrianglesItem* _storageTrianglesHead;

private:
    /// startQuadBatch once the previous batch does not take the quad.
    graphics::tile::QvDrawQuadsItem* newQuadBatch(graphics::QvGraphic* graphic, bool colored,
                                                  bool hasColorOffsets, BlendMode blend, bool smooth,
                                                  const Shader& shader);
    /// drawPixels in blit mode.
    void drawPixelsBlit(kit::display::BitmapData* pixels, const math::QvMatrix& matrix, BlendMode blend,
                        bool smoothing);
    kit::display::DisplayObject* renderDisplay() const;
    static void dispatchResized(QvCamera* camera);
    /// The scale mode's factors, 1 before there is one.
    static double scaleModeX();
    static double scaleModeY();
};

}  // namespace quorvane
