#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit::text {

class Font;
class FontFace;

/// The fonts text fields can use: registered (embedded) fonts first, then, where a field allows
/// it, fonts installed on the system, and last the default font.
class FontLibrary {
public:
    /// Registers a font (Font::registerFont comes here); a font already registered changes nothing.
    /// Every family is then looked up afresh.
    static void add(const std::shared_ptr<Font>& font);
    /// The registered fonts in registration order, copied.
    static std::vector<std::shared_ptr<Font>> registered();

    /// The face for a family and style. An unknown family gives the default face and a trace line
    /// (once per family); null only when no font at all can be found.
    static FontFace* resolve(const std::string& family, bool bold, bool italic, bool allowDevice);
    /// The face used for families that cannot be found.
    static FontFace* defaultFace();

    /// Changes whenever a font is registered, so cached layouts know to look their fonts up again.
    static std::uint64_t generation();

private:
    static std::shared_ptr<Font> deviceFont(const std::string& file, int index);
    static FontFace* systemFace(const std::string& family, bool bold, bool italic);
};

}  // namespace kit::text
