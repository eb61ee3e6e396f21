/*
 * Builds collections of a single frame and reuses those the graphic already lists under IMAGE. The
 * factories that take an asset, a graphic or a frame reduce it to a graphic and a rectangle, ask
 * findFrame for a match, and on a miss register a new collection and add its frame. Empty frames
 * follow the same path but are matched by size through findEmptyFrame. Much of the care goes into
 * pooled arguments: findFrame gives weak ones back on a miss but not on a hit, so its callers must
 * know which case they are in.
 */
#include "quorvane/graphics/frames/QvImageFrame.h"

#include <cmath>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/util/QvBitmapDataUtil.h"
#include "quorvane/util/QvPooled.h"

namespace quorvane::graphics::frames {

using math::QvPoint;
using math::QvRect;

namespace {

// The graphic lists base pointers, and a plain QvFramesCollection can also be made with kind
// IMAGE; the dynamic cast gives null for such an entry.
QvImageFrame::Ptr asImageFrame(const QvGraphic::CollectionPtr& collection) {
    return std::dynamic_pointer_cast<QvImageFrame>(collection);
}

}  // namespace

QvImageFrame::QvImageFrame(QvGraphic* parent, QvPoint* border)
    : QvFramesCollection(parent, QvFrameCollectionType::IMAGE, border) {}

QvImageFrame::Ptr QvImageFrame::make(QvGraphic* parent, QvPoint* border) {
    return makeRegistered<QvImageFrame>(parent, border);
}

QvImageFrame::Ptr QvImageFrame::fromImage(const system::QvGraphicAsset& source) {
    return fromRectangle(source, nullptr);
}

QvImageFrame::Ptr QvImageFrame::fromRectangle(const system::QvGraphicAsset& source, QvRect* region) {
    return fromGraphic(QvG::bitmap->add(source, false), region);
}

QvImageFrame::Ptr QvImageFrame::fromGraphic(const GraphicPtr& graphic, QvRect* region) {
    // A weak region is released on this path too, so callers need not check the graphic before
    // passing one.
    if (!graphic || graphic->get_isDestroyed()) {
        if (region) region->putWeak();
        return nullptr;
    }
    Ptr found;
    {
        // The search gets a scratch copy because findFrame releases a weak rectangle on a miss,
        // and region is still needed below to cut the frame.
        const auto rect = util::pooled(QvRect::get(0, 0, graphic->width, graphic->height));
        if (region) rect->set(region->x, region->y, region->width, region->height);
        found = findFrame(graphic.get(), rect.get(), nullptr);
    }
    if (found) {
        if (region) region->putWeak();
        return found;
    }

    Ptr collection = make(graphic.get(), nullptr);
    if (region) {
        // A width of 0 means up to the right edge: at x 30 on a graphic 100 wide it becomes 70.
        // This happens after the search, which compared the 0 as given.
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
        collection->addSpriteSheetFrame(region);
    } else {
        // A weak rectangle suits this call, since addSpriteSheetFrame copies it and then hands it
        // back to the pool.
        collection->addSpriteSheetFrame(QvRect::weak(0, 0, graphic->width, graphic->height));
    }
    return collection;
}

QvImageFrame::Ptr QvImageFrame::fromFrame(const FramePtr& frame) {
    if (!frame || !frame->parent || !frame->frame) return nullptr;
    if (Ptr found = findFrame(frame->parent, frame->frame, nullptr)) return found;
    Ptr collection = make(frame->parent, nullptr);
    const QvRect* r = frame->frame;
    // Passes a temporary copy so that addSpriteSheetFrame has no hold on the rectangle belonging
    // to the other frame.
    collection->addSpriteSheetFrame(QvRect::weak(r->x, r->y, r->width, r->height));
    return collection;
}

QvImageFrame::Ptr QvImageFrame::fromEmptyFrame(const GraphicPtr& graphic, QvRect* size) {
    if (!graphic || !size) return nullptr;
    if (Ptr found = findEmptyFrame(graphic.get(), size)) return found;
    Ptr collection = make(graphic.get(), nullptr);
    collection->addEmptyFrame(size);
    return collection;
}

QvImageFrame::Ptr QvImageFrame::fromBitmapAddSpacesAndBorders(const system::QvGraphicAsset& source,
                                                              QvPoint* border, QvRect* region) {
    const GraphicPtr graphic = QvG::bitmap->add(source, false);
    if (!graphic) return nullptr;
    // The key is built from the source's key, the border and the region, so a repeated call with
    // the same values finds the padded copy instead of making it again.
    const std::string key = system::frontEnds::BitmapFrontEnd::getKeyWithSpacesAndBorders(
        graphic->key, nullptr, nullptr, border, region);
    GraphicPtr bordered = QvG::bitmap->get(key);
    if (!bordered) {
        // Pixels are needed just to build the copy; with the copy cached, a graphic without its
        // bitmap still works.
        if (!graphic->bitmap) return nullptr;
        auto bitmap =
            util::QvBitmapDataUtil::addSpacesAndBorders(*graphic->bitmap, nullptr, nullptr, border, region);
        bordered = QvG::bitmap->add(bitmap, false, key);
    }
    // Takes the whole padded image first and lets addBorder cut the padding off. That must be the
    // last use of border, because addBorder releases a weak one.
    Ptr whole = fromGraphic(bordered, nullptr);
    return whole ? std::dynamic_pointer_cast<QvImageFrame>(whole->addBorder(border)) : nullptr;
}

QvImageFrame::Ptr QvImageFrame::fromFrameAddSpacesAndBorders(const FramePtr& frame, QvPoint* border) {
    if (!frame) return nullptr;
    return fromBitmapAddSpacesAndBorders(frame->paint(), border, nullptr);
}

QvImageFrame::Ptr QvImageFrame::findFrame(QvGraphic* graphic, QvRect* frameRect, QvPoint* frameBorder) {
    // A border made here goes back in every case; given weak arguments only when nothing matches.
    QvPoint* ownBorder = frameBorder ? nullptr : QvPoint::weak(0, 0);
    QvPoint* border = frameBorder ? frameBorder : ownBorder;
    if (graphic) {
        const auto list = graphic->getFramesCollections(QvFrameCollectionType::IMAGE);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto* collection = dynamic_cast<const QvImageFrame*>((*list)[i].get());
            if (!collection || !collection->equals(frameRect, border)) continue;
            // Reading the front frame needs no check here, because equals has already refused a
            // collection without one. The type test keeps an empty frame, whose rectangle is all
            // zeros, from answering a search for a rectangle of zeros.
            if (collection->frames.front()->type == QvFrameType::EMPTY_FRAME) continue;
            // On a hit just the point made here is released; the caller's rectangle and border are
            // left for the caller to give back.
            if (ownBorder) ownBorder->putWeak();
            return std::static_pointer_cast<QvImageFrame>((*list)[i]);
        }
    }
    border->putWeak();
    frameRect->putWeak();
    return nullptr;
}

