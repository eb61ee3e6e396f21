#pragma once

#include <memory>

#include "quorvane/tweens/QvTween.h"
#include "quorvane/util/QvColor.h"

namespace quorvane {
class QvSprite;
}

namespace quorvane::tweens::misc {

/// Blends a sprite's tint and alpha channel by channel (straight, no premultiplying); channels an
/// overshooting ease pushes past the ends are cut at 0 and 255.
class ColorTween : public QvTween {
public:
    /// A tween of the options' kind, ease, callbacks and delays, answering to the manager (none: the
    /// global one); the manager's factories make one.
    explicit ColorTween(QvTweenOptionSet* options = nullptr,
                        const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// The sprite is not touched until the first update.
    ColorTween& tween(double duration, util::QvColor fromColor, util::QvColor toColor,
                      const std::shared_ptr<QvSprite>& sprite = nullptr);
    /// The base destroy, and lets go of the sprite.
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    /// The current blend, 0xAARRGGBB: the sprite's colour takes it, its alpha the top byte.
    util::QvColor color = 0;
    /// The colour at the start of a run.
    util::QvColor startColor = 0;
    /// The colour at the end of a run.
    util::QvColor endColor = 0;
    /// The sprite coloured; none colours nothing, and the tween only moves color.
    std::shared_ptr<QvSprite> sprite;
};

}  // namespace quorvane::tweens::misc
