#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "OtherCopy.h"
#include "SaveFixture.h"
#include "platform/app/Application.h"
#include "platform/system/System.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/UserFolders.h"

namespace {

using quorvane::util::LoadFailureType;
using quorvane::util::LoadResult;
using quorvane::util::QvSave;
using quorvane::util::QvSharedObject;
using runtime::Dynamic;

class StoredCounter : public runtime::Object {
    QV_OBJECT
    int count = 0;
};
const runtime::Class& StoredCounter::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<StoredCounter>("test.store.Counter")
                                         .factory()
                                         .field("count", &StoredCounter::count)
                                         .done();
    return c;
}

std::shared_ptr<QvSharedObject> open(const std::string& name,
                                     std::optional<std::string> path = std::nullopt) {
    LoadResult r = QvSharedObject::getLocal(name, path);
    const auto* ok = r.as<LoadResult::SUCCESS>();
    return ok ? ok->store : nullptr;
}

class QvSharedObjectTest : public SaveFixture {};

TEST_F(QvSharedObjectTest, PathsBelowTheStorageFolder) {
    setenv("XDG_DATA_HOME", "/s/x", 1);
    platform::app::Application app;
    app.meta.set("company", "y");
    app.meta.set("file", "z");
    ASSERT_EQ(platform::system::System::applicationStorageDirectory(), "/s/x/y/z/");

    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"Marrowfen", "Pawrindle"}, "/s/x/Marrowfen/Pawrindle.sol"},
        {{"", "Pawrindle"}, "/s/x/y/Pawrindle.sol"},
        {{"Marrowfen", "a/b/c"}, "/s/x/Marrowfen/#a/#b/c.sol"},
        {{"Marrowfen", "/a//b/c/"}, "/s/x/Marrowfen/#a/#b/c.sol"},
        {{"Marrowfen", "a////b/c"}, "/s/x/Marrowfen/#a/#b/c.sol"},
        {{"a\\b", "n"}, "/s/x/a/b/n.sol"},
        {{"./a/./b//", "n"}, "/s/x/a/b/n.sol"},
        {{"c://d", "n"}, "/s/x/c://d/n.sol"},
        {{"a..b/..c", "n"}, "/s/x/a..b/..c/n.sol"},
    };
    for (const auto& [args, expected] : cases)
        EXPECT_EQ(QvSharedObject::getPath(args.first, args.second), expected)
            << args.first << " " << args.second;
    EXPECT_EQ(QvSharedObject::getLegacyPath("Marrowfen", "a/b"), "/s/x/y/z//Marrowfen/#a/b.sol");
    EXPECT_EQ(QvSharedObject::getLegacyPath("", "Pawrindle"), "/s/x/y/z///Pawrindle.sol");

    // The default local path is the company setting, validated, and read anew each time.
    app.meta.set("company", "Marrowfen");
    EXPECT_EQ(QvSharedObject::getPath("", "Pawrindle"), "/s/x/Marrowfen/Pawrindle.sol");
    app.meta.set("company", "Marrow fen?");
    EXPECT_EQ(QvSharedObject::getDefaultLocalPath(), "Marrow-fen-");
    app.meta.set("company", "");
    EXPECT_EQ(QvSharedObject::getDefaultLocalPath(), "Quorvane");
    EXPECT_EQ(QvSharedObject::getPath("", "Pawrindle").substr(0, 15), "/s/x/Quorvane/P");
}

TEST_F(QvSharedObjectTest, LocalPathsThatClimbOutAreRefused) {
    for (const char* path : {"../a", "a/../b", "..", "a/..", "a\\..\\b", "..\\a", "a/b/../../.."}) {
        EXPECT_TRUE(QvSharedObject::hasParentPart(path)) << path;
        LoadResult r = QvSharedObject::getLocal("slot", std::string(path));
        const auto* failure = r.as<LoadResult::FAILURE>();
        ASSERT_TRUE(failure) << path;
        const auto* invalid = failure->type.as<LoadFailureType::INVALID_PATH>();
        ASSERT_TRUE(invalid);
        EXPECT_EQ(invalid->path, path);
        EXPECT_EQ(invalid->message, "../ not allowed in localPath");
    }
    for (const char* path : {"a..b", "..a", "a..", "a/b..", "...", "a/.../b", "x/..y/z"})
        EXPECT_FALSE(QvSharedObject::hasParentPart(path)) << path;
    EXPECT_TRUE(open("slot", std::string("x/..y")));
    EXPECT_EQ(QvSharedObject::all->size(), 1u);

    LoadResult noName = QvSharedObject::getLocal("", std::nullopt);
    ASSERT_TRUE(noName.as<LoadResult::FAILURE>());
    EXPECT_EQ(noName.as<LoadResult::FAILURE>()->type.toString(), "INVALID_NAME(,null)");
}

TEST_F(QvSharedObjectTest, NamesAndPathsWithANulByteAreRefused) {
    // The file system would stop at the NUL: "other.sol\0x" opens "other.sol", "..\0" climbs.
    LoadResult name = QvSharedObject::getLocal(std::string("other.sol\0x", 12), std::nullopt);
    ASSERT_TRUE(name.as<LoadResult::FAILURE>());
    const auto* badName = name.as<LoadResult::FAILURE>()->type.as<LoadFailureType::INVALID_NAME>();
    ASSERT_TRUE(badName);
    EXPECT_EQ(badName->message, std::optional<std::string>("NUL not allowed in name"));

    LoadResult path = QvSharedObject::getLocal("slot", std::string("..\0", 3));
    ASSERT_TRUE(path.as<LoadResult::FAILURE>());
    const auto* badPath = path.as<LoadResult::FAILURE>()->type.as<LoadFailureType::INVALID_PATH>();
    ASSERT_TRUE(badPath);
    EXPECT_EQ(badPath->message, "NUL not allowed in localPath");
    EXPECT_FALSE(QvSharedObject::all && QvSharedObject::all->size() > 0);
}

