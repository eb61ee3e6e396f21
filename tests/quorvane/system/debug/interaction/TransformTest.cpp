/*
 * Checks the tool that rotates and scales the selected sprite by four handles around its pivot.
 * Activating it with a selection leads from IDLE to SELECTED, a press on a handle to TRANSFORM,
 * and the release back to SELECTED; putting the tool down or switching the game state leads to
 * IDLE. Expected angles and scales come from comparing the pointer's offset from the pivot at the
 * press with its offset now. Tests that change the sprite or the selection directly put the tool
 * down and take it up again, since activating places the handles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quorvane/system/debug/interaction/tools/Transform.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "runtime/Error.h"
#include "tests/quorvane/system/debug/interaction/ToolsWorld.h"

using namespace quorvane;
using namespace quorvane::system::debug::interaction::tools;
using quorvane::testbed::ToolsWorld;
namespace S = _Transform::State;

namespace {

// A 20 × 20 sprite at (100, 100): its pivot is (110, 110) and each handle stands 2 pixels off a
// corner along the diagonal, at 110 ± 11.414.
struct TransformTest : ::testing::Test, ToolsWorld {
    // The sprite must be selected before the tool becomes active: activated on an empty selection,
    // the tool stays IDLE and the tests would have no handles to grab.
    TransformTest() : target(sprite(100, 100, 20, 20)), transform(tool<Transform>()) {
        window->selectedItems->add(target);
        window->setActiveTool(transform);
    }
    // Grabs the handle under (x, y), then moves to (toX, toY) for one frame.
    void grabAndMove(double x, double y, double toX, double toY) {
        // The press gets a frame of its own before the move, so the grab and the drag are seen by
        // separate updates. The button stays held afterwards; a test that needs the drag to end
        // calls release() and frame().
        pointAt(x, y);
        frame();
        press();
        frame();
        pointAt(toX, toY);
        frame();
    }
    // The text outlives the drag, so it can be compared even after the tooltip is hidden.
    std::string readout() const { return transform->tooltip->textField->get_text(); }

    std::shared_ptr<QvSprite> target;
    std::shared_ptr<Transform> transform;
};

TEST_F(TransformTest, ActivatingPlacesTheFourHandlesInOrder) {
    ASSERT_TRUE(std::holds_alternative<S::SELECTED>(transform->state));
    EXPECT_FALSE(window->shouldDrawItemsSelection);
    // Half of the 20-pixel side plus the share of the 2-pixel diagonal gap on one axis: 10 + 1.414
    // = 11.414.
    const double off = 10 + 2 / std::sqrt(2.0);
    struct Row {
        const char* type;
        double x, y;
    } rows[] = {{"transformRotate", 110 - off, 110 - off},
                {"transformScaleX", 110 + off, 110 - off},
                {"transformScaleXY", 110 + off, 110 + off},
                {"transformScaleY", 110 - off, 110 + off}};
    // Stops the test on a wrong count, before the loop indexes the markers.
    ASSERT_EQ(transform->markers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(transform->markers[i].type, rows[i].type);
        EXPECT_NEAR(transform->markers[i].x, rows[i].x, 1e-9) << rows[i].type;
        EXPECT_NEAR(transform->markers[i].y, rows[i].y, 1e-9) << rows[i].type;
    }
    // Putting the tool down gives the drawing of the selection back to the window.
    window->setActiveTool(nullptr);
    EXPECT_TRUE(window->shouldDrawItemsSelection);
    EXPECT_TRUE(std::holds_alternative<S::IDLE>(transform->state));
}

TEST_F(TransformTest, OfSeveralNearHandlesTheLaterOneWins) {
    target->scale->set(0.2, 0.2);  // a 4 × 4 frame: every handle within 10 pixels of the pivot
    window->setActiveTool(nullptr);
    window->setActiveTool(transform);
    pointAt(110, 110);
    frame();
    // All four handles are in reach here, so the last in the order above takes the cursor.
    EXPECT_EQ(transform->cursorInUse, "transformScaleY");
    pointAt(150, 150);
    frame();
    EXPECT_EQ(transform->cursorInUse, "");
}

TEST_F(TransformTest, RotationFollowsTheSweptAngleWhateverTheDistance) {
    // From the pivot the pointer goes from (-11, -11) to (11, -11), that is from -135 to -45
    // degrees, a sweep of 90.
    grabAndMove(99, 99, 121, 99);
    ASSERT_TRUE(std::holds_alternative<S::TRANSFORM>(transform->state));
    EXPECT_NEAR(target->angle, 90, 1e-9);
    EXPECT_EQ(readout(), "deg: 90.0\n rad: 1.57");
    EXPECT_TRUE(transform->tooltip->get_visible());
    // Now (22, -22) from the pivot: twice as far out but in the same direction, so the angle must
    // not change.
    pointAt(132, 88);
    frame();
    EXPECT_NEAR(target->angle, 90, 1e-9);
    release();
    frame();
    EXPECT_TRUE(std::holds_alternative<S::SELECTED>(transform->state));
    EXPECT_FALSE(transform->tooltip->get_visible());
}

TEST_F(TransformTest, ScaleHandlesFollowTheProjectionOnTheAxisAndGoNegativeAcrossThePivot) {
    // The horizontal offset from the pivot grows from 11 to 22, so the scale is 22 / 11 = 2 and
    // the 20-pixel width reads 40. The vertical scale is not this handle's to change.
    grabAndMove(121, 99, 132, 99);
    EXPECT_DOUBLE_EQ(target->scale->x, 2);
    EXPECT_DOUBLE_EQ(target->scale->y, 1);
    EXPECT_EQ(readout(), "scale.x: 2.00\n width: 40");
    // Across the pivot the offset is -11, and -11 / 11 gives -1: the ratio is taken against the
    // press, not against the previous frame.
    pointAt(99, 99);
    frame();
    EXPECT_NEAR(target->scale->x, -1, 1e-12);
    release();
    frame();

    target->scale->set(1, 1);
    window->setActiveTool(nullptr);
    window->setActiveTool(transform);
    // The corner handle scales each axis by its own ratio: 22 / 11 = 2 across and 16 / 11 = 1.4545
    // down. The readout rounds these to 1.45 and the height of 29.09 to 29.
    grabAndMove(121, 121, 132, 126);
    EXPECT_DOUBLE_EQ(target->scale->x, 2);
    EXPECT_NEAR(target->scale->y, 16.0 / 11, 1e-12);
    EXPECT_EQ(readout(), "scale - { x: 2.00 | y: 1.45 }\nsize   - { x: 40 | y: 29 }");
}

// Presses, moves and releases that come together between two updates transform as with an update
// after each: a handle is grabbed where the press happened, the drag follows the moves and ends where
// the release happened, whatever the pointer did after.
TEST_F(TransformTest, EventsInOneGapTransformAsWithAnUpdateAfterEach) {
    // In the last row the second press grabs the vertical handle, which the quarter turn brought
    // to the upper left. The sprite's own vertical axis now lies along the screen's horizontal,
    // where the offset goes from 11 to 22, hence a vertical scale of 2. In the row before it, the
    // press misses every handle, and reaching one with the button already down must not grab it.
    struct Row {
        const char* what;
        std::vector<Step> steps;
        double angle, scaleX, scaleY;
    } rows[] = {
        {"rotate: press, move", {to(99, 99), down, to(121, 99), gap, up}, 90, 1, 1},
        {"rotate: press, move, release, move on",
         {to(99, 99), down, to(121, 99), up, to(132, 150)},
         90,
         1,
         1},
        {"scale both: press, move, release", {to(121, 121), down, to(132, 126), up}, 0, 2, 16.0 / 11},
        {"scale across: moves, release, move on",
         {to(121, 99), down, gap, to(125, 99), to(132, 99), up, to(200, 200)},
         0,
         2,
         1},
        {"press off the handles, move onto one",
         {to(150, 150), down, to(121, 99), gap, to(132, 99), up},
         0,
         1,
         1},
        // Turned a quarter, the vertical handle stands where the rotating one was.
        {"rotate, release, press the next handle",
         {to(99, 99), down, gap, to(121, 99), up, to(99, 99), down, to(88, 88), gap, up},
         90,
         1,
         2},
    };
    for (const Row& row : rows) {
        std::string slowReadout;
        // The slow pass comes first because its readout is what the one-gap pass is compared with.
        for (const bool slowly : {true, false}) {
            const std::string what = std::string(row.what) + (slowly ? ", slowly" : ", in one gap");
            // Undoes the previous pass before the tool is taken up again, so the handles are
            // placed for an unturned sprite at scale 1.
            target->set_angle(0);
            target->scale->set(1, 1);
            window->setActiveTool(nullptr);
            window->setActiveTool(transform);
            play(row.steps, slowly);
            EXPECT_NEAR(target->angle, row.angle, 1e-9) << what;
            EXPECT_NEAR(target->scale->x, row.scaleX, 1e-12) << what;
            EXPECT_NEAR(target->scale->y, row.scaleY, 1e-12) << what;
            EXPECT_TRUE(std::holds_alternative<S::SELECTED>(transform->state)) << what;
            EXPECT_FALSE(transform->tooltip->get_visible()) << what;
            if (slowly) slowReadout = readout();
            EXPECT_EQ(readout(), slowReadout) << what;
        }
    }
}

TEST_F(TransformTest, AZeroFrameKeepsItsHandlesOnThePivot) {
    target->scale->set(0, 0);
    for (auto& marker : transform->markers) {
        // A frame without size has no diagonal to step out along, so the 2-pixel gap is dropped
        // too. The exact comparison would also fail on a NaN from dividing by a zero length.
        marker.reposition(*target);
        EXPECT_EQ(marker.x, 110) << marker.type;
        EXPECT_EQ(marker.y, 110) << marker.type;
    }
}

TEST_F(TransformTest, APressSquareToTheAxisLeavesThatScaleUnchanged) {
    // A 4 × 4 sprite, pivot (202, 102): every handle is within reach of (198, 102), the vertical
    // scale handle last; that press lies on the horizontal axis, so its vertical projection is 0.
    auto small = sprite(200, 100, 4, 4);
    // The tool is put down before the selection changes, so that activating it again picks up the
    // small sprite instead of the fixture's.
    window->setActiveTool(nullptr);
    window->clearSelection();
    window->selectedItems->add(small);
    window->setActiveTool(transform);
    // The vertical offset goes from 0 at the press to 8, a ratio that would divide by zero; the
    // scale has to stay at 1.
    grabAndMove(198, 102, 205, 110);
    // Proves that the press did grab a handle; otherwise an unchanged scale would show nothing.
    ASSERT_TRUE(std::holds_alternative<S::TRANSFORM>(transform->state));
    EXPECT_EQ(small->scale->y, 1);
    EXPECT_EQ(readout(), "scale.y: 1.00\n height: 4");
}

TEST_F(TransformTest, AStateSwitchEndsTheDragAndHidesTheReadout) {
    grabAndMove(99, 99, 121, 99);
    // Sent with the button still held: the drag ends in IDLE, not in SELECTED as after a release.
    QvG::signals->preStateSwitch->dispatch();
    EXPECT_TRUE(std::holds_alternative<S::IDLE>(transform->state));
    EXPECT_FALSE(transform->tooltip->get_visible());
}

TEST_F(TransformTest, DestroyLeavesTheStateSwitchSignal) {
    // The fixture's pointer keeps the object readable after destroy(). Were it still listening,
    // the dispatch would move it to IDLE as in the test above.
    transform->destroy();
    QvG::signals->preStateSwitch->dispatch();
    EXPECT_TRUE(std::holds_alternative<S::SELECTED>(transform->state));
}

TEST_F(TransformTest, StartActionOutsideSelectedNamesTheState) {
    window->setActiveTool(nullptr);
    try {
        transform->startAction("transformRotate");
        // Reached if startAction() returns normally, so a missing error fails the test as well as
        // a wrong message does.
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Unexpected state: IDLE");
    }
}

TEST_F(TransformTest, AnEmptySelectionLeavesTheToolIdle) {
    window->setActiveTool(nullptr);
    window->clearSelection();
    window->setActiveTool(transform);
    EXPECT_TRUE(std::holds_alternative<S::IDLE>(transform->state));
    // With nothing to transform, the tool must not take the drawing of the selection away from the
    // window.
    EXPECT_TRUE(window->shouldDrawItemsSelection);
}

}  // namespace
