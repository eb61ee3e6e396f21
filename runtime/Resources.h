#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

/// Files compiled into the program (see cmake/Resources.cmake), looked up by name.
class Resources {
public:
    using Bytes = std::span<const unsigned char>;

    static std::optional<Bytes> find(std::string_view name);
    static std::optional<std::string> findText(std::string_view name);
    static std::vector<std::string> names();

    /// Called by the generated registration code at start-up.
    static void add(std::string_view name, const unsigned char* data, std::size_t size);
};

}  // namespace runtime
