/*
 * Builds the end-of-day panel and runs it from opening to closing. open writes the day's figures
 * into the texts and shows the panel; update then counts time, waits for Interact and emits
 * DaySummaryClosed once per opening. The figures are turned into text in open, so resetting the
 * DayStats afterwards does not alter what is shown.
 */
#include "game/time/DaySummary.h"

#include <string>

#include "InputManager.h"
#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/event/EventBus.h"
#include "game/time/DayStats.h"
#include "game/ui/NineSlice.h"
#include "game/ui/UIText.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::time {

std::shared_ptr<DaySummary> DaySummary::make(std::shared_ptr<event::EventBus> events) {
    std::shared_ptr<DaySummary> panel(new DaySummary());
    panel->init(std::move(events));
    return panel;
}

void DaySummary::init(std::shared_ptr<event::EventBus> bus) {
    events = std::move(bus);
    add(ui::NineSlice::make(X, Y, W, H));
    // The rows sit at y = 36, 52 and 64, with the hint apart from them at y = 88.
    titleText = makeText(X + PADDING, Y + PADDING, Fonts::get_glasstownBold(), Palette::DARK_GREEN);
    deliveriesText = makeText(X + PADDING, Y + PADDING + 16, Fonts::get_glasstown(), Palette::BLACK);
    coinsText = makeText(X + PADDING, Y + PADDING + LINE_H + 16, Fonts::get_glasstown(), Palette::BLACK);
    hintText = makeText(X + PADDING, Y + H - PADDING - 12, Fonts::get_glasstown(), Palette::DARK_GREY);
    set_visible(false);
    anim = std::make_unique<ui::PanelAnimator>(*this, -(H + Y));
}

std::shared_ptr<quorvane::text::QvBitmapText> DaySummary::makeText(
    double x, double y, const std::shared_ptr<quorvane::graphics::frames::QvBitmapFont>& font,
    std::uint32_t colour) {
    auto text = ui::UIText::make(x, y, std::string(), font, colour);
    add(text);
    return text;
}

void DaySummary::open(int day, const DayStats& stats) {
    isOpen = true;
    // Restarted here so that every opening has its own input delay.
    openTime = 0;
    titleText->set_text("END OF DAY " + std::to_string(day));
    deliveriesText->set_text("Tasks completed: " + std::to_string(stats.tasksCompleted));
    coinsText->set_text("Coins earned: " + std::to_string(stats.coinsEarned));
    hintText->set_text(InputManager::label(InputManager::Interact) + ": Start day " +
                       std::to_string(day + 1));
    anim->show();
}

void DaySummary::update(double elapsed) {
    // Runs before the isOpen test, so the children are updated while the panel is closed too.
    QvTypedGroup::update(elapsed);
    if (!isOpen) return;
    openTime += elapsed;
    // The button is not asked about before the delay is over, so a press at 0.5 seconds does not
    // close the panel.
    if (openTime >= INPUT_DELAY && InputManager::justPressed(InputManager::Interact)) {
        // Cleared before the event goes out, so a handler that calls open again is not undone by
        // this line.
        isOpen = false;
        anim->hide();
        events->emit(event::DaySummaryClosed{});
    }
}

}  // namespace game::time