TEST_F(QvSharedObjectTest, AFileThatCouldNotBeWrittenAgainCountsAsDamaged) {
    // A date of the older text form at the deepest nesting reads, but written out it needs one
    // level more: every later flush would fail and the progress since would be lost.
    const std::string deep = std::string(511, 'a') + "v2020-01-02 03:04:05" + std::string(511, 'h');
    writeFile(fileOf("deep"), deep);
    LoadResult r = QvSharedObject::getLocal("deep", std::nullopt);
    const auto* failure = r.as<LoadResult::FAILURE>();
    ASSERT_TRUE(failure);
    const auto* parsing = failure->type.as<LoadFailureType::PARSING>();
    ASSERT_TRUE(parsing);
    EXPECT_EQ(parsing->error, "Cannot serialize values nested more than 512 levels deep");
    EXPECT_EQ(readFile(fileOf("deep") + ".damaged"), deep);
    EXPECT_EQ(failure->store->flush(), QvSharedObject::FLUSHED);

    // One level less is written again, so it reads (as the one field of a record).
    QvSharedObject::all.reset();
    writeFile(fileOf("deep"), "oy1:x" + deep.substr(2, deep.size() - 4) + "g");
    EXPECT_TRUE(open("deep"));
}

TEST_F(QvSharedObjectTest, OneStorePerFile) {
    auto plain = open("slot");
    ASSERT_TRUE(plain);
    EXPECT_EQ(open("slot"), plain);
    EXPECT_EQ(open("slot", std::string("Quorvane")), plain);
    EXPECT_EQ(open("slot", std::string("")), plain);
    EXPECT_EQ(plain->__localPath, "Quorvane");
    EXPECT_EQ(plain->__name, "slot");
    auto nested = open("a/b");
    EXPECT_EQ(open("/a//b/"), nested);
    EXPECT_NE(nested, plain);
    EXPECT_NE(open("slot", std::string("Other")), plain);
}

TEST_F(QvSharedObjectTest, FlushWritesTheWholeFileAndNothingForEmptyData) {
    auto store = open("slot");
    EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
    EXPECT_FALSE(std::filesystem::exists(root + "/Quorvane"));

    store->data.setField("a", 1);
    store->data.setField("list", Dynamic::array({"x", nullptr}));
    EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
    EXPECT_EQ(readFile(fileOf("slot")), "oy1:ai1y4:listay1:xnhg");
    EXPECT_EQ(entries(root + "/Quorvane"), (std::vector<std::string>{"slot.sol", "slot.sol.lock"}));

    // Data emptied later must not leave the old file to come back.
    store->data = Dynamic::object();
    EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
    EXPECT_EQ(readFile(fileOf("slot")), "og");

    auto nested = open("a/b");
    nested->data.setField("k", true);
    EXPECT_EQ(nested->flush(), QvSharedObject::FLUSHED);
    EXPECT_EQ(readFile(root + "/Quorvane/#a/b.sol"), "oy1:ktg");
}

TEST_F(QvSharedObjectTest, AFailedWriteLeavesTheOldFileWhole) {
    writeFile(fileOf("slot"), "oy1:ai1g");
    auto store = open("slot");
    ASSERT_EQ(store->data.field("a").asInt(), 1);
    store->data.setField("a", std::string(20000, 'x'));

    // The file size limit makes the write fail part-way, as a full disk would.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = store->flush();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, QvSharedObject::PENDING);
    EXPECT_EQ(readFile(fileOf("slot")), "oy1:ai1g");
    EXPECT_EQ(entries(root + "/Quorvane"), (std::vector<std::string>{"slot.sol", "slot.sol.lock"}));
    EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
    EXPECT_EQ(readFile(fileOf("slot"))->size(), 20000u + 13u);

    // A folder that cannot be made.
    writeFile(root + "/Blocked", "a file where the folder should be");
    auto blocked = open("slot", std::string("Blocked"));
    blocked->data.setField("a", 1);
    EXPECT_EQ(blocked->flush(), QvSharedObject::PENDING);
}

TEST_F(QvSharedObjectTest, OlderLocationIsReadAndTheNewOneWritten) {
    const std::string legacy = QvSharedObject::getLegacyPath("Quorvane", "slot");
    writeFile(legacy, "oy1:ai7g");
    auto store = open("slot", std::string("Quorvane"));
    EXPECT_EQ(store->data.field("a").asInt(), 7);
    EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
    EXPECT_EQ(readFile(fileOf("slot")), "oy1:ai7g");
    EXPECT_TRUE(std::filesystem::exists(legacy));
    EXPECT_TRUE(QvSharedObject::exists("Quorvane", "slot"));
    EXPECT_TRUE(QvSharedObject::newExists("slot", ""));

    // Clearing removes the slot's files at both locations, also the older one of the default path.
    const std::string legacyOfDefault = QvSharedObject::getLegacyPath("", "slot");
    writeFile(legacyOfDefault, "oy1:bi1g");
    store->clear();
    EXPECT_TRUE(store->data.isObject());
    EXPECT_TRUE(store->data.fieldNames().empty());
    EXPECT_FALSE(std::filesystem::exists(fileOf("slot")));
    EXPECT_FALSE(std::filesystem::exists(legacy));
    EXPECT_FALSE(std::filesystem::exists(legacyOfDefault));
    EXPECT_FALSE(QvSharedObject::exists("Quorvane", "slot"));
}

