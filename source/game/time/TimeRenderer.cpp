/*
 * Shows the clock text of TimeController in an outlined label. The controller passed to make must
 * not be null, since init already reads the first text from it. update asks for the text again on
 * each call, so no time is kept here and a clock set to another time shows at the next update.
 */
#include "game/time/TimeRenderer.h"

#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/time/TimeController.h"
#include "game/ui/UIText.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::time {

std::shared_ptr<TimeRenderer> TimeRenderer::make(std::shared_ptr<TimeController> timeController) {
    std::shared_ptr<TimeRenderer> renderer(new TimeRenderer());
    renderer->init(std::move(timeController));
    return renderer;
}

void TimeRenderer::init(std::shared_ptr<TimeController> clock) {
    timeController = std::move(clock);
    timeText =
        quorvane::text::QvBitmapText::make(X, Y, timeController->getTimeString(), Fonts::get_glasstownBold());
    timeText->set_color(quorvane::util::QvColor(static_cast<int>(Palette::YELLOW)));
    ui::UIText::outline(*timeText);
    // A zero scroll factor keeps the label in place on the screen when the camera moves.
    timeText->scrollFactor->set(0, 0);
    add(timeText);
}

void TimeRenderer::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    timeText->set_text(timeController->getTimeString());
}

}  // namespace game::time
