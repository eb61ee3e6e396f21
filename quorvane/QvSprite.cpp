/*
 * Keeps a sprite's frames, graphic, sizes, flips and colour in step while its public fields may
 * also be written directly. The setters store each value in the field and in a copy in _stored,
 * and applyFieldWrites, run at the start of update, compares the two to find direct writes.
 * Loading a graphic ends in set_frames, which takes the graphic from the collection, shows its
 * first frame and resets sizes and origin. Tint and alpha meet in the colour transform. initVars
 * must run before any of this, because it takes the points the helpers use from the pool; destroy
 * or the destructor returns them.
 */
#include "quorvane/QvSprite.h"

#include <cmath>
#include <limits>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/QvBitmapDataUtil.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace quorvane {

using graphics::QvGraphic;
using graphics::frames::QvFrame;
using graphics::frames::QvFrameType;
using math::QvPoint;
using math::QvRect;

namespace {
// Gives _lastClipRect a starting x that compares equal to no number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// NaN comes out as 1: it fails the first test, and std::min keeps its first argument when the
// comparison is false.
double clampAlpha(double value) { return value < 0 ? 0 : std::min(1.0, value); }

// The graphic a collection belongs to, shared.
std::shared_ptr<QvGraphic> parentOf(const QvSprite::FramesPtr& frames) {
    // shared_from_this needs a graphic that is already owned by a shared_ptr.
    return frames && frames->parent ? frames->parent->shared_from_this() : nullptr;
}
}  // namespace

math::QvMatrix QvSprite::drawComplexMatrix;

// Writes by name go through the setters, so they have the same effects as calls. scale has a
// getter alone: its point can be changed but not replaced.
const runtime::Class& QvSprite::staticClass() {
    // Fields that tweens reach by name.
    static const runtime::Class& c =
        runtime::ClassDef<QvSprite>("quorvane.QvSprite")
            .parent<QvObject>()
            .factory()
            .property(
                "alpha", [](QvSprite& s) { return s.alpha; }, &QvSprite::set_alpha)
            .property(
                "facing", [](QvSprite& s) { return s.facing; }, &QvSprite::set_facing)
            .property(
                "flipX", [](QvSprite& s) { return s.flipX; }, &QvSprite::set_flipX)
            .property(
                "flipY", [](QvSprite& s) { return s.flipY; }, &QvSprite::set_flipY)
            .getter("scale", [](QvSprite& s) { return s.scale; })
            .done();
    return c;
}
QV_REGISTER_CLASS(QvSprite)

QvSprite::QvSprite() : _lastClipRect(QvRect::get(NaN, 0, 0, 0)) {}

namespace {

// The sprite's pool-owned points and clip rectangle go back once, whichever of destroy and the
// destructor comes first.
void putSpritePooled(QvSprite& sprite) {
    // Each pointer is cleared after its point goes back. A second call then finds null, and no
    // point enters the pool twice.
    for (QvPoint** p :
         {&sprite.offset, &sprite.origin, &sprite.scale, &sprite._halfSize, &sprite._scaledOrigin}) {
        if (*p) (*p)->put();
        *p = nullptr;
    }
    if (sprite._lastClipRect) sprite._lastClipRect->put();
    sprite._lastClipRect = nullptr;
}

}  // namespace

// Pool-owned points go back even when the sprite was dropped without destroy.
QvSprite::~QvSprite() { putSpritePooled(*this); }

std::shared_ptr<QvSprite> QvSprite::make(double x, double y, const Asset& graphic) {
    return makeAs<QvSprite>(x, y, graphic);
}

// The size starts at 0 by 0 and comes from the graphic. With a null graphic the sprite stays
// without frames.
void QvSprite::init(double x, double y, const Asset& graphic) {
    QvObject::init(x, y, 0, 0);
    set_useFramePixels(QvG::renderBlit);
    if (!graphic.value.isNull()) loadGraphic(graphic);
}