// The exit writes a store only when its data changed since this run read or wrote its file, or the
// file no longer holds that: a save nothing changed keeps its bytes, whatever the writer would
// spell differently ("d50" for a whole float, a lower-case escape), and is not even replaced.
TEST_F(QvSharedObjectTest, TheExitWritesOnlyWhatChanged) {
    const std::string kept = "oy4:gameoy7:versioni2y4:timed50y4:namey6:a+b%2bgg";
    const std::string legacy = QvSharedObject::getLegacyPath("", "slot");
    const struct {
        const char* name;
        std::string at;
        std::function<void(QvSharedObject&)> meanwhile;
        bool exitWrites;
        std::string atTheEnd;
    } cases[] = {
        {"Untouched", fileOf("slot"), nullptr, false, kept},
        {"AtTheOlderLocation", legacy, nullptr, false, kept},
        {"FlushedUnchanged", fileOf("slot"), [](QvSharedObject& s) { s.flush(); }, false, kept},
        {"Changed", fileOf("slot"), [](QvSharedObject& s) { s.data.setField("mute", true); }, true,
         "oy4:gameoy7:versioni2y4:timed50y4:namey6:a+b%2bgy4:mutetg"},
        {"ChangedWrittenAndBack", fileOf("slot"),
         [](QvSharedObject& s) {
             s.data.setField("mute", true);
             s.flush();
             s.data.asObject().remove("mute");
         },
         true, kept},
        // Only the exit can bring it back.
        {"DeletedMeanwhile", fileOf("slot"),
         [](QvSharedObject& s) { std::filesystem::remove(s.get_filePath()); }, true, kept},
    };
    const auto inode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    platform::app::Application app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvSharedObject::all.reset();
        for (const std::string& file : {fileOf("slot"), legacy}) std::filesystem::remove(file);
        writeFile(c.at, kept);
        auto store = open("slot");
        ASSERT_TRUE(store);
        if (c.meanwhile) c.meanwhile(*store);
        const ino_t before = inode(c.at);
        app.onExit.dispatch(0);
        EXPECT_EQ(readFile(c.at), c.atTheEnd);
        EXPECT_EQ(inode(c.at) != before, c.exitWrites);
        if (c.at == legacy) {
            EXPECT_FALSE(std::filesystem::exists(fileOf("slot")));
        }
    }
    EXPECT_TRUE(logs.empty());
}

TEST_F(QvSharedObjectTest, DamagedFileIsKeptAside) {
    writeFile(fileOf("slot"), "oy1:ai1");
    LoadResult r = QvSharedObject::getLocal("slot", std::nullopt);
    const auto* failure = r.as<LoadResult::FAILURE>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->type.toString(), "PARSING(oy1:ai1,Invalid object)");
    ASSERT_TRUE(failure->store);
    EXPECT_TRUE(failure->store->data.fieldNames().empty());
    EXPECT_EQ(entries(root + "/Quorvane"), (std::vector<std::string>{"slot.sol.damaged", "slot.sol.lock"}));
    EXPECT_EQ(readFile(fileOf("slot") + ".damaged"), "oy1:ai1");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].style, "warning");
    EXPECT_EQ(logs[0].text, "The damaged save file \"" + fileOf("slot") + "\" was kept as \"" +
                                fileOf("slot") + ".damaged\": Invalid object");
    EXPECT_EQ(open("slot"), failure->store);

    // A second damaged file does not replace the first one kept.
    QvSharedObject::all.reset();
    writeFile(fileOf("slot"), "x");
    QvSharedObject::getLocal("slot", std::nullopt);
    EXPECT_EQ(entries(root + "/Quorvane"),
              (std::vector<std::string>{"slot.sol.damaged", "slot.sol.damaged-2", "slot.sol.lock"}));
}

// Errors the system's rename and link give while a test asks for them (0: the real call).
int renameFails = 0;
int linkFails = 0;

// A damaged save set aside never replaces what holds the names before it, however many there are
// and whatever they are: the next free name is taken, where the file system refuses to replace
// (a rename that refuses) and where it cannot (a hard link, then the old name taken away).
TEST_F(QvSharedObjectTest, SettingADamagedFileAsideNeverReplacesOne) {
    const std::string file = fileOf("slot");
    for (const int noReplace : {0, EINVAL}) {
        SCOPED_TRACE(noReplace ? "by a hard link" : "by a rename that refuses to replace");
        QvSharedObject::all.reset();
        std::filesystem::remove_all(root + "/Quorvane");
        writeFile(file + ".damaged", "kept 1");
        for (int n = 2; n < 99; ++n)
            writeFile(file + ".damaged-" + std::to_string(n), "kept " + std::to_string(n));
        std::filesystem::create_directories(file + ".damaged-99");
        std::filesystem::create_symlink(root + "/nowhere", file + ".damaged-100");
        writeFile(file, "oy1:ai1");
        renameFails = noReplace;
        ::testing::internal::CaptureStderr();
        LoadResult r = QvSharedObject::getLocal("slot", std::nullopt);
        const std::string told = ::testing::internal::GetCapturedStderr();
        renameFails = 0;
        ASSERT_TRUE(r.as<LoadResult::FAILURE>());
        EXPECT_EQ(told, "The damaged save file \"" + file + "\" was kept as \"" + file +
                            ".damaged-101\": Invalid object; starting from empty data.\n");
        EXPECT_EQ(readFile(file + ".damaged-101"), "oy1:ai1");
        EXPECT_EQ(readFile(file + ".damaged"), "kept 1");
        for (int n = 2; n < 99; ++n)
            EXPECT_EQ(readFile(file + ".damaged-" + std::to_string(n)), "kept " + std::to_string(n));
        EXPECT_TRUE(std::filesystem::is_directory(file + ".damaged-99"));
        EXPECT_TRUE(std::filesystem::is_symlink(file + ".damaged-100"));
        EXPECT_FALSE(std::filesystem::exists(file));
        // The slot saves again, into a file of its own.
        r.as<LoadResult::FAILURE>()->store->data.setField("a", 1);
        QvSharedObject::onExit(0);
        EXPECT_EQ(readFile(file), "oy1:ai1g");
        EXPECT_EQ(readFile(file + ".damaged-101"), "oy1:ai1");
    }
}

