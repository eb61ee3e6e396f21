/*
 * Declares a panel that reports one finished day and tells the bus when the player dismisses it.
 * Instances come from make, as the constructor is protected. open starts a showing and update ends
 * it, with isOpen and openTime carrying the state between them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/PanelAnimator.h"
#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane::graphics::frames {
class QvBitmapFont;
}
namespace quorvane::text {
class QvBitmapText;
}
namespace game::event {
class EventBus;
}

namespace game::time {

class DayStats;

// The end-of-day panel; Interact closes it once the input delay has passed.
class DaySummary : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    // The panel covers x from 48 to 192 and y from 28 to 108.
    static constexpr int W = 144;
    static constexpr int H = 80;
    static constexpr int X = 48;
    static constexpr int Y = 28;
    static constexpr int PADDING = 8;
    static constexpr int LINE_H = 12;
    // In seconds, the unit of elapsed that openTime adds up.
    static constexpr double INPUT_DELAY = 0.6;

    static std::shared_ptr<DaySummary> make(std::shared_ptr<event::EventBus> events);

    std::shared_ptr<quorvane::text::QvBitmapText> makeText(
        double x, double y, const std::shared_ptr<quorvane::graphics::frames::QvBitmapFont>& font,
        std::uint32_t colour);
    void open(int day, const DayStats& stats);
    void update(double elapsed) override;

    // Governs input, not drawing: it drops to false just before the animator is told to hide the
    // panel.
    bool isOpen = false;
    std::shared_ptr<event::EventBus> events;
    std::unique_ptr<ui::PanelAnimator> anim;
    std::shared_ptr<quorvane::text::QvBitmapText> titleText;
    std::shared_ptr<quorvane::text::QvBitmapText> deliveriesText;
    std::shared_ptr<quorvane::text::QvBitmapText> coinsText;
    std::shared_ptr<quorvane::text::QvBitmapText> hintText;
    // Seconds since the latest open; it stands still while isOpen is false.
    double openTime = 0;

protected:
    DaySummary() = default;
    virtual void init(std::shared_ptr<event::EventBus> events);
};

}  // namespace game::time
