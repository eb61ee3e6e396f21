#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/PanelAnimator.h"
#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane::text {
class QvBitmapText;
}

namespace game::task {

class Task;
class TaskManager;

// The quest log: a panel at the top of the screen listing the tasks in progress, one line each.
// While hidden it does no work, so its lines show what they showed when it was last visible.
class TaskRenderer : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr int MAX_TASKS = 5;
    static constexpr int LINE_HEIGHT = 14;
    static constexpr int PANEL_X = 4;
    static constexpr int PANEL_Y = 4;
    static constexpr int PANEL_W = 232;
    static constexpr int PADDING = 8;
    static constexpr int PANEL_H = 100;

    static std::shared_ptr<TaskRenderer> make(std::shared_ptr<TaskManager> taskManager);

    void toggle();
    void update(double elapsed) override;
    std::string formatTask(const Task& task) const;
    static std::string destinationLabel(const Task& task);

    std::vector<std::shared_ptr<quorvane::text::QvBitmapText>> taskTexts;
    std::shared_ptr<TaskManager> taskManager;
    std::unique_ptr<ui::PanelAnimator> anim;

protected:
    TaskRenderer() = default;
    virtual void init(std::shared_ptr<TaskManager> taskManager);
};

}  // namespace game::task
