#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::utils {
class ByteArray;
}

// Value conversions shared by the description records' readers.
namespace quorvane::graphics::frames::bmfont::read {

/// The integer parse of a text value; no digit gives 0.
int integer(std::string_view value);
/// False only for exactly "0".
inline bool flag(std::string_view value) { return value != "0"; }
/// The first `count` comma-separated parts as integers, 0 for a missing part.
std::vector<int> commaList(std::string_view text, std::size_t count);
/// Logs a record reader's warning with the warning style, the once flag set.
void warn(const std::string& message);
/// A block's size field: a signed 32-bit little-endian value.
int blockSize(kit::utils::ByteArray& input);

}  // namespace quorvane::graphics::frames::bmfont::read
