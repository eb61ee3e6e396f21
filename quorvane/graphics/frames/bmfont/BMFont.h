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
    /// The three forms: lines of key=value pairs, an XML document, or blocks of bytes after MAGIC.
    enum class Kind { TEXT = 0, XML = 1, BINARY = 2 };
    /// The form found.
    Kind kind = Kind::TEXT;
    /// The description, for the text form; empty otherwise.
    std::string text;
    /// The font's root element, kept readable by its document.
    pugi::xml_node root;
    /// The parsed document holding root, for the XML form; null otherwise.
    std::shared_ptr<pugi::xml_document> document;
    /// The description's bytes, for the binary form; null otherwise.
    std::shared_ptr<kit::utils::ByteArray> bytes;

    /// The kind as a number: 0 text, 1 XML, 2 binary.
    int index() const { return static_cast<int>(kind); }
};

/// A parsed font description in its text, XML or binary form, and the filling of a bitmap font from
/// it. Never changed after it is read.
class BMFont {
public:
    /// The three bytes that open the binary form.
    static constexpr int MAGIC[3] = {66, 77, 70};

    /// Takes the sections as read; a missing one stays none.
    BMFont(std::optional<BMFontInfo> info, std::optional<BMFontCommon> common,
           std::optional<std::vector<BMFontPage>> pages, std::optional<std::vector<BMFontChar>> chars,
           std::optional<std::vector<BMFontKerning>> kernings)
        : info(std::move(info)),
          common(std::move(common)),
          pages(std::move(pages)),
          chars(std::move(chars)),
          kernings(std::move(kernings)) {}

    /// Face, size and style; none when the description has no info section.
    std::optional<BMFontInfo> info;
    /// Line metrics and page layout; none when the description has no common section.
    std::optional<BMFontCommon> common;
    /// The page images in the order read; none only for a binary description without a pages block.
    std::optional<std::vector<BMFontPage>> pages;
    /// The glyphs in the order read; none only for a binary description without a chars block.
    std::optional<std::vector<BMFontChar>> chars;
    /// The kerning pairs; none when the description lists none.
    std::optional<std::vector<BMFontKerning>> kernings;

    /// A parsed XML document, a byte buffer (kit bytes or run-time bytes), an asset name or the
    /// description text. Anything else throws "Invalid QvAngelCodeAsset: " + the value's text; a
    /// document without a root element throws too.
    static std::shared_ptr<BMFont> parse(const runtime::Dynamic& data);
    /// Which form the data holds: a parsed XML document; bytes (binary when they open with MAGIC, else
    /// taken as text); a string naming no asset, which is the description itself; or an asset name whose
    /// bytes or text are read. Throws for a document without an element, an asset that cannot be read and
    /// any other value.
    static BMFontFileType guessType(const runtime::Dynamic& data);
    /// XML when the text parses into a document with an element, else the text form.
    static BMFontFileType detectFromText(std::string text);
    /// Null when the XML reader refuses the text.
    static std::shared_ptr<pugi::xml_document> safeParseXML(const std::string& text);
    /// True when the bytes open with MAGIC; the buffer's position is neither read nor moved.
    static bool isValidBytes(const kit::utils::ByteArray& bytes);

    /// Reads the text form line by line (CR LF ends a line as LF does); lines of unknown tags, and
    /// those tagged "chars" and "kernings", are skipped.
    static std::shared_ptr<BMFont> fromText(const std::string& text);
    /// For a program that needs its fonts whole: why a text-form description holds fewer glyphs,
    /// kerning pairs or pages than its "chars count=", "kernings count=" and common "pages=" give
    /// ("Invalid font data: the description is cut short: ..."); none when it holds them all, gives
    /// no count, or is not of the text form. Throws what fromText throws.
    static std::optional<std::string> whyCutShort(const std::string& text);
    /// The root must be a document or an element; info, common, pages and chars are required.
    static std::shared_ptr<BMFont> fromXml(pugi::xml_node root);
    /// Reads the binary form: MAGIC, a version byte (below 3 is warned about), then little-endian
    /// blocks 1 to 5 by type byte. Throws on a wrong MAGIC; the caller's buffer keeps its position.
    static std::shared_ptr<BMFont> fromBytes(const kit::utils::ByteArray& bytes);

    /// Fills the font's metrics, glyphs and kerning pairs. A description without an info, common or
    /// chars section throws before the font is touched.
    std::shared_ptr<QvBitmapFont> initBitmapFont(const std::shared_ptr<QvBitmapFont>& font) const;
};

}  // namespace quorvane::graphics::frames::bmfont
