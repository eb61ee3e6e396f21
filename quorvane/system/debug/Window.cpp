/*
 * Builds draggable, resizable panels and keeps the visibility of the unclosable ones in the save
 * slot. The make call runs the construction steps, which create the parts, restore visibility and
 * lay out; an enter-frame listener then waits for a stage before hooking the mouse. Pointer moves
 * set hover flags, a press turns a flag into a drag or resize, later moves carry it out, and a
 * release ends it. Positions are clamped in bound and sizes in updateSize. An empty minSize marks
 * a destroyed window to the mouse handlers and the layout.
 */
#include "quorvane/system/debug/Window.h"

#include <algorithm>
#include <cmath>

#include "kit/Lib.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "kit/events/MouseEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/system/debug/DebuggerUtil.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Numbers.h"

namespace quorvane::system::debug {

using kit::display::Bitmap;
using kit::display::BitmapData;
using kit::events::Event;
using kit::events::Listener;
using kit::events::MouseEvent;

namespace {

const char* const SETTINGS_KEY = "windowSettings";
// Ids 0 to 9 have an entry in a fresh list; a window with id 10 finds none and starts hidden.
constexpr int FRESH_SETTINGS = 10;

std::shared_ptr<Bitmap> plainBitmap(int width, int height, std::uint32_t color) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(width, height, true, color));
}

int absTrunc(double value) { return runtime::toInt(std::fabs(value)); }

// The saved list, or null when the slot holds none (a value that is not a list counts as none).
runtime::Array* savedList() {
    // Reads through the save without a check, so callers make sure that it exists. The returned
    // pointer outlives this local value, so it counts on the save slot sharing the same array;
    // writes through it are meant to land there.
    const runtime::Dynamic list = QvG::save->data.field(SETTINGS_KEY);
    return list.isArray() ? &list.asArray() : nullptr;
}

bool saveBound() { return QvG::save && QvG::save->get_isBound(); }

// The cast picks the event overload of init over the construction one. Adding and removing both
// use this helper, so they name the same listener.
Listener enterFrameListener(Window* window) {
    return Listener::bind(window, static_cast<void (Window::*)(Event&)>(&Window::init));
}

}  // namespace

int Window::windowAmount = 0;

std::shared_ptr<Window> Window::make(const std::string& title, std::shared_ptr<BitmapData> icon, double width,
                                     double height, bool resizable,
                                     std::optional<kit::geom::Rectangle> bounds, bool closable,
                                     bool alwaysOnTop) {
    // The constructor is protected and out of make_shared's reach, hence the plain new. The
    // construction steps run once the shared_ptr owns the window, so shared_from_this works in
    // them.
    std::shared_ptr<Window> window(new Window());
    window->init(title, std::move(icon), width, height, resizable, bounds, closable, alwaysOnTop);
    return window;
}

void Window::init(const std::string& title, std::shared_ptr<BitmapData> icon, double width, double height,
                  bool resizable, std::optional<kit::geom::Rectangle> bounds, bool closable,
                  bool alwaysOnTop) {
    minSize = kit::geom::Point(50, 30);
    _width = absTrunc(width);
    _height = absTrunc(height);
    // Sets maxSize, without which updateSize would return before laying anything out.
    updateBounds(bounds);
    _drag = kit::geom::Point(0, 0);
    _resizable = resizable;
    _closable = closable;
    _alwaysOnTop = alwaysOnTop;

    _shadow = plainBitmap(1, 2, 0xFF000000);
    _background = plainBitmap(1, 1, BG_COLOR);
    _header = plainBitmap(1, HEADER_HEIGHT, HEADER_COLOR);
    _background->set_y(_header->get_height());

    _title = DebuggerUtil::createTextField(2, -1);
    _title->set_alpha(HEADER_ALPHA);
    _title->set_text(title);

    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);

    if (icon) {
        _icon = std::make_shared<Bitmap>(DebuggerUtil::fixSize(std::move(icon)));
        _icon->set_x(5);
        _icon->set_y(2);
        _icon->set_alpha(HEADER_ALPHA);
        // The title starts just past the icon: with an icon 10 wide, at 5 + 10 + 2 = 17.
        _title->set_x(_icon->get_x() + _icon->get_width() + 2);
        addChild(_icon);
    }
    if (_resizable) {
        _handle = std::make_shared<Bitmap>(DebuggerUtil::fixSize(Icon::windowHandle));
        addChild(_handle);
    }
    if (_closable) {
        _closeButton = std::make_shared<ui::QvSystemButton>(
            Icon::close, ui::QvSystemButton::Handler::bind(this, &Window::close));
        _closeButton->set_alpha(HEADER_ALPHA);
        addChild(_closeButton);
    } else {
        // The id is taken before the count goes up, so the first unclosable window gets 0, and it
        // must be set before loadSaveData looks up its entry.
        _id = windowAmount;
        loadSaveData();
        ++windowAmount;
    }

    // One nonzero side is enough for a layout: 200 by 0 becomes 200 by 30 through minSize, if the
    // bounds allow it.
    if (_width != 0 || _height != 0) updateSize();
    bound();
    // The window has no parent yet, so the stage listeners wait for a frame on which a stage is
    // there.
    addEventListener(Event::ENTER_FRAME, enterFrameListener(this));
}

