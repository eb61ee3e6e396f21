#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kit::display {
class Sprite;
}

namespace quorvane::system::debug {

class TooltipOverlay;

/// The registry of the overlay's tooltips: makes them into one container sprite and removes them
/// again by owner.
class Tooltip {
public:
    Tooltip() = delete;

    /// The sprite that is to hold the tooltips.
    static void init(std::shared_ptr<kit::display::Sprite> container);
    /// A hidden tooltip for the target, the container's last child. Before `init` it is listed
    /// without a parent.
    static std::shared_ptr<TooltipOverlay> add(const std::shared_ptr<kit::display::Sprite>& target,
                                               const std::string& text);
    /// Destroys the first listed tooltip of the target; false when it has none. The emptied
    /// tooltip stays in the container.
    static bool remove(const kit::display::Sprite* target);

    static std::shared_ptr<kit::display::Sprite> _container;
    /// In the order of adding.
    static std::vector<std::shared_ptr<TooltipOverlay>> _tooltips;
};

}  // namespace quorvane::system::debug
