#include "quorvane/graphics/frames/QvTileFrames.h"

#include <cmath>

#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "runtime/Numbers.h"

namespace quorvane::graphics::frames {

namespace {
bool near(double a, double b) { return std::abs(a - b) <= 1e-7; }
}  // namespace

QvTileFrames::QvTileFrames(QvGraphic* parent, math::QvPoint* border)
    : QvFramesCollection(parent, QvFrameCollectionType::TILES, border) {}

QvTileFrames::Ptr QvTileFrames::findFrame(QvGraphic* graphic, math::QvPoint* tileSize, math::QvRect* region,
                                          math::QvPoint* spacing) {
    if (!graphic) return nullptr;
    auto list = graphic->getFramesCollections(QvFrameCollectionType::TILES);
    for (const auto& collection : *list) {
        auto grid = std::dynamic_pointer_cast<QvTileFrames>(collection);
        if (grid && grid->equals(tileSize, region, spacing)) return grid;
    }
    return nullptr;
}

bool QvTileFrames::equals(math::QvPoint* size, math::QvRect* area, math::QvPoint* spacing) {
    if (!region || !tileSize || !tileSpacing || !parent) return false;
    double rx = area ? area->x : 0;
    double ry = area ? area->y : 0;
    double rw = area ? area->width : parent->width;
    double rh = area ? area->height : parent->height;
    double sx = spacing ? spacing->x : 0;
    double sy = spacing ? spacing->y : 0;
    return near(rx, region->x) && near(ry, region->y) && near(rw, region->width) &&
           near(rh, region->height) && near(size->x, tileSize->x) && near(size->y, tileSize->y) &&
           near(sx, tileSpacing->x) && near(sy, tileSpacing->y);
}

QvTileFrames::Ptr QvTileFrames::fromGraphic(const std::shared_ptr<QvGraphic>& graphic, math::QvPoint* size,
                                            math::QvRect* area, math::QvPoint* spacing) {
    if (!graphic || !size) return nullptr;
    if (auto found = findFrame(graphic.get(), size, area, spacing)) return found;
    if (area) {
        if (area->width == 0) area->width = graphic->width - area->x;
        if (area->height == 0) area->height = graphic->height - area->y;
    } else {
        area = math::QvRect::get(0, 0, graphic->width, graphic->height);
    }
    if (!spacing) spacing = math::QvPoint::get();
    auto grid = makeRegistered<QvTileFrames>(graphic.get(), math::QvPoint::get());
    grid->tileSize = size;
    grid->region = area;
    grid->tileSpacing = spacing;
    area->floor();
    spacing->floor();
    size->floor();
    double sw = size->x + spacing->x;
    double sh = size->y + spacing->y;
    int rows = size->y == 0 ? 1 : runtime::toInt((area->height + spacing->y) / sh);
    int cols = size->x == 0 ? 1 : runtime::toInt((area->width + spacing->x) / sw);
    if (rows > 0 && cols > 0) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->addSpriteSheetFrame(
                    math::QvRect::weak(area->x + c * sw, area->y + r * sh, size->x, size->y));
    }
    grid->numRows = rows;
    grid->numCols = cols;
    return grid;
}

QvTileFrames::FramePtr QvTileFrames::getByTilePosition(int column, int row) const {
    long index = static_cast<long>(row) * numCols + column;
    if (index < 0 || index >= static_cast<long>(frames.size())) return nullptr;
    return frames[static_cast<std::size_t>(index)];
}

void QvTileFrames::destroy() {
    QvFramesCollection::destroy();
    atlasFrame = nullptr;
    for (math::QvPoint** p : {&tileSize, &tileSpacing}) {
        if (*p) (*p)->put();
        *p = nullptr;
    }
    if (region) region->put();
    region = nullptr;
}

}  // namespace quorvane::graphics::frames
