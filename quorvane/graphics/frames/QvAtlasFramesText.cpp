/*
 * Builds sprite atlases from two line-based text descriptions. A description first goes through
 * descriptionLines, which takes it as literal text or as the id of a text asset and cuts it into
 * lines. Each factory hands read a callback that turns those lines into addEntry calls with a
 * sheet rectangle, an untrimmed size, an offset, a name and an angle. Numbers that are absent or
 * do not parse become 0 instead of stopping the import. The virtual input's atlas takes the same
 * route with text held in memory.
 */
#include <string>
#include <string_view>
#include <vector>

#include "kit/utils/ByteArray.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/system/GraphicVirtualInput.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/VirtualInputData.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "runtime/Std.h"

namespace quorvane::graphics::frames {

using math::QvPoint;
using math::QvRect;

namespace {

constexpr std::string_view kBlank = "\t\n\v\f\r ";

// Text made up only of blanks gives an empty string. Otherwise both ends are cut and inner blanks
// stay; last is the index of a kept character, hence the + 1.
std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlank);
    return std::string(s.substr(first, last - first + 1));
}

// Empty pieces are kept, so n separators give n + 1 pieces: "a==b" cut at '=' gives "a", "" and
// "b". Even an empty string gives one piece, which is why callers may read piece 0 unchecked.
std::vector<std::string> split(const std::string& s, char at) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto pos = s.find(at, start);
        out.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) return out;
        start = pos + 1;
    }
}

// The description text, or the text of the asset it names; trimmed, split at line feeds.
std::vector<std::string> descriptionLines(const std::string& description) {
    std::string text = description;
    auto& assets = *QvG::assets;
    if (assets.exists(description, std::string(system::frontEnds::QvAssetType::TEXT)))
        text = assets.getTextUnsafe(description, true).value_or(description);
    // Trimming the whole text before the split drops leading blank lines, which matters to
    // fromLibGdx because it finds its header by line index.
    return split(trim(text), '\n');
}

}  // namespace

// For "xy: 12, 34" the colon is at 2 and the comma at 6, so x is parsed from " 12" and y from "
// 34". A part that does not parse stays empty, and the caller supplies the 0.
QvAtlasFrames::Dimensions QvAtlasFrames::getDimensions(const std::string& line) {
    Dimensions d;
    const auto colon = line.find(':');
    const auto comma = line.find(',');
    const std::size_t from = colon == std::string::npos ? 0 : colon + 1;
    // A line without ":" reads from its start; one without "," has no y.
    const std::size_t to = comma == std::string::npos || comma < from ? std::string::npos : comma;
    d.x =
        runtime::Std::parseInt(std::string_view(line).substr(from, to == std::string::npos ? to : to - from));
    if (comma != std::string::npos) d.y = runtime::Std::parseInt(std::string_view(line).substr(comma + 1));
    return d;
}

QvAtlasFrames::Ptr QvAtlasFrames::fromSpriteSheetPacker(const system::QvGraphicAsset& source,
                                                        const std::optional<std::string>& description) {
    // The callback dereferences description unchecked, so it relies on being run only when the
    // flag passed here is true.
    return read(source, description.has_value(), [&](QvAtlasFrames& atlas) {
        for (const std::string& line : descriptionLines(*description)) {
            const auto pieces = split(line, '=');
            const std::string name = trim(pieces[0]);
            std::vector<std::string> fields;
            // "hero = 0 32 16 24" gives the name "hero" and a 16 by 24 rectangle at (0, 32).
            // Fields are one space apart, since a doubled space would count as an empty field and
            // shift those after it. Without "=" all four numbers are 0.
            if (pieces.size() > 1) fields = split(trim(pieces[1]), ' ');
            const auto field = [&](std::size_t i) {
                return i < fields.size() ? runtime::Std::parseInt(fields[i]).value_or(0) : 0;
            };
            const int x = field(0), y = field(1), w = field(2), h = field(3);
            // This form carries no trimming data, so the untrimmed size equals the rectangle's and
            // the offset is zero.
            atlas.addEntry(QvRect::get(x, y, w, h), QvPoint::get(w, h), QvPoint::get(), name, 0);
        }
    });
}

