#pragma once

#include "quorvane/input/IQvInput.h"
#include "quorvane/input/QvInputStatus.h"

namespace quorvane::input {

/// The state cell of one two-state input (a key, a mouse button, a controller button). Its owner
/// calls press and release as the platform reports changes and update exactly once per game step,
/// before the game's logic reads it; a just-status therefore lasts one step. A cell holds no
/// resources and allocates nothing.
///
/// By itself a cell pressed and released before one update reads only justReleased, and one pressed
/// twice only pressed. The engine's keyboard, mouse and controllers hand it their downs and ups
/// through QvHeldReleases instead, so such a tap reads justPressed at that update and justReleased
/// at the next, and a repeat before the update hides no press.
///
/// Numbers outside -1..2 written into `current` answer false to every question; press and release
/// treat them as up.
class QvInput : public IQvInput {
public:
    /// A released cell (current and last INPUT_RELEASED) for that input.
    explicit QvInput(int ID) : ID(ID) {}
    ~QvInput() override = default;

    /// The input went down: released becomes INPUT_JUST_PRESSED; a cell already down becomes
    /// INPUT_PRESSED, so a repeated press before the step's update hides the just-pressed step.
    void press();
    /// The input came up: a cell that was down becomes INPUT_JUST_RELEASED; one already up becomes
    /// INPUT_RELEASED, so a release never makes a just-released step for an input that was up.
    void release();
    /// Ages a just-status: the first update after a change records it, the second makes it steady.
    virtual void update();
    /// Straight back to released, without a just-released step.
    void reset();
    /// Whether current satisfies the status: INPUT_RELEASED holds during INPUT_JUST_RELEASED too,
    /// INPUT_PRESSED during INPUT_JUST_PRESSED; any other number never holds.
    bool hasState(QvInputStatus state) const;

    /// current is INPUT_JUST_RELEASED.
    bool get_justReleased() const override { return current == INPUT_JUST_RELEASED; }
    /// current is INPUT_RELEASED or INPUT_JUST_RELEASED.
    bool get_released() const override { return current == INPUT_RELEASED || current == INPUT_JUST_RELEASED; }
    /// current is INPUT_PRESSED or INPUT_JUST_PRESSED.
    bool get_pressed() const override { return current == INPUT_PRESSED || current == INPUT_JUST_PRESSED; }
    /// current is INPUT_JUST_PRESSED.
    bool get_justPressed() const override { return current == INPUT_JUST_PRESSED; }

    /// Key code, mouse button id or controller raw id; never changed by the cell.
    int ID;
    /// The status now. Public, so a replay may write it; the four questions read only this field.
    QvInputStatus current = INPUT_RELEASED;
    /// The status before the most recent press, release or update.
    QvInputStatus last = INPUT_RELEASED;
};

}  // namespace quorvane::input
