#include "quorvane/util/QvSharedObject.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "platform/app/Application.h"
#include "platform/system/System.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveWriter.h"
#include "quorvane/util/QvUtilHost.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Regex.h"
#include "runtime/Utf8.h"

namespace quorvane::util {

namespace fs = std::filesystem;

namespace {

using runtime::Dynamic;

// Resolves "." and ".." parts as text, keeping what cannot be resolved; then single slashes,
// none at the end, except the one right after a ":".
std::string normalise(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path == "/") return path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        } else if (part.empty()) {
            if (!parts.empty() || path.front() == '/') parts.push_back(part);
        } else if (part != ".") {
            parts.push_back(std::move(part));
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += '/';
        joined += parts[i];
    }
    std::string out;
    for (std::size_t i = 0; i < joined.size();) {
        if (joined[i] != '/') {
            out += joined[i++];
            continue;
        }
        if (!out.empty() && out.back() == ':') {
            out += '/';
            if (++i >= joined.size() || joined[i] != '/') continue;
        }
        std::size_t end = i;
        while (end < joined.size() && joined[end] == '/') ++end;
        if (end < joined.size()) out += '/';
        i = end;
    }
    return out;
}

// A path as a line quotes it: a path may be thousands of bytes long and its folders' names any
// bytes, so it is cut short and made printable as every quoted path is.
std::string quotedPath(const std::string& path) { return "\"" + runtime::utf8::excerpt(path, 200) + "\""; }

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Whether a file is there that reads as more than empty data: an empty file reads as none does.
bool holdsData(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !(S_ISREG(st.st_mode) && st.st_size == 0);
}

// Set while onExit writes the stores, whoever dispatched the exit event.
bool writingAtExit = false;

// Whether the application's exit event is under way.
bool exiting() {
    const platform::app::Application* app = platform::app::Application::current();
    return writingAtExit || (app && app->exiting());
}

std::string readWholeFile(const std::string& path) {
    std::string text;
    if (const int err = platform::system::System::readFile(path, text))
        throw runtime::Error("Cannot read " + quotedPath(path) + ": " +
                             platform::system::System::readFileError(err));
    return text;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Where a write to `path` lands: the file itself, or the end of the chain of links it starts, so
// that replacing the file keeps the links the player made. Throws when the chain cannot be read
// or does not end.
std::string throughLinks(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string to(4096, '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n < 0 || static_cast<std::size_t>(n) >= to.size())
            throw runtime::Error("Cannot write " + quotedPath(path) + ": its link cannot be read (" +
                                 std::strerror(n < 0 ? errno : ENAMETOOLONG) + ")");
        to.resize(static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : folderOf(at) + "/" + to;
    }
    throw runtime::Error("Cannot write " + quotedPath(path) + ": " + std::strerror(ELOOP));
}

// A save the player made read-only. No write bit counts for every user, the super-user too, who
// would pass the access test.
bool isReadOnlyFile(const std::string& target) {
    struct stat st {};
    return ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ((st.st_mode & 0222) == 0 || (::access(target.c_str(), W_OK) != 0 && errno == EACCES));
}

// What mkstemp leaves of "<file>.tmp-XXXXXX": six letters or digits.
bool isTemporaryOf(const std::string& entry, const std::string& file) {
    const std::string stem = file + ".tmp-";
    if (entry.size() != stem.size() + 6 || entry.compare(0, stem.size(), stem) != 0) return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(stem.size()), entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A write killed between making its temporary file and the rename leaves that file behind; the
// next run takes away those of this save alone: entries of the save's own name in the folder that
// holds it, and only plain files (lstat). A save that is a link is not followed, even though its
// writes make their temporaries beside the link's end: that folder is not the game's, and a name
// beside it proves nothing about who made the file.
void removeStaleTemporaries(const std::string& path) {
    const fs::path file(path);
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryOf(it->path().filename().string(), file.filename().string())) continue;
        std::error_code kind;
        if (it->symlink_status(kind).type() == fs::file_type::regular) fs::remove(it->path(), kind);
    }
}

// An open, locked lock file; closing it ends the lock.
struct SlotLock {
    int fd = -1;
    SlotLock() = default;
    SlotLock(const SlotLock&) = delete;
    SlotLock& operator=(const SlotLock&) = delete;
    ~SlotLock() {
        if (fd >= 0) ::close(fd);
    }
};

// The locks this process holds, by lock file: a lock is the process's, so every store of one file
// in this run shares it (a flock taken twice by one process through two opens would refuse itself).
std::map<std::string, std::weak_ptr<SlotLock>>& heldLocks() {
    static std::map<std::string, std::weak_ptr<SlotLock>> locks;
    return locks;
}

struct Claim {
    std::shared_ptr<SlotLock> lock;
    bool inUse = false;
    // Why the folder cannot take files, when it cannot.
    std::optional<std::string> problem;
};

// Why an existing folder takes no new file: a read-only file system, or no right to write there.
std::optional<std::string> whyNoFile(const std::string& folder) {
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0) return std::strerror(EROFS);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return std::nullopt;
}

