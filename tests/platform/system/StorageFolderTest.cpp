#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>

#include <optional>
#include <string>

#include "platform/app/Application.h"
#include "platform/system/System.h"
#include "tests/support/UserFolders.h"

namespace {

// The account's home as getpwuid answers it while a test asks: no entry (null), or one with this
// home; otherwise the system's own entry.
std::optional<const char*> accountHome;

using platform::system::System;

// Where the application's files go, by the environment and the account, as a table: only an
// absolute folder counts, and nothing is ever relative to the working folder.
TEST(StorageFolder, ComesFromAnAbsoluteFolderOrIsNone) {
    const struct {
        const char* name;
        const char* xdg;      // null: unset
        const char* home;     // null: unset
        const char* account;  // the account's home; null: no entry for the account
        std::optional<std::string> folder;
        std::optional<std::string> why;
    } cases[] = {
        {"XdgAbsolute", "/x/data", "/h", "/acct", "/x/data/Marrowfen/Pawrindle/", std::nullopt},
        {"XdgRelativeHomeAbsolute", "rel/data", "/h", nullptr, "/h/.local/share/Marrowfen/Pawrindle/",
         std::nullopt},
        {"XdgEmptyHomeAbsolute", "", "/h", nullptr, "/h/.local/share/Marrowfen/Pawrindle/", std::nullopt},
        // The environment named another home: the account's is not read or written in its place.
        {"HomeRelative", nullptr, "rel/home", "/acct", std::nullopt,
         "neither XDG_DATA_HOME nor HOME (\"rel/home\") is an absolute path"},
        {"HomeEmpty", nullptr, "", "/acct", "/acct/.local/share/Marrowfen/Pawrindle/", std::nullopt},
        {"HomeUnsetWithAnAccount", nullptr, nullptr, "/acct", "/acct/.local/share/Marrowfen/Pawrindle/",
         std::nullopt},
        {"HomeUnsetWithoutAnAccount", nullptr, nullptr, nullptr, std::nullopt,
         "neither XDG_DATA_HOME nor HOME is an absolute path, and the user's account names no home folder"},
        {"AccountHomeRelative", nullptr, nullptr, "acct", std::nullopt,
         "neither XDG_DATA_HOME nor HOME is an absolute path, and the user's account names no home folder"},
    };
    platform::app::Application app;
    app.meta.set("company", "Marrowfen");
    app.meta.set("file", "Pawrindle");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::UserFolders folders(c.xdg, c.home);
        accountHome = c.account;
        const std::optional<std::string> folder = System::applicationStorageDirectory();
        const std::optional<std::string> why = System::whyNoStorageDirectory();
        accountHome.reset();
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace

// The system's getpwuid, seen through this test program: the account a test asks for, otherwise the
// real entry.
extern "C" passwd* getpwuid(uid_t uid) {
    using Real = passwd* (*)(uid_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getpwuid"));
    if (!accountHome) return real(uid);
    if (!*accountHome) return nullptr;
    static passwd entry{};
    entry = passwd{};
    entry.pw_uid = uid;
    entry.pw_dir = const_cast<char*>(*accountHome);
    return &entry;
}
