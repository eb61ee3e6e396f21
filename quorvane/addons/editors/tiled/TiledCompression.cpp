/*
 * Inflates the compressed tile data of a layer, holding the result to the caller's limit. The
 * entry function sends zstd data to a streaming loop here and the other kinds to the shared zlib
 * inflater. Both paths get the caller's wording for output that is too large.
 */
#include "quorvane/addons/editors/tiled/TiledCompression.h"

#include <zstd.h>

#include <string>

#include "kit/utils/Inflater.h"
#include "runtime/Error.h"

namespace quorvane::addons::editors::tiled::TiledCompression {

namespace {

runtime::Error bad(std::string_view compression, const std::string& detail) {
    return runtime::Error("TiledLayer - the data is not valid " + std::string(compression) + " data (" +
                          detail + ")");
}

std::vector<std::uint8_t> inflateZstd(const std::vector<std::uint8_t>& data, std::size_t limit,
                                      std::string_view tooLarge) {
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) throw runtime::Error("TiledLayer - cannot start zstd");
    // Frees the stream on every way out, the throws below included.
    struct End {
        ZSTD_DStream* s;
        ~End() { ZSTD_freeDStream(s); }
    } end{stream};
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[64 * 1024];
    ZSTD_inBuffer in{data.data(), data.size(), 0};
    // Starting at 1 makes empty input enter the loop, where it is reported as cut instead of
    // giving an empty result.
    std::size_t pending = 1;
    while (in.pos < in.size || pending != 0) {
        ZSTD_outBuffer o{chunk, sizeof chunk, 0};
        pending = ZSTD_decompressStream(stream, &o, &in);
        if (ZSTD_isError(pending)) throw bad("zstd", ZSTD_getErrorName(pending));
        // Checked before the append, so out never passes the limit and the subtraction cannot
        // wrap: with limit 100 and 90 bytes held, 11 more throw.
        if (o.pos > limit - out.size()) throw runtime::Error(std::string(tooLarge));
        out.insert(out.end(), chunk, chunk + o.pos);
        // Input used up with a frame still open and nothing more to flush: the data was cut.
        if (in.pos == in.size && pending != 0 && o.pos < o.size)
            throw bad("zstd", "it ends before the compressed frame");
    }
    return out;
}

}  // namespace

bool isKnown(std::string_view compression) {
    return compression == "zlib" || compression == "gzip" || compression == "zstd";
}

std::vector<std::uint8_t> inflate(std::string_view compression, const std::vector<std::uint8_t>& data,
                                  std::size_t limit, std::string_view tooLarge) {
    if (compression == "zstd") return inflateZstd(data, limit, tooLarge);
    // Any name but "zstd" and "gzip" is read as zlib here, so callers need isKnown to refuse
    // others.
    return kit::utils::Inflater::inflate(
        data, compression == "gzip" ? kit::utils::Inflater::GZIP_WINDOW : kit::utils::Inflater::ZLIB_WINDOW, limit,
        {"TiledLayer - ", compression, tooLarge});
}

}  // namespace quorvane::addons::editors::tiled::TiledCompression
