/*
 * Reads a font description in text, XML or binary form into a BMFont, then copies that into a
 * QvBitmapFont. parse lets guessType settle the form, and fromText, fromXml or fromBytes reads the
 * sections. initBitmapFont takes the result and refuses one without info, common or chars before
 * it touches the font. whyCutShort stands apart from this path and compares what a text
 * description holds with the counts it lists.
 */
#include "quorvane/graphics/frames/bmfont/BMFont.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "kit/utils/Assets.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Xml.h"

namespace quorvane::graphics::frames::bmfont {

using kit::utils::ByteArray;

namespace {

BMFontFileType textType(std::string text) {
    BMFontFileType t;
    t.kind = BMFontFileType::Kind::TEXT;
    t.text = std::move(text);
    return t;
}

// A buffer without the magic bytes is taken as characters, one per byte with no conversion, and
// goes through the same choice between XML and text as a string.
BMFontFileType fromBuffer(std::shared_ptr<ByteArray> bytes) {
    if (BMFont::isValidBytes(*bytes)) {
        BMFontFileType t;
        t.kind = BMFontFileType::Kind::BINARY;
        t.bytes = std::move(bytes);
        return t;
    }
    const auto& raw = bytes->bytes();
    return BMFont::detectFromText(std::string(raw.begin(), raw.end()));
}

// Without a '<' no element can parse, so the XML reader need not see a long text form.
bool mayHoldElement(const std::string& text) { return text.find('<') != std::string::npos; }

// The descriptor's own text when it is a string that names no asset, else null.
const std::string* ownText(const runtime::Dynamic& data) {
    if (!data.isString() || kit::utils::Assets::exists(data.asString())) return nullptr;
    return &data.asString();
}

// The "count=" of a "chars" or "kernings" line; none when it has none that reads.
std::optional<std::size_t> listedCount(std::string_view attributes) {
    // A match counts only at the start or after a space, so "xcount=5 count=7" answers 7.
    for (std::size_t at = attributes.find("count="); at != std::string_view::npos;
         at = attributes.find("count=", at + 1)) {
        if (at != 0 && attributes[at - 1] != ' ') continue;
        // The digits begin six characters on, just after "count=". No further digit is taken once
        // n reaches 100000000, so n stays below 1000000000 and cannot overflow.
        std::size_t n = 0, i = at + 6;
        for (; i < attributes.size() && attributes[i] >= '0' && attributes[i] <= '9' && n < 100000000; ++i)
            n = n * 10 + static_cast<std::size_t>(attributes[i] - '0');
        if (i == at + 6) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

// Passes over comments, declarations and other nodes that may precede the root element. The empty
// node answered when there is none tests false, which the callers rely on.
pugi::xml_node firstElement(pugi::xml_node node) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

std::shared_ptr<BMFont> BMFont::parse(const runtime::Dynamic& data) {
    // A text form given as the descriptor itself is read where it stands, not copied first.
    if (const std::string* text = ownText(data); text && !mayHoldElement(*text)) return fromText(*text);
    // The result holds the parsed document as well as its root. A pugixml node is only a handle
    // into its document, so this local must outlive the call to fromXml.
    const BMFontFileType type = guessType(data);
    switch (type.kind) {
        case BMFontFileType::Kind::TEXT:
            return fromText(type.text);
        case BMFontFileType::Kind::XML:
            return fromXml(type.root);
        case BMFontFileType::Kind::BINARY:
            return fromBytes(*type.bytes);
    }
    return nullptr;
}

// Tries the kinds in turn: a parsed document, a byte array, raw bytes, a string naming no asset,
// then an asset name. An asset is asked for as bytes before text, so a binary description is
// recognised by its magic bytes. Data of another kind throws.
BMFontFileType BMFont::guessType(const runtime::Dynamic& data) {
    if (auto document = system::QvAssetValue::as<pugi::xml_document>(data)) {
        const pugi::xml_node root = firstElement(*document);
        // A document without an element has no font to read.
        if (!root) throw runtime::Error("Invalid QvAngelCodeAsset: the XML document has no root element");
        BMFontFileType t;
        t.kind = BMFontFileType::Kind::XML;
        t.root = root;
        t.document = std::move(document);
        return t;
    }
    if (auto bytes = system::QvAssetValue::as<ByteArray>(data)) return fromBuffer(std::move(bytes));
    if (data.kind() == runtime::Dynamic::Kind::Bytes)
        return fromBuffer(std::make_shared<ByteArray>(data.asBytes()));
    if (const std::string* text = ownText(data)) return detectFromText(*text);
    if (data.isString()) {
        const std::string& name = data.asString();
        if (auto bytes = kit::utils::Assets::getBytes(name)) return fromBuffer(std::move(bytes));
        if (auto text = kit::utils::Assets::getText(name)) return detectFromText(std::move(*text));
        // A listed description whose file could not be had (the assets said why): no font to read.
        throw runtime::Error("The font description \"" + name + "\" cannot be read");
    }
    throw runtime::Error("Invalid QvAngelCodeAsset: " + data.toString());
}

// XML is chosen only when the text parses and has a root element. Other input becomes the text
// form without an error, even if it contains a '<', as a quoted font name might.
BMFontFileType BMFont::detectFromText(std::string text) {
    if (!mayHoldElement(text)) return textType(std::move(text));
    if (auto document = safeParseXML(text)) {
        if (const pugi::xml_node root = firstElement(*document)) {
            BMFontFileType t;
            t.kind = BMFontFileType::Kind::XML;
            t.root = root;
            t.document = std::move(document);
            return t;
        }
    }
    return textType(std::move(text));
}

std::shared_ptr<pugi::xml_document> BMFont::safeParseXML(const std::string& text) {
    try {
        return runtime::Xml::parse(text);
    } catch (const runtime::Xml::DepthError& e) {
        // Well-formed XML, so no text form either: read as text it would only lack its sections.
        throw runtime::Error("Invalid font data: " + e.message());
    } catch (const runtime::Error&) {
        return nullptr;
    }
}

// The size is tested before each byte is read, so a buffer shorter than three bytes answers false.
// The version byte after the magic is left to fromBytes.
bool BMFont::isValidBytes(const ByteArray& bytes) {
    const auto& raw = bytes.bytes();
    for (std::size_t i = 0; i < 3; ++i)
        if (i >= raw.size() || raw[i] != MAGIC[i]) return false;
    return true;
}

std::shared_ptr<BMFont> BMFont::fromText(const std::string& text) {
    std::optional<BMFontInfo> info;
    std::optional<BMFontCommon> common;
    std::vector<BMFontPage> pages;
    std::vector<BMFontChar> chars;
    std::vector<BMFontKerning> kernings;
    // Sized once: a large description otherwise moves every glyph read so far at each growth.
    std::size_t charLines = 0, kerningLines = 0;
    // Only line starts are compared. From elsewhere the index jumps to the next '\n' and the
    // loop's increment lands on the following line. The blank in "char " keeps the "chars " header
    // out of the count, which serves only to reserve room.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at != 0 && text[at - 1] != '\n') {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
            continue;
        }
        if (text.compare(at, 5, "char ") == 0) ++charLines;
        if (text.compare(at, 8, "kerning ") == 0) ++kerningLines;
    }
    chars.reserve(charLines);
    kernings.reserve(kerningLines);

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // "\r\n" ends a line like "\n"; a lone "\r" stays in its line.
        if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        // When the last line has no '\n', end is the text's size and start moves one past it,
        // which ends the loop. A final '\n' yields one more, empty line, skipped below.
        start = end + 1;
        if (line.empty()) continue;
        // A line without a blank, or one that begins with a blank, gets an empty tag and so
        // matches no section. Unknown tags are ignored too.
        const std::size_t blank = line.find(' ');
        const std::string_view tag =
            blank == std::string_view::npos ? std::string_view() : line.substr(0, blank);
        const std::string_view attributes =
            blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        if (tag == "info")
            info = BMFontInfo::fromText(attributes);
        else if (tag == "common")
            common = BMFontCommon::fromText(attributes);
        else if (tag == "page")
            pages.push_back(BMFontPage::fromText(attributes));
        else if (tag == "char")
            chars.push_back(BMFontChar::fromText(attributes));
        else if (tag == "kerning")
            kernings.push_back(BMFontKerning::fromText(attributes));
    }
    // No kerning lines leave the section unset, while pages and chars are passed on even when
    // empty. whyCutShort depends on that when it reads their sizes unchecked.
    std::optional<std::vector<BMFontKerning>> kept;
    if (!kernings.empty()) kept = std::move(kernings);
    return std::make_shared<BMFont>(std::move(info), std::move(common), std::move(pages), std::move(chars),
                                    std::move(kept));
}

// Answers a message when fewer entries were read than listed, else none. With "chars count=95" and
// 90 "char" lines it reports 90 of 95; more entries than listed pass. XML and binary input are not
// examined.
std::optional<std::string> BMFont::whyCutShort(const std::string& text) {
    if (detectFromText(text).kind != BMFontFileType::Kind::TEXT) return std::nullopt;
    const std::shared_ptr<BMFont> font = fromText(text);
    std::optional<std::size_t> charCount, kerningCount;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // A later header of the same kind replaces the earlier count. A trailing '\r' need not be
        // cut here, since listedCount stops at the first character that is no digit.
        if (line.rfind("chars ", 0) == 0) charCount = listedCount(line.substr(6));
        if (line.rfind("kernings ", 0) == 0) kerningCount = listedCount(line.substr(9));
    }
    const auto whole = [](std::size_t found, std::optional<std::size_t> listed,
                          const char* what) -> std::optional<std::string> {
        if (!listed || found >= *listed) return std::nullopt;
        return "Invalid font data: the description is cut short: it holds " + std::to_string(found) + " of its " +
               std::to_string(*listed) + " " + what;
    };
    if (auto why = whole(font->chars->size(), charCount, "characters")) return why;
    if (auto why = whole(font->kernings ? font->kernings->size() : 0, kerningCount, "kerning pairs")) return why;
    // The sign is tested before the cast, because a negative page count would become a huge
    // unsigned number and make the description look cut short.
    if (font->common && font->common->pages > 0)
        return whole(font->pages->size(), static_cast<std::size_t>(font->common->pages), "pages");
    return std::nullopt;
}

