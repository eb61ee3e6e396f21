/*
 * Checks the overlay shown when the game loses focus: a half-opaque sheet over the whole window, a
 * play triangle in its middle and a small logo in the corner. The stage size and the scale mode's
 * offset are set first, and the recorded drawing is then compared as text. The size of the
 * embedded logo is checked on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/display/Sprite.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/GraphicLogo.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/system/ui/QvFocusLostScreen.h"
#include "tests/quorvane/input/InputStage.h"
#include "tests/quorvane/system/ui/GraphicsText.h"

namespace {

using quorvane::QvG;
using quorvane::system::ui::QvFocusLostScreen;

TEST(QvFocusLostScreen, DimsTheWholeWindowAroundAPlaySymbol) {
    // The triangle reaches a third of half the shorter side from the centre, in whole pixels: 640
    // gives 320, then 106, so x runs from 480 - 106 = 374 to 586. For a width of 5 the half is 2
    // and the third 0, so all points coincide.
    struct Case {
        int width, height;
        double offsetX;
        const char* drawing;
    } cases[] = {
        {960, 640, 0,
         "fill 000000 0.5 | rect 0 0 960 640 | end | fill ffffff 0.65 | move 374 214 | line 586 320 | "
         "line 374 426 | line 374 214 | end"},
        // Bars of 150 pixels each side: the overlay starts at the window's left edge.
        {1920, 1080, 150,
         "fill 000000 0.5 | rect 0 0 1920 1080 | end | fill ffffff 0.65 | move 780 360 | line 1140 540 | "
         "line 780 720 | line 780 360 | end"},
        // A 5-pixel side leaves an empty triangle.
        {5, 400, 0,
         "fill 000000 0.5 | rect 0 0 5 400 | end | fill ffffff 0.65 | move 2 200 | line 2 200 | "
         "line 2 200 | line 2 200 | end"},
    };
    quorvane::testbed::InputStage host;
    // The scale mode is shared by the whole program, so its offset is put back at the end.
    const double savedX = QvG::scaleMode->offset->x;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        host.stage->set_stageWidth(c.width);
        host.stage->set_stageHeight(c.height);
        QvG::scaleMode->offset->x = c.offsetX;
        // Created after the sizes are set, because construction already draws.
        QvFocusLostScreen screen;
        EXPECT_FALSE(screen.get_visible());
        EXPECT_EQ(graphicsText(screen.get_graphics()), c.drawing);
        EXPECT_EQ(screen.get_x(), -c.offsetX);
        ASSERT_EQ(screen.get_numChildren(), 1);
        auto logo = screen.getChildAt(0);
        EXPECT_EQ(logo->get_x(), 5);
        EXPECT_EQ(logo->get_y(), 5);
        EXPECT_DOUBLE_EQ(logo->get_width(), 20);
        EXPECT_DOUBLE_EQ(logo->get_alpha(), 0.35);
    }
    QvG::scaleMode->offset->x = savedX;
}

TEST(QvFocusLostScreen, RedrawsForANewWindowSize) {
    quorvane::testbed::InputStage host;
    QvFocusLostScreen screen;
    screen.set_visible(true);
    host.stage->set_stageWidth(480);
    host.stage->set_stageHeight(320);
    screen.draw();
    // The text starts with the new size, so the old drawing was cleared and not added to. The 31
    // characters end in a space, which keeps a longer number from matching 480.
    EXPECT_EQ(graphicsText(screen.get_graphics()).substr(0, 31), "fill 000000 0.5 | rect 0 0 480 ");
    EXPECT_TRUE(screen.get_visible());
}

TEST(GraphicLogo, IsTheEmbeddedHundredPixelSquare) {
    quorvane::system::GraphicLogo logo(3, 7);
    EXPECT_EQ(logo.get_width(), 100);
    EXPECT_EQ(logo.get_height(), 100);
    EXPECT_STREQ(quorvane::system::GraphicLogo::resourceName, "__ASSET__:bitmap_quorvane_system_GraphicLogo");
}

}  // namespace
