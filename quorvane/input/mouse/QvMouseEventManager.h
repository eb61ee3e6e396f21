#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/math/QvPoint.h"

namespace quorvane {
class QvCamera;
namespace group {
class QvTypedGroupBase;
}
}  // namespace quorvane

namespace quorvane::input::mouse {

/// The plugin that hit-tests registered objects against QvG::mouse through their cameras once per
/// update and calls their callbacks in a fixed order: out, over, move, down, up, click and
/// double-click, wheel. Registrations with mouseChildren false come first in the hit walk, so the
/// first of them that is hit hides every other.
///
/// Callbacks may change the lists: walks re-read the length after every callback, and a list that
/// is replaced during a walk lives on until that walk ends.
class QvMouseEventManager : public QvBasic {
public:
    using Event = std::shared_ptr<QvMouseEvent>;
    using EventList = std::vector<Event>;
    using List = std::shared_ptr<EventList>;
    using Object = QvMouseEvent::Object;
    using Callback = QvMouseEvent::Callback;

    QvMouseEventManager();
    ~QvMouseEventManager() override;

    /// Throws for a null object: the hit walk needs one.
    Object add(const Object& object, Callback onMouseDown = nullptr, Callback onMouseUp = nullptr,
               Callback onMouseOver = nullptr, Callback onMouseOut = nullptr, bool mouseChildren = false,
               bool mouseEnabled = true, bool pixelPerfect = true,
               QvMouseEvent::Buttons mouseButtons = nullptr);
    Event addEvent(const Event& event);
    /// Every registration of the object; the over, down and click lists keep theirs until they pass.
    Object remove(const Object& object);
    void removeAll();
    /// Rebuilds the hit order from the current state's member tree, last drawn first.
    void reorder();
    void setMouseDownCallback(const Object& object, Callback callback);
    void setMouseUpCallback(const Object& object, Callback callback);
    void setMouseClickCallback(const Object& object, Callback callback);
    void setMouseDoubleClickCallback(const Object& object, Callback callback);
    void setMouseOverCallback(const Object& object, Callback callback);
    void setMouseOutCallback(const Object& object, Callback callback);
    void setMouseMoveCallback(const Object& object, Callback callback);
    void setMouseWheelCallback(const Object& object, Callback callback);
    void setObjectMouseEnabled(const Object& object, bool mouseEnabled);
    bool isObjectMouseEnabled(const Object& object) const;
    void setObjectMouseChildren(const Object& object, bool mouseChildren);
    /// Throws when the object has no registration.
    bool isObjectMouseChildren(const Object& object) const;
    void setObjectMouseButtons(const Object& object, QvMouseEvent::Buttons mouseButtons);
    /// The first registration of the object in the list (null: _list).
    Event get(const QvObject* object, const EventList* list = nullptr) const;
    void traverseQvGroup(group::QvTypedGroupBase* group, EventList& list) const;
    static int sortByMouseChildren(const Event& a, const Event& b);
    bool checkOverlap(const QvMouseEvent& event);
    bool checkOverlapWithPoint(const QvMouseEvent& event, math::QvPoint* point, QvCamera* camera);
    void clearRegistry();
    void update(double elapsed) override;
    void destroy() override;

    List _list;
    List _overList;
    List _downList;
    List _clickList;
    int mouseClickedTime = -1;
    math::QvPoint* _point;
    int maxDoubleClickDelay = 500;

private:
    runtime::Callback<void()> switchListener();
    /// Makes the hits the over list; the one they replace becomes the spare when nobody holds it.
    void retireOverList(List hits);

    List _spareHits;
};

}  // namespace quorvane::input::mouse
