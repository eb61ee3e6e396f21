/*
 * Turns environment variables into integer codes: -1 for unset or not accepted, 0 and 1 for
 * themselves, 2 and up for a switch's named values. setting() and is() go through code(), which
 * prefers a stored state to the environment. A switch read once stores its first result there;
 * others parse again at each call unless __set() has stored a code.
 */
#include "platform/system/Switch.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace platform::system {

namespace {

std::atomic<bool> reported[std::size(switches::names)] = {};  // a value not accepted, said once a switch

}  // namespace

std::span<const Switch> Switch::all() { return {switches::rows, switches::readRows}; }

const Switch& Switch::find(std::string_view name) {
    for (const Switch& s : all())
        if (s.name == name) return s;
    throw runtime::Error("No switch is named \"" + std::string(name) + "\"");
}

int Switch::parse(const char* value) const {
    if (!value || !*value) return -1;
    const std::string_view v = value;
    if (v == "0") return 0;
    if (v == "1") return 1;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (v == values[i]) return 2 + int(i);
    // The row's offset in switches::rows picks its flag, so this must be an element of that table,
    // not a copy; the exchange lets one caller report.
    if (!reported[std::size_t(this - switches::rows)].exchange(true)) {
        std::string accepted = "\"0\", \"1\"";
        for (std::string_view m : values)
            if (!m.empty() && m != "0" && m != "1") accepted += ", \"" + std::string(m) + "\"";
        QV_TRACE(std::string(name) + "=\"" + std::string(v) + "\" is none of " + accepted +
                 " or unset: read as unset (" + std::string(defaultText) + ")");
    }
    return -1;
}

int Switch::code() const {
    // The state is the code less kFromEnvironment, so 0 means nothing is stored.
    if (state != 0) return state + kFromEnvironment;
    // The names are literals, ended by a NUL; a row this build does not read has none.
    const int c = name.empty() ? -1 : parse(std::getenv(name.data()));
    if (read == Read::Once) {
        state = c - kFromEnvironment;
        onNow = fromCode(c);
    }
    return c;
}

const bool& Switch::flag() const {
    if (read != Read::Once)
        throw runtime::Error(std::string(name) + " is read at each use: it keeps no flag");
    onNow = on();
    return onNow;
}

std::optional<bool> Switch::setting() const {
    const int c = code();
    if (c == 0 || c == 1) return c == 1;
    return std::nullopt;
}

bool Switch::is(std::string_view mode) const {
    const int c = code();
    // Undoes the offset parse() adds: code 3 is values[1].
    return c >= 2 && values[std::size_t(c - 2)] == mode;
}

// Storing kFromEnvironment makes the state 0, which sends code() back to the environment; passing
// the returned code in again restores the earlier state.
int Switch::__set(int c) const {
    const int was = state + kFromEnvironment;
    state = c - kFromEnvironment;
    if (read == Read::Once) onNow = on();  // a switch read once is read again at once
    return was;
}

}  // namespace platform::system
