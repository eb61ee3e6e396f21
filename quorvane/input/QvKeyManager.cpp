/*
 * Turns key events heard on the stage into state cells and answers questions from those cells. An
 * event goes through onKey, which resolves its code and stops claimed keys, then by way of the
 * held releases to its cell; update ages the cells once per step. The array owns the cells and
 * sets the scan order, while the map holds plain pointers to them for lookup by code.
 */
#include "quorvane/input/QvKeyManager.h"

#include <algorithm>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/events/KeyboardEvent.h"

namespace quorvane::input {

using kit::events::Event;
using kit::events::KeyboardEvent;
using kit::events::Listener;

namespace {

bool isDown(QvInputStatus s) { return s == INPUT_PRESSED || s == INPUT_JUST_PRESSED; }
bool isJustPressed(QvInputStatus s) { return s == INPUT_JUST_PRESSED; }
bool isJustReleased(QvInputStatus s) { return s == INPUT_JUST_RELEASED; }

}  // namespace

// Asks through the map by ID, so where two cells share a code the one added last answers for both.
// With no cells ANY is false and NONE true.
bool QvBaseKeyList::get_ANY() const {
    for (const auto& cell : keyManager->_keyListArray)
        if (cell && keyManager->checkStatusUnsafe(cell->ID, status)) return true;
    return false;
}

// The codes -2 and -1 have no special meaning here; checkStatus is what resolves them.
bool QvBaseKeyList::check(int code) const { return keyManager->checkStatusUnsafe(code, status); }

QvBaseKeyManager::QvBaseKeyManager() = default;

QvBaseKeyManager::~QvBaseKeyManager() {
    if (auto stage = _stage.lock()) {
        stage->removeEventListener(KeyboardEvent::KEY_DOWN,
                                   Listener::bind(this, &QvBaseKeyManager::onKeyDown));
        stage->removeEventListener(KeyboardEvent::KEY_UP, Listener::bind(this, &QvBaseKeyManager::onKeyUp));
    }
}

void QvBaseKeyManager::listen() {
    // Without a stage there is nothing to hear; the manager still answers from its cells.
    if (!kit::Lib::current || !kit::Lib::current->get_stage()) return;
    // Null when no shared pointer owns the stage; the manager then does not listen at all.
    auto stage = kit::Lib::current->get_stage()->weak_from_this().lock();
    if (!stage) return;
    // Held weakly, so the manager does not keep the stage alive, yet takes its listeners off this
    // same stage even if Lib::current has changed.
    _stage = stage;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, Listener::bind(this, &QvBaseKeyManager::onKeyDown));
    stage->addEventListener(KeyboardEvent::KEY_UP, Listener::bind(this, &QvBaseKeyManager::onKeyUp));
}

// Each cell has its own heap allocation, so the map's pointer stays good when the array grows.
QvInput* QvBaseKeyManager::addKey(int code) {
    _keyListArray.push_back(std::make_unique<QvInput>(code));
    QvInput* cell = _keyListArray.back().get();
    _keyListMap[code] = cell;
    return cell;
}

void QvBaseKeyManager::addKeys(const std::vector<int>& codes) {
    _keyListArray.reserve(_keyListArray.size() + codes.size());
    const std::size_t first = _keyListArray.size();
    for (int code : codes) _keyListArray.push_back(std::make_unique<QvInput>(code));
    _keyListMap.reserve(_keyListMap.size() + codes.size());
    for (std::size_t i = first; i < _keyListArray.size(); ++i)
        _keyListMap[_keyListArray[i]->ID] = _keyListArray[i].get();
}

int QvBaseKeyManager::firstWith(bool (*matches)(QvInputStatus)) const {
    for (const auto& cell : _keyListArray)
        if (cell && matches(cell->current)) return cell->ID;
    return -1;
}

int QvBaseKeyManager::firstPressed() const { return firstWith(isDown); }
int QvBaseKeyManager::firstJustPressed() const { return firstWith(isJustPressed); }
int QvBaseKeyManager::firstJustReleased() const { return firstWith(isJustReleased); }

