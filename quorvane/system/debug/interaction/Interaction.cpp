/*
 * Drives the debugger's tool window from three sources: stage events record pointer, button and
 * key state as they arrive, update lets the tools act on that state, and postDraw lets them draw
 * once the game has drawn. Events can come several times or not at all between two updates, so the
 * just-pressed and just-released flags stay set until update has run the tools and clears them.
 * Setup has two phases, make and then initInteraction, and what it joins is left again by
 * leaveInput, from destroy or from the destructor. The mouse cursor is shared with the engine, so
 * its state is saved when the debugger opens and put back when the debugger or window closes.
 */
#include "quorvane/system/debug/interaction/Interaction.h"

#include <cmath>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Stage.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/geom/Point.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/QvDebugger.h"
#include "quorvane/system/debug/interaction/tools/Eraser.h"
#include "quorvane/system/debug/interaction/tools/LogBitmap.h"
#include "quorvane/system/debug/interaction/tools/Mover.h"
#include "quorvane/system/debug/interaction/tools/Pointer.h"
#include "quorvane/system/debug/interaction/tools/ToggleBounds.h"
#include "quorvane/system/debug/interaction/tools/Tool.h"
#include "quorvane/system/debug/interaction/tools/TrackObject.h"
#include "quorvane/system/debug/interaction/tools/Transform.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "quorvane/util/QvSpriteUtil.h"

namespace quorvane::system::debug::interaction {

using kit::events::KeyboardEvent;
using kit::events::MouseEvent;

// Must stay above zero, because addTool and resizeByTotal divide by it.
int Interaction::BUTTONS_PER_LINE = 2;
int Interaction::SPACING = 25;
int Interaction::PADDING = 10;

// The four points are borrowed with QvPoint::get and owed back with put. A null pointer marks one
// already given back, which is why the event handlers test them before use.
Interaction::Interaction()
    : selectedItems(std::make_shared<group::QvTypedGroup<QvObject>>()),
      quorvanePointer(math::QvPoint::get()),
      pressedAt(math::QvPoint::get()),
      releasedAt(math::QvPoint::get()),
      waitingReleaseAt(math::QvPoint::get()) {}

Interaction::~Interaction() {
    // A window dropped without `destroy` leaves no binding behind and still gives its points back.
    leaveInput();
    // After destroy these pointers are null, so no point is put back twice.
    for (math::QvPoint* point : {quorvanePointer, pressedAt, releasedAt, waitingReleaseAt})
        if (point) point->put();
}

// The shared pointer takes ownership before either setup call runs, so the tools and listeners are
// attached to a window that is already owned. The constructor is protected, which rules out
// make_shared here.
std::shared_ptr<Interaction> Interaction::make(kit::display::Sprite* container) {
    std::shared_ptr<Interaction> window(new Interaction());
    window->init("Tools", Icon::interactive, 40, 25, false, std::nullopt, false, true);
    window->initInteraction(container);
    return window;
}

void Interaction::initInteraction(kit::display::Sprite* container) {
    reposition(2, 100);
    _container = container;
    // The cursor layer has to exist before the first addTool: registerCustomCursor does nothing
    // without it, so a tool registering an image during its init would lose it.
    _customCursor = std::make_shared<kit::display::Sprite>();
    // The layer lies right under the pointer and inside the debugger's root. If it took mouse
    // events it would become the target of presses, and handleMouseClick would drop them as
    // presses on the debugger.
    _customCursor->mouseEnabled = false;
    _customCursor->mouseChildren = false;
    if (_container) _container->addChild(_customCursor);

    // The order here is the order of the buttons in the grid and also the order in which the tools
    // update and draw.
    addTool(std::make_shared<tools::Pointer>());
    addTool(std::make_shared<tools::Mover>());
    addTool(std::make_shared<tools::Eraser>());
    addTool(std::make_shared<tools::Transform>());
    addTool(std::make_shared<tools::ToggleBounds>());
    addTool(std::make_shared<tools::LogBitmap>());
    addTool(std::make_shared<tools::TrackObject>());

    QvG::signals->postDraw->add(Slot::bind(this, &Interaction::postDraw));
    QvG::debugger->visibilityChanged->add(Slot::bind(this, &Interaction::handleDebuggerVisibilityChanged));

    if (kit::display::Stage* stage = QvG::get_stage()) {
        // Kept weakly so that leaveInput can go back to this very stage without keeping it alive.
        _listenStage = stage->weak_from_this();
        stage->addEventListener(MouseEvent::MOUSE_MOVE, Listener::bind(this, &Interaction::updateMouse));
        stage->addEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &Interaction::handleMouseClick));
        stage->addEventListener(MouseEvent::MOUSE_UP, Listener::bind(this, &Interaction::handleMouseClick));
        stage->addEventListener(KeyboardEvent::KEY_DOWN, Listener::bind(this, &Interaction::handleKeyEvent));
        stage->addEventListener(KeyboardEvent::KEY_UP, Listener::bind(this, &Interaction::handleKeyEvent));
    }
    if (_container) {
        _listenContainer = _container->weak_from_this();
        _container->addEventListener(MouseEvent::MOUSE_OVER,
                                     Listener::bind(this, &Interaction::handleMouseInDebugger));
        _container->addEventListener(MouseEvent::MOUSE_OUT,
                                     Listener::bind(this, &Interaction::handleMouseInDebugger));
    }
    // Set last, once everything leaveInput undoes is in place.
    _joined = true;
}

