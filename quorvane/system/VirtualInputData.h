#pragma once

#include <cstddef>

#include "kit/utils/ByteArray.h"

namespace quorvane::system {

/// The embedded frame list of the on-screen pad: one line per frame, "name = x y w h".
class VirtualInputData : public kit::utils::ByteArray {
public:
    /// The name the frame list is known by among the program's embedded assets.
    static constexpr const char* resourceName = "__ASSET__:file_quorvane_system_VirtualInputData";
    /// Where the frame list is compiled into the program; the constructor loads it from there.
    static constexpr const char* resourcePath = "quorvane/system/VirtualInputData.txt";

    /// Holds exactly the embedded bytes, whatever the length asked for.
    explicit VirtualInputData(std::size_t length = 0);
};

}  // namespace quorvane::system