// Why nothing can be written into a folder that does not exist yet: its nearest existing folder
// above refuses new entries, or is not a folder at all. Opening a slot must not make the folder,
// so the nearest one is tried with a folder made and taken away at once: the rights alone pass
// the super-user where no folder can be made (/proc).
std::optional<std::string> whyNoFolder(const std::string& folder) {
    fs::path at(folder);
    std::error_code ec;
    while (at.has_parent_path() && at != at.parent_path() && !fs::exists(fs::symlink_status(at, ec)))
        at = at.parent_path();
    const std::string named = "Cannot make the folder " + quotedPath(folder) + ": ";
    if (!fs::is_directory(at, ec)) return named + std::strerror(ENOTDIR);
    if (auto why = whyNoFile(at.string())) return named + *why;
    std::string probe = (at / ".probe-XXXXXX").string();
    if (!::mkdtemp(probe.data())) return named + std::strerror(errno);
    ::rmdir(probe.c_str());
    return std::nullopt;
}

// A lock that cannot be had for a reason other than another copy: said once a run for each lock
// file, since every write tries again.
void tellLockLost(const std::string& lockPath, int err) {
    static std::set<std::string> told;
    if (!told.insert(lockPath).second) return;
    std::fprintf(stderr,
                 "The lock file %s cannot be used (%s): the save is written without it, and a second copy "
                 "of the game would not be kept from it.\n",
                 quotedPath(lockPath).c_str(), std::strerror(err));
    std::fflush(stderr);
}

// Why no file can be made where the save's writes make their temporary file, tried with one made
// and taken away at once; none when one can.
std::optional<int> whyNoTemporary(const std::string& path) {
    std::string target = path;
    try {
        target = throughLinks(path);
    } catch (const runtime::Error&) {
        // The write reports a link that leads nowhere readable.
    }
    std::string name = target + ".tmp-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(name.c_str());
    return std::nullopt;
}

// A lock lost for a reason the write would share (a name too long for the folder, no file handles
// left) says nothing of writing without it: the slot is known not to take a write, and the write's
// own line names why.
void loseLock(Claim& claim, const std::string& path, const std::string& lockPath, int err) {
    if (const std::optional<int> why = whyNoTemporary(path))
        claim.problem = "Cannot write " + quotedPath(path) + ": " + std::strerror(*why);
    else
        tellLockLost(lockPath, err);
}

