/*
 * Checks how a shared object clears its data, turns names into file paths, makes folders and maps
 * old class names to the current class. Path tests swap in user folders for their scope, since the
 * result depends on the storage directory. The folder test works on the real disk, under the
 * temporary directory, and removes what it made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kit/net/SharedObject.h"
#include "platform/system/System.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "tests/support/UserFolders.h"

namespace {

namespace fs = std::filesystem;
using kit::net::SharedObject;

class MemoryStore : public SharedObject {
public:
    int flush(int) override {
        written = data.toString();
        return FLUSHED;
    }
    std::string written;
};

TEST(SharedObject, StartsAndClearsWithANewEmptyObject) {
    MemoryStore store;
    ASSERT_TRUE(store.data.isObject());
    EXPECT_TRUE(store.data.fieldNames().empty());
    store.data.setField("volume", 0.5);
    // Kept across clear() so that old and new can be compared; the old object must still read 0.5
    // afterwards.
    const runtime::Dynamic before = store.data;
    store.clear();
    EXPECT_TRUE(store.data.isObject());
    EXPECT_TRUE(store.data.fieldNames().empty());
    EXPECT_NE(store.data, before);  // a new object, not the old one emptied
    EXPECT_EQ(before.field("volume"), runtime::Dynamic(0.5));
    EXPECT_EQ(SharedObject::FLUSHED, 0);
    EXPECT_EQ(SharedObject::PENDING, 1);
    EXPECT_EQ(store.getClass().name(), "kit.net.SharedObject");
}

TEST(SharedObject, PathGivesEveryFolderPartOfTheNameAHash) {
    qvtest::UserFolders folders("/s", "/h");
    const auto storage = platform::system::System::applicationStorageDirectory();
    ASSERT_TRUE(storage);
    const std::string base = *storage;
    struct Case {
        const char* localPath;
        const char* name;
        std::string file;
    };
    // Each folder part of the name gets a leading #, and the last part becomes the file:
    // "one/two/three" gives "#one/#two/three.sol". Empty parts from extra slashes vanish, and ".."
    // turns into a folder called "#..", so it does not climb out of the local path.
    const Case cases[] = {
        {"Marrowfen", "Pawrindle", "/Marrowfen/Pawrindle.sol"},
        {"", "Pawrindle", "//Pawrindle.sol"},
        {"a/b", "one/two/three", "/a/b/#one/#two/three.sol"},
        {"p", "/one//two/three/", "/p/#one/#two/three.sol"},
        {"p", "one////two", "/p/#one/two.sol"},
        {"p", "../x", "/p/#../x.sol"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SharedObject::__getPath(c.localPath, c.name), base + c.file) << c.name;
}

// With no storage folder there is no path: one joined onto a stand-in would lie relative to the
// working folder.
TEST(SharedObject, NoStorageFolderGivesNoPath) {
    // With no first folder and only a relative second one, no storage directory can be worked out.
    qvtest::UserFolders folders(nullptr, "rel/home");
    ASSERT_EQ(platform::system::System::applicationStorageDirectory(), std::nullopt);
    for (const char* localPath : {"Marrowfen", ""})
        EXPECT_EQ(SharedObject::__getPath(localPath, "Pawrindle"), "");
}

TEST(SharedObject, MkdirMakesEveryMissingFolder) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path dir = fs::path(testing::TempDir()) / ("qv_mkdir_" + std::to_string(getpid()));
    fs::remove_all(dir);
    SharedObject::__mkdir((dir / "a/b/c").string());
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    SharedObject::__mkdir((dir / "a/b/c").string());  // already there

    std::ofstream(dir / "file") << "x";
    // A regular file stands where a parent folder is needed, so this must throw.
    EXPECT_THROW(SharedObject::__mkdir((dir / "file/sub").string()), runtime::Error);
    fs::remove_all(dir);
}

TEST(SharedObject, ResolveClassMovesOlderPackageNames) {
    const runtime::Class* own = &SharedObject::staticClass();
    for (const char* name :
         {"kit.net.SharedObject", "flash.net.SharedObject", "neash.net.SharedObject",
          "native.net.SharedObject", "kit._v2.net.SharedObject", "kit._legacy.net.SharedObject"})
        EXPECT_EQ(SharedObject::__resolveClass(name), own) << name;
    // The older package has to stand at the very start of the name; "x.flash.net.SharedObject"
    // does not match.
    for (const char* name : {"net.SharedObject", "other.net.SharedObject", "x.flash.net.SharedObject", ""})
        EXPECT_EQ(SharedObject::__resolveClass(name), nullptr) << name;
}

}  // namespace
