/*
 * Checks that the debugger front end keeps its settings as plain state: setters store and return a
 * value, while requests for buttons, trackers or layouts produce nothing. The first test compares
 * a locally built object with the shared one in QvG, so it relies on the shared one still holding
 * its start values. The last test has the bitmap log turn a graphic into a name by a fixed order
 * of preference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/display/Sprite.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/QvDebugger.h"
#include "quorvane/system/debug/Window.h"
#include "quorvane/system/frontEnds/BitmapLogFrontEnd.h"
#include "quorvane/system/frontEnds/ConsoleFrontEnd.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/WatchFrontEnd.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "runtime/Class.h"

namespace {

using quorvane::QvG;
using quorvane::system::debug::Icon;
using quorvane::system::debug::QvDebuggerLayout;
using quorvane::system::frontEnds::DebuggerFrontEnd;
using quorvane::util::QvHorizontalAlign;

TEST(DebuggerFrontEnds, StartValues) {
    ASSERT_TRUE(QvG::debugger && QvG::console && QvG::watch && QvG::bitmapLog);
    DebuggerFrontEnd fresh;
    // Running the same checks on a new object and on the shared one shows that both begin with the
    // same defaults.
    for (const DebuggerFrontEnd* d : {&fresh, QvG::debugger.get()}) {
        EXPECT_FALSE(d->visible);
        EXPECT_FALSE(d->drawDebug);
        EXPECT_EQ(d->precision, 3);
        EXPECT_EQ(d->toggleKeys, (std::vector<int>{113, 192, 220}));
        ASSERT_TRUE(d->visibilityChanged && d->drawDebugChanged);
        // The signals have to be separate objects; with a shared one, a listener for visibility
        // would also hear drawDebug changes.
        EXPECT_NE(d->visibilityChanged, d->drawDebugChanged);
    }
    EXPECT_TRUE(QvG::console->autoPause);
    EXPECT_TRUE(QvG::console->stepAfterCommand);
}

TEST(DebuggerFrontEnds, SettersStoreAndDispatchNothing) {
    DebuggerFrontEnd debugger;
    int calls = 0;
    quorvane::util::QvSignal0::Listener count([&] { ++calls; });
    // One listener sits on both signals, so a single zero at the end covers both setters.
    debugger.visibilityChanged->add(count);
    debugger.drawDebugChanged->add(count);
    EXPECT_TRUE(debugger.set_visible(true));
    // Repeating the value still returns true: the result is the value now stored, not whether it
    // changed. set_drawDebug(false) below returns false for the same reason.
    EXPECT_TRUE(debugger.set_visible(true));
    EXPECT_TRUE(debugger.visible);
    EXPECT_TRUE(debugger.set_drawDebug(true));
    EXPECT_FALSE(debugger.set_drawDebug(false));
    EXPECT_FALSE(debugger.drawDebug);
    EXPECT_EQ(calls, 0);
}

TEST(DebuggerFrontEnds, ButtonAndTrackingOperationsMakeNothing) {
    DebuggerFrontEnd debugger;
    int calls = 0;
    // Null is the expected result here, so a caller has to test the pointer before using the
    // button. The handler is accepted but not run.
    auto button =
        debugger.addButton(QvHorizontalAlign::RIGHT, Icon::close,
                           quorvane::system::ui::QvSystemButton::Handler([&] { ++calls; }), true, false);
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(debugger.track(runtime::Dynamic(5), "five"), nullptr);
    debugger.removeButton(nullptr);
    debugger.addTrackerProfile(nullptr);
    debugger.setLayout(QvDebuggerLayout::RIGHT);
    debugger.resetLayout();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(debugger.visible);
}

TEST(DebuggerFrontEnds, GraphicNameTakesTheFirstPresentOfKeyAssetsKeyAndClass) {
    const runtime::Class* someClass = &kit::display::Sprite::staticClass();
    // nullopt stands for an absent field. With key absent and assetsKey set, the class is ignored;
    // with all three absent the name itself is nullopt.
    struct Case {
        const char* name;
        std::optional<std::string> key, assetsKey;
        const runtime::Class* assetsClass;
        std::optional<std::string> expected;
    } cases[] = {
        {"key", "hero", "assets/hero.png", someClass, "hero"},
        // An empty key is still a key.
        {"empty key", "", "assets/hero.png", someClass, ""},
        {"assets key", std::nullopt, "assets/hero.png", someClass, "assets/hero.png"},
        {"class", std::nullopt, std::nullopt, someClass, "kit.display.Sprite"},
        {"none", std::nullopt, std::nullopt, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor gets no key, so the three fields set from the row decide the name.
        quorvane::graphics::QvGraphic graphic(std::nullopt, std::make_shared<kit::display::BitmapData>(1, 1));
        graphic.key = c.key;
        graphic.assetsKey = c.assetsKey;
        graphic.assetsClass = c.assetsClass;
        EXPECT_EQ(QvG::bitmapLog->getGraphicName(graphic), c.expected);
    }
}

}  // namespace
