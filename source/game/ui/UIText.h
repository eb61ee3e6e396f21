#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quorvane::graphics::frames {
class QvBitmapFont;
}
namespace quorvane::text {
class QvBitmapText;
}

namespace game::ui {

// Makes the screen-fixed texts of the menus and panels, and gives texts that lie over the town the
// ground they read on.
class UIText {
public:
    // The strip at the top of the screen in which the clock and the coin counter read; labels and
    // arrows keep below it.
    static constexpr int HUD_BAND = 18;

    UIText() = delete;

    // A text at (x, y) in screen pixels, tinted by the colour, in no group yet.
    static std::shared_ptr<quorvane::text::QvBitmapText> make(
        double x, double y, const std::string& text,
        const std::shared_ptr<quorvane::graphics::frames::QvBitmapFont>& font, std::uint32_t color);
    // A one-pixel black outline round every glyph, whatever the text's tint: a light text then
    // reads over any part of the town, day and night.
    static void outline(quorvane::text::QvBitmapText& text);
    // Moves a text that lies in the town down, when it would reach into the HUD band of the
    // default camera's view. Run just before the draw: the camera settles its view after the
    // members have updated.
    static void keepBelowHudBand(quorvane::text::QvBitmapText& text);
};

}  // namespace game::ui
