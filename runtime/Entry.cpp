#include "runtime/Entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <mutex>
#include <set>

#include "runtime/Error.h"
#include "runtime/StartError.h"

namespace runtime {

namespace {

std::mutex& toldMutex() {
    static std::mutex m;
    return m;
}

std::set<std::string>& told() {
    static std::set<std::string> messages;
    return messages;
}

// Names in double quotes, as messages quote them.
std::set<std::string>& toldAbout() {
    static std::set<std::string> names;
    return names;
}

bool saidAlready(const std::string& what) {
    std::lock_guard<std::mutex> lock(toldMutex());
    if (told().count(what)) return true;
    for (const std::string& name : toldAbout())
        if (what.find(name) != std::string::npos) return true;
    return false;
}

// Whether standard output and standard error end in one place: the same file or pipe (`2>&1`), or
// the same terminal, however each was opened.
bool outputsAreOne() {
    struct stat out {}, err {};
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
    if (out.st_dev == err.st_dev && out.st_ino == err.st_ino) return true;
    return S_ISCHR(out.st_mode) && S_ISCHR(err.st_mode) && isatty(STDOUT_FILENO) && isatty(STDERR_FILENO) &&
           out.st_rdev == err.st_rdev;
}

// The uncaught error's line goes to standard output, where the program's diagnostics are, and to
// standard error, where a player who started the program from a launcher or a shell with its output
// elsewhere looks for why it ended; once there is enough (a file's own line on standard error says
// why already), and where both are one, once in all.
void tellUncaught(const char* what) {
    std::printf("Error : %s\n", what);
    std::fflush(stdout);
    if (outputsAreOne() || saidAlready(what)) return;
    std::fprintf(stderr, "Error : %s\n", what);
    std::fflush(stderr);
}

}  // namespace

int runEntry(const std::function<int()>& body) {
    try {
        return body();
    } catch (const StartError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.what());
        std::fflush(stderr);
        return e.status;
    } catch (const std::exception& e) {
        tellUncaught(e.what());
    } catch (...) {
        tellUncaught("unknown error");
    }
    return -1;
}

void toldOnStandardError(const std::string& message) {
    std::lock_guard<std::mutex> lock(toldMutex());
    told().insert(message);
}

void toldOnStandardErrorAbout(const std::string& name) {
    if (name.empty()) return;
    std::lock_guard<std::mutex> lock(toldMutex());
    toldAbout().insert("\"" + name + "\"");
}

}  // namespace runtime