// Undoes the joining half of initInteraction. Removal works by binding the same object and method
// again, so a listener added there needs its matching line here. The flag makes a second call
// harmless, as happens when the destructor follows destroy.
void Interaction::leaveInput() {
    if (!_joined) return;
    _joined = false;
    QvG::signals->postDraw->remove(Slot::bind(this, &Interaction::postDraw));
    QvG::debugger->visibilityChanged->remove(Slot::bind(this, &Interaction::handleDebuggerVisibilityChanged));
    if (auto stage = _listenStage.lock()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, Listener::bind(this, &Interaction::updateMouse));
        stage->removeEventListener(MouseEvent::MOUSE_DOWN,
                                   Listener::bind(this, &Interaction::handleMouseClick));
        stage->removeEventListener(MouseEvent::MOUSE_UP,
                                   Listener::bind(this, &Interaction::handleMouseClick));
        stage->removeEventListener(KeyboardEvent::KEY_DOWN,
                                   Listener::bind(this, &Interaction::handleKeyEvent));
        stage->removeEventListener(KeyboardEvent::KEY_UP, Listener::bind(this, &Interaction::handleKeyEvent));
    }
    _listenStage.reset();
    if (auto container = _listenContainer.lock()) {
        container->removeEventListener(MouseEvent::MOUSE_OVER,
                                       Listener::bind(this, &Interaction::handleMouseInDebugger));
        container->removeEventListener(MouseEvent::MOUSE_OUT,
                                       Listener::bind(this, &Interaction::handleMouseInDebugger));
    }
    _listenContainer.reset();
}

void Interaction::destroy() {
    // Input goes first, so no event or draw signal reaches the window while its parts are being
    // taken down.
    leaveInput();
    // The engine mouse would stay off and the tool cursor in place if a tool was in use.
    if (selectedItems) {
        // A live selection group doubles as the sign that destroy has not run yet. On a second
        // call the engine mouse is left alone, since the game may have changed it in the meantime.
        restoreSystemCursor();
        if (QvG::mouse) QvG::mouse->enabled = true;
    }
    removeBaseListeners();
    if (_customCursor) {
        if (auto* parent = _customCursor->get_parent()) parent->removeChild(_customCursor);
        _customCursor = nullptr;
    }
    // The list is emptied into a local before the tools are destroyed, so a tool that reaches back
    // into the window finds no half-destroyed neighbours.
    std::vector<std::shared_ptr<tools::Tool>> tools;
    tools.swap(_tools);
    for (const auto& tool : tools)
        if (tool) tool->destroy();
    if (selectedItems) {
        // The group's own teardown destroys its members: the selection only refers to game objects.
        selectedItems->clear();
        selectedItems->destroy();
        selectedItems = nullptr;
    }
    for (math::QvPoint** point : {&quorvanePointer, &pressedAt, &releasedAt, &waitingReleaseAt}) {
        if (*point) (*point)->put();
        *point = nullptr;
    }
    _keysDown.clear();
    _keysUp.clear();
}

