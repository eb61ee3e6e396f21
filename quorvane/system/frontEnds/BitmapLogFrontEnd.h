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
    /// Does nothing: there is no bitmap log to show a graphic in.
    void addGraphic(const graphics::QvGraphic*, const std::string& = {}) {}
    /// The graphic's key, else its asset key, else its asset class's full name, else none. An empty
    /// key counts as present.
    std::optional<std::string> getGraphicName(const graphics::QvGraphic& graphic) const;
    /// Does nothing: there is no bitmap log to clear.
    void clear() {}
    /// Does nothing, whatever the index: there is no bitmap log.
    void clearAt(int = -1) {}
    /// Does nothing: there is no bitmap log to show the cache in.
    void viewCache() {}
};

}  // namespace quorvane::system::frontEnds
