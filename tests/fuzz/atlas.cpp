// Atlas descriptions through all six readers (two XML, two JSON, two text forms), each over a fresh
// sheet: a collection or a runtime::Error. Every frame read is painted, clipped and bordered, and
// the collection bordered as a whole.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/QvJsonAsset.h"
#include "quorvane/system/QvXmlAsset.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/NoAssets.h"

using quorvane::QvG;
using quorvane::graphics::QvGraphic;
using quorvane::graphics::frames::QvAtlasFrames;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

namespace {

// Puts each frame through painting, clipping and bordering in turn, so the later steps work on a
// frame that was already painted. Errors are left to the caller's catch.
void useFrames(QvAtlasFrames& atlas) {
    auto target = std::make_shared<kit::display::BitmapData>(24, 24, true, 0);
    const kit::geom::Point at(2, 3);
    // Owned here: the border stays the caller's.
    QvRect* clip = QvRect::get(1, 1, 6, 5);
    QvPoint* border = QvPoint::get(1, 2);
    // Walks a copy of the list, whose iterators stay valid whatever the calls below do to the
    // atlas.
    for (const auto& frame : std::vector(atlas.frames)) {
        if (!frame) continue;
        frame->paint(target, &at, true);
        frame->paintRotatedAndFlipped(target, &at, 90, true, false, true);
        frame->clipTo(clip);
        frame->setBorderTo(border);
    }
    // Given back only after the loop, since every frame uses the same rectangle and point.
    clip->put();
    border->put();
    atlas.addBorder(QvPoint::weak(1, 1));
}

}  // namespace

QV_FUZZ_INITIALIZE(atlas) {
    // Runs once before the first input, so all inputs meet the same empty library.
    useNoAssets();
}

QV_FUZZ_TARGET(atlas) {
    // The input has no closing NUL, so it is copied by length; NUL bytes inside it are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Reader = std::function<QvAtlasFrames::Ptr(const std::shared_ptr<QvGraphic>&)>;
    // The readers hold text by reference and build the XML or JSON asset only when called, which
    // puts any error thrown while doing so inside the try below.
    const Reader readers[] = {
        [&](const auto& g) { return QvAtlasFrames::fromSparrow(g, quorvane::system::QvXmlAsset(text)); },
        [&](const auto& g) { return QvAtlasFrames::fromTexturePackerXml(g, quorvane::system::QvXmlAsset(text)); },
        [&](const auto& g) {
            return QvAtlasFrames::fromTexturePackerJson(g, quorvane::system::QvJsonAsset(text), true);
        },
        [&](const auto& g) { return QvAtlasFrames::fromAseprite(g, quorvane::system::QvJsonAsset(text)); },
        [&](const auto& g) { return QvAtlasFrames::fromSpriteSheetPacker(g, text); },
        [&](const auto& g) { return QvAtlasFrames::fromLibGdx(g, text); },
    };
    int n = 0;
    for (const Reader& read : readers) {
        // Each reader gets its own sheet and key, fuzz-atlas-0 to fuzz-atlas-5, so none starts
        // from frames that another has made.
        auto sheet = std::make_shared<kit::display::BitmapData>(32, 16, true, 0xFF406080u);
        auto graphic = QvGraphic::fromBitmapData(sheet, false, "fuzz-atlas-" + std::to_string(n++));
        try {
            // A null atlas is skipped. Only runtime::Error counts as a refusal; any other
            // exception leaves the function and stops the fuzzer.
            if (auto atlas = read(graphic)) useFrames(*atlas);
        } catch (const runtime::Error&) {
        }
    }
    // Reached after refusals too, because each error is caught inside the loop. The next input
    // uses the same six keys again.
    QvG::bitmap->reset();
    return 0;
}
