#pragma once

namespace quorvane::graphics::tile {

/// The kind of a camera draw batch: quads or triangles.
enum class QvDrawItemType { TILES, TRIANGLES };

inline const char* toString(QvDrawItemType type) {
    return type == QvDrawItemType::TILES ? "TILES" : "TRIANGLES";
}

}  // namespace quorvane::graphics::tile
