/*
 * Drives save slots through bind, flush, erase, merge, close and destroy against real files, then
 * compares the returned flag, the slot's status, the captured log and the exact bytes on disk. A
 * slot's data belongs to a store that other slots bound to the same file share, and stores stay
 * cached in QvSharedObject::all between binds. A test that has to see what is really on disk
 * therefore resets that cache before it binds again. Failures are kept in the slot's status and
 * logged by the next operation that checks it, so many tests clear the log between steps. The last
 * tests start the global save through QvG::initSave, once with a second game running beside it.
 */
#include "OtherCopy.h"
#include "SaveFixture.h"
#include "kit/net/SharedObject.h"
#include "platform/app/Application.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "tests/support/SmallDisk.h"

namespace {

using quorvane::QvG;
using quorvane::util::LoadFailureType;
using quorvane::util::QvSave;
using quorvane::util::QvSaveStatus;
using quorvane::util::QvSharedObject;
using quorvane::util::SaveFailureType;
using runtime::Dynamic;

class QvSaveTest : public SaveFixture {
protected:
    // Joins style and text, so that one comparison covers the number of messages, their order and
    // their severity.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Logged& l : logs) out.push_back(l.style + ": " + l.text);
        return out;
    }
};

TEST(QvSaveValidate, RunsOfInvalidCharactersBecomeOneDash) {
    // Dots and slashes pass, so "../x" comes through unchanged here and it is bind that refuses
    // "../" in a path. Bytes above ASCII pass too: the two bytes of the accented letter stay and
    // just the blank after them becomes a dash.
    const std::pair<const char*, const char*> cases[] = {
        {"Pawrindle", "Pawrindle"},
        {"a b", "a-b"},
        {"a::b", "a-b"},
        {"#x", "-x"},
        {"x?", "x-"},
        {"a/b.c", "a/b.c"},
        {"../x", "../x"},
        {"a ~%&\\;:\"',<>?#b", "a-b"},
        {"", ""},
        {" ", "-"},
        {"\xC3\xA9 t", "\xC3\xA9-t"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(QvSave::validate(text), expected) << text;
        EXPECT_EQ(QvSave::validateAndWarn(text, "name"), expected);
        // The two functions have to agree: a text has invalid characters exactly when validate
        // would change it.
        EXPECT_EQ(QvSave::hasInvalidChars(text), std::string(text) != expected) << text;
    }
}

TEST(QvSaveResolve, OlderKitNamesMoveToKit) {
    const runtime::Class* shared = &kit::net::SharedObject::staticClass();
    EXPECT_EQ(QvSave::resolveQuorvaneClasses(std::nullopt), nullptr);
    EXPECT_EQ(QvSave::resolveQuorvaneClasses("kit.net.SharedObject"), shared);
    // Both older package prefixes lead to the same class object as the present name, so type names
    // in older data still resolve.
    EXPECT_EQ(QvSave::resolveQuorvaneClasses("flash.net.SharedObject"), shared);
    EXPECT_EQ(QvSave::resolveQuorvaneClasses("kit._legacy.net.SharedObject"), shared);
    EXPECT_EQ(QvSave::resolveQuorvaneClasses("no.such.Thing"), nullptr);
    // Known to the class registry, but no save type: a save file cannot make one.
    EXPECT_EQ(QvSharedObject::resolver().findClass("kit.net.SharedObject"), nullptr);
}

TEST_F(QvSaveTest, BindFailuresAreReportedByTheNextCheck) {
    QvSave save;
    EXPECT_FALSE(save.bind(""));
    ASSERT_TRUE(save.status.is<QvSaveStatus::LOAD_ERROR>());
    // The name is empty, so nothing stands before the comma; "null" is the second value the
    // failure carries.
    EXPECT_EQ(save.status.toString(), "LOAD_ERROR(INVALID_NAME(,null))");
    // bind stores the failure without logging it. The message appears once checkStatus runs, which
    // is why className and method below name that call.
    EXPECT_TRUE(logs.empty());
    EXPECT_FALSE(save.checkStatus());
    EXPECT_EQ(texts(), std::vector<std::string>{"error: Invalid name:\"\", ."});
    EXPECT_EQ(logs[0].className, "quorvane.util.QvSave");
    EXPECT_EQ(logs[0].method, "checkStatus");

    logs.clear();
    EXPECT_FALSE(save.bind("slot", std::string("../up")));
    // flush checks the status first, so the failure that bind stored is logged here, once.
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(texts(),
              std::vector<std::string>{"error: Invalid path:\"../up\", ../ not allowed in localPath."});
    EXPECT_EQ(save.get_name(), std::nullopt);
    EXPECT_TRUE(save.isEmpty());

    logs.clear();
    QvSave never;
    EXPECT_FALSE(never.flush());
    EXPECT_FALSE(never.erase());
    // One warning for the flush and one for the erase: each checks the status for itself.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "warning: You must call save.bind() before you can read or write data.",
                           "warning: You must call save.bind() before you can read or write data."}));
}

