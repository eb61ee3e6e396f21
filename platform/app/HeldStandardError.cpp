#include "platform/app/HeldStandardError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace platform::app {

namespace {

struct Holding {
    int file = -1;  // the file in memory standard error points at
    int out = -1;   // standard error as it was
} holding;

void writeWhole(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The held bytes from `from` up to `to` handed to `take` a chunk at a time, from a buffer on the
// stack: a signal handler may read them so.
template <typename Take>
void readHeld(off_t from, off_t to, Take take) {
    char chunk[4096];
    while (from < to) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(to - from, sizeof chunk));
        const ssize_t n = pread(holding.file, chunk, want, from);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        take(chunk, static_cast<std::size_t>(n));
        from += n;
    }
}

void copyHeld(int fd, off_t from, off_t to) {
    readHeld(from, to, [fd](const char* chunk, std::size_t n) { writeWhole(fd, chunk, n); });
}

off_t heldEnd() { return lseek(holding.file, 0, SEEK_END); }

void restore() {
    dup2(holding.out, STDERR_FILENO);
    close(holding.out);
    close(holding.file);
    holding = {};
}

}  // namespace

void HeldStandardError::hold() {
    if (holding.file >= 0) return;
    const int file = memfd_create("held standard error", MFD_CLOEXEC);
    if (file < 0) return;
    const int out = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    std::fflush(stderr);
    if (out < 0 || dup2(file, STDERR_FILENO) < 0) {
        if (out >= 0) close(out);
        close(file);
        return;
    }
    holding = {file, out};
}

off_t HeldStandardError::size() { return holding.file < 0 ? 0 : heldEnd(); }

std::string HeldStandardError::text(off_t from, off_t to) {
    std::string text;
    if (holding.file >= 0)
        readHeld(from, to, [&text](const char* chunk, std::size_t n) { text.append(chunk, n); });
    return text;
}

void HeldStandardError::writeOwn(const char* text, std::size_t size) {
    writeWhole(holding.out >= 0 ? holding.out : STDERR_FILENO, text, size);
}

void HeldStandardError::letGo(off_t skipFrom, off_t skipTo) {
    if (holding.file < 0) return;
    const off_t end = heldEnd();
    copyHeld(holding.out, 0, skipFrom);
    copyHeld(holding.out, skipTo, end);
    // Another thread may write until standard error is back: that comes after, not lost.
    dup2(holding.out, STDERR_FILENO);
    copyHeld(holding.out, std::max(end, skipTo), heldEnd());
    restore();
}

void HeldStandardError::drop() {
    if (holding.file >= 0) restore();
}

}  // namespace platform::app
