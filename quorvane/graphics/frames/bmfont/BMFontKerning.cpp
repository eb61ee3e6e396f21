#include "quorvane/graphics/frames/bmfont/BMFontKerning.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

namespace quorvane::graphics::frames::bmfont {

BMFontKerning BMFontKerning::fromText(std::string_view attributes) {
    BMFontKerning r{-1, -1, -1};
    BMFontUtil::forEachAttribute(attributes, [&r](const std::string& key, const std::string& value) {
        if (key == "first")
            r.first = read::integer(value);
        else if (key == "second")
            r.second = read::integer(value);
        else if (key == "amount")
            r.amount = read::integer(value);
    });
    return r;
}

BMFontKerning BMFontKerning::fromXml(pugi::xml_node element) {
    const AttribAccess att = BMFontXml(element).att();
    BMFontKerning r;
    r.first = att.int_("first");
    r.second = att.int_("second");
    r.amount = att.int_("amount");
    return r;
}

std::vector<BMFontKerning> BMFontKerning::listFromXml(pugi::xml_node container) {
    std::vector<BMFontKerning> out;
    for (const BMFontXml& k : BMFontXml(container).nodes("kerning")) out.push_back(fromXml(k.xml()));
    return out;
}

std::vector<BMFontKerning> BMFontKerning::listFromBytes(kit::utils::ByteArray& input) {
    std::vector<BMFontKerning> out;
    for (int remaining = read::blockSize(input); remaining > 0; remaining -= 10) {
        BMFontKerning k;
        k.first = input.readInt();
        k.second = input.readInt();
        k.amount = input.readShort();
        out.push_back(k);
    }
    return out;
}

}  // namespace quorvane::graphics::frames::bmfont
