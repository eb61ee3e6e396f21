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
    explicit AngleTween(QvTweenOptionSet* options = nullptr,
                        const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// Sets the sprite to the from angle at once, before any delay.
    AngleTween& tween(double fromAngle, double toAngle, double duration,
                      const std::shared_ptr<QvSprite>& sprite = nullptr);
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    double angle = 0;
    std::shared_ptr<QvSprite> sprite;
    double _start = 0;
    double _range = 0;
};

}  // namespace quorvane::tweens::misc
