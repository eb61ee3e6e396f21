#pragma once

#include <memory>

#include "kit/display/BitmapData.h"
#include "kit/display/DisplayObject.h"
#include "kit/display/PixelSnapping.h"

namespace kit::display {

/// Shows a BitmapData at its own (0, 0). Setting width or height scales the bitmap.
class Bitmap : public DisplayObject {
    QV_OBJECT
public:
    /// Shows the bitmap data (none: nothing yet), shared: changes to its pixels show at the next frame.
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr,
                    PixelSnapping pixelSnapping = PixelSnapping::AUTO, bool smoothing = false)
        : smoothing(smoothing), pixelSnapping(pixelSnapping), bitmapData_(std::move(bitmapData)) {}

    /// The pixels shown; null or disposed data draws nothing.
    ///@{
    const std::shared_ptr<BitmapData>& get_bitmapData() const { return bitmapData_; }
    void set_bitmapData(std::shared_ptr<BitmapData> data) { bitmapData_ = std::move(data); }
    ///@}

    /// Small fields first: they fill the padding at the end of DisplayObject.
    bool smoothing;
    /// Rounds the position on screen to whole pixels: ALWAYS, AUTO only when drawn unscaled and unturned,
    /// NEVER.
    PixelSnapping pixelSnapping;

    std::optional<geom::Rectangle> __contentBounds() const override;
    void __renderCairo(cairo_t* cr, bool smoothing) const override;

private:
    std::shared_ptr<BitmapData> bitmapData_;
};

}  // namespace kit::display
