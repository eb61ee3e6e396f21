#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The compressions a map editor may use for tile data: zlib and gzip streams (both through zlib)
// and zstd frames. Every inflate stops at a limit, so a small file cannot ask for more memory than
// the layer it fills.
namespace quorvane::addons::editors::tiled::TiledCompression {

/// True for "zlib", "gzip" and "zstd".
bool isKnown(std::string_view compression);

/// The inflated bytes. Throws runtime::Error naming the compression when the data is not a
/// complete stream of that kind, and `tooLarge` (already worded by the caller) when it inflates to
/// more than `limit` bytes.
std::vector<std::uint8_t> inflate(std::string_view compression, const std::vector<std::uint8_t>& data,
                                  std::size_t limit, std::string_view tooLarge);

}  // namespace quorvane::addons::editors::tiled::TiledCompression