// The size and origin helpers use these points without a null test, so this must come before any
// frames are set.
void QvSprite::initVars() {
    QvObject::initVars();
    animation = std::make_unique<animation::QvAnimationController>(this);
    _flashPoint = kit::geom::Point();
    _flashRect = kit::geom::Rectangle();
    _flashRect2 = kit::geom::Rectangle();
    _flashPointZero = kit::geom::Point();
    offset = QvPoint::get();
    origin = QvPoint::get();
    scale = QvPoint::get(1, 1);
    _halfSize = QvPoint::get();
    _matrix = math::QvMatrix();
    _scaledOrigin = QvPoint::get();
}

// The animation goes first, so that set_frames(nullptr) has no controller to reset. The points are
// null afterwards, so frames can't be set on a destroyed sprite.
void QvSprite::destroy() {
    QvObject::destroy();
    if (animation) animation->destroy();
    animation = nullptr;
    putSpritePooled(*this);
    framePixels = util::QvDestroyUtil::dispose(framePixels);
    set_blend(std::nullopt);
    set_frames(nullptr);
    set_graphic(nullptr);
    _frame = util::QvDestroyUtil::destroy(_frame);
    _frameGraphic = util::QvDestroyUtil::destroy(_frameGraphic);
    shader = nullptr;
}

// The copy has what loadGraphicFromSprite takes over: frames, animations, smoothing and clip
// rectangle. Position, scale and colour stay at their defaults.
std::shared_ptr<QvSprite> QvSprite::clone() {
    auto copy = make();
    copy->loadGraphicFromSprite(*this);
    return copy;
}

void QvSprite::update(double elapsed) {
    // Direct writes are applied first, so the rest of the update sees their effects.
    applyFieldWrites();
    QvObject::update(elapsed);
    // An idle controller's update does nothing.
    if (animation && !(shortcuts() && animation->idle())) animation->update(elapsed);
}

void QvSprite::updateAnimation(double elapsed) {
    if (animation) animation->update(elapsed);
}

double QvSprite::set_angle(double value) {
    // Compared before the base setter runs, because afterwards the evidence of a direct write is
    // gone.
    double old = angle;
    // A direct write of the same value still counts as a change: the cached trig is of the stored angle.
    bool written = !util::fieldWrites::same(old, _stored.angle);
    double result = QvObject::set_angle(value);
    // Stores what the base setter left in the field, which need not be the value passed in.
    _stored.angle = angle;
    if (written || old != value || std::isnan(old) || std::isnan(value)) {
        _angleChanged = true;
        // Zero elapsed time lets the animation respond to the new angle without advancing.
        if (animation) animation->update(0);
    }
    return result;
}

void QvSprite::applyFieldWrites() {
    // Most frames nothing was written: one test of every field instead of a row at a time.
    if (shortcuts() && util::fieldWrites::untouched(*this, _stored, fieldRows()) &&
        (!animation || animation->untouched()))
        return;
    applyFieldRows();
}

// Kept out of line so that the usual path, with nothing written, stays small.
[[gnu::noinline]] void QvSprite::applyFieldRows() {
    constexpr auto rows = fieldRows();
    // The first two rows are applied before the animation's own writes and the rest after them, so
    // the order of fieldRows matters.
    util::fieldWrites::applyFirst<2>(*this, _stored, rows);
    if (animation) animation->applyFieldWrites();
    util::fieldWrites::applyFrom<2>(*this, _stored, rows);
}

int QvSprite::get_numFrames() const { return frames ? static_cast<int>(frames->frames.size()) : 0; }

// ---- graphic loading

