#pragma once

#include <memory>
#include <optional>

#include "kit/display/BitmapData.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/util/QvBitmapDataPoolNode.h"

namespace quorvane::util {

/// A process-wide pool of spare scratch bitmaps, newest first, keeping at most maxLength of them
/// (disposing the oldest to make room). The pool owns its nodes; a bitmap handed out by get belongs to
/// the caller until it is put back.
class QvBitmapDataPool {
public:
    QvBitmapDataPool() = delete;

    /// The number of spares held now; the pool keeps it, do not write it.
    static inline int length = 0;
    static inline QvBitmapDataPoolNode* _head = nullptr;
    static inline QvBitmapDataPoolNode* _tail = nullptr;
    static inline kit::geom::Rectangle _rect;

    /// The most spares kept (8 at start); a put beyond it disposes the oldest (at 0, the bitmap put).
    static int get_maxLength() { return maxLength_; }
    /// Disposes the oldest spares beyond the new maximum.
    static int set_maxLength(int value);

    /// The newest spare at least as large (exactly as large with exactSize) with that transparency,
    /// its top-left width × height filled with fillColor when one is given; otherwise a new bitmap
    /// filled with fillColor, or opaque white without one.
    static std::shared_ptr<kit::display::BitmapData> get(int width, int height, bool transparent = true,
                                                         std::optional<int> fillColor = std::nullopt,
                                                         bool exactSize = false);
    /// Takes a bitmap back. A null bitmap, or one already among the spares, is ignored, so no bitmap
    /// is ever handed out twice.
    static void put(std::shared_ptr<kit::display::BitmapData> bmd);
    /// Disposes every spare.
    static void clear();

private:
    static inline int maxLength_ = 8;

    static void unlink(QvBitmapDataPoolNode* node);
    static void evictTail();
};

}  // namespace quorvane::util
