/*
 * Reads the face, size, style and glyph spacing of a font from its text, XML or binary form. Text
 * and XML share an attribute table, with padding and spacing handled beside it because they have
 * types of their own. The binary reader takes the fixed fields in order and then a name whose
 * length follows from the block size.
 */
#include "quorvane/graphics/frames/bmfont/BMFontInfo.h"

#include "kit/errors/EOFError.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontFields.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"
#include "runtime/Utf8.h"

namespace quorvane::graphics::frames::bmfont {

namespace {

using InfoField = BMFontField<BMFontInfo>;

// Padding and spacing are read apart: each is one attribute of several numbers.
const InfoField kInfoFields[] = {
    {"face", &BMFontInfo::face, InfoField::REQUIRED},
    {"size", &BMFontInfo::size, InfoField::REQUIRED},
    {"bold", &BMFontInfo::bold},
    {"italic", &BMFontInfo::italic},
    {"smooth", &BMFontInfo::smooth},
    {"charset", &BMFontInfo::charset},
    {"unicode", &BMFontInfo::unicode},
    {"stretchH", &BMFontInfo::stretchH},
    {"aa", &BMFontInfo::aa},
    {"outline", &BMFontInfo::outline},
    {"fixedHeight", &BMFontInfo::fixedHeight},
};

}  // namespace

BMFontInfo BMFontInfo::fromText(std::string_view attributes) {
    BMFontInfo r;
    readTextFields(r, attributes, kInfoFields, nullptr,
                   [&r](const std::string& key, const std::string& value) {
                       // Reached only for keys the table lacks, so a table entry of the same name
                       // would take the pair first.
                       if (key == "padding")
                           r.padding = BMFontPadding::fromString(value);
                       else if (key == "spacing")
                           r.spacing = BMFontSpacing::fromString(value);
                       // True marks the key as taken. With no name given for the log, any other
                       // key is dropped silently.
                       return key == "padding" || key == "spacing";
                   });
    return r;
}

BMFontInfo BMFontInfo::fromXml(pugi::xml_node element) {
    const BMFontXml xml(element);
    const AttribAccess att = xml.att();
    BMFontInfo r;
    readXmlFields(r, att, kInfoFields);
    // Asking first keeps the default padding when the attribute is absent; string() is the call
    // used for required attributes.
    if (xml.has("padding")) r.padding = BMFontPadding::fromString(att.string("padding"));
    if (xml.has("spacing")) r.spacing = BMFontSpacing::fromString(att.string("spacing"));
    return r;
}

BMFontInfo BMFontInfo::fromBytes(kit::utils::ByteArray& input) {
    const int size = read::blockSize(input);
    BMFontInfo r;
    r.size = input.readShort();
    const unsigned flags = input.readUnsignedByte();
    // Each style is one bit, so a flags byte of 0x90 means smooth and bold.
    r.smooth = (flags & 0x80) != 0;
    r.unicode = (flags & 0x40) != 0;
    r.italic = (flags & 0x20) != 0;
    r.bold = (flags & 0x10) != 0;
    r.fixedHeight = (flags & 0x08) != 0;
    const unsigned charset = input.readUnsignedByte();
    // Code 0 becomes an empty text instead of a NUL character; 65 becomes "A".
    r.charset = charset == 0 ? std::string() : runtime::utf8::encode(static_cast<char32_t>(charset));
    r.stretchH = static_cast<int>(input.readUnsignedShort());
    r.aa = static_cast<int>(input.readUnsignedByte());
    r.padding = BMFontPadding::fromBytes(input);
    r.spacing = BMFontSpacing::fromBytes(input);
    r.outline = static_cast<int>(input.readUnsignedByte());
    // The block has no room for the fixed part and a name's terminator.
    if (size < 15) throw kit::errors::EOFError("Info block size " + std::to_string(size) + " is below 15");
    // A size of 20 leaves 5 bytes for the name. The check has to come before this, as 14 - 15 cast
    // to unsigned would ask for 4294967295 bytes.
    r.face = input.readUTFBytes(static_cast<std::uint32_t>(size - 15));
    // Steps over the name's terminator, which the 15 includes, so that the next read starts after
    // it.
    input.readByte();
    return r;
}

}  // namespace quorvane::graphics::frames::bmfont
