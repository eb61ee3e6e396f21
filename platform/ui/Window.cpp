/*
 * Opens an SDL window with an OpenGL context and hands that context to a GLThread, which then
 * makes the swaps. open() creates the window, the context and the thread in that order, and
 * close() takes them down in reverse. Without a window, the size methods answer the last noted
 * size and the calls that need one do nothing. swap() and clear() make this window's GLThread
 * current for their work and then put the earlier one back. Size changes arrive through
 * handleEvent, which must be given SDL's events for the noted size to stay right.
 */
#include "platform/ui/Window.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/opengl/GLCalls.h"
#include "platform/graphics/opengl/GLThread.h"
#include "platform/system/SharedLibraries.h"
#include "runtime/Error.h"

namespace platform::ui {

// handleEvent casts SDL's key codes straight to KeyCode, so each named constant must equal SDL's
// own; a difference stops the compile here.
static_assert(keys::BACKSPACE == SDLK_BACKSPACE && keys::TAB == SDLK_TAB && keys::RETURN == SDLK_RETURN &&
              keys::ESCAPE == SDLK_ESCAPE && keys::SPACE == SDLK_SPACE && keys::QUOTE == SDLK_QUOTE &&
              keys::COMMA == SDLK_COMMA && keys::MINUS == SDLK_MINUS && keys::PERIOD == SDLK_PERIOD &&
              keys::SLASH == SDLK_SLASH && keys::NUMBER_0 == SDLK_0 && keys::NUMBER_9 == SDLK_9 &&
              keys::SEMICOLON == SDLK_SEMICOLON && keys::EQUALS == SDLK_EQUALS &&
              keys::LEFT_BRACKET == SDLK_LEFTBRACKET && keys::BACKSLASH == SDLK_BACKSLASH &&
              keys::RIGHT_BRACKET == SDLK_RIGHTBRACKET && keys::BACKQUOTE == SDLK_BACKQUOTE &&
              keys::A == SDLK_a && keys::C == SDLK_c && keys::V == SDLK_v && keys::X == SDLK_x &&
              keys::Z == SDLK_z && keys::DELETE == SDLK_DELETE && keys::CAPS_LOCK == SDLK_CAPSLOCK &&
              keys::F1 == SDLK_F1 && keys::F12 == SDLK_F12 && keys::PRINT_SCREEN == SDLK_PRINTSCREEN &&
              keys::SCROLL_LOCK == SDLK_SCROLLLOCK && keys::PAUSE == SDLK_PAUSE &&
              keys::INSERT == SDLK_INSERT && keys::HOME == SDLK_HOME && keys::PAGE_UP == SDLK_PAGEUP &&
              keys::END == SDLK_END && keys::PAGE_DOWN == SDLK_PAGEDOWN && keys::RIGHT == SDLK_RIGHT &&
              keys::LEFT == SDLK_LEFT && keys::DOWN == SDLK_DOWN && keys::UP == SDLK_UP &&
              keys::NUM_LOCK == SDLK_NUMLOCKCLEAR && keys::NUMPAD_DIVIDE == SDLK_KP_DIVIDE &&
              keys::NUMPAD_MULTIPLY == SDLK_KP_MULTIPLY && keys::NUMPAD_MINUS == SDLK_KP_MINUS &&
              keys::NUMPAD_PLUS == SDLK_KP_PLUS && keys::NUMPAD_ENTER == SDLK_KP_ENTER &&
              keys::NUMPAD_1 == SDLK_KP_1 && keys::NUMPAD_9 == SDLK_KP_9 && keys::NUMPAD_0 == SDLK_KP_0 &&
              keys::NUMPAD_PERIOD == SDLK_KP_PERIOD && keys::APPLICATION == SDLK_APPLICATION &&
              keys::F13 == SDLK_F13 && keys::LEFT_CTRL == SDLK_LCTRL && keys::LEFT_SHIFT == SDLK_LSHIFT &&
              keys::LEFT_ALT == SDLK_LALT && keys::LEFT_META == SDLK_LGUI && keys::RIGHT_CTRL == SDLK_RCTRL &&
              keys::RIGHT_SHIFT == SDLK_RSHIFT && keys::RIGHT_ALT == SDLK_RALT &&
              keys::RIGHT_META == SDLK_RGUI);
// KeyModifier likewise takes SDL's modifier mask unchanged.
static_assert(KeyModifier::LEFT_SHIFT == KMOD_LSHIFT && KeyModifier::RIGHT_SHIFT == KMOD_RSHIFT &&
              KeyModifier::LEFT_CTRL == KMOD_LCTRL && KeyModifier::RIGHT_CTRL == KMOD_RCTRL &&
              KeyModifier::LEFT_ALT == KMOD_LALT && KeyModifier::RIGHT_ALT == KMOD_RALT &&
              KeyModifier::LEFT_META == KMOD_LGUI && KeyModifier::RIGHT_META == KMOD_RGUI &&
              KeyModifier::NUM_LOCK == KMOD_NUM && KeyModifier::CAPS_LOCK == KMOD_CAPS);

namespace {

// What one attempt at opening demands beyond the fixed attributes; open() tries a list of these,
// the most demanding first.
struct GLRequest {
    bool multisample;
    bool accelerated;
};

// SDL keeps these attributes globally and reads them as a window and its context are made, so this
// must run before SDL_CreateWindow. The reset drops what an earlier attempt asked for, such as
// multisampling.
void setGLAttributes(const ContextAttributes& c, const GLRequest& r) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A depth of 16 asks for 5 + 6 + 5 bits and no alpha, 24 for three channels of 8, and any
    // other value for four channels of 8.
    int red = 8, green = 8, blue = 8, alpha = 8;
    if (c.colorDepth == 16) red = 5, green = 6, blue = 5, alpha = 0;
    if (c.colorDepth == 24) alpha = 0;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alpha);
    // Zero is set outright because the reset restores a default that asks for a depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil ? 8 : 0);
    if (r.multisample && c.antialiasing > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, c.antialiasing);
    }
    // Left unset, SDL accepts either an accelerated or a software visual, which is what the last
    // attempt relies on.
    if (r.accelerated) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
}

