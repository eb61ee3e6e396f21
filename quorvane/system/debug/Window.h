#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"

namespace kit::display {
class Bitmap;
class BitmapData;
}  // namespace kit::display
namespace kit::events {
class Event;
}
namespace kit::text {
class TextField;
}
namespace quorvane::system::ui {
class QvSystemButton;
}

namespace quorvane::system::debug {

/// The base of the overlay's windows: a dark header with a title and an optional icon, a grey body,
/// a shadow line, an optional resize handle and an optional close button. The header drags the
/// window, the handle resizes it; the top-left corner stays inside the bounds and the size between
/// `minSize` and `maxSize`. Windows that cannot be closed keep their visibility in the shared save
/// slot under "windowSettings", one boolean per window id.
///
/// Made in two phases: `make` builds the sprite, then the protected `init(title, ...)` runs the
/// construction steps. A subclass's own `make` calls `Window::init(...)` from its own second phase.
/// Stage listeners are bound to the raw window: `destroy` (and the destructor) take them off.
class Window : public kit::display::Sprite {
public:
    /// The body's ARGB colour: grey, mostly opaque.
    static constexpr std::uint32_t BG_COLOR = 0xDD5F5F5F;
    /// The header's ARGB colour: black, partly transparent.
    static constexpr std::uint32_t HEADER_COLOR = 0xBB000000;
    /// The opacity of the title, the icon and the close button.
    static constexpr double HEADER_ALPHA = 0.8;
    /// The header's height in pixels; the body starts under it.
    static constexpr int HEADER_HEIGHT = 15;
    /// Unclosable windows made so far; the source of their ids.
    static int windowAmount;

    /// A window titled title of width × height (absolute values, kept between minSize and maxSize; at 0 by 0
    /// its parts keep their first size until a resize), kept inside bounds when given. An unclosable window
    /// takes the next id and its saved visibility; alwaysOnTop brings the window to the front when shown or
    /// grabbed.
    static std::shared_ptr<Window> make(const std::string& title,
                                        std::shared_ptr<kit::display::BitmapData> icon = nullptr,
                                        double width = 0, double height = 0, bool resizable = true,
                                        std::optional<kit::geom::Rectangle> bounds = std::nullopt,
                                        bool closable = false, bool alwaysOnTop = true);
    ~Window() override;

    /// Releases the parts and the stage listeners; the icon child stays and the window stays in its
    /// parent.
    virtual void destroy();
    /// setVisible with the opposite of the current visibility.
    virtual void toggleVisible();
    /// The per-frame hook of the overlay's windows.
    virtual void update() {}

    /// The close button's handler; reaches a subclass's destroy.
    void close();
    /// Sets the size (absolute values, truncated) and lays the window out between minSize and maxSize.
    void resize(double width, double height);
    /// Moves the window's top-left corner to (x, y), then back inside the bounds.
    void reposition(double x, double y);
    /// The area the window is kept inside, whose size also becomes maxSize; none frees both.
    void updateBounds(std::optional<kit::geom::Rectangle> bounds);
    /// Shows or hides the window. An unclosable one saves the choice (while the save is bound), the toggle
    /// button mirrors it, and a shown alwaysOnTop window comes to the front.
    void setVisible(bool value);
    /// Re-adds the window to its parent, in front of its siblings.
    void putOnTop();

    /// Takes the visibility from the save slot: hidden unless the entry at the window's id is true. Writes
    /// and flushes a fresh list first when the slot has none; nothing while the save is unbound.
    void loadSaveData();
    /// Puts a fresh list of ten true values under "windowSettings" in the save slot, without flushing.
    void initWindowsSave();
    /// Writes the visibility at the window's id in the saved list (grown with false as needed) and flushes.
    void saveWindowVisibility();

    /// Display-kit listeners.
    void init(kit::events::Event& event);
    /// Drags or resizes while a grab is under way, else notes whether the pointer is over the header or the
    /// handle; nothing once destroyed or while the parent is hidden.
    void onMouseMove(kit::events::Event& event);
    /// A press on the header starts a drag, one on the handle a resize; either brings an alwaysOnTop window
    /// to the front.
    void onMouseDown(kit::events::Event& event);
    /// Ends a drag or resize, wherever the pointer is.
    void onMouseUp(kit::events::Event& event);

    /// Moves the window back inside the bounds, when it has some.
    void bound();
    /// Clamps the size between minSize and maxSize and lays out the parts; nothing once destroyed.
    void updateSize();

    /// Null after destroy.
    std::optional<kit::geom::Point> minSize;
    /// The largest size: the bounds' size, or practically unlimited without bounds; null after destroy.
    std::optional<kit::geom::Point> maxSize;
    /// A button elsewhere that mirrors this window's visibility; set by an owner.
    std::weak_ptr<ui::QvSystemButton> toggleButton;

protected:
    Window() = default;
    /// The construction steps, in order.
    void init(const std::string& title, std::shared_ptr<kit::display::BitmapData> icon, double width,
              double height, bool resizable, std::optional<kit::geom::Rectangle> bounds, bool closable,
              bool alwaysOnTop);

    int _width = 0;
    /// Header included.
    int _height = 0;
    /// The area that must hold the top-left corner.
    std::optional<kit::geom::Rectangle> _bounds;
    std::shared_ptr<kit::display::Bitmap> _background;
    std::shared_ptr<kit::display::Bitmap> _header;
    std::shared_ptr<kit::display::Bitmap> _shadow;
    std::shared_ptr<kit::text::TextField> _title;
    std::shared_ptr<kit::display::Bitmap> _handle;
    std::shared_ptr<kit::display::Bitmap> _icon;
    std::shared_ptr<ui::QvSystemButton> _closeButton;
    /// Hover flags of the last pointer move.
    bool _overHeader = false;
    bool _overHandle = false;
    /// Grab offset of the drag or resize under way.
    std::optional<kit::geom::Point> _drag;
    bool _dragging = false;
    bool _resizing = false;
    bool _resizable = false;
    /// Has a close button and keeps no saved visibility.
    bool _closable = false;
    bool _alwaysOnTop = false;
    /// Index in the saved list (unclosable windows only).
    int _id = 0;

private:
    void dropStageListeners();

    /// The stage the mouse listeners went to, so they leave that very stage.
    std::weak_ptr<kit::display::DisplayObject> _listenStage;
};

}  // namespace quorvane::system::debug
