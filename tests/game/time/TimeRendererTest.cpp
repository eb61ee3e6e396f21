/*
 * Checks that the on-screen clock shows the controller's time text from the moment it is made, at
 * a fixed screen position, and follows the clock at each update.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/Palette.h"
#include "game/time/TimeController.h"
#include "game/time/TimeRenderer.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace {

TEST(TimeRendererTest, ShowsTheClockText) {
    auto clock = std::make_shared<game::time::TimeController>();
    auto renderer = game::time::TimeRenderer::make(clock);
    EXPECT_EQ(*renderer->timeText->text, "6:00 AM");
    EXPECT_EQ(renderer->timeText->x, 4);
    EXPECT_EQ(renderer->timeText->y, 4);
    EXPECT_EQ(renderer->timeText->scrollFactor->x, 0);
    // The colour is converted by way of int, to compare its bits with the unsigned palette value.
    EXPECT_EQ(static_cast<std::uint32_t>(static_cast<int>(renderer->timeText->color)), game::Palette::YELLOW);
    const struct {
        double seconds;
        const char* text;
    } rows[] = {{75, "12:00 PM"}, {150, "6:00 PM"}, {225, "12:00 AM"}, {299, "5:50 AM"},
                {2.0, "6:00 AM"}, {2.1, "6:10 AM"}, {300, "6:00 AM"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seconds);
        // Changing the clock does not by itself count as shown; update() is what the test relies
        // on to refresh the text, and zero elapsed time is enough. 2.0 seconds are 9.6 minutes and
        // still read 6:00, while 2.1 are 10.08 and read 6:10.
        clock->setTime(row.seconds);
        renderer->update(0);
        EXPECT_EQ(*renderer->timeText->text, row.text);
    }
    renderer->destroy();
}

}  // namespace
