/*
 * Keeps the ordered list of engine-wide plugins and runs it front to back each frame, for updating
 * and for drawing. The constructor seeds the list with four managers and publishes the same
 * objects through static globalManager pointers. Taking one of them off the list therefore stops
 * it being run from here but leaves its pointer set.
 */
#include "quorvane/system/frontEnds/PluginFrontEnd.h"

#include "quorvane/QvBasic.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/input/mouse/QvMouseEventManager.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/util/QvStringUtil.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvTimerManager.h"
#include "runtime/Class.h"

namespace quorvane::system::frontEnds {

PluginFrontEnd::PluginFrontEnd() {
    util::QvTimer::globalManager = addPlugin(util::QvTimerManager::make());
    tweens::QvTween::globalManager = addPlugin(tweens::QvTweenManager::make());
    input::mouse::QvMouseEvent::globalManager =
        addPlugin(std::make_shared<input::mouse::QvMouseEventManager>());
    text::QvInputText::globalManager = addPlugin(std::make_shared<text::QvInputTextManager>());
}

// Compares class names, not types, so a subclass of a listed plugin counts as a different one
// here, although get would find it.
bool PluginFrontEnd::hasShortName(const QvBasic& plugin) const {
    const std::string name = util::QvStringUtil::getClassName(plugin, true);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && util::QvStringUtil::getClassName(*list[i], true) == name) return true;
    return false;
}

PluginFrontEnd::Plugin PluginFrontEnd::get(const runtime::Class& type) const {
    for (const Plugin& plugin : list)
        if (plugin && type.isInstance(*plugin)) return plugin;
    return nullptr;
}

PluginFrontEnd::Plugin PluginFrontEnd::remove(const Plugin& plugin) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Stops at the first match, so a plugin that was added twice is still listed once
        // afterwards.
        if (list[i] == plugin) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return plugin;
}

bool PluginFrontEnd::removeAllByType(const runtime::Class& type) {
    bool removed = false;
    // Walks from the back, so an erase shifts only entries already checked; on an empty list the
    // test fails before i is used.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] && type.isInstance(*list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

// The length is read again after every call: a plugin added during the walk runs in it too.
void PluginFrontEnd::update(double elapsed) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The copied pointer keeps the plugin alive until its call returns, even if it takes
        // itself off the list meanwhile.
        Plugin plugin = list[i];
        if (plugin->exists && plugin->active) plugin->update(elapsed);
    }
}

void PluginFrontEnd::draw() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Plugin plugin = list[i];
        if (plugin->exists && plugin->visible) plugin->draw();
    }
}

}  // namespace quorvane::system::frontEnds
