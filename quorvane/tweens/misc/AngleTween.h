#pragma once

#include <memory>

#include "quorvane/tweens/QvTween.h"

namespace quorvane {
class QvSprite;
}

namespace quorvane::tweens::misc {

/// Turns a sprite from one angle to another. `angle` runs over the whole range; the sprite gets it
/// reduced by the remainder of division by 360, which keeps its sign.
class AngleTween : public QvTween {
public:
    /// A tween of the options' kind, ease, callbacks and delays, answering to the manager (none: the
    /// global one); the manager's factories make one.
    explicit AngleTween(QvTweenOptionSet* options = nullptr,
                        const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// Sets the sprite to the from angle at once, before any delay.
    AngleTween& tween(double fromAngle, double toAngle, double duration,
                      const std::shared_ptr<QvSprite>& sprite = nullptr);
    /// The base destroy, and lets go of the sprite.
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    /// The current angle in degrees, from the start angle to the end one, not reduced.
    double angle = 0;
    /// The sprite turned; none turns nothing, and the tween only moves angle.
    std::shared_ptr<QvSprite> sprite;
    double _start = 0;
    double _range = 0;
};

}  // namespace quorvane::tweens::misc
