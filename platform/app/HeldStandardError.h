#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform::app {

/// Standard error pointed at a file in memory while the video system starts: the display libraries
/// print why a display cannot be had on it themselves, before the game can say so in its one line.
/// A start that succeeds writes out what was held; a start that ends in the line drops it.
class HeldStandardError {
public:
    /// Standard error points at the file in memory from now on. Nothing changes when it already
    /// does, or when no such file can be made (then nothing is held).
    static void hold();
    /// How many bytes were held so far.
    static off_t size();
    /// What was held from `from` up to `to`.
    static std::string text(off_t from, off_t to);
    /// Writes `size` bytes of `text` where the game's own lines go: standard error as it was before
    /// it was held. Safe in a signal handler.
    static void writeOwn(const char* text, std::size_t size);
    /// Standard error back where it was, what was held written there first in the order it came,
    /// but for the bytes from `skipFrom` up to `skipTo`. Safe in a signal handler.
    static void letGo(off_t skipFrom = 0, off_t skipTo = 0);
    /// Standard error back where it was, what was held dropped. Safe in a signal handler.
    static void drop();
};

}  // namespace platform::app
