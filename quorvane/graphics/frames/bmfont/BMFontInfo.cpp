#include "quorvane/graphics/frames/bmfont/BMFontInfo.h"

#include "kit/errors/EOFError.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"
#include "runtime/Utf8.h"

namespace quorvane::graphics::frames::bmfont {

BMFontInfo BMFontInfo::fromText(std::string_view attributes) {
    BMFontInfo r;
    BMFontUtil::forEachAttribute(attributes, [&r](const std::string& key, const std::string& value) {
        if (key == "face")
            r.face = value;
        else if (key == "size")
            r.size = read::integer(value);
        else if (key == "bold")
            r.bold = read::flag(value);
        else if (key == "italic")
            r.italic = read::flag(value);
        else if (key == "charset")
            r.charset = value;
        else if (key == "unicode")
            r.unicode = read::flag(value);
        else if (key == "stretchH")
            r.stretchH = read::integer(value);
        else if (key == "smooth")
            r.smooth = read::flag(value);
        else if (key == "aa")
            r.aa = read::integer(value);
        else if (key == "padding")
            r.padding = BMFontPadding::fromString(value);
        else if (key == "spacing")
            r.spacing = BMFontSpacing::fromString(value);
        else if (key == "outline")
            r.outline = read::integer(value);
        else if (key == "fixedHeight")
            r.fixedHeight = read::flag(value);
    });
    return r;
}

BMFontInfo BMFontInfo::fromXml(pugi::xml_node element) {
    const BMFontXml xml(element);
    const AttribAccess att = xml.att();
    BMFontInfo r;
    r.face = att.string("face");
    r.size = att.int_("size");
    r.bold = att.boolSafe("bold", false);
    r.italic = att.boolSafe("italic", false);
    r.smooth = att.boolSafe("smooth", false);
    r.charset = att.stringSafe("charset", std::nullopt);
    r.unicode = att.boolSafe("unicode", false);
    r.stretchH = att.intSafe("stretchH", 100);
    r.aa = att.intSafe("aa", 1);
    r.outline = att.intSafe("outline", 0);
    r.fixedHeight = att.boolSafe("fixedHeight", false);
    if (xml.has("padding")) r.padding = BMFontPadding::fromString(att.string("padding"));
    if (xml.has("spacing")) r.spacing = BMFontSpacing::fromString(att.string("spacing"));
    return r;
}

BMFontInfo BMFontInfo::fromBytes(kit::utils::ByteArray& input) {
    const int size = read::blockSize(input);
    BMFontInfo r;
    r.size = input.readShort();
    const unsigned flags = input.readUnsignedByte();
    r.smooth = (flags & 0x80) != 0;
    r.unicode = (flags & 0x40) != 0;
    r.italic = (flags & 0x20) != 0;
    r.bold = (flags & 0x10) != 0;
    r.fixedHeight = (flags & 0x08) != 0;
    const unsigned charset = input.readUnsignedByte();
    r.charset = charset == 0 ? std::string() : runtime::utf8::encode(static_cast<char32_t>(charset));
    r.stretchH = static_cast<int>(input.readUnsignedShort());
    r.aa = static_cast<int>(input.readUnsignedByte());
    r.padding = BMFontPadding::fromBytes(input);
    r.spacing = BMFontSpacing::fromBytes(input);
    r.outline = static_cast<int>(input.readUnsignedByte());
    // The block has no room for the fixed part and a name's terminator.
    if (size < 15) throw kit::errors::EOFError("Info block size " + std::to_string(size) + " is below 15");
    r.face = input.readUTFBytes(static_cast<std::uint32_t>(size - 15));
    input.readByte();
    return r;
}

}  // namespace quorvane::graphics::frames::bmfont
