/*
 * Paints a block by stamping frames from a brush sprite, tileSprite, onto the block's own graphic.
 * loadTiles cuts a sheet into frames and hands them to loadFrames, which fits the block to whole
 * tiles and fills it at random. setTile then overwrites single cells with the same brush, so it
 * has no effect until a load has made one. Both stamping paths end by setting dirty.
 */
#include "quorvane/tile/QvTileblock.h"

#include <algorithm>

#include "quorvane/QvG.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "runtime/Class.h"
#include "runtime/Numbers.h"

namespace quorvane::tile {

const runtime::Class& QvTileblock::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvTileblock>("quorvane.tile.QvTileblock").parent<QvSprite>().done();
    return c;
}
QV_REGISTER_CLASS(QvTileblock)

std::shared_ptr<QvTileblock> QvTileblock::make(int x, int y, int width, int height) {
    std::shared_ptr<QvTileblock> block(new QvTileblock());
    block->init(x, y, Asset());
    block->makeGraphic(width, height, util::QvColor(0), true);
    block->set_active(false);
    block->set_immovable(true);
    block->set_moves(false);
    return block;
}

void QvTileblock::destroy() {
    if (tileSprite) tileSprite->destroy();
    tileSprite = nullptr;
    QvSprite::destroy();
}

QvTileblock* QvTileblock::loadTiles(const Asset& tileGraphic, int tileWidth, int tileHeight, int empties) {
    if (tileGraphic.value.isNull()) return this;
    auto graph = QvG::bitmap->add(tileGraphic);
    if (!graph) return this;
    // With no size given, a 64 by 16 sheet is cut into 16 by 16 tiles. A missing height follows
    // the width but is capped by the sheet: width 32 there gives height 16.
    if (tileWidth == 0) tileWidth = std::min(graph->width, graph->height);
    if (tileHeight == 0) tileHeight = std::min(tileWidth, graph->height);
    auto size = util::pooled(math::QvPoint::get(tileWidth, tileHeight));
    auto tiles = graphics::frames::QvTileFrames::fromGraphic(graph, size.get());
    // When the frames keep this very point as their tileSize, the guard must give it up, or the
    // point would go back to the pool while still in use.
    if (tiles && tiles->tileSize == size.get()) size.release();
    return loadFrames(tiles, empties);
}

QvTileblock* QvTileblock::loadFrames(const std::shared_ptr<graphics::frames::QvTileFrames>& tileFrames,
                                     int empties) {
    if (!tileFrames || tileFrames->frames.empty()) return this;
    const auto& first = tileFrames->frames.front();
    // Tiles without a size cut nothing and would divide by zero.
    if (!first->sourceSize || runtime::toInt(first->sourceSize->x) <= 0 ||
        runtime::toInt(first->sourceSize->y) <= 0)
        return this;
    if (!tileSprite) tileSprite = QvSprite::make(0, 0);
    tileSprite->set_frames(tileFrames);
    const int tw = runtime::toInt(tileSprite->get_width());
    const int th = runtime::toInt(tileSprite->get_height());
    // Both sizes are divisors below, so zero must stop here.
    if (tw <= 0 || th <= 0) return this;
    const int total = tileSprite->get_numFrames() + empties;
    bool resized = false;
    double w = get_width(), h = get_height();
    // Rounds up to whole tiles: with 16-pixel tiles, 50 becomes 64 and 48 stays. The floor test
    // catches 48.5, whose integer part divides evenly, and it also grows to 64.
    if (runtime::toInt(w) % tw != 0 || w != std::floor(w)) {
        w = (runtime::toInt(w / tw) + 1) * tw;
        resized = true;
    }
    if (runtime::toInt(h) % th != 0 || h != std::floor(h)) {
        h = (runtime::toInt(h / th) + 1) * th;
        resized = true;
    }
    if (resized) {
        makeGraphic(runtime::toInt(w), runtime::toInt(h), util::QvColor(0), true);
    } else {
        // Blank cells are skipped in the loop, so tiles from an earlier load would show through
        // without this clearing.
        util::QvSpriteUtil::fill(this, util::QvColor(0));
    }
    const int columns = runtime::toInt(get_width() / tw);
    const int rows = runtime::toInt(get_height() / th);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double r = QvG::random->float_();
            // With 6 frames and 2 empties, total is 8 and a cell is stamped when r exceeds 0.25,
            // so about a quarter stay blank.
            if (r * total > empties) {
                tileSprite->animation->randomFrame();
                tileSprite->drawFrame();
                stamp(*tileSprite, column * tw, row * th);
            }
        }
    }
    dirty = true;
    return this;
}

// x and y count cells, not pixels: with 16-pixel tiles, x = 3 stamps at 48.
void QvTileblock::setTile(int x, int y, int index) {
    if (!tileSprite) return;
    tileSprite->animation->set_frameIndex(index);
    stamp(*tileSprite, x * runtime::toInt(tileSprite->get_width()),
          y * runtime::toInt(tileSprite->get_height()));
    dirty = true;
}

}  // namespace quorvane::tile
