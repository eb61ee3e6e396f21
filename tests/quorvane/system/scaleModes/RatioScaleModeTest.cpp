/*
 * Checks how a window size becomes a game size, scale and offset for a game that starts at 240 by
 * 160, a ratio of 1.5. One mode keeps the ratio by leaving bars or, with fill, by overflowing the
 * window; the base mode stretches each axis by itself. Every test measures first and then reads
 * the results.
 */
#include <gtest/gtest.h>

#include "quorvane/QvG.h"
#include "quorvane/system/scaleModes/RatioScaleMode.h"

using namespace quorvane;
using system::scaleModes::BaseScaleMode;
using system::scaleModes::RatioScaleMode;

namespace {

// One window size with its fill flag, followed by the results expected for it.
struct Row {
    int width, height;
    bool fill;
    double gameX, gameY, scaleX, scaleY, offsetX, offsetY;
};

// Start-up sizes are globals read by the modes, so they are zeroed again after each test.
struct ScaleModeCase : ::testing::Test {
    void SetUp() override {
        QvG::initialWidth = 240;
        QvG::initialHeight = 160;
    }
    void TearDown() override { QvG::initialWidth = QvG::initialHeight = QvG::width = QvG::height = 0; }
};

}  // namespace

TEST_F(ScaleModeCase, RatioTable) {
    // At 1920x1080 the height decides: 1080 * 1.5 = 1620 wide, and (1920 - 1620) / 2 = 150 on each
    // side. Sizes are cut to whole pixels, 1000 / 1.5 giving 666, but offsets round halves up,
    // 12.5 giving 13.
    const Row rows[] = {
        {960, 640, false, 960, 640, 4, 4, 0, 0},
        {1920, 1080, false, 1620, 1080, 6.75, 6.75, 150, 0},
        {1000, 1000, false, 1000, 666, 1000.0 / 240, 666.0 / 160, 0, 167},
        {961, 641, false, 961, 640, 961.0 / 240, 4, 0, 1},
        {100, 50, false, 75, 50, 0.3125, 0.3125, 13, 0},
        {1920, 1080, true, 1920, 1280, 8, 8, 0, -100},
        {1920, 1081, true, 1920, 1280, 8, 8, 0, -99},  // -99.5 rounded up
        {0, 0, false, 0, 0, 0, 0, 0, 0},               // minimised
        {960, 0, false, 0, 0, 0, 0, 480, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << "x" << r.height << (r.fill ? " fill" : ""));
        RatioScaleMode mode(r.fill);
        QvG::width = 1;  // every measurement goes back to the start-up size
        mode.onMeasure(r.width, r.height);
        EXPECT_EQ(QvG::width, 240);
        EXPECT_DOUBLE_EQ(mode.gameSize->x, r.gameX);
        EXPECT_DOUBLE_EQ(mode.gameSize->y, r.gameY);
        EXPECT_DOUBLE_EQ(mode.scale->x, r.scaleX);
        EXPECT_DOUBLE_EQ(mode.scale->y, r.scaleY);
        EXPECT_DOUBLE_EQ(mode.offset->x, r.offsetX);
        EXPECT_DOUBLE_EQ(mode.offset->y, r.offsetY);
    }
}

TEST_F(ScaleModeCase, AlignmentsRecomputeOnlyTheirAxis) {
    RatioScaleMode mode;
    mode.onMeasure(1920, 1080);
    mode.set_horizontalAlign(util::QvHorizontalAlign::LEFT);
    EXPECT_EQ(mode.offset->x, 0);
    mode.set_horizontalAlign(util::QvHorizontalAlign::RIGHT);
    // All of the spare width, 1920 - 1620, goes to the left.
    EXPECT_EQ(mode.offset->x, 300);
    // Marker values: a horizontal recalculation would put 6.75 back.
    mode.scale->set(1, 1);
    mode.set_verticalAlign(util::QvVerticalAlign::BOTTOM);
    EXPECT_EQ(mode.offset->y, 0);
    EXPECT_EQ(mode.scale->x, 1);  // not recomputed
}

TEST_F(ScaleModeCase, BaseModeStretches) {
    BaseScaleMode mode;
    mode.onMeasure(1920, 1080);
    EXPECT_EQ(mode.gameSize->x, 1920);
    EXPECT_EQ(mode.gameSize->y, 1080);
    // 1920 / 240 = 8 and 1080 / 160 = 6.75, so the picture is distorted and no bars are left.
    EXPECT_EQ(mode.scale->x, 8);
    EXPECT_EQ(mode.scale->y, 6.75);
    EXPECT_EQ(mode.offset->x, 0);
}
