/*
 * Groups draw requests into batches and draws them in the order they were queued. A request joins
 * the newest batch if its graphic and look match, else a batch comes off a class-wide recycle
 * list, or is made when that list is empty, and goes to the end. Each batch sits in two lists:
 * `next` runs through both kinds in draw order, while `nextTyped` links one kind, newest first.
 * Rendering only walks the first list; the batches stay queued until clearDrawStack returns them
 * for reuse.
 */
#include <memory>
#include <string>
#include <vector>

#include "kit/display/Sprite.h"
#include "quorvane/QvCamera.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/graphics/tile/QvDrawTrianglesItem.h"
#include "runtime/Error.h"

// The camera's draw stack: the batches of tile mode, kept for the next frame once drawn, and their
// rendering.
namespace quorvane {

using graphics::tile::QvDrawBaseItem;
using graphics::tile::QvDrawItemType;
using graphics::tile::QvDrawQuadsItem;
using graphics::tile::QvDrawTrianglesItem;

// Linked through `nextTyped`, the same field the live stacks use, so a batch is either on one
// camera's stack or here, not both. A batch one camera gives back may next serve another.
QvDrawQuadsItem* QvCamera::_storageTilesHead = nullptr;
QvDrawTrianglesItem* QvCamera::_storageTrianglesHead = nullptr;

namespace {

// Owns every batch ever made; the stacks and recycle lists only link them. Never torn down, so no
// batch outlives the pools its buffers come from.
std::vector<std::unique_ptr<QvDrawBaseItem>>& batchStore() {
    static auto* const store = new std::vector<std::unique_ptr<QvDrawBaseItem>>();
    return *store;
}

template <class T>
T* makeBatch() {
    // The raw pointer stays valid as the store grows: the vector moves its unique_ptrs, not the
    // batches they own.
    auto batch = std::make_unique<T>();
    T* raw = batch.get();
    batchStore().push_back(std::move(batch));
    return raw;
}

// The cache's owner of the graphic, so a batch keeps it alive until the stack is cleared.
std::shared_ptr<graphics::QvGraphic> owned(graphics::QvGraphic* graphic) {
    // Gives null for a null graphic, and also for one that no shared_ptr owns any more.
    return graphic ? graphic->weak_from_this().lock() : nullptr;
}

}  // namespace

QvDrawQuadsItem* QvCamera::startQuadBatch(graphics::QvGraphic* graphic, bool colored, bool hasColorOffsets,
                                          BlendMode blend, bool smooth, const Shader& shader) {
    // Only the newest batch of the whole stack can be joined, since adding to an older one would
    // draw the quad beneath what was queued later. Quads of graphics A, A, B, then triangles, then
    // a quad of A make four batches: A with two quads, B, the triangles, and A again. When the
    // current item is of type TILES it is also `_headTiles`, as both are set together.
    if (_currentDrawItem && _currentDrawItem->type == QvDrawItemType::TILES &&
        _headTiles->graphics.get() == graphic && _headTiles->colored == colored &&
        _headTiles->hasColorOffsets == hasColorOffsets && _headTiles->blend == blend &&
        _headTiles->antialiasing == smooth && _headTiles->shader == shader)
        return _headTiles;
    return newQuadBatch(graphic, colored, hasColorOffsets, blend, smooth, shader);
}

// Out of the way of the appends to the batch the previous quad went to.
[[gnu::noinline]] QvDrawQuadsItem* QvCamera::newQuadBatch(graphics::QvGraphic* graphic, bool colored,
                                                          bool hasColorOffsets, BlendMode blend, bool smooth,
                                                          const Shader& shader) {
    QvDrawQuadsItem* batch;
    if (_storageTilesHead) {
        batch = _storageTilesHead;
        // Unlink before the reset and before `nextTyped` is reused for the camera's own list.
        _storageTilesHead = batch->nextTyped;
        batch->reset();
    } else {
        batch = makeBatch<QvDrawQuadsItem>();
    }

    // Checked before the batch is linked to the camera, so the throw leaves the draw stack as it
    // was.
    if (!graphic || !graphic->shader) {
        // Back to the recycle list: a refused batch must not be lost.
        batch->nextTyped = _storageTilesHead;
        _storageTilesHead = batch;
        throw runtime::Error("Cannot queue " +
                             (graphic ? graphic->key.value_or("null") : std::string("null")) +
                             ". This sprite was destroyed.");
    }

    batch->graphics = owned(graphic);
    batch->antialiasing = smooth;
    batch->colored = colored;
    batch->hasColorOffsets = hasColorOffsets;
    batch->blend = blend;
    batch->shader = shader;

    // Pushed at the front of the typed list but appended at the end of the draw order;
    // `_headOfDrawStack` is set only by the first batch after a clear.
    batch->nextTyped = _headTiles;
    _headTiles = batch;
    if (!_headOfDrawStack) _headOfDrawStack = batch;
    if (_currentDrawItem) _currentDrawItem->next = batch;
    _currentDrawItem = batch;
    return batch;
}

QvDrawTrianglesItem* QvCamera::startTrianglesBatch(graphics::QvGraphic* graphic, bool smoothing,
                                                   bool isColored, BlendMode blend,
                                                   std::optional<bool> hasColorOffsets,
                                                   const Shader& shader) {
    // An absent `hasColorOffsets` fails the test and so forces a new batch.
    if (_currentDrawItem && _currentDrawItem->type == QvDrawItemType::TRIANGLES &&
        _headTriangles->graphics.get() == graphic && _headTriangles->antialiasing == smoothing &&
        _headTriangles->colored == isColored && _headTriangles->blend == blend && hasColorOffsets &&
        _headTriangles->hasColorOffsets == *hasColorOffsets && _headTriangles->shader == shader)
        return _headTriangles;
    return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend, hasColorOffsets, shader);
}

