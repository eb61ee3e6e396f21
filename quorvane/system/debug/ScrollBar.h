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
    static constexpr int WIDTH = 10;

    explicit ScrollBar(const std::shared_ptr<ScrollSprite>& target);
    ~ScrollBar() override;

    void resize(double height);
    /// Shows the bar only while there is something to scroll, and places the handle.
    void onViewChange();
    double getLocalY(double stageY) const;
    void onBgMouseDown(kit::events::Event& event);
    void onHandleMouse(kit::events::Event& event);
    void onMouseMove(kit::events::Event& event);
    void mouseMoveHelper(double stageY);
    void onHandleMove();

    /// The sprite the bar scrolls; the bar never keeps it alive.
    std::weak_ptr<ScrollSprite> target;
    std::shared_ptr<kit::display::Sprite> handle;
    /// The track.
    std::shared_ptr<kit::display::Sprite> bg;
    _ScrollSprite::ScrollState state;

private:
    void onAddedToStage(kit::events::Event& event);
    void onRemovedFromStage(kit::events::Event& event);
    void dropListeners();

    std::weak_ptr<kit::display::DisplayObject> _stage;
};

}  // namespace quorvane::system::debug
