#include "game/ui/UIText.h"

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

}  // namespace game::ui
