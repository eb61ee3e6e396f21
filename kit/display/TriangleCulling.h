#pragma once

namespace kit::display {

/// Which triangles drawTriangles skips by their winding on screen: none, those facing away
/// (counter-clockwise, NEGATIVE) or those facing the viewer (clockwise, POSITIVE).
enum class TriangleCulling { NEGATIVE, NONE, POSITIVE };

}  // namespace kit::display
