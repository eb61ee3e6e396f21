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
    /// Null when the user has no home folder. The folder is not made here.
    static std::optional<std::string> applicationStorageDirectory();

    /// The whole file into `contents`: 0, or the system's error number when it cannot be opened or
    /// read. Through the system calls, so that a folder in the file's place fails with its reason
    /// rather than reading as an empty file.
    static int readFile(const std::string& path, std::string& contents);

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