// Takes off the listeners of the Window base one by one. The casts pick the overloads that take an
// event, which matters for init, whose name is also that of the setup call in make. Binding goes
// through a Window pointer because the methods belong to the base.
void Interaction::removeBaseListeners() {
    using Base = void (Window::*)(kit::events::Event&);
    Window* base = this;
    if (kit::display::Stage* stage = QvG::get_stage()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE,
                                   Listener::bind(base, static_cast<Base>(&Window::onMouseMove)));
        stage->removeEventListener(MouseEvent::MOUSE_UP,
                                   Listener::bind(base, static_cast<Base>(&Window::onMouseUp)));
    }
    removeEventListener(MouseEvent::MOUSE_DOWN,
                        Listener::bind(base, static_cast<Base>(&Window::onMouseDown)));
    removeEventListener(kit::events::Event::ENTER_FRAME,
                        Listener::bind(base, static_cast<Base>(&Window::init)));
}

void Interaction::toggleVisible() {
    Window::toggleVisible();
    if (!get_visible()) {
        // The order matters: with no tool left, resetActiveTool forces the system cursor on, and
        // the restore after it then puts back what the game had really been using.
        setActiveTool(nullptr);
        restoreSystemCursor();
    }
}

void Interaction::update() {
    // After destroy the tools are gone and the cursor must stay as it was given back.
    if (!selectedItems || !QvG::debugger->visible || !get_visible()) return;
    // Runs ahead of the tools, so a cursor name that a tool changes in its own update is picked up
    // here on the next one.
    updateCustomCursors();
    for (std::size_t i = 0; i < _tools.size(); ++i) {
        // Going by index and holding a copy keeps the loop valid if a tool adds or removes tools,
        // or drops itself, during its update.
        std::shared_ptr<tools::Tool> tool = _tools[i];
        tool->update();
    }
    // The turn advances only after the tools have run. A key released in turn 5 is stored as 5;
    // the tools see a difference of 0 in that update and 1 in the next, which is when
    // keyJustPressed is true.
    _turn++;
    pointerJustPressed = false;
    pointerJustReleased = false;
    // This update has shown the button: the cell's own update says so, and a release held until
    // then goes through for the next working update to show.
    _button.update();
    // Whether a release was waiting is read before beforeUpdate can let it go. Held before and not
    // held after means it went through just now, so the flag and place are set for the tools of
    // the next update. This has to come after the flags are cleared above, or the release would be
    // wiped out at once.
    const bool waited = _heldRelease.holds(_button);
    _heldRelease.beforeUpdate();
    if (waited && !_heldRelease.holds(_button)) {
        pointerJustReleased = true;
        if (releasedAt && waitingReleaseAt) releasedAt->set(waitingReleaseAt->x, waitingReleaseAt->y);
    }
    followButton();
}

// Copies the cell's state into the public fields the tools read. Call it after every change to the
// cell or the held release, or the fields go stale.
void Interaction::followButton() {
    pointerPressed = _button.get_pressed();
    pointerReleaseWaiting = _heldRelease.holds(_button);
}

void Interaction::addTool(const std::shared_ptr<tools::Tool>& tool) {
    if (!tool) return;
    // The tool is initialised before its button is looked at, so a button created in init still
    // gets a place.
    tool->init(this);
    _tools.push_back(tool);
    if (!tool->button) return;
    // The new tool is already in the list, so n counts it. With two per line and n = 3, rows is (3
    // + 1) / 2 = 2, x is 10 + 25 * (2 % 2) = 10 and y is 40: the first place of the second row.
    const int n = countToolsWithUIButton();
    const int rows = (n + BUTTONS_PER_LINE - 1) / BUTTONS_PER_LINE;
    tool->button->set_x(PADDING + SPACING * ((n - 1) % BUTTONS_PER_LINE));
    tool->button->set_y(20 * rows);
    addChild(tool->button);
    resizeByTotal(n);
}

// Does nothing for null or for a tool that is not listed. Without a button there is no gap to
// close, so the window keeps its layout.
void Interaction::removeTool(const std::shared_ptr<tools::Tool>& tool) {
    auto at = std::find(_tools.begin(), _tools.end(), tool);
    if (!tool || at == _tools.end()) return;
    if (!tool->button) {
        _tools.erase(at);
        return;
    }
    // Index and position are taken before the erase, which invalidates the iterator.
    const std::size_t index = static_cast<std::size_t>(at - _tools.begin());
    double px = tool->button->get_x(), py = tool->button->get_y();
    _tools.erase(at);
    if (tool->button->get_parent() == this) removeChild(tool->button);
    // Each later button takes the place its predecessor had, carried along in px and py. Tools
    // without a button are skipped and do not use up a place.
    for (std::size_t i = index; i < _tools.size(); ++i) {
        const auto& button = _tools[i]->button;
        if (!button) continue;
        const double nextX = button->get_x(), nextY = button->get_y();
        button->set_x(px);
        button->set_y(py);
        px = nextX;
        py = nextY;
    }
    autoResize();
}

