/*
 * Works on bitmaps pixel by pixel or by copying rectangles: blending, comparing, recolouring,
 * spacing out the frames of a sheet, and drawing a brush at evenly spaced angles. merge,
 * replaceColor and copyBorderPixels change a bitmap they are given, while addSpacesAndBorders and
 * generateRotations build a new one. addSpacesAndBorders places the frames and then passes the
 * sheet to copyBorderPixels, which relies on the same step between frames.
 */
#include "quorvane/util/QvBitmapDataUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "quorvane/util/QvColor.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane::util {

namespace {

using kit::display::BitmapData;

std::shared_ptr<BitmapData> newBitmap(int width, int height) {
    return std::make_shared<BitmapData>(width, height, true, 0x00000000u);
}

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFFu); }

// Copies each frame's first and last pixel line (a column across, a row down) outward over its
// border on that axis.
void extrudeBorders(BitmapData& bitmapData, bool across, int frames, int frameSize, int border, int step) {
    using runtime::wrapAdd;
    using runtime::wrapMul;
    // The line spans the whole bitmap on the other axis, so one copy serves every frame in that
    // column or row of the sheet.
    kit::geom::Rectangle line = across ? kit::geom::Rectangle(0, 0, 1, bitmapData.get_height())
                                       : kit::geom::Rectangle(0, 0, bitmapData.get_width(), 1);
    kit::geom::Point to(0, 0);
    // These references let the same loop move along x or along y.
    double& lineAt = across ? line.x : line.y;
    double& toAt = across ? to.x : to.y;
    for (int i = 0; i < frames; ++i) {
        // With frameSize 16, border 2 and step 21, frame 1 starts at 2 + 21 = 23. Its first line
        // is copied to 22 and 21, then its last line, 23 + 15 = 38, to 39 and 40.
        lineAt = wrapAdd(border, wrapMul(i, step));
        for (int j = 0; j < border; ++j) {
            toAt = lineAt - j - 1;
            bitmapData.copyPixels(bitmapData, line, to);
        }
        lineAt += runtime::wrapSub(frameSize, 1);
        for (int j = 0; j < border; ++j) {
            toAt = lineAt + j + 1;
            bitmapData.copyPixels(bitmapData, line, to);
        }
    }
}

}  // namespace

// Clips the rectangle and point, then blends each channel of each pixel, alpha included, by its
// own multiplier. sourceRect and destPoint are the caller's objects and are altered by the
// clipping and rounding, so a caller that reuses them must set them again.
void QvBitmapDataUtil::merge(const BitmapData& sourceBitmapData, kit::geom::Rectangle& sourceRect,
                             BitmapData& destBitmapData, kit::geom::Point& destPoint, int redMultiplier,
                             int greenMultiplier, int blueMultiplier, int alphaMultiplier) {
    const double sourceWidth = sourceBitmapData.get_width();
    const double sourceHeight = sourceBitmapData.get_height();
    const double destWidth = destBitmapData.get_width();
    const double destHeight = destBitmapData.get_height();
    kit::geom::Rectangle& r = sourceRect;
    kit::geom::Point& p = destPoint;

    if (p.x >= destWidth || p.y >= destHeight || r.x >= sourceWidth || r.y >= sourceHeight ||
        r.x + r.width <= 0 || r.y + r.height <= 0) {
        return;
    }

    while (r.x + r.width > sourceWidth || r.y + r.height > sourceHeight || r.x < 0 || r.y < 0 || p.x < 0 ||
           p.y < 0) {
        if (r.x + r.width > sourceWidth) r.width = sourceWidth - r.x;
        if (r.y + r.height > sourceHeight) r.height = sourceHeight - r.y;
        // A source edge left of 0 moves the destination by the same amount, so the remaining
        // pixels land where they would have: x -5, width 20 and destination 2 become x 0, width 15
        // and destination 7.
        if (r.x < 0) {
            p.x = p.x - r.x;
            r.width = r.width + r.x;
            r.x = 0;
        }
        if (r.y < 0) {
            p.y = p.y - r.y;
            r.height = r.height + r.y;
            r.y = 0;
        }
        if (p.x >= destWidth || p.y >= destHeight) return;
        // The mirror case: a destination of -3 with source x 0 and width 10 becomes destination 0,
        // source x 3 and width 7.
        if (p.x < 0) {
            r.x = r.x - p.x;
            r.width = r.width + p.x;
            p.x = 0;
        }
        if (p.y < 0) {
            r.y = r.y - p.y;
            r.height = r.height + p.y;
            p.y = 0;
        }
    }

    // The shifts above can use up the whole size: a destination of -12 with width 10 leaves width
    // -2.
    if (r.width <= 0 || r.height <= 0) return;

    // Rounding comes after clipping, which works in fractions; the loops below need whole pixels.
    const int sx = runtime::roundToInt(r.x);
    const int sy = runtime::roundToInt(r.y);
    const int width = runtime::roundToInt(r.width);
    const int height = runtime::roundToInt(r.height);
    const int dx = runtime::roundToInt(p.x);
    const int dy = runtime::roundToInt(p.y);
    r.setTo(sx, sy, width, height);
    p.setTo(dx, dy);

    destBitmapData.lock();
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            std::uint32_t source = sourceBitmapData.getPixel32(sx + i, sy + j);
            std::uint32_t dest = destBitmapData.getPixel32(dx + i, dy + j);
            int red = mergeColorComponent(channel(source, 16), channel(dest, 16), redMultiplier);
            int green = mergeColorComponent(channel(source, 8), channel(dest, 8), greenMultiplier);
            int blue = mergeColorComponent(channel(source, 0), channel(dest, 0), blueMultiplier);
            int alpha = mergeColorComponent(channel(source, 24), channel(dest, 24), alphaMultiplier);
            destBitmapData.setPixel32(dx + i, dy + j,
                                      static_cast<std::uint32_t>(QvColor::fromRGB(red, green, blue, alpha)));
        }
    }
    destBitmapData.unlock();
}

