// The input text's mouse handling: focus by press, caret placement, drag selection with
// auto-scroll, the double press and the wheel.
#include <algorithm>

#include "kit/text/TextField.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/input/mouse/QvMouseButton.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Numbers.h"
#include "runtime/Utf8.h"

namespace quorvane::text {

using math::QvPoint;

namespace {
constexpr int DOUBLE_PRESS_MS = 500;
}  // namespace

// Takes one update in a fixed order: a drag begun earlier is continued or ended, then a new press
// is looked for, then the wheel. A release and a new press in the same update therefore close the
// old drag before the next one opens. The result tells whether the pointer is over the field now,
// whatever the buttons did.
bool QvInputText::updateMouseInput(double elapsed) {
    auto mouse = QvG::mouse;
    if (!mouse) return false;
    input::mouse::QvMouseButton& left = *mouse->_leftButton;
    // A button that is merely up counts too. A press and its release within one update only set
    // _mouseDown, and the following update, which has no fresh release, must still end that drag.
    const bool released = mouse->get_released() || mouse->get_justReleased();
    if (_mouseDown) {
        // The update that shows the release ends the drag where the release happened: the pointer
        // may have gone on since.
        input::QvPointer& at = mouse->get_justReleased() ? left.releasedAt : *mouse;
        // Scrolls before the caret is placed, so updatePointerMove picks its character from the
        // text as it now stands.
        updatePointerDrag(at, elapsed);
        if ((at.x != mouse->_prevX || at.y != mouse->_prevY) && _selectionIndex >= 0) updatePointerMove(at);
        if (released) {
            updatePointerRelease(at);
            _mouseDown = false;
        }
    } else if (mouse->get_justReleased()) {
        // A release that did not end a press here breaks a double press.
        _lastPressTime = 0;
    }
    // A press is hit-tested where it happened, which is where the pointer is unless it has moved on.
    const bool justPressed = mouse->get_justPressed();
    const bool movedOn =
        justPressed && (left.pressedAt.gameX != mouse->gameX || left.pressedAt.gameY != mouse->gameY);
    // The current position serves the wheel and the result, the pressed position only the press.
    const std::shared_ptr<QvCamera> under = checkPointerOverlap(*mouse);
    const std::shared_ptr<QvCamera> pressedIn = movedOn ? checkPointerOverlap(left.pressedAt) : under;
    const bool overlap = under != nullptr;
    if (justPressed && pressedIn) {
        if (selectable) {
            _mouseDown = true;
            // The press and its drag are measured through the camera the press hit, until the
            // release.
            _pointerCamera = pressedIn;
            updatePointerPress(left.pressedAt);
            // The moves made since the press, as the next update would have followed them.
            if (movedOn) updatePointerMove(*mouse);
        }
    } else if (justPressed && hasFocus && !_justGainedFocus) {
        endFocus();
    }
    if (overlap && mouse->wheel != 0 && mouseWheelEnabled && textField) {
        const int before = get_scrollV();
        setKitScrollV(std::min(before - mouse->wheel, get_maxScrollV()));
        if (get_scrollV() != before) onScrollChange->dispatch(get_scrollH(), get_scrollV());
    }
    return overlap;
}

// Tries the cameras in list order and returns the first through which the pointer hits the field,
// or null when there is no hit or no camera list.
std::shared_ptr<QvCamera> QvInputText::checkPointerOverlap(input::QvPointer& pointer) {
    const auto point = util::pooled(QvPoint::get());
    if (auto cameras = getCameras()) {
        for (std::size_t i = 0; i < cameras->size(); ++i) {
            const auto& camera = (*cameras)[i];
            if (!camera) continue;
            pointer.getWorldPosition(camera.get(), point.get());
            if (overlapsPoint(point.get(), true, camera.get())) return camera;
        }
    }
    return nullptr;
}

// Gives the pointer's place measured from the field's top left corner. With world x 150, camera
// scroll 100 and the field at screen x 20, the result is 30. The point comes from the pool, so
// callers wrap it in util::pooled.
math::QvPoint* QvInputText::getRelativePosition(input::QvPointer& pointer) {
    QvCamera* camera = pointerCamera();
    const auto world = util::pooled(pointer.getWorldPosition(camera, QvPoint::get()));
    QvPoint* screen = getScreenPosition(_point, camera);
    const double scrollX = camera ? camera->scroll->x : 0;
    const double scrollY = camera ? camera->scroll->y : 0;
    return QvPoint::get(world->x - scrollX - screen->x, world->y - scrollY - screen->y);
}

void QvInputText::updatePointerPress(input::QvPointer& pointer) {
    if (!hasFocus) startFocus();
    const auto r = util::pooled(getRelativePosition(pointer));
    // Both indices start at the pressed character, which makes an empty selection; a drag then
    // moves only _caretIndex and leaves _selectionIndex as the anchor. The scroll offsets turn the
    // visible position into one in the whole text.
    _caretIndex = _selectionIndex = getCharAtPosition(r->x + get_scrollH(), r->y + getScrollVOffset());
    updateSelection(true);
    restartCaretTimer();
}

void QvInputText::updatePointerMove(input::QvPointer& pointer) {
    if (_selectionIndex < 0) return;
    const auto r = util::pooled(getRelativePosition(pointer));
    const int index = getCharAtPosition(r->x + get_scrollH(), r->y + getScrollVOffset());
    if (index != _caretIndex) {
        _caretIndex = index;
        updateSelection(true);
        restartCaretTimer();
    }
}

void QvInputText::updatePointerDrag(input::QvPointer& pointer, double elapsed) {
    if (!textField) return;
    const auto r = util::pooled(getRelativePosition(pointer));
    const double w = get_width();
    const double h = get_height();
    const int startH = get_scrollH();
    const int startV = get_scrollV();

    // Sideways scrolling happens on every update and grows with the distance outside, from 1 to
    // 10: in a field 200 wide, a pointer at 250 gives (250 - 200) * 0.1 = 5.
    int newH = startH;
    if (r->x > w - 1)
        newH = startH + runtime::toInt(std::clamp((r->x - w) * 0.1, 1.0, 10.0));
    else if (r->x < 1)
        newH = startH - runtime::toInt(std::clamp(-r->x * 0.1, 1.0, 10.0));
    set_scrollH(newH);

    // Lines scroll only once more than 0.1 of elapsed time has gathered, so the speed does not
    // hang on the update rate. A pointer 100 below the field moves 100 * 0.03 = 3 lines each time,
    // within 1 to 5.
    _scrollVCounter += elapsed;
    if (_scrollVCounter > 0.1) {
        const int v = get_scrollV();
        if (r->y > h - 2) {
            const double step = std::clamp((r->y - h) * 0.03, 1.0, 5.0);
            setKitScrollV(runtime::toInt(std::min(v + step, double(get_maxScrollV()))));
        } else if (r->y < 2) {
            setKitScrollV(v - runtime::toInt(std::clamp(-r->y * 0.03, 1.0, 5.0)));
        }
        _scrollVCounter = 0;
    }
    if (get_scrollH() != startH || get_scrollV() != startV)
        onScrollChange->dispatch(get_scrollH(), get_scrollV());
}

void QvInputText::updatePointerRelease(input::QvPointer& pointer) {
    if (!hasFocus) return;
    restartCaretTimer();
    // Let go only now, because the drag and move of this last update still measure through the
    // camera of the press.
    _pointerCamera.reset();
    const int ticks = QvG::game ? QvG::game->ticks : 0;
    // 0 means no release counts yet, even in the first half second of the game.
    if (_lastPressTime != 0 && ticks - _lastPressTime < DOUBLE_PRESS_MS) {
        updatePointerDoublePress(pointer);
        // Starts the count again, so a third quick release is a first one and not another double
        // press.
        _lastPressTime = 0;
    } else {
        // Holds the time of a release, so a double press runs from release to release: 1000 and
        // 1499 make one, 1000 and 1500 do not.
        _lastPressTime = ticks;
    }
}

// Selects the run between the nearest delimiters around the caret. If a space is one of them, "one
// two" with the caret at 5 finds the space at 3 going back, so start is 4; none follows, so end
// stays 7 and "two" is selected.
void QvInputText::updatePointerDoublePress(input::QvPointer&) {
    const std::u32string chars = runtime::utf8::decode(text);
    const int n = static_cast<int>(chars.size());
    if (n == 0 || _caretIndex < 0 || _caretIndex > n) return;
    // At least 1, so that s - 1 is a valid index for the backward search when the caret stands at
    // 0.
    const int s = std::max(_caretIndex, 1);
    int start = 0;
    int end = n;
    for (const auto& d : DELIMITERS) {
        const char32_t c = static_cast<char32_t>(static_cast<unsigned char>(d[0]));
        const auto before = chars.rfind(c, static_cast<std::size_t>(s - 1));
        if (before != std::u32string::npos) start = std::max(start, static_cast<int>(before) + 1);
        const auto after = chars.find(c, static_cast<std::size_t>(s));
        if (after != std::u32string::npos) end = std::min(end, static_cast<int>(after));
    }
    // Between two neighbouring delimiters nothing is left to select, and the selection stays as
    // the press made it.
    if (start >= end) return;
    _selectionIndex = start;
    _caretIndex = end;
    updateSelection();
}

}  // namespace quorvane::text
