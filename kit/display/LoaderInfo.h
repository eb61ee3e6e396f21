#pragma once

#include <memory>

namespace kit::display {

/// How much of the program's content has loaded. The program and its assets are on disk, so the
/// counts stay at what the platform sets (0 of 0 unless it says otherwise).
class LoaderInfo {
public:
    /// Kept for programs that read them; the kit loads everything before the program starts and sets neither.
    ///@{
    double bytesLoaded = 0;
    double bytesTotal = 0;
    ///@}

    /// The one loader information of the running program.
    static std::shared_ptr<LoaderInfo> current();
};

}  // namespace kit::display
