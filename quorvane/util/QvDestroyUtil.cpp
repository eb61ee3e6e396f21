/*
 * Disposes bitmaps through a shared pointer, so every other holder of the same bitmap is affected
 * too.
 */
#include "quorvane/util/QvDestroyUtil.h"

#include "kit/display/BitmapData.h"

namespace quorvane::util {

std::shared_ptr<kit::display::BitmapData> QvDestroyUtil::dispose(
    const std::shared_ptr<kit::display::BitmapData>& bitmap) {
    if (bitmap) bitmap->dispose();
    return nullptr;
}

std::shared_ptr<kit::display::BitmapData> QvDestroyUtil::disposeIfNotEqual(
    const std::shared_ptr<kit::display::BitmapData>& bitmap, double width, double height) {
    if (!bitmap) return nullptr;
    // Both sides must match exactly: a 64 by 32 bitmap asked for 64 by 33 is disposed.
    if (bitmap->get_width() == width && bitmap->get_height() == height) return bitmap;
    bitmap->dispose();
    return nullptr;
}

}  // namespace quorvane::util