TEST_F(QvSaveTest, BindValidatesAndSharesTheStoreData) {
    QvSave save;
    ASSERT_TRUE(save.bind("my slot"));
    EXPECT_EQ(save.get_name(), "my-slot");
    EXPECT_EQ(save.get_path(), std::nullopt);
    EXPECT_TRUE(save.get_isBound());
    EXPECT_TRUE(save.isEmpty());
    QvSave again;
    // The first slot gave no path and this one names "Quorvane", yet both reach the same store:
    // that folder is the default. get_path still tells them apart, as it returns what bind was
    // given.
    ASSERT_TRUE(again.bind("my-slot", std::string("Quorvane")));
    EXPECT_EQ(again.get_path(), "Quorvane");
    // Set through one slot and read through the other without a flush between, which works only
    // while both hold the same data object.
    save.data.setField("gold", 5);
    EXPECT_EQ(again.data.field("gold").asInt(), 5);
    EXPECT_FALSE(again.isEmpty());

    save.data.setField("none", nullptr);
    EXPECT_TRUE(save.flush());
    // A field set to null is still a field: it is written as its key followed by "n" and not left
    // out.
    EXPECT_EQ(readFile(fileOf("my-slot")), "oy4:goldi5y4:noneng");
    EXPECT_TRUE(logs.empty());
}

// No file and an empty one both read as data without fields: neither a flush nor the exit writes
// anything, and an empty file keeps its bytes and its time.
TEST_F(QvSaveTest, FlushOfEmptyDataWritesNothing) {
    for (const bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "EmptyFile" : "NoFile");
        // The pass before may have left a file, and the first case needs there to be none.
        std::filesystem::remove(fileOf("slot"));
        std::filesystem::file_time_type written{};
        if (emptyFile) {
            writeFile(fileOf("slot"), "");
            // Set back by a day so that even a rewrite with the same empty bytes would show as a
            // newer time, however coarse the file system's clock is.
            written = std::filesystem::last_write_time(fileOf("slot")) - std::chrono::hours(24);
            std::filesystem::last_write_time(fileOf("slot"), written);
        }
        platform::app::Application app;
        // Drops the cached stores so that bind opens the file as this pass has set it up.
        QvSharedObject::all.reset();
        QvSave save;
        ASSERT_TRUE(save.bind("slot"));
        EXPECT_TRUE(save.flush());
        EXPECT_EQ(app.dispatchExit(0), 0);
        // The optional keeps the two cases apart: no value means that there is no file, an empty
        // string that there is a file without bytes.
        EXPECT_EQ(readFile(fileOf("slot")), emptyFile ? std::optional<std::string>("") : std::nullopt);
        if (emptyFile) {
            EXPECT_EQ(std::filesystem::last_write_time(fileOf("slot")), written);
        }
        save.destroy();
        QvSharedObject::all.reset();
    }
}