QvImageFrame::Ptr QvImageFrame::findEmptyFrame(QvGraphic* graphic, QvRect* frameRect) {
    if (!graphic) return nullptr;
    const auto list = graphic->getFramesCollections(QvFrameCollectionType::IMAGE);
    for (std::size_t i = 0; i < list->size(); ++i) {
        Ptr collection = asImageFrame((*list)[i]);
        if (!collection) continue;
        const FramePtr frame = collection->get_frame();
        // The rectangles of empty frames made by addEmptyFrame are alike, so the search goes by
        // type and source size and does not use equals.
        if (!frame || frame->type != QvFrameType::EMPTY_FRAME || !frame->sourceSize) continue;
        if (frame->sourceSize->x == frameRect->width && frame->sourceSize->y == frameRect->height)
            return collection;
    }
    return nullptr;
}

bool QvImageFrame::equals(QvRect* rect, QvPoint* border) const {
    // A collection stands for its first frame; one without a frame, rectangle or border matches
    // nothing.
    const QvFrame* frame = frames.empty() ? nullptr : frames.front().get();
    if (!frame || !frame->frame || !this->border) return false;
    const QvRect* r = frame->frame;
    if (!(math::QvMath::equal(rect->x, r->x) && math::QvMath::equal(rect->y, r->y) &&
          math::QvMath::equal(rect->width, r->width) && math::QvMath::equal(rect->height, r->height)))
        return false;
    return math::QvMath::equal(border->x, this->border->x) && math::QvMath::equal(border->y, this->border->y);
}

std::shared_ptr<QvFramesCollection> QvImageFrame::addBorder(QvPoint* border) {
    const FramePtr frame = get_frame();
    if (!frame || !frame->frame || !this->border) {
        border->putWeak();
        return nullptr;
    }
    // The new border adds to the present one: (1, 1) on a collection that has (2, 2) gives (3, 3).
    // Both sums are taken before putWeak, after which the point may be reused.
    const double bx = this->border->x + border->x;
    const double by = this->border->y + border->y;
    border->putWeak();
    QvPoint* combined = QvPoint::weak(bx, by);
    if (Ptr found = findFrame(parent, frame->frame, combined)) {
        // findFrame does not release its arguments on a hit, so it is done here. On a miss it has
        // already done so, which is why the new collection below gets a fresh point and not this
        // one.
        combined->putWeak();
        return found;
    }
    Ptr collection = make(parent, QvPoint::get(bx, by));
    collection->pushFrame(frame->setBorderTo(collection->border), false);
    return collection;
}

}  // namespace quorvane::graphics::frames
