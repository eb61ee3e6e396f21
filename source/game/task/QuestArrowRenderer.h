#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::text {
class QvBitmapText;
}
namespace game::location {
class Location;
}

namespace game::task {

class Task;
class TaskManager;

// Arrows at the screen's edge toward the off-screen places where the tasks in progress continue,
// with a countdown beside those carried against the clock. The pool of arrows only grows.
class QuestArrowRenderer : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    // Inset of the arrows' frame from the screen's edges; its top edge keeps below the HUD band.
    static constexpr int PADDING = 12;
    static constexpr int INITIAL_ARROWS = 6;
    static constexpr int TIMER_W = 28;

    struct Pair {
        std::shared_ptr<location::Location> target;
        std::shared_ptr<Task> task;
    };

    static std::shared_ptr<QuestArrowRenderer> make(std::shared_ptr<TaskManager> taskManager);

    void ensureArrows(int count);
    std::vector<Pair> collectPairs() const;
    void renderArrow(int index, const Task& task, const location::Location& target);
    // Whether an arrow at the screen's edge would point at the place: it lies outside the arrows'
    // frame, through the camera's scroll.
    bool pointsAt(const location::Location& target) const;
    void update(double elapsed) override;

    std::shared_ptr<TaskManager> taskManager;
    std::vector<std::shared_ptr<quorvane::QvSprite>> arrows;
    std::vector<std::shared_ptr<quorvane::text::QvBitmapText>> timerLabels;

protected:
    QuestArrowRenderer() = default;
    // The half sizes of the arrows' frame for a target dy from the screen's middle.
    void frame(double dy, double& hw, double& hh) const;
    virtual void init(std::shared_ptr<TaskManager> taskManager);
};

}  // namespace game::task