// Only a flush tries again after a failed write; the rest refuses until one succeeds.
TEST_F(QvSaveTest, WriteFailuresStickUntilAFlushWrites) {
    // A plain file under the folder's name makes creating the folder fail, whatever rights the
    // test runs with.
    writeFile(root + "/Blocked", "a file where the folder should be");
    QvSave save;
    ASSERT_TRUE(save.bind("slot", std::string("Blocked")));
    save.data.setField("a", 1);
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(save.status.toString(), "SAVE_ERROR(STORAGE)");
    EXPECT_FALSE(save.flush());
    EXPECT_FALSE(save.erase());
    // Three messages for two flushes and one erase: the second flush tries and fails again, while
    // the erase is refused because of the status.
    EXPECT_EQ(texts(), (std::vector<std::string>{"error: QvSave is requesting extra storage space",
                                                 "error: QvSave is requesting extra storage space",
                                                 "error: QvSave is requesting extra storage space"}));
    // mergeData still copies before its flush fails.
    EXPECT_FALSE(save.mergeData(Dynamic::object({{"b", 2}})));
    EXPECT_EQ(save.data.field("b").asInt(), 2);

    // The folder can be made now: the next flush writes, and the slot is bound again.
    std::filesystem::remove(root + "/Blocked");
    logs.clear();
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(save.status.toString(), "BOUND(slot,Blocked)");
    // Both fields arrive: "a" from before the failures and "b" from the merge whose flush failed.
    // Failed writes lose nothing held in memory.
    EXPECT_EQ(readFile(fileOf("slot", "Blocked")), "oy1:ai1y1:bi2g");
    EXPECT_TRUE(save.erase());
    EXPECT_TRUE(logs.empty());

    logs.clear();
    ASSERT_TRUE(save.bind("other"));
    // A function has no written form, so this fails while the data is being encoded, before there
    // is any text to store.
    save.data.setField("f", Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); }));
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "error: There was an problem encoding the save data: Cannot serialize function"});

    logs.clear();
    ASSERT_TRUE(save.bind("loop"));
    save.data.setField("self", save.data);
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(texts(),
              std::vector<std::string>{
                  "error: There was an problem encoding the save data: Cannot serialize a value that "
                  "contains itself"});
    // Breaks the cycle, since data that holds itself would never be released.
    save.data.setField("self", nullptr);
    // Encoding failed before anything reached the disk, so not even an empty file is left.
    EXPECT_FALSE(std::filesystem::exists(fileOf("loop")));
}

// The disk fills up during play and is freed again: the save after that writes, and the slot and
// its store say so.
TEST_F(QvSaveTest, TheFlushAfterAFullDiskIsFreedWrites) {
    tests::SmallDisk disk(root + "/Quorvane", 64);
    // Mounting a small disk is not possible on every machine; the test is skipped with the reason
    // instead of failing there.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    QvSave save;
    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("a", 1);
    ASSERT_TRUE(save.flush());
    // Uses up the space that is left after the first small save, so the larger text below cannot
    // fit.
    ASSERT_TRUE(disk.fill("filler"));

    save.data.setField("a", std::string(20000, 'x'));
    EXPECT_FALSE(save.flush());
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(save.status.toString(), "SAVE_ERROR(STORAGE)");
    EXPECT_FALSE(save._sharedObject->canWrite());
    // The failed writes leave the last good save whole: the old text is neither cut short nor
    // replaced in part.
    EXPECT_EQ(readFile(fileOf("slot")), "oy1:ai1g");

    std::filesystem::remove(root + "/Quorvane/filler");
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(save.status.toString(), "BOUND(slot,null)");
    EXPECT_TRUE(save._sharedObject->canWrite());
    // The 13 bytes around the text are "o" (1), "y1:a" (4), "y20000:" (7) and "g" (1).
    EXPECT_EQ(readFile(fileOf("slot"))->size(), 20000u + 13u);
    // Beside the save there is just its lock file; the failed attempts leave no partial files
    // behind.
    EXPECT_EQ(entries(root + "/Quorvane"), (std::vector<std::string>{"slot.sol", "slot.sol.lock"}));
}

