#include "quorvane/input/mouse/QvMouseEventManager.h"

#include <algorithm>
#include <utility>

#include "kit/errors/Error.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/input/mouse/QvMouseButton.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "runtime/Numbers.h"

namespace quorvane::input::mouse {

namespace {

using List = QvMouseEventManager::List;
using EventList = QvMouseEventManager::EventList;

List newList() { return std::make_shared<EventList>(); }

bool shown(const QvObject* object) { return object && object->exists && object->visible; }

bool contains(const EventList& list, const QvMouseEventManager::Event& event) {
    return std::find(list.begin(), list.end(), event) != list.end();
}

int ticks() { return QvG::game ? QvG::game->ticks : 0; }

void destroyAll(const List& list) {
    if (!list) return;
    for (const auto& event : *list)
        if (event) event->destroy();
}

// Each walk re-reads the list's length after every callback.
template <class Visit>
void walk(const List& list, Visit&& visit) {
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        QvMouseEventManager::Event event = (*list)[i];
        if (event) visit(event);
    }
}

// A callback is tested before its object: a destroyed registration has neither.
void call(const QvMouseEventManager::Callback& callback, const QvMouseEventManager::Object& object) {
    QvMouseEventManager::Callback copy = callback;
    QvMouseEventManager::Object target = object;
    copy(target);
}

// Inserts by the hit order: mouseChildren false at the front, true just after the last false.
void insertOrdered(EventList& list, const QvMouseEventManager::Event& event) {
    if (!event->mouseChildren) {
        list.insert(list.begin(), event);
        return;
    }
    auto firstChildren = std::find_if(list.begin(), list.end(),
                                      [](const auto& other) { return other && other->mouseChildren; });
    list.insert(firstChildren, event);
}

}  // namespace

QvMouseEventManager::QvMouseEventManager() : _point(math::QvPoint::get(0, 0)) {
    _list = newList();
    clearRegistry();
    _list = newList();
    _overList = newList();
    _downList = newList();
    _clickList = newList();
    if (QvG::signals) QvG::signals->preStateSwitch->add(switchListener());
}

QvMouseEventManager::~QvMouseEventManager() {
    if (QvG::signals) QvG::signals->preStateSwitch->remove(switchListener());
    util::QvDestroyUtil::put(_point);
}

runtime::Callback<void()> QvMouseEventManager::switchListener() {
    return runtime::Callback<void()>::bind(this, &QvMouseEventManager::removeAll);
}

QvMouseEventManager::Object QvMouseEventManager::add(const Object& object, Callback onMouseDown,
                                                     Callback onMouseUp, Callback onMouseOver,
                                                     Callback onMouseOut, bool mouseChildren,
                                                     bool mouseEnabled, bool pixelPerfect,
                                                     QvMouseEvent::Buttons mouseButtons) {
    if (!object) throw kit::errors::Error("QvMouseEventManager , add() : object is null");
    addEvent(std::make_shared<QvMouseEvent>(object, std::move(onMouseDown), std::move(onMouseUp),
                                            std::move(onMouseOver), std::move(onMouseOut), mouseChildren,
                                            mouseEnabled, pixelPerfect, std::move(mouseButtons)));
    return object;
}

QvMouseEventManager::Event QvMouseEventManager::addEvent(const Event& event) {
    if (!event || !event->object)
        throw kit::errors::Error("QvMouseEventManager , addEvent() : object is null");
    if (_list) insertOrdered(*_list, event);
    return event;
}