// Takes the lock of the slot's file for this run. Without `makeFolder` a missing folder is left
// missing and no lock is taken. A lock the file system cannot give (no flock there) lets the copy
// write as before.
Claim claimSlot(const std::string& path, bool makeFolder) {
    const std::string lockPath = path + ".lock";
    Claim claim;
    if ((claim.lock = heldLocks()[lockPath].lock())) return claim;
    const std::string folder = folderOf(path);
    std::error_code ec;
    if (makeFolder) {
        fs::create_directories(folder, ec);
    } else if (!fs::exists(folder, ec)) {
        claim.problem = whyNoFolder(folder);
        return claim;
    }
    auto lock = std::make_shared<SlotLock>();
    // Never through a link, and never waiting on a FIFO in the lock's place.
    lock->fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (lock->fd < 0) {
        const int err = errno;
        // A folder that takes no file cannot take the save either; otherwise only the lock is
        // lost (a folder or a link in its place) and the save is written without it.
        if (whyNoFile(folder) || err == ENOSPC || err == EDQUOT) {
            claim.problem = "Cannot write " + quotedPath(lockPath) + ": " + std::strerror(err);
        } else {
            loseLock(claim, path, lockPath, err);
        }
        return claim;
    }
    if (::flock(lock->fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            claim.inUse = true;
        } else {
            // The file system gives no locks: the copy writes as before, having said so.
            loseLock(claim, path, lockPath, err);
        }
        return claim;
    }
    heldLocks()[lockPath] = lock;
    claim.lock = std::move(lock);
    return claim;
}

std::string inUseText(const std::string& path) {
    return "The save file " + quotedPath(path) + " is in use by another copy of the game";
}

bool hasNoFields(const Dynamic& data) {
    return data.isObject() ? data.asObject().empty() : data.fieldNames().empty();
}

// The player learns of a save that cannot be used from one line on standard error; the log keeps
// the engine's own account.
void tellPlayer(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void logWith(QvUtilHost::Level level, const std::string& text, const char* method, int line) {
    utilLog(level, Dynamic(text),
            system::debug::log::QvSourcePos(__FILE__, line, "quorvane.util.QvSharedObject", method));
}

// Gives the file `from` the first free name of `stem`, "<stem>-2", "<stem>-3"..., however many are
// taken, and answers it. Whatever holds a name, a file made there while this runs included, is
// never replaced: the rename is told not to replace, and where the file system cannot be told, a
// hard link is made (which never replaces) and the old name then taken away. Throws
// runtime::Error with the system's reason when no name can be given; `from` then stays.
std::string renameToFreeName(const std::string& from, const std::string& stem) {
    for (unsigned long long n = 1;; ++n) {
        const std::string to = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
        int err = errno;
        if (err == EINVAL || err == ENOSYS) {
            if (::link(from.c_str(), to.c_str()) == 0) {
                // Should the old name stay, the file is still kept under the new one.
                ::unlink(from.c_str());
                return to;
            }
            err = errno;
        }
        if (err != EEXIST) throw runtime::Error(std::strerror(err));
    }
}

// Writes the whole text to a new file "<beside>.tmp-XXXXXX" with `mode` when one is given, flushed
// to the disk, and answers its name; throws runtime::Error naming `named` on any failure, leaving
// nothing behind.
std::string writeTemporary(const std::string& beside, const std::string& text, const std::string& named,
                           std::optional<mode_t> mode) {
    std::string name = beside + ".tmp-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw runtime::Error("Cannot write " + named + ": " + std::strerror(errno));
    auto fail = [&](bool open) {
        const int err = errno;
        if (open) ::close(fd);
        ::unlink(name.c_str());
        throw runtime::Error("Cannot write " + named + ": " + std::strerror(err));
    };
    if (mode && ::fchmod(fd, *mode) != 0) fail(true);
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(true);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail(true);
    if (::close(fd) != 0) fail(false);
    return name;
}

// A rename into a folder must reach the disk, or a crash could bring back what was there before. A
// file system that cannot sync a folder says EINVAL; anything else leaves the file in doubt: answers
// the system's error then.
std::optional<int> folderNotSynced(const std::string& path) {
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    const bool synced = dir >= 0 && (::fsync(dir) == 0 || errno == EINVAL);
    const int err = errno;
    if (dir >= 0) ::close(dir);
    if (synced) return std::nullopt;
    return err;
}

// With no storage folder a slot has no file: it reads nothing and every write is refused.
std::string noFolderText() {
    return "No folder to save in: " +
           platform::system::System::whyNoStorageDirectory().value_or("the storage folder is unknown");
}

}  // namespace

