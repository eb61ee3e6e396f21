#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/input/gamepad/QvAnalogToDigitalMode.h"

namespace quorvane::input::gamepad {

/// One stick of a controller model: the raw ids of its two axes, the raw ids of the cells its four
/// digital directions press (-1 for none), how far it must be pushed for a direction to count, and
/// whether movement drives the directions at all. Each raw-ID table makes its sticks once; every
/// mapping of the model shares them, so a stick never changes after it is made.
class QvTypedGamepadAnalogStick {
public:
    /// Every field optional; what is absent keeps the stick's default.
    struct Settings {
        std::optional<QvAnalogToDigitalMode> mode = std::nullopt;
        std::optional<int> up = std::nullopt;
        std::optional<int> down = std::nullopt;
        std::optional<int> left = std::nullopt;
        std::optional<int> right = std::nullopt;
        std::optional<double> threshold = std::nullopt;
    };

    QvTypedGamepadAnalogStick(int x, int y, const std::optional<Settings>& settings = std::nullopt);
    virtual ~QvTypedGamepadAnalogStick() = default;

    /// Shared, immutable stick as the raw-ID tables hold it.
    static std::shared_ptr<const QvTypedGamepadAnalogStick> make(int x, int y,
                                                                 const std::optional<Settings>& settings) {
        return std::make_shared<const QvTypedGamepadAnalogStick>(x, y, settings);
    }
    /// The same by the raw ids of the four directions, with the default threshold and mode.
    static std::shared_ptr<const QvTypedGamepadAnalogStick> make(int x, int y, int up, int down, int left,
                                                                 int right) {
        return make(x, y, Settings{.up = up, .down = down, .left = left, .right = right});
    }

    virtual std::string toString() const;

    int x;
    int y;
    int rawUp = -1;
    int rawDown = -1;
    int rawLeft = -1;
    int rawRight = -1;
    double digitalThreshold = 0.5;
    QvAnalogToDigitalMode mode = QvAnalogToDigitalMode::BOTH;
};

using QvGamepadStick = std::shared_ptr<const QvTypedGamepadAnalogStick>;

}  // namespace quorvane::input::gamepad
