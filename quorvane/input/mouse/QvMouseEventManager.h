#pragma once

#include <array>
#include <memory>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/input/QvInputStatus.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/math/QvPoint.h"

namespace quorvane {
class QvCamera;
namespace group {
class QvTypedGroupBase;
}
}  // namespace quorvane

namespace quorvane::input {
class QvPointer;
}

namespace quorvane::input::mouse {

/// The plugin that hit-tests registered objects against QvG::mouse through their cameras once per
/// update and calls their callbacks in a fixed order: out, over, move, down, up, click and
/// double-click, wheel. Registrations with mouseChildren false come first in the hit walk, so the
/// first of them that is hit hides every other.
///
/// Over, out, move and wheel are tested at the pointer's latest position; a down where its button's
/// press happened, an up and a click's release where the release happened (QvMouseButton::pressedAt,
/// releasedAt), so a drag made between two updates is pressed on what it started over and released
/// on what it ended over. Every hit test of an update runs before its first callback.
///
/// Callbacks may change the lists: walks re-read the length after every callback, and a list that
/// is replaced during a walk lives on until that walk ends.
///
/// In an update step it runs after the input managers, the timer manager and the tween manager, and
/// before the current state's update (\ref update_step): its callbacks run before the state's update
/// of the same step.
class QvMouseEventManager : public QvBasic {
public:
    /// One registration.
    using Event = std::shared_ptr<QvMouseEvent>;
    /// Registrations in hit-walk order.
    using EventList = std::vector<Event>;
    /// A shared list, so a walk keeps the one it started with when a callback replaces it.
    using List = std::shared_ptr<EventList>;
    /// The registered object.
    using Object = QvMouseEvent::Object;
    /// A callback; it receives the registered object.
    using Callback = QvMouseEvent::Callback;

    QvMouseEventManager();
    ~QvMouseEventManager() override;

    /// Throws for a null object: the hit walk needs one.
    Object add(const Object& object, Callback onMouseDown = nullptr, Callback onMouseUp = nullptr,
               Callback onMouseOver = nullptr, Callback onMouseOut = nullptr, bool mouseChildren = false,
               bool mouseEnabled = true, bool pixelPerfect = true,
               QvMouseEvent::Buttons mouseButtons = nullptr);
    /// Inserts a made registration by the hit order: mouseChildren false at the front, true just after
    /// the last false. Throws for a null registration or object.
    Event addEvent(const Event& event);
    /// Every registration of the object; the over, down and click lists keep theirs until they pass.
    Object remove(const Object& object);
    /// Destroys and drops every registration and starts the over, down and click lists afresh; the
    /// engine calls it before each state switch.
    void removeAll();
    /// Rebuilds the hit order from the current state's member tree, last drawn first.
    void reorder();
    /// Replaces one callback of the object's registration (null clears it); nothing without one.
    ///@{
    void setMouseDownCallback(const Object& object, Callback callback);
    void setMouseUpCallback(const Object& object, Callback callback);
    void setMouseClickCallback(const Object& object, Callback callback);
    void setMouseDoubleClickCallback(const Object& object, Callback callback);
    void setMouseOverCallback(const Object& object, Callback callback);
    void setMouseOutCallback(const Object& object, Callback callback);
    void setMouseMoveCallback(const Object& object, Callback callback);
    void setMouseWheelCallback(const Object& object, Callback callback);
    ///@}
    /// Sets mouseEnabled of the object's registration; nothing without one.
    void setObjectMouseEnabled(const Object& object, bool mouseEnabled);
    /// mouseEnabled of the object's registration; false without one.
    bool isObjectMouseEnabled(const Object& object) const;
    /// Sets mouseChildren and moves the registration to its place in the hit order; nothing without one.
    void setObjectMouseChildren(const Object& object, bool mouseChildren);
    /// Throws when the object has no registration.
    bool isObjectMouseChildren(const Object& object) const;
    /// Stores that very list (not a copy) as the buttons watched for down and up; nothing without a
    /// registration.
    void setObjectMouseButtons(const Object& object, QvMouseEvent::Buttons mouseButtons);
    /// The first registration of the object in the list (null: _list).
    Event get(const QvObject* object, const EventList* list = nullptr) const;
    /// Appends the registration of every object in the group's member tree, depth first in member
    /// order (an inner group's members before the group object itself); reorder's walk.
    void traverseQvGroup(group::QvTypedGroupBase* group, EventList& list) const;
    /// reorder's sort key: 0 for equal mouseChildren, 1 when only a's is true, -1 when only b's is.
    static int sortByMouseChildren(const Event& a, const Event& b);
    /// Whether QvG::mouse is over the registration through one of its object's cameras: inside the
    /// camera's view and over the object there. False without a mouse or an object.
    bool checkOverlap(const QvMouseEvent& event);
    /// The test for one world point and camera: the sprite's pixels when pixelPerfect and a sprite, else
    /// the object's screen-space box.
    bool checkOverlapWithPoint(const QvMouseEvent& event, math::QvPoint* point, QvCamera* camera);
    /// Destroys every registration and drops all four lists, leaving the manager inert (update does
    /// nothing); destroy's first step.
    void clearRegistry();
    void update(double elapsed) override;
    /// Clears the registry, returns the scratch point and stops listening for state switches.
    void destroy() override;

    List _list;
    List _overList;
    List _downList;
    List _clickList;
    /// The game's ticks (milliseconds) at the last left-button release; -1 before the first.
    int mouseClickedTime = -1;
    math::QvPoint* _point;
    /// The longest time, in milliseconds, from one left-button release to the next that still makes a
    /// double-click; exactly this long still counts.
    int maxDoubleClickDelay = 500;

private:
    /// By button, left, middle, right: the hits where its press (or release) of this update happened.
    using ButtonHits = std::array<List, 3>;

    runtime::Callback<void()> switchListener();
    bool overlapsAt(const QvMouseEvent& event, const QvPointer& at);
    List collectHits(const QvPointer& at, List into);
    ButtonHits hitsOfButtons(const List& hits, QvInputStatus status);
    List walkOfButtons(const List& hits, const ButtonHits& at) const;
    /// The steps of an update, in order.
    void reportOut(const List& hits);
    void reportOver(const List& hits, const List& lastOver);
    void reportMove(const List& hits);
    void reportButtons(const List& hits, const ButtonHits& at, Callback QvMouseEvent::*field,
                       QvInputStatus status);
    void collectDowns(const List& hits);
    void reportClicks(const List& hits);
    void reportWheel(const List& hits);
    /// Makes the hits the over list; the one they replace becomes the spare when nobody holds it.
    void retireOverList(List hits);

    List _spareHits;
};

}  // namespace quorvane::input::mouse