QvMouseEventManager::Object QvMouseEventManager::remove(const Object& object) {
    if (!_list || !object) return object;
    for (std::size_t i = 0; i < _list->size();) {
        Event event = (*_list)[i];
        if (event && event->object == object) {
            event->destroy();
            _list->erase(_list->begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return object;
}

void QvMouseEventManager::removeAll() {
    if (_list) {
        destroyAll(_list);
        _list->clear();
    }
    _overList = newList();
    _downList = newList();
    _clickList = newList();
}

void QvMouseEventManager::reorder() {
    if (!_list) return;
    EventList ordered;
    if (QvG::state) traverseQvGroup(QvG::state.get(), ordered);
    std::reverse(ordered.begin(), ordered.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Event& a, const Event& b) { return sortByMouseChildren(a, b) < 0; });
    *_list = std::move(ordered);
}

void QvMouseEventManager::traverseQvGroup(group::QvTypedGroupBase* group, EventList& list) const {
    for (int i = 0; group && i < group->length; ++i) {
        QvBasic* member = group->memberAt(i);
        if (!member) continue;
        if (auto* inner = group::QvTypedGroupBase::resolveGroup(member)) traverseQvGroup(inner, list);
        if (auto* object = dynamic_cast<QvObject*>(member))
            if (Event event = get(object)) list.push_back(event);
    }
}

int QvMouseEventManager::sortByMouseChildren(const Event& a, const Event& b) {
    if (a->mouseChildren == b->mouseChildren) return 0;
    return a->mouseChildren ? 1 : -1;
}

#define QV_SET_CALLBACK(name, field)                                             \
    void QvMouseEventManager::name(const Object& object, Callback callback) {    \
        if (Event event = get(object.get())) event->field = std::move(callback); \
    }
QV_SET_CALLBACK(setMouseDownCallback, onMouseDown)
QV_SET_CALLBACK(setMouseUpCallback, onMouseUp)
QV_SET_CALLBACK(setMouseClickCallback, onMouseClick)
QV_SET_CALLBACK(setMouseDoubleClickCallback, onMouseDoubleClick)
QV_SET_CALLBACK(setMouseOverCallback, onMouseOver)
QV_SET_CALLBACK(setMouseOutCallback, onMouseOut)
QV_SET_CALLBACK(setMouseMoveCallback, onMouseMove)
QV_SET_CALLBACK(setMouseWheelCallback, onMouseWheel)
#undef QV_SET_CALLBACK

void QvMouseEventManager::setObjectMouseEnabled(const Object& object, bool mouseEnabled) {
    if (Event event = get(object.get())) event->mouseEnabled = mouseEnabled;
}

bool QvMouseEventManager::isObjectMouseEnabled(const Object& object) const {
    Event event = get(object.get());
    return event && event->mouseEnabled;
}

void QvMouseEventManager::setObjectMouseChildren(const Object& object, bool mouseChildren) {
    Event event = get(object.get());
    if (!event) return;
    event->mouseChildren = mouseChildren;
    _list->erase(std::find(_list->begin(), _list->end(), event));
    insertOrdered(*_list, event);
}

bool QvMouseEventManager::isObjectMouseChildren(const Object& object) const {
    Event event = get(object.get());
    if (!event) throw kit::errors::Error("QvMouseEventManager , isObjectMouseChildren() : object not found");
    return event->mouseChildren;
}

void QvMouseEventManager::setObjectMouseButtons(const Object& object, QvMouseEvent::Buttons mouseButtons) {
    if (Event event = get(object.get())) event->mouseButtons = std::move(mouseButtons);
}

QvMouseEventManager::Event QvMouseEventManager::get(const QvObject* object, const EventList* list) const {
    if (!list) list = _list.get();
    if (!list || !object) return nullptr;
    for (const auto& event : *list)
        if (event && event->object.get() == object) return event;
    return nullptr;
}

bool QvMouseEventManager::checkOverlap(const QvMouseEvent& event) {
    QvMouse* mouse = QvG::mouse.get();
    return mouse && overlapsAt(event, *mouse);
}

bool QvMouseEventManager::overlapsAt(const QvMouseEvent& event, const QvPointer& at) {
    if (!event.object) return false;
    auto cameras = event.object->getCameras();
    if (!cameras) return false;
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        QvCamera* camera = (*cameras)[i].get();
        if (!camera) continue;
        at.getViewPosition(camera, _point);
        if (!camera->containsPoint(_point)) continue;
        at.getWorldPosition(camera, _point);
        if (checkOverlapWithPoint(event, _point, camera)) return true;
    }
    return false;
}

bool QvMouseEventManager::checkOverlapWithPoint(const QvMouseEvent& event, math::QvPoint* point,
                                                QvCamera* camera) {
    if (event.pixelPerfect && event.sprite) return event.sprite->pixelsOverlapPoint(point, 1, camera);
    return event.object && event.object->overlapsPoint(point, true, camera);
}

void QvMouseEventManager::clearRegistry() {
    _spareHits = nullptr;
    _overList = nullptr;
    _downList = nullptr;
    _clickList = nullptr;
    destroyAll(_list);
    _list = nullptr;
}

void QvMouseEventManager::update(double elapsed) {
    QvBasic::update(elapsed);
    QvMouse* mouse = QvG::mouse.get();
    if (!_list || !mouse) return;
    // Nothing registered, under the mouse or pressed on: no step below has anything to report, and
    // only a release still starts the double-click delay.
    if (_list->empty() && _overList && _overList->empty() && _downList && _downList->empty() && _clickList &&
        _clickList->empty()) {
        if (mouse->enabled && mouse->get_justReleased()) mouseClickedTime = ticks();
        return;
    }
    // The over list of the step before last takes this step's hits, so a step allocates nothing.
    List spare = _spareHits && _spareHits.use_count() == 1 ? std::exchange(_spareHits, nullptr) : newList();
    List hits = collectHits(*mouse, std::move(spare));
    const ButtonHits pressHits = hitsOfButtons(hits, INPUT_JUST_PRESSED);
    const ButtonHits releaseHits = hitsOfButtons(hits, INPUT_JUST_RELEASED);
    constexpr std::size_t left = 0;
    // Every step may run callbacks, and a callback may destroy the manager: each checks that it
    // still stands before the next.
    reportOut(hits);
    if (!_list) return;
    // Held to the end of the update, so that retiring sees whether anybody else still holds it.
    List lastOver = _overList;
    reportOver(hits, lastOver);
    if (!_list) return;
    if (!mouse->enabled) {
        retireOverList(std::move(hits));
        return;
    }
    if (mouse->get_justMoved()) reportMove(hits);
    if (!_list) return;
    reportButtons(hits, pressHits, &QvMouseEvent::onMouseDown, INPUT_JUST_PRESSED);
    if (!_list) return;
    if (mouse->get_justPressed()) collectDowns(pressHits[left] ? pressHits[left] : hits);
    if (!_list) return;
    reportButtons(hits, releaseHits, &QvMouseEvent::onMouseUp, INPUT_JUST_RELEASED);
    if (!_list) return;
    // The tick count is 32 bits and wraps, so does the time since the click.
    if (!_clickList->empty() && runtime::wrapSub(ticks(), mouseClickedTime) > maxDoubleClickDelay)
        _clickList = newList();
    if (!_list) return;
    if (mouse->get_justReleased()) reportClicks(releaseHits[left] ? releaseHits[left] : hits);
    if (!_list) return;
    if (!_downList->empty() && !mouse->get_pressed()) _downList = newList();
    if (!_list) return;
    if (mouse->wheel != 0) reportWheel(hits);
    if (!_list) return;
    retireOverList(std::move(hits));
}

// The registrations under the pointer, in hit order, up to the first that hides those below it.
List QvMouseEventManager::collectHits(const QvPointer& at, List into) {
    List list = _list;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Event event = (*list)[i];
        if (!event || !event->object || !event->mouseEnabled) continue;
        const QvObject* object = event->object.get();
        if (!object->alive || !object->exists || !object->visible) continue;
        if (!overlapsAt(*event, at)) continue;
        into->push_back(event);
        if (!event->mouseChildren) break;
    }
    return into;
}