// A damaged save that cannot be set aside stays where it is, and nothing is ever written over it:
// the slot opens as one held by another copy does, refusing every write.
TEST_F(QvSharedObjectTest, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
    const std::string file = fileOf("slot");
    const struct {
        const char* name;
        int rename;
        int link;
        const char* reason;
    } cases[] = {
        {"the rename fails", EIO, 0, "Input/output error"},
        {"no refusing rename and no hard links", EINVAL, EPERM, "Operation not permitted"},
    };
    platform::app::Application app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvSharedObject::all.reset();
        writeFile(file, "oy1:ai1");
        renameFails = c.rename;
        linkFails = c.link;
        ::testing::internal::CaptureStderr();
        QvSave save;
        EXPECT_FALSE(save.bind("slot"));
        const std::string told = ::testing::internal::GetCapturedStderr();
        renameFails = linkFails = 0;
        const std::string line = "The damaged save file \"" + file + "\" could not be kept aside (" +
                                 c.reason + "): Invalid object";
        EXPECT_EQ(told, line + "; starting from empty data, and nothing will be saved.\n");
        EXPECT_EQ(save.status.toString(), "LOAD_ERROR(IO(" + line + "))");
        save.data.setField("a", 1);
        save.flush();
        app.onExit.dispatch(0);
        EXPECT_EQ(readFile(file), "oy1:ai1");
        EXPECT_EQ(entries(root + "/Quorvane"), (std::vector<std::string>{"slot.sol", "slot.sol.lock"}));
    }
}

// What the store's lines quote of a path is cut short, and bytes of it that are no UTF-8 are
// written as \xHH: a path may be thousands of bytes long, and a folder's name any bytes.
TEST_F(QvSharedObjectTest, PathsAreQuotedShortAndPrintable) {
    const std::string along = std::string(240, 'a');
    const std::string odd = "Caf\xE9";
    const auto shown = [](const std::string& path) {
        std::string out;
        for (const char c : path.substr(0, 200))
            out += c == '\xE9' ? std::string("\\xE9") : std::string(1, c);
        return "\"" + out + (path.size() > 200 ? "...\"" : "\"");
    };
    const struct {
        const char* name;
        std::string localPath;
        std::function<void(const std::string& file)> make;
        std::function<std::string(const std::string& file)> told;
    } cases[] = {
        {"the lock's line", along,
         [](const std::string& file) { std::filesystem::create_directories(file + ".lock"); },
         [&](const std::string& file) {
             return "The lock file " + shown(file + ".lock") +
                    " cannot be used (Is a directory): the save is written without it, and a second copy of "
                    "the game would not be kept from it.\n";
         }},
        {"the write's line", along,
         [](const std::string& file) { writeFile(std::filesystem::path(file).parent_path(), "in the way"); },
         [&](const std::string& file) {
             return "Cannot write " + shown(file) +
                    ": Not a directory; the data stays in memory but is not saved.\n";
         }},
        {"the folder's line", along + "/below",
         [](const std::string& file) {
             const std::filesystem::path above = std::filesystem::path(file).parent_path().parent_path();
             std::filesystem::remove_all(above);
             writeFile(above, "in the way");
         },
         [&](const std::string& file) {
             return "Cannot make the folder " + shown(std::filesystem::path(file).parent_path()) +
                    ": Not a directory; the data stays in memory but is not saved.\n";
         }},
        {"the set-aside's line", odd, [](const std::string& file) { writeFile(file, "oy1:ai1"); },
         [&](const std::string& file) {
             return "The damaged save file " + shown(file) + " was kept as " + shown(file + ".damaged") +
                    ": Invalid object; starting from empty data.\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvSharedObject::all.reset();
        const std::string file = fileOf("slot", c.localPath);
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(file).parent_path(), ec);
        c.make(file);
        ::testing::internal::CaptureStderr();
        LoadResult r = QvSharedObject::getLocal("slot", c.localPath);
        auto store = r.as<LoadResult::SUCCESS>() ? r.as<LoadResult::SUCCESS>()->store
                                                 : r.as<LoadResult::FAILURE>()->store;
        ASSERT_TRUE(store);
        store->data.setField("a", 1);
        store->flush();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.told(file));
    }
}

// A whole value that is not a record could take no field: kept aside like any damaged file,
// before anything reads past it or writes over it, and the slot opens empty and saves.
TEST_F(QvSharedObjectTest, ALoneValueIsNoRecord) {
    const struct {
        const char* text;
        const char* kind;
    } cases[] = {{"n", "null"}, {"m", "float"}, {"i5", "int"}, {"y2:ab", "string"}, {"ai1h", "array"},
                 {"my notes", "float"}, {"true story\n", "bool"}};
    const std::string file = fileOf("slot");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QvSharedObject::all.reset();
        logs.clear();
        std::filesystem::remove_all(root + "/Quorvane");
        writeFile(file, c.text);
        ::testing::internal::CaptureStderr();
        LoadResult r = QvSharedObject::getLocal("slot", std::nullopt);
        const std::string told = ::testing::internal::GetCapturedStderr();
        const auto* failure = r.as<LoadResult::FAILURE>();
        ASSERT_TRUE(failure);
        const std::string why =
            std::string("it holds a single ") + c.kind + " value, not the record of named fields a save keeps";
        EXPECT_EQ(failure->type.as<LoadFailureType::PARSING>()->error, why);
        EXPECT_EQ(told, "The damaged save file \"" + file + "\" was kept as \"" + file + ".damaged\": " + why +
                            "; starting from empty data.\n");
        EXPECT_EQ(entries(root + "/Quorvane"), (std::vector<std::string>{"slot.sol.damaged", "slot.sol.lock"}));
        EXPECT_EQ(readFile(file + ".damaged"), c.text);
        ASSERT_TRUE(failure->store->data.setField("a", 1));
        EXPECT_EQ(failure->store->flush(), QvSharedObject::FLUSHED);
        EXPECT_EQ(readFile(file), "oy1:ai1g");
    }
}

