#include "kit/Lib.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/display/MovieClip.h"

extern char** environ;

namespace kit {

namespace {

// Taken on first use, which the static below makes the program's start.
std::chrono::steady_clock::time_point timerOrigin() {
    static const auto origin = std::chrono::steady_clock::now();
    return origin;
}
const auto startTimer = timerOrigin();

std::function<int()>& scriptedTimer() {
    static std::function<int()> clock;
    return clock;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The desktop's opener, searched for in the absolute folders of PATH only, so that the working
// folder can never supply it.
std::string findOpener() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = std::string(dir) + "/xdg-open";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

std::shared_ptr<display::MovieClip> Lib::current;

int Lib::getTimer() {
    if (const auto& clock = scriptedTimer()) return clock();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          timerOrigin())
                        .count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

void Lib::setTimer(std::function<int()> clock) { scriptedTimer() = std::move(clock); }

bool Lib::isOpenableURL(const std::string& url) {
    std::size_t hostStart;
    if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Lib::getURL(const net::URLRequest& request, const std::optional<std::string>&) {
    if (!isOpenableURL(request.url)) return false;
    const std::string opener = findOpener();
    if (opener.empty()) return false;

    // Everything the child needs is prepared here: after fork only async-signal-safe calls follow.
    std::vector<char*> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(request.url.c_str()),
                            nullptr};
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The grandchild runs the opener; the child exits at once so that the opener is never
        // left behind as a zombie of this process.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kit
