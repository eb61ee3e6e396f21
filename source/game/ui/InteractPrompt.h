#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::text {
class QvBitmapText;
}

namespace game::ui {

// The hint bubble beside what the cat can act on: a white box with a black border around a button
// label, in world pixels. The bubble is redrawn only when its text changes.
class InteractPrompt : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr int H = 11;
    static constexpr int PAD_X = 2;
    static constexpr int TEXT_Y_OFFSET = -4;

    static std::shared_ptr<InteractPrompt> make();

    // (x, y) is the bubble's left and bottom edge in world pixels.
    void showAt(double x, double y, const std::optional<std::string>& text);
    void hide();

    std::shared_ptr<quorvane::QvSprite> bubble;
    std::shared_ptr<quorvane::text::QvBitmapText> label;
    std::optional<std::string> currentText = std::string();

protected:
    InteractPrompt() = default;
    virtual void init();
};

}  // namespace game::ui
