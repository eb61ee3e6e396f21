#include "kit/display/Application.h"

#include <algorithm>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "platform/ui/Window.h"

namespace kit::display {

namespace {

std::vector<Application*>& live() {
    static std::vector<Application*> list;
    return list;
}

// A library the preloader read: the kit's asset library, registered with kit::utils::Assets.
class ManifestLibrary : public platform::utils::AssetLibrary {
public:
    explicit ManifestLibrary(std::shared_ptr<kit::utils::AssetLibrary> library)
        : library(std::move(library)) {}
    std::shared_ptr<kit::utils::AssetLibrary> library;
};

// Reads a manifest ("<folder>/manifest/<name>.json") with its asset paths relative to the folder.
std::shared_ptr<platform::utils::AssetLibrary> readManifest(const std::string& name,
                                                            const std::string& manifest) {
    std::string folder = manifest;
    for (int level = 0; level < 2; ++level) {
        std::size_t slash = folder.find_last_of('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
    auto library = kit::utils::AssetLibrary::fromManifest(manifest, folder.empty() ? "." : folder);
    kit::utils::Assets::registerLibrary(name, library);
    return std::make_shared<ManifestLibrary>(library);
}

}  // namespace

Application::Application() : current_(std::make_shared<MovieClip>()) {
    live().push_back(this);
    // The preloader reads its libraries into the kit's assets.
    if (!platform::utils::Assets::libraryReader) platform::utils::Assets::libraryReader = readManifest;
    onEvent.add(runtime::Callback<void(const platform::app::SystemEvent&)>::bind(
        this, &Application::onPlatformEvent));
    onFrame.add(runtime::Callback<void(double)>::bind(this, &Application::onPlatformFrame));
}

Application::~Application() {
    // GL objects go while their contexts still exist (the platform closes the windows after this).
    for (auto& w : windows_) w->__release();
    windows_.clear();
    std::erase(live(), this);
    if (kit::Lib::current == current_) kit::Lib::current.reset();
}

Application* Application::current() { return live().empty() ? nullptr : live().back(); }

std::shared_ptr<Window> Application::createWindow(const platform::ui::WindowAttributes& attributes) {
    std::shared_ptr<platform::ui::Window> platformWindow =
        platform::app::Application::createWindow(attributes);
    std::shared_ptr<Window> window(new Window(*this, std::move(platformWindow)));
    windows_.push_back(window);
    if (windows_.size() == 1) {
        window->get_stage()->addChild(current_);
        kit::Lib::current = current_;
    }
    // The first window's context stays the current one, as the platform keeps it.
    if (auto main = platform::app::Application::window()) main->makeCurrent();
    return window;
}

std::shared_ptr<Window> Application::get_window() const {
    return windows_.empty() ? nullptr : windows_.front();
}

Window* Application::windowFor(const platform::app::SystemEvent& event) const {
    using T = platform::app::SystemEvent::Type;
    switch (event.type) {
        case T::Other:
        case T::Quit:
        case T::ControllerAdded:
        case T::ControllerRemoved:
            return nullptr;
        default:
            break;
    }
    const std::uint32_t id = event.windowId;
    for (const auto& w : windows_)
        if (w->__id() == id) return w.get();
    // Events made without a window (injected ones) belong to the main window.
    return id == 0 && !windows_.empty() ? windows_.front().get() : nullptr;
}

void Application::onPlatformEvent(const platform::app::SystemEvent& event) {
    Window* window = windowFor(event);
    if (!window) return;
    window->__handleEvent(event);
    if (event.type == platform::app::SystemEvent::Type::WindowClose) {
        // The platform closes the window right after this: let its GL objects go first.
        window->__release();
        std::erase_if(windows_, [&](const auto& w) { return w.get() == window; });
    }
}

void Application::onPlatformFrame(double elapsedMs) {
    // Copy: a listener may open or close windows.
    auto windows = windows_;
    for (const auto& w : windows) w->__frame(elapsedMs);
    if (auto main = platform::app::Application::window()) main->makeCurrent();
}

}  // namespace kit::display

namespace kit {

display::Application* Lib::get_application() { return display::Application::current(); }

}  // namespace kit
