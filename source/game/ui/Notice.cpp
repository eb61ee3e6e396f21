/*
 * Shows lines of text that remove themselves. Each call to show places a line by the number of
 * members still alive, adds it to the group and starts a tween whose completion takes it out
 * again.
 */
#include "game/ui/Notice.h"

#include <cmath>

#include "game/Fonts.h"
#include "game/ui/UIText.h"
#include "quorvane/QvG.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "runtime/Dynamic.h"

namespace game::ui {

std::shared_ptr<Notice> Notice::make() {
    std::shared_ptr<Notice> notice(new Notice());
    notice->self_ = notice;
    return notice;
}

void Notice::show(const std::string& text, std::uint32_t colour) {
    int floating = 0;
    for (const auto& member : members)
        if (member && member->alive) ++floating;
    // With two lines still alive the new one starts at 30 + 13 * 2 = 56.
    auto line = UIText::make(0, Y + LINE_H * floating, text, Fonts::get_glasstownBold(), colour);
    UIText::outline(*line);
    line->set_x(std::floor((quorvane::QvG::width - line->get_width()) / 2 + 0.5));
    add(line);
    std::weak_ptr<Notice> self = self_;
    quorvane::tweens::QvTweenOptionSet options;
    options.ease = quorvane::tweens::QvEase::quadOut;
    options.startDelay = HOLD;
    // The group is held weakly because it may be gone when the tween ends; the captured line stays
    // alive until then and is destroyed either way.
    options.onComplete = [self, line](quorvane::tweens::QvTween&) {
        if (auto notice = self.lock()) notice->remove(line, true);
        line->destroy();
    };
    quorvane::tweens::QvTween::tween(
        runtime::Dynamic(line), runtime::Dynamic::object({{"y", line->y - FLOAT_DISTANCE}, {"alpha", 0}}),
        FLOAT_DURATION, &options);
}

}  // namespace game::ui