TEST_F(QvSaveTest, EraseRemovesBothFilesAndKeepsDataLinked) {
    const std::string legacy = QvSharedObject::getLegacyPath("", "slot");
    writeFile(legacy, "oy3:oldi1g");
    QvSave save;
    ASSERT_TRUE(save.bind("slot"));
    // The slot has no file at its present place yet, so bind takes the data from the legacy path.
    EXPECT_EQ(save.data.field("old").asInt(), 1);
    ASSERT_TRUE(save.flush());
    ASSERT_TRUE(std::filesystem::exists(fileOf("slot")));

    EXPECT_TRUE(save.erase());
    EXPECT_TRUE(save.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(fileOf("slot")));
    // The legacy file has to go as well: bind falls back to it when the present file is missing,
    // and the erased data would return.
    EXPECT_FALSE(std::filesystem::exists(legacy));
    // The data is empty after the erase, so this flush succeeds without creating the file again.
    EXPECT_TRUE(save.flush());
    EXPECT_FALSE(std::filesystem::exists(fileOf("slot")));

    // save.data is still the store's own object after the erase; were it a detached copy, this
    // field would never reach the file.
    save.data.setField("new", 2);
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(readFile(fileOf("slot")), "oy3:newi2g");

    // An erased save does not come back on the next run.
    QvSharedObject::all.reset();
    QvSave next;
    ASSERT_TRUE(next.bind("slot"));
    EXPECT_EQ(next.data.toString(), "{new: 2}");
}

TEST_F(QvSaveTest, DamagedFileKeepsTheSlotBound) {
    // The text stops after a key, with no value and no closing "g", so reading it fails.
    writeFile(fileOf("slot"), "oy4:gold");
    QvSave save;
    EXPECT_TRUE(save.bind("slot"));
    EXPECT_TRUE(save.isEmpty());
    // The unreadable bytes are copied aside before the slot goes on with empty data, and the flush
    // below replaces the save without touching that copy.
    EXPECT_EQ(readFile(fileOf("slot") + ".damaged"), "oy4:gold");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].style, "warning");
    save.data.setField("gold", 1);
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(readFile(fileOf("slot")), "oy4:goldi1g");
    EXPECT_EQ(readFile(fileOf("slot") + ".damaged"), "oy4:gold");

    // A backup parser gets the raw text and the reader's message.
    QvSharedObject::all.reset();
    writeFile(fileOf("other"), "oy4:gold");
    std::string seen;
    QvSave::BackupParser parser = [&](const std::string& raw, const std::string& error) {
        seen = raw + " / " + error;
        return Dynamic::object({{"gold", 9}});
    };
    QvSave recovered;
    EXPECT_TRUE(recovered.bind("other", std::nullopt, parser));
    // "oy4:gold" is 8 characters long, so position 8 is its end. There is no character to name
    // there, hence the two blanks in the message.
    EXPECT_EQ(seen, "oy4:gold / Invalid char  at position 8");
    EXPECT_EQ(recovered.data.field("gold").asInt(), 9);
    // What the parser returns becomes the store's data, not just this slot's view of it, so a
    // later flush writes the recovered fields.
    EXPECT_EQ(recovered._sharedObject->data.field("gold").asInt(), 9);

    // An error inside bind is logged with the slot's name and leaves it unbound.
    logs.clear();
    QvSharedObject::all.reset();
    writeFile(fileOf("third"), "oy1:a");
    QvSave failing;
    QvSave::BackupParser throwing = [](const std::string&, const std::string&) -> Dynamic {
        throw runtime::Error("no luck");
    };
    // The parser's exception does not leave bind: it is logged, bind returns false and the status
    // stays EMPTY, not LOAD_ERROR.
    EXPECT_FALSE(failing.bind("third", std::nullopt, throwing));
    EXPECT_TRUE(failing.status.is<QvSaveStatus::EMPTY>());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[1].style, "error");
    EXPECT_EQ(logs[1].text, "Error:no luck name:\"third\", path:\"null\".");
    EXPECT_EQ(logs[1].method, "bind");
}