// A save that is a link to the player's own text is set aside as a link: the text it points at
// stays as it was, whatever letter it starts with.
TEST_F(QvSharedObjectTest, ALinkToAPlayersTextIsSetAsideAndTheTextKept) {
    const std::string file = fileOf("slot");
    const std::string notes = root + "/home/notes.txt";
    for (const char* text : {"my notes", "notes", "pp", "z", "keep this", "first", "tea\n"}) {
        SCOPED_TRACE(text);
        QvSharedObject::all.reset();
        std::filesystem::remove_all(root + "/Quorvane");
        writeFile(notes, text);
        std::filesystem::create_directories(root + "/Quorvane");
        std::filesystem::create_symlink(notes, file);
        ::testing::internal::CaptureStderr();
        LoadResult r = QvSharedObject::getLocal("slot", std::nullopt);
        const std::string told = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(r.as<LoadResult::FAILURE>());
        EXPECT_EQ(told.rfind("The damaged save file \"" + file + "\" was kept as \"" + file + ".damaged\": ", 0), 0u)
            << told;
        EXPECT_TRUE(std::filesystem::is_symlink(file + ".damaged"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        // The exit's writes land in a new file of the game's own, not through the link.
        r.as<LoadResult::FAILURE>()->store->data.setField("a", 1);
        QvSharedObject::onExit(0);
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_EQ(readFile(file), "oy1:ai1g");
        EXPECT_EQ(readFile(notes), text);
    }
}

TEST_F(QvSharedObjectTest, OnlySaveTypesAreMadeFromAFile) {
    writeFile(fileOf("typed"), "oy1:ccy18:test.store.Countery5:counti4gg");
    LoadResult r = QvSharedObject::getLocal("typed", std::nullopt);
    ASSERT_TRUE(r.as<LoadResult::FAILURE>());
    EXPECT_EQ(r.as<LoadResult::FAILURE>()->type.as<LoadFailureType::PARSING>()->error,
              "Class not found test.store.Counter");
    // Nor can such data be written.
    auto store = r.as<LoadResult::FAILURE>()->store;
    store->data.setField("c", Dynamic(std::make_shared<StoredCounter>()));
    EXPECT_THROW(store->flush(), runtime::Error);

    QvSave::addSaveType(StoredCounter::staticClass());
    QvSharedObject::all.reset();
    writeFile(fileOf("typed"), "oy1:ccy18:test.store.Countery5:counti4gg");
    auto typed = open("typed");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->data.field("c").instanceAs<StoredCounter>()->count, 4);
    EXPECT_EQ(typed->flush(), QvSharedObject::FLUSHED);
    EXPECT_EQ(readFile(fileOf("typed")), "oy1:ccy18:test.store.Countery5:counti4gg");
}

TEST_F(QvSharedObjectTest, ExitWritesEveryStoreEvenWhenOneFails) {
    platform::app::Application app;
    auto broken = open("broken");
    auto fine = open("fine");
    broken->data.setField("f", Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); }));
    fine->data.setField("a", 2);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.dispatchExit(0), QvSharedObject::EXIT_UNSAVED);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Cannot write \"" + fileOf("broken") +
                  "\": Cannot serialize function; the game ends unsaved, and the play since the last save is "
                  "lost.\n");
    EXPECT_EQ(readFile(fileOf("fine")), "oy1:ai2g");
    EXPECT_FALSE(std::filesystem::exists(fileOf("broken")));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].style, "error");
    EXPECT_EQ(logs[0].text,
              "The save slot \"broken\" could not be written at exit: Cannot serialize function");
}

// The exit cannot write what changed since the last save: after every other exit listener had its
// say (the game's own save at exit fails first, and says nothing), one line on standard error says
// the play is lost, and a run that would end with 0 ends with EXIT_UNSAVED. The file keeps the last
// save.
TEST_F(QvSharedObjectTest, AnExitThatCannotWriteSaysThePlayIsLost) {
    const struct {
        const char* name;
        bool readOnly;  // the folder takes no write from the start; else the disk fills up in play
        bool changed;
        int code, status;
        const char* why;
        // The exit event dispatched as a lost display's end does, not through dispatchExit, and no
        // save of the game's before the slots' own.
        bool direct = false;
    } cases[] = {
        {"FullDisk", false, true, 0, QvSharedObject::EXIT_UNSAVED, "No space left on device"},
        {"ReadOnlyFolder", true, true, 0, QvSharedObject::EXIT_UNSAVED, "Read-only file system"},
        // The file holds the data already: nothing is lost.
        {"NothingChanged", true, false, 0, 0, nullptr},
        // A run that ends with a failure of its own keeps its status.
        {"AfterAFailureOfItsOwn", false, true, 1, 1, "No space left on device"},
        {"DispatchedDirectly", false, true, 1, 1, "No space left on device", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tests::SmallDisk disk(root + "/Quorvane", 64);
        if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
        writeFile(fileOf("slot"), "oy1:ai1g");
        if (c.readOnly) {
            ASSERT_TRUE(disk.makeReadOnly());
        }
        platform::app::Application app;
        QvSharedObject::all.reset();
        auto store = open("slot");
        ASSERT_TRUE(store);
        if (!c.readOnly) {
            ASSERT_TRUE(disk.fill("filler"));
        }
        if (c.changed) store->data.setField("a", std::string(20000, 'x'));
        ::testing::internal::CaptureStderr();
        if (c.direct) {
            app.onExit.dispatch(c.code);
        } else {
            app.onExit.add([&store](int) { store->flush(); }, false, 1);
            EXPECT_EQ(app.dispatchExit(c.code), c.status);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  c.why ? "Cannot write \"" + fileOf("slot") + "\": " + c.why +
                              "; the game ends unsaved, and the play since the last save is lost.\n"
                        : "");
        EXPECT_EQ(readFile(fileOf("slot")), "oy1:ai1g");
        store.reset();
        QvSharedObject::all.reset();
    }
}

// The first copy has the save open and a write of its own in flight when a second one starts.
TEST_F(QvSharedObjectTest, ASecondCopyIsRefusedAndSweepsNothing) {
    const std::string file = fileOf("slot");
    const std::string inFlight = file + ".tmp-Ab12Cd";
    OtherCopy first([&] {
        auto store = open("slot");
        if (!store) return false;
        store->data.setField("a", 1);
        if (store->flush() != QvSharedObject::FLUSHED) return false;
        writeFile(inFlight, "oy1:ai");
        return true;
    });
    ASSERT_TRUE(first.started());

    ::testing::internal::CaptureStderr();
    LoadResult second = QvSharedObject::getLocal("slot", std::nullopt);
    const std::string told = ::testing::internal::GetCapturedStderr();
    const std::string inUse = "The save file \"" + file + "\" is in use by another copy of the game";
    ASSERT_TRUE(second.as<LoadResult::FAILURE>());
    EXPECT_EQ(second.as<LoadResult::FAILURE>()->type.toString(), "IO(" + inUse + ")");
    EXPECT_EQ(told, inUse + "; starting from empty data, and nothing will be saved.\n");
    EXPECT_EQ(readFile(inFlight), "oy1:ai");
    EXPECT_EQ(readFile(file), "oy1:ai1g");

    // Once the first copy has ended, the next one opens the save and takes away what it left.
    EXPECT_EQ(first.end(), 0);
    auto next = open("slot");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->data.field("a").asInt(), 1);
    EXPECT_FALSE(std::filesystem::exists(inFlight));
    // One process holds one lock, however many stores of the file it opens.
    QvSharedObject::all.reset();
    EXPECT_TRUE(open("slot"));
}