const runtime::Class& QvSharedObject::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvSharedObject>("quorvane.util.QvSharedObject")
                                         .parent<kit::net::SharedObject>()
                                         .done();
    return c;
}

std::optional<QvSharedObject::Cache> QvSharedObject::all;

QvSharedObject::QvSharedObject() = default;

const QvSaveResolver& QvSharedObject::resolver() {
    static const QvSaveResolver r{[](const std::string& name) -> const runtime::Class* {
                                      const runtime::Class* c = QvSave::resolveQuorvaneClasses(name);
                                      return c && QvSave::isSaveType(*c) ? c : nullptr;
                                  },
                                  [](const std::string& name) -> const runtime::Enum* {
                                      const runtime::Enum* e = runtime::Enum::find(name);
                                      return e && QvSave::isSaveType(*e) ? e : nullptr;
                                  }};
    return r;
}

Dynamic QvSharedObject::readWritable(const std::string& text, std::size_t* readTo) {
    Reading reading = readSave(text);
    if (readTo) *readTo = reading.readTo;
    return std::move(reading.data);
}

QvSharedObject::Reading QvSharedObject::readSave(const std::string& text) {
    QvSaveReader reader(text);
    reader.setResolver(resolver());
    Reading reading;
    reading.data = reader.read();
    reading.readTo = reader.position();
    // The reader counts what the text spells out; the writer counts the values as they now are (an
    // instance with all its class's fields, an enum by constructor name). Data it could not write
    // again would make every later flush fail, so such a file counts as damaged now.
    reading.dataText = QvSaveWriter::write(reading.data, &resolver());
    // A slot keeps named fields; a lone value ("n", "i5", or a player's text that starts like one)
    // could take none, so nothing would ever be saved into it.
    if (!reading.data.isObject())
        throw runtime::Error(std::string("it holds a single ") + Dynamic::kindName(reading.data.kind()) +
                             " value, not the record of named fields a save keeps");
    reading.spelling = QvSaveSpelling(reader, reading.data, &resolver());
    return reading;
}

bool QvSharedObject::hasParentPart(const std::string& localPath) {
    static const runtime::Regex parent(R"((?:^|[/\\])\.\.(?:[/\\]|$))");
    return parent.test(localPath);
}

LoadResult QvSharedObject::getLocal(const std::string& name, const std::optional<std::string>& localPath) {
    return open(name, localPath, true);
}

LoadResult QvSharedObject::readLocal(const std::string& name, const std::optional<std::string>& localPath) {
    return open(name, localPath, false);
}

