#pragma once

#include <memory>

#include "kit/display/BitmapData.h"

namespace quorvane::util {

/// One spare of the bitmap pool: `prev` toward the newer spares (the head), `next` toward the older.
class QvBitmapDataPoolNode {
public:
    /// A node holding the bitmap, linked between its two neighbours (null at either end).
    QvBitmapDataPoolNode(std::shared_ptr<kit::display::BitmapData> bmd, QvBitmapDataPoolNode* prev,
                         QvBitmapDataPoolNode* next)
        : bmd(std::move(bmd)), prev(prev), next(next) {}

    /// The spare bitmap.
    std::shared_ptr<kit::display::BitmapData> bmd;
    /// The next newer spare; null at the head.
    QvBitmapDataPoolNode* prev;
    /// The next older spare; null at the tail.
    QvBitmapDataPoolNode* next;
};

}  // namespace quorvane::util
