/*
 * Steps loading displays through their life by hand, with no real time passing. The fixture swaps
 * the shared preloader clock for a variable, so it must be in place before a display is made.
 * Adding a display to a stage makes it create its contents, and each enter-frame event sent to it
 * afterwards advances the base loop. A recording subclass shows which hooks that loop calls and in
 * what order, while the engine's own display is checked for its layout and for how progress sets
 * its bar, text and opacities.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/Bitmap.h"
#include "kit/display/BlendMode.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "kit/events/ProgressEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/system/QvBasePreloader.h"
#include "quorvane/system/QvPreloader.h"
#include "quorvane/system/QvVersion.h"

namespace {

using kit::events::Event;
using quorvane::system::QvBasePreloader;
using quorvane::system::QvPreloader;

// The preloader clock, set by hand.
double now = 0;
double scriptedClock() { return now; }

class PreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = QvBasePreloader::clock;
        QvBasePreloader::clock = &scriptedClock;
        // Starting away from zero shows that progress counts from the display's own start: with a
        // two-second minimum, 1500 must give 0.25, not 0.75.
        now = 1000;
    }
    // The clock is static, so a scripted one left behind would reach whatever test runs next in
    // this process.
    void TearDown() override { QvBasePreloader::clock = saved; }

    // The event goes straight to the display, so one call is one step of its loop and the stage
    // need not run a frame.
    static void frame(kit::display::DisplayObject& display) {
        Event enterFrame(Event::ENTER_FRAME);
        display.dispatchEvent(enterFrame);
    }

    runtime::Callback<double()> saved;
};

// Records what the base loop asks of a subclass.
class Recorder : public QvBasePreloader {
public:
    static std::shared_ptr<Recorder> make(double minDisplayTime) {
        return makeAs(std::shared_ptr<Recorder>(new Recorder(minDisplayTime)));
    }
    void create() override { log.push_back("create"); }
    // std::to_string prints six decimals, which is why a quarter is expected as "update 0.250000".
    void update(double percent) override { log.push_back("update " + std::to_string(percent)); }
    void destroy() override { log.push_back("destroy"); }
    std::vector<std::string> log;
    int unloads = 0;

private:
    explicit Recorder(double minDisplayTime) : QvBasePreloader(minDisplayTime) {
        // Counted rather than flagged, so that a second unload would show.
        addEventListener(Event::UNLOAD, [this](Event&) { ++unloads; });
    }
};

// A minimum of zero or less leaves nothing to wait for: the display is loaded with full progress
// from construction, yet still takes one frame to update and destroy itself.
TEST_F(PreloaderTest, WithoutAMinimumTheFirstFrameFinishes) {
    for (double minimum : {0.0, -1.0}) {
        SCOPED_TRACE(minimum);
        auto stage = std::make_shared<kit::display::Stage>(960, 640);
        auto display = Recorder::make(minimum);
        EXPECT_TRUE(display->_loaded);
        EXPECT_EQ(display->_percent, 1);
        stage->addChild(display);
        EXPECT_EQ(display->log, std::vector<std::string>{"create"});
        frame(*display);
        EXPECT_EQ(display->log, (std::vector<std::string>{"create", "update 1.000000", "destroy"}));
        EXPECT_EQ(display->unloads, 1);
        EXPECT_TRUE(display->_destroyed);
        // A frame after the end must add nothing to the three entries.
        frame(*display);
        EXPECT_EQ(display->log.size(), 3u);
    }
}

TEST_F(PreloaderTest, AMinimumDisplayTimePacesTheProgress) {
    auto stage = std::make_shared<kit::display::Stage>(960, 640);
    auto display = Recorder::make(2);
    stage->addChild(display);
    // Ten of a hundred bytes would be 10 %, but the log holds no such update: the frames report
    // elapsed time, (1500 - 1000) / 2000 = 0.25.
    kit::events::ProgressEvent progress(kit::events::ProgressEvent::PROGRESS, false, false, 10, 100);
    display->dispatchEvent(progress);
    now = 1500;
    frame(*display);
    // One millisecond short of the two seconds gives 1999 / 2000 = 0.9995, and the display must
    // stay.
    now = 2999;
    frame(*display);
    EXPECT_EQ(display->unloads, 0);
    now = 3000;
    frame(*display);
    EXPECT_EQ(display->log, (std::vector<std::string>{"create", "update 0.250000", "update 0.999500",
                                                      "update 1.000000", "destroy"}));
    EXPECT_EQ(display->unloads, 1);

    // A late "complete" only marks the display loaded again.
    display->_loaded = false;
    // Made cancelable, since otherwise preventing its default would have no effect to check.
    Event complete(Event::COMPLETE, false, true);
    display->dispatchEvent(complete);
    EXPECT_TRUE(complete.isDefaultPrevented());
    EXPECT_TRUE(display->_loaded);
    EXPECT_EQ(display->unloads, 1);
}

TEST_F(PreloaderTest, TheEngineDisplayLaysOutAtHalfTheStage) {
    auto stage = std::make_shared<kit::display::Stage>(960, 640);
    auto display = QvPreloader::make(1);
    stage->addChild(display);
    EXPECT_EQ(display->_width, 480);
    EXPECT_EQ(display->_height, 320);
    EXPECT_EQ(display->_bmpBar->get_x(), 4);
    EXPECT_EQ(display->_bmpBar->get_y(), 309);
    EXPECT_EQ(display->_text->get_x(), 2);
    EXPECT_EQ(display->_text->get_y(), 298);
    auto light = std::dynamic_pointer_cast<kit::display::Bitmap>(display->_buffer->getChildAt(1));
    ASSERT_TRUE(light);
    EXPECT_EQ(light->get_width(), 320);
    EXPECT_EQ(light->get_height(), 320);
    EXPECT_EQ(light->get_x(), 80);
    // Both logos are 160 wide and centred in 480 by 320: (480 - 160) / 2 = 160 across and (320 -
    // 160) / 2 = 80 down.
    for (const auto& logo : {display->_logo, display->_logoGlow}) {
        EXPECT_DOUBLE_EQ(logo->get_scaleX(), 1.6);
        EXPECT_DOUBLE_EQ(logo->get_width(), 160);
        EXPECT_DOUBLE_EQ(logo->get_x(), 160);
        EXPECT_DOUBLE_EQ(logo->get_y(), 80);
    }
    EXPECT_EQ(display->_logoGlow->get_blendMode(), kit::display::BlendMode::SCREEN);
    EXPECT_EQ(display->_buffer->get_numChildren(), 8);

    // Half of 961 by 641 is 480.5 by 320.5, and the fraction is dropped.
    auto odd = std::make_shared<kit::display::Stage>(961, 641);
    auto oddDisplay = QvPreloader::make();
    odd->addChild(oddDisplay);
    EXPECT_EQ(oddDisplay->_width, 480);
    EXPECT_EQ(oddDisplay->_height, 320);
}

TEST_F(PreloaderTest, ProgressDrivesBarTextAndOpacities) {
    auto stage = std::make_shared<kit::display::Stage>(960, 640);
    auto display = QvPreloader::make(1);
    stage->addChild(display);
    const std::string version = quorvane::QvG::VERSION->toString();

    display->update(0.5);
    EXPECT_EQ(display->_text->get_text(), version + " 50%");
    // Half of the full 472, which with the bar's left edge at 4 leaves 4 free on the right of 480.
    EXPECT_EQ(display->_bmpBar->get_scaleX(), 236);

    // The rows run in order on one display, because an opacity keeps its last value when the
    // progress is outside the bands that set it. The glow at 0.3 comes to about -0.33 and is
    // expected unclamped; at 0.85 it is 0.5 and stays there to the end.
    struct Case {
        double p, glow, logo, buffer;
    } cases[] = {
        {0.05, 0, 0, 1},
        {0.3, (0.3 - 0.45) / 0.45, 1, 1},
        // Held from the row before.
        {0.75, (0.3 - 0.45) / 0.45, 1, 1},
        {0.85, 1 - (0.85 - 0.8) / 0.1, 0, 1},
        {0.9, 1 - (0.85 - 0.8) / 0.1, 0, 1},
        {0.95, 1 - (0.85 - 0.8) / 0.1, 0, 1 - (0.95 - 0.9) / 0.1},
        {1, 1 - (0.85 - 0.8) / 0.1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        display->update(c.p);
        EXPECT_DOUBLE_EQ(display->_logoGlow->get_alpha(), c.glow);
        EXPECT_DOUBLE_EQ(display->_logo->get_alpha(), c.logo);
        EXPECT_NEAR(display->_buffer->get_alpha(), c.buffer, 1e-12);
    }
    EXPECT_EQ(display->_text->get_text(), version + " 100%");
    EXPECT_EQ(display->_bmpBar->get_scaleX(), 472);

    // The glow flickers between 10 and 15 %, the logo between 20 and 25 %.
    display->update(0.12);
    // Only bounds are checked for a flickering opacity, as no single value is expected.
    EXPECT_GE(display->_logoGlow->get_alpha(), 0);
    EXPECT_LT(display->_logoGlow->get_alpha(), 1);
    EXPECT_EQ(display->_logo->get_alpha(), 0);
    display->update(0.22);
    EXPECT_EQ(display->_logoGlow->get_alpha(), 0);
    EXPECT_LT(display->_logo->get_alpha(), 1);

    display->destroy();
    EXPECT_EQ(display->get_numChildren(), 0);
    EXPECT_EQ(display->_buffer, nullptr);
    // Never created: only the fields are cleared.
    QvPreloader::make()->destroy();
}

}  // namespace