// Weighs source by multiplier and dest by 256 - multiplier, then divides by 256 (0.00390625 is
// 1/256). Source 200, dest 100 and multiplier 64 give (12800 + 19200) / 256 = 125. A multiplier of
// 256 yields the source and 0 the destination.
int QvBitmapDataUtil::mergeColorComponent(int source, int dest, int multiplier) {
    int sum = runtime::wrapAdd(runtime::wrapMul(source, multiplier),
                               runtime::wrapMul(dest, runtime::wrapSub(256, multiplier)));
    return runtime::toInt(sum * 0.00390625);
}

// Gives 0 for equal bitmaps, -3 for different widths, -4 for different heights, and otherwise a
// bitmap of the differences. Width is tested first, so bitmaps differing in both give -3.
std::variant<int, std::shared_ptr<BitmapData>> QvBitmapDataUtil::compare(const BitmapData& bitmap1,
                                                                         const BitmapData& bitmap2) {
    if (&bitmap1 == &bitmap2) return 0;
    if (bitmap1.get_width() != bitmap2.get_width()) return -3;
    if (bitmap1.get_height() != bitmap2.get_height()) return -4;

    const int width = bitmap1.get_width();
    const int height = bitmap1.get_height();
    auto diff = newBitmap(width, height);
    bool different = false;
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            std::uint32_t pixel1 = bitmap1.getPixel32(i, j);
            std::uint32_t pixel2 = bitmap2.getPixel32(i, j);
            // Equal pixels are skipped and stay fully transparent in the result.
            if (pixel1 == pixel2) continue;
            different = true;
            std::uint32_t marked;
            if ((pixel1 & 0xFFFFFFu) != (pixel2 & 0xFFFFFFu)) {
                // A colour difference is marked opaque with the difference of each channel. A
                // difference in alpha at the same pixel is not recorded then.
                marked = 0xFF000000u |
                         static_cast<std::uint32_t>(getDiff(channel(pixel1, 16), channel(pixel2, 16))) << 16 |
                         static_cast<std::uint32_t>(getDiff(channel(pixel1, 8), channel(pixel2, 8))) << 8 |
                         static_cast<std::uint32_t>(getDiff(channel(pixel1, 0), channel(pixel2, 0)));
            } else {
                // Here only alpha differs, so the pixel is white and its alpha carries the
                // difference, which cannot be 0.
                marked = static_cast<std::uint32_t>(getDiff(channel(pixel1, 24), channel(pixel2, 24))) << 24 |
                         0x00FFFFFFu;
            }
            diff->setPixel32(i, j, marked);
        }
    }
    if (!different) return 0;
    return diff;
}

// Wraps a negative difference into 0 to 255, so the order of the arguments matters: 10 and 20 give
// 246, while 20 and 10 give 10.
int QvBitmapDataUtil::getDiff(int value1, int value2) {
    int diff = value1 - value2;
    return diff < 0 ? diff + 256 : diff;
}

// Counts four bytes per pixel. The first factor is widened so the whole product is 64-bit: 40000 x
// 40000 pixels make 6,400,000,000 bytes, beyond a 32-bit int.
double QvBitmapDataUtil::getMemorySize(const BitmapData& bitmapData) {
    return static_cast<double>(static_cast<std::int64_t>(bitmapData.get_width()) * bitmapData.get_height() *
                               4);
}

