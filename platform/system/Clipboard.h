#pragma once

#include <optional>
#include <string>

namespace platform::system {

/// The system clipboard's text (UTF-8). Needs a running application (the video system).
class Clipboard {
public:
    /// Null when the clipboard holds no text or cannot be reached.
    static std::optional<std::string> get_text();
    /// Null or "" empties the clipboard's text.
    static void set_text(const std::optional<std::string>& text);
};

}  // namespace platform::system
