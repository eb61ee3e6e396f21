/*
 * Keeps the frames cut from one graphic in an ordered list, with a map from name to frame beside
 * it. Rectangles pass through checkFrame, which clips them to the graphic, and then pushFrame,
 * which keeps list and map in step; empty frames skip both and go straight into the list. Name and
 * prefix lookups read the map, index lookups read the list, and the two can differ once a name is
 * repeated. The offset and duration setters write to the shared frame itself, so its other holders
 * see the change.
 */
#include "quorvane/graphics/frames/QvFramesCollection.h"

#include <cmath>

#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Error.h"

namespace quorvane::graphics::frames {

using math::QvPoint;
using math::QvRect;

namespace {

// Raised to 0 when below, lowered to the limit when above; a NaN edge counts as 0.
double clampEdge(double value, double limit) {
    // NaN compares false with everything, so without the isnan test it would pass both range
    // checks and come out unchanged.
    if (std::isnan(value) || value < 0) value = 0;
    if (value > limit) value = limit;
    return value;
}

}  // namespace

std::shared_ptr<QvFramesCollection> QvFramesCollection::make(QvGraphic* parent,
                                                             std::optional<QvFrameCollectionType> type,
                                                             QvPoint* border) {
    return makeRegistered<QvFramesCollection>(parent, std::move(type), border);
}

QvFramesCollection::QvFramesCollection(QvGraphic* parent, std::optional<QvFrameCollectionType> type,
                                       QvPoint* border)
    : parent(parent), type(std::move(type)), border(border ? border : QvPoint::get()) {}

// Frames may outlive the collection in their holders; each gives its pooled parts back itself.
QvFramesCollection::~QvFramesCollection() { util::QvDestroyUtil::put(border); }

// shared_from_this needs a shared_ptr that already owns the object, so this cannot run from the
// constructor. makeRegistered calls it right after wrapping the new collection.
void QvFramesCollection::registerWithParent() {
    if (parent) parent->addFrameCollection(shared_from_this());
}

QvFramesCollection::FrameMap& QvFramesCollection::set_framesHash(FrameMap value) {
    return framesByName = std::move(value);
}

// Callers must go on with the returned frame: when the name is taken, the one passed in is neither
// listed nor given its matrices, and the stored one comes back instead.
QvFramesCollection::FramePtr QvFramesCollection::pushFrame(FramePtr frame, bool allowDuplicates) {
    const std::optional<std::string> name = frame->name;
    if (name && !allowDuplicates) {
        if (const auto it = framesByName.find(*name); it != framesByName.end()) return it->second;
    }
    frames.push_back(frame);
    frame->cacheFrameMatrix();
    // With duplicates allowed this replaces the map entry while the older frame stays in the list.
    // From then on getByName finds the new frame and getIndexByName still finds the old one.
    if (name) framesByName[*name] = frame;
    return frame;
}

QvFramesCollection::FramePtr QvFramesCollection::addSpriteSheetFrame(QvRect* region) {
    // The numbers must be copied before putWeak, since a region handed back to its pool may be
    // reused. The copy then becomes the frame's own rectangle.
    QvRect* copy = QvRect::get()->copyFrom(region);
    region->putWeak();
    auto frame = std::make_shared<QvFrame>(parent);
    // checkFrame clips the copy in place, so the source size read next is the clipped one. On a
    // graphic 100 wide, a region at x 90 with width 32 gives a frame and source size 10 wide.
    frame->set_frame(checkFrame(copy));
    frame->sourceSize->set(copy->width, copy->height);
    frame->offset->set(0, 0);
    return pushFrame(frame);
}

QvFramesCollection::FramePtr QvFramesCollection::addAtlasFrame(QvRect* frameRect, QvPoint* sourceSize,
                                                               QvPoint* offset,
                                                               const std::optional<std::string>& name,
                                                               int angle, bool flipX, bool flipY,
                                                               double duration) {
    // This test comes before anything is built or released, which is what leaves the rectangle and
    // both points untouched in the caller's hands when the name is taken.
    if (name) {
        if (const auto it = framesByName.find(*name); it != framesByName.end()) return it->second;
    }
    auto frame = std::make_shared<QvFrame>(parent, angle, flipX, flipY, duration);
    frame->name = name;
    // The source size comes from the argument and not from the rectangle, so a frame packed
    // without its blank margins still knows its full size.
    frame->sourceSize->set(sourceSize->x, sourceSize->y);
    frame->offset->set(offset->x, offset->y);
    frame->set_frame(checkFrame(frameRect, name));
    // Both points were read above and can go back now; the rectangle stays out, because the frame
    // holds it.
    util::QvDestroyUtil::put(sourceSize);
    util::QvDestroyUtil::put(offset);
    return pushFrame(frame);
}

QvFramesCollection::FramePtr QvFramesCollection::addEmptyFrame(QvRect* size) {
    auto frame = std::make_shared<QvFrame>(parent);
    frame->type = QvFrameType::EMPTY_FRAME;
    // The rectangle is all zeros and the size lives in sourceSize alone, which is why a search for
    // an empty frame has to compare sourceSize.
    frame->set_frame(QvRect::get(0, 0, 0, 0));
    frame->sourceSize->set(size->width, size->height);
    frames.push_back(frame);
    return frame;
}

// Clamps the four edges and derives the size from them, so a part outside the graphic shortens the
// frame instead of shifting it. At x -10 with width 30 on a graphic 100 wide, the edges -10 and 20
// become 0 and 20, leaving width 20. Without a graphic both limits are 0 and nothing is left. A
// rectangle with no area is still returned after the warning.
QvRect* QvFramesCollection::checkFrame(QvRect* frame, const std::optional<std::string>& name) {
    const double w = parent ? parent->width : 0;
    const double h = parent ? parent->height : 0;
    const double x0 = frame->x, y0 = frame->y;
    const double x = clampEdge(x0, w);
    const double y = clampEdge(y0, h);
    const double right = clampEdge(x0 + frame->width, w);
    const double bottom = clampEdge(y0 + frame->height, h);
    frame->set(x, y, right - x, bottom - y);
    if (frame->width <= 0 || frame->height <= 0)
        QvG::log->warn("The frame " + name.value_or("null") +
                       " has incorrect data and results in an image with the size of (0, 0)");
    return frame;
}

QvFramesCollection::FramePtr QvFramesCollection::getByName(const std::string& name) const {
    const auto it = framesByName.find(name);
    return it == framesByName.end() ? nullptr : it->second;
}

bool QvFramesCollection::exists(const std::string& name) const { return framesByName.count(name) != 0; }

QvFramesCollection::FramePtr QvFramesCollection::getByIndex(int index) const {
    // The negative test must come before the cast to an unsigned type, which would turn -1 into a
    // huge index.
    if (index < 0 || index >= get_numFrames()) return nullptr;
    return frames[static_cast<std::size_t>(index)];
}

int QvFramesCollection::getIndexByName(const std::optional<std::string>& name) const {
    // Walks the list and not the map, so a repeated name gives the oldest frame. Two absent names
    // compare equal, which is how an unnamed frame is found.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i] && frames[i]->name == name) return static_cast<int>(i);
    return -1;
}

int QvFramesCollection::getFrameIndex(const QvFrame* frame) const {
    // Compares addresses, so another frame with the same name or rectangle does not match.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].get() == frame) return static_cast<int>(i);
    return -1;
}

std::vector<QvFramesCollection::FramePtr> QvFramesCollection::getAllByPrefix(
    const std::string& prefix) const {
    std::vector<FramePtr> result;
    // rfind with start position 0 can match at the very beginning or nowhere, which makes it a
    // prefix test that does not scan the rest of the name.
    for (const auto& [name, frame] : framesByName)
        if (name.rfind(prefix, 0) == 0) result.push_back(frame);
    return result;
}

void QvFramesCollection::forEachByPrefix(const std::string& prefix,
                                         const std::function<void(const FramePtr&)>& action, bool warnIfEmpty,
                                         const std::optional<std::string>& warningMsg) {
    bool found = false;
    // Iterates over a separate vector of shared pointers, so the action may add or remove frames
    // without disturbing the loop.
    for (const FramePtr& frame : getAllByPrefix(prefix)) {
        found = true;
        action(frame);
    }
    if (!found && warnIfEmpty)
        QvG::log->warn(warningMsg.value_or("no frames found with the prefix \"" + prefix + "\""));
}

void QvFramesCollection::setFrameOffset(const std::string& name, double x, double y) {
    if (const FramePtr frame = getByName(name))
        frame->offset->set(x, y);
    else
        QvG::log->warn("No frame called " + name);
}

void QvFramesCollection::addFrameOffset(const std::string& name, double x, double y) {
    // Adds to the present offset: (3, 4) moved by (2, -1) becomes (5, 3).
    if (const FramePtr frame = getByName(name))
        frame->offset->set(frame->offset->x + x, frame->offset->y + y);
    else
        QvG::log->warn("No frame called " + name);
}

void QvFramesCollection::setFrameDuration(const std::string& name, double duration) {
    if (const FramePtr frame = getByName(name))
        frame->duration = duration;
    else
        QvG::log->warn("No frame called " + name);
}

void QvFramesCollection::setFramesOffsetByPrefix(const std::string& prefix, double x, double y,
                                                 bool warnIfEmpty) {
    forEachByPrefix(
        prefix, [&](const FramePtr& frame) { frame->offset->set(x, y); }, warnIfEmpty);
}

void QvFramesCollection::addFramesOffsetByPrefix(const std::string& prefix, double x, double y,
                                                 bool warnIfEmpty) {
    forEachByPrefix(
        prefix,
        [&](const FramePtr& frame) { frame->offset->set(frame->offset->x + x, frame->offset->y + y); },
        warnIfEmpty);
}

std::shared_ptr<QvFramesCollection> QvFramesCollection::addBorder(QvPoint*) {
    throw runtime::Error("To be overriden in subclasses");
}

std::string QvFramesCollection::toString() const {
    std::string list = "[";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) list += ",";
        list += frames[i] ? frames[i]->toString() : "null";
    }
    list += "]";
    return util::QvStringUtil::getDebugString(
        {util::LabelValuePair::weak("frames", list),
         util::LabelValuePair::weak("type", type ? type->toString() : std::string("null"))});
}

void QvFramesCollection::destroy() {
    // Clearing the fields matters after this: the destructor also puts border, so the field must
    // not keep the pointer given back here.
    util::QvDestroyUtil::destroyArray(frames);
    border = static_cast<QvPoint*>(util::QvDestroyUtil::put(border));
    type.reset();
    framesByName.clear();
    parent = nullptr;
}

}  // namespace quorvane::graphics::frames
