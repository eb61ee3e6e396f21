#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "quorvane/graphics/frames/bmfont/BMFontChar.h"
#include "quorvane/graphics/frames/bmfont/BMFontCommon.h"
#include "quorvane/graphics/frames/bmfont/BMFontInfo.h"
#include "quorvane/graphics/frames/bmfont/BMFontKerning.h"
#include "quorvane/graphics/frames/bmfont/BMFontPage.h"
#include "runtime/Dynamic.h"

namespace kit::utils {
class ByteArray;
}
namespace quorvane::graphics::frames {
class QvBitmapFont;
}

namespace quorvane::graphics::frames::bmfont {

/// The form a font description was found to hold, with what its reader takes.
struct BMFontFileType {
    enum class Kind { TEXT = 0, XML = 1, BINARY = 2 };
    Kind kind = Kind::TEXT;
    std::string text;
    /// The font's root element, kept readable by its document.
    pugi::xml_node root;
    std::shared_ptr<pugi::xml_document> document;
    std::shared_ptr<kit::utils::ByteArray> bytes;

    int index() const { return static_cast<int>(kind); }
};

/// A parsed font description in its text, XML or binary form, and the filling of a bitmap font from
/// it. Never changed after it is read.
class BMFont {
public:
    static constexpr int MAGIC[3] = {66, 77, 70};

    BMFont(std::optional<BMFontInfo> info, std::optional<BMFontCommon> common,
           std::optional<std::vector<BMFontPage>> pages, std::optional<std::vector<BMFontChar>> chars,
           std::optional<std::vector<BMFontKerning>> kernings)
        : info(std::move(info)),
          common(std::move(common)),
          pages(std::move(pages)),
          chars(std::move(chars)),
          kernings(std::move(kernings)) {}

    std::optional<BMFontInfo> info;
    std::optional<BMFontCommon> common;
    std::optional<std::vector<BMFontPage>> pages;
    std::optional<std::vector<BMFontChar>> chars;
    std::optional<std::vector<BMFontKerning>> kernings;

    /// A parsed XML document, a byte buffer (kit bytes or run-time bytes), an asset name or the
    /// description text. Anything else throws "Invalid QvAngelCodeAsset: " + the value's text; a
    /// document without a root element throws too.
    static std::shared_ptr<BMFont> parse(const runtime::Dynamic& data);
    static BMFontFileType guessType(const runtime::Dynamic& data);
    /// XML when the text parses into a document with an element, else the text form.
    static BMFontFileType detectFromText(std::string text);
    /// Null when the XML reader refuses the text.
    static std::shared_ptr<pugi::xml_document> safeParseXML(const std::string& text);
    static bool isValidBytes(const kit::utils::ByteArray& bytes);

    static std::shared_ptr<BMFont> fromText(const std::string& text);
    /// The root must be a document or an element; info, common, pages and chars are required.
    static std::shared_ptr<BMFont> fromXml(pugi::xml_node root);
    static std::shared_ptr<BMFont> fromBytes(const kit::utils::ByteArray& bytes);

    /// Fills the font's metrics, glyphs and kerning pairs. A description without an info, common or
    /// chars section throws before the font is touched.
    std::shared_ptr<QvBitmapFont> initBitmapFont(const std::shared_ptr<QvBitmapFont>& font) const;
};

}  // namespace quorvane::graphics::frames::bmfont
