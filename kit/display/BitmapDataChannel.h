#pragma once

namespace kit::display {

/// Channel codes of BitmapData::copyChannel.
struct BitmapDataChannel {
    /// Channel bits, as copyChannel takes them.
    ///@{
    static constexpr unsigned RED = 1;
    static constexpr unsigned GREEN = 2;
    static constexpr unsigned BLUE = 4;
    static constexpr unsigned ALPHA = 8;
    ///@}
};

}  // namespace kit::display
