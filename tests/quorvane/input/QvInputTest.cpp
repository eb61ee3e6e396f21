/*
 * Checks one input cell that keeps its status as a number (-1 just released, 0 released, 1
 * pressed, 2 just pressed) beside the status before it. Presses and releases change the status at
 * once, while updates age the just-statuses into lasting ones. The tests drive a cell and compare
 * a short text of both numbers and the four answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvane/input/QvInput.h"

namespace {

using quorvane::input::QvInput;

// The letters stand in a fixed order, with a dash for no: "2/0 --pP" is a cell at 2, before at 0,
// that is pressed and just pressed.
std::string state(const QvInput& cell) {
    return std::to_string(cell.current) + "/" + std::to_string(cell.last) + " " +
           (cell.get_justReleased() ? "R" : "-") + (cell.get_released() ? "r" : "-") +
           (cell.get_pressed() ? "p" : "-") + (cell.get_justPressed() ? "P" : "-");
}

QvInput cellAt(int current, int last = 0) {
    QvInput cell(7);
    cell.current = current;
    cell.last = last;
    return cell;
}

// Each transition from every status, and from a number the engine never stores (5).
TEST(QvInput, TransitionsFromEveryStatus) {
    struct Case {
        int current;
        const char* afterPress;
        const char* afterRelease;
        const char* afterUpdate;  // with last equal to current
    };
    const Case cases[] = {
        {-1, "2/-1 --pP", "0/-1 -r--", "0/0 -r--"}, {0, "2/0 --pP", "0/0 -r--", "0/0 -r--"},
        {1, "1/1 --p-", "-1/1 Rr--", "1/1 --p-"},   {2, "1/2 --p-", "-1/2 Rr--", "1/1 --p-"},
        {5, "2/5 --pP", "0/5 -r--", "5/5 ----"},
    };
    for (const Case& c : cases) {
        // Press and release copy the old status into last, overwriting the 0 set here: a press
        // from -1 gives 2/-1, and from 2 gives 1/2.
        QvInput pressed = cellAt(c.current);
        pressed.press();
        EXPECT_EQ(state(pressed), c.afterPress) << "press from " << c.current;
        QvInput released = cellAt(c.current);
        released.release();
        EXPECT_EQ(state(released), c.afterRelease) << "release from " << c.current;
        // With last unequal to current, a 2 or -1 would stay for one more update.
        QvInput updated = cellAt(c.current, c.current);
        updated.update();
        EXPECT_EQ(state(updated), c.afterUpdate) << "update from " << c.current;
    }
    // A just-status only ages once `last` has seen it.
    QvInput fresh = cellAt(2, 0);
    fresh.update();
    EXPECT_EQ(state(fresh), "2/2 --pP");
}

TEST(QvInput, TheStepsOfOneKeyStroke) {
    QvInput cell(65);
    EXPECT_EQ(cell.ID, 65);
    std::vector<std::string> seen{state(cell)};
    cell.press();
    seen.push_back(state(cell));
    for (int i = 0; i < 2; ++i) {
        cell.update();
        seen.push_back(state(cell));
    }
    cell.release();
    seen.push_back(state(cell));
    for (int i = 0; i < 2; ++i) {
        cell.update();
        seen.push_back(state(cell));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0/0 -r--", "2/0 --pP", "2/2 --pP", "1/1 --p-", "-1/1 Rr--",
                                              "-1/-1 Rr--", "0/0 -r--"}));
}

TEST(QvInput, ChangesBetweenTwoUpdates) {
    // Down and up in one gap: the step sees only the release.
    QvInput cell(1);
    // The press gives 2/0 and the release -1/2; the update then only brings last to -1.
    cell.press();
    cell.release();
    cell.update();
    EXPECT_EQ(state(cell), "-1/-1 Rr--");
    cell.update();
    EXPECT_EQ(state(cell), "0/0 -r--");

    // A repeated key-down hides the just-pressed step.
    QvInput repeated(2);
    // The second press finds 2 and lowers it to 1, so no just-pressed status is left when the
    // update comes.
    repeated.press();
    repeated.press();
    repeated.update();
    EXPECT_EQ(state(repeated), "1/1 --p-");

    // Reset skips the just-released step.
    repeated.reset();
    EXPECT_EQ(state(repeated), "0/0 -r--");
}

TEST(QvInput, HasStateByStatus) {
    struct Case {
        int current;
        bool justReleased, released, pressed, justPressed;
    };
    const Case cases[] = {
        {-1, true, true, false, false}, {0, false, true, false, false},  {1, false, false, true, false},
        {2, false, false, true, true},  {5, false, false, false, false},
    };
    for (const Case& c : cases) {
        const QvInput cell = cellAt(c.current);
        EXPECT_EQ(cell.hasState(-1), c.justReleased) << c.current;
        EXPECT_EQ(cell.hasState(0), c.released) << c.current;
        EXPECT_EQ(cell.hasState(1), c.pressed) << c.current;
        EXPECT_EQ(cell.hasState(2), c.justPressed) << c.current;
        EXPECT_FALSE(cell.hasState(-2)) << c.current;
        // A number that is no status gets a no, even from the cell that stores 5.
        EXPECT_FALSE(cell.hasState(5)) << c.current;
    }
}

}  // namespace
