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
#include "quorvane/util/QvFieldWrites.h"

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
    /// A shared bitmap: the sprite's pixels and its frame pixels.
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;
    /// A shared frame of a frames collection.
    using FramePtr = std::shared_ptr<graphics::frames::QvFrame>;
    /// A shared frames collection: the frames a graphic is cut into.
    using FramesPtr = std::shared_ptr<graphics::frames::QvFramesCollection>;
    /// A shared cached graphic.
    using GraphicPtr = std::shared_ptr<graphics::QvGraphic>;
    /// A shared shader drawn with in tile mode.
    using ShaderPtr = std::shared_ptr<graphics::tile::QvGraphicsShader>;
    /// What loadGraphic takes: an asset id, a bitmap, a graphic or a frame.
    using Asset = system::QvGraphicAsset;
    /// An optional cache key.
    using Name = std::optional<std::string>;

    /// The placeholder drawn in place of a missing frame or a destroyed graphic.
    static inline const std::string DEFAULT_GRAPHIC = "quorvane/images/logo/default.png";

    /// What `antialiasing` starts as in new sprites.
    static inline bool defaultAntialiasing = false;
    /// Shared scratch of the matrix draw: the camera uses it before the next sprite draws.
    static math::QvMatrix drawComplexMatrix;

    /// A sprite at (x, y), showing the graphic when one is given (the engine's default otherwise).
    static std::shared_ptr<QvSprite> make(double x = 0, double y = 0, const Asset& graphic = Asset());

    ~QvSprite() override;

    // --- life cycle
    /// Sets every field to its start value; part of making a sprite.
    void initVars() override;
    void destroy() override;
    void update(double elapsed) override;
    /// Draws the current frame into every camera that sees the sprite.
    void draw() override;
    /// A new sprite showing the same graphic and frames.
    virtual std::shared_ptr<QvSprite> clone();

    // --- graphics (each answers the sprite)
    /// Shows the same graphic and frames as another sprite, sharing them.
    virtual QvSprite* loadGraphicFromSprite(QvSprite& sprite);
    /// Shows an image asset, whole or (animated) cut into frames of frameWidth × frameHeight (0: square
    /// frames of the image's height); unique makes a copy of its own rather than sharing the cached graphic.
    virtual QvSprite* loadGraphic(const Asset& graphic, bool animated = false, int frameWidth = 0,
                                  int frameHeight = 0, bool unique = false, const Name& key = std::nullopt);
    /// A rotation count below 1 is refused before anything changes.
    virtual QvSprite* loadRotatedGraphic(const Asset& graphic, int rotations = 16, int frame = -1,
                                         bool antiAliasing = false, bool autoBuffer = false,
                                         const Name& key = std::nullopt);
    /// Like loadRotatedGraphic, from one frame.
    QvSprite* loadRotatedFrame(const FramePtr& frame, int rotations = 16, bool antiAliasing = false,
                               bool autoBuffer = false);
    /// Shows a plain rectangle of width × height in a colour; unique keeps it apart from other sprites'
    /// rectangles of the same size and colour.
    virtual QvSprite* makeGraphic(int width, int height, util::QvColor color = util::QvColor::WHITE,
                                  bool unique = false, const Name& key = std::nullopt);
    /// Shows the frames of a collection, keeping the animations unless told otherwise.
    QvSprite* setFrames(const FramesPtr& frames, bool saveAnimations = true);
    /// Called once a graphic is loaded; a subclass may act on it.
    void graphicLoaded() {}

    // --- size and pivot
    /// Makes the hit box the scaled frame size and moves offset and origin to match; call it after changing
    /// scale.
    virtual void updateHitbox();
    /// A size of 0 or less on an axis keeps the aspect; a frame size of 0 changes nothing.
    void setGraphicSize(double width = 0, double height = 0);
    /// Centres the frame on the hit box by setting the offset (and moves the sprite to keep it in place when
    /// asked).
    void centerOffsets(bool adjustPosition = false);
    /// Puts the origin of rotation and scale at the frame's centre.
    void centerOrigin();
    /// Brings the size, origin and frame back in line with the current frames.
    virtual void resetHelpers();
    /// The hit box and the frame size from the current frame.
    void resetSize();
    /// The frame size from the current frame.
    void resetFrameSize();
    /// The hit box from the frame size.
    void resetSizeFromFrame();
    /// Shows the current frame again, redrawing its pixels.
    void resetFrame();
    /// Advances the animation; update calls it.
    void updateAnimation(double elapsed);

    // --- frame pixels
    /// The current frame's pixels as drawn (colour, flips), made again when they changed.
    BitmapPtr updateFramePixels();
    /// Redraws the frame pixels when they are out of date, or always when forced.
    virtual void calcFrame(bool force = false);
    /// Makes the frame pixels up to date now, or always when forced.
    virtual void drawFrame(bool force = false);
    /// Draws another sprite's current frame into this sprite's pixels at (x, y).
    virtual void stamp(QvSprite& brush, int x = 0, int y = 0);
    /// Null without a graphic.
    virtual std::optional<std::vector<math::QvPoint*>> replaceColor(util::QvColor color,
                                                                    util::QvColor newColor,
                                                                    bool fetchPositions = false);
    /// Whether blit mode draws from the sprite's own copy of its frame.
    bool set_useFramePixels(bool value);

    // --- colour
    /// Sets the colour's multipliers and offsets at once.
    virtual void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1,
                                   double blueMultiplier = 1, double alphaMultiplier = 1,
                                   double redOffset = 0, double greenOffset = 0, double blueOffset = 0,
                                   double alphaOffset = 0);
    /// Makes the colour transform from color and alpha.
    virtual void updateColorTransform();
    /// Whether colour, alpha or offsets change the drawn pixels.
    bool hasColorTransform() const;
    /// hasColorTransform from the values alone, before the cached flag.
    bool hasColorTransformRaw() const;
    /// An ARGB colour as the sprite's colour transform changes it.
    int transformColor(int color) const;

    // --- drawing and geometry
    /// Shows the default graphic in place of a missing frame.
    void checkEmptyFrame();
    /// Re-cuts the frame when the clip rectangle changed.
    void checkClipRect();
    /// Whether the sprite draws with a plain copy (no rotation, scale or colour change) in this camera.
    bool isSimpleRender(QvCamera* camera = nullptr);
    /// isSimpleRender for blit mode.
    bool isSimpleRenderBlit(QvCamera* camera = nullptr);
    /// Draws the frame by a plain copy into a camera.
    void drawSimple(QvCamera* camera);
    /// Draws the frame through a matrix (rotation, scale, flips) into a camera.
    void drawComplex(QvCamera* camera);
    /// drawComplex of a given frame.
    void drawFrameComplex(const FramePtr& frame, QvCamera* camera);
    /// The matrix drawComplex draws a frame with in a camera.
    void prepareComplexMatrix(math::QvMatrix& matrix, const FramePtr& frame, QvCamera* camera);
    /// The sine and cosine of the angle, when the angle changed.
    void updateTrig();
    /// The box the sprite covers on a camera's screen, rotation and scale included.
    virtual math::QvRect* getScreenBounds(math::QvRect* newRect = nullptr, QvCamera* camera = nullptr);
    math::QvRect* getRotatedBounds(math::QvRect* newRect = nullptr) override;
    /// Whether any of the sprite is in the camera's view.
    bool isOnScreen(QvCamera* camera = nullptr) override;
    /// The box the frame covers in the world (offset, scale and origin applied).
    math::QvRect* getGraphicBounds(math::QvRect* rect = nullptr);
    /// The centre of getGraphicBounds.
    math::QvPoint* getGraphicMidpoint(math::QvPoint* point = nullptr);
    /// Asks for the rectangle of the frame a draw reads last (its frame's own lines are asked for
    /// earlier, and read here). Only a hint.
    void prefetchFrameRect() const;
    /// Clips the drawn frame to a world rectangle.
    void clipToWorldBounds(double left, double top, double right, double bottom);
    /// clipToWorldBounds for an unrotated, unscaled sprite.
    void clipToWorldBoundsSimple(double left, double top, double right, double bottom);
    /// Clips the drawn frame to a rectangle of a camera's view.
    void clipToViewBounds(double left, double top, double right, double bottom, QvCamera* camera = nullptr);
    /// Whether the frame is drawn mirrored left to right, facing included.
    bool checkFlipX() const;
    /// Whether the frame is drawn upside down, facing included.
    bool checkFlipY() const;
    /// Which flips `facing` set to a direction brings.
    void setFacingFlip(int direction, bool flipX, bool flipY);

    // --- pixel queries (point arguments are released with putWeak)
    /// A point of a camera's view as a pixel of the frame.
    math::QvPoint* viewToFrameHelper(double viewX, double viewY, QvCamera* camera = nullptr,
                                     math::QvPoint* result = nullptr);
    /// A world point as a pixel of the frame, through a camera.
    math::QvPoint* worldToFrameHelper(double worldX, double worldY, QvCamera* camera = nullptr,
                                      math::QvPoint* result = nullptr);
    /// A world point as a pixel of an unrotated, unscaled frame.
    math::QvPoint* worldToFrameSimpleHelper(double worldX, double worldY, math::QvPoint* result = nullptr);
    /// A point on the screen as a pixel of the frame.
    math::QvPoint* transformScreenToPixels(math::QvPoint* screenPoint, QvCamera* camera = nullptr,
                                           math::QvPoint* result = nullptr);
    /// A world point as a pixel of the frame.
    math::QvPoint* transformWorldToPixels(math::QvPoint* worldPoint, QvCamera* camera = nullptr,
                                          math::QvPoint* result = nullptr);
    /// transformWorldToPixels for an unrotated, unscaled frame.
    math::QvPoint* transformWorldToPixelsSimple(math::QvPoint* worldPoint, math::QvPoint* result = nullptr);
    /// Null outside the frame or its clip; the colour as the sprite draws it.
    std::optional<int> getPixelAt(math::QvPoint* worldPoint, QvCamera* camera = nullptr);
    /// Null outside the frame; the source colour.
    std::optional<int> getPixelAtScreen(math::QvPoint* screenPoint, QvCamera* camera = nullptr);
    /// Whether the frame's pixel under a world point has at least the alpha of the mask.
    virtual bool pixelsOverlapPoint(math::QvPoint* point, int mask = 0xFF, QvCamera* camera = nullptr);

    // --- accessors
    /// The pixels of the sprite's graphic.
    virtual BitmapPtr get_pixels() const;
    /// Null changes nothing.
    virtual BitmapPtr set_pixels(const BitmapPtr& pixels);
    /// Shows a frame of the current frames.
    virtual FramePtr set_frame(const FramePtr& value);
    /// The direction the sprite faces (QvDirectionFlags), flipping it as setFacingFlip said.
    virtual int set_facing(int direction);
    /// The opacity, 0 to 1.
    virtual double set_alpha(double value);
    /// A tint multiplied into every pixel (white: none).
    virtual util::QvColor set_color(util::QvColor color);
    /// How the sprite is blended into the camera (none: normal).
    virtual std::optional<kit::display::BlendMode> set_blend(std::optional<kit::display::BlendMode> value);
    /// Shows a cached graphic, taking a use of it.
    virtual GraphicPtr set_graphic(const GraphicPtr& value);
    /// Rounds the rectangle in place and keeps it shared with the caller; null removes the clip.
    virtual math::QvRect* set_clipRect(math::QvRect* rect);
    /// Shows a frames collection, resetting the size and the animations.
    virtual FramesPtr set_frames(const FramesPtr& frames);
    /// Mirrors the frame left to right.
    virtual bool set_flipX(bool value);
    /// Turns the frame upside down.
    virtual bool set_flipY(bool value);
    /// Smooths the frame when drawn rotated or scaled.
    virtual bool set_antialiasing(bool value);
    /// The rotation in degrees, clockwise, about the origin.
    double set_angle(double value) override;
    /// How many frames the current frames hold.
    int get_numFrames() const;
    /// Gives every field written directly since the last call its setter's effect, as if the setter had
    /// been called with the written value; update and draw call it first. A subclass whose update and
    /// draw skip this class's calls it itself.
    void applyFieldWrites();

    // --- data, in cache lines after the object's: first what neither an update nor a draw reads, up
    // to a line; then the fields applyFieldWrites compares and the values it compares them with (both
    // read them, three lines); then the rest of a draw's (three more); what only blit mode, stamps
    // and facing flips read comes last.
    GraphicPtr _frameGraphic;
    math::QvPoint* _halfSize = nullptr;
    /// The flips a facing brings.
    struct FacingFlip {
        /// Mirrored left to right.
        bool x;
        /// Upside down.
        bool y;
    };
    /// Made by the first setFacingFlip: few sprites have one.
    std::unique_ptr<std::unordered_map<int, FacingFlip>> _facingFlip;
    /// Whether colorTransform changes the drawn pixels.
    bool useColorTransform = false;
    /// The named frame lists and the one playing: add, play, stop.
    alignas(64) std::unique_ptr<animation::QvAnimationController> animation;
    /// The opacity, 0 to 1 (a value written here is clamped at the next update or draw).
    double alpha = 1;
    /// The frames shown: set them with set_frames or loadGraphic (or write them: see applyFieldWrites).
    FramesPtr frames;
    /// The cached graphic shown.
    GraphicPtr graphic;
    /// The frame shown.
    FramePtr frame;
    /// Shared with whoever set it.
    math::QvRect* clipRect = nullptr;
    /// The tint multiplied into every pixel (white: none).
    util::QvColor color = util::QvColor::WHITE;
    /// The direction the sprite faces, flipping it as setFacingFlip said.
    int facing = 0x0010;
    /// Whether the frame pixels must be redrawn.
    bool dirty = true;
    /// Whether blit mode draws from framePixels.
    bool useFramePixels = true;
    /// Whether rotated or scaled frames are smoothed.
    bool antialiasing = defaultAntialiasing;
    /// Whether the frame is mirrored left to right.
    bool flipX = false;
    /// Whether the frame is upside down.
    bool flipY = false;
    bool _angleChanged = true;
    /// How the sprite is blended into the camera (none: normal).
    std::optional<kit::display::BlendMode> blend;
    /// The values the setters last stored; a field that differs was written directly (applyFieldWrites).
    struct Stored {
        double angle = 0;                              ///< as set_angle stored it
        double alpha = 1;                              ///< as set_alpha stored it
        util::QvColor color = util::QvColor::WHITE;    ///< as set_color stored it
        int facing = 0x0010;                           ///< as set_facing stored it
        bool flipX = false;                            ///< as set_flipX stored it
        bool flipY = false;                            ///< as set_flipY stored it
        bool antialiasing = defaultAntialiasing;       ///< as set_antialiasing stored it
        bool useFramePixels = true;                    ///< as set_useFramePixels stored it
        std::optional<kit::display::BlendMode> blend;  ///< as set_blend stored it
        math::QvRect* clipRect = nullptr;              ///< as set_clipRect stored it
        FramePtr frame;                                ///< as set_frame stored it
        FramesPtr frames;                              ///< as set_frames stored it
        GraphicPtr graphic;                            ///< the graphic whose use this sprite holds
    };
    Stored _stored;
    /// The fields applyFieldWrites gives their setters' effect, in the order it does: the graphic
    /// first (frames and frame may belong to a new one), then the frames; the rest after the
    /// animation's own (its written index or position shows its frame through set_frame).
    static constexpr auto fieldRows() {
        using R = util::fieldWrites::Rows<QvSprite, Stored>;
        using util::fieldWrites::Stores;
        return std::tuple{
            R::row("graphic", &QvSprite::graphic, &Stored::graphic, &QvSprite::set_graphic),
            R::row("frames", &QvSprite::frames, &Stored::frames, &QvSprite::set_frames),
            R::row("frame", &QvSprite::frame, &Stored::frame, &QvSprite::set_frame),
            R::row("clipRect", &QvSprite::clipRect, &Stored::clipRect, &QvSprite::set_clipRect),
            R::row("angle", &QvSprite::angle, &Stored::angle, &QvSprite::set_angle, Stores::AsGiven),
            R::row("alpha", &QvSprite::alpha, &Stored::alpha, &QvSprite::set_alpha),  // clamped
            R::row("color", &QvSprite::color, &Stored::color, &QvSprite::set_color, Stores::AsGiven),
            R::row("facing", &QvSprite::facing, &Stored::facing, &QvSprite::set_facing, Stores::AsGiven),
            R::row("flipX", &QvSprite::flipX, &Stored::flipX, &QvSprite::set_flipX, Stores::AsGiven),
            R::row("flipY", &QvSprite::flipY, &Stored::flipY, &QvSprite::set_flipY, Stores::AsGiven),
            R::row("blend", &QvSprite::blend, &Stored::blend, &QvSprite::set_blend, Stores::AsGiven),
            R::row("antialiasing", &QvSprite::antialiasing, &Stored::antialiasing,
                   &QvSprite::set_antialiasing, Stores::AsGiven),
            R::row("useFramePixels", &QvSprite::useFramePixels, &Stored::useFramePixels,
                   &QvSprite::set_useFramePixels),
        };
    }
    FramePtr _frame;
    /// The point, from the frame's corner, that rotation and scale turn about.
    math::QvPoint* origin = nullptr;
    /// Where the frame is drawn from the hit box's corner (positive: up and left).
    math::QvPoint* offset = nullptr;
    /// The scale of the drawn frame; the hit box follows only through updateHitbox.
    math::QvPoint* scale = nullptr;
    math::QvPoint* _scaledOrigin = nullptr;
    math::QvRect* _lastClipRect = nullptr;
    /// The width of a frame, before scale.
    int frameWidth = 0;
    /// The height of a frame, before scale.
    int frameHeight = 0;
    int _facingHorizontalMult = 1;
    int _facingVerticalMult = 1;
    /// The angle step of a graphic turned in advance (loadRotatedGraphic), 0 otherwise.
    double bakedRotationAngle = 0;
    double _sinAngle = 0;
    double _cosAngle = 1;
    /// A shader the sprite is drawn with in tile mode.
    ShaderPtr shader;
    /// The sprite's copy of its current frame as blit mode draws it.
    BitmapPtr framePixels;
    /// The colour's multipliers and offsets, made from color and alpha.
    kit::geom::ColorTransform colorTransform;
    kit::geom::Point _flashPoint;
    kit::geom::Rectangle _flashRect;
    kit::geom::Rectangle _flashRect2;
    kit::geom::Point _flashPointZero;
    math::QvMatrix _matrix;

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
    /// applyFieldWrites row by row.
    void applyFieldRows();
    /// checkEmptyFrame once it found no frame to show, or a graphic gone.
    void loadPlaceholder();
    /// checkClipRect once the clip differs from the one applied.
    void reapplyClip();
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
