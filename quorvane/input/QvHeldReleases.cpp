#include "quorvane/input/QvHeldReleases.h"

#include <algorithm>

namespace quorvane::input {

namespace {

// Only a press makes a cell just pressed, and an update copies current into last: so a just-pressed
// cell whose last is not just pressed went down after the last update, and no step has seen it.
bool pressUnseen(const QvInput& cell) {
    return cell.current == INPUT_JUST_PRESSED && cell.last != INPUT_JUST_PRESSED;
}

}  // namespace

bool QvHeldReleases::press(QvInput& cell) {
    auto held = std::find(_cells.begin(), _cells.end(), &cell);
    if (held != _cells.end()) {
        _cells.erase(held);
        cell.release();
    } else if (pressUnseen(cell)) {
        // A second down before any update has shown the first (a key's repeat, another key of the
        // same code): pressing the cell again would make it plain pressed, and the press unseen.
        return false;
    }
    cell.press();
    // Just pressed only from up, and then last holds that up: the next update shows this press.
    return cell.current == INPUT_JUST_PRESSED;
}

bool QvHeldReleases::release(QvInput& cell) {
    if (holds(cell)) return false;  // already up
    if (pressUnseen(cell)) {
        _cells.push_back(&cell);
        return true;
    }
    cell.release();
    return cell.current == INPUT_JUST_RELEASED;
}

bool QvHeldReleases::holds(const QvInput& cell) const {
    return std::find(_cells.begin(), _cells.end(), &cell) != _cells.end();
}

void QvHeldReleases::letDueReleasesThrough() {
    std::erase_if(_cells, [](QvInput* cell) {
        if (pressUnseen(*cell)) return false;  // this update shows the press; the release waits for the next
        cell->release();
        return true;
    });
}

}  // namespace quorvane::input
