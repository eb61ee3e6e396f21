#pragma once

#include <memory>

#include "quorvane/tweens/QvTween.h"
#include "quorvane/util/QvAxes.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::math {
class QvBasePoint;
}

namespace quorvane::tweens::misc {

/// Jitters a sprite's drawing offset on every update (delays included; progress plays no part) and
/// puts the offset back when destroyed. The snapshot point goes back to the pool then.
class ShakeTween : public QvTween {
public:
    /// A tween of the options' kind, ease, callbacks and delays, answering to the manager (none: the
    /// global one); the manager's factories make one.
    explicit ShakeTween(QvTweenOptionSet* options = nullptr,
                        const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}
    ~ShakeTween() override;

    /// Remembers the sprite's offset and starts a shake of duration seconds, each step moving the
    /// offset by up to intensity × the sprite's width (or height) along the axes.
    ShakeTween& tween(const std::shared_ptr<QvSprite>& sprite, double intensity = 0.05, double duration = 1,
                      util::QvAxes axes = util::QvAxes::XY);
    /// The base destroy; puts the sprite's offset back where it was and lets go of the sprite.
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    /// How far the shake reaches, as a fraction of the sprite's width or height.
    double intensity = 0;
    /// The axes shaken: X, Y or XY.
    util::QvAxes axes = 0;
    /// The sprite shaken; none shakes nothing.
    std::shared_ptr<QvSprite> sprite;
    /// The sprite's offset before the shake, a pooled point the tween owns; null after destroy.
    math::QvBasePoint* initialOffset = nullptr;

private:
    void releaseOffset();
};

}  // namespace quorvane::tweens::misc