// With fetchPositions the result is a list of the changed pixels, empty when none matched. Without
// it, an empty list means something changed and no value means nothing did, so the result can only
// be read knowing the flag.
std::optional<std::vector<math::QvPoint*>> QvBitmapDataUtil::replaceColor(BitmapData& bitmapData, int color,
                                                                          int newColor, bool fetchPositions,
                                                                          const math::QvRect* area) {
    std::optional<std::vector<math::QvPoint*>> positions;
    if (fetchPositions) positions.emplace();

    int startX = 0;
    int startY = 0;
    int columns = bitmapData.get_width();
    int rows = bitmapData.get_height();
    if (area != nullptr) {
        startX = runtime::toInt(area->x);
        startY = runtime::toInt(area->y);
        columns = std::min(runtime::toInt(area->width), bitmapData.get_width());
        rows = std::min(runtime::toInt(area->height), bitmapData.get_height());
    }
    // Only pixels inside the bitmap can match and change.
    const std::int64_t endX = std::min<std::int64_t>(std::int64_t{startX} + columns, bitmapData.get_width());
    // The sums are 64-bit so that a large start plus a size cannot overflow.
    const std::int64_t endY = std::min<std::int64_t>(std::int64_t{startY} + rows, bitmapData.get_height());
    // The end was computed from the unclamped start, so an area hanging over the edge loses its
    // outer part: x -5 and width 20 cover columns 0 to 14.
    const int firstX = std::max(startX, 0);
    const int firstY = std::max(startY, 0);

    const auto match = static_cast<std::uint32_t>(color);
    bool changed = false;
    bitmapData.lock();
    for (int y = firstY; y < endY; ++y) {
        for (int x = firstX; x < endX; ++x) {
            // Compares all 32 bits, so a pixel of the same colour with another alpha does not
            // match.
            if (bitmapData.getPixel32(x, y) != match) continue;
            bitmapData.setPixel32(x, y, static_cast<std::uint32_t>(newColor));
            changed = true;
            // Positions are in bitmap coordinates, not relative to the area, and come row by row
            // from the top.
            if (positions) positions->push_back(math::QvPoint::get(x, y));
        }
    }
    bitmapData.unlock();

    if (positions) return positions;
    if (changed) return std::vector<math::QvPoint*>{};
    return std::nullopt;
}

std::shared_ptr<BitmapData> QvBitmapDataUtil::addSpacesAndBorders(const BitmapData& bitmapData,
                                                                  const math::QvPoint* frameSize,
                                                                  const math::QvPoint* spacing,
                                                                  const math::QvPoint* border,
                                                                  const math::QvRect* region) {
    // The whole bitmap where no region is given.
    const double regionX = region ? region->x : 0;
    const double regionY = region ? region->y : 0;
    const double regionWidth = region ? region->width : bitmapData.get_width();
    const double regionHeight = region ? region->height : bitmapData.get_height();

    // Without a frame size the whole region is one frame.
    int frameWidth = runtime::toInt(regionWidth);
    int frameHeight = runtime::toInt(regionHeight);
    if (frameSize != nullptr) {
        frameWidth = runtime::toInt(frameSize->x);
        frameHeight = runtime::toInt(frameSize->y);
    }
    // Both sizes are divisors below, so zero must be stopped here.
    if (frameWidth <= 0 || frameHeight <= 0) {
        throw runtime::Error("addSpacesAndBorders: the frame size must be at least 1 x 1");
    }

    const int numHorizontalFrames = runtime::toInt(regionWidth / frameWidth);
    const int numVerticalFrames = runtime::toInt(regionHeight / frameHeight);

    const int spaceX = spacing != nullptr ? runtime::toInt(spacing->x) : 0;
    const int spaceY = spacing != nullptr ? runtime::toInt(spacing->y) : 0;
    const int borderX = border != nullptr ? runtime::toInt(border->x) : 0;
    const int borderY = border != nullptr ? runtime::toInt(border->y) : 0;

    using runtime::wrapAdd;
    using runtime::wrapMul;
    // Gaps lie only between frames, but each frame has a border on both sides. A region 64 wide
    // with frames of 16, spacing 1 and border 2 holds 4 frames: 3 + 64 + 16 = 83.
    const int width = runtime::toInt(wrapMul(spaceX, numHorizontalFrames - 1) + regionWidth +
                                     wrapMul(wrapMul(2, numHorizontalFrames), borderX));
    const int height = runtime::toInt(wrapMul(spaceY, numVerticalFrames - 1) + regionHeight +
                                      wrapMul(wrapMul(2, numVerticalFrames), borderY));
    auto result = newBitmap(width, height);

    result->lock();
    kit::geom::Rectangle tempRect(0, 0, frameWidth, frameHeight);
    kit::geom::Point tempPoint(0, 0);
    const int stepX = wrapAdd(wrapAdd(frameWidth, spaceX), wrapMul(2, borderX));
    const int stepY = wrapAdd(wrapAdd(frameHeight, spaceY), wrapMul(2, borderY));
    for (int i = 0; i < numHorizontalFrames; ++i) {
        // Frames are packed tightly in the source but a full step apart in the result. With frames
        // of 16, spacing 1 and border 2, frame 2 is read from 32 past the region's left edge and
        // written at 2 + 2 * 21 = 44.
        tempPoint.x = wrapAdd(borderX, wrapMul(i, stepX));
        tempRect.x = regionX + wrapMul(i, frameWidth);
        for (int j = 0; j < numVerticalFrames; ++j) {
            tempPoint.y = wrapAdd(borderY, wrapMul(j, stepY));
            tempRect.y = regionY + wrapMul(j, frameHeight);
            result->copyPixels(bitmapData, tempRect, tempPoint);
        }
    }
    result->unlock();

    // The borders are copied from the frames' own edge pixels, so the frames must already be in
    // place.
    copyBorderPixels(*result, frameWidth, frameHeight, spaceX, spaceY, borderX, borderY, numHorizontalFrames,
                     numVerticalFrames);
    return result;
}

