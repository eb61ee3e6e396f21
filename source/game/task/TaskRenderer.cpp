/*
 * Fills the quest log from the task list of TaskManager without changing a task. make builds the
 * panel once with a fixed pool of line objects, and update reuses them, rewriting text, colour and
 * visibility instead of adding or removing children. formatTask turns a task's type and state into
 * its sentence, with destinationLabel supplying the places.
 */
#include "game/task/TaskRenderer.h"

#include <cmath>

#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/ui/NineSlice.h"
#include "game/ui/UIText.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::task {

namespace {

// An opaque ARGB value has its top bit set, so it turns negative as an int; the cast keeps the
// same 32 bits.
quorvane::util::QvColor lineColour(std::uint32_t argb) {
    return quorvane::util::QvColor(static_cast<int>(argb));
}

std::string nameOf(const std::shared_ptr<location::Location>& place) {
    return place ? place->name : std::string();
}

}  // namespace

std::shared_ptr<TaskRenderer> TaskRenderer::make(std::shared_ptr<TaskManager> taskManager) {
    // The constructor is protected, so std::make_shared could not call it.
    std::shared_ptr<TaskRenderer> renderer(new TaskRenderer());
    renderer->init(std::move(taskManager));
    return renderer;
}

void TaskRenderer::init(std::shared_ptr<TaskManager> tasks) {
    taskManager = std::move(tasks);
    add(ui::NineSlice::make(PANEL_X, PANEL_Y, PANEL_W, PANEL_H));
    add(ui::UIText::make(PADDING + PANEL_X, PADDING + PANEL_Y, "QUESTS", Fonts::get_glasstownBold(),
                         Palette::DARK_GREEN));
    // The heading takes the first row, hence i + 1: the lines start at y = 26 and step by 14 to y
    // = 82, inside a panel that ends at y = 104.
    for (int i = 0; i < MAX_TASKS; ++i) {
        auto line = ui::UIText::make(PADDING + PANEL_X, PADDING + PANEL_Y + (i + 1) * LINE_HEIGHT, "",
                                     Fonts::get_glasstown(), Palette::BLACK);
        line->set_fieldWidth(PANEL_W - 2 * PADDING);
        line->set_multiLine(false);
        line->set_visible(false);
        taskTexts.push_back(line);
        add(line);
    }
    set_visible(false);
    // The offset is -104, which takes the panel's bottom edge from y = 104 to y = 0.
    anim = std::make_unique<ui::PanelAnimator>(*this, -(PANEL_H + PANEL_Y));
}

void TaskRenderer::toggle() { anim->toggle(); }

void TaskRenderer::update(double elapsed) {
    if (!visible) return;
    QvTypedGroup::update(elapsed);
    // Raw pointers are enough here: the list lasts for this call only, and taskManager->tasks
    // keeps the owners.
    std::vector<const Task*> inProgress;
    for (const auto& task : taskManager->tasks)
        if (task->state == TaskState::Accepted || task->state == TaskState::PickedUp)
            inProgress.push_back(task.get());
    const int n = static_cast<int>(inProgress.size());
    // The last line is given up for a count only when the tasks do not fit: 5 tasks fill all five
    // lines, while 7 show four and then "+3 more".
    const int c = n <= MAX_TASKS ? n : MAX_TASKS - 1;
    for (int j = 0; j < MAX_TASKS; ++j) {
        auto& line = taskTexts[static_cast<std::size_t>(j)];
        if (n > MAX_TASKS && j == MAX_TASKS - 1) {
            line->set_text("  +" + std::to_string(n - c) + " more");
            line->set_color(lineColour(Palette::DARK_GREY));
            line->set_visible(true);
        } else if (j < c) {
            const Task& task = *inProgress[static_cast<std::size_t>(j)];
            line->set_text(formatTask(task));
            // The countdown matters only after pick-up, and the limit is strict: exactly 10
            // seconds left is still black.
            const bool urgent =
                task.state == TaskState::PickedUp && task.timeLimit && task.timeRemaining() < 10;
            line->set_color(lineColour(urgent ? Palette::RED : Palette::BLACK));
            line->set_visible(true);
        } else {
            line->set_visible(false);
        }
    }
}

std::string TaskRenderer::formatTask(const Task& task) const {
    std::string suffix;
    // Rounding up means 9.2 seconds reads "10s", and "0s" appears only when no time is left.
    if (task.state == TaskState::PickedUp && task.timeLimit)
        suffix = " (" + std::to_string(static_cast<long long>(std::ceil(task.timeRemaining()))) + "s)";
    const bool accepted = task.state == TaskState::Accepted;
    const bool picked = task.state == TaskState::PickedUp;
    const std::string item = task.item && task.item->name ? *task.item->name : std::string();
    // Find and Photo read the same in either state and show no countdown; Delivery and Escort
    // change from the pick-up place to the destination, and give an empty string for a state that
    // is not in progress.
    switch (task.type) {
        case TaskType::Delivery:
            if (accepted) return "> Pick up " + item + " at " + nameOf(task.from);
            if (picked) return "> Deliver " + item + " to " + destinationLabel(task) + suffix;
            return "";
        case TaskType::Find:
            return "> Find " + destinationLabel(task);
        case TaskType::Photo:
            // A portrait names no destination: the place is where its sitter stands.
            if (task.tos.empty() && taskManager)
                if (auto place = taskManager->photoTargetLocation(task))
                    return "> Snap a photo at " + nameOf(place);
            return "> Snap a photo at " + destinationLabel(task);
        case TaskType::Escort:
            if (accepted) return "> Meet at " + nameOf(task.from);
            if (picked) return "> Escort to " + destinationLabel(task) + suffix;
            return "";
    }
    return "";
}

std::string TaskRenderer::destinationLabel(const Task& task) {
    // Several destinations are alternatives, so two places read "A or B"; a null place adds an
    // empty name.
    if (task.tos.empty()) return "?";
    std::string out;
    for (std::size_t i = 0; i < task.tos.size(); ++i) {
        if (i) out += " or ";
        out += nameOf(task.tos[i]);
    }
    return out;
}

}  // namespace game::task