int Interaction::countToolsWithUIButton() const {
    int count = 0;
    for (const auto& tool : _tools)
        if (tool->button) count++;
    return count;
}

void Interaction::autoResize() { resizeByTotal(countToolsWithUIButton()); }

void Interaction::resizeByTotal(int total) {
    // In doubles: sizes for totals near the ends of the 32-bit range do not fit an int.
    const double width = total > 1 ? 60 : static_cast<double>(SPACING) * total + PADDING;
    // Rounded up so that a part-filled row counts in full: 7 buttons make 4 rows and a height of
    // 25 * 4 + 10 = 110.
    const double rows = std::ceil(static_cast<double>(total) / BUTTONS_PER_LINE);
    resize(width, SPACING * rows + PADDING);
}

// The toggled state is inverted: a button is set to false while its tool is active and to true
// when it is not. The old tool is deactivated while activeTool still points to it, and the local
// copy keeps it alive throughout.
void Interaction::setActiveTool(std::shared_ptr<tools::Tool> tool) {
    if (activeTool) {
        std::shared_ptr<tools::Tool> previous = activeTool;
        previous->deactivate();
        if (previous->button) previous->button->set_toggled(true);
        if (tool == previous) tool = nullptr;
    }
    activeTool = std::move(tool);
    resetActiveTool();
}

void Interaction::resetActiveTool() {
    if (activeTool) {
        setToolsCursorVisibility(true);
        // A tool without a button (the eraser) is still activated; it has no look to set.
        if (activeTool->button) activeTool->button->set_toggled(false);
        // The copy keeps the tool alive should activate itself switch to another tool.
        std::shared_ptr<tools::Tool> tool = activeTool;
        tool->activate();
        updateCustomCursors();
    } else {
        if (QvG::mouse) QvG::mouse->set_useSystemCursor(true);
        if (_customCursor) _customCursor->set_visible(false);
    }
    // Depends on the debugger and window being shown as well as on the tool, so a tool that stays
    // chosen while they are hidden does not keep the engine mouse off.
    if (QvG::mouse) QvG::mouse->enabled = !isInUse();
}

bool Interaction::isActive() const { return QvG::debugger->visible && get_visible(); }

bool Interaction::isInUse() const { return isActive() && activeTool != nullptr; }

void Interaction::updateMouse(kit::events::Event& event) {
    auto& mouse = event.as<MouseEvent>();
    if (_customCursor) {
        // The layer takes stage coordinates as they are, so it meets the pointer as long as the
        // container is neither moved nor scaled on the stage.
        _customCursor->set_x(mouse.stageX);
        _customCursor->set_y(mouse.stageY);
    }
    const double gameX = QvG::game ? QvG::game->get_mouseX() : 0;
    const double gameY = QvG::game ? QvG::game->get_mouseY() : 0;
    // Truncation goes towards zero, so 12.8 becomes 12 and -3.7 becomes -3. The pointer object
    // turns this raw position into its x and y, which are then copied to the point the tools read.
    _quorvanePointer.setRawPositionUnsafe(std::trunc(gameX), std::trunc(gameY));
    if (quorvanePointer) quorvanePointer->set(_quorvanePointer.x, _quorvanePointer.y);
}

void Interaction::handleMouseClick(kit::events::Event& event) {
    const bool down = event.get_type() == MouseEvent::MOUSE_DOWN;
    // Only presses are filtered. A release over a debugger window must still count, or a drag
    // begun in the game and let go there would leave the button held.
    if (down && objectBelongsToDebugger(event.get_target())) return;
    const double x = quorvanePointer ? quorvanePointer->x : 0, y = quorvanePointer ? quorvanePointer->y : 0;
    if (down) {
        // False for a second press before an update showed the first (it keeps the first one's
        // place) and for a press while the button is held.
        if (_heldRelease.press(_button)) {
            if (pressedAt) pressedAt->set(x, y);
            pointerJustPressed = true;
        }
    } else if (event.get_type() == MouseEvent::MOUSE_UP && _heldRelease.release(_button)) {
        if (_heldRelease.holds(_button)) {
            // Kept apart: a release shown with this press, which came before it, keeps its place.
            if (waitingReleaseAt) waitingReleaseAt->set(x, y);
        } else {
            // No release is waiting, so this one belongs to a press that an update has already
            // shown and can be reported at once.
            if (releasedAt) releasedAt->set(x, y);
            pointerJustReleased = true;
        }
    }
    followButton();
}

