#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/system/Switch.h"
#include "quorvane/QvBasic.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/QvAxes.h"
#include "quorvane/util/QvPrefetch.h"

namespace quorvane {

class QvCamera;
namespace path {
class QvPath;
}

/// When an object is carried along one axis by the movement of the object it meets on the other
/// axis. Any other value acts as DRAG_NONE.
struct CollisionDragRule {
    /// Never carried along.
    static constexpr int DRAG_NONE = 0;
    /// Always carried along by the object it meets.
    static constexpr int DRAG_ALWAYS = 1;
    /// Carried along only by an immovable object.
    static constexpr int DRAG_FROM_IMMOVABLE = 2;
    /// The other object is immovable or strictly heavier.
    static constexpr int DRAG_FROM_HEAVIER = 3;
};

/// The engine's thing in the world: an axis-aligned box in world pixels that moves by velocity,
/// acceleration and drag, answers position and overlap questions, and is pushed apart from other
/// objects and tile maps by the separation statics. A plain object has no picture.
///
/// Made in two phases (QvObject::make): the constructor sets the declared values, then init runs
/// the virtual setters and initVars, so a subclass's overrides take effect there. Properties are
/// read and written through their virtual accessors everywhere, this class included. The points
/// and rectangles are pool-owned and go back to their pools in destroy; a second destroy does
/// nothing more.
class QvObject : public QvBasic {
    QV_OBJECT
    /// A separation step for one pair; function pointers, so passing one never allocates.
    using PairFunction = bool (*)(QvObject*, QvObject*);

    /// Allowance in pixels added to the largest overlap resolved in one step.
    inline static double SEPARATE_BIAS = 4;
    /// What `moves` starts as in new objects.
    inline static bool defaultMoves = true;
    /// Set by the engine when it picks the render method (true for bitmap blitting).
    inline static bool defaultPixelPerfectPosition = false;

    /// Whether objects and sprites take their short ways through an update and a draw for what
    /// nothing wrote, turns, scales or flips: the same results with less work (the switch
    /// QV_SPRITE_SHORTCUTS; the tests step and draw both ways).
    static bool shortcuts() { return _shortcuts; }

    /// An object (a box without a picture) at (x, y) of width × height.
    static std::shared_ptr<QvObject> make(double x = 0, double y = 0, double width = 0, double height = 0);

    /// An object dropped without destroy still gives its pooled parts back.
    ~QvObject() override;

    // --- life cycle
    std::string toString() const override;
    /// Base destroy, then the points and rectangles back to their pools; the path is kept.
    void destroy() override;
    /// Stores last, advances an active path, integrates the motion when moves is set, and shifts
    /// touching into wasTouching.
    void update(double elapsed) override;
    /// Draws nothing: a plain object has no picture.
    void draw() override;
    /// Sets the fields to their start values and makes the motion points; part of making an object.
    virtual void initVars();
    /// New velocity, acceleration, drag and maxVelocity points (the earlier ones are not put back).
    void initMotionVars();
    /// Each velocity moves in two halves around the position step (the mean velocity moves it).
    void updateMotion(double elapsed);
    /// Back to life at (x, y), at rest, with no contacts; acceleration, angle and health are kept.
    virtual void reset(double x, double y);
    /// Takes damage from health, and kills the object when no health is left.
    void hurt(double damage);

    // --- overlap tests (strict box edges; a null or unsupported other answers false)
    /// Whether the box overlaps another object, or any member of a group or a solid tile of a tile map.
    virtual bool overlaps(QvBasic* objectOrGroup, bool inScreenSpace = false, QvCamera* camera = nullptr);
    /// overlaps as if the object stood at (x, y).
    virtual bool overlapsAt(double x, double y, QvBasic* objectOrGroup, bool inScreenSpace = false,
                            QvCamera* camera = nullptr);
    /// Left and top edges inside, right and bottom outside. A weak point goes back to its pool.
    virtual bool overlapsPoint(math::QvPoint* point, bool inScreenSpace = false, QvCamera* camera = nullptr);
    /// One member's test of overlaps (a group's walk calls it).
    bool overlapsCallback(QvBasic* objectOrGroup, double x, double y, bool inScreenSpace, QvCamera* camera);
    /// One member's test of overlapsAt (a group's walk calls it).
    bool overlapsAtCallback(QvBasic* objectOrGroup, double x, double y, bool inScreenSpace, QvCamera* camera);
    /// Whether the box is inside QvG::worldBounds, where collisions are looked for.
    bool inWorldBounds();