QvAtlasFrames::Ptr QvAtlasFrames::fromLibGdx(const system::QvGraphicAsset& source,
                                             const std::optional<std::string>& description) {
    return read(source, description.has_value(), [&](QvAtlasFrames& atlas) {
        const auto lines = descriptionLines(*description);
        // The header has four lines when the "repeat:" line is the fourth, otherwise five. A wrong
        // count would shift every record after it.
        const bool shortHeader = lines.size() >= 4 && lines[3].find("repeat:") != std::string::npos;
        const std::size_t header = shortHeader ? 4 : 5;
        // A record is seven lines: name, rotation, position, size, original size, offset and
        // index. With a five-line header and 19 lines, records start at 5 and 12; an incomplete
        // record at the end is left out.
        for (std::size_t i = header; i + 7 <= lines.size(); i += 7) {
            std::string name = lines[i];
            // A turned region is stored a quarter turn clockwise, as in the JSON and XML forms.
            const bool rotated = lines[i + 1].find("true") != std::string::npos;
            const int angle = rotated ? -90 : 0;
            const auto xy = getDimensions(lines[i + 2]);
            const auto size = getDimensions(lines[i + 3]);
            const auto orig = getDimensions(lines[i + 4]);
            const auto offset = getDimensions(lines[i + 5]);
            const std::string& indexLine = lines[i + 6];
            const auto colon = indexLine.find(':');
            std::optional<int> index;
            if (colon != std::string::npos) {
                const auto end = indexLine.find(':', colon + 1);
                index = runtime::Std::parseInt(std::string_view(indexLine).substr(
                    colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1));
            }
            // An index of -1 adds nothing, while 3 turns "walk" into "walk_3", so numbered regions
            // that share a name stay apart.
            if (index && *index != -1) name += "_" + std::to_string(*index);
            // In doubles: fields near the int limits would overflow the offset's difference. The size is
            // the region's upright size: a turned one stands h wide and w high in the sheet.
            const double w = size.x.value_or(0), h = size.y.value_or(0);
            const double sh = orig.y.value_or(0);
            const double x = xy.x.value_or(0), y = xy.y.value_or(0);
            // The y offset is turned from a distance to the bottom edge into one from the top: an
            // original height of 64, an offset of 10 and a region height of 40 give 64 - 10 - 40 =
            // 14.
            atlas.addEntry(rotated ? QvRect::get(x, y, h, w) : QvRect::get(x, y, w, h),
                           QvPoint::get(orig.x.value_or(0), sh),
                           QvPoint::get(offset.x.value_or(0), sh - offset.y.value_or(0) - h), name, angle);
        }
    });
}

}  // namespace quorvane::graphics::frames

namespace quorvane::graphics {

std::shared_ptr<frames::QvAtlasFrames> QvGraphic::get_atlasFrames() {
    return frames::QvAtlasFrames::findFrame(this);
}

}  // namespace quorvane::graphics

namespace quorvane::system {

std::shared_ptr<graphics::frames::QvAtlasFrames> QvAssets::getVirtualInputFrames() {
    auto bitmap = std::make_shared<GraphicVirtualInput>(0, 0);
    auto graphic = graphics::QvGraphic::fromBitmapData(bitmap, false, std::nullopt, true);
    VirtualInputData data;
    const auto bytes = data.data();
    // Built from the iterator pair, the string takes the full byte length and needs no terminating
    // zero.
    const std::string text(bytes.begin(), bytes.end());
    return graphics::frames::QvAtlasFrames::fromSpriteSheetPacker(graphic, text);
}

}  // namespace quorvane::system
