/*
 * Builds kerning pairs from the three forms of a font description. Text and XML match attributes
 * by name through one table, while the binary reader relies on the fixed order of fields in each
 * record.
 */
#include "quorvane/graphics/frames/bmfont/BMFontKerning.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontFields.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

namespace quorvane::graphics::frames::bmfont {

namespace {

using KerningField = BMFontField<BMFontKerning>;

const KerningField kKerningFields[] = {
    {"first", &BMFontKerning::first, KerningField::REQUIRED},
    {"second", &BMFontKerning::second, KerningField::REQUIRED},
    {"amount", &BMFontKerning::amount, KerningField::REQUIRED},
};

}  // namespace

BMFontKerning BMFontKerning::fromText(std::string_view attributes) {
    // Sets amount to -1 over the struct's default of 0, so a text line lacking that key differs
    // from an XML or binary pair's start.
    BMFontKerning r{-1, -1, -1};
    readTextFields(r, attributes, kKerningFields);
    return r;
}

BMFontKerning BMFontKerning::fromXml(pugi::xml_node element) {
    BMFontKerning r;
    readXmlFields(r, BMFontXml(element).att(), kKerningFields);
    return r;
}

std::vector<BMFontKerning> BMFontKerning::listFromXml(pugi::xml_node container) {
    std::vector<BMFontKerning> out;
    for (const BMFontXml& k : BMFontXml(container).nodes("kerning")) out.push_back(fromXml(k.xml()));
    return out;
}

std::vector<BMFontKerning> BMFontKerning::listFromBytes(kit::utils::ByteArray& input) {
    std::vector<BMFontKerning> out;
    // Two 4-byte codes and a 2-byte amount make 10 bytes, so a size of 30 gives three pairs and a
    // size of 0 none.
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
