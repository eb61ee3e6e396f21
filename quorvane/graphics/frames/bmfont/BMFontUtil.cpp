/*
 * Splits attribute text into pairs by searching again and again with one shared regex, each search
 * starting where the last match ended.
 */
#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"

#include "runtime/Error.h"
#include "runtime/Regex.h"

namespace quorvane::graphics::frames::bmfont {

namespace {
// Constructed with the program's statics, as the reader expects it to be ready before any read.
const runtime::Regex& sharedFinder() {
    // Group 3 takes an optional opening quote and \3 demands the same at the end, so face="Open
    // Sans" yields Open Sans through group 4.
    static const runtime::Regex finder(R"((\w+?)=(\s*)("?)(.*?)\3(?=\s|$))", "u");
    return finder;
}
[[maybe_unused]] const runtime::Regex& builtAtStartUp = sharedFinder();
}  // namespace

const runtime::Regex& BMFontUtil::attFinder() { return sharedFinder(); }

void BMFontUtil::forEachAttribute(
    std::string_view text, const std::function<void(const std::string&, const std::string&)>& callback) {
    std::size_t pos = 0;
    while (true) {
        const auto match = attFinder().search(text, pos);
        if (!match) return;
        callback(match->str(1), match->str(4));
        const std::size_t next = match->end();
        // Searching again from an unchanged position would find the same match forever.
        if (next == pos) throw runtime::Error("Error parsing text: " + std::string(text));
        pos = next;
    }
}

}  // namespace quorvane::graphics::frames::bmfont