// `keep`: the slot is this run's, cached, locked and written at exit; else only read.
LoadResult QvSharedObject::open(const std::string& name, const std::optional<std::string>& localPath,
                                bool keep) {
    if (name.empty()) return LoadResult::FAILURE{LoadFailureType::INVALID_NAME{name, std::nullopt}, nullptr};
    // The file system ends a name at a NUL byte: "a.sol\0" would open "a.sol", "..\0" would climb.
    if (name.find('\0') != std::string::npos)
        return LoadResult::FAILURE{LoadFailureType::INVALID_NAME{name, "NUL not allowed in name"}, nullptr};
    const std::string path = localPath.value_or("");
    if (path.find('\0') != std::string::npos)
        return LoadResult::FAILURE{LoadFailureType::INVALID_PATH{path, "NUL not allowed in localPath"},
                                   nullptr};
    init();
    // Checked before the cache: a path that climbs out must not reach a cached slot either.
    if (hasParentPart(path))
        return LoadResult::FAILURE{LoadFailureType::INVALID_PATH{path, "../ not allowed in localPath"},
                                   nullptr};
    const std::string key = getPath(path, name);
    if (key.empty()) return openWithoutFolder(name, path, keep);
    if (const auto* cached = all->find(key)) return LoadResult::SUCCESS{*cached};

    // Another copy that has the file open would lose its temporary file to the sweep, and then its
    // progress to this copy's saves. A slot only read takes nothing another copy could trip over.
    Claim claim;
    if (keep) claim = claimSlot(key, false);
    if (claim.inUse) {
        tellPlayer(inUseText(key) + "; starting from empty data, and nothing will be saved.");
        return LoadResult::FAILURE{LoadFailureType::IO{inUseText(key)}, nullptr};
    }
    std::optional<std::pair<std::string, std::string>> file;
    try {
        // Only the copy that holds the lock writes, so the temporaries it finds are stale.
        if (claim.lock) removeStaleTemporaries(key);
        file = readFileOf(name, path);
    } catch (const std::exception& e) {
        // The file stays as it is, and so does anything else in its place (a FIFO, a link to a
        // device, a folder, a file over the read bound): the slot refuses every write rather than
        // replace what it could not read. Such a thing is left alone rather than set aside: the
        // game did not make it, someone put it there on purpose, and renaming it could break what
        // they set up; the next start tells the same line again until it is mended.
        if (keep)
            tellPlayer(std::string(e.what()) + "; starting from empty data, and nothing will be saved.");
        return LoadResult::FAILURE{LoadFailureType::IO{e.what()}, nullptr};
    }

    const std::shared_ptr<QvSharedObject> store = made(name, path);
    store->lock_ = claim.lock;
    store->unwritable_ = claim.problem;
    try {
        if (keep && !claim.problem && isReadOnlyFile(throughLinks(key)))
            store->unwritable_ = "Cannot write " + quotedPath(key) + ": the file is read-only";
    } catch (const runtime::Error&) {
        // A link that leads nowhere readable is for the write to report.
    }
    if (file && !file->second.empty()) {
        Reading reading;
        try {
            reading = readSave(file->second);
        } catch (const std::exception& e) {
            if (!keep) return LoadResult::FAILURE{LoadFailureType::PARSING{file->second, e.what()}, nullptr};
            // A damaged file left in its place would be written over by the next save: the slot
            // then refuses every write, as one that another copy holds does.
            if (const std::optional<std::string> refused = keepAside(file->first, e.what()))
                return LoadResult::FAILURE{LoadFailureType::IO{*refused}, nullptr};
            store->data = Dynamic::object();
            all->set(key, store);
            return LoadResult::FAILURE{LoadFailureType::PARSING{file->second, e.what()}, store};
        }
        store->data = std::move(reading.data);
        store->synced(file->first, file->second, std::move(reading.dataText), std::move(reading.spelling));
        if (!keep) return LoadResult::SUCCESS{store};
        store->originalText_ = std::move(file->second);
        if (reading.readTo < store->originalText_->size()) store->keepWhatFollows(reading.readTo);
    }
    if (!keep) return LoadResult::SUCCESS{store};
    all->set(key, store);
    return LoadResult::SUCCESS{*all->find(key)};
}

std::shared_ptr<QvSharedObject> QvSharedObject::made(const std::string& name, const std::string& localPath) {
    auto store = std::make_shared<QvSharedObject>();
    store->data = Dynamic::object();
    store->__localPath = localPath.empty() ? getDefaultLocalPath() : localPath;
    store->__name = name;
    return store;
}

LoadResult QvSharedObject::openWithoutFolder(const std::string& name, const std::string& localPath,
                                             bool keep) {
    // Kept by a key that no file's path is (those are absolute), so that the exit still says what
    // it cannot write.
    const std::string key = "no folder:" + localPath + "/" + name;
    if (const auto* cached = all->find(key)) return LoadResult::SUCCESS{*cached};
    const std::shared_ptr<QvSharedObject> store = made(name, localPath);
    store->unwritable_ = noFolderText();
    if (keep) all->set(key, store);
    return LoadResult::SUCCESS{store};
}