QvDrawTrianglesItem* QvCamera::getNewDrawTrianglesItem(graphics::QvGraphic* graphic, bool smoothing,
                                                       bool isColored, BlendMode blend,
                                                       std::optional<bool> hasColorOffsets,
                                                       const Shader& shader) {
    QvDrawTrianglesItem* batch;
    if (_storageTrianglesHead) {
        batch = _storageTrianglesHead;
        _storageTrianglesHead = batch->nextTyped;
        batch->reset();
    } else {
        batch = makeBatch<QvDrawTrianglesItem>();
    }
    batch->graphics = owned(graphic);
    batch->antialiasing = smoothing;
    batch->colored = isColored;
    batch->blend = blend;
    // Absent is stored as false, so a later call that passes false can still join this batch.
    batch->hasColorOffsets = hasColorOffsets.value_or(false);
    batch->shader = shader;

    batch->nextTyped = _headTriangles;
    _headTriangles = batch;
    if (!_headOfDrawStack) _headOfDrawStack = batch;
    if (_currentDrawItem) _currentDrawItem->next = batch;
    _currentDrawItem = batch;
    return batch;
}

void QvCamera::clearDrawStack() {
    // The next link is saved first, because `nextTyped` is overwritten to put the batch on the
    // recycle list.
    for (QvDrawQuadsItem* batch = _headTiles; batch;) {
        QvDrawQuadsItem* following = batch->nextTyped;
        batch->reset();
        batch->nextTyped = _storageTilesHead;
        _storageTilesHead = batch;
        batch = following;
    }
    for (QvDrawTrianglesItem* batch = _headTriangles; batch;) {
        QvDrawTrianglesItem* following = batch->nextTyped;
        batch->reset();
        batch->nextTyped = _storageTrianglesHead;
        _storageTrianglesHead = batch;
        batch = following;
    }
    // Without this the next start call would compare against, and could join, a batch already on
    // the recycle list.
    _currentDrawItem = nullptr;
    _headOfDrawStack = nullptr;
    _headTiles = nullptr;
    _headTriangles = nullptr;
}

void QvCamera::render() {
    // Only a change of the list reaches the display object, so unchanged filters cost nothing.
    if (flashSprite) {
        const std::optional<kit::display::DisplayObject::FilterList> none;
        const auto& wanted = filtersEnabled ? filters : none;
        if (flashSprite->get_filters() != wanted) flashSprite->set_filters(wanted);
    }
    // Follows `next`, not the typed lists, so quads and triangles overlap in the order they were
    // queued.
    for (QvDrawBaseItem* batch = _headOfDrawStack; batch; batch = batch->next) batch->render(*this);
}

}  // namespace quorvane
