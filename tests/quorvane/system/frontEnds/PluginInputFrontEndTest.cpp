/*
 * Checks the two front ends that hold lists of plugins and input managers and pass the game's
 * update, draw and state-switch calls on to them. The fakes append a line to a shared log on each
 * call that matters, so one comparison at the end proves both which objects were reached and in
 * what order. Adding, replacing and removing are checked through the list's size and positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/input/IQvInputManager.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/PluginFrontEnd.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/input/mouse/QvMouseEventManager.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvTimerManager.h"

using namespace quorvane;
using system::frontEnds::InputFrontEnd;
using system::frontEnds::PluginFrontEnd;

namespace {

// Records its calls as "verb name". The log is borrowed, so the vector must outlive the calls made
// on the manager; the focus callbacks leave no trace in it.
class Manager : public input::IQvInputManager {
public:
    Manager(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void destroy() override { log->push_back("destroy " + name); }
    void reset() override { log->push_back("reset " + name); }
    void update() override { log->push_back("update " + name); }
    void onFocus() override {}
    void onFocusLost() override {}
    std::string name;
    std::vector<std::string>* log;
};

// Adds no behaviour: it gives the tests a second concrete type, so that uniqueness by type can be
// told apart from identity.
class Other : public Manager {
    using Manager::Manager;
};

}  // namespace

TEST(PluginFrontEndTest, MadeWithTheFourManagersInOrder) {
    PluginFrontEnd plugins;
    ASSERT_EQ(plugins.list.size(), 4u);
    EXPECT_EQ(plugins.list[0], util::QvTimer::globalManager);
    EXPECT_EQ(plugins.list[1], tweens::QvTween::globalManager);
    EXPECT_EQ(plugins.list[2], input::mouse::QvMouseEvent::globalManager);
    EXPECT_EQ(plugins.list[3], text::QvInputText::globalManager);
    // Lookup also matches a base class, so asking for QvBasic yields the first entry of the list.
    EXPECT_EQ(plugins.get(QvBasic::staticClass()), plugins.list[0]);
    // A timer manager is already listed, so this new one is turned away. addPlugin makes no such
    // check and takes the same object twice.
    plugins.addIfUniqueType(util::QvTimerManager::make());
    EXPECT_EQ(plugins.list.size(), 4u);
    plugins.addPlugin(plugins.list[0]);
    EXPECT_EQ(plugins.list.size(), 5u);
    // Removes both timer entries in one call, 5 - 2 = 3, which is why the second call finds
    // nothing and returns false.
    EXPECT_TRUE(plugins.removeType(util::QvTimerManager::staticClass()));
    EXPECT_FALSE(plugins.removeType(util::QvTimerManager::staticClass()));
    EXPECT_EQ(plugins.list.size(), 3u);
}

TEST(PluginFrontEndTest, InactivePluginsDrawAndGonePluginsDoNothing) {
    PluginFrontEnd plugins;
    // Drops the built-in managers so that update and draw reach just the two logging plugins.
    plugins.list.clear();
    std::vector<std::string> log;
    class P : public QvBasic {
    public:
        P(std::string n, std::vector<std::string>* l) : n(std::move(n)), l(l) {}
        void update(double) override { l->push_back("update " + n); }
        void draw() override { l->push_back("draw " + n); }
        std::string n;
        std::vector<std::string>* l;
    };
    auto a = plugins.addPlugin(std::make_shared<P>("a", &log));
    auto b = plugins.addPlugin(std::make_shared<P>("b", &log));
    // An inactive plugin skips update but is still drawn, while one that does not exist skips
    // both. That leaves "draw a" as the single entry.
    a->active = false;
    b->exists = false;
    plugins.update(0.1);
    plugins.draw();
    EXPECT_EQ(log, (std::vector<std::string>{"draw a"}));
}

TEST(InputFrontEndTest, AddingReplacingAndOrder) {
    std::vector<std::string> log;
    InputFrontEnd inputs;
    auto k = inputs.addInput(std::make_shared<Manager>("k", &log));
    // Adding the same object again has no effect: k and m1 make the size of 2 checked below.
    inputs.addInput(k);
    auto m1 = inputs.addInput(std::make_shared<Other>("m1", &log));
    auto m2 = std::make_shared<Other>("m2", &log);
    // The argument comes back even though it was not added, since m1 already fills the place for
    // its type. The return value therefore doesn't tell whether the list changed.
    EXPECT_EQ(inputs.addUniqueType(m2), m2);
    EXPECT_EQ(inputs.list.size(), 2u);
    // m2 is not in the list, so there is nothing to replace and m3 is dropped.
    EXPECT_EQ(inputs.replace(m2, std::make_shared<Other>("m3", &log)), nullptr);
    // The third argument asks for the old manager to be destroyed, hence "destroy m1" in the log.
    // m2 takes over m1's index, which keeps the update order.
    EXPECT_EQ(inputs.replace(m1, m2, true), m2);
    EXPECT_EQ(inputs.list[1], m2);
    inputs.update();
    inputs.onStateSwitch();
    inputs.resetOnStateSwitch = false;
    // With the flag off this second switch adds no reset lines.
    inputs.onStateSwitch();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy m1", "update k", "update m2", "reset k", "reset m2"}));
}
