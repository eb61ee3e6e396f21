#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/text/FontStyle.h"
#include "kit/text/FontType.h"

namespace kit::text {

class FontFace;

/// A font from TrueType or OpenType data. Text fields find registered fonts by family name
/// (`fontName`) and style; a family may be registered in several styles.
class Font {
public:
    /// The family name text fields ask for: the font's own, or the one given when it was read.
    std::string fontName;
    /// The style the font provides (regular, bold, italic or both), as read from the font.
    FontStyle fontStyle = FontStyle::REGULAR;
    /// EMBEDDED for fonts the program read; DEVICE for fonts installed on the system.
    FontType fontType = FontType::EMBEDDED;

    /// Reads a font from its bytes; null (and a trace line) when the bytes are not a usable font.
    /// `fontName` registers the font under a family name of the program's choosing instead of the
    /// one stored in the font.
    static std::shared_ptr<Font> fromBytes(std::span<const unsigned char> bytes,
                                           std::optional<std::string> fontName = std::nullopt);
    /// The same from a file; null (and a trace line) when it cannot be read.
    static std::shared_ptr<Font> fromFile(const std::string& path,
                                          std::optional<std::string> fontName = std::nullopt);

    /// Makes an embedded font available to every text field by its family name. A null font is
    /// ignored; registering the same font twice changes nothing.
    static void registerFont(const std::shared_ptr<Font>& font);
    /// Reads and registers font data in one step; the font, or null when the data is no font.
    static std::shared_ptr<Font> registerFont(std::span<const unsigned char> bytes,
                                              std::optional<std::string> fontName = std::nullopt);
    /// The registered fonts, in registration order.
    static std::vector<std::shared_ptr<Font>> enumerateFonts();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    /// The face with the given synthetic styles, opened on first use. Null only when the font
    /// data cannot be opened again, which a font that was read once does not do.
    FontFace* face(bool syntheticBold, bool syntheticItalic);

private:
    friend class FontLibrary;
    Font() = default;
    static std::shared_ptr<Font> make(std::shared_ptr<const std::vector<unsigned char>> data, int index,
                                      std::optional<std::string> fontName, FontType type);

    std::shared_ptr<const std::vector<unsigned char>> data_;
    int index_ = 0;
    std::unique_ptr<FontFace> faces_[4];
};

}  // namespace kit::text
