#pragma once

namespace kit::display3D {

/// What a texture gives outside 0..1: its edge texels, or itself again.
enum class Context3DWrapMode { CLAMP, CLAMP_U_REPEAT_V, REPEAT, REPEAT_U_CLAMP_V };

}  // namespace kit::display3D
