#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/util/IQvDestroyable.h"

namespace quorvane::math {
class QvBasePoint;
class QvRect;
}  // namespace quorvane::math
namespace quorvane::graphics::frames {
class QvImageFrame;
class QvTileFrames;
}  // namespace quorvane::graphics::frames

namespace quorvane::graphics::atlas {

class QvAtlas;

/// One rectangle of an atlas's packing tree: divided into up to two children, holding one packed
/// image under a key, or free. A node owns its children; `atlas` is a back-link.
class QvNode : public util::IQvDestroyable {
public:
    /// A shared node: a parent holds its children, the atlas its root and packed nodes this way.
    using Ptr = std::shared_ptr<QvNode>;

    /// A node without children over the rectangle, which becomes its own (given back to its pool on
    /// destroy); no key is stored as the empty key.
    QvNode(math::QvRect* rect, QvAtlas* atlas, bool filled = false,
           const std::optional<std::string>& key = "", bool rotated = false);

    /// First child, or null.
    Ptr left;
    /// Second child, or null; a root with a left child only is one wrapped for growing.
    Ptr right;
    /// The area of the atlas in whole pixels, the border gap included; null once destroyed.
    math::QvRect* rect = nullptr;
    /// None once destroyed.
    std::optional<std::string> key;
    /// Holds a packed image.
    bool filled = false;
    /// The atlas the node belongs to; null once destroyed.
    QvAtlas* atlas = nullptr;
    /// The image lies a quarter turn clockwise, its sides swapped.
    bool rotated = false;

    /// Left edge in atlas pixels, truncated toward zero.
    int get_x() const;
    /// Top edge in atlas pixels, truncated toward zero.
    int get_y() const;
    /// Width in pixels, border included, truncated toward zero.
    int get_width() const;
    /// Resizes the rectangle only; the children are not touched.
    int set_width(int value);
    /// Height in pixels, border included, truncated toward zero.
    int get_height() const;
    /// Resizes the rectangle only; the children are not touched.
    int set_height(int value);
    /// True for a free leaf: not filled and without children.
    bool get_isEmpty() const { return !filled && !left && !right; }

    /// True when the rectangle is at least width × height, whatever the node holds.
    bool canPlace(int width, int height) const;
    /// The packed image as a one-frame collection, caching the atlas graphic first; null when the node
    /// holds no image with a frame, or the atlas has no pixels.
    std::shared_ptr<frames::QvImageFrame> getImageFrame();
    /// The packed image cut into tiles of tileSize apart by tileSpacing, each tile then inset by the border
    /// when one is given (a weak border goes back to its pool); null as for getImageFrame, or without a
    /// tile size. The caller keeps its size and spacing points.
    std::shared_ptr<frames::QvTileFrames> getTileFrames(math::QvBasePoint* tileSize,
                                                        math::QvBasePoint* tileSpacing = nullptr,
                                                        math::QvBasePoint* border = nullptr);
    /// Drops every link and gives the rectangle back to its pool; children are not destroyed.
    void destroy() override;
};

}  // namespace quorvane::graphics::atlas
