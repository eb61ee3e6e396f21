#include "quorvane/graphics/frames/bmfont/BMFontCommon.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"
#include "runtime/Error.h"

namespace quorvane::graphics::frames::bmfont {

BMFontCommon BMFontCommon::fromText(std::string_view attributes) {
    BMFontCommon r;
    BMFontUtil::forEachAttribute(attributes, [&r](const std::string& key, const std::string& value) {
        if (key == "lineHeight")
            r.lineHeight = read::integer(value);
        else if (key == "base")
            r.base = read::integer(value);
        else if (key == "scaleW")
            r.scaleW = read::integer(value);
        else if (key == "scaleH")
            r.scaleH = read::integer(value);
        else if (key == "pages")
            r.pages = read::integer(value);
        else if (key == "packed")
            r.packed = read::flag(value);
        else if (key == "alphaChnl")
            r.alphaChnl = read::integer(value);
        else if (key == "redChnl")
            r.redChnl = read::integer(value);
        else if (key == "greenChnl")
            r.greenChnl = read::integer(value);
        else if (key == "blueChnl")
            r.blueChnl = read::integer(value);
    });
    return r;
}

BMFontCommon BMFontCommon::fromXml(pugi::xml_node element) {
    const AttribAccess att = BMFontXml(element).att();
    BMFontCommon r;
    r.lineHeight = att.int_("lineHeight");
    r.base = att.intSafe("base", -1);
    r.scaleW = att.intWarn("scaleW", 1);
    r.scaleH = att.intWarn("scaleH", 1);
    r.pages = att.intSafe("pages", 0);
    r.packed = att.boolSafe("packed", false);
    r.alphaChnl = att.intSafe("alphaChnl", 0);
    r.redChnl = att.intSafe("redChnl", 0);
    r.greenChnl = att.intSafe("greenChnl", 0);
    r.blueChnl = att.intSafe("blueChnl", 0);
    return r;
}

BMFontCommon BMFontCommon::fromBytes(kit::utils::ByteArray& input) {
    const int size = read::blockSize(input);
    if (size != 15)
        throw runtime::Error("Invalid block size for common block. Expected 15 got " + std::to_string(size));
    BMFontCommon r;
    r.lineHeight = input.readShort();
    r.base = input.readShort();
    r.scaleW = input.readShort();
    r.scaleH = input.readShort();
    r.pages = input.readShort();
    r.packed = (input.readUnsignedByte() & 0x02) != 0;
    r.alphaChnl = static_cast<int>(input.readUnsignedByte());
    r.redChnl = static_cast<int>(input.readUnsignedByte());
    r.greenChnl = static_cast<int>(input.readUnsignedByte());
    r.blueChnl = static_cast<int>(input.readUnsignedByte());
    return r;
}

}  // namespace quorvane::graphics::frames::bmfont
