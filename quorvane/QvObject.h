#pragma once

#include <memory>
#include <optional>
#include <string>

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
    static constexpr int DRAG_NONE = 0;
    static constexpr int DRAG_ALWAYS = 1;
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
    inline static bool defaultMoves = true;
    /// Set by the engine when it picks the render method (true for bitmap blitting).
    inline static bool defaultPixelPerfectPosition = false;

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
    void draw() override;
    virtual void initVars();
    /// New velocity, acceleration, drag and maxVelocity points (the earlier ones are not put back).
    void initMotionVars();
    /// Each velocity moves in two halves around the position step (the mean velocity moves it).
    void updateMotion(double elapsed);
    /// Back to life at (x, y), at rest, with no contacts; acceleration, angle and health are kept.
    virtual void reset(double x, double y);
    void hurt(double damage);

    // --- overlap tests (strict box edges; a null or unsupported other answers false)
    virtual bool overlaps(QvBasic* objectOrGroup, bool inScreenSpace = false, QvCamera* camera = nullptr);
    virtual bool overlapsAt(double x, double y, QvBasic* objectOrGroup, bool inScreenSpace = false,
                            QvCamera* camera = nullptr);
    /// Left and top edges inside, right and bottom outside. A weak point goes back to its pool.
    virtual bool overlapsPoint(math::QvPoint* point, bool inScreenSpace = false, QvCamera* camera = nullptr);
    bool overlapsCallback(QvBasic* objectOrGroup, double x, double y, bool inScreenSpace, QvCamera* camera);
    bool overlapsAtCallback(QvBasic* objectOrGroup, double x, double y, bool inScreenSpace, QvCamera* camera);
    bool inWorldBounds();

    // --- positions (a point or rectangle passed in is filled; none gives a new pooled one)
    virtual math::QvPoint* getScreenPosition(math::QvPoint* result = nullptr, QvCamera* camera = nullptr);
    math::QvPoint* getViewPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr);
    double getViewX(QvCamera* camera = nullptr);
    double getViewY(QvCamera* camera = nullptr);
    double getViewXHelper(QvCamera* camera);
    double getViewYHelper(QvCamera* camera);
    math::QvPoint* getPosition(math::QvPoint* result = nullptr);
    math::QvPoint* getMidpoint(math::QvPoint* point = nullptr);
    math::QvRect* getHitbox(math::QvRect* rect = nullptr);
    /// The box turned by angle about its top-left corner.
    virtual math::QvRect* getRotatedBounds(math::QvRect* newRect = nullptr);
    /// The object's own scratch rectangle, overwritten by the next call. No camera: the default one.
    math::QvRect* getBoundingBox(QvCamera* camera = nullptr);
    virtual bool isOnScreen(QvCamera* camera = nullptr);
    bool isPixelPerfectRender(QvCamera* camera = nullptr);
    /// Centres on the game screen along the given axes; NONE changes nothing.
    QvObject* screenCenter(util::QvAxes axes = util::QvAxes::XY);
    virtual void setPosition(double x = 0, double y = 0);
    void setSize(double width, double height);

    bool isTouching(int direction) const;
    /// Touching on one of the sides now and on none of them in the step before.
    bool justTouched(int direction) const;

    // --- accessors
    virtual double set_x(double value);
    virtual double set_y(double value);
    virtual double set_width(double value);
    virtual double set_height(double value);
    virtual double get_width() const;
    virtual double get_height() const;
    bool get_solid() const;
    virtual bool set_solid(bool value);
    virtual double set_angle(double value);
    virtual bool set_moves(bool value);
    virtual bool set_immovable(bool value);
    virtual bool set_pixelPerfectRender(bool value);
    virtual int set_allowCollisions(int value);
    /// Detaches the old path and attaches the new one to this object.
    const std::shared_ptr<path::QvPath>& set_path(const std::shared_ptr<path::QvPath>& value);

    // --- separation (narrow phase of collisions)
    static bool separate(QvObject* object1, QvObject* object2);
    static bool separateX(QvObject* object1, QvObject* object2);
    static bool separateY(QvObject* object1, QvObject* object2);
    static bool separateXHelper(QvObject* object1, QvObject* object2);
    static bool separateYHelper(QvObject* object1, QvObject* object2);
    /// Signed overlap on the axis, 0 when none; sets the touching bits of both.
    static double computeOverlapX(QvObject* object1, QvObject* object2, bool checkMaxOverlap = true);
    static double computeOverlapY(QvObject* object1, QvObject* object2, bool checkMaxOverlap = true);
    static bool allowCollisionDrag(int type, QvObject* object1, QvObject* object2);
    /// Runs the pair function on the pair, or once per overlapping tile of a tile map among them.
    static bool processCheckTilemap(QvObject* object1, QvObject* object2, PairFunction func,
                                    math::QvPoint* position = nullptr, bool isCollision = true);
    static bool updateTouchingFlags(QvObject* object1, QvObject* object2);
    static bool updateTouchingFlagsX(QvObject* object1, QvObject* object2);
    static bool updateTouchingFlagsY(QvObject* object1, QvObject* object2);
    static bool updateTouchingFlagsXHelper(QvObject* object1, QvObject* object2);
    static bool updateTouchingFlagsYHelper(QvObject* object1, QvObject* object2);
    static void legacySeparateX(QvObject* object1, QvObject* object2, double overlap);
    static void legacySeparateY(QvObject* object1, QvObject* object2, double overlap);

    /// Asks ahead for the points an update (or a draw) of this object reads, so that a group walk
    /// that calls it a few members early finds them in the cache. Only a hint.
    void prefetchParts(bool drawing) const {
        if (drawing) {
            util::prefetch(scrollFactor);
            util::prefetch(_rect);
            return;
        }
        for (const void* part : {(const void*)last, (const void*)velocity, (const void*)acceleration,
                                 (const void*)drag, (const void*)maxVelocity})
            util::prefetch(part);
    }

    // --- data: what an update step and a draw read first, so that a step reads three cache lines
    double x = 0;
    double y = 0;
    /// Position at the start of the latest update; the separation sweeps from it.
    math::QvPoint* last = nullptr;
    math::QvPoint* velocity = nullptr;
    math::QvPoint* acceleration = nullptr;
    /// Applied only on an axis whose acceleration is 0.
    math::QvPoint* drag = nullptr;
    /// 0 on an axis means no cap.
    math::QvPoint* maxVelocity = nullptr;
    double angle = 0;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    std::shared_ptr<path::QvPath> path;
    /// Direction flags.
    int touching = 0;
    int wasTouching = 0;
    bool moves = defaultMoves;
    bool immovable = false;
    bool pixelPerfectPosition = true;
    /// Null: the camera decides.
    std::optional<bool> pixelPerfectRender;
    math::QvPoint* scrollFactor = nullptr;
    /// Scratch of the screen-position tests and of getBoundingBox.
    math::QvPoint* _point = nullptr;
    math::QvRect* _rect = nullptr;
    double width = 0;
    double height = 0;
    double mass = 1;
    double elasticity = 0;
    double health = 1;
    int allowCollisions = 0x1111;
    int collisionXDrag = CollisionDragRule::DRAG_FROM_IMMOVABLE;
    int collisionYDrag = CollisionDragRule::DRAG_NONE;

protected:
    QvObject();
    /// The second phase: set_x, set_y, set_width, set_height, then initVars.
    virtual void init(double x, double y, double width, double height);

private:
    /// The pooled points and rectangle back in their pools, each once.
    void releasePooled();
};

}  // namespace quorvane