// A button in the status gets the hits where its press (or release) happened: the step's own hits
// when that was at the pointer's latest game position, all a hit test reads.
QvMouseEventManager::ButtonHits QvMouseEventManager::hitsOfButtons(const List& hits, QvInputStatus status) {
    ButtonHits at;
    const QvMouse& mouse = *QvG::mouse;
    for (std::size_t slot = 0; slot < at.size(); ++slot) {
        const QvMouseButton* button = QvMouseButton::getByID(MOUSE_LEFT - int(slot));
        if (!button || button->current != status) continue;
        const QvPointer& where = status == INPUT_JUST_PRESSED ? button->pressedAt : button->releasedAt;
        at[slot] = where.gameX == mouse.gameX && where.gameY == mouse.gameY ? hits : collectHits(where, newList());
    }
    return at;
}

// What the down (or up) step walks: the hits, when every button in the status was pressed (or
// released) at the pointer; else every registration under any of them, in hit order.
List QvMouseEventManager::walkOfButtons(const List& hits, const ButtonHits& at) const {
    if (std::all_of(at.begin(), at.end(), [&](const List& there) { return !there || there == hits; })) return hits;
    List under = newList();
    for (const Event& event : *_list)
        if (std::any_of(at.begin(), at.end(), [&](const List& there) { return there && contains(*there, event); }))
            under->push_back(event);
    return under;
}

