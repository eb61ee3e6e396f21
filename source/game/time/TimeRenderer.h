/*
 * Declares a display group that polls the clock instead of listening for changes; make is the way
 * to build one, as the constructor is protected.
 */
#pragma once

#include <memory>

#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane::text {
class QvBitmapText;
}

namespace game::time {

class TimeController;

// The time of day in the top-left corner, rewritten every frame.
class TimeRenderer : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    // Screen coordinates, since init turns scrolling off for the text.
    static constexpr int X = 4;
    static constexpr int Y = 4;

    static std::shared_ptr<TimeRenderer> make(std::shared_ptr<TimeController> timeController);

    void update(double elapsed) override;

    // Also a child of the group; held here so that update can rewrite it.
    std::shared_ptr<quorvane::text::QvBitmapText> timeText;
    std::shared_ptr<TimeController> timeController;

protected:
    TimeRenderer() = default;
    virtual void init(std::shared_ptr<TimeController> timeController);
};

}  // namespace game::time