std::optional<std::pair<std::string, std::string>> QvSharedObject::readFileOf(const std::string& name,
                                                                              const std::string& localPath) {
    for (const std::string& path : {getPath(localPath, name), getLegacyPath(localPath, name)})
        if (!path.empty() && fileExists(path)) return std::pair{path, readWholeFile(path)};
    return std::nullopt;
}

std::optional<std::string> QvSharedObject::getData(const std::string& name, const std::string& localPath) {
    std::optional<std::pair<std::string, std::string>> file = readFileOf(name, localPath);
    if (!file) return std::nullopt;
    return std::move(file->second);
}

std::string QvSharedObject::getPath(const std::string& localPath, const std::string& name) {
    const std::string path = localPath.empty() ? getDefaultLocalPath() : localPath;
    // Without a storage folder there is no file: a path joined onto anything else would lie
    // relative to the working folder.
    const std::optional<std::string> storage = platform::system::System::applicationStorageDirectory();
    if (!storage) return std::string();
    const std::string folder = normalise(*storage + "/../../../" + path) + "/";
    return folder + kit::net::SharedObject::__fileName(name) + ".sol";
}

std::string QvSharedObject::getDefaultLocalPath() {
    const platform::app::Application* app = platform::app::Application::current();
    const std::optional<std::string> company = app ? app->meta.get("company") : std::nullopt;
    if (!company || company->empty()) return "Quorvane";
    return QvSave::validate(*company);
}

void QvSharedObject::init() {
    if (all) return;
    all.emplace();
    // Last of the exit's listeners, so that what the others put into a slot at exit (the game's
    // record) is written, or said to be lost.
    if (platform::app::Application* app = platform::app::Application::current())
        app->onExit.add(runtime::Callback<void(int)>(&QvSharedObject::onExit), false,
                        std::numeric_limits<int>::min());
}

void QvSharedObject::onExit(int) {
    // No later write can bring this data back: unlike a failed save in play, this one is lost.
    static const std::string lostAtExit =
        "; the game ends unsaved, and the play since the last save is lost.";
    if (!all) return;
    writingAtExit = true;
    struct Reset {
        ~Reset() { writingAtExit = false; }
    } reset;
    for (std::size_t i = 0; i < all->size(); ++i) {
        const std::shared_ptr<QvSharedObject> store = (all->begin() + static_cast<std::ptrdiff_t>(i))->second;
        const std::string path = store->get_filePath();
        const std::string slot = "The save slot \"" + store->__name + "\"";
        std::string line;
        try {
            if (store->unchangedSinceSynced()) continue;
            if (store->flush() == FLUSHED) continue;
            const std::string why = store->unwritable_.value_or("Cannot write " + quotedPath(path));
            if (store->unconfirmed_) {
                logWith(QvUtilHost::Level::ERROR,
                        slot + " was written at exit, but the disk did not confirm it", "onExit", __LINE__);
                // The file holds the play, yet nothing later can make sure that it stays.
                line = why + "; the game ends, and the save is not certain to be on the disk.";
            } else {
                logWith(QvUtilHost::Level::ERROR, slot + " could not be written at exit", "onExit", __LINE__);
                line = why + lostAtExit;
            }
        } catch (const std::exception& e) {
            line = (path.empty() ? slot + " cannot be written" : "Cannot write " + quotedPath(path)) + ": " +
                   e.what() + lostAtExit;
            logWith(QvUtilHost::Level::ERROR, slot + " could not be written at exit: " + e.what(), "onExit",
                    __LINE__);
        }
        tellPlayer(line);
        if (platform::app::Application* app = platform::app::Application::current())
            app->failExit(EXIT_UNSAVED);
    }
}

bool QvSharedObject::exists(const std::string& localPath, const std::string& name) {
    return newExists(name, localPath) || legacyExists(name, localPath);
}

bool QvSharedObject::newExists(const std::string& name, const std::string& localPath) {
    return fileExists(getPath(localPath, name));
}

bool QvSharedObject::legacyExists(const std::string& name, const std::string& localPath) {
    return fileExists(getLegacyPath(localPath, name));
}

