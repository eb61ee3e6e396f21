/*
 * Answers size and position questions about one atlas rectangle and turns the image packed there
 * into frame collections. The accessors and canPlace work on rect directly, while getImageFrame
 * and getTileFrames both go through frameOf, which finds the frame by the node's key in the
 * collection of the whole atlas. Tile cutting also juggles pooled points, whose owner depends on
 * whether a new grid was made. After destroy the frame methods answer null, but the accessors may
 * no longer be called.
 */
#include "quorvane/graphics/atlas/QvNode.h"

#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/atlas/QvAtlas.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Numbers.h"

namespace quorvane::graphics::atlas {

QvNode::QvNode(math::QvRect* rect, QvAtlas* atlas, bool filled, const std::optional<std::string>& key,
               bool rotated)
    : rect(rect), key(key.value_or("")), filled(filled), atlas(atlas), rotated(rotated) {}

// Neither the accessors nor canPlace check rect for null, so they must not be called once destroy
// has run.
int QvNode::get_x() const { return runtime::toInt(rect->x); }
int QvNode::get_y() const { return runtime::toInt(rect->y); }
int QvNode::get_width() const { return runtime::toInt(rect->width); }
int QvNode::get_height() const { return runtime::toInt(rect->height); }
int QvNode::set_width(int value) {
    rect->width = value;
    return value;
}
int QvNode::set_height(int value) {
    rect->height = value;
    return value;
}

// Compares the sides as given: a 64 × 32 rectangle takes 64 × 32 but not 32 × 64, so a caller
// trying a quarter turn must swap the arguments itself.
bool QvNode::canPlace(int width, int height) const { return rect->width >= width && rect->height >= height; }

namespace {

// An unset key means a destroyed node here, since the constructor turns a missing key into an
// empty one; a key the collection does not list gives null as well.
std::shared_ptr<frames::QvFrame> frameOf(QvNode& node) {
    if (!node.atlas || !node.key || !node.atlas->bitmapData) return nullptr;
    QvG::bitmap->add(node.atlas->bitmapData, false, node.atlas->name);
    const auto collection = node.atlas->getAtlasFrames();
    if (!collection) return nullptr;
    const auto it = collection->framesByName.find(*node.key);
    return it == collection->framesByName.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<frames::QvImageFrame> QvNode::getImageFrame() {
    const auto frame = frameOf(*this);
    return frame ? frames::QvImageFrame::fromFrame(frame) : nullptr;
}

std::shared_ptr<frames::QvTileFrames> QvNode::getTileFrames(math::QvBasePoint* tileSize,
                                                            math::QvBasePoint* tileSpacing,
                                                            math::QvBasePoint* border) {
    const auto frame = frameOf(*this);
    if (!frame || !tileSize) return nullptr;
    // The caller keeps its points: a new grid adopts copies, a cached one adopts nothing.
    auto size = util::pooled(math::QvBasePoint::get(tileSize->x, tileSize->y));
    auto spacing =
        util::pooled(tileSpacing ? math::QvBasePoint::get(tileSpacing->x, tileSpacing->y) : nullptr);
    auto tiles = frames::QvTileFrames::fromFrame(frame, size.get(), spacing.get());
    // Pointer identity tells whether the grid adopted the point: release then stops the pooled
    // wrapper from giving back a point still in use, and otherwise the wrapper returns it on exit.
    if (tiles && tiles->tileSize == size.get()) size.release();
    if (tiles && tiles->tileSpacing == spacing.get()) spacing.release();
    if (!tiles || !border) return tiles;
    return std::static_pointer_cast<frames::QvTileFrames>(tiles->addBorder(border));
}

void QvNode::destroy() {
    left = nullptr;
    right = nullptr;
    // Back to the pool: a dropped pooled rectangle would never be freed.
    if (rect) rect->put();
    rect = nullptr;
    key.reset();
    atlas = nullptr;
}

}  // namespace quorvane::graphics::atlas
