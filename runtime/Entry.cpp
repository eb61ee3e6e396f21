#include "runtime/Entry.h"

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

// The uncaught error's line goes to standard output, where the program's diagnostics are, and to
// standard error, where a player who started the program from a launcher or a shell with its output
// elsewhere looks for why it ended; once there is enough.
void tellUncaught(const char* what) {
    std::printf("Error : %s\n", what);
    std::fflush(stdout);
    {
        std::lock_guard<std::mutex> lock(toldMutex());
        if (told().count(what)) return;
    }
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

}  // namespace runtime
