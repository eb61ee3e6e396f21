#pragma once

#include <memory>

namespace quorvane {
class QvBasic;
}
namespace quorvane::group {
class QvTypedGroupBase;
}
namespace quorvane::tweens {
class QvTween;
}

namespace game::ui {

// Slides a panel group vertically between its laid-out place (offset 0) and a hidden offset. Members
// always stand round(offset) pixels from their laid-out places, moved in whole pixels only.
class PanelAnimator {
public:
    static constexpr double SHOW_DURATION = 0.2;
    static constexpr double HIDE_DURATION = 0.12;

    // The group must outlive the animator (panels own their animator).
    PanelAnimator(quorvane::group::QvTypedGroupBase& group, double hiddenOffset);
    ~PanelAnimator();
    PanelAnimator(const PanelAnimator&) = delete;
    PanelAnimator& operator=(const PanelAnimator&) = delete;

    void show();
    void hide();
    void toggle();
    void cancel();
    void setOffset(double value);

    // Moves an object, or every member of a group at any depth, by dy pixels.
    static void shift(quorvane::QvBasic* member, double dy);

    double offset = 0;
    bool isShown = false;
    quorvane::group::QvTypedGroupBase* group;
    double hiddenOffset;
    std::shared_ptr<quorvane::tweens::QvTween> tween;
};

}  // namespace game::ui
