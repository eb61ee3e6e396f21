/*
 * Joins a platform window to a stage and a GL renderer. Key presses arrive through the window's
 * own key-down callback and the other input through __handleEvent; both become events sent to the
 * object under the pointer, the focused object or the stage. Each __frame brings window and stage
 * into step, broadcasts enterFrame and then draws. The applied values remember what was last
 * agreed with the window, which shows which side has changed since. The GL resources must be
 * released while the window is still open.
 */
#include "kit/display/Window.h"

#include <cmath>

#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Stage.h"
#include "kit/events/FullScreenEvent.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/events/TextEvent.h"
#include "kit/ui/Keyboard.h"
#include "platform/app/SystemEvent.h"
#include "platform/ui/Window.h"

namespace kit::display {

namespace {

bool fullscreenState(StageDisplayState s) { return s != StageDisplayState::NORMAL; }

}  // namespace

// The initialisers read the member window_, as the parameter has been moved from by then; window_
// must therefore stay declared before stage_.
Window::Window(Application& application, std::shared_ptr<platform::ui::Window> window)
    : application_(&application),
      window_(std::move(window)),
      stage_(std::make_shared<Stage>(window_->width(), window_->height())),
      renderer_(std::make_unique<opengl::GLRenderer>()) {
    stage_->__setWindow(this);
    stage_->set_frameRate(window_->get_frameRate());
    // Stage and applied value start out equal, so the first syncToWindow sends no rate back to the
    // window.
    appliedFrameRate_ = window_->get_frameRate();
    // The mask keeps the low 24 bits, so 0xFF336699 becomes 0x336699. Without a background the
    // stage keeps its default colour.
    if (auto background = window_->attributes().context.background)
        stage_->set_color(std::uint32_t(*background) & 0xFFFFFF);
    bool full = window_->get_fullscreen();
    stage_->set_displayState(full ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
    appliedFullscreen_ = full;
    // The stage's key events come from the window's own key-down event, at the default priority, so
    // listeners with a higher priority (the input-text manager) see each press first.
    window_->onKeyDown.add(runtime::Callback<void(platform::ui::KeyCode, platform::ui::KeyModifier)>::bind(
        this, &Window::onKeyDown));
}

Window::~Window() {
    __release();
    // The stage is shared and may outlive this window, so its pointer back is cleared.
    stage_->__setWindow(nullptr);
}

void Window::__release() {
    // An empty renderer_ marks the window as released, so the destructor may call this again after
    // an earlier call.
    if (!renderer_) return;
    window_->onKeyDown.remove(runtime::Callback<void(platform::ui::KeyCode, platform::ui::KeyModifier)>::bind(
        this, &Window::onKeyDown));
    // GL objects can be deleted just while their context is current, which needs an open window;
    // for a closed one this step is left out and the renderer is simply destroyed.
    if (window_->isOpen()) {
        window_->makeCurrent();
        renderer_->releaseGL();
    }
    renderer_.reset();
}

std::uint32_t Window::__id() const { return window_->id(); }

int Window::get_width() const { return window_->width(); }
int Window::get_height() const { return window_->height(); }
// Drawable pixels per window unit: a drawable width of 1600 in a window 800 wide gives 2. A width
// of zero gives 1 and avoids the division.
double Window::pixelRatio() const {
    return window_->width() > 0 ? double(window_->drawableWidth()) / window_->width() : 1.0;
}
void Window::resize(int width, int height) { window_->resize(width, height); }
bool Window::get_fullscreen() const { return window_->get_fullscreen(); }

// Goes through the stage's value, so stage, window and applied value change together and __frame
// doesn't take the switch for one made by the system.
void Window::set_fullscreen(bool value) {
    stage_->set_displayState(value ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
    syncToWindow();
}

std::string Window::get_title() const { return window_->get_title(); }
void Window::set_title(const std::string& title) { window_->set_title(title); }

// Runs the body, under a catch if the stage asks for it. The handler is called inside the catch
// block because its bare throw needs the current exception. Exceptions not derived from
// std::exception pass through.
template <class F>
void Window::guarded(F&& body) {
    if (!stage_->catchUncaughtErrors) {
        body();
        return;
    }
    try {
        body();
    } catch (const std::exception& e) {
        stage_->__handleError(e);
    }
}

// The stage's frame rate and display state are plain values: the window follows them here.
void Window::syncToWindow() {
    // Compared with the rate last sent and not with the window's own, so a rate the window adjusts
    // isn't sent again every frame.
    double rate = stage_->get_frameRate();
    if (rate != appliedFrameRate_) {
        appliedFrameRate_ = rate;
        window_->set_frameRate(rate);
    }
    // Both full-screen states count as the same here, so changing from one to the other leaves the
    // window alone.
    bool wanted = fullscreenState(stage_->get_displayState());
    if (appliedFullscreen_ != wanted) {
        appliedFullscreen_ = wanted;
        window_->set_fullscreen(wanted);
    }
}

DisplayObject* Window::target(double x, double y) { return stage_->__objectUnderPoint(x, y); }

void Window::pointerMoved(double x, double y) {
    // Stored before any dispatch, so listeners read the new position from the stage.
    stage_->__mouseX = x;
    stage_->__mouseY = y;
    hasPointer_ = true;
    DisplayObject* hit = target(x, y);
    // The weak pointer gives null once the object is gone; then no mouseOut is sent, and the new
    // object still gets its mouseOver.
    std::shared_ptr<DisplayObject> previous = over_.lock();
    if (previous.get() != hit) {
        if (previous) {
            events::MouseEvent out(events::MouseEvent::MOUSE_OUT, true, false);
            out.stageX = x, out.stageY = y;
            geom::Point local = previous->globalToLocal({x, y});
            out.localX = local.x, out.localY = local.y;
            previous->dispatchEvent(out);
        }
        over_ = hit ? hit->weak_from_this() : std::weak_ptr<DisplayObject>();
        if (hit) {
            events::MouseEvent over(events::MouseEvent::MOUSE_OVER, true, false);
            over.stageX = x, over.stageY = y;
            geom::Point local = hit->globalToLocal({x, y});
            over.localX = local.x, over.localY = local.y;
            hit->dispatchEvent(over);
        }
    }
}

void Window::mouseButton(const platform::app::SystemEvent& event) {
    using platform::app::SystemEvent;
    const bool down = event.type == SystemEvent::Type::MouseDown;
    const int x = event.x, y = event.y;
    const std::string* type = nullptr;
    switch (event.button) {
        case SystemEvent::LEFT_BUTTON:
            type = down ? &events::MouseEvent::MOUSE_DOWN : &events::MouseEvent::MOUSE_UP;
            break;
        case SystemEvent::MIDDLE_BUTTON:
            type = down ? &events::MouseEvent::MIDDLE_MOUSE_DOWN : &events::MouseEvent::MIDDLE_MOUSE_UP;
            break;
        case SystemEvent::RIGHT_BUTTON:
            type = down ? &events::MouseEvent::RIGHT_MOUSE_DOWN : &events::MouseEvent::RIGHT_MOUSE_UP;
            break;
        default:
            // Other buttons leave before pointerMoved, so they change neither the pointer position
            // nor the object under it.
            return;
    }
    // A press may come at a place no move has reported, so position, mouseOut and mouseOver are
    // brought up to date before the button event.
    pointerMoved(x, y);
    // Looked up again because the listeners just called may have changed the tree.
    DisplayObject* hit = target(x, y);
    const platform::ui::KeyModifier mod = event.modifiers;
    geom::Point local = hit->globalToLocal({double(x), double(y)});
    events::MouseEvent e(*type, true, false, local.x, local.y, nullptr, mod.ctrlKey(), mod.altKey(),
                         mod.shiftKey(), down);
    e.stageX = x, e.stageY = y;
    hit->dispatchEvent(e);
}

void Window::onKeyDown(platform::ui::KeyCode key, platform::ui::KeyModifier modifiers) {
    auto code = ui::Keyboard::__keyCode(key);
    // A key without a code in the kit is neither recorded nor dispatched.
    if (!code) return;
    // A press of a key that is already down is the system's key repeat.
    if (heldKeys_.count(key)) return;
    int charCode = ui::Keyboard::__charCode(key, modifiers.shiftKey(), modifiers.capsLock());
    // Keeps the character for the matching release: with Shift let go before the letter, the
    // key-up still carries the character of the press. Recorded before the dispatch, so a throwing
    // listener leaves the key marked as held.
    heldKeys_[key] = charCode;
    // Needs its own guard, as the window's callback calls this directly; onKeyUp runs inside the
    // guard of __handleEvent.
    guarded([&] {
        events::KeyboardEvent e(events::KeyboardEvent::KEY_DOWN, true, false, charCode, *code,
                                ui::Keyboard::__keyLocation(key), modifiers.ctrlKey(), modifiers.altKey(),
                                modifiers.shiftKey());
        keyTarget()->dispatchEvent(e);
    });
}

void Window::onKeyUp(platform::ui::KeyCode key, platform::ui::KeyModifier modifiers) {
    auto code = ui::Keyboard::__keyCode(key);
    if (!code) return;
    int charCode;
    if (auto held = heldKeys_.find(key); held != heldKeys_.end()) {
        charCode = held->second;
        heldKeys_.erase(held);
    } else {
        // No press is on record, for example after a focus loss cleared heldKeys_, so the
        // character is worked out from the modifiers of the release.
        charCode = ui::Keyboard::__charCode(key, modifiers.shiftKey(), modifiers.capsLock());
    }
    events::KeyboardEvent e(events::KeyboardEvent::KEY_UP, true, false, charCode, *code,
                            ui::Keyboard::__keyLocation(key), modifiers.ctrlKey(), modifiers.altKey(),
                            modifiers.shiftKey());
    keyTarget()->dispatchEvent(e);
}

// Keys and typed text go to the focused object and bubble up to the stage, where the engine listens.
DisplayObject* Window::keyTarget() const {
    DisplayObject* focus = stage_->get_focus();
    return focus ? focus : stage_.get();
}

void Window::__handleEvent(const platform::app::SystemEvent& event) {
    using T = platform::app::SystemEvent::Type;
    guarded([&] {
        switch (event.type) {
            case T::WindowResized: {
                // The size is set before the event goes out, so resize listeners read the new one.
                stage_->set_stageWidth(window_->width());
                stage_->set_stageHeight(window_->height());
                events::Event resize(events::Event::RESIZE);
                stage_->dispatchEvent(resize);
                break;
            }
            case T::WindowFocusGained: {
                events::Event activate(events::Event::ACTIVATE);
                stage_->get_nativeWindow()->dispatchEvent(activate);
                break;
            }
            case T::WindowFocusLost: {
                // Keys released elsewhere send no key-up here.
                heldKeys_.clear();
                events::Event deactivate(events::Event::DEACTIVATE);
                stage_->get_nativeWindow()->dispatchEvent(deactivate);
                break;
            }
            case T::WindowPointerLeft: {
                // The object last under the pointer stays in over_ and gets no mouseOut here; that
                // follows when a later pointerMoved hits something else.
                hasPointer_ = false;
                events::Event leave(events::Event::MOUSE_LEAVE);
                stage_->dispatchEvent(leave);
                break;
            }
            case T::KeyUp:
                onKeyUp(event.key, event.modifiers);
                break;
            case T::MouseMove: {
                double x = event.x, y = event.y;
                // Sends mouseOut and mouseOver ahead of the move itself; the target is then looked
                // up afresh, as their listeners may have changed the tree.
                pointerMoved(x, y);
                DisplayObject* hit = target(x, y);
                geom::Point local = hit->globalToLocal({x, y});
                events::MouseEvent move(events::MouseEvent::MOUSE_MOVE, true, false, local.x, local.y,
                                        nullptr, false, false, false, event.leftButtonHeld);
                move.stageX = x, move.stageY = y;
                hit->dispatchEvent(move);
                break;
            }
            case T::MouseDown:
            case T::MouseUp:
                mouseButton(event);
                break;
            case T::MouseWheel: {
                const int delta = event.wheelDelta;
                if (delta == 0) break;
                // The wheel goes to the position last stored by pointerMoved.
                double x = stage_->__mouseX, y = stage_->__mouseY;
                DisplayObject* hit = target(x, y);
                geom::Point local = hit->globalToLocal({x, y});
                events::MouseEvent wheel(events::MouseEvent::MOUSE_WHEEL, true, false, local.x, local.y,
                                         nullptr, false, false, false, false, delta);
                wheel.stageX = x, wheel.stageY = y;
                hit->dispatchEvent(wheel);
                break;
            }
            case T::TextInput: {
                events::TextEvent text(events::TextEvent::TEXT_INPUT, true, true, event.text);
                keyTarget()->dispatchEvent(text);
                break;
            }
            default:
                break;
        }
    });
}

void Window::__frame(double) {
    if (!window_->isOpen()) return;
    // The game's own changes go to the window first; otherwise the check below could overwrite a
    // display state the game has just asked for.
    syncToWindow();
    // A window made full screen by the system (or left) tells the stage.
    bool full = window_->get_fullscreen();
    // The first test asks whether a value is stored, not whether it is true; the second compares
    // that value.
    if (appliedFullscreen_ && *appliedFullscreen_ != full) {
        // Both sides are updated before the dispatch, so the next syncToWindow doesn't undo the
        // system's change and the event isn't repeated next frame.
        appliedFullscreen_ = full;
        stage_->set_displayState(full ? StageDisplayState::FULL_SCREEN_INTERACTIVE
                                      : StageDisplayState::NORMAL);
        guarded([&] {
            events::FullScreenEvent e(events::FullScreenEvent::FULL_SCREEN, false, false, full, true);
            stage_->dispatchEvent(e);
        });
    }
    guarded([&] {
        events::Event enterFrame(events::Event::ENTER_FRAME);
        stage_->__broadcast(enterFrame);
    });
    // Changes made by enterFrame listeners reach the window before the drawable size is read and
    // the frame drawn.
    syncToWindow();
    // Without a renderer, or with drawing switched off, enterFrame has still been sent; just the
    // drawing is skipped.
    if (!renderer_ || !__drawsFrames) return;
    window_->makeCurrent();
    int w = window_->drawableWidth(), h = window_->drawableHeight();
    double ratio = pixelRatio();
    renderer_->renderStage(*stage_, w, h, ratio, window_->attributes().context.background.has_value());
}

// Draws the stage afresh into a bitmap at drawable size. At a ratio of 2 an 800 by 600 window
// gives 1600 by 1200 pixels, with the matrix doubling the stage to fit. The result is null once
// the window is closed or released.
std::shared_ptr<BitmapData> Window::readPixels() {
    if (!renderer_ || !window_->isOpen()) return nullptr;
    window_->makeCurrent();
    int w = window_->drawableWidth(), h = window_->drawableHeight();
    double ratio = pixelRatio();
    std::optional<std::uint32_t> background;
    // The window's attributes decide whether there is a background, but its colour comes from the
    // stage, where the game may have changed it.
    if (window_->attributes().context.background) background = stage_->get_color();
    return renderer_->renderToBitmapData(*stage_, w, h, geom::Matrix(ratio, 0, 0, ratio, 0, 0), background);
}

}  // namespace kit::display
