#pragma once

namespace quorvane {

/// How cameras draw: through draw batches on the graphics device, or by copying pixels into
/// bitmap buffers.
enum class QvRenderMethod { DRAW_TILES, BLITTING };

inline const char* toString(QvRenderMethod method) {
    return method == QvRenderMethod::DRAW_TILES ? "DRAW_TILES" : "BLITTING";
}

}  // namespace quorvane