TEST_F(QvSaveTest, MergeDataCopiesMissingFields) {
    QvSave save;
    ASSERT_TRUE(save.bind("slot"));
    // A field holding null counts as present, so the first merge leaves it alone; the second
    // passes true and overwrites it.
    save.data.setField("keep", nullptr);
    EXPECT_TRUE(save.mergeData(Dynamic::object({{"keep", 1}, {"add", 2}})));
    EXPECT_EQ(save.data.toString(), "{keep: null, add: 2}");
    EXPECT_TRUE(save.mergeData(Dynamic::object({{"keep", 3}}), true));
    EXPECT_EQ(save.data.toString(), "{keep: 3, add: 2}");
    EXPECT_EQ(readFile(fileOf("slot")), "oy4:keepi3y3:addi2g");
    // Merging null is no error: there is nothing to copy.
    EXPECT_TRUE(save.mergeData(Dynamic()));
}

TEST_F(QvSaveTest, MergeDataFromAnOlderSlot) {
    writeFile(fileOf("old"), "oy5:scorei3y4:namey1:ag");
    QvSave save;
    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("name", "b");
    // With both flags false, "name" keeps this slot's "b", "score" is added after it, and the old
    // file stays. The call below leaves the flags at their defaults, which delete the old file.
    EXPECT_TRUE(save.mergeDataFrom("old", std::nullopt, false, false));
    EXPECT_EQ(readFile(fileOf("slot")), "oy4:namey1:by5:scorei3g");
    EXPECT_TRUE(std::filesystem::exists(fileOf("old")));
    EXPECT_TRUE(save.mergeDataFrom("old"));
    EXPECT_FALSE(std::filesystem::exists(fileOf("old")));

    // Nothing to merge: true, nothing written; an empty old file is deleted all the same.
    writeFile(fileOf("empty"), "");
    QvSave fresh;
    ASSERT_TRUE(fresh.bind("fresh"));
    EXPECT_TRUE(fresh.mergeDataFrom("missing"));
    EXPECT_TRUE(fresh.mergeDataFrom("empty"));
    EXPECT_FALSE(std::filesystem::exists(fileOf("empty")));
    EXPECT_FALSE(std::filesystem::exists(fileOf("fresh")));
    // An empty name is refused by the return value alone; the log stays empty.
    EXPECT_FALSE(fresh.mergeDataFrom(""));
    EXPECT_TRUE(logs.empty());
}

TEST_F(QvSaveTest, CloseWritesAndDestroyDoesNot) {
    QvSave save;
    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("a", 1);
    EXPECT_TRUE(save.close());
    EXPECT_TRUE(save.status.is<QvSaveStatus::EMPTY>());
    EXPECT_TRUE(save.data.isNull());
    EXPECT_EQ(readFile(fileOf("slot")), "oy1:ai1g");

    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("a", 2);
    // The change to 2 was never flushed and destroy does not write it, so the file keeps the 1
    // that close wrote.
    save.destroy();
    EXPECT_EQ(save._sharedObject, nullptr);
    EXPECT_EQ(readFile(fileOf("slot")), "oy1:ai1g");
}

TEST_F(QvSaveTest, UnexpectedStatusIsAnError) {
    QvSave save;
    // This status is set by hand. checkStatus throws for it, whereas load failures are logged and
    // give false.
    save.status = QvSaveStatus::ERROR{"boom"};
    try {
        save.checkStatus();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Unexpected status: ERROR(boom)");
    }
    save.status = QvSaveStatus::LOAD_ERROR{LoadFailureType::IO{"disk gone"}};
    EXPECT_FALSE(save.checkStatus());
    save.status = QvSaveStatus::LOAD_ERROR{LoadFailureType::PARSING{"raw", "bad"}};
    EXPECT_FALSE(save.checkStatus());
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"error: IO ERROR: disk gone", "error: Error parsing \"raw\", bad."}));
}