std::shared_ptr<BMFont> BMFont::fromXml(pugi::xml_node root) {
    const BMFontXml xml(root);
    const NodeAccess node = xml.node();
    BMFontInfo info = BMFontInfo::fromXml(node.get("info").xml());
    BMFontCommon common = BMFontCommon::fromXml(node.get("common").xml());
    std::vector<BMFontPage> pages = BMFontPage::listFromXml(node.get("pages").xml());
    std::vector<BMFontChar> chars = BMFontChar::listFromXml(node.get("chars").xml());
    std::optional<std::vector<BMFontKerning>> kernings;
    // Kernings are optional, so their presence is asked first; without the node the section stays
    // unset.
    if (xml.hasNode("kernings")) kernings = BMFontKerning::listFromXml(node.get("kernings").xml());
    return std::make_shared<BMFont>(std::move(info), std::move(common), std::move(pages), std::move(chars),
                                    std::move(kernings));
}

std::shared_ptr<BMFont> BMFont::fromBytes(const ByteArray& bytes) {
    // A reader of its own, so the caller's buffer keeps its position.
    ByteArray input(bytes.bytes());
    input.set_endian(kit::utils::Endian::LITTLE);
    // Reading the magic here also moves the reader past it, so the next byte is the version. A
    // version below 3 only logs a warning and reading goes on.
    for (const int expected : MAGIC) {
        const int found = static_cast<int>(input.readUnsignedByte());
        if (found != expected)
            throw runtime::Error("Invalid binary .fnt file. Found " + std::to_string(found) + ", expected " +
                                 std::to_string(expected));
    }
    if (input.readUnsignedByte() < 3)
        QvG::log->warn(
            "The BMFont parser is made to work on files with version 3. Using earlier versions can cause "
            "issues!");

    std::optional<BMFontInfo> info;
    std::optional<BMFontCommon> common;
    std::optional<std::vector<BMFontPage>> pages;
    std::optional<std::vector<BMFontChar>> chars;
    std::optional<std::vector<BMFontKerning>> kernings;
    // Each block opens with a type byte, and the byte after a finished block is taken as the next
    // type. The section readers must therefore consume their block exactly, its length field
    // included. A repeated block replaces the earlier one.
    while (input.get_position() < input.get_length()) {
        switch (input.readUnsignedByte()) {
            case 1:
                info = BMFontInfo::fromBytes(input);
                break;
            case 2:
                common = BMFontCommon::fromBytes(input);
                break;
            case 3:
                pages = BMFontPage::listFromBytes(input);
                break;
            case 4:
                chars = BMFontChar::listFromBytes(input);
                break;
            case 5:
                kernings = BMFontKerning::listFromBytes(input);
                break;
            default:
                break;
        }
    }
    return std::make_shared<BMFont>(std::move(info), std::move(common), std::move(pages), std::move(chars),
                                    std::move(kernings));
}