bool QvBaseKeyManager::checkStatus(int key, QvInputStatus status) const {
    // With INPUT_PRESSED, -1 is true while no key is down. A status without a list falls through
    // to the plain lookup.
    if (key == -2 || key == -1) {
        if (const QvBaseKeyList* list = listFor(status))
            return key == -2 ? list->get_ANY() : list->get_NONE();
    }
    return checkStatusUnsafe(key, status);  // one lookup: a code without a cell answers false
}

bool QvBaseKeyManager::checkStatusUnsafe(int key, QvInputStatus status) const {
    auto found = _keyListMap.find(key);
    return found != _keyListMap.end() && found->second->hasState(status);
}

std::vector<QvInput*> QvBaseKeyManager::getIsDown() const {
    std::vector<QvInput*> down;
    for (const auto& cell : _keyListArray)
        if (cell && isDown(cell->current)) down.push_back(cell.get());
    return down;
}

void QvBaseKeyManager::destroy() {
    if (auto stage = _stage.lock()) {
        stage->removeEventListener(KeyboardEvent::KEY_DOWN,
                                   Listener::bind(this, &QvBaseKeyManager::onKeyDown));
        stage->removeEventListener(KeyboardEvent::KEY_UP, Listener::bind(this, &QvBaseKeyManager::onKeyUp));
    }
    _stage.reset();
    // The held releases and the map point at cells the array owns, so both are emptied before it.
    _heldReleases.clear();
    _keyListMap.clear();
    _keyListArray.clear();
}

// Calls release rather than the cell's own reset, so a held key goes from 1 to -1 and its going up
// can be read. A held release left behind would release the cell again at the next update, turning
// -1 into 0 before that step is read.
void QvBaseKeyManager::reset() {
    _heldReleases.clear();  // their cells are let go with the rest
    for (const auto& cell : _keyListArray)
        if (cell) cell->release();
}

void QvBaseKeyManager::update() {
    // Has to come before the cells' updates. For a tap the down sets 2 and the up is held: the
    // first update shows 2, the second lets the release through and shows -1, the third shows 0.
    // In the opposite order the first update would already release the cell and the press would go
    // unread.
    _heldReleases.beforeUpdate();
    for (const auto& cell : _keyListArray)
        if (cell) cell->update();
}

void QvBaseKeyManager::onFocusLost() { reset(); }

bool QvBaseKeyManager::checkKeyArrayState(const std::vector<int>* keys, QvInputStatus status) const {
    if (!keys) return false;
    for (int key : *keys)
        if (checkStatus(key, status)) return true;
    return false;
}

void QvBaseKeyManager::onKeyUp(Event& event) { onKey(event, false); }
void QvBaseKeyManager::onKeyDown(Event& event) { onKey(event, true); }

void QvBaseKeyManager::onKey(Event& event, bool down) {
    auto* keyEvent = dynamic_cast<KeyboardEvent*>(&event);
    if (!keyEvent) return;
    int code = resolveKeyCode(*keyEvent);
    // Done before the enabled test, so claimed keys are stopped even while the manager ignores
    // events.
    handlePreventDefaultKeys(code, *keyEvent);
    if (!enabled) return;
    updateKeyStates(code, down);
}

void QvBaseKeyManager::handlePreventDefaultKeys(int keyCode, KeyboardEvent& event) {
    QvInput* cell = getKey(keyCode);
    if (!cell) return;
    if (std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), cell->ID) !=
        preventDefaultKeys.end()) {
        event.stopImmediatePropagation();
        event.stopPropagation();
    }
}

// Here -2 matches whatever key the event carries, even one without a cell; cell states play no
// part.
bool QvBaseKeyManager::inKeyArray(const std::vector<int>* keys, const KeyboardEvent& event) const {
    if (!keys) return false;
    int code = resolveKeyCode(event);
    for (int key : *keys)
        if (key == code || key == -2) return true;
    return false;
}

int QvBaseKeyManager::resolveKeyCode(const KeyboardEvent& event) const { return event.keyCode; }

void QvBaseKeyManager::updateKeyStates(int keyCode, bool down) {
    QvInput* cell = getKey(keyCode);
    if (!cell) return;
    if (down)
        _heldReleases.press(*cell);
    else
        _heldReleases.release(*cell);
}

QvInput* QvBaseKeyManager::getKey(int keyCode) const {
    auto found = _keyListMap.find(keyCode);
    return found == _keyListMap.end() ? nullptr : found->second;
}

}  // namespace quorvane::input
