#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/WindowAttributes.h"

namespace platform::system {

/// The program's place in the system: its folders, files, arguments and exit.
class System {
public:
    /// The folder of the running program, ending in "/".
    static std::string applicationDirectory();

    /// The current user's folder for this application's files, ending in "/":
    /// $XDG_DATA_HOME (or ~/.local/share) / company / file /, from the current application's
    /// settings "company" and "file" (the program's name when a setting is missing or empty).
    /// Null when no absolute folder is named: XDG_DATA_HOME is not absolute and HOME is set but
    /// relative, or unset or empty with the user's account naming no absolute home (an unset or
    /// empty HOME takes the account's; a relative one does not). The folder is not made here.
    static std::optional<std::string> applicationStorageDirectory();
    /// Why applicationStorageDirectory answers null, as a line's reason ("neither XDG_DATA_HOME nor
    /// HOME ... is an absolute path"); none when it answers a folder.
    static std::optional<std::string> whyNoStorageDirectory();

    /// readFile's answer for anything but a regular file or a folder (a FIFO, a device, a socket).
    static constexpr int NOT_A_FILE = -1;
    /// readFile's answer for a file over MAX_FILE_BYTES.
    static constexpr int TOO_LARGE = -2;
    /// The most readFile reads: far above any save or asset the game makes (saves of 50 MB are
    /// read), yet a bound on the memory a wrong file can take.
    static constexpr long long MAX_FILE_BYTES = 256LL << 20;

    /// The whole file into `contents`: 0, or the system's error number when it cannot be opened or
    /// read (EISDIR for a folder), NOT_A_FILE or TOO_LARGE; `contents` is empty on failure. Opened
    /// without blocking and read only when it is a regular file within the bound, so that no path
    /// can hold the caller for ever.
    static int readFile(const std::string& path, std::string& contents);
    /// What a readFile answer other than 0 means, in the words of the system's own reasons ("Cannot read X: ...").
    static std::string readFileError(int code);

    /// While an application loop runs, ends it with the code (exec() answers it); otherwise ends
    /// the process with the code.
    static void exit(int code);

    /// Records the program's entry under its name; on the desktop nothing calls it from outside.
    static void __registerEntryPoint(const std::string& name, std::function<void()> entry);
    static std::function<void()> __entryPoint(const std::string& name);

    /// Applies every "--window-KEY=VALUE" argument of the command line to the attributes, in order;
    /// each argument that cannot be applied is reported on standard error and skipped.
    static void __parseArguments(ui::WindowAttributes& attributes);
    /// The same for given arguments; answers the warnings instead of printing them.
    static std::vector<std::string> parseWindowArguments(ui::WindowAttributes& attributes,
                                                         const std::vector<std::string>& arguments);

    /// The command-line arguments after the program name: those given to setArguments, else the
    /// process's own.
    static std::vector<std::string> arguments();
    /// Keeps argv[1..argc-1] (null entries skipped) as the arguments that arguments() answers; main's own
    /// argc and argv fit.
    static void setArguments(int argc, const char* const* argv);
};

}  // namespace platform::system
