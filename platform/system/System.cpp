/*
 * Answers where the program and its user's data live, reads whole files within a bound, carries
 * the command line and ends the process. The storage folder comes in two steps: userDataFolder
 * picks a base from the environment or the account, then applicationStorageDirectory adds two
 * folder names from the current application's settings. Arguments given through setArguments
 * replace the process's own from then on, and __parseArguments applies whichever list holds to the
 * window attributes.
 */
#include "platform/system/System.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "platform/app/Application.h"
#include "platform/graphics/opengl/GLThread.h"
#include "runtime/Utf8.h"

namespace platform::system {

namespace {

const std::string kPrefix = "--window-";

// None until setArguments runs, which is not the same as an empty list: once an empty list has
// been given, arguments() answers it and no longer reads the process's own.
std::optional<std::vector<std::string>>& givenArguments() {
    static std::optional<std::vector<std::string>> args;
    return args;
}

// Held inside a function so that the map exists at the first registration, even one made while
// another file's statics are being set up.
std::map<std::string, std::function<void()>>& entryPoints() {
    static std::map<std::string, std::function<void()>> map;
    return map;
}

// The executable's file name, or "application" when the link cannot be read; never empty, which
// folderName relies on.
std::string programName() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string name = ec ? std::string() : exe.filename().string();
    return name.empty() ? std::string("application") : name;
}

// One folder name from a setting: never empty, never a path of its own.
std::string folderName(std::optional<std::string> value) {
    std::string name = value.value_or("");
    if (name.empty()) name = programName();
    // Separators become underscores, so "a/b" gives "a_b" and stays one level deep.
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    // These two names hold no separator and so pass the loop, yet would lead to the same folder or
    // its parent.
    if (name == "." || name == "..") name = "_";
    return name;
}

// The user's data folder (the base of the application's), or why there is none: one of the two.
struct DataFolder {
    std::optional<std::string> folder;
    std::string whyNone;
};

DataFolder userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to HOME; an empty string's first character
    // is its ending zero, so no length check is needed.
    if (xdg && xdg[0] == '/') return {std::string(xdg), {}};
    // Set but relative: the environment chose another home, whose files are not to be read or
    // written for it, so the account's does not stand in.
    if (const char* home = std::getenv("HOME"); home && *home) {
        if (home[0] == '/') return {std::string(home) + "/.local/share", {}};
        return {std::nullopt, "neither XDG_DATA_HOME nor HOME (\"" + runtime::utf8::excerpt(home) +
                                  "\") is an absolute path"};
    }
    // Reached only when HOME is unset or empty. getpwuid answers null for a user id with no entry,
    // and a later call may overwrite its record, so the path is copied at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return {std::string(pw->pw_dir) + "/.local/share", {}};
    return {
        std::nullopt,
        "neither XDG_DATA_HOME nor HOME is an absolute path, and the user's account names no home folder"};
}

}  // namespace

std::string System::applicationDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return "./";
    std::string dir = exe.parent_path().string();
    // A program directly under the root has the parent "/", which must not become "//".
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::optional<std::string> System::applicationStorageDirectory() {
    std::optional<std::string> base = userDataFolder().folder;
    if (!base) return std::nullopt;
    std::string folder = *base;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Without a current application both settings are missing and both names fall back to the
    // program's: one called game gets .../game/game/.
    app::Application* app = app::Application::current();
    std::optional<std::string> company = app ? app->meta.get("company") : std::nullopt;
    std::optional<std::string> file = app ? app->meta.get("file") : std::nullopt;
    return folder + "/" + folderName(company) + "/" + folderName(file) + "/";
}

std::optional<std::string> System::whyNoStorageDirectory() {
    DataFolder found = userDataFolder();
    if (found.folder) return std::nullopt;
    return std::move(found.whyNone);
}

