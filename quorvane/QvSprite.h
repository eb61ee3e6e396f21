#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/QvObject.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/util/QvColor.h"

namespace kit::display {
class BitmapData;
}
namespace quorvane::animation {
class QvAnimationController;
}
namespace quorvane::graphics {
class QvGraphic;
namespace frames {
class QvFrame;
class QvFramesCollection;
}  // namespace frames
namespace tile {
class QvGraphicsShader;
}
}  // namespace quorvane::graphics

namespace quorvane {

/// A QvObject that shows one frame of a cached graphic, with animation, scale about an origin,
/// rotation, flips, colour, alpha, clipping and blend, and draws itself into the cameras that see it.
///
/// The sprite holds one use of its graphic and never owns the graphic's pixels; only framePixels,
/// its copy of the current frame as drawn in blit mode, is its own. It owns its animation
/// controller. Made in two phases (QvSprite::make): the table values, then QvObject's init (which
/// runs initVars), then useFramePixels, then the virtual loadGraphic. Properties are written
/// through their virtual setters everywhere, this class included.
///
/// Sprites start on a cache line, so a draw's reads of the fields it needs take the fewest lines.
class alignas(64) QvSprite : public QvObject {
    QV_OBJECT
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;
    using FramePtr = std::shared_ptr<graphics::frames::QvFrame>;
    using FramesPtr = std::shared_ptr<graphics::frames::QvFramesCollection>;
    using GraphicPtr = std::shared_ptr<graphics::QvGraphic>;
    using ShaderPtr = std::shared_ptr<graphics::tile::QvGraphicsShader>;
    using Asset = system::QvGraphicAsset;
    using Name = std::optional<std::string>;

    /// The placeholder drawn in place of a missing frame or a destroyed graphic.
    static inline const std::string DEFAULT_GRAPHIC = "quorvane/images/logo/default.png";

    static inline bool defaultAntialiasing = false;
    /// Shared scratch of the matrix draw: the camera uses it before the next sprite draws.
    static math::QvMatrix drawComplexMatrix;

    static std::shared_ptr<QvSprite> make(double x = 0, double y = 0, const Asset& graphic = Asset());

    ~QvSprite() override;

    // --- life cycle
    void initVars() override;
    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    virtual std::shared_ptr<QvSprite> clone();

    // --- graphics (each answers the sprite)
    virtual QvSprite* loadGraphicFromSprite(QvSprite& sprite);
    virtual QvSprite* loadGraphic(const Asset& graphic, bool animated = false, int frameWidth = 0,
                                  int frameHeight = 0, bool unique = false, const Name& key = std::nullopt);
    /// A rotation count below 1 is refused before anything changes.
    virtual QvSprite* loadRotatedGraphic(const Asset& graphic, int rotations = 16, int frame = -1,
                                         bool antiAliasing = false, bool autoBuffer = false,
                                         const Name& key = std::nullopt);
    QvSprite* loadRotatedFrame(const FramePtr& frame, int rotations = 16, bool antiAliasing = false,
                               bool autoBuffer = false);
    virtual QvSprite* makeGraphic(int width, int height, util::QvColor color = util::QvColor::WHITE,
                                  bool unique = false, const Name& key = std::nullopt);
    QvSprite* setFrames(const FramesPtr& frames, bool saveAnimations = true);
    void graphicLoaded() {}

    // --- size and pivot
    virtual void updateHitbox();
    /// A size of 0 or less on an axis keeps the aspect; a frame size of 0 changes nothing.
    void setGraphicSize(double width = 0, double height = 0);
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    virtual void resetHelpers();
    void resetSize();
    void resetFrameSize();
    void resetSizeFromFrame();
    void resetFrame();
    void updateAnimation(double elapsed);

    // --- frame pixels
    BitmapPtr updateFramePixels();
    virtual void calcFrame(bool force = false);
    virtual void drawFrame(bool force = false);
    virtual void stamp(QvSprite& brush, int x = 0, int y = 0);
    /// Null without a graphic.
    virtual std::optional<std::vector<math::QvPoint*>> replaceColor(util::QvColor color,
                                                                    util::QvColor newColor,
                                                                    bool fetchPositions = false);
    bool set_useFramePixels(bool value);

    // --- colour
    virtual void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1,
                                   double blueMultiplier = 1, double alphaMultiplier = 1,
                                   double redOffset = 0, double greenOffset = 0, double blueOffset = 0,
                                   double alphaOffset = 0);
    virtual void updateColorTransform();
    bool hasColorTransform() const;
    bool hasColorTransformRaw() const;
    int transformColor(int color) const;

    // --- drawing and geometry
    void checkEmptyFrame();
    void checkClipRect();
    bool isSimpleRender(QvCamera* camera = nullptr);
    bool isSimpleRenderBlit(QvCamera* camera = nullptr);
    void drawSimple(QvCamera* camera);
    void drawComplex(QvCamera* camera);
    void drawFrameComplex(const FramePtr& frame, QvCamera* camera);
    void prepareComplexMatrix(math::QvMatrix& matrix, const FramePtr& frame, QvCamera* camera);
    void updateTrig();
    virtual math::QvRect* getScreenBounds(math::QvRect* newRect = nullptr, QvCamera* camera = nullptr);
    math::QvRect* getRotatedBounds(math::QvRect* newRect = nullptr) override;
    bool isOnScreen(QvCamera* camera = nullptr) override;
    math::QvRect* getGraphicBounds(math::QvRect* rect = nullptr);
    math::QvPoint* getGraphicMidpoint(math::QvPoint* point = nullptr);
    void clipToWorldBounds(double left, double top, double right, double bottom);
    void clipToWorldBoundsSimple(double left, double top, double right, double bottom);
    void clipToViewBounds(double left, double top, double right, double bottom, QvCamera* camera = nullptr);
    bool checkFlipX() const;
    bool checkFlipY() const;
    void setFacingFlip(int direction, bool flipX, bool flipY);

