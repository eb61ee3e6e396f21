#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Another program on the engine (another copy of the game, or another game), run as a process of
// its own: it does `start` and then waits, holding what it opened, until `end`.
class OtherCopy {
public:
    explicit OtherCopy(const std::function<bool()>& start) {
        if (::pipe(ready_) != 0 || ::pipe(done_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            char c = start() ? 'y' : 'n';
            if (::write(ready_[1], &c, 1) != 1) _exit(2);
            (void)!::read(done_[0], &c, 1);
            _exit(0);
        }
        char c = 0;
        started_ = ::read(ready_[0], &c, 1) == 1 && c == 'y';
    }
    ~OtherCopy() { end(); }
    bool started() const { return started_; }
    int end() {
        if (pid_ <= 0) return -1;
        const char c = 'x';
        (void)!::write(done_[1], &c, 1);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        for (int fd : {ready_[0], ready_[1], done_[0], done_[1]}) ::close(fd);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int ready_[2] = {-1, -1}, done_[2] = {-1, -1};
    bool started_ = false;
};