void Interaction::handleMouseInDebugger(kit::events::Event& event) {
    if (!QvG::debugger->visible || !get_visible()) return;
    if (event.get_type() == MouseEvent::MOUSE_OVER)
        _debuggerInteraction = true;
    else if (event.get_type() == MouseEvent::MOUSE_OUT)
        _debuggerInteraction = false;
    event.stopPropagation();
}

void Interaction::handleKeyEvent(kit::events::Event& event) {
    const int code = event.as<KeyboardEvent>().keyCode;
    if (event.get_type() == KeyboardEvent::KEY_DOWN) {
        _keysDown[code] = true;
    } else if (event.get_type() == KeyboardEvent::KEY_UP) {
        // The key stays in the map as false, and its turn is overwritten by each later release.
        _keysDown[code] = false;
        _keysUp[code] = _turn;
    }
}

bool Interaction::keyPressed(int keyCode) const {
    auto found = _keysDown.find(keyCode);
    return found != _keysDown.end() && found->second;
}

bool Interaction::keyJustPressed(int keyCode) const {
    auto found = _keysUp.find(keyCode);
    // A key never released counts as turn 0. As _turn starts at 2 and only grows, the difference
    // is then at least 2 and the result is false.
    return _turn - (found != _keysUp.end() ? found->second : 0) == 1;
}

bool Interaction::belongsToDebugger(const kit::display::DisplayObject* displayObject) {
    // The climb starts at the object itself, so the debugger's root counts as belonging to the
    // debugger.
    for (const kit::display::DisplayObject* at = displayObject; at; at = at->get_parent())
        if (dynamic_cast<const QvDebugger*>(at)) return true;
    return false;
}

bool Interaction::objectBelongsToDebugger(const kit::events::EventDispatcher* value) {
    return belongsToDebugger(dynamic_cast<const kit::display::DisplayObject*>(value));
}

void Interaction::registerCustomCursor(const std::string& name,
                                       const std::shared_ptr<kit::display::BitmapData>& icon, double offsetX,
                                       double offsetY) {
    if (!icon || !_customCursor) return;
    auto sprite = std::make_shared<kit::display::Sprite>();
    // The offset is within the layer, which follows the pointer. With the pointer at 200 and an
    // offsetX of -5, the image starts at 195.
    sprite->set_x(offsetX);
    sprite->set_y(offsetY);
    sprite->set_visible(false);
    // updateCustomCursors finds the image by this name, so it has to equal the tool's name or the
    // value the tool puts in cursorInUse.
    sprite->name = name;
    sprite->addChild(std::make_shared<kit::display::Bitmap>(icon));
    _customCursor->addChild(sprite);
}

void Interaction::updateCustomCursors() {
    if (!activeTool || _debuggerInteraction || !activeTool->cursor) {
        if (QvG::mouse) QvG::mouse->set_useSystemCursor(true);
        return;
    }
    const std::string& name =
        activeTool->cursorInUse.empty() ? activeTool->getName() : activeTool->cursorInUse;
    if (_customCursor) {
        // Exactly the images with the wanted name end up shown, so the previous tool's image goes
        // away in the same pass. A name nobody registered leaves them all hidden.
        for (int i = 0; i < _customCursor->get_numChildren(); ++i) {
            auto child = _customCursor->getChildAt(i);
            child->set_visible(child->name == name);
        }
    }
    // This runs on every update, so the mouse is touched only while it is still visible.
    if (QvG::mouse && QvG::mouse->visible) QvG::mouse->set_visible(false);
}

// Showing the layer does not choose an image; that is left to updateCustomCursors.
void Interaction::setToolsCursorVisibility(bool visible) {
    if (QvG::mouse) QvG::mouse->set_useSystemCursor(false);
    if (!_customCursor) return;
    _customCursor->set_visible(visible);
    if (!visible)
        for (int i = 0; i < _customCursor->get_numChildren(); ++i)
            _customCursor->getChildAt(i)->set_visible(false);
}

