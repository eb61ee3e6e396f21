/*
 * Converts raw text and bytes into values for the record readers and passes their warnings to the
 * log.
 */
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "runtime/Std.h"

namespace quorvane::graphics::frames::bmfont::read {

int integer(std::string_view value) { return runtime::Std::parseInt(value).value_or(0); }

std::vector<int> commaList(std::string_view text, std::size_t count) {
    // Filling with zeros first lets callers index every part: "3,,5" with a count of 4 gives 3, 0,
    // 5, 0.
    std::vector<int> out(count, 0);
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t comma = text.find(',', start);
        out[i] = integer(
            text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start));
        if (comma == std::string_view::npos) break;
        // After a trailing comma this equals the text's size, which substr still accepts, giving
        // an empty part.
        start = comma + 1;
    }
    return out;
}

void warn(const std::string& message) { QvG::log->advanced(message, QvG::log->styles->warning, true); }

int blockSize(kit::utils::ByteArray& input) { return input.readInt(); }

}  // namespace quorvane::graphics::frames::bmfont::read
