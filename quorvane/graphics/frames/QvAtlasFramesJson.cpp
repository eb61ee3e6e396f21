/*
 * Reads JSON atlas descriptions through the same read and addEntry steps as the XML readers.
 * fromTexturePackerJson accepts the entries as an array or as an object keyed by name and passes
 * each to texturePackerHelper, which checks its parts and converts them into a region, source size
 * and offset. fromAseprite is the same path with durations switched on. An error thrown for one
 * entry makes read discard the whole collection.
 */
#include <string>

#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/QvJsonAsset.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"

namespace quorvane::graphics::frames {

using math::QvPoint;
using math::QvRect;

namespace {

// Absent, null or not a number: 0.
double number(const runtime::Dynamic& object, const char* key) {
    const runtime::Dynamic v = object.field(key);
    return v.isNumber() ? v.asFloat() : 0;
}

// An entry that is no object is treated like one lacking the key, so both end in the same error,
// which names the entry by its label.
const runtime::Dynamic needObject(const runtime::Dynamic& entry, const char* key, const std::string& label) {
    runtime::Dynamic v = entry.hasFields() ? entry.field(key) : runtime::Dynamic();
    if (!v.hasFields()) throw runtime::Error("The atlas entry " + label + " has no object \"" + key + "\"");
    return v;
}

}  // namespace

void QvAtlasFrames::texturePackerHelper(const std::optional<std::string>& frameName,
                                        const runtime::Dynamic& frameData, QvAtlasFrames& frames,
                                        bool useFrameDuration) {
    const std::string label = frameName ? "\"" + *frameName + "\"" : std::string("without a name");
    // Only a JSON boolean counts: "true" as text or 1 reads as not rotated. hasFields is tested
    // here because needObject has not yet vetted frameData.
    const bool rotated =
        frameData.hasFields() && frameData.field("rotated").isBool() && frameData.field("rotated").asBool();
    // All three objects are checked before anything is taken from a pool, so a throw leaves no
    // rectangle or point without an owner.
    const runtime::Dynamic frame = needObject(frameData, "frame", label);
    const double x = number(frame, "x"), y = number(frame, "y");
    const double w = number(frame, "w"), h = number(frame, "h");
    const runtime::Dynamic sourceSize = needObject(frameData, "sourceSize", label);
    const double sw = number(sourceSize, "w"), sh = number(sourceSize, "h");
    const runtime::Dynamic spriteSourceSize = needObject(frameData, "spriteSourceSize", label);
    const double ox = number(spriteSourceSize, "x"), oy = number(spriteSourceSize, "y");
    double duration = 0;
    if (useFrameDuration) {
        const runtime::Dynamic d = frameData.field("duration");
        // A duration of 100 becomes 0.1; one that is absent or not a number stays 0.
        if (d.isNumber()) duration = d.asFloat() / 1000;
    }
    // With w 40 and h 60 a rotated entry covers 60 × 40 in the sheet; the source size and offset
    // are passed on unswapped.
    frames.addEntry(rotated ? QvRect::get(x, y, h, w) : QvRect::get(x, y, w, h), QvPoint::get(sw, sh),
                    QvPoint::get(ox, oy), frameName, rotated ? -90 : 0, false, false, duration);
}

QvAtlasFrames::Ptr QvAtlasFrames::fromTexturePackerJson(const system::QvGraphicAsset& source,
                                                        const system::QvJsonAsset& description,
                                                        bool useFrameDuration) {
    return read(source, !description.value.isNull(), [&](QvAtlasFrames& atlas) {
        const runtime::Dynamic data = system::QvJsonAsset::getData(description);
        const runtime::Dynamic list = data.hasFields() ? data.field("frames") : runtime::Dynamic();
        // If "frames" is neither an array nor an object, no entry is added and the collection
        // stays empty.
        if (list.isArray()) {
            for (const runtime::Dynamic& entry : list.asArray()) {
                const runtime::Dynamic filename =
                    entry.hasFields() ? entry.field("filename") : runtime::Dynamic();
                // A null filename leaves the frame unnamed, whereas a value of another type is
                // turned into text.
                const std::optional<std::string> name =
                    filename.isNull() ? std::nullopt : std::optional<std::string>(filename.toString());
                texturePackerHelper(name, entry, atlas, useFrameDuration);
            }
        } else if (list.hasFields()) {
            for (const std::string& key : list.fieldNames())
                texturePackerHelper(key, list.field(key), atlas, useFrameDuration);
        }
    });
}

// The cached collection is shared with the plain JSON reader, so durations are kept only if this
// call is the one that first reads the graphic.
QvAtlasFrames::Ptr QvAtlasFrames::fromAseprite(const system::QvGraphicAsset& source,
                                               const system::QvJsonAsset& description) {
    return fromTexturePackerJson(source, description, true);
}

}  // namespace quorvane::graphics::frames