std::string QvSharedObject::getLegacyPath(const std::string& localPath, const std::string& name) {
    return kit::net::SharedObject::__getPath(localPath, name);
}

// A slot opened with no local path and one opened with the default path are one store, and each
// had its own older location.
std::vector<std::string> QvSharedObject::legacyPaths() const {
    std::vector<std::string> paths;
    for (const std::string& path : {getLegacyPath(__localPath, __name),
                                    __localPath == getDefaultLocalPath() ? getLegacyPath("", __name) : ""})
        if (!path.empty()) paths.push_back(path);
    return paths;
}

int QvSharedObject::flush(int) {
    const std::string path = get_filePath();
    if (hasNoFields(data)) {
        // No file reads as empty data too, and so does an empty one; only a file that still holds
        // something must change.
        bool anyData = holdsData(path);
        for (const std::string& legacy : legacyPaths()) anyData = anyData || holdsData(legacy);
        if (!anyData) return FLUSHED;
    }
    std::string dataText = QvSaveWriter::write(data, &resolver());
    const std::string text = QvSaveWriter::write(data, &resolver(), spelling_);
    std::optional<std::string> unconfirmed;
    try {
        if (path.empty()) throw runtime::Error(noFolderText());
        if (!lock_) {
            // The folder did not exist, or would not take the lock file, when the slot was opened.
            Claim claim = claimSlot(path, true);
            if (claim.inUse) throw runtime::Error(inUseText(path));
            if ((lock_ = claim.lock)) removeStaleTemporaries(path);
        }
        const std::string folder = folderOf(path);
        if (!fileExists(folder)) __mkdir(folder);
        unconfirmed = writeFileSafely(path, text);
    } catch (const std::exception& e) {
        failed(e.what(), false);
        return PENDING;
    }
    if (unconfirmed) {
        // Not counted as saved: the exit writes it again, and the next save too.
        failed(*unconfirmed, true);
        return PENDING;
    }
    unwritable_.reset();
    unconfirmed_ = false;
    told_ = Told::NOTHING;
    // The next write spells its fields as this one did, so that what stays the same keeps its bytes.
    QvSaveSpelling spelling;
    try {
        spelling = readSave(text).spelling;
    } catch (const runtime::Error&) {
        // What the writer wrote always reads back; were it not to, the next write spells nothing.
    }
    synced(path, text, std::move(dataText), std::move(spelling));
    return FLUSHED;
}

void QvSharedObject::failed(const std::string& why, bool unconfirmed) {
    unwritable_ = why;
    unconfirmed_ = unconfirmed;
    // At exit the exit's own write says what became of the play, once, after every listener had
    // its say. In play each kind of failure is said once until a write succeeds: one that follows
    // another is news (a save written but not confirmed, then none written at all).
    const Told kind = unconfirmed ? Told::UNCONFIRMED : Told::NOT_SAVED;
    if (told_ == kind || exiting()) return;
    told_ = kind;
    tellPlayer(why + (unconfirmed ? "; it is written again at the next save."
                                  : "; the data stays in memory but is not saved."));
}

void QvSharedObject::clear() {
    data = Dynamic::object();
    synced_.reset();
    spelling_ = QvSaveSpelling();
    // No folder, no file to delete.
    if (get_filePath().empty()) return;
    if (!lock_) {
        // Opened only to be read, or before its folder was there: another copy may have it open.
        Claim claim = claimSlot(get_filePath(), false);
        if (claim.inUse) {
            logWith(QvUtilHost::Level::WARNING,
                    inUseText(get_filePath()) + "; its files are left as they are", "clear", __LINE__);
            return;
        }
        lock_ = claim.lock;
    }
    std::error_code ec;
    fs::remove(get_filePath(), ec);
    for (const std::string& legacy : legacyPaths()) fs::remove(legacy, ec);
}

void QvSharedObject::synced(const std::string& path, const std::string& text, std::string dataText,
                            QvSaveSpelling spelling) {
    synced_ = Synced{path, text, std::move(dataText)};
    spelling_ = std::move(spelling);
}

