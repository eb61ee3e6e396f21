#pragma once

#include <vector>

#include "quorvane/input/QvInput.h"

namespace quorvane::input {

/// The releases a device manager keeps back so that no tap is lost. A cell by itself turns a press
/// and a release that both come between two updates into a bare just-released step, and the press
/// is never seen. A manager that passes the platform's downs and ups through this instead holds such
/// a release until the update after the one that shows the press: however short the tap, the input
/// reads justPressed (and pressed) for one step and justReleased at the next. A release whose press
/// an update has already shown goes to the cell at once, so a key held for a step or more reads as it
/// always did.
///
/// Several taps between two updates read as one: justPressed once, then justReleased once. A press
/// that comes while a release is held lets that release through first, so an input let go and
/// pressed again between two updates reads justPressed again, as the cell alone shows it. A second
/// down while no update has shown the first (a key's repeat in a long gap, a second key of the same
/// code) leaves the cell as it is: the cell alone would turn it plain pressed, and the press would
/// never be seen. A down after an update has shown the press goes to the cell as always.
///
/// It holds the cells by pointer and owns none: the manager that owns the cells clears it before it
/// lets them go. Nothing is allocated until the first held release.
class QvHeldReleases {
public:
    /// The input went down: a release held for the cell goes through first, then the cell's press;
    /// nothing while the cell's press is one no update has shown. True when this down is the press
    /// that the next update shows as just pressed, unless a later event takes its place; false for a
    /// down that leaves the press already taken, or finds the input held.
    bool press(QvInput& cell);
    /// The input came up: held while no update has seen the cell's press, else the cell's release.
    /// True when this up is the release that an update shows as just released, unless a later event
    /// takes its place: the next update, or for a held release the one after the update that shows
    /// its press; false for an up of an input that is up or whose release is already held.
    bool release(QvInput& cell);
    /// Lets through every held release whose press an update has shown; the manager calls it in its
    /// update before the cells' own updates, which then make those inputs just released.
    void beforeUpdate() {
        if (!_cells.empty()) letDueReleasesThrough();
    }
    /// Forgets every held release and leaves the cells as they are; for a manager that lets go of its
    /// inputs itself (reset, focus lost) or drops its cells.
    void clear() { _cells.clear(); }
    /// Whether a release is held for the cell.
    bool holds(const QvInput& cell) const;
    /// Whether no release is held at all.
    bool empty() const { return _cells.empty(); }

private:
    void letDueReleasesThrough();

    std::vector<QvInput*> _cells;
};

}  // namespace quorvane::input
