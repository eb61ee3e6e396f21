/*
 * Takes a snapshot of the fault counts that Linux keeps under /proc for the threads of this
 * process, and subtracts an earlier snapshot from a later one. A caller takes now() before and
 * after the work, then asks the later snapshot for the difference, for the main thread or for the
 * drawing threads, which are told apart by id and by name.
 */
#include "bench/support/ThreadFaults.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/graphics/opengl/GLThread.h"

namespace bench {

namespace {

// Returns false when the stat line cannot be read, as when the thread ends after being listed; the
// caller then leaves it out.
bool readThread(int tid, ThreadFaults::Thread& out) {
    const std::string dir = "/proc/self/task/" + std::to_string(tid);
    std::ifstream stat(dir + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The name in the stat line may hold spaces and parentheses: the fields resume after the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(line.substr(close + 1));
    std::string skip;
    // state, ppid, pgrp, session, tty_nr, tpgid, flags, then minflt.
    for (int i = 0; i < 7; ++i) fields >> skip;
    if (!(fields >> out.faults)) return false;
    std::ifstream comm(dir + "/comm");
    std::getline(comm, out.name);
    return true;
}

}  // namespace

ThreadFaults ThreadFaults::now() {
    ThreadFaults result;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return result;
    while (const dirent* e = readdir(dir)) {
        const int tid = std::atoi(e->d_name);
        // atoi gives 0 for the "." and ".." entries.
        if (tid <= 0) continue;
        Thread t;
        if (readThread(tid, t)) result.threads.emplace(tid, std::move(t));
    }
    closedir(dir);
    return result;
}

template <class Which>
long ThreadFaults::since(const ThreadFaults& before, Which which) const {
    long sum = 0;
    for (const auto& [tid, t] : threads) {
        if (!which(tid, t.name)) continue;
        const auto was = before.threads.find(tid);
        // A thread at 120 now and 100 before adds 20. One that has ended since is not in this
        // snapshot and adds nothing.
        sum += t.faults - (was == before.threads.end() ? 0 : was->second.faults);
    }
    return sum;
}

long ThreadFaults::mainThreadSince(const ThreadFaults& before) const {
    // On Linux the main thread's id equals the process id.
    const int mainThread = int(getpid());
    return since(before, [mainThread](int tid, const std::string&) { return tid == mainThread; });
}

long ThreadFaults::drawingThreadsSince(const ThreadFaults& before) const {
    return since(before, [](int, const std::string& name) {
        // The kernel keeps at most 15 characters of a thread's name, so a longer kThreadName would
        // match nothing.
        return name == platform::graphics::opengl::GLThread::kThreadName;
    });
}

}  // namespace bench