// Fills the given font in place and answers the same pointer. The three checks come first, so a
// missing section throws while the font is still unchanged.
std::shared_ptr<QvBitmapFont> BMFont::initBitmapFont(const std::shared_ptr<QvBitmapFont>& font) const {
    if (!info) throw runtime::Error("Invalid font data: the description has no info section");
    if (!common) throw runtime::Error("Invalid font data: the description has no common section");
    if (!chars) throw runtime::Error("Invalid font data: the description has no chars section");

    font->fontName = info->face;
    font->size = info->size;
    font->bold = info->bold;
    font->italic = info->italic;
    font->lineHeight = common->lineHeight;
    // Sized once: growing a table walks every glyph added so far, far apart in memory.
    font->charMap.reserve(font->charMap.size() + chars->size());
    font->charAdvance.reserve(font->charAdvance.size() + chars->size());
    font->framesByName.reserve(font->framesByName.size() + chars->size());
    font->frames.reserve(font->frames.size() + chars->size());
    for (const BMFontChar& c : *chars) {
        math::QvRect* rect = math::QvRect::weak(c.x, c.y, c.width, c.height);
        // Keeps the largest reach to the left as a positive number: from 0, an xoffset of -3 gives
        // 3, and a later xoffset of 2 leaves it at 3.
        font->minOffsetX = std::max(font->minOffsetX, runtime::wrapNeg(c.xoffset));
        // The weak rectangle has not been handed to addCharFrame yet, so it must go back to its
        // pool before the throw.
        if (c.id == -1) {
            rect->putWeak();
            throw runtime::Error("Invalid font data!");
        }
        font->addCharFrame(c.id, rect, math::QvPoint::weak(c.xoffset, c.yoffset), c.xadvance);
        // The space sets only the word gap. Other glyphs may raise the line height: with 32 so
        // far, a yoffset of 6 and height of 30 make it 36.
        if (c.id == QvBitmapFont::SPACE_CODE)
            font->spaceWidth = c.xadvance;
        else
            font->lineHeight = std::max(font->lineHeight, runtime::wrapAdd(c.yoffset, c.height));
    }
    if (kernings)
        for (const BMFontKerning& k : *kernings) font->addKerningPair(k.first, k.second, k.amount);
    font->updateSourceHeight();
    return font;
}

}  // namespace quorvane::graphics::frames::bmfont
