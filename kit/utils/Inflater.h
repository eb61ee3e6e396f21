#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kit::utils {

/// Inflates a whole zlib or gzip stream, stopping at a size limit so that a small input cannot ask
/// for more memory than its caller allows. The caller words the errors: a prefix for every
/// message, the name of the format and the whole message for output past the limit.
class Inflater {
public:
    Inflater() = delete;

    static constexpr int ZLIB_WINDOW = 15;       ///< a zlib stream, any window size
    static constexpr int GZIP_WINDOW = 15 + 16;  ///< the same in the gzip wrapper

    /// The words of inflate's errors, so that each caller's messages name itself.
    struct Texts {
        std::string_view prefix;    ///< e.g. "ByteArray.uncompress: "
        std::string_view format;    ///< e.g. "zlib", as in "the data is not valid zlib data (...)"
        std::string_view tooLarge;  ///< thrown as it is
    };

    /// The inflated bytes. Throws kit::errors::Error: prefix + "cannot start zlib"; prefix + "the
    /// data is not valid " + format + " data (" + the reason + ")" for data that is not one
    /// complete stream (the reason "it ends before the compressed stream" for cut data); and
    /// `tooLarge` once more than `limit` bytes would come out.
    static std::vector<std::uint8_t> inflate(std::span<const std::uint8_t> data, int windowBits,
                                             std::size_t limit, const Texts& texts);
};

}  // namespace kit::utils