// The second copy opened the slot before the first made its folder: its writes are refused and
// told once, and the first copy's save stays.
TEST_F(QvSharedObjectTest, ASecondCopyThatOpenedFirstWritesNothing) {
    auto mine = open("slot");
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->canWrite());
    const std::string file = fileOf("slot");
    OtherCopy first([&] {
        QvSharedObject::all.reset();
        auto store = open("slot");
        if (!store) return false;
        store->data.setField("a", 1);
        return store->flush() == QvSharedObject::FLUSHED;
    });
    ASSERT_TRUE(first.started());

    mine->data.setField("a", 2);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(mine->flush(), QvSharedObject::PENDING);
    EXPECT_EQ(mine->flush(), QvSharedObject::PENDING);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, "The save file \"" + file +
                        "\" is in use by another copy of the game; the data stays in memory but is not saved.\n");
    EXPECT_FALSE(mine->canWrite());
    EXPECT_EQ(readFile(file), "oy1:ai1g");

    EXPECT_EQ(first.end(), 0);
    EXPECT_EQ(mine->flush(), QvSharedObject::FLUSHED);
    EXPECT_TRUE(mine->canWrite());
    EXPECT_EQ(readFile(file), "oy1:ai2g");
}

// Another game has the slot open: a read of it takes no lock, so neither trips over the other,
// changes nothing in the folder and says nothing; the store it answers is no cached one, and a clear
// of it leaves the other game's files.
TEST_F(QvSharedObjectTest, AReadOfAnotherGamesSlotTakesNothing) {
    const std::string file = fileOf("quorvane");
    OtherCopy other([&] {
        auto store = open("quorvane");
        if (!store) return false;
        store->data.setField("volume", 0.5);
        return store->flush() == QvSharedObject::FLUSHED;
    });
    ASSERT_TRUE(other.started());
    const std::vector<std::string> folder = entries(root + "/Quorvane");

    ::testing::internal::CaptureStderr();
    LoadResult read = QvSharedObject::readLocal("quorvane", std::nullopt);
    ASSERT_TRUE(read.as<LoadResult::SUCCESS>());
    const auto store = read.as<LoadResult::SUCCESS>()->store;
    EXPECT_EQ(store->data.field("volume").asFloat(), 0.5);
    EXPECT_EQ(QvSharedObject::all->size(), 0u);
    store->clear();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readFile(file), "oy6:volumed0.5g");
    EXPECT_EQ(entries(root + "/Quorvane"), folder);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].text, "The save file \"" + file +
                                "\" is in use by another copy of the game; its files are left as they are");
    EXPECT_EQ(other.end(), 0);

    // A damaged file, or something that is no file, stays where it is, unsaid.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* failure;
    } cases[] = {
        {"Damaged", [&] { writeFile(file, "oy1:ai1"); }, "PARSING"},
        {"AFolder", [&] { std::filesystem::create_directories(file); }, "IO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        c.make();
        const std::vector<std::string> before = entries(root + "/Quorvane");
        ::testing::internal::CaptureStderr();
        LoadResult bad = QvSharedObject::readLocal("quorvane", std::nullopt);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(bad.as<LoadResult::FAILURE>());
        EXPECT_EQ(bad.as<LoadResult::FAILURE>()->type.toString().rfind(c.failure, 0), 0u);
        EXPECT_EQ(bad.as<LoadResult::FAILURE>()->store, nullptr);
        EXPECT_EQ(entries(root + "/Quorvane"), before);
    }
}

// A save folder that takes no file is known when the slot opens, before any write.
TEST_F(QvSharedObjectTest, AnUnwritableFolderIsKnownAtOpening) {
    writeFile(root + "/Blocked", "a file where the folder should be");
    std::filesystem::create_directories(root + "/ReadOnly");
    std::filesystem::permissions(root + "/ReadOnly",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* path;
        bool canWrite;
    } cases[] = {{"Blocked", false}, {"Blocked/below", false}, {"Fresh", true}, {"Fresh/below", true}};
    for (const auto& c : cases) {
        auto store = open("slot", std::string(c.path));
        ASSERT_TRUE(store) << c.path;
        EXPECT_EQ(store->canWrite(), c.canWrite) << c.path;
        EXPECT_FALSE(std::filesystem::exists(root + "/Fresh")) << "opening makes no folder";
    }
    // The super-user writes into a folder without write bits.
    auto readOnly = open("slot", std::string("ReadOnly"));
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->canWrite(), geteuid() == 0);
}

