/*
 * Builds page records from a font description's text, XML or binary form. The text and XML readers
 * fill a default record through one shared field table, while the binary reader takes names
 * straight from a size-prefixed block.
 */
#include "quorvane/graphics/frames/bmfont/BMFontPage.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontFields.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

namespace quorvane::graphics::frames::bmfont {

namespace {

using PageField = BMFontField<BMFontPage>;

const PageField kPageFields[] = {
    {"id", &BMFontPage::id, PageField::REQUIRED},
    {"file", &BMFontPage::file, PageField::REQUIRED},
};

}  // namespace

BMFontPage BMFontPage::fromText(std::string_view attributes) {
    BMFontPage r;
    readTextFields(r, attributes, kPageFields, "page");
    return r;
}

BMFontPage BMFontPage::fromXml(pugi::xml_node element) {
    BMFontPage r;
    readXmlFields(r, BMFontXml(element).att(), kPageFields);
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
    // An empty block ends here, with only its size field consumed from the input.
    if (remaining < 1) return out;
    while (remaining > 0) {
        std::string name;
        for (unsigned byte = input.readUnsignedByte(); byte != 0; byte = input.readUnsignedByte())
            name.push_back(static_cast<char>(byte));
        // The extra 1 counts the terminator, which is not in the name: a 12-byte block holding
        // "a.png" and "b.png" leaves 6, then 0, and yields ids 0 and 1.
        remaining -= static_cast<int>(name.size()) + 1;
        out.push_back({static_cast<int>(out.size()), std::move(name)});
    }
    return out;
}

}  // namespace quorvane::graphics::frames::bmfont