QvSprite* QvSprite::loadGraphicFromSprite(QvSprite& sprite) {
    set_frames(sprite.frames);
    // Copied after set_frames, which resets it to 0. The animations further down must also wait,
    // because set_frames destroys the ones present.
    bakedRotationAngle = sprite.bakedRotationAngle;
    // set_frames has sized the hitbox to the frame. A baked sprite takes the source's hitbox
    // instead and is centred on it again.
    if (bakedRotationAngle > 0) {
        set_width(sprite.get_width());
        set_height(sprite.get_height());
        centerOffsets();
    }
    set_antialiasing(sprite.antialiasing);
    if (animation && sprite.animation) animation->copyFrom(*sprite.animation);
    set_clipRect(sprite.clipRect);
    return this;
}

QvSprite* QvSprite::loadGraphic(const Asset& source, bool animated, int frameWidth, int frameHeight,
                                bool unique, const Name& key) {
    auto loaded = QvG::bitmap->add(source, unique, key);
    // A failed load leaves the current frames in place.
    if (!loaded) return this;
    int w = loaded->width;
    int h = loaded->height;
    // A size of 0 is worked out from the image. An animated 64 by 16 strip gets width 16 from its
    // height, then height 16 from that width. A 16 by 64 strip is capped at its own width and also
    // gets 16 by 16. Sizes that are too large only log a warning.
    if (frameWidth == 0) {
        frameWidth = animated ? h : w;
        frameWidth = std::min(frameWidth, w);
    } else if (frameWidth > w) {
        QvG::log->warn("frameWidth:" + runtime::Std::intText(frameWidth) +
                       " is larger than the graphic's width:" + runtime::Std::intText(w));
    }
    if (frameHeight == 0) {
        frameHeight = animated ? frameWidth : h;
        frameHeight = std::min(frameHeight, h);
    } else if (frameHeight > h) {
        QvG::log->warn("frameHeight:" + runtime::Std::intText(frameHeight) +
                       " is larger than the graphic's height:" + runtime::Std::intText(h));
    }
    if (animated)
        set_frames(tileGrid(loaded, frameWidth, frameHeight));
    else
        set_frames(loaded->get_imageFrame());
    return this;
}

QvSprite::FramesPtr QvSprite::tileGrid(const GraphicPtr& graphic, int tileWidth, int tileHeight) {
    // Goes back to the pool on return unless the grid holds this very point; otherwise the pool
    // could hand out a point the grid still reads.
    auto size = util::pooled(QvPoint::get(tileWidth, tileHeight));
    auto grid = graphics::frames::QvTileFrames::fromGraphic(graphic, size.get());
    // A new grid adopts the size; a cached one leaves it to go back.
    if (grid && grid->tileSize == size.get()) size.release();
    return grid;
}

QvSprite* QvSprite::makeGraphic(int width, int height, util::QvColor color, bool unique, const Name& key) {
    auto made = QvG::bitmap->create(width, height, static_cast<std::uint32_t>(int(color)), unique, key);
    if (made) set_frames(made->get_imageFrame());
    return this;
}

QvSprite* QvSprite::setFrames(const FramesPtr& value, bool saveAnimations) {
    if (!saveAnimations || !animation) {
        set_frames(value);
        return this;
    }
    // The animations are taken out of the controller while the frames change, because set_frames
    // destroys those it finds there. What is playing is noted before that for the same reason.
    auto saved = animation->_animations;
    int index = animation->frameIndex;
    auto cur = animation->_curAnim;
    Name curName = cur ? cur->name : Name();
    int curFrame = cur ? cur->curFrame : 0;
    bool reversed = cur ? cur->reversed : false;
    animation->_animations = nullptr;
    set_frames(value);
    FramePtr shown;
    if (value && index >= 0 && index < static_cast<int>(value->frames.size()))
        shown = value->frames[static_cast<std::size_t>(index)];
    // An index past the end of the new collection leaves shown null, and set_frame falls back to
    // the first frame: index 5 in a collection of 4 shows frame 0.
    set_frame(shown);
    animation->_animations = saved;
    if (cur && curName) animation->play(curName, false, reversed, curFrame);
    return this;
}

// ---- frames, graphic and helpers

