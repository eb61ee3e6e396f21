/*
 * Holds what the tools share: the link to the window, the test for being active, and the building
 * of button and cursor. init must come first, since the other methods reach the window through the
 * pointer it stores.
 */
#include "quorvane/system/debug/interaction/tools/Tool.h"

#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/debug/Tooltip.h"
#include "quorvane/system/debug/TooltipOverlay.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "runtime/Callback.h"

namespace quorvane::system::debug::interaction::tools {

Tool* Tool::init(Interaction* brain) {
    _brain = brain;
    return this;
}

void Tool::onButtonClicked() {
    // shared_from_this needs the tool to be held by a shared pointer already.
    if (_brain) _brain->setActiveTool(std::static_pointer_cast<Tool>(shared_from_this()));
}

bool Tool::isActive() const { return _brain && _brain->activeTool.get() == this && _brain->get_visible(); }

void Tool::setButton(const std::shared_ptr<kit::display::BitmapData>& icon) {
    button = std::make_shared<ui::QvSystemButton>(
        icon, runtime::Callback<void()>::bind(this, &Tool::onButtonClicked), true);
    button->set_toggled(true);
    // The text is put together now, so name and shortcut must be set earlier: "Mover" with "Ctrl"
    // reads "Mover (Ctrl)".
    Tooltip::add(button, _shortcut ? _name + " (" + *_shortcut + ")" : _name);
}

void Tool::setCursor(const std::shared_ptr<kit::display::BitmapData>& icon, double offsetX, double offsetY) {
    cursor = icon;
    if (_brain) _brain->registerCustomCursor(_name, icon, offsetX, offsetY);
}

void Tool::followLivingSelection() {
    if (!button || !_brain) return;
    // A selection whose objects are all dead counts as empty.
    const bool living = _brain->selectedItems && _brain->selectedItems->countLiving() > 0;
    button->enabled = living;
    button->mouseEnabled = living;
    button->set_alpha(living ? 0.3 : 0.1);
}

}  // namespace quorvane::system::debug::interaction::tools
