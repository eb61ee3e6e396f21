/*
 * Shows a bobbing text bubble whose bottom edge rests near the given point. The bubble is redrawn
 * only when the text changes, while position and bob are worked out on each showAt call, so the
 * caller has to repeat it for the prompt to move. hide keeps the text and the drawn bubble for the
 * next showing.
 */
#include "game/ui/InteractPrompt.h"

#include <cmath>

#include "game/Fonts.h"
#include "game/Palette.h"
#include "kit/display/BitmapData.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::ui {

std::shared_ptr<InteractPrompt> InteractPrompt::make() {
    std::shared_ptr<InteractPrompt> prompt(new InteractPrompt());
    prompt->init();
    return prompt;
}

void InteractPrompt::init() {
    bubble = quorvane::QvSprite::make(0, 0);
    label = quorvane::text::QvBitmapText::make(0, 0, std::string(), Fonts::get_glasstownBold());
    label->set_color(quorvane::util::QvColor(static_cast<int>(Palette::BLACK)));
    add(bubble);
    add(label);
    set_visible(false);
}

void InteractPrompt::showAt(double x, double y, const std::optional<std::string>& text) {
    if (text != currentText) {
        currentText = text;
        label->set_text(text);
        const int w = static_cast<int>(label->get_width());
        bubble->makeGraphic(w + 2 * PAD_X - 2, H, quorvane::util::QvColor(static_cast<int>(Palette::BLACK)),
                            true);
        // The white area starts one pixel in and is two pixels smaller each way, which leaves a
        // one-pixel black border.
        bubble->get_pixels()->fillRect(kit::geom::Rectangle(1, 1, w + 2 * PAD_X - 4, H - 2), Palette::WHITE);
        bubble->dirty = true;
    }
    const int ticks = quorvane::QvG::game ? quorvane::QvG::game->ticks : 0;
    // Rounding the sine gives whole-pixel steps of -1, 0 or 1: 0.6 becomes 1, 0.3 becomes 0.
    const double bob = std::floor(std::sin(ticks / 150.0) + 0.5);
    bubble->set_x(std::floor(x + 0.5));
    bubble->set_y(std::floor(y - H + 0.5) + bob);
    // Placed from the bubble's rounded position, so the text and its bubble move together.
    label->set_x(bubble->x + PAD_X - 1);
    label->set_y(bubble->y + TEXT_Y_OFFSET);
    set_visible(true);
}

void InteractPrompt::hide() { set_visible(false); }

}  // namespace game::ui
