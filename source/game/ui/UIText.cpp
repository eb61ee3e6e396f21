/*
 * Creates tinted bitmap texts that ignore camera scrolling, and adjusts existing texts with a
 * black border or by pushing them down below the HUD strip.
 */
#include "game/ui/UIText.h"

#include "game/Palette.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::ui {

std::shared_ptr<quorvane::text::QvBitmapText> UIText::make(
    double x, double y, const std::string& text,
    const std::shared_ptr<quorvane::graphics::frames::QvBitmapFont>& font, std::uint32_t color) {
    auto t = quorvane::text::QvBitmapText::make(0, 0, std::nullopt, font);
    t->set_x(x);
    t->set_y(y);
    // A tint on the glyph pixels; the text colour itself stays white.
    t->set_color(quorvane::util::QvColor(static_cast<int>(color)));
    t->scrollFactor->set(0, 0);
    t->set_text(text);
    return t;
}

void UIText::outline(quorvane::text::QvBitmapText& text) {
    text.setBorderStyle(quorvane::text::QvTextBorderStyle::OUTLINE, static_cast<int>(Palette::BLACK), 1, 1);
}

void UIText::keepBelowHudBand(quorvane::text::QvBitmapText& text) {
    const auto& camera = quorvane::QvG::camera;
    // Written as a negated comparison so that a NaN zoom is turned away along with zero and
    // negative ones, before the division below.
    if (!camera || !(camera->zoom > 0)) return;
    // The band is in screen pixels: at zoom 2 it covers 9 world pixels.
    const double top = camera->get_viewTop() + HUD_BAND / camera->zoom;
    if (text.y < top) text.set_y(top);
}

}  // namespace game::ui