Window::~Window() { dropStageListeners(); }

// Takes the mouse listeners off the remembered stage if it still lives, then off the current main
// stage if that is there.
void Window::dropStageListeners() {
    auto move = Listener::bind(this, &Window::onMouseMove);
    auto up = Listener::bind(this, &Window::onMouseUp);
    if (auto stage = _listenStage.lock()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, move);
        stage->removeEventListener(MouseEvent::MOUSE_UP, up);
    }
    _listenStage.reset();
    if (kit::Lib::current) {
        if (auto* stage = kit::Lib::current->get_stage()) {
            if (stage->hasEventListener(MouseEvent::MOUSE_MOVE))
                stage->removeEventListener(MouseEvent::MOUSE_MOVE, move);
            if (stage->hasEventListener(MouseEvent::MOUSE_UP))
                stage->removeEventListener(MouseEvent::MOUSE_UP, up);
        }
    }
}

void Window::destroy() {
    // From here on the mouse handlers and updateSize return early, which keeps them off the parts
    // and the grab offset released below.
    minSize.reset();
    maxSize.reset();
    _bounds.reset();
    for (auto* part : {&_shadow, &_background, &_header}) {
        if (*part && getChildIndex(part->get()) >= 0) removeChild(part->get());
        part->reset();
    }
    if (_title && getChildIndex(_title.get()) >= 0) removeChild(_title.get());
    _title.reset();
    if (_handle && getChildIndex(_handle.get()) >= 0) removeChild(_handle.get());
    _handle.reset();
    _drag.reset();
    _closeButton = util::QvDestroyUtil::destroy(_closeButton);
    dropStageListeners();
    if (hasEventListener(MouseEvent::MOUSE_DOWN))
        removeEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &Window::onMouseDown));
    // A window that never reached a stage would otherwise hook one later, with its parts gone.
    removeEventListener(Event::ENTER_FRAME, enterFrameListener(this));
}

void Window::close() { destroy(); }

void Window::resize(double width, double height) {
    _width = absTrunc(width);
    _height = absTrunc(height);
    updateSize();
}

void Window::reposition(double x, double y) {
    set_x(x);
    set_y(y);
    bound();
}

// Neither moves nor resizes the window: the new limits take hold at the next bound and updateSize.
void Window::updateBounds(std::optional<kit::geom::Rectangle> bounds) {
    _bounds = bounds;
    maxSize = bounds ? kit::geom::Point(bounds->width, bounds->height) : kit::geom::Point(1.79e308, 1.79e308);
}

void Window::setVisible(bool value) {
    set_visible(value);
    if (!_closable && saveBound()) saveWindowVisibility();
    // The button counts as toggled while the window is hidden.
    if (auto button = toggleButton.lock()) button->set_toggled(!get_visible());
    if (get_visible() && _alwaysOnTop) putOnTop();
}

void Window::toggleVisible() { setVisible(!get_visible()); }

void Window::putOnTop() {
    if (auto* parent = get_parent()) parent->addChild(shared_from_this());
}

void Window::initWindowsSave() {
    if (!QvG::save) return;
    QvG::save->data.setField(SETTINGS_KEY,
                             runtime::Dynamic::array(runtime::Array(FRESH_SETTINGS, runtime::Dynamic(true))));
}

void Window::loadSaveData() {
    if (!saveBound()) return;
    if (!savedList()) {
        initWindowsSave();
        QvG::save->flush();
    }
    // Looked up again, because the list may have been created just above.
    const runtime::Array* list = savedList();
    bool shown = false;
    if (list && _id >= 0 && std::size_t(_id) < list->size()) {
        const runtime::Dynamic& entry = (*list)[std::size_t(_id)];
        // An entry that is not a boolean counts as hidden.
        shown = entry.isBool() && entry.asBool();
    }
    // Sets the flag directly instead of through setVisible, which would write the value back to
    // the save and flush it.
    set_visible(shown);
}

void Window::saveWindowVisibility() {
    if (!QvG::save) return;
    if (!savedList()) initWindowsSave();
    if (runtime::Array* list = savedList(); list && _id >= 0) {
        // Saving id 12 into a list of 10 grows it to 13; entries 10 and 11 become false, so
        // windows with those ids start hidden until they save their own.
        if (std::size_t(_id) >= list->size()) list->resize(std::size_t(_id) + 1, runtime::Dynamic(false));
        (*list)[std::size_t(_id)] = runtime::Dynamic(get_visible());
    }
    QvG::save->flush();
}