// What follows a whole record is not read; the next save would drop it, so it is kept first.
TEST_F(QvSharedObjectTest, WhatFollowsTheDataIsKeptAsTheOriginal) {
    struct Case {
        const char* name;
        std::string text;
        const char* told;  // what follows "The save file \"<file>\" "; null when nothing is told
    } cases[] = {
        {"junk", "oy1:ai1g" + std::string(5000, 'j'),
         "holds what this game cannot use (5000 bytes after its data); it was kept as \""},
        {"a second record", "oy1:ai1goy1:ai2g",
         "holds what this game cannot use (8 bytes after its data); it was kept as \""},
        {"a line break", "oy1:ai1g\n", nullptr},
        {"nothing", "oy1:ai1g", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvSharedObject::all.reset();
        const std::string file = fileOf(c.name);
        writeFile(file, c.text);
        ::testing::internal::CaptureStderr();
        auto store = open(c.name);
        const std::string told = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->data.field("a").asInt(), 1);
        if (!c.told) {
            EXPECT_EQ(told, "");
            EXPECT_FALSE(std::filesystem::exists(file + ".original"));
            continue;
        }
        EXPECT_EQ(told, "The save file \"" + file + "\" " + c.told + file + ".original\".\n");
        EXPECT_EQ(readFile(file + ".original"), c.text);
        ASSERT_EQ(store->flush(), QvSharedObject::FLUSHED);
        EXPECT_EQ(readFile(file), "oy1:ai1g");
        EXPECT_EQ(readFile(file + ".original"), c.text);
    }
}

// The original is copied to a name nothing holds, however many are taken, and replaces none of them.
TEST_F(QvSharedObjectTest, AnOriginalNeverReplacesOneKeptBefore) {
    const std::string file = fileOf("slot");
    writeFile(file + ".original", "kept 1");
    for (int n = 2; n < 100; ++n)
        writeFile(file + ".original-" + std::to_string(n), "kept " + std::to_string(n));
    std::filesystem::create_symlink(root + "/nowhere", file + ".original-100");
    writeFile(file, "oy1:ai1gjunk");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(open("slot"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "The save file \"" + file +
                  "\" holds what this game cannot use (4 bytes after its data); it was kept as \"" + file +
                  ".original-101\".\n");
    EXPECT_EQ(readFile(file + ".original-101"), "oy1:ai1gjunk");
    EXPECT_EQ(readFile(file + ".original"), "kept 1");
    for (int n = 2; n < 100; ++n)
        EXPECT_EQ(readFile(file + ".original-" + std::to_string(n)), "kept " + std::to_string(n));
    EXPECT_TRUE(std::filesystem::is_symlink(file + ".original-100"));
    EXPECT_EQ(entries(root + "/Quorvane").size(), 103u);  // the save, its lock and 101 kept texts
}

// What is not a plain file in the save's place is not read, takes no time, and stays as it is; the
// slot refuses to write over it. A file over the bound is refused the same way.
TEST_F(QvSharedObjectTest, ASaveThatIsNotAFileIsLeftAlone) {
    const std::string file = fileOf("slot");
    std::filesystem::create_directories(root + "/Quorvane");
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "Not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "Not a regular file"},
        {"a file over the bound",
         [&] {
             std::ofstream(file).put('o');
             std::filesystem::resize_file(file, platform::system::System::MAX_FILE_BYTES + 1);
         },
         "Larger than the limit of 256 MB"},
    };
    ::alarm(20);  // a read that waits fails rather than holding the test
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvSharedObject::all.reset();
        std::filesystem::remove(file);
        c.make();
        const auto kind = std::filesystem::symlink_status(file).type();
        ::testing::internal::CaptureStderr();
        LoadResult r = QvSharedObject::getLocal("slot", std::nullopt);
        const std::string told = ::testing::internal::GetCapturedStderr();
        const std::string why = "Cannot read \"" + file + "\": " + c.reason;
        ASSERT_TRUE(r.as<LoadResult::FAILURE>());
        EXPECT_EQ(r.as<LoadResult::FAILURE>()->type.toString(), "IO(" + why + ")");
        EXPECT_EQ(told, why + "; starting from empty data, and nothing will be saved.\n");
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
        EXPECT_EQ(entries(root + "/Quorvane"), (std::vector<std::string>{"slot.sol", "slot.sol.lock"}));
        // The start goes on: another slot beside it opens and saves.
        auto other = open("other");
        ASSERT_TRUE(other);
        other->data.setField("a", 1);
        EXPECT_EQ(other->flush(), QvSharedObject::FLUSHED);
        std::filesystem::remove(fileOf("other"));
        std::filesystem::remove(fileOf("other") + ".lock");
    }
    ::alarm(0);
}

// The start's sweep of a save that is a link looks only beside the link: a file named like a
// temporary beside the link's end is not the game's to take.
TEST_F(QvSharedObjectTest, TheSweepNeverFollowsALinkedSave) {
    const std::string file = fileOf("slot");
    const std::string elsewhere = root + "/elsewhere";
    writeFile(elsewhere + "/mine.sol", "oy1:ai1g");
    writeFile(elsewhere + "/mine.sol.tmp-Ab12Cd", "someone else's");
    writeFile(elsewhere + "/slot.sol.tmp-Ab12Cd", "someone else's");
    writeFile(file + ".tmp-Zz98Yy", "a killed write");
    writeFile(file + ".tmp-short", "not a temporary's name");
    std::filesystem::create_symlink(elsewhere + "/mine.sol", file + ".tmp-Qq11Ww");
    std::filesystem::create_symlink(elsewhere + "/mine.sol", file);

    auto store = open("slot");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->data.field("a").asInt(), 1);
    EXPECT_EQ(entries(elsewhere),
              (std::vector<std::string>{"mine.sol", "mine.sol.tmp-Ab12Cd", "slot.sol.tmp-Ab12Cd"}));
    EXPECT_EQ(entries(root + "/Quorvane"),
              (std::vector<std::string>{"slot.sol", "slot.sol.lock", "slot.sol.tmp-Qq11Ww", "slot.sol.tmp-short"}));
    // Writes still go through the link, and the link stays.
    store->data.setField("a", 2);
    EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(readFile(elsewhere + "/mine.sol"), "oy1:ai2g");
}

