#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Event.h"
#include "platform/utils/Assets.h"

namespace platform::utils {

/// Makes the asset libraries a program needs ready before it starts. Libraries are read from disk
/// at once, so load() reports progress and completes before it returns.
class Preloader {
public:
    /// (loaded, total) in libraries, after each library.
    app::Event<void(int, int)> onProgress;
    /// Dispatched once, when load() has gone through every library.
    app::Event<void()> onComplete;

    /// A library already made: ready as it is.
    void addLibrary(std::shared_ptr<AssetLibrary> library);
    /// A library loaded by name (Assets::loadLibrary).
    void addLibraryName(const std::string& name);

    /// Loads the libraries given so far, in order, then completes. A library that cannot be loaded is
    /// reported as a trace line and counted, so the program still starts and meets the missing files
    /// where it uses them. Calling it again after completion does nothing.
    void load();
    /// True once load() has completed.
    bool get_complete() const { return complete_; }

private:
    std::vector<std::shared_ptr<AssetLibrary>> libraries_;
    std::vector<std::string> names_;
    bool loading_ = false;
    bool complete_ = false;
};

}  // namespace platform::utils