TEST_F(QvSaveTest, NestedDataReadsBackExactly) {
    QvSave save;
    ASSERT_TRUE(save.bind("slot"));
    Dynamic strings = Dynamic::stringMap();
    // Covers a key that needs an escape and a run of nulls, which is written as a count.
    strings.asStringMap().set("a b", Dynamic::array({nullptr, nullptr, 1.25}));
    save.data.setField(
        "game", Dynamic::object({{"tasks", Dynamic::array({Dynamic::object({{"done", true}}), nullptr})},
                                 {"map", strings},
                                 {"volume", 0.7},
                                 {"third", 1.0 / 3}}));
    save.data.setField("mute", false);
    ASSERT_TRUE(save.flush());
    const std::string text = *readFile(fileOf("slot"));

    QvSharedObject::all.reset();
    QvSave back;
    ASSERT_TRUE(back.bind("slot"));
    EXPECT_EQ(back.data.toString(), save.data.toString());
    // Compared as a number too, because equal printed texts could hide lost digits.
    EXPECT_EQ(back.data.field("game").field("third").asFloat(), 1.0 / 3);
    // Writing what was read gives the same bytes, so repeated loads and saves do not make the file
    // drift.
    ASSERT_TRUE(back.flush());
    EXPECT_EQ(readFile(fileOf("slot")), text);
}

TEST_F(QvSaveTest, InitSaveBindsTheFileSettingAndTakesInTheOlderSlot) {
    platform::app::Application app;
    app.meta.set("file", "Pawrindle");
    writeFile(fileOf("quorvane"), "oy6:volumed0.5g");
    // initSave leaves a bound save as it is, so the global one has to be unbound first.
    QvG::save->destroy();
    QvG::initSave();
    EXPECT_EQ(QvG::save->get_name(), "Pawrindle");
    EXPECT_EQ(QvG::save->data.field("volume").asFloat(), 0.5);
    // The older slot's data is already in the new file, without a flush by the caller.
    EXPECT_EQ(readFile(fileOf("Pawrindle")), "oy6:volumed0.5g");
    EXPECT_TRUE(std::filesystem::exists(fileOf("quorvane")));

    // Bound already: nothing changes.
    app.meta.set("file", "Other");
    QvG::initSave();
    EXPECT_EQ(QvG::save->get_name(), "Pawrindle");
    QvG::save->destroy();
}

// Two games on the engine start at once, each with an empty slot of its own beside the older
// shared one: each takes in the older slot's data, neither is refused or told of the other, and the
// older slot keeps its bytes when they end.
TEST_F(QvSaveTest, TwoGamesAtOnceShareNothing) {
    writeFile(fileOf("quorvane"), "oy6:volumed0.5g");
    const auto start = [](const char* file) {
        platform::app::Application app;
        app.meta.set("file", file);
        QvG::save->destroy();
        QvG::initSave();
        return QvG::save->get_name() == file && QvG::save->data.field("volume").asFloat() == 0.5;
    };
    // This copy runs until first.end() below, so both games hold their slots at the same time.
    OtherCopy first([&] { return start("stroll"); });
    ASSERT_TRUE(first.started());

    platform::app::Application app;
    app.meta.set("file", "demo");
    QvG::save->destroy();
    ::testing::internal::CaptureStderr();
    QvG::initSave();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(QvG::save->get_isBound());
    EXPECT_EQ(readFile(fileOf("demo")), "oy6:volumed0.5g");
    // The two games' own slots have lock files but quorvane.sol has none: taking in its data does
    // not claim it, so neither game shuts the other out.
    EXPECT_EQ(entries(root + "/Quorvane"),
              (std::vector<std::string>{"demo.sol", "demo.sol.lock", "quorvane.sol", "stroll.sol",
                                        "stroll.sol.lock"}));
    // This game's exit runs while the other is still up, and the older slot is compared after both
    // have ended.
    app.onExit.dispatch(0);
    EXPECT_EQ(first.end(), 0);
    EXPECT_EQ(readFile(fileOf("quorvane")), "oy6:volumed0.5g");
    EXPECT_TRUE(logs.empty());
    QvG::save->destroy();
}

}  // namespace
