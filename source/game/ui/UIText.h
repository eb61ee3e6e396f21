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

// Makes the screen-fixed texts of the menus and panels.
class UIText {
public:
    UIText() = delete;

    // A text at (x, y) in screen pixels, tinted by the colour, in no group yet.
    static std::shared_ptr<quorvane::text::QvBitmapText> make(
        double x, double y, const std::string& text,
        const std::shared_ptr<quorvane::graphics::frames::QvBitmapFont>& font, std::uint32_t color);
};

}  // namespace game::ui
