#include "quorvane/graphics/frames/bmfont/BMFontPage.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

namespace quorvane::graphics::frames::bmfont {

BMFontPage BMFontPage::fromText(std::string_view attributes) {
    BMFontPage r;
    BMFontUtil::forEachAttribute(attributes, [&r](const std::string& key, const std::string& value) {
        if (key == "id")
            r.id = read::integer(value);
        else if (key == "file")
            r.file = value;
        else
            read::warn("Unexpected font page attribute: " + key + "=" + value);
    });
    return r;
}

BMFontPage BMFontPage::fromXml(pugi::xml_node element) {
    const AttribAccess att = BMFontXml(element).att();
    BMFontPage r;
    r.id = att.int_("id");
    r.file = att.string("file");
    return r;
}

std::vector<BMFontPage> BMFontPage::listFromXml(pugi::xml_node container) {
    std::vector<BMFontPage> out;
    for (const BMFontXml& page : BMFontXml(container).nodes("page")) out.push_back(fromXml(page.xml()));
    return out;
}

std::vector<BMFontPage> BMFontPage::listFromBytes(kit::utils::ByteArray& input) {
    std::vector<BMFontPage> out;
    int remaining = read::blockSize(input);
    if (remaining < 1) return out;
    while (remaining > 0) {
        std::string name;
        for (unsigned byte = input.readUnsignedByte(); byte != 0; byte = input.readUnsignedByte())
            name.push_back(static_cast<char>(byte));
        remaining -= static_cast<int>(name.size()) + 1;
        out.push_back({static_cast<int>(out.size()), std::move(name)});
    }
    return out;
}

}  // namespace quorvane::graphics::frames::bmfont