// Fills the borders in place and returns the same bitmap. The frames must already stand at border
// + index * step on each axis, with the borders and gaps left free around them.
BitmapData& QvBitmapDataUtil::copyBorderPixels(BitmapData& bitmapData, int frameWidth, int frameHeight,
                                               int spaceX, int spaceY, int borderX, int borderY,
                                               int horizontalFrames, int verticalFrames) {
    using runtime::wrapAdd;
    using runtime::wrapMul;
    // 32-bit steps that wrap: a NaN border arrives as INT_MIN.
    const int stepX = wrapAdd(wrapAdd(frameWidth, wrapMul(2, borderX)), spaceX);
    const int stepY = wrapAdd(wrapAdd(frameHeight, wrapMul(2, borderY)), spaceY);
    bitmapData.lock();
    // The pass across goes first. The pass down then copies full rows, side borders included,
    // which is what fills the corners.
    extrudeBorders(bitmapData, true, horizontalFrames, frameWidth, borderX, stepX);
    extrudeBorders(bitmapData, false, verticalFrames, frameHeight, borderY, stepY);
    bitmapData.unlock();
    return bitmapData;
}

// Draws the brush once per cell of a grid of square cells, turning it by 360 / rotations degrees
// from one cell to the next, row by row. The first cell holds the brush unrotated.
std::shared_ptr<BitmapData> QvBitmapDataUtil::generateRotations(const BitmapData& brush, int rotations,
                                                                bool antiAliasing, bool autoBuffer) {
    // Fewer than one rotation would leave no rows and a division by zero below.
    if (rotations < 1) throw runtime::Error("generateRotations: rotations must be at least 1");

    int size = std::max(brush.get_width(), brush.get_height());
    // A square's diagonal is about 1.414 times its side, so a factor of 1.5 leaves room for the
    // corners at every angle.
    if (autoBuffer) size = runtime::toInt(size * 1.5);

    // The grid is near square and may have more cells than rotations. For 10 rotations it has 3
    // rows and 4 columns; all 12 cells are drawn, and the last two, at 360 and 396 degrees, repeat
    // the first two.
    const int rows = runtime::toInt(std::sqrt(rotations));
    const int columns = runtime::toInt(std::ceil(static_cast<double>(rotations) / rows));
    const double step = 360.0 / rotations;

    auto result = newBitmap(runtime::wrapMul(size, columns), runtime::wrapMul(size, rows));

    const int halfBrushWidth = runtime::toInt(brush.get_width() * 0.5);
    const int halfBrushHeight = runtime::toInt(brush.get_height() * 0.5);
    const int midpoint = runtime::toInt(size * 0.5);
    double angle = 0;

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The matrix outlives the loop pass, so it is reset or the previous cell's transform
            // would add up.
            matrix.identity();
            // The brush's centre is moved to the origin before the rotation, or it would swing
            // around its top-left corner. The second translation then puts it at the cell's
            // centre: with size 30, row 1 and column 2 that is (75, 45).
            matrix.translate(-halfBrushWidth, -halfBrushHeight);
            matrix.rotate(std::numbers::pi / 180 * angle);
            matrix.translate(column * size + midpoint, row * size + midpoint);
            angle += step;
            result->draw(brush, &matrix, nullptr, std::nullopt, nullptr, antiAliasing);
        }
    }
    return result;
}

}  // namespace quorvane::util
