#pragma once

#include <memory>
#include <variant>

#include "kit/display/Sprite.h"

namespace kit::events {
class Event;
}

namespace quorvane::system::debug {

class ScrollSprite;

namespace _ScrollSprite {
struct IDLE {};
/// The pointer's y minus the handle's y at the press, in the bar's space.
struct DRAG_HANDLE {
    double offset = 0;
};
/// The track was pressed: the handle is centred on the pointer.
struct DRAG_BG {};
using ScrollState = std::variant<IDLE, DRAG_HANDLE, DRAG_BG>;
}  // namespace _ScrollSprite

/// The vertical bar of a ScrollSprite: a faint track and a handle whose height is the share of the
/// content that the view shows. It takes mouse input from its first arrival on a stage until it
/// leaves that stage; its stage listeners are bound to the raw bar and leave with it.
class ScrollBar : public kit::display::Sprite {
public:
    /// The bar's width in pixels.
    static constexpr int WIDTH = 10;

    /// A bar for the sprite; it listens for the mouse once it reaches a stage.
    explicit ScrollBar(const std::shared_ptr<ScrollSprite>& target);
    ~ScrollBar() override;

    /// Sets the track's height and the handle's (the viewed share of the content; the whole track without
    /// content), then places the handle.
    void resize(double height);
    /// Shows the bar only while there is something to scroll, and places the handle.
    void onViewChange();
    /// A stage y in the bar's own space.
    double getLocalY(double stageY) const;
    /// A press on the track centres the handle on the pointer and keeps it there while the button is held;
    /// throws when a drag is already under way.
    void onBgMouseDown(kit::events::Event& event);
    /// A press on the handle starts dragging it; any release on the stage ends the drag. A press during a
    /// drag throws.
    void onHandleMouse(kit::events::Event& event);
    /// Follows the pointer on the stage with mouseMoveHelper.
    void onMouseMove(kit::events::Event& event);
    /// Moves the handle with the drag under way (none: nothing), then scrolls the sprite to match.
    void mouseMoveHelper(double stageY);
    /// Keeps the handle on the track and scrolls the sprite in proportion to its place.
    void onHandleMove();

    /// The sprite the bar scrolls; the bar never keeps it alive.
    std::weak_ptr<ScrollSprite> target;
    /// The handle: its height is the viewed share of the content, its place the scroll position.
    std::shared_ptr<kit::display::Sprite> handle;
    /// The track.
    std::shared_ptr<kit::display::Sprite> bg;
    /// The drag under way: none, the handle's, or the track's.
    _ScrollSprite::ScrollState state;

private:
    void onAddedToStage(kit::events::Event& event);
    void onRemovedFromStage(kit::events::Event& event);
    void dropListeners();

    std::weak_ptr<kit::display::DisplayObject> _stage;
};

}  // namespace quorvane::system::debug
