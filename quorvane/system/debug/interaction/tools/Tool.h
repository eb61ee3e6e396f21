#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/display/Sprite.h"
#include "quorvane/util/IQvDestroyable.h"

namespace kit::display {
class BitmapData;
}
namespace quorvane::system::ui {
class QvSystemButton;
}
namespace quorvane::system::debug::interaction {
class Interaction;
}

namespace quorvane::system::debug::interaction::tools {

/// One tool of the debugger's "Tools" window. The window owns and drives it: it calls the per-frame
/// and drawing hooks, marks activation edges and lays out the button. A tool is useless until the
/// window runs `init`; it never makes itself active, its button's click asks the window.
class Tool : public kit::display::Sprite, public util::IQvDestroyable {
public:
    Tool() = default;

    /// Stores the window; subclasses call this first, then set their name, button and cursor.
    virtual Tool* init(Interaction* brain);
    /// The window's per-frame hook, called while the debugger and the window are shown, active or not.
    virtual void update() {}
    /// Draws over the game after each draw, while the debugger and the window are shown.
    virtual void draw() {}
    /// Called when the tool becomes the active one (and again when the window re-activates it).
    virtual void activate() {}
    /// Called when the tool stops being the active one.
    virtual void deactivate() {}
    /// Makes the tool active, or leaves none active when it already was.
    virtual void onButtonClicked();

    /// Active in the window while the window is shown; the debugger's own visibility is not asked.
    bool isActive() const;
    /// A toggle-mode button in the dimmed look, with the name (and shortcut) as its tooltip.
    void setButton(const std::shared_ptr<kit::display::BitmapData>& icon);
    /// Registers the image under the tool's name with the window; `init` must have run.
    void setCursor(const std::shared_ptr<kit::display::BitmapData>& icon, double offsetX = 0,
                   double offsetY = 0);
    /// Shows the cursor image of that name while the tool is active.
    void setCursorInUse(const std::string& name) { cursorInUse = name; }
    /// Shows the cursor image named after the tool again.
    void useDefaultCursor() {
        if (!cursorInUse.empty()) cursorInUse.clear();
    }
    /// The tool's name, shown in its button's tooltip and naming its cursor image.
    const std::string& getName() const { return _name; }
    /// The button, the cursor and the window link stay.
    void destroy() override {}

    /// The tool's button in the window, or null for a tool without one (the eraser).
    std::shared_ptr<ui::QvSystemButton> button;
    /// The cursor image set by setCursor; null keeps the system cursor while the tool is active.
    std::shared_ptr<kit::display::BitmapData> cursor;
    /// The cursor image to show; empty means the one named after the tool.
    std::string cursorInUse;

protected:
    /// The simple tools' buttons: enabled at 0.3 while a selected object lives, else disabled at 0.1.
    void followLivingSelection();

    std::string _name = "(Unknown tool)";
    std::optional<std::string> _shortcut;
    /// Not owned: the window owns the tool.
    Interaction* _brain = nullptr;
};

}  // namespace quorvane::system::debug::interaction::tools
