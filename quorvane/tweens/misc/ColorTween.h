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
    explicit ColorTween(QvTweenOptionSet* options = nullptr,
                        const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// The sprite is not touched until the first update.
    ColorTween& tween(double duration, util::QvColor fromColor, util::QvColor toColor,
                      const std::shared_ptr<QvSprite>& sprite = nullptr);
    void destroy() override;
    void update(double elapsed) override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    util::QvColor color = 0;
    util::QvColor startColor = 0;
    util::QvColor endColor = 0;
    std::shared_ptr<QvSprite> sprite;
};

}  // namespace quorvane::tweens::misc