bool QvSharedObject::unchangedSinceSynced() const {
    if (!synced_) return false;
    std::string text;
    if (platform::system::System::readFile(synced_->path, text) != 0 || text != synced_->text) return false;
    return QvSaveWriter::write(data, &resolver()) == synced_->dataText;
}

std::optional<std::string> QvSharedObject::keepOriginal() {
    if (!originalText_ || originalKept_) return std::nullopt;
    const std::string path = get_filePath();
    const std::string stem = path + ".original";
    const std::string temporary = writeTemporary(path, *originalText_, quotedPath(stem), std::nullopt);
    std::string copy;
    try {
        copy = renameToFreeName(temporary, stem);
    } catch (const runtime::Error& e) {
        ::unlink(temporary.c_str());
        throw runtime::Error("Cannot write " + quotedPath(stem) + ": " + e.what());
    }
    if (const std::optional<int> notSynced = folderNotSynced(copy))
        throw runtime::Error("Cannot write " + quotedPath(copy) + ": its folder could not be synced (" +
                             std::strerror(*notSynced) + ")");
    originalKept_ = true;
    return copy;
}

// The next save would drop what follows the data; a line break an editor added is nothing lost.
void QvSharedObject::keepWhatFollows(std::size_t readTo) {
    const std::string& text = *originalText_;
    if (text.find_first_not_of(" \t\r\n", readTo) == std::string::npos) return;
    const std::string path = get_filePath();
    const std::size_t extra = text.size() - readTo;
    std::string done;
    try {
        const std::optional<std::string> copy = keepOriginal();
        done = copy ? "it was kept as " + quotedPath(*copy) : "it was kept before";
    } catch (const std::exception& e) {
        done = std::string("it could not be kept (") + e.what() + ")";
    }
    tellPlayer("The save file " + quotedPath(path) + " holds what this game cannot use (" +
               std::to_string(extra) + (extra == 1 ? " byte" : " bytes") + " after its data); " + done + ".");
}

std::optional<std::string> QvSharedObject::keepAside(const std::string& path, const std::string& error) {
    std::optional<std::string> aside;
    std::string what;
    try {
        aside = renameToFreeName(path, path + ".damaged");
        what = "was kept as " + quotedPath(*aside);
    } catch (const runtime::Error& e) {
        what = std::string("could not be kept aside (") + e.what() + ")";
    }
    const std::string text = "The damaged save file " + quotedPath(path) + " " + what + ": " + error;
    logWith(QvUtilHost::Level::WARNING, text, "getLocal", __LINE__);
    if (!aside) {
        tellPlayer(text + "; starting from empty data, and nothing will be saved.");
        return text;
    }
    tellPlayer(text + "; starting from empty data.");
    return std::nullopt;
}

std::optional<std::string> QvSharedObject::writeFileSafely(const std::string& path, const std::string& text) {
    const std::string target = throughLinks(path);
    const std::string named =
        quotedPath(path) + (target == path ? std::string() : " (a link to " + quotedPath(target) + ")");
    // A save the player made read-only stays as it is, with its mode; whatever replaces a
    // writable one keeps its mode too.
    struct stat old {};
    const bool replaces = ::stat(target.c_str(), &old) == 0;
    if (isReadOnlyFile(target)) throw runtime::Error("Cannot write " + named + ": the file is read-only");
    const std::string name = writeTemporary(
        target, text, named,
        replaces && S_ISREG(old.st_mode) ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt);
    if (::rename(name.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(name.c_str());
        throw runtime::Error("Cannot write " + named + ": " + std::strerror(err));
    }
    const std::optional<int> notSynced = folderNotSynced(target);
    if (!notSynced) return std::nullopt;
    return "The save file " + named +
           " was written, but the disk did not confirm it (its folder could not be synced: " +
           std::strerror(*notSynced) + ")";
}

}  // namespace quorvane::util

QV_REGISTER_CLASS(quorvane::util::QvSharedObject)
