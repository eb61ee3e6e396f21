#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "quorvane/util/QvSharedObject.h"

namespace tests {

// A save folder of the test's own while it lives: XDG_DATA_HOME points into a fresh folder and the
// slot cache starts empty; afterwards the cache is emptied again, the old variable put back and the
// folder removed.
class ScratchSaveFolder {
public:
    explicit ScratchSaveFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        root = mkdtemp(pattern.data());
        if (const char* xdg = getenv("XDG_DATA_HOME")) oldXdg = xdg;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        quorvane::util::QvSharedObject::all.reset();
    }
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;
    ~ScratchSaveFolder() {
        quorvane::util::QvSharedObject::all.reset();
        if (oldXdg)
            setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string root;

private:
    std::optional<std::string> oldXdg;
};

}  // namespace tests
