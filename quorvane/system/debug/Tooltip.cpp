/*
 * Pairs a static list of tooltips with the container sprite that displays them, so that code
 * holding just an owner can find and destroy its tooltip.
 */
#include "quorvane/system/debug/Tooltip.h"

#include "quorvane/system/debug/TooltipOverlay.h"

namespace quorvane::system::debug {

std::shared_ptr<kit::display::Sprite> Tooltip::_container;
std::vector<std::shared_ptr<TooltipOverlay>> Tooltip::_tooltips;

void Tooltip::init(std::shared_ptr<kit::display::Sprite> container) { _container = std::move(container); }

std::shared_ptr<TooltipOverlay> Tooltip::add(const std::shared_ptr<kit::display::Sprite>& target,
                                             const std::string& text) {
    auto tooltip = std::make_shared<TooltipOverlay>(target, text);
    if (_container) _container->addChild(tooltip);
    _tooltips.push_back(tooltip);
    return tooltip;
}

bool Tooltip::remove(const kit::display::Sprite* target) {
    for (std::size_t i = 0; i < _tooltips.size(); ++i) {
        // Owners are held weakly, so a tooltip whose owner has died answers null here and no
        // longer matches its old target.
        if (_tooltips[i]->get_owner() != target) continue;
        // This copy keeps the tooltip alive past the erase, so destroy still has an object to run
        // on.
        auto tooltip = _tooltips[i];
        _tooltips.erase(_tooltips.begin() + std::ptrdiff_t(i));
        tooltip->destroy();
        return true;
    }
    return false;
}

}  // namespace quorvane::system::debug
