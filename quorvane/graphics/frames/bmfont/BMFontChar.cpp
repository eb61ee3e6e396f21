/*
 * Builds glyph records from the three forms of a font description. The text and XML readers share
 * one table tying attribute names to fields, while the binary reader takes fields by position and
 * so depends on the order of its reads. Each starts from a default record, so whatever a form
 * leaves out keeps its starting value.
 */
#include "quorvane/graphics/frames/bmfont/BMFontChar.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontFields.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

namespace quorvane::graphics::frames::bmfont {

namespace {

using CharField = BMFontField<BMFontChar>;

// REQUIRED binds the XML reader alone; a text line without an id still yields a glyph, with id -1.
const CharField kCharFields[] = {
    {"id", &BMFontChar::id, CharField::REQUIRED},
    {"x", &BMFontChar::x, CharField::REQUIRED},
    {"y", &BMFontChar::y, CharField::REQUIRED},
    {"width", &BMFontChar::width, CharField::REQUIRED},
    {"height", &BMFontChar::height, CharField::REQUIRED},
    {"xoffset", &BMFontChar::xoffset},
    {"yoffset", &BMFontChar::yoffset},
    {"xadvance", &BMFontChar::xadvance},
    {"page", &BMFontChar::page},
    {"chnl", &BMFontChar::chnl},
    {"letter", &BMFontChar::letter},
};

}  // namespace

BMFontChar BMFontChar::fromText(std::string_view attributes) {
    BMFontChar r;
    readTextFields(r, attributes, kCharFields, "char");
    return r;
}

BMFontChar BMFontChar::fromXml(pugi::xml_node element) {
    BMFontChar r;
    readXmlFields(r, BMFontXml(element).att(), kCharFields);
    return r;
}

std::vector<BMFontChar> BMFontChar::listFromXml(pugi::xml_node container) {
    std::vector<BMFontChar> out;
    for (const BMFontXml& c : BMFontXml(container).nodes("char")) out.push_back(fromXml(c.xml()));
    return out;
}

std::vector<BMFontChar> BMFontChar::listFromBytes(kit::utils::ByteArray& input) {
    std::vector<BMFontChar> out;
    // Each pass consumes 4 bytes of id, seven 2-byte fields and two single bytes, 20 in all, so a
    // size of 40 gives two glyphs and a size of 0 an empty list.
    for (int remaining = read::blockSize(input); remaining > 0; remaining -= 20) {
        BMFontChar c;
        c.id = input.readInt();
        c.x = input.readShort();
        c.y = input.readShort();
        c.width = input.readShort();
        c.height = input.readShort();
        c.xoffset = input.readShort();
        c.yoffset = input.readShort();
        c.xadvance = input.readShort();
        c.page = static_cast<int>(input.readUnsignedByte());
        c.chnl = static_cast<int>(input.readUnsignedByte());
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace quorvane::graphics::frames::bmfont
