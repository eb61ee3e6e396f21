#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/system/SwitchTable.h"

namespace platform::system {

/// An environment variable that rules one of the program's caches, fast paths or threads out (or,
/// off by default, a slower way in). Every such variable is a row of platform/system/switches.json,
/// from which the build makes the table and tools/gen the manual page's ENVIRONMENT section and
/// docs/renderer.md's list; each is read only through its row, and a test holds every getenv of
/// the tree and every ctest entry to the table. A build for players reads only the rows a player
/// may need on a driver or a machine; test and benchmark builds (QV_TEST_SWITCHES) read them all,
/// and in a build that does not read a row, the row keeps its default and holds no name.
///
/// One rule reads them all: "1" is on, "0" is off, a mode of the switch's own ("check") is that
/// mode, and unset or empty is its default; any other value is reported once, as a trace line, and
/// read as unset. A value set for the process (__set, through the tests' guard) stands in for the
/// environment's until it is put back.
struct Switch {
    /// When the variable is read.
    enum class Read {
        Once,     ///< at its first use, for the rest of the process
        EachUse,  ///< at each use: as each renderer is made, each window opens, each loop starts
    };

    std::string_view name;         ///< The variable; empty where this build does not read it.
    bool player;                   ///< A player may need it: every build reads it.
    std::string_view scope;        ///< Whose code reads it: renderer, engine, platform or game.
    bool byDefault;                ///< What unset gives, where the reader has no rule of its own.
    std::string_view defaultText;  ///< The default as the documents say it ("on", "off", ...).
    Read read;                     ///< When it is read.
    std::array<std::string_view, 2> values;  ///< The values that change it: "0", "1" or a mode (the second may be empty).

    /// The reader's own, not columns of the table: the code last read (Once) or set (__set), less
    /// kFromEnvironment, so that zero, as the table starts, reads the variable; and on() as that
    /// code gives it, -1 while the variable is still to be read. Plain values, so that a switch read
    /// in a loop costs what a flag does: switches are read and set on the thread that runs the game
    /// (the tests' guard sets them there too).
    mutable int state = 0;
    mutable bool onNow = false;  ///< on() of a switch read once, once read (flag())

    /// Every switch this build reads, in the table's order.
    static std::span<const Switch> all();
    /// The row of that variable, found as the call compiles (a name of no row fails to compile),
    /// so that the name is held only by a build that reads it.
    static consteval const Switch& named(std::string_view name);
    /// The row of that variable among those this build reads, found as the program runs (for
    /// tests); throws runtime::Error when there is none.
    static const Switch& find(std::string_view name);

    /// On or off as the variable, or the value set for the process, says now: unset gives
    /// byDefault, "0" off, anything else accepted on.
    bool on() const { return fromCode(code()); }
    /// For a switch read once: a flag that holds on() from now on (its variable read here, if it
    /// was not yet), also as __set changes it, for a loop to read at the cost of a load.
    const bool& flag() const;
    /// "0" or "1" as false or true; none when unset (the caller's own default then holds) or set
    /// to a mode.
    std::optional<bool> setting() const;
    /// Whether it is set to the mode.
    bool is(std::string_view mode) const;

    /// What a value of the variable reads as: -1 unset, 0 off, 1 on, 2 or 3 the first or second
    /// value's mode; a value not accepted reads as unset and is reported once for the switch.
    int parse(const char* value) const;
    /// Stands a code (as parse reads it; kFromEnvironment to read the variable again) in for the
    /// environment's from now on, answering the one it replaces (for tests: their guard puts it
    /// back).
    int __set(int code) const;
    /// __set's code that gives the switch back to its variable.
    static constexpr int kFromEnvironment = -2;

private:
    bool fromCode(int c) const { return c < 0 ? byDefault : c != 0; }
    int code() const;
};

namespace switches {
/// The rows, in the order of names (made by the build from platform/system/switches.json).
extern Switch rows[std::size(names)];
/// How many of the first rows this build reads: the player's, or all of them.
extern const std::size_t readRows;
}  // namespace switches

consteval const Switch& Switch::named(std::string_view name) {
    for (std::size_t i = 0; i < std::size(switches::names); ++i)
        if (switches::names[i] == name) return switches::rows[i];
    throw "no row of platform/system/switches.json has this name";
}

}  // namespace platform::system