// The checks are made on the open descriptor rather than the path, so the file checked is the file
// read. After the open, each way out closes the descriptor, and errno is saved first because close
// may change it.
int System::readFile(const std::string& path, std::string& contents) {
    contents.clear();
    // Without O_NONBLOCK a FIFO in the file's place would hold the open until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    // Only a regular file has an end: a device such as /dev/zero reads for ever, a FIFO or socket
    // gives what another program sends. A folder keeps its own reason.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? EISDIR : NOT_A_FILE;
    }
    // A file of exactly 268435456 bytes passes; one byte more is refused before any memory is
    // reserved.
    if (st.st_size > MAX_FILE_BYTES) {
        ::close(fd);
        return TOO_LARGE;
    }
    // Only a hint: files under /proc report a size of 0 and still have content, so the loop reads
    // until the end whatever the size says.
    contents.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            const int err = errno;
            ::close(fd);
            contents.clear();
            return err;
        }
        if (n == 0) break;
        // The file may grow while it is read; the bound holds all the same.
        if (contents.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(MAX_FILE_BYTES)) {
            ::close(fd);
            contents.clear();
            return TOO_LARGE;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

// The class's own two codes are negative and cannot collide with errno values, which are positive;
// any other code goes to strerror.
std::string System::readFileError(int code) {
    if (code == NOT_A_FILE) return "Not a regular file";
    if (code == TOO_LARGE) return "Larger than the limit of " + std::to_string(MAX_FILE_BYTES >> 20) + " MB";
    return std::strerror(code);
}

// With a loop running this returns, and the caller's next lines still run; otherwise it does not
// return.
void System::exit(int code) {
    app::Application* app = app::Application::current();
    if (app && app->running()) {
        app->quit(code);
        return;
    }
    // The drawing threads end here, joined and their contexts let go, before anything the exit
    // tears down.
    graphics::opengl::GLThread::stopAll();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}

// A second registration under the same name replaces the first.
void System::__registerEntryPoint(const std::string& name, std::function<void()> entry) {
    entryPoints()[name] = std::move(entry);
}

// An unknown name answers an empty function, which the caller must test for, since calling one
// throws. Looking up with find keeps the question from adding an entry.
std::function<void()> System::__entryPoint(const std::string& name) {
    auto it = entryPoints().find(name);
    return it == entryPoints().end() ? std::function<void()>() : it->second;
}

// Arguments without the prefix are passed over with no warning. One bad argument does not stop
// those after it.
std::vector<std::string> System::parseWindowArguments(ui::WindowAttributes& attributes,
                                                      const std::vector<std::string>& arguments) {
    std::vector<std::string> warnings;
    for (const std::string& arg : arguments) {
        if (arg.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        std::string rest = arg.substr(kPrefix.size());
        // The first equals sign splits, so "--window-title=a=b" gives the key "title" and the
        // value "a=b".
        auto eq = rest.find('=');
        if (eq == std::string::npos) {
            // The hint is built from what was typed: "--window-width" suggests
            // "--window-width=VALUE", and the bare prefix suggests "--window-KEY=VALUE".
            warnings.push_back("Ignoring the window argument \"" + arg + "\": it needs a value, as in " +
                               kPrefix + (rest.empty() ? std::string("KEY") : rest) + "=VALUE");
            continue;
        }
        std::string key = rest.substr(0, eq);
        std::string value = rest.substr(eq + 1);
        if (auto problem = attributes.setFromText(key, value))
            warnings.push_back("Ignoring the window argument \"" + arg + "\": " + *problem);
    }
    return warnings;
}

void System::__parseArguments(ui::WindowAttributes& attributes) {
    for (const std::string& w : parseWindowArguments(attributes, arguments()))
        std::fprintf(stderr, "Warning: %s\n", w.c_str());
}

std::vector<std::string> System::arguments() {
    if (givenArguments()) return *givenArguments();
    std::vector<std::string> args;
    // Each argument here ends in a zero byte, the program name first. Two zero bytes in a row are
    // an empty argument, which the loop keeps.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    // The list is empty when the file could not be read, and erasing from an empty vector is
    // undefined.
    if (!args.empty()) args.erase(args.begin());
    return args;
}

void System::setArguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // A null argv skips the loop, which still leaves an empty list as the given one.
    for (int i = 1; i < argc && argv; ++i)
        if (argv[i]) args.emplace_back(argv[i]);
    givenArguments() = std::move(args);
}

}  // namespace platform::system
