#pragma once

#include "quorvane/graphics/frames/QvFrame.h"

namespace quorvane::text::_QvBitmapText {

/// The one frame that receives the clipped copies of glyph frames while bitmap text draws. Its
/// destroy does nothing, so the shared instance survives whatever destroys the frames it stands in
/// for.
class ReusableFrame : public graphics::frames::QvFrame {
public:
    ReusableFrame();
    void destroy() override {}
};

}  // namespace quorvane::text::_QvBitmapText
