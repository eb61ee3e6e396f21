// The variables that say where a user's files go, XDG_DATA_HOME and HOME, set (or unset, for null)
// for the life of a scope, and put back as they were when the scope ends, also when a failed
// assertion ends the test early.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace qvtest {

class UserFolders {
public:
    UserFolders(const char* xdgDataHome, const char* home)
        : xdg_(was(getenv("XDG_DATA_HOME"))), home_(was(getenv("HOME"))) {
        put("XDG_DATA_HOME", xdgDataHome);
        put("HOME", home);
    }
    ~UserFolders() {
        put("XDG_DATA_HOME", xdg_ ? xdg_->c_str() : nullptr);
        put("HOME", home_ ? home_->c_str() : nullptr);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

private:
    static std::optional<std::string> was(const char* value) {
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> xdg_, home_;
};

}  // namespace qvtest
