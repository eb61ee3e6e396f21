/*
 * Declares a pause panel that make builds whole and that open, close and its own update then
 * drive. The constants give its layout in screen pixels and its row numbers, which serve both as
 * places in itemTexts and as values of selectedIdx.
 */
#pragma once

#include <array>
#include <memory>

#include "game/ui/PanelAnimator.h"
#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"
#include "runtime/Callback.h"

namespace quorvane::text {
class QvBitmapText;
}
namespace game::event {
class EventBus;
}

namespace game::ui {

// Resume, the master volume and quit to the title; reads its own input while open.
class PauseMenu : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr int W = 128;
    // Holds, measured from the panel's top, the title at 8, the rows at 22, 34 and 46, and the
    // hint at 56.
    static constexpr int H = 76;
    static constexpr int X = 56;
    static constexpr int Y = 32;
    static constexpr int PADDING = 8;
    static constexpr int ITEM_H = 12;
    static constexpr double VOLUME_STEP = 0.1;
    // Row numbers must match the order of the labels in refresh.
    static constexpr int RESUME = 0;
    static constexpr int VOLUME = 1;
    static constexpr int QUIT = 2;
    static constexpr int ITEM_COUNT = 3;

    static std::shared_ptr<PauseMenu> make(std::shared_ptr<event::EventBus> events,
                                           runtime::Callback<void()> onQuit);

    void open();
    void close();
    void changeVolume(double delta);
    void refresh();
    void update(double elapsed) override;

    bool isOpen = false;
    std::shared_ptr<event::EventBus> events;
    runtime::Callback<void()> onQuit;
    // Created at the end of init; open and close rely on it.
    std::unique_ptr<PanelAnimator> anim;
    std::array<std::shared_ptr<quorvane::text::QvBitmapText>, ITEM_COUNT> itemTexts;
    std::shared_ptr<quorvane::text::QvBitmapText> hintText;
    int selectedIdx = 0;
    bool quitting = false;

protected:
    PauseMenu() = default;
    virtual void init(std::shared_ptr<event::EventBus> events, runtime::Callback<void()> onQuit);
};

}  // namespace game::ui
