#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "quorvane/input/IQvInput.h"

namespace quorvane::testbed {

// Downs and ups of one input between updates, and what the game reads after each update. Events:
// 'd' down, 'u' up, '|' one update, 'X' the manager's reset. Readings, one per update: 'P' just
// pressed, 'p' pressed, 'R' just released, 'r' released ('?' for a mix that cannot be).
struct TapSequence {
    const char* events;
    const char* readings;
};

// What every manager of two-state inputs that come as downs and ups answers alike.
inline constexpr TapSequence kTapSequences[] = {
    {"d|u||", "PRr"},      // held for one step: as it always read
    {"d||u||", "PpRr"},    // held longer
    {"du|||", "PRr"},      // a tap between two updates: its press is seen, then its release
    {"du|u||", "PRr"},     // a second up while the release is held changes nothing
    {"dud||", "Pp"},       // let go and pressed again before any update: ends down, just pressed once
    {"dudu|||", "PRr"},    // two taps between two updates read as one
    {"dd|u||", "PRr"},     // a second down (a key's repeat, another key of the same code) hides no press
    {"ddu|||", "PRr"},     // pressed, repeated and let go in one gap: the press is seen
    {"dddu|||", "PRr"},    // ...however many repeats
    {"ddud||", "Pp"},      // pressed, repeated, let go and pressed again in one gap
    {"dudd||", "Pp"},      // let go and pressed again, then repeated: the second press is seen
    {"d|du||", "PRr"},     // a repeat after an update has shown the press: its release goes at once
    {"d|d|u||", "PpRr"},   // ...and one a step before the release: held, as without it
    {"du|d||", "PPp"},     // pressed again after the held release's update: just pressed again
    {"du|d|u||", "PPRr"},  // ...and then let go: released at once
    {"d|ud||", "PPp"},     // a held key let go and pressed in one gap, as the cell reads it
    {"du|du|||", "PPRr"},  // a tap in each of two gaps: two presses seen
    {"uu||", "rr"},        // ups of an input that is up
};

// One reading of an input's four questions.
inline char readingOf(const input::IQvInput& cell) {
    const bool P = cell.get_justPressed(), p = cell.get_pressed(), R = cell.get_justReleased(),
               r = cell.get_released();
    if (P && p && !R && !r) return 'P';
    if (!P && p && !R && !r) return 'p';
    if (!P && !p && R && r) return 'R';
    if (!P && !p && !R && r) return 'r';
    return '?';
}

// Plays the events on a device and answers the readings taken after each update.
template <class Device>
std::string readingsOf(const char* events, Device& device) {
    std::string readings;
    for (const char* e = events; *e; ++e) {
        switch (*e) {
            case 'd':
                device.down();
                break;
            case 'u':
                device.up();
                break;
            case 'X':
                device.reset();
                break;
            case '|':
                device.update();
                readings += device.reading();
                break;
            default:
                break;
        }
    }
    return readings;
}

// The events with a second down after every down: a repeat while the input is down.
inline std::string withRepeats(const char* events) {
    std::string repeated;
    for (const char* e = events; *e; ++e) {
        repeated += *e;
        if (*e == 'd') repeated += 'd';
    }
    return repeated;
}

// Every shared sequence and then the device's own, each after `fresh()` has put the device back
// at rest: the readings must be the row's, and again with a repeat after every down, which changes
// no reading. An own row with a shared row's events reads instead of it, for a device that cannot
// send those events as given.
template <class Device, class Fresh>
void expectTapReadings(Device& device, Fresh fresh, std::initializer_list<TapSequence> own, const std::string& name) {
    auto expectRow = [&](const TapSequence& row) {
        fresh();
        EXPECT_EQ(readingsOf(row.events, device), row.readings) << name << " " << row.events;
        const std::string repeated = withRepeats(row.events);
        fresh();
        EXPECT_EQ(readingsOf(repeated.c_str(), device), row.readings) << name << " " << repeated;
    };
    auto replaced = [&](const TapSequence& row) {
        return std::any_of(own.begin(), own.end(),
                           [&](const TapSequence& mine) { return std::string(mine.events) == row.events; });
    };
    for (const TapSequence& row : kTapSequences)
        if (!replaced(row)) expectRow(row);
    for (const TapSequence& row : own) expectRow(row);
}

}  // namespace quorvane::testbed
