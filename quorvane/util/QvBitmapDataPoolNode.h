#pragma once

#include <memory>

#include "kit/display/BitmapData.h"

namespace quorvane::util {

/// One spare of the bitmap pool: `prev` toward the newer spares (the head), `next` toward the older.
class QvBitmapDataPoolNode {
public:
    QvBitmapDataPoolNode(std::shared_ptr<kit::display::BitmapData> bmd, QvBitmapDataPoolNode* prev,
                         QvBitmapDataPoolNode* next)
        : bmd(std::move(bmd)), prev(prev), next(next) {}

    std::shared_ptr<kit::display::BitmapData> bmd;
    QvBitmapDataPoolNode* prev;
    QvBitmapDataPoolNode* next;
};

}  // namespace quorvane::util
