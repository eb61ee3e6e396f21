/*
 * Passes null to the base frame, then gives the instance a tile matrix to work with.
 */
#include "quorvane/text/_QvBitmapText/ReusableFrame.h"

#include "quorvane/graphics/frames/MatrixVector.h"

namespace quorvane::text::_QvBitmapText {

ReusableFrame::ReusableFrame() : graphics::frames::QvFrame(nullptr) {
    tileMatrix = graphics::frames::MatrixVector::make();
}

}  // namespace quorvane::text::_QvBitmapText
