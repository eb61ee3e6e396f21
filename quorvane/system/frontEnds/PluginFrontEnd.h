#pragma once

#include <memory>
#include <vector>

namespace runtime {
class Class;
}

namespace quorvane {
class QvBasic;
}

namespace quorvane::system::frontEnds {

/// The global plugins: base objects updated and drawn every frame by the game object, outside any
/// state, living through state switches. Made with the timer, tween, mouse-event and input-text
/// managers, in that order; it never destroys a plugin.
class PluginFrontEnd {
public:
    using Plugin = std::shared_ptr<QvBasic>;

    PluginFrontEnd();

    template <class T>
    std::shared_ptr<T> addPlugin(std::shared_ptr<T> plugin) {
        list.push_back(plugin);
        return plugin;
    }
    /// Appends it unless a listed plugin has the same short class name; returns the argument.
    template <class T>
    std::shared_ptr<T> addIfUniqueType(std::shared_ptr<T> plugin) {
        if (!hasShortName(*plugin)) list.push_back(plugin);
        return plugin;
    }
    Plugin get(const runtime::Class& type) const;
    Plugin remove(const Plugin& plugin);
    bool removeType(const runtime::Class& type) { return removeAllByType(type); }
    bool removeAllByType(const runtime::Class& type);
    void update(double elapsed);
    void draw();

    std::vector<Plugin> list;
    bool drawOnTop = false;

private:
    bool hasShortName(const QvBasic& plugin) const;
};

}  // namespace quorvane::system::frontEnds
