#pragma once

namespace kit::display {

/// Line corners.
enum class JointStyle { BEVEL, MITER, ROUND };

}  // namespace kit::display
