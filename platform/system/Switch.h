#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace platform::system {

/// An environment variable that rules one of the program's caches, fast paths or threads out (or,
/// off by default, a slower way in), so that a user or a maintainer can compare or find a fault on
/// a driver or a machine. Every such variable the program reads is a row of all(), and is read
/// only through its row: the manual page's ENVIRONMENT section and docs/renderer.md are made from
/// the table (tools/gen), and a test holds every getenv of the tree and every ctest entry to it.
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
    /// A value that changes what the default does, and what it then does.
    struct Value {
        std::string_view value;   ///< "0", "1" or the mode
        std::string_view effect;  ///< a sentence for the manual page and docs/renderer.md
    };

    std::string_view name;         ///< The variable.
    std::string_view scope;        ///< Whose code reads it: renderer, engine, platform or game.
    bool byDefault;                ///< What unset gives, where the reader has no rule of its own.
    std::string_view defaultText;  ///< The default as the documents say it ("on", "off", ...).
    Read read;                     ///< When it is read.
    std::string_view readText;     ///< The same as the documents say it.
    std::array<Value, 2> values;   ///< The values that change it (the second may be empty).
    std::string_view test;         ///< The ctest entry that runs with it changed.

    /// The reader's own, not columns of the table: the code last read (Once) or set (__set), less
    /// kFromEnvironment, so that zero, as the table starts, reads the variable; and on() as that
    /// code gives it, -1 while the variable is still to be read. Plain values, so that a switch read
    /// in a loop costs what a flag does: switches are read and set on the thread that runs the game
    /// (the tests' guard sets them there too).
    mutable int state = 0;
    mutable bool onNow = false;  ///< on() of a switch read once, once read (flag())

    /// Every switch the program reads, in the order the documents list them.
    static std::span<const Switch> all();
    /// The row of that variable; throws runtime::Error when the table has none.
    static const Switch& named(std::string_view name);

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

}  // namespace platform::system
