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
    /// A resource's contents, in the program's own memory for as long as it runs.
    using Bytes = std::span<const unsigned char>;

    /// The file of that name, as given to cmake/Resources.cmake; none when absent.
    static std::optional<Bytes> find(std::string_view name);
    /// The same file as a text, copied; none when absent.
    static std::optional<std::string> findText(std::string_view name);
    /// Every resource name, sorted by byte value.
    static std::vector<std::string> names();

    /// Called by the generated registration code at start-up.
    static void add(std::string_view name, const unsigned char* data, std::size_t size);
};

}  // namespace runtime
