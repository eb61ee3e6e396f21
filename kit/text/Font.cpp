/*
 * Turns raw TrueType or OpenType data into fonts and opens the faces drawn from them. Reading from
 * bytes and reading from a file both end in make, which probes the data, fills in name and style,
 * and opens the plain face before it hands out a font. A font holds one shared, unchanging byte
 * buffer and up to four faces over it, each opened when first asked for. The list of registered
 * fonts is kept by FontLibrary, to which the registering methods forward.
 */
#include "kit/text/Font.h"

#include <fstream>
#include <iterator>

#include "kit/text/FontFace.h"
#include "kit/text/FontLibrary.h"
#include "runtime/Trace.h"

namespace kit::text {

namespace {

// Font data larger than this is refused rather than held whole in memory.
constexpr std::streamoff kMaxFontFileSize = 64LL * 1024 * 1024;

FontStyle styleOf(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BOLD_ITALIC;
    if (bold) return FontStyle::BOLD;
    if (italic) return FontStyle::ITALIC;
    return FontStyle::REGULAR;
}

}  // namespace

// Defined here, where FontFace is a complete type, because the face pointers cannot be destroyed
// through a forward declaration.
Font::~Font() = default;

std::shared_ptr<Font> Font::make(std::shared_ptr<const std::vector<unsigned char>> data, int index,
                                 std::optional<std::string> fontName, FontType type) {
    FontFace::Info info;
    if (!FontFace::probe(data, index, info)) return nullptr;
    // The constructor is private, so std::make_shared cannot be used.
    std::shared_ptr<Font> font(new Font());
    font->data_ = std::move(data);
    font->index_ = index;
    font->fontName = fontName ? *fontName : info.family;
    font->fontStyle = styleOf(info.bold, info.italic);
    font->fontType = type;
    // Opening the plain face now rejects data that passes the probe but cannot be opened in full,
    // and leaves the face in slot 0.
    if (!font->face(false, false)) return nullptr;
    return font;
}

std::shared_ptr<Font> Font::fromBytes(std::span<const unsigned char> bytes,
                                      std::optional<std::string> fontName) {
    if (bytes.size() > static_cast<std::size_t>(kMaxFontFileSize)) {
        QV_TRACE("Font data of " + std::to_string(bytes.size()) + " bytes is too large");
        return nullptr;
    }
    auto data = std::make_shared<const std::vector<unsigned char>>(bytes.begin(), bytes.end());
    auto font = make(std::move(data), 0, std::move(fontName), FontType::EMBEDDED);
    if (!font) QV_TRACE("Font data of " + std::to_string(bytes.size()) + " bytes is not a usable font");
    return font;
}

std::shared_ptr<Font> Font::fromFile(const std::string& path, std::optional<std::string> fontName) {
    // Opening at the end lets tellg give the size before any memory is taken.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        QV_TRACE("Cannot open font file \"" + path + "\"");
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1, so this test catches it along with empty files.
    if (size <= 0 || size > kMaxFontFileSize) {
        QV_TRACE("Font file \"" + path + "\" is not a usable font");
        return nullptr;
    }
    in.seekg(0);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) {
        QV_TRACE("Cannot read font file \"" + path + "\"");
        return nullptr;
    }
    auto font = make(std::make_shared<const std::vector<unsigned char>>(std::move(bytes)), 0,
                     std::move(fontName), FontType::EMBEDDED);
    if (!font) QV_TRACE("Font file \"" + path + "\" is not a usable font");
    return font;
}

void Font::registerFont(const std::shared_ptr<Font>& font) {
    if (font) FontLibrary::add(font);
}

std::shared_ptr<Font> Font::registerFont(std::span<const unsigned char> bytes,
                                         std::optional<std::string> fontName) {
    auto font = fromBytes(bytes, std::move(fontName));
    registerFont(font);
    return font;
}

std::vector<std::shared_ptr<Font>> Font::enumerateFonts() { return FontLibrary::registered(); }

FontFace* Font::face(bool syntheticBold, bool syntheticItalic) {
    // Bold counts 1 and italic 2: plain is slot 0, bold 1, italic 2, both 3. A failed opening
    // leaves the slot empty and is tried again on the next call.
    auto& slot = faces_[(syntheticBold ? 1 : 0) | (syntheticItalic ? 2 : 0)];
    if (!slot) slot = FontFace::open(data_, index_, syntheticBold, syntheticItalic);
    return slot.get();
}

}  // namespace kit::text