QvSprite::GraphicPtr QvSprite::set_graphic(const GraphicPtr& value) {
    // Compared with the stored copy, not the field, because the use count is held for the stored
    // graphic. A direct write to the field has not been counted yet.
    if (value == _stored.graphic) {
        graphic = value;
        return value;
    }
    if (value) value->incrementUseCount();
    // Kept alive until the new value is stored: a count of 0 may take the old graphic out of the cache.
    GraphicPtr old = std::move(_stored.graphic);
    if (old) old->decrementUseCount();
    graphic = value;
    _stored.graphic = value;
    return value;
}

QvSprite::FramesPtr QvSprite::set_frames(const FramesPtr& value) {
    if (animation) animation->destroyAnimations();
    if (value) {
        // The order matters: resetHelpers reads both the graphic and the frame size, and the frame
        // index is reset once the new frames are in place.
        set_graphic(parentOf(value));
        frames = value;
        _stored.frames = value;
        set_frame(value->frames.empty() ? nullptr : value->frames[0]);
        resetHelpers();
        bakedRotationAngle = 0;
        if (animation) animation->set_frameIndex(0);
    } else {
        // Cleared before set_frame(nullptr), which would otherwise fall back to the first frame of
        // the old collection.
        frames = nullptr;
        _stored.frames = nullptr;
        set_frame(nullptr);
        set_graphic(nullptr);
    }
    return value;
}

// Null means the collection's first frame, and no frame at all if there is none.
QvSprite::FramePtr QvSprite::set_frame(const FramePtr& value) {
    frame = value;
    if (frame) {
        resetFrameSize();
    } else if (frames && !frames->frames.empty()) {
        frame = frames->frames[0];
    } else {
        _stored.frame = nullptr;
        return nullptr;
    }
    _stored.frame = frame;
    dirty = true;
    if (QvG::renderTile) _frameGraphic = util::QvDestroyUtil::destroy(_frameGraphic);
    // The sprite works on its own copy, so clipping it does not alter the frame shared through the
    // collection.
    _frame = frame->copyTo(_frame);
    if (clipRect) _frame->clip(clipRect);
    return frame;
}

void QvSprite::resetHelpers() {
    // Must come before resetSizeFromFrame, which reads the frame size set here.
    resetFrameSize();
    resetSizeFromFrame();
    _flashRect2.x = 0;
    _flashRect2.y = 0;
    if (graphic) {
        _flashRect2.width = graphic->width;
        _flashRect2.height = graphic->height;
    }
    centerOrigin();
    if (QvG::renderBlit) {
        dirty = true;
        updateFramePixels();
    }
}

// Resets the drawing rectangle to the frame size; the hitbox is not touched.
void QvSprite::resetSize() {
    _flashRect.x = 0;
    _flashRect.y = 0;
    _flashRect.width = frameWidth;
    _flashRect.height = frameHeight;
}

void QvSprite::resetFrameSize() {
    if (frame) {
        frameWidth = runtime::toInt(frame->sourceSize->x);
        frameHeight = runtime::toInt(frame->sourceSize->y);
    }
    // Halves are kept as fractions: a frame 15 wide gives 7.5.
    _halfSize->set(0.5 * frameWidth, 0.5 * frameHeight);
    resetSize();
}

void QvSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

// Copies the current frame afresh and applies the clip rectangle to the copy again.
void QvSprite::resetFrame() { set_frame(frame); }

void QvSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

