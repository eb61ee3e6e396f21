/*
 * Runs zlib's streaming inflate over the input, collecting the output chunk by chunk in a vector.
 * Each round refills the input if it is used up, inflates into a fixed buffer, checks the limit
 * and appends, until the stream ends or an error is thrown.
 */
#include "kit/utils/Inflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "kit/errors/Error.h"

namespace kit::utils {

std::vector<std::uint8_t> Inflater::inflate(std::span<const std::uint8_t> data, int windowBits,
                                            std::size_t limit, const Texts& texts) {
    const auto fail = [&](std::string_view reason) {
        return errors::Error(std::string(texts.prefix) + "the data is not valid " + std::string(texts.format) +
                             " data (" + std::string(reason) + ")");
    };
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) throw errors::Error(std::string(texts.prefix) + "cannot start zlib");
    // Declared only after a successful start, so zlib's state is released on the return and on
    // every later throw.
    struct End {
        z_stream* zs;
        ~End() { inflateEnd(zs); }
    } end{&zs};

    std::vector<std::uint8_t> out;
    std::uint8_t chunk[64 * 1024];
    std::size_t fed = 0;
    while (true) {
        // zlib counts its input in 32 bits: a larger input goes in by parts.
        if (zs.avail_in == 0 && fed < data.size()) {
            const std::size_t part = std::min<std::size_t>(data.size() - fed, std::numeric_limits<uInt>::max());
            zs.next_in = const_cast<Bytef*>(data.data() + fed);
            zs.avail_in = static_cast<uInt>(part);
            fed += part;
        }
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        const int rc = ::inflate(&zs, Z_NO_FLUSH);
        // Z_BUF_ERROR passes here because it only means that no progress was possible; it is
        // judged after the end-of-stream check.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            throw fail(zs.msg               ? std::string(zs.msg)
                       : rc == Z_NEED_DICT ? std::string("needs a preset dictionary")
                                           : "zlib error " + std::to_string(rc));
        const std::size_t got = sizeof chunk - zs.avail_out;
        // out never exceeds limit, so the subtraction cannot wrap. With a limit of 100000, a first
        // full chunk of 65536 leaves 34464, and a larger second one throws before it is appended.
        if (got > limit - out.size()) throw errors::Error(std::string(texts.tooLarge));
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_STREAM_END) return out;
        // No progress with room left for output: the input ended before the stream did.
        if (rc == Z_BUF_ERROR) throw fail("it ends before the compressed stream");
    }
}

}  // namespace kit::utils