    // --- positions (a point or rectangle passed in is filled; none gives a new pooled one)
    /// Where the object is drawn on a camera's screen, its scroll factor applied.
    virtual math::QvPoint* getScreenPosition(math::QvPoint* result = nullptr, QvCamera* camera = nullptr);
    /// Where the object is in a camera's view.
    math::QvPoint* getViewPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr);
    /// The x of getViewPosition.
    double getViewX(QvCamera* camera = nullptr);
    /// The y of getViewPosition.
    double getViewY(QvCamera* camera = nullptr);
    /// getViewX for a given camera.
    double getViewXHelper(QvCamera* camera);
    /// getViewY for a given camera.
    double getViewYHelper(QvCamera* camera);
    /// The top-left corner of the box.
    math::QvPoint* getPosition(math::QvPoint* result = nullptr);
    /// The centre of the box.
    math::QvPoint* getMidpoint(math::QvPoint* point = nullptr);
    /// The box: position and size.
    math::QvRect* getHitbox(math::QvRect* rect = nullptr);
    /// The box turned by angle about its top-left corner.
    virtual math::QvRect* getRotatedBounds(math::QvRect* newRect = nullptr);
    /// The object's own scratch rectangle, overwritten by the next call. No camera: the default one.
    math::QvRect* getBoundingBox(QvCamera* camera = nullptr);
    /// Whether any of the box is in the camera's view.
    virtual bool isOnScreen(QvCamera* camera = nullptr);
    /// Whether the object is drawn at whole pixels in this camera.
    bool isPixelPerfectRender(QvCamera* camera = nullptr);
    /// Centres on the game screen along the given axes; NONE changes nothing.
    QvObject* screenCenter(util::QvAxes axes = util::QvAxes::XY);
    /// Moves the box's corner to (x, y).
    virtual void setPosition(double x = 0, double y = 0);
    /// Sets both sides of the box.
    void setSize(double width, double height);

    /// Whether the object touched something on one of the sides (QvDirectionFlags) in the last collision
    /// step.
    bool isTouching(int direction) const;
    /// Touching on one of the sides now and on none of them in the step before.
    bool justTouched(int direction) const;

    // --- accessors
    /// The left edge in world pixels.
    virtual double set_x(double value);
    /// The top edge in world pixels.
    virtual double set_y(double value);
    /// The box's width.
    virtual double set_width(double value);
    /// The box's height.
    virtual double set_height(double value);
    /// The box's width.
    virtual double get_width() const;
    /// The box's height.
    virtual double get_height() const;
    /// Whether the object collides on any side.
    bool get_solid() const;
    /// Collides on every side, or on none.
    virtual bool set_solid(bool value);
    /// The rotation in degrees, clockwise.
    virtual double set_angle(double value);
    /// Whether update applies the motion.
    virtual bool set_moves(bool value);
    /// Whether collisions leave the object where it is.
    virtual bool set_immovable(bool value);
    /// Whether the object is drawn at whole pixels (null: as the camera says).
    virtual bool set_pixelPerfectRender(bool value);
    /// The sides (QvDirectionFlags) on which the object collides.
    virtual int set_allowCollisions(int value);
    /// Detaches the old path and attaches the new one to this object.
    const std::shared_ptr<path::QvPath>& set_path(const std::shared_ptr<path::QvPath>& value);

    // --- separation (narrow phase of collisions)
    /// Pushes two overlapping objects apart on both axes; true when they were.
    static bool separate(QvObject* object1, QvObject* object2);
    /// separate along x.
    static bool separateX(QvObject* object1, QvObject* object2);
    /// separate along y.
    static bool separateY(QvObject* object1, QvObject* object2);
    /// separateX of two plain objects (no tile map among them).
    static bool separateXHelper(QvObject* object1, QvObject* object2);
    /// separateY of two plain objects (no tile map among them).
    static bool separateYHelper(QvObject* object1, QvObject* object2);
    /// Signed overlap on the axis, 0 when none; sets the touching bits of both.
    static double computeOverlapX(QvObject* object1, QvObject* object2, bool checkMaxOverlap = true);
    /// Signed overlap on the y axis, 0 when none; sets the touching bits of both.
    static double computeOverlapY(QvObject* object1, QvObject* object2, bool checkMaxOverlap = true);
    /// Whether a drag rule lets object1 be carried along by object2.
    static bool allowCollisionDrag(int type, QvObject* object1, QvObject* object2);
    /// Runs the pair function on the pair, or once per overlapping tile of a tile map among them.
    static bool processCheckTilemap(QvObject* object1, QvObject* object2, PairFunction func,
                                    math::QvPoint* position = nullptr, bool isCollision = true);
    /// Sets the touching bits of two overlapping objects without moving them; true when they touch.
    static bool updateTouchingFlags(QvObject* object1, QvObject* object2);
    /// updateTouchingFlags along x.
    static bool updateTouchingFlagsX(QvObject* object1, QvObject* object2);
    /// updateTouchingFlags along y.
    static bool updateTouchingFlagsY(QvObject* object1, QvObject* object2);
    /// updateTouchingFlagsX of two plain objects.
    static bool updateTouchingFlagsXHelper(QvObject* object1, QvObject* object2);
    /// updateTouchingFlagsY of two plain objects.
    static bool updateTouchingFlagsYHelper(QvObject* object1, QvObject* object2);
    /// Moves two objects apart along x by a known overlap, trading velocities by mass and elasticity.
    static void legacySeparateX(QvObject* object1, QvObject* object2, double overlap);
    /// Moves two objects apart along y by a known overlap, trading velocities by mass and elasticity.
    static void legacySeparateY(QvObject* object1, QvObject* object2, double overlap);

