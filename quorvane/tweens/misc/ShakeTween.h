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
    explicit ShakeTween(QvTweenOptionSet* options = nullptr,
                        const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}
    ~ShakeTween() override;

    ShakeTween& tween(const std::shared_ptr<QvSprite>& sprite, double intensity = 0.05, double duration = 1,
                      util::QvAxes axes = util::QvAxes::XY);
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    double intensity = 0;
    util::QvAxes axes = 0;
    std::shared_ptr<QvSprite> sprite;
    math::QvBasePoint* initialOffset = nullptr;

private:
    void releaseOffset();
};

}  // namespace quorvane::tweens::misc
