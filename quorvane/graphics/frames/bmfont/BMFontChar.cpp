#include "quorvane/graphics/frames/bmfont/BMFontChar.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

namespace quorvane::graphics::frames::bmfont {

BMFontChar BMFontChar::fromText(std::string_view attributes) {
    BMFontChar r;
    BMFontUtil::forEachAttribute(attributes, [&r](const std::string& key, const std::string& value) {
        if (key == "id")
            r.id = read::integer(value);
        else if (key == "x")
            r.x = read::integer(value);
        else if (key == "y")
            r.y = read::integer(value);
        else if (key == "width")
            r.width = read::integer(value);
        else if (key == "height")
            r.height = read::integer(value);
        else if (key == "xoffset")
            r.xoffset = read::integer(value);
        else if (key == "yoffset")
            r.yoffset = read::integer(value);
        else if (key == "xadvance")
            r.xadvance = read::integer(value);
        else if (key == "page")
            r.page = read::integer(value);
        else if (key == "chnl")
            r.chnl = read::integer(value);
        else if (key == "letter")
            r.letter = value;
        else
            read::warn("Unexpected font char attribute: " + key + "=" + value);
    });
    return r;
}

BMFontChar BMFontChar::fromXml(pugi::xml_node element) {
    const AttribAccess att = BMFontXml(element).att();
    BMFontChar r;
    r.id = att.int_("id");
    r.x = att.int_("x");
    r.y = att.int_("y");
    r.width = att.int_("width");
    r.height = att.int_("height");
    r.xoffset = att.intSafe("xoffset", 0);
    r.yoffset = att.intSafe("yoffset", 0);
    r.xadvance = att.intSafe("xadvance", 0);
    r.page = att.intSafe("page", -1);
    r.chnl = att.intSafe("chnl", -1);
    r.letter = att.stringSafe("letter", std::nullopt);
    return r;
}

std::vector<BMFontChar> BMFontChar::listFromXml(pugi::xml_node container) {
    std::vector<BMFontChar> out;
    for (const BMFontXml& c : BMFontXml(container).nodes("char")) out.push_back(fromXml(c.xml()));
    return out;
}

std::vector<BMFontChar> BMFontChar::listFromBytes(kit::utils::ByteArray& input) {
    std::vector<BMFontChar> out;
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