    // --- pixel queries (point arguments are released with putWeak)
    math::QvPoint* viewToFrameHelper(double viewX, double viewY, QvCamera* camera = nullptr,
                                     math::QvPoint* result = nullptr);
    math::QvPoint* worldToFrameHelper(double worldX, double worldY, QvCamera* camera = nullptr,
                                      math::QvPoint* result = nullptr);
    math::QvPoint* worldToFrameSimpleHelper(double worldX, double worldY, math::QvPoint* result = nullptr);
    math::QvPoint* transformScreenToPixels(math::QvPoint* screenPoint, QvCamera* camera = nullptr,
                                           math::QvPoint* result = nullptr);
    math::QvPoint* transformWorldToPixels(math::QvPoint* worldPoint, QvCamera* camera = nullptr,
                                          math::QvPoint* result = nullptr);
    math::QvPoint* transformWorldToPixelsSimple(math::QvPoint* worldPoint, math::QvPoint* result = nullptr);
    /// Null outside the frame or its clip; the colour as the sprite draws it.
    std::optional<int> getPixelAt(math::QvPoint* worldPoint, QvCamera* camera = nullptr);
    /// Null outside the frame; the source colour.
    std::optional<int> getPixelAtScreen(math::QvPoint* screenPoint, QvCamera* camera = nullptr);
    virtual bool pixelsOverlapPoint(math::QvPoint* point, int mask = 0xFF, QvCamera* camera = nullptr);

    // --- accessors
    virtual BitmapPtr get_pixels() const;
    /// Null changes nothing.
    virtual BitmapPtr set_pixels(const BitmapPtr& pixels);
    virtual FramePtr set_frame(const FramePtr& value);
    virtual int set_facing(int direction);
    virtual double set_alpha(double value);
    virtual util::QvColor set_color(util::QvColor color);
    virtual std::optional<kit::display::BlendMode> set_blend(std::optional<kit::display::BlendMode> value);
    virtual GraphicPtr set_graphic(const GraphicPtr& value);
    /// Rounds the rectangle in place and keeps it shared with the caller; null removes the clip.
    virtual math::QvRect* set_clipRect(math::QvRect* rect);
    virtual FramesPtr set_frames(const FramesPtr& frames);
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);
    virtual bool set_antialiasing(bool value);
    double set_angle(double value) override;
    int get_numFrames() const;

    // --- data: what a draw reads first, together
    std::unique_ptr<animation::QvAnimationController> animation;
    double alpha = 1;
    FramePtr _frame;
    FramesPtr frames;
    GraphicPtr graphic;
    /// Shared with whoever set it.
    math::QvRect* clipRect = nullptr;
    math::QvRect* _lastClipRect = nullptr;
    bool dirty = true;
    bool useFramePixels = true;
    bool antialiasing = defaultAntialiasing;
    bool flipX = false;
    bool flipY = false;
    bool _angleChanged = true;
    int frameWidth = 0;
    int frameHeight = 0;
    int _facingHorizontalMult = 1;
    int _facingVerticalMult = 1;
    double bakedRotationAngle = 0;
    math::QvPoint* origin = nullptr;
    math::QvPoint* offset = nullptr;
    math::QvPoint* scale = nullptr;
    math::QvPoint* _scaledOrigin = nullptr;
    double _sinAngle = 0;
    double _cosAngle = 1;
    std::optional<kit::display::BlendMode> blend;
    ShaderPtr shader;
    BitmapPtr framePixels;
    kit::geom::ColorTransform colorTransform;
    bool useColorTransform = false;
    int facing = 0x0010;
    util::QvColor color = util::QvColor::WHITE;
    FramePtr frame;
    GraphicPtr _frameGraphic;
    math::QvPoint* _halfSize = nullptr;
    kit::geom::Point _flashPoint;
    kit::geom::Rectangle _flashRect;
    kit::geom::Rectangle _flashRect2;
    kit::geom::Point _flashPointZero;
    math::QvMatrix _matrix;
    struct FacingFlip {
        bool x;
        bool y;
    };
    /// Made by the first setFacingFlip: few sprites have one.
    std::unique_ptr<std::unordered_map<int, FacingFlip>> _facingFlip;

protected:
    QvSprite();
    using QvObject::init;  ///< the object's own (x, y, width, height) phase stays reachable
    virtual void init(double x, double y, const Asset& graphic);

    /// Makes a sprite of a subclass in two phases.
    template <class T, class... A>
    static std::shared_ptr<T> makeAs(double x, double y, const Asset& graphic, A&&... args) {
        std::shared_ptr<T> sprite(new T(std::forward<A>(args)...));
        sprite->init(x, y, graphic);
        return sprite;
    }

private:
    /// The graphic cut into tiles of a size; the size point goes back when a cut grid is reused.
    static FramesPtr tileGrid(const GraphicPtr& graphic, int tileWidth, int tileHeight);
    /// The common frame mapping: offset, origin, scale and the turn by -angle undone, in place.
    void frameMapping(math::QvPoint* p) const;
    /// The flips of the sprite and its playing animation undone, in place.
    void frameFlips(math::QvPoint* p) const;
    bool insideFrame(const math::QvPoint* p) const;
    /// The source colour under a point in frame coordinates.
    int sourcePixel(const math::QvPoint* p) const;
    /// getPixelAt's colour before the colour transform; releases the weak world point.
    std::optional<int> sourcePixelAt(math::QvPoint* worldPoint, QvCamera* camera);
};

}  // namespace quorvane
