#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace game::ui {

// Short news the player must not miss with the sound off (a task whose time ran out): a line
// centred under the HUD band that holds, then floats up and fades as the coin counter's change
// does. Lines shown while others still float stack below them.
class Notice : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr double Y = 30;
    static constexpr double LINE_H = 13;
    static constexpr double HOLD = 1.5;
    static constexpr double FLOAT_DISTANCE = 10.0;
    static constexpr double FLOAT_DURATION = 0.9;

    static std::shared_ptr<Notice> make();

    void show(const std::string& text, std::uint32_t colour);

protected:
    Notice() = default;
    std::weak_ptr<Notice> self_;
};

}  // namespace game::ui
