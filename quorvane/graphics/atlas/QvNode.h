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
    using Ptr = std::shared_ptr<QvNode>;

    QvNode(math::QvRect* rect, QvAtlas* atlas, bool filled = false,
           const std::optional<std::string>& key = "", bool rotated = false);

    Ptr left;
    Ptr right;
    math::QvRect* rect = nullptr;
    /// None once destroyed.
    std::optional<std::string> key;
    bool filled = false;
    QvAtlas* atlas = nullptr;
    bool rotated = false;

    int get_x() const;
    int get_y() const;
    int get_width() const;
    int set_width(int value);
    int get_height() const;
    int set_height(int value);
    bool get_isEmpty() const { return !filled && !left && !right; }

    bool canPlace(int width, int height) const;
    std::shared_ptr<frames::QvImageFrame> getImageFrame();
    std::shared_ptr<frames::QvTileFrames> getTileFrames(math::QvBasePoint* tileSize,
                                                        math::QvBasePoint* tileSpacing = nullptr,
                                                        math::QvBasePoint* border = nullptr);
    /// Drops every link and gives the rectangle back to its pool; children are not destroyed.
    void destroy() override;
};

}  // namespace quorvane::graphics::atlas