void Window::init(Event&) {
    auto* stage = get_stage();
    if (!stage) return;
    // Runs on each frame until a stage is found, then unhooks itself so that the mouse listeners
    // are added once.
    removeEventListener(Event::ENTER_FRAME, enterFrameListener(this));
    // Moves and releases are heard on the stage, so a grab goes on when the pointer outruns the
    // window; presses are heard on the window itself.
    stage->addEventListener(MouseEvent::MOUSE_MOVE, Listener::bind(this, &Window::onMouseMove));
    stage->addEventListener(MouseEvent::MOUSE_UP, Listener::bind(this, &Window::onMouseUp));
    addEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &Window::onMouseDown));
    _listenStage = stage->weak_from_this();
}

void Window::onMouseMove(Event&) {
    if (!minSize) return;
    // The floor of 0 matters to a resize, where absTrunc would turn a far negative pointer into
    // growth: at -300 with an offset of -3 the width would be 297, whereas from 0 it is 3, which
    // updateSize then raises.
    const double mx = std::max(0.0, get_mouseX());
    const double my = std::max(0.0, get_mouseY());
    auto* parent = get_parent();
    // A window needs its parent to move in; without one it behaves as under a hidden parent.
    if (!parent || !parent->get_visible()) {
        _overHeader = false;
        _overHandle = false;
        return;
    }
    if (_dragging) {
        _overHeader = true;
        // Measured in the parent's space, because the window's own space moves along with it.
        // Grabbed at 20 from its left edge, with the parent's pointer at 320, the window goes to
        // 300.
        set_x(parent->get_mouseX() - _drag->x);
        set_y(parent->get_mouseY() - _drag->y);
        bound();
    } else if (_resizing) {
        _overHandle = true;
        _width = absTrunc(mx - _drag->x);
        _height = absTrunc(my - _drag->y);
        updateSize();
    } else if (mx <= _width && my <= _height) {
        _overHeader = mx <= _header->get_width() && my <= _header->get_height();
        // The handle exists just when the window is resizable, so this test also guards the
        // pointer.
        if (_resizable)
            _overHandle = mx >= _width - _handle->get_width() && my >= _height - _handle->get_height();
    } else {
        _overHeader = false;
        _overHandle = false;
    }
}

void Window::onMouseDown(Event&) {
    if (!minSize) return;
    // Relies on the flags left by the last pointer move rather than testing the position again.
    // The header wins where both flags are set.
    if (_overHeader) {
        if (_alwaysOnTop) putOnTop();
        _dragging = true;
        _drag = kit::geom::Point(get_mouseX(), get_mouseY());
    } else if (_overHandle) {
        if (_alwaysOnTop) putOnTop();
        _resizing = true;
        // Keeps the pointer's distance from the bottom-right corner, so the size does not jump on
        // the first move: at 197 in a window 200 wide the offset is -3, and a move to 247 gives
        // 250.
        _drag = kit::geom::Point(get_mouseX() - _width, get_mouseY() - _height);
    }
}

void Window::onMouseUp(Event&) {
    _dragging = false;
    _resizing = false;
}

void Window::bound() {
    if (!_bounds) return;
    double x = get_x();
    double y = get_y();
    if (x < _bounds->get_left()) x = _bounds->get_left();
    // Takes off the window's width, so that its right edge stays inside too: bounds from 0 to 800
    // and a width of 200 allow x up to 600. Checked after the left edge, so it wins for a window
    // wider than the bounds.
    if (x > _bounds->get_right() - _width) x = _bounds->get_right() - _width;
    if (y < _bounds->get_top()) y = _bounds->get_top();
    if (y > _bounds->get_bottom() - _height) y = _bounds->get_bottom() - _height;
    set_x(x);
    set_y(y);
}

void Window::updateSize() {
    // Nothing to lay out once destroyed.
    if (!minSize || !maxSize || !_header) return;
    double width = _width, height = _height;
    if (width < minSize->x) width = minSize->x;
    // The maximum is applied after the minimum and wins over it: bounds 40 wide give a width of 40
    // despite a minimum of 50.
    if (width > maxSize->x) width = maxSize->x;
    if (height < minSize->y) height = minSize->y;
    if (height > maxSize->y) height = maxSize->y;
    _width = runtime::toInt(width);
    _height = runtime::toInt(height);

    _header->set_scaleX(_width);
    _background->set_scaleX(_width);
    // The body fills what the header leaves: a window 100 tall gets a body of 85 under its 15
    // pixel header.
    _background->set_scaleY(_height - _header->get_height());
    _shadow->set_scaleX(_width);
    _shadow->set_y(_height);
    _title->set_width(_width - 4);
    if (_handle) {
        _handle->set_x(_width - _handle->get_width());
        _handle->set_y(_height - _handle->get_height());
    }
    if (_closeButton) {
        _closeButton->set_x(_width - _closeButton->get_width() - 3);
        _closeButton->set_y(3);
    }
}

}  // namespace quorvane::system::debug
