#pragma once

#include <map>
#include <string>

namespace bench {

// Each live thread's minor page faults so far, by thread id, with the thread's name.
struct ThreadFaults {
    struct Thread {
        std::string name;
        long faults = 0;
    };
    std::map<int, Thread> threads;

    static ThreadFaults now();
    // The faults since `before` of the process's main thread, and of the windows' drawing threads
    // (where the GL driver's own work for each call runs too); a thread started since counts whole.
    long mainThreadSince(const ThreadFaults& before) const;
    long drawingThreadsSince(const ThreadFaults& before) const;

private:
    template <class Which>
    long since(const ThreadFaults& before, Which which) const;
};

}  // namespace bench