// Fits the hitbox to the scaled picture. A 16 by 16 frame at scale 2 gets a 32 by 32 hitbox and an
// offset of -8 on both axes. The absolute value keeps the size positive for mirrored scales.
void QvSprite::updateHitbox() {
    set_width(std::abs(scale->x) * frameWidth);
    set_height(std::abs(scale->y) * frameHeight);
    offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

// A side of 0 or less follows the other one's ratio: a 32 by 16 frame with (64, 0) gets scale 2 on
// both axes. Only the scale changes; updateHitbox must be called to make the hitbox follow.
void QvSprite::setGraphicSize(double width, double height) {
    if (width <= 0 && height <= 0) return;
    // No frame yet: the ratios would be infinite or NaN.
    if (frameWidth == 0 || frameHeight == 0) return;
    double sx = width / frameWidth;
    double sy = height / frameHeight;
    if (width <= 0)
        sx = sy;
    else if (height <= 0)
        sy = sx;
    scale->set(sx, sy);
}

// A 32 wide frame with a 16 wide hitbox gets offset 8. With adjustPosition, x also moves by 8.
void QvSprite::centerOffsets(bool adjustPosition) {
    offset->set_x((frameWidth - get_width()) * 0.5);
    offset->set_y((frameHeight - get_height()) * 0.5);
    if (adjustPosition) {
        set_x(x + offset->x);
        set_y(y + offset->y);
    }
}

// ---- flips, facing, blend, smoothing

bool QvSprite::set_flipX(bool value) {
    if (QvG::renderTile) _facingHorizontalMult = value ? -1 : 1;
    // Testing the stored copy too catches a field that was written directly before the setter is
    // called with the same value.
    if (flipX != value || _stored.flipX != value) dirty = true;
    flipX = value;
    _stored.flipX = value;
    return value;
}

bool QvSprite::set_flipY(bool value) {
    if (QvG::renderTile) _facingVerticalMult = value ? -1 : 1;
    if (flipY != value || _stored.flipY != value) dirty = true;
    flipY = value;
    _stored.flipY = value;
    return value;
}

// The sprite's, the frame's and the animation's flips each toggle the result, so two of them
// cancel out.
bool QvSprite::checkFlipX() const {
    bool result = flipX;
    if (_frame && _frame->flipX) result = !result;
    if (animation && animation->_curAnim && animation->_curAnim->flipX) result = !result;
    return result;
}

bool QvSprite::checkFlipY() const {
    bool result = flipY;
    if (_frame && _frame->flipY) result = !result;
    if (animation && animation->_curAnim && animation->_curAnim->flipY) result = !result;
    return result;
}

// Only records the flips; they take effect at the next set_facing with exactly this direction.
void QvSprite::setFacingFlip(int direction, bool flipX, bool flipY) {
    if (!_facingFlip) _facingFlip = std::make_unique<std::unordered_map<int, FacingFlip>>();
    (*_facingFlip)[direction] = {flipX, flipY};
}

// A direction without an entry leaves the flips as they are. Combined directions need entries of
// their own, since the match is exact.
int QvSprite::set_facing(int direction) {
    if (_facingFlip) {
        if (auto it = _facingFlip->find(direction); it != _facingFlip->end()) {
            FacingFlip flip = it->second;
            set_flipX(flip.x);
            set_flipY(flip.y);
        }
    }
    facing = direction;
    _stored.facing = direction;
    return direction;
}

std::optional<kit::display::BlendMode> QvSprite::set_blend(std::optional<kit::display::BlendMode> value) {
    blend = value;
    _stored.blend = value;
    return value;
}

bool QvSprite::set_antialiasing(bool value) {
    antialiasing = value;
    _stored.antialiasing = value;
    return value;
}

// ---- colour

double QvSprite::set_alpha(double value) {
    double clamped = clampAlpha(value);
    // After a direct write of alpha = 0.5 the call set_alpha(0.5) finds the field already equal.
    // The old stored value still differs, so the transform is rebuilt.
    bool written = _stored.alpha != alpha;
    _stored.alpha = clamped;
    if (clamped == alpha && !written) return alpha;
    alpha = clamped;
    updateColorTransform();
    return alpha;
}

util::QvColor QvSprite::set_color(util::QvColor value) {
    // As with alpha, read before the stored copy is overwritten.
    bool written = int(_stored.color) != int(color);
    _stored.color = value;
    if (int(value) == int(color) && !written) return color;
    color = value;
    updateColorTransform();
    return color;
}

bool QvSprite::hasColorTransformRaw() const {
    // The mask drops the colour's top byte: transparency counts through alpha alone.
    return alpha != 1 || (int(color) & 0xFFFFFF) != 0xFFFFFF || colorTransform.redOffset != 0 ||
           colorTransform.greenOffset != 0 || colorTransform.blueOffset != 0 ||
           colorTransform.alphaOffset != 0;
}

bool QvSprite::hasColorTransform() const { return useColorTransform || hasColorTransformRaw(); }

// Rebuilds the multipliers from tint and alpha, so a red byte of 128 becomes about 0.502. Offsets
// keep their values and still count in the test below.
void QvSprite::updateColorTransform() {
    int c = color;
    colorTransform.redMultiplier = ((c >> 16) & 0xFF) / 255.0;
    colorTransform.greenMultiplier = ((c >> 8) & 0xFF) / 255.0;
    colorTransform.blueMultiplier = (c & 0xFF) / 255.0;
    colorTransform.alphaMultiplier = alpha;
    useColorTransform = hasColorTransformRaw();
    dirty = true;
}

void QvSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                 double alphaMultiplier, double redOffset, double greenOffset,
                                 double blueOffset, double alphaOffset) {
    double a = alphaMultiplier < 0 ? 0 : (alphaMultiplier > 1 ? 1 : alphaMultiplier);
    auto channel = [](double multiplier) {
        // The tint is a rounded byte form of the multiplier: 0.5 gives 127.5, which becomes 128.
        // Multipliers above 1 saturate at 255 here but are kept in full in colorTransform.
        double v = runtime::roundHalfUp(multiplier * 255);
        // Written as a negation so that NaN also gives 0.
        if (!(v > 0)) return 0;
        return v > 255 ? 255 : runtime::toInt(v);
    };
    alpha = a;
    color = static_cast<int>(0xFF000000u | static_cast<unsigned>(channel(redMultiplier)) << 16 |
                             static_cast<unsigned>(channel(greenMultiplier)) << 8 |
                             static_cast<unsigned>(channel(blueMultiplier)));
    // The copies must match, or these would later look like direct writes; set_color would then
    // rebuild the multipliers from the tint bytes and lose those above 1.
    _stored.alpha = alpha;
    _stored.color = color;
    colorTransform.redMultiplier = redMultiplier;
    colorTransform.greenMultiplier = greenMultiplier;
    colorTransform.blueMultiplier = blueMultiplier;
    colorTransform.alphaMultiplier = a;
    colorTransform.redOffset = redOffset;
    colorTransform.greenOffset = greenOffset;
    colorTransform.blueOffset = blueOffset;
    colorTransform.alphaOffset = alphaOffset;
    useColorTransform = hasColorTransformRaw();
    dirty = true;
}

// Applies the transform to one packed ARGB value. A red byte of 128 with multiplier 0.5 and offset
// 10 becomes 74.
int QvSprite::transformColor(int c) const {
    if (!hasColorTransform()) return c;
    auto clamp = [](double v) {
        double r = runtime::roundHalfUp(v);
        // Negative values and NaN end here, before the conversion to unsigned, which is undefined
        // for them.
        if (!(r > 0)) return 0u;
        return r > 255 ? 255u : static_cast<unsigned>(r);
    };
    unsigned u = static_cast<unsigned>(c);
    unsigned a = clamp((u >> 24) * alpha);
    unsigned r = clamp(((u >> 16) & 0xFF) * colorTransform.redMultiplier + colorTransform.redOffset);
    unsigned g = clamp(((u >> 8) & 0xFF) * colorTransform.greenMultiplier + colorTransform.greenOffset);
    unsigned b = clamp((u & 0xFF) * colorTransform.blueMultiplier + colorTransform.blueOffset);
    return static_cast<int>(a << 24 | r << 16 | g << 8 | b);
}

}  // namespace quorvane
