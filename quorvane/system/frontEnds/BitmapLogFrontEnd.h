#pragma once

#include <optional>
#include <string>

namespace quorvane::graphics {
class QvGraphic;
}

namespace quorvane::system::frontEnds {

/// The bitmap log's entry points. No bitmap log is ever shown; only the naming of a graphic works.
class BitmapLogFrontEnd {
public:
    void addGraphic(const graphics::QvGraphic*, const std::string& = {}) {}
    /// The graphic's key, else its asset key, else its asset class's full name, else none. An empty
    /// key counts as present.
    std::optional<std::string> getGraphicName(const graphics::QvGraphic& graphic) const;
    void clear() {}
    void clearAt(int = -1) {}
    void viewCache() {}
};

}  // namespace quorvane::system::frontEnds