// A lock file that cannot be had but for another copy is told once naming it; the save works, and
// says so: it can write.
TEST_F(QvSharedObjectTest, ALockThatCannotBeHadIsToldAndTheSaveStillWorks) {
    writeFile(root + "/target", "not to be touched");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"folder", [](const std::string& lock) { std::filesystem::create_directories(lock); }, "Is a directory"},
        {"link", [&](const std::string& lock) { std::filesystem::create_symlink(root + "/target", lock); },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = fileOf(c.name);
        std::filesystem::create_directories(root + "/Quorvane");
        c.make(file + ".lock");
        ::testing::internal::CaptureStderr();
        auto store = open(c.name);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->canWrite());
        store->data.setField("a", 1);
        EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
        EXPECT_EQ(store->flush(), QvSharedObject::FLUSHED);
        EXPECT_TRUE(store->canWrite());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "The lock file \"" + file + ".lock\" cannot be used (" + c.reason +
                      "): the save is written without it, and a second copy of the game would not be kept "
                      "from it.\n");
        EXPECT_EQ(readFile(file), "oy1:ai1g");
    }
    EXPECT_EQ(readFile(root + "/target"), "not to be touched");
}

// A lock file lost for a reason the save's own files share (a name one longer than the folder's
// entries may be) promises no write: nothing is said of the lock, the slot is known not to take a
// write, and the write's failure is what the player reads.
TEST_F(QvSharedObjectTest, ALockLostAsTheWriteWouldBeIsNotSaidToLetTheWriteThrough) {
    const std::string name(250, 's');
    const std::string file = fileOf(name);
    std::filesystem::create_directories(root + "/Quorvane");
    ::testing::internal::CaptureStderr();
    auto store = open(name);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->canWrite());
    store->data.setField("a", 1);
    EXPECT_EQ(store->flush(), QvSharedObject::PENDING);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Cannot write \"" + file.substr(0, 200) +
                  "...\": File name too long; the data stays in memory "
                  "but is not saved.\n");
    EXPECT_EQ(entries(root + "/Quorvane"), std::vector<std::string>{});
}

// A storage folder where no folder can be made is known at opening, even to the super-user, whom
// the rights alone would let through; nothing is left of the trial.
TEST_F(QvSharedObjectTest, AFolderThatCannotBeMadeIsKnownAtOpening) {
    setenv("XDG_DATA_HOME", "/proc/qv-no-such-folder", 1);
    auto store = open("slot");
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->canWrite());

    auto fresh = open("slot", std::string("Fresh/below"));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->canWrite());
    EXPECT_EQ(entries(root), std::vector<std::string>{});
}

// With no storage folder (a relative HOME, XDG_DATA_HOME unset) the slot opens with empty data and
// says once in play, and once at exit, that nothing is saved; nothing is read, set aside, locked or
// written, least of all relative to the working folder, where a path joined onto a stand-in for the
// folder would lie.
TEST_F(QvSharedObjectTest, NoStorageFolderPlaysUnsavedAndTouchesNothing) {
    const std::string here = root + "/play/here";
    std::filesystem::create_directories(here);
    // Where such a path lay: two folders above the working folder.
    writeFile(root + "/Quorvane/slot.sol", "game over");
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(here);
    struct Back {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{was};
    qvtest::UserFolders folders(nullptr, "rel/home");

    platform::app::Application app;
    ::testing::internal::CaptureStderr();
    auto store = open("slot");
    ASSERT_TRUE(store);
    EXPECT_EQ(fileOf("slot"), "");
    EXPECT_FALSE(store->canWrite());
    EXPECT_EQ(store->data.fieldNames(), std::vector<std::string>{});
    EXPECT_EQ(open("slot"), store);
    store->data.setField("a", 1);
    EXPECT_EQ(store->flush(), QvSharedObject::PENDING);
    EXPECT_EQ(store->flush(), QvSharedObject::PENDING);
    EXPECT_EQ(app.dispatchExit(0), QvSharedObject::EXIT_UNSAVED);
    store->clear();
    const std::string why =
        "No folder to save in: neither XDG_DATA_HOME nor HOME (\"rel/home\") is an absolute path";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              why + "; the data stays in memory but is not saved.\n" + why +
                  "; the game ends unsaved, and the play since the last save is lost.\n");

    std::vector<std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        tree.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(tree.begin(), tree.end());
    EXPECT_EQ(tree, (std::vector<std::string>{"Quorvane", "Quorvane/slot.sol", "play", "play/here"}));
    EXPECT_EQ(readFile(root + "/Quorvane/slot.sol"), "game over");
}

}  // namespace

QV_REGISTER_CLASS(StoredCounter)

// The system's renameat2 and link, seen through this test program: each fails as a test asks,
// otherwise the real call is made.
extern "C" int renameat2(int oldFolder, const char* from, int newFolder, const char* to,
                         unsigned flags) noexcept {
    using Real = int (*)(int, const char*, int, const char*, unsigned);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "renameat2"));
    if (renameFails) {
        errno = renameFails;
        return -1;
    }
    return real(oldFolder, from, newFolder, to, flags);
}

extern "C" int link(const char* from, const char* to) noexcept {
    using Real = int (*)(const char*, const char*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "link"));
    if (linkFails) {
        errno = linkFails;
        return -1;
    }
    return real(from, to);
}