void QvMouseEventManager::reportOut(const List& hits) {
    walk(_overList, [&](const Event& event) {
        if (!event->onMouseOut || !event->object) return;
        const QvObject* object = event->object.get();
        if (!object->exists || !object->visible || !get(object, hits.get()))
            call(event->onMouseOut, event->object);
    });
}

void QvMouseEventManager::reportOver(const List& hits, const List& lastOver) {
    walk(hits, [&](const Event& event) {
        if (event->onMouseOver && shown(event->object.get()) && !get(event->object.get(), lastOver.get()))
            call(event->onMouseOver, event->object);
    });
}

void QvMouseEventManager::reportMove(const List& hits) {
    walk(hits, [&](const Event& event) {
        if (event->onMouseMove && shown(event->object.get())) call(event->onMouseMove, event->object);
    });
}

// The callback of every registration under a button in the status, once for each such button it
// watches: under where that button's press (or release) happened.
void QvMouseEventManager::reportButtons(const List& hits, const ButtonHits& at, Callback QvMouseEvent::*field,
                                        QvInputStatus status) {
    const List walked = walkOfButtons(hits, at);
    walk(walked, [&](const Event& event) {
        if (!((*event).*field) || !shown(event->object.get())) return;
        QvMouseEvent::Buttons ids = event->mouseButtons;
        for (std::size_t b = 0; ids && b < ids->size(); ++b) {
            // Ids that name no button are skipped.
            QvMouseButton* button = QvMouseButton::getByID((*ids)[b]);
            if (!button || button->current != status || !((*event).*field)) continue;
            const List& there = at[std::size_t(MOUSE_LEFT - button->ID)];
            const List& under = there ? there : hits;
            if (under == walked || contains(*under, event)) call((*event).*field, event->object);
        }
    });
}

// The hits pressed on, which a release over them makes clicks.
void QvMouseEventManager::collectDowns(const List& hits) {
    walk(hits, [&](const Event& event) {
        if ((event->onMouseClick || event->onMouseDoubleClick) && shown(event->object.get()))
            _downList->push_back(event);
    });
}

// A release over what was pressed on is a click; a second within the delay a double-click.
void QvMouseEventManager::reportClicks(const List& hits) {
    mouseClickedTime = ticks();
    List earlier = _clickList;
    _clickList = newList();
    walk(_downList, [&](const Event& event) {
        const QvObject* object = event->object.get();
        if (!shown(object) || !get(object, hits.get())) return;
        if (event->onMouseClick) call(event->onMouseClick, event->object);
        if (event->onMouseDoubleClick && event->object) {
            if (get(event->object.get(), earlier.get()))
                call(event->onMouseDoubleClick, event->object);
            else
                _clickList->push_back(event);
        }
    });
}

void QvMouseEventManager::reportWheel(const List& hits) {
    walk(hits, [&](const Event& event) {
        if (event->onMouseWheel && shown(event->object.get())) call(event->onMouseWheel, event->object);
    });
}

void QvMouseEventManager::retireOverList(List hits) {
    List old = std::exchange(_overList, std::move(hits));
    // Held by nobody but this step (its copy of the last over list is read no more): emptied now,
    // so no registration lives longer, and filled again by the next step.
    if (old && old.use_count() <= 2) {
        old->clear();
        _spareHits = std::move(old);
    }
}

void QvMouseEventManager::destroy() {
    clearRegistry();
    util::QvDestroyUtil::put(_point);
    _point = nullptr;
    if (QvG::signals) QvG::signals->preStateSwitch->remove(switchListener());
    QvBasic::destroy();
}

}  // namespace quorvane::input::mouse
