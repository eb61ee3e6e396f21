// An X server of the test's own on a display number it picks itself (-displayfd); `name` stays
// empty when it cannot start. Made in a test's child (a death test), it goes with that child.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace qvtest {

struct OwnDisplay {
    pid_t pid = -1;
    std::string name;

    OwnDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // It goes with the test's child however that one ends: it would hold the child's
            // report to the test open.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // What the server says of itself (a display number it found taken) is not the test's.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execl(XVFB, XVFB, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char c;
        std::string number;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name = ":" + number;
    }
    void kill() const {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    static constexpr const char* XVFB = "/usr/bin/Xvfb";
};

}  // namespace qvtest
