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
        /// What stick movement drives; stored in mode.
        std::optional<QvAnalogToDigitalMode> mode = std::nullopt;
        /// Raw ids of the direction cells; stored in rawUp, rawDown, rawLeft and rawRight.
        ///@{
        std::optional<int> up = std::nullopt;
        std::optional<int> down = std::nullopt;
        std::optional<int> left = std::nullopt;
        std::optional<int> right = std::nullopt;
        ///@}
        /// How far the stick must be pushed for a direction; stored in digitalThreshold.
        std::optional<double> threshold = std::nullopt;
    };

    /// The stick on those two axes; each setting given replaces its default (directions -1, threshold
    /// 0.5, mode BOTH).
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

    /// The eight fields as a debug text, for logs: (x: 0 | y: 1 | rawUp: 21 | ... | mode: BOTH).
    virtual std::string toString() const;

    /// Raw id of the horizontal axis, the index of the device control that carries it; the axis reads
    /// -1 (left) to 1 (right).
    int x;
    /// Raw id of the vertical axis, which reads -1 (up) to 1 (down).
    int y;
    /// Raw ids of the cells pressed while the stick is pushed up (negative y), down, left (negative x)
    /// and right past digitalThreshold; -1 for a direction with no cell.
    ///@{
    int rawUp = -1;
    int rawDown = -1;
    int rawLeft = -1;
    int rawRight = -1;
    ///@}
    /// The deflection a direction must exceed to count as pressed; exactly the threshold counts as not.
    double digitalThreshold = 0.5;
    /// Whether movement drives the direction cells: ONLY_ANALOG never does, BOTH and ONLY_DIGITAL do.
    /// The analog values are read in every mode.
    QvAnalogToDigitalMode mode = QvAnalogToDigitalMode::BOTH;
};

using QvGamepadStick = std::shared_ptr<const QvTypedGamepadAnalogStick>;

}  // namespace quorvane::input::gamepad