void Interaction::setSystemCursorVisibility(bool visible) {
    if (QvG::mouse) QvG::mouse->set_useSystemCursor(visible);
    if (_customCursor) _customCursor->set_visible(!visible);
}

void Interaction::saveSystemCursorInfo() {
    if (!QvG::mouse) return;
    _wasMouseVisible = QvG::mouse->visible;
    _wasUsingSystemCursor = QvG::mouse->useSystemCursor;
}

void Interaction::restoreSystemCursor() {
    if (QvG::mouse) {
        QvG::mouse->set_useSystemCursor(_wasUsingSystemCursor);
        QvG::mouse->set_visible(_wasMouseVisible);
    }
    if (_customCursor) _customCursor->set_visible(false);
}

void Interaction::handleDebuggerVisibilityChanged() {
    if (QvG::debugger->visible) {
        // Saved before resetActiveTool, which changes the cursor; the other way round, the tool's
        // cursor state would be stored as the game's own.
        saveSystemCursorInfo();
        resetActiveTool();
    } else {
        // The active tool stays chosen while the debugger is hidden, so showing it again resumes
        // that tool. Enabling the mouse is a separate step because the saved state covers only the
        // cursor.
        restoreSystemCursor();
        if (QvG::mouse) QvG::mouse->enabled = true;
    }
}

void Interaction::clearSelection() {
    if (selectedItems) selectedItems->clear();
}

void Interaction::postDraw() {
    if (!selectedItems || !QvG::debugger->visible || !get_visible()) return;
    for (std::size_t i = 0; i < _tools.size(); ++i) {
        std::shared_ptr<tools::Tool> tool = _tools[i];
        tool->draw();
    }
    // Comes after the tools, so the outlines lie over what they drew on the camera's buffer.
    if (shouldDrawItemsSelection) drawItemsSelection();
}

void Interaction::drawItemsSelection() {
    kit::display::Graphics* g = getDebugGraphics();
    if (!g || !selectedItems) return;
    const math::QvPoint* s = QvG::camera ? QvG::camera->scroll : nullptr;
    const double sx = s ? s->x : 0, sy = s ? s->y : 0;
    for (const auto& member : selectedItems->members) {
        if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
        g->lineStyle(1.0, 0xFFFFFF, 0.75);
        // An object at x 100 and 16 wide, with the camera scrolled by 30, covers 70 to 86 on the
        // buffer. Its outline runs from 69.5 to 86.5, so the one-pixel line falls on the pixels
        // just outside the box.
        g->drawRect(member->x - sx - 0.5, member->y - sy - 0.5, member->get_width() + 1,
                    member->get_height() + 1);
    }
    // The outlines gather in the shared graphics and are copied to the buffer once, after the
    // loop.
    if (QvG::renderBlit && QvG::camera && QvG::camera->buffer)
        QvG::camera->buffer->draw(*util::QvSpriteUtil::flashGfxSprite);
}

kit::display::Graphics* Interaction::getDebugGraphics() {
    if (!QvG::renderBlit || !util::QvSpriteUtil::flashGfx) return nullptr;
    // Every call wipes the one shared drawing surface, so a caller has to copy its shapes to a
    // buffer before anyone asks for the graphics again.
    util::QvSpriteUtil::flashGfx->clear();
    return util::QvSpriteUtil::flashGfx.get();
}

// Tile rendering shows a camera through its canvas and blit rendering through its bitmap, so the
// conversion goes through whichever is in use. For a display at stage x 20 with scale 2, a camera
// x of 15 gives 50. The point's y is 0, which makes no difference while the display is only moved
// or scaled.
double Interaction::toDebugX(double x, QvCamera* camera) const {
    if (!camera) return x;
    const kit::display::DisplayObject* view =
        QvG::renderTile ? static_cast<kit::display::DisplayObject*>(camera->canvas.get())
                        : camera->_flashBitmap.get();
    return view ? view->localToGlobal(kit::geom::Point(x, 0)).x : x;
}

// The counterpart of toDebugX, with x held at 0; a change in how the display is chosen belongs in
// both.
double Interaction::toDebugY(double y, QvCamera* camera) const {
    if (!camera) return y;
    const kit::display::DisplayObject* view =
        QvG::renderTile ? static_cast<kit::display::DisplayObject*>(camera->canvas.get())
                        : camera->_flashBitmap.get();
    return view ? view->localToGlobal(kit::geom::Point(0, y)).y : y;
}

}  // namespace quorvane::system::debug::interaction