    /// Asks ahead for the points an update (or a draw) of this object reads, so that a group walk
    /// that calls it a few members early finds them in the cache. Only a hint.
    void prefetchParts(bool drawing) const {
        if (drawing) {
            util::prefetch(scrollFactor);
            util::prefetch(_point);
            util::prefetch(_rect);
            return;
        }
        for (const void* part : {(const void*)last, (const void*)velocity, (const void*)acceleration,
                                 (const void*)drag, (const void*)maxVelocity})
            util::prefetch(part);
    }

    // --- data, in cache lines (a sprite starts on one): x ends the first, after the base's fields;
    // the second holds what an update and a draw both read, the next two the rest of an update's,
    // and what only collisions read comes last, so a draw reads two lines of these and a step four.
    /// The left edge in world pixels.
    double x = 0;
    /// The top edge in world pixels.
    double y = 0;
    /// The rotation in degrees, clockwise.
    double angle = 0;
    /// How far the object moves with the camera: (1, 1) with the world, (0, 0) fixed on the screen.
    math::QvPoint* scrollFactor = nullptr;
    /// Scratch of the screen-position tests and of getBoundingBox.
    math::QvPoint* _point = nullptr;
    math::QvRect* _rect = nullptr;
    /// Position at the start of the latest update; the separation sweeps from it.
    math::QvPoint* last = nullptr;
    /// Pixels a second, applied by update while moves is set.
    math::QvPoint* velocity = nullptr;
    /// Whether the drawn position is rounded to whole pixels.
    bool pixelPerfectPosition = true;
    /// Null: the camera decides.
    std::optional<bool> pixelPerfectRender;
    /// Whether update applies the motion.
    bool moves = defaultMoves;
    /// Whether collisions leave the object where it is.
    bool immovable = false;
    /// Pixels a second per second added to the velocity.
    math::QvPoint* acceleration = nullptr;
    /// Applied only on an axis whose acceleration is 0.
    math::QvPoint* drag = nullptr;
    /// 0 on an axis means no cap.
    math::QvPoint* maxVelocity = nullptr;
    /// Degrees a second.
    double angularVelocity = 0;
    /// Degrees a second per second.
    double angularAcceleration = 0;
    /// Slows the turning while there is no angular acceleration.
    double angularDrag = 0;
    /// Direction flags.
    int touching = 0;
    /// The touching bits of the step before.
    int wasTouching = 0;
    /// The fastest turning, in degrees a second.
    double maxAngular = 10000;
    /// The path the object follows, if any; a path written here is attached at the next update, as
    /// set_path would.
    std::shared_ptr<path::QvPath> path;
    /// The path set_path last attached.
    std::shared_ptr<path::QvPath> _attachedPath;
    /// The box's width.
    double width = 0;
    /// The box's height.
    double height = 0;
    /// Weighs the velocities exchanged when two movable objects collide.
    double mass = 1;
    /// How much of the speed a collision gives back, 0 to 1.
    double elasticity = 0;
    /// What hurt takes from; none left kills the object.
    double health = 1;
    /// The sides (QvDirectionFlags) on which the object collides: all by default.
    int allowCollisions = 0x1111;
    /// Whether the object is carried along x by what it stands on (CollisionDragRule).
    int collisionXDrag = CollisionDragRule::DRAG_FROM_IMMOVABLE;
    /// Whether the object is carried along y by what it meets sideways (CollisionDragRule).
    int collisionYDrag = CollisionDragRule::DRAG_NONE;

protected:
    QvObject();
    /// The second phase: set_x, set_y, set_width, set_height, then initVars.
    virtual void init(double x, double y, double width, double height);

private:
    inline static const bool& _shortcuts = platform::system::Switch::named("QV_SPRITE_SHORTCUTS").flag();
    /// getScreenPosition once the point and the camera (null: none) are known.
    math::QvPoint* screenPositionIn(math::QvPoint* result, QvCamera* camera);
    /// The pooled points and rectangle back in their pools, each once.
    void releasePooled();
};

}  // namespace quorvane
