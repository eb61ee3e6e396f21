#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"

namespace quorvane::util {

/// Operations on kit bitmaps: a channel-weighted merge, a pixel comparison with a difference image, a
/// memory estimate, spacing a grid of frames with copies of their edge pixels around each, a grid of
/// pre-rotated copies of a brush, and replacing one exact colour. New bitmaps made here are
/// transparent and start as 0x00000000.
class QvBitmapDataUtil {
public:
    QvBitmapDataUtil() = delete;

    /// The scratch transform of generateRotations, reset for every cell.
    static inline math::QvMatrix matrix;

    /// Blends sourceRect of the source into the destination at destPoint, each channel weighed by its
    /// multiplier out of 256 (256 copies the source, 0 keeps the destination). The clipping is written
    /// back into sourceRect and destPoint.
    static void merge(const kit::display::BitmapData& sourceBitmapData, kit::geom::Rectangle& sourceRect,
                      kit::display::BitmapData& destBitmapData, kit::geom::Point& destPoint,
                      int redMultiplier, int greenMultiplier, int blueMultiplier, int alphaMultiplier);
    /// One channel of merge: (source · multiplier + dest · (256 - multiplier)) / 256, truncated.
    static int mergeColorComponent(int source, int dest, int multiplier);

    /// 0 for the same bitmap or equal pixels, -3 for different widths, -4 for different heights,
    /// otherwise a new bitmap marking each differing pixel.
    static std::variant<int, std::shared_ptr<kit::display::BitmapData>> compare(
        const kit::display::BitmapData& bitmap1, const kit::display::BitmapData& bitmap2);
    /// One channel of compare's difference image: value1 - value2 wrapped into 0 to 255.
    static int getDiff(int value1, int value2);

    /// Four bytes a pixel, counted in 64 bits.
    static double getMemorySize(const kit::display::BitmapData& bitmapData);

    /// Replaces every pixel equal to color (all 32 bits) within the area (the whole bitmap without
    /// one). With fetchPositions: the list of their positions as pooled points owned by the caller.
    /// Without it: none when nothing changed, an empty list when something did. Positions outside the
    /// bitmap are not scanned.
    static std::optional<std::vector<math::QvPoint*>> replaceColor(kit::display::BitmapData& bitmapData,
                                                                   int color, int newColor,
                                                                   bool fetchPositions = false,
                                                                   const math::QvRect* area = nullptr);

    /// A new bitmap with the frames of the region laid out apart by the spacing, each ringed by
    /// `border` copies of its own edge pixels.
    static std::shared_ptr<kit::display::BitmapData> addSpacesAndBorders(
        const kit::display::BitmapData& bitmapData, const math::QvPoint* frameSize = nullptr,
        const math::QvPoint* spacing = nullptr, const math::QvPoint* border = nullptr,
        const math::QvRect* region = nullptr);

    /// In place, on a bitmap laid out as addSpacesAndBorders lays it out: the first and last column
    /// and row of every frame copied outwards over its border.
    static kit::display::BitmapData& copyBorderPixels(kit::display::BitmapData& bitmapData, int frameWidth,
                                                      int frameHeight, int spaceX, int spaceY, int borderX,
                                                      int borderY, int horizontalFrames, int verticalFrames);

    /// A grid of square cells, row by row, cell k holding the brush turned by k × 360 / rotations
    /// degrees about its centre.
    static std::shared_ptr<kit::display::BitmapData> generateRotations(const kit::display::BitmapData& brush,
                                                                       int rotations = 16,
                                                                       bool antiAliasing = false,
                                                                       bool autoBuffer = false);
};

}  // namespace quorvane::util
