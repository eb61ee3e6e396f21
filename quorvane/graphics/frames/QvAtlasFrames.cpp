/*
 * Reads XML atlas descriptions into frame collections, and merges, borders and destroys such
 * collections. Both XML readers pass a parse callback to read, which looks up the graphic, prefers
 * its cached collection and otherwise registers a new one before parsing. The callbacks turn each
 * element into a pooled rectangle and two points for addEntry, which takes charge of all three.
 * Merged collections share frame objects, so addAtlas records the borrowed frames and the graphics
 * it holds, and destroy relies on those records.
 */
#include "quorvane/graphics/frames/QvAtlasFrames.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <unordered_set>

#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/QvXmlAsset.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Error.h"
#include "runtime/Std.h"

namespace quorvane::graphics::frames {

using math::QvPoint;
using math::QvRect;

namespace {

// Text without a number counts as 0, and so does an absent attribute, whose value pugixml gives as
// an empty string.
int intRead(const char* text) { return runtime::Std::parseInt(text).value_or(0); }
double decimalRead(const char* text) { return runtime::Std::parseFloat(text); }

// The node is only a handle into the document, so the caller must keep doc alive while walking it.
// The root's own name is not checked.
pugi::xml_node rootOf(const std::shared_ptr<pugi::xml_document>& doc) {
    const pugi::xml_node root = doc->document_element();
    if (!root) throw runtime::Error("The atlas description holds no element");
    return root;
}

}  // namespace

QvAtlasFrames::QvAtlasFrames(QvGraphic* parent, QvPoint* border)
    : QvFramesCollection(parent, QvFrameCollectionType::ATLAS, border) {}

QvAtlasFrames::Ptr QvAtlasFrames::make(QvGraphic* parent, QvPoint* border) {
    return makeRegistered<QvAtlasFrames>(parent, border);
}

QvAtlasFrames::Ptr QvAtlasFrames::findFrame(QvGraphic* graphic, QvPoint* border) {
    if (!graphic) return nullptr;
    // The coordinates are copied out before putWeak, because a point back in its pool may be
    // handed out again and rewritten.
    const double bx = border ? border->x : 0, by = border ? border->y : 0;
    if (border) border->putWeak();
    const auto list = graphic->getFramesCollections(QvFrameCollectionType::ATLAS);
    for (const auto& collection : *list) {
        auto atlas = std::dynamic_pointer_cast<QvAtlasFrames>(collection);
        if (atlas && atlas->border && math::QvMath::equal(atlas->border->x, bx) &&
            math::QvMath::equal(atlas->border->y, by))
            return atlas;
    }
    return nullptr;
}

QvAtlasFrames::Ptr QvAtlasFrames::read(const system::QvGraphicAsset& source, bool hasDescription,
                                       const std::function<void(QvAtlasFrames&)>& parse) {
    const auto graphic = QvG::bitmap->add(source);
    if (!graphic) return nullptr;
    // The cache is asked before the description is checked, so a null description still gets the
    // collection read earlier for this graphic.
    if (auto cached = findFrame(graphic.get())) return cached;
    if (!hasDescription) return nullptr;
    // make registers the collection before any entry is read, which is why a failing parse has to
    // undo the registration.
    auto atlas = make(graphic.get());
    try {
        parse(*atlas);
    } catch (...) {
        // A half-read collection must not become the graphic's cached answer.
        atlas->discard();
        throw;
    }
    return atlas;
}

// The caller must hold its own pointer, as read does: self lives only for the erase, and destroy
// still runs on this object afterwards.
void QvAtlasFrames::discard() {
    if (parent && parent->frameCollections) {
        const auto list = parent->getFramesCollections(QvFrameCollectionType::ATLAS);
        const auto self = shared_from_this();
        list->erase(std::remove(list->begin(), list->end(), self), list->end());
    }
    destroy();
}

void QvAtlasFrames::addEntry(QvRect* rect, QvPoint* sourceSize, QvPoint* offset,
                             const std::optional<std::string>& name, int angle, bool flipX, bool flipY,
                             double duration) {
    // The first entry under a name wins; entries without a name skip this test, so several of them
    // can be added.
    if (name && exists(*name)) {
        // The entry's rectangle and points were made for it and are handed over here: a name
        // already taken leaves them to nobody.
        rect->put();
        sourceSize->put();
        offset->put();
        return;
    }
    addAtlasFrame(rect, sourceSize, offset, name, angle, flipX, flipY, duration);
}

QvAtlasFrames::Ptr QvAtlasFrames::fromSparrow(const system::QvGraphicAsset& source,
                                              const system::QvXmlAsset& description) {
    return read(source, !description.value.isNull(), [&](QvAtlasFrames& atlas) {
        const auto doc = system::QvXmlAsset::getXml(description);
        if (!doc) throw runtime::Error("The atlas description is no XML document");
        // Empty frames are not found by name, yet their names are taken: a name is listed once.
        std::unordered_set<std::string> emptyNames;
        for (const pugi::xml_node entry : rootOf(doc).children("SubTexture")) {
            if (!entry.attribute("width") && entry.attribute("w"))
                throw runtime::Error("Sparrow v1 is not supported, use Sparrow v2");
            // A missing required attribute throws out of the parse callback, so read discards the
            // whole collection, not just this entry.
            const auto need = [&](const char* name) {
                const pugi::xml_attribute a = entry.attribute(name);
                if (!a) throw runtime::Error(std::string(entry.name()) + " is missing attribute " + name);
                return a.value();
            };
            const std::string name = need("name");
            // frameX alone decides that a frame is trimmed; the other three frame attributes are
            // then required.
            const bool trimmed = static_cast<bool>(entry.attribute("frameX"));
            // Only the exact text "true" counts; "True", "1" or an absent attribute reads as
            // false.
            const auto flag = [&](const char* attr) {
                return std::string(entry.attribute(attr).value()) == "true";
            };
            const bool rotated = flag("rotated");
            const bool flipX = flag("flipX");
            const bool flipY = flag("flipY");
            const double x = decimalRead(need("x"));
            const double y = decimalRead(need("y"));
            const double w = decimalRead(need("width"));
            const double h = decimalRead(need("height"));
            double bx = 0, by = 0, bw = w, bh = h;
            if (trimmed) {
                bx = intRead(need("frameX"));
                by = intRead(need("frameY"));
                bw = intRead(need("frameWidth"));
                bh = intRead(need("frameHeight"));
            }
            const int angle = rotated ? -90 : 0;
            // Tested after the attributes are read, so even a repeated entry must be well formed.
            if (atlas.exists(name) || emptyNames.count(name)) continue;
            if (w != 0 && h != 0) {
                // An untrimmed turned region of 30 × 50 in the sheet has an upright source size of
                // 50 × 30. A trimmed entry's frameWidth and frameHeight are used unswapped.
                const bool swap = rotated && !trimmed;
                // frameX and frameY have the opposite sign to the offset: a frameX of -4 becomes
                // an offset of 4.
                atlas.addEntry(QvRect::get(x, y, w, h), QvPoint::get(swap ? bh : bw, swap ? bw : bh),
                               QvPoint::get(-bx, -by), name, angle, flipX, flipY);
            } else {
                // A region with a zero side becomes an empty frame; without trim data it gets a
                // source size of 1 × 1 instead of one with a zero side.
                if (!trimmed) bw = bh = 1;
                const auto frame = atlas.addEmptyFrame(util::pooled(QvRect::get(bx, by, bw, bh)).get());
                frame->name = name;
                frame->offset->set(-bx, -by);
                emptyNames.insert(name);
            }
        }
    });
}

QvAtlasFrames::Ptr QvAtlasFrames::fromTexturePackerXml(const system::QvGraphicAsset& source,
                                                       const system::QvXmlAsset& description) {
    return read(source, !description.value.isNull(), [&](QvAtlasFrames& atlas) {
        const auto doc = system::QvXmlAsset::getXml(description);
        if (!doc) throw runtime::Error("The atlas description is no XML document");
        for (const pugi::xml_node entry : rootOf(doc).children()) {
            // Comments and text between the elements are children too in pugixml and carry no
            // frame.
            if (entry.type() != pugi::node_element) continue;
            const pugi::xml_attribute n = entry.attribute("n");
            // A missing n stays unset instead of becoming an empty name, so that unnamed entries
            // do not count as duplicates of one another.
            const std::optional<std::string> name = n ? std::optional<std::string>(n.value()) : std::nullopt;
            const auto num = [&](const char* attr) { return intRead(entry.attribute(attr).value()); };
            const bool trimmed = entry.attribute("oX") || entry.attribute("oY");
            const bool rotated = std::string(entry.attribute("r").value()) == "y";
            // w and h are the frame's upright size: a turned frame stands h wide and w high in the sheet.
            const double w = num("w"), h = num("h");
            // A turned entry with w 40 and h 60 covers 60 × 40 in the sheet, while its untrimmed
            // source size stays 40 × 60.
            atlas.addEntry(
                rotated ? QvRect::get(num("x"), num("y"), h, w) : QvRect::get(num("x"), num("y"), w, h),
                trimmed ? QvPoint::get(num("oW"), num("oH")) : QvPoint::get(w, h),
                trimmed ? QvPoint::get(num("oX"), num("oY")) : QvPoint::get(), name, rotated ? -90 : 0);
        }
    });
}

QvAtlasFrames& QvAtlasFrames::addAtlas(QvAtlasFrames& other, bool overwriteHash) {
    // A copy: adding a collection to itself must not walk a growing list.
    const auto taken = other.frames;
    // Remembers which frames were here before the merge, so that adding a collection to itself
    // does not mark its own frames as borrowed.
    std::unordered_set<const QvFrame*> listed;
    for (const auto& f : frames) listed.insert(f.get());
    for (const auto& frame : taken) {
        if (!frame) continue;
        // A frame is borrowed only if pushFrame answers that very object; any other answer means
        // it was not taken over.
        if (pushFrame(frame, overwriteHash) == frame && !listed.count(frame.get()))
            borrowed_.insert(frame.get());
    }
    if (other.parent) {
        const auto graphic = other.parent->shared_from_this();
        // Each graphic is listed and counted once, however often its collections are merged, to
        // match the single decrement in destroy.
        if (std::find(usedGraphics.begin(), usedGraphics.end(), graphic) == usedGraphics.end()) {
            usedGraphics.push_back(graphic);
            graphic->incrementUseCount();
        }
    }
    return *this;
}

// Both sources' frames are borrowed by the fresh collection, so destroying it leaves them intact.
// This collection's frames go in first, so overwriteHash settles only what happens when the
// other's names clash.
QvAtlasFrames::Ptr QvAtlasFrames::concat(QvAtlasFrames& other, bool overwriteHash) {
    auto result = make(parent);
    result->addAtlas(*this, false);
    result->addAtlas(other, overwriteHash);
    return result;
}

std::shared_ptr<QvFramesCollection> QvAtlasFrames::addBorder(QvPoint* given) {
    const double gx = given->x, gy = given->y;
    // Borders add up: a collection with border (1, 1) given (2, 0) is looked up and stored under
    // (3, 1), while each frame's setBorderTo receives only the added (2, 0).
    const double cx = (border ? border->x : 0) + gx, cy = (border ? border->y : 0) + gy;
    if (auto found = findFrame(parent, QvPoint::weak(cx, cy))) {
        given->putWeak();
        return found;
    }
    auto result = make(parent, QvPoint::get(cx, cy));
    const auto inset = util::pooled(QvPoint::get(gx, gy));
    for (const auto& frame : frames)
        if (frame) result->pushFrame(frame->setBorderTo(inset.get()));
    given->putWeak();
    return result;
}

void QvAtlasFrames::destroy() {
    // The entry leaves the list before its count drops, so a nested or repeated destroy cannot
    // give it back twice; the local pointer keeps the graphic alive through the call.
    while (!usedGraphics.empty()) {
        const auto graphic = usedGraphics.front();
        usedGraphics.erase(usedGraphics.begin());
        graphic->decrementUseCount();
    }
    // Borrowed frames must be out of the list before the base class destroys what remains, or the
    // collections that made them would be left with destroyed frames.
    if (!borrowed_.empty()) {
        frames.erase(std::remove_if(frames.begin(), frames.end(),
                                    [&](const FramePtr& f) { return f && borrowed_.count(f.get()); }),
                     frames.end());
        borrowed_.clear();
    }
    QvFramesCollection::destroy();
}

}  // namespace quorvane::graphics::frames