Uint32 windowFlags(const WindowAttributes& a) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= a.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
    // This kind of fullscreen keeps the desktop's resolution instead of changing the display's
    // mode.
    if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

}  // namespace

// Nothing is opened yet; a title or frame rate set before open() is kept in the attributes.
Window::Window(const WindowAttributes& attributes) : attributes_(attributes) {}

Window::~Window() { close(); }

void Window::open() {
    const WindowAttributes& a = attributes_;
    if (a.width < 1 || a.height < 1 || a.width > WindowAttributes::MAX_SIZE ||
        a.height > WindowAttributes::MAX_SIZE)
        throw runtime::Error("Cannot open a window of " + std::to_string(a.width) + " by " +
                             std::to_string(a.height) + " pixels");
    // An unset type is accepted and gets OpenGL as well.
    if (a.context.type && *a.context.type != "opengl")
        throw runtime::Error("Cannot open a window with a \"" + *a.context.type +
                             "\" context: only \"opengl\" is available");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        throw runtime::Error("Cannot open a window before the application starts");

    // Ask for what the attributes say first, then give up multisampling, then the demand for an
    // accelerated visual, so a machine with a plain software GL still opens the window.
    std::vector<GLRequest> requests = {{true, a.context.hardware}};
    // With antialiasing 4 and hardware on there are three attempts: both demands, hardware alone,
    // neither. With both off the first entry is the only one, since it already demands nothing.
    if (a.context.antialiasing > 0) requests.push_back({false, a.context.hardware});
    if (a.context.hardware) requests.push_back({false, false});
    std::string failure;
    for (const GLRequest& r : requests) {
        setGLAttributes(a.context, r);
        int x = a.x ? *a.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        int y = a.y ? *a.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        SDL_Window* w = SDL_CreateWindow(a.title.c_str(), x, y, a.width, a.height, windowFlags(a));
        if (!w) {
            failure = std::string("Cannot open the window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            failure = std::string("Cannot create the OpenGL context: ") + SDL_GetError();
            // The window was made for this attempt's attributes, so it goes too and the next
            // attempt makes a new one.
            SDL_DestroyWindow(w);
            continue;
        }
        // The members are set only once both handles exist, so a null window_ after the loop means
        // that every attempt failed; the text then holds the last attempt's reason.
        window_ = w;
        context_ = ctx;
        break;
    }
    if (!window_) throw runtime::Error(failure);
    // The GL driver stays mapped after the last window closes (see SharedLibraries).
    system::SharedLibraries::keepLoaded();

    // The context lives on the window's drawing thread, current there from here to close (making it
    // made it current here). That thread shares the display connection with the event loop and the
    // window's own calls (resize, fullscreen), which is known safe on X11 only: other video drivers
    // make the calls inline, on this thread, unless QV_GL_THREAD asks for the thread.
    SDL_GL_MakeCurrent(window_, nullptr);
    using graphics::opengl::GLThread;
    const char* driver = SDL_GetCurrentVideoDriver();
    const GLThread::Mode mode = GLThread::modeFromEnvironment(driver && std::string(driver) == "x11");
    swapShowsNothing_ = driver && std::string(driver) == "offscreen";
    SDL_Window* w = window_;
    auto ctx = static_cast<SDL_GLContext>(context_);
    const bool vsync = a.context.vsync;
    auto refused = std::make_shared<std::string>();
    // The first callback binds the context and answers whether that worked; the second lets it go.
    // They hold copies of the handles, not this object. The swap interval comes after the binding
    // because it acts on the context current at that moment.
    gl_ = std::make_unique<GLThread>(
        [w, ctx, vsync, refused, first = true]() mutable {
            if (SDL_GL_MakeCurrent(w, ctx) != 0) {
                *refused = SDL_GetError();
                return false;
            }
            // A refused swap interval only costs tearing or frame pacing; the loop keeps its own timing.
            if (first) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
            first = false;
            return true;
        },
        [w] { SDL_GL_MakeCurrent(w, nullptr); }, mode);
    if (!gl_->attached()) {
        // The refusal text outlives close(), which destroys the GLThread, because this function
        // holds its own share of it.
        close();
        throw runtime::Error("Cannot make the OpenGL context current on its drawing thread: " + *refused);
    }
    // The version query below goes to the current GLThread, so this window's must be current
    // first.
    makeCurrent();
    glVersion_ = graphics::opengl::gl::Version();
    // The number is ten times the major version plus the minor: 21 is 2.1, and 14 is reported as
    // "1.4".
    if (glVersion_ < 21) {
        std::string offered = glVersion_ > 0
                                  ? std::to_string(glVersion_ / 10) + "." + std::to_string(glVersion_ % 10)
                                  : std::string("no desktop OpenGL");
        close();
        throw runtime::Error("OpenGL 2.1 is needed, this system offers " + offered);
    }
    id_ = SDL_GetWindowID(window_);
    // The window system may give another size than the one asked for, so the real one is read
    // back.
    SDL_GetWindowSize(window_, &width_, &height_);
    // The video system starts with text input on; it stays off until a text field asks for it.
    SDL_StopTextInput();
    textInput_ = false;
}

// May be called twice or after an open() that failed part way: each handle is tested first and
// cleared afterwards. The thread goes before the context it uses, and the context before its
// window.
void Window::close() {
    // Every call posted is made before the context goes.
    gl_.reset();
    if (context_) {
        if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

// An open window is asked each time, so the answer does not wait for a size event; the noted size
// serves only once there is no window.
int Window::width() const {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return w;
    }
    return width_;
}

int Window::height() const {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return h;
    }
    return height_;
}

// Counted in pixels, which can differ from window units when allowHighDPI is on: at a scale of 2,
// a window 800 wide has a drawable width of 1600.
int Window::drawableWidth() const {
    if (!window_) return width_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    if (!window_) return height_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::resize(int width, int height) {
    if (!window_ || width < 1 || height < 1) return;
    SDL_SetWindowSize(window_, width, height);
    // Read back because the window system may not grant the size asked for; a change that comes
    // later arrives through handleEvent.
    SDL_GetWindowSize(window_, &width_, &height_);
    attributes_.width = width_;
    attributes_.height = height_;
}

bool Window::get_fullscreen() const {
    if (!window_) return false;
    // SDL's desktop fullscreen flag contains this bit, so the test is true for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::set_fullscreen(bool value) {
    if (!window_) return;
    // The attribute follows only a change that SDL accepted, so a refusal leaves it as it was.
    if (SDL_SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        attributes_.fullscreen = value;
}

void Window::set_title(const std::string& title) {
    attributes_.title = title;
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Window::set_frameRate(double rate) {
    // The negated comparison also refuses NaN, which compares false with everything. Infinity is
    // ignored rather than limited, while a finite rate over the maximum is brought down to it.
    if (!(rate > 0) || !std::isfinite(rate)) return;
    attributes_.frameRate = rate > WindowAttributes::MAX_FRAME_RATE ? WindowAttributes::MAX_FRAME_RATE : rate;
}

// The flag is noted even without a window, but open() sets it back to false, so text input has to
// be asked for again after opening.
void Window::set_textInputEnabled(bool value) {
    textInput_ = value;
    if (!window_) return;
    if (value)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::setTextInputRect(const math::Rectangle& rect) {
    if (!window_) return;
    // Converting a double outside int's range is undefined, so large values are first limited to a
    // million either way, and NaN and the infinities give 0. Halves round up: 10.5 gives 11 and
    // -10.5 gives -10.
    auto toInt = [](double v) {
        if (!std::isfinite(v)) return 0;
        if (v > 1e6) return 1000000;
        if (v < -1e6) return -1000000;
        return static_cast<int>(std::floor(v + 0.5));
    };
    SDL_Rect r{toInt(rect.x), toInt(rect.y), toInt(rect.width), toInt(rect.height)};
    SDL_SetTextInputRect(&r);
}

bool Window::focused() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool Window::minimized() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

// Does nothing before open() or after close(), leaving whichever GLThread was current.
void Window::makeCurrent() {
    if (gl_) graphics::opengl::GLThread::setCurrent(gl_.get());
}

void Window::swap() {
    if (!gl_) return;
    using graphics::opengl::GLThread;
    // The swap and what follows it are this window's (inline, its context is made current here).
    GLThread* current = GLThread::current();
    const bool switched = current != gl_.get();
    if (switched) GLThread::setCurrent(gl_.get());
    // Copied because the posted call may run later, on the drawing thread, and should not reach
    // into this object.
    SDL_Window* w = window_;
    gl_->post([w](const std::byte*) { SDL_GL_SwapWindow(w); });
    // A swap that shows nothing never waits for the driver, whose queue of frames not yet drawn
    // would grow without bound (megabytes a second at the title); the frame is drawn out instead,
    // where the calls are made.
    if (swapShowsNothing_) graphics::opengl::gl::Finish(graphics::opengl::gl::FinishHere::DoNotWait);
    gl_->endFrame();
    // A caller in the middle of drawing to another window goes on there.
    if (switched) GLThread::setCurrent(current);
}

void Window::clear() {
    // Without a background colour nothing is cleared, depth and stencil included.
    if (!window_ || !attributes_.context.background) return;
    int rgb = *attributes_.context.background;
    auto* current = graphics::opengl::GLThread::current();
    makeCurrent();
    namespace gl = graphics::opengl::gl;
    // Each byte is scaled to 0 to 1: 0xFF8000 gives 1.0, about 0.502 and 0.0. Bits above the
    // lowest 24 are ignored and alpha is 1.
    gl::ClearColor(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                   1.0f);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (attributes_.context.depth) mask |= GL_DEPTH_BUFFER_BIT;
    if (attributes_.context.stencil) mask |= GL_STENCIL_BUFFER_BIT;
    gl::Clear(mask);
    graphics::opengl::GLThread::setCurrent(current);
}

void Window::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // SDL sends this event for every change of size, also one made by resize(), whereas
            // its RESIZED event leaves out changes made through its own calls.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                SDL_GetWindowSize(window_, &width_, &height_);
                attributes_.width = width_;
                attributes_.height = height_;
            }
            break;
        case SDL_KEYDOWN:
            // SDL repeats key-down events while a key is held, and the repeats are dispatched too,
            // since event.key.repeat is not looked at.
            onKeyDown.dispatch(static_cast<KeyCode>(event.key.keysym.sym), KeyModifier(event.key.keysym.mod));
            break;
        default:
            break;
    }
}

}  // namespace platform::ui
