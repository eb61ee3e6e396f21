/*
 * Reads line metrics, page layout and channel settings from each form of a font description. Text
 * and XML go through one attribute table, whose needs only the XML reader enforces. The binary
 * form is read field by field from the caller's input, whose position moves on with each read,
 * once the block size has been checked.
 */
#include "quorvane/graphics/frames/bmfont/BMFontCommon.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontFields.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"
#include "runtime/Error.h"

namespace quorvane::graphics::frames::bmfont {

namespace {

using CommonField = BMFontField<BMFontCommon>;

const CommonField kCommonFields[] = {
    {"lineHeight", &BMFontCommon::lineHeight, CommonField::REQUIRED},
    {"base", &BMFontCommon::base},
    {"scaleW", &BMFontCommon::scaleW, CommonField::WARN},
    {"scaleH", &BMFontCommon::scaleH, CommonField::WARN},
    {"pages", &BMFontCommon::pages},
    {"packed", &BMFontCommon::packed},
    {"alphaChnl", &BMFontCommon::alphaChnl},
    {"redChnl", &BMFontCommon::redChnl},
    {"greenChnl", &BMFontCommon::greenChnl},
    {"blueChnl", &BMFontCommon::blueChnl},
};

}  // namespace

BMFontCommon BMFontCommon::fromText(std::string_view attributes) {
    BMFontCommon r;
    readTextFields(r, attributes, kCommonFields);
    return r;
}

BMFontCommon BMFontCommon::fromXml(pugi::xml_node element) {
    BMFontCommon r;
    readXmlFields(r, BMFontXml(element).att(), kCommonFields);
    return r;
}

BMFontCommon BMFontCommon::fromBytes(kit::utils::ByteArray& input) {
    const int size = read::blockSize(input);
    // Five 2-byte values and five single bytes make 15. Checking first means that a block of
    // another length throws before any field is read.
    if (size != 15)
        throw runtime::Error("Invalid block size for common block. Expected 15 got " + std::to_string(size));
    BMFontCommon r;
    r.lineHeight = input.readShort();
    r.base = input.readShort();
    r.scaleW = input.readShort();
    r.scaleH = input.readShort();
    r.pages = input.readShort();
    // Only the bit of value 2 counts: a byte of 3 gives true, a byte of 1 gives false.
    r.packed = (input.readUnsignedByte() & 0x02) != 0;
    r.alphaChnl = static_cast<int>(input.readUnsignedByte());
    r.redChnl = static_cast<int>(input.readUnsignedByte());
    r.greenChnl = static_cast<int>(input.readUnsignedByte());
    r.blueChnl = static_cast<int>(input.readUnsignedByte());
    return r;
}

}  // namespace quorvane::graphics::frames::bmfont
