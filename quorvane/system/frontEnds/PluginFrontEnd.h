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
    /// A shared plugin: any base object.
    using Plugin = std::shared_ptr<QvBasic>;

    PluginFrontEnd();

    template <class T>
    /// Appends the plugin, even when it is listed already; returns the argument.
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
    /// The first plugin that is an instance of the class (subclasses count), or null.
    Plugin get(const runtime::Class& type) const;
    /// Takes the plugin's first entry off the list without destroying it; returns the argument, listed or
    /// not.
    Plugin remove(const Plugin& plugin);
    /// removeAllByType under its older name.
    bool removeType(const runtime::Class& type) { return removeAllByType(type); }
    /// Takes every instance of the class (subclasses count) off the list without destroying them; true when
    /// one was taken.
    bool removeAllByType(const runtime::Class& type);
    /// Updates every existing, active plugin by elapsed seconds; one added during the walk is updated too.
    void update(double elapsed);
    /// Draws every existing, visible plugin; the game object calls it before or after the state's draw
    /// (drawOnTop).
    void draw();

    /// The plugins in the order they run.
    std::vector<Plugin> list;
    /// Whether the plugins draw after the state, over it, rather than before it.
    bool drawOnTop = false;

private:
    bool hasShortName(const QvBasic& plugin) const;
};

}  // namespace quorvane::system::frontEnds
