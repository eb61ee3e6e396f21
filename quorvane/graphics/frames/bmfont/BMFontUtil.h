#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace runtime {
class Regex;
}

namespace quorvane::graphics::frames::bmfont {

/// Splits the attribute text of one line of a text-form font description into key and value
/// pairs. Quoted values keep their blanks and lose their quotes; an unquoted value ends before the
/// first blank; an unclosed quote stays part of its value.
class BMFontUtil {
public:
    BMFontUtil() = delete;

    /// Made once and shared by every call, so the splitter must not run inside its own callback.
    static const runtime::Regex& attFinder();

    /// Calls back once per key=value pair, in order. Throws "Error parsing text: " + text when a
    /// match makes no progress.
    static void forEachAttribute(
        std::string_view text,
        const std::function<void(const std::string& key, const std::string& value)>& callback);
};

}  // namespace quorvane::graphics::frames::bmfont
