/*
 * Turns the tasks in progress into arrows on an inset frame around the screen's middle. Each
 * update gathers pairs of place and task, grows the pool to fit, and gives pair i the arrow and
 * label at index i; the rest are hidden. The two pool vectors must therefore keep the same length.
 * Position, tint and countdown are worked out afresh from the camera's scroll, so an arrow is not
 * tied to a task between frames.
 */
#include "game/task/QuestArrowRenderer.h"

#include <algorithm>
#include <cmath>

#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/location/Location.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/ui/UIText.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::task {

namespace {

constexpr double kPi = 3.14159265358979323846;

quorvane::util::QvColor colour(std::uint32_t argb) { return quorvane::util::QvColor(static_cast<int>(argb)); }

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
double nearest(double v) { return std::floor(v + 0.5); }

}  // namespace

std::shared_ptr<QuestArrowRenderer> QuestArrowRenderer::make(std::shared_ptr<TaskManager> taskManager) {
    std::shared_ptr<QuestArrowRenderer> renderer(new QuestArrowRenderer());
    renderer->init(std::move(taskManager));
    return renderer;
}

void QuestArrowRenderer::init(std::shared_ptr<TaskManager> tasks) {
    taskManager = std::move(tasks);
    ensureArrows(INITIAL_ARROWS);
}

void QuestArrowRenderer::ensureArrows(int count) {
    while (static_cast<int>(arrows.size()) < count) {
        auto arrow = quorvane::QvSprite::make(0, 0, "assets/images/arrow.png");
        // A zero scroll factor pins the sprite to the screen, so renderArrow() can set plain
        // screen coordinates; the label needs the same.
        arrow->scrollFactor->set(0, 0);
        arrow->set_visible(false);
        auto label = quorvane::text::QvBitmapText::make(0, 0, std::string(), Fonts::get_glasstownBold());
        label->set_fieldWidth(TIMER_W);
        label->set_alignment("center");
        ui::UIText::outline(*label);
        label->scrollFactor->set(0, 0);
        label->set_visible(false);
        arrows.push_back(arrow);
        timerLabels.push_back(label);
        add(arrow);
        add(label);
    }
}

std::vector<QuestArrowRenderer::Pair> QuestArrowRenderer::collectPairs() const {
    std::vector<Pair> pairs;
    for (const auto& task : taskManager->tasks) {
        if (task->state == TaskState::Accepted && task->from) {
            pairs.push_back({task->from, task});
        } else if (task->state == TaskState::PickedUp || task->state == TaskState::Accepted) {
            if (task->activeTo) {
                // A destination already fixed on the task replaces the whole list of candidates.
                pairs.push_back({task->activeTo, task});
            } else if (task->tos.empty()) {
                // A photo task may have no listed destinations and still have a target through its
                // character, so the manager is asked; a null answer adds no arrow.
                if (auto place = taskManager->primaryDestination(*task)) pairs.push_back({place, task});
            } else {
                // Every destination still open to the task gets an arrow of its own.
                for (const auto& to : task->tos) pairs.push_back({to, task});
            }
        }
    }
    return pairs;
}

void QuestArrowRenderer::frame(double dy, double& hw, double& hh) const {
    const double W = quorvane::QvG::width, H = quorvane::QvG::height;
    // The longer side is used because the arrow is rotated, and a quarter turn stands its width
    // upright.
    const double size =
        arrows.empty() ? 0 : std::max(arrows.front()->get_width(), arrows.front()->get_height());
    // The top edge of the frame lies below the clock and the coin counter, turned arrow included.
    hw = W / 2 - PADDING;
    hh = dy < 0 ? H / 2 - std::max<double>(PADDING, ui::UIText::HUD_BAND + size / 2) : H / 2 - PADDING;
}

bool QuestArrowRenderer::pointsAt(const location::Location& target) const {
    const double sx = quorvane::QvG::camera ? quorvane::QvG::camera->scroll->x : 0;
    const double sy = quorvane::QvG::camera ? quorvane::QvG::camera->scroll->y : 0;
    const double dx = target.x - sx - quorvane::QvG::width / 2.0,
                 dy = target.y - sy - quorvane::QvG::height / 2.0;
    double hw = 0, hh = 0;
    frame(dy, hw, hh);
    // Must stay the same test as in renderArrow(), or this answer would differ from what is drawn.
    return !((dx == 0 && dy == 0) || (std::fabs(dx) < hw && std::fabs(dy) < hh));
}

void QuestArrowRenderer::renderArrow(int index, const Task& task, const location::Location& target) {
    auto& arrow = arrows[static_cast<std::size_t>(index)];
    auto& label = timerLabels[static_cast<std::size_t>(index)];
    const double W = quorvane::QvG::width, H = quorvane::QvG::height;
    const double sx = quorvane::QvG::camera ? quorvane::QvG::camera->scroll->x : 0;
    const double sy = quorvane::QvG::camera ? quorvane::QvG::camera->scroll->y : 0;
    const double dx = target.x - sx - W / 2;
    const double dy = target.y - sy - H / 2;
    const double aw = arrow->get_width(), ah = arrow->get_height();
    double hw = 0, hh = 0;
    frame(dy, hw, hh);
    // The exact middle is tested apart from the frame because it has no direction: the divisions
    // by dx, dy and d below need at least one offset to be non-zero.
    if ((dx == 0 && dy == 0) || (std::fabs(dx) < hw && std::fabs(dy) < hh)) {
        arrow->set_visible(false);
        label->set_visible(false);
        return;
    }
    // A zero offset on one axis gives an infinite quotient there, so the other axis decides.
    const double s = std::min(hw / std::fabs(dx), hh / std::fabs(dy));
    // The smaller quotient puts the point on the frame's nearer edge: with hw = 100, hh = 80 and
    // an offset of (300, 50), the quotients are 1/3 and 1.6, and the point lies about (100, 17)
    // from the middle.
    const double px = dx * s + W / 2, py = dy * s + H / 2;
    arrow->set_x(nearest(px - aw / 2));
    arrow->set_y(nearest(py - ah / 2));
    // Screen y grows downward, so a target straight below gives 90 degrees.
    arrow->set_angle(std::atan2(dy, dx) * 180 / kPi);
    const bool carried = task.state == TaskState::PickedUp;
    arrow->set_color(colour(carried ? Palette::WHITE : Palette::YELLOW));
    arrow->set_visible(true);
    // An untimed task has infinite time remaining, which could not be converted to an integer
    // below.
    if (!carried || !task.timeLimit) {
        label->set_visible(false);
        return;
    }
    const double t = task.timeRemaining();
    // Rounding up keeps 0:00 for the moment the time is used up: 59.2 seconds left reads 1:00, and
    // 4.2 reads 0:05.
    const long long n = static_cast<long long>(std::ceil(t));
    const long long seconds = n % 60;
    label->set_text(std::to_string(n / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds));
    label->set_color(colour(t < 10 ? Palette::RED : Palette::WHITE));
    const double d = std::sqrt(dx * dx + dy * dy);
    // Steps back from the arrow toward the middle by its width plus 3 pixels, then centres the
    // label's field there.
    double lx = px - dx / d * (aw + 3) - TIMER_W / 2.0;
    if (lx > W - TIMER_W) lx = W - TIMER_W;
    lx = lx < 0 ? 0 : nearest(lx);
    double ly = py - dy / d * (ah + 3) - 4;
    if (ly > H - 8) ly = H - 8;
    // The lower limit is applied last, so the label stays below the HUD band even where both
    // limits would apply.
    ly = ly < ui::UIText::HUD_BAND ? ui::UIText::HUD_BAND : nearest(ly);
    label->set_x(lx);
    label->set_y(ly);
    label->set_visible(true);
}

void QuestArrowRenderer::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    const std::vector<Pair> pairs = collectPairs();
    // Has to come before the loop, since renderArrow() indexes both vectors without a check.
    ensureArrows(static_cast<int>(pairs.size()));
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        if (i >= pairs.size()) {
            arrows[i]->set_visible(false);
            timerLabels[i]->set_visible(false);
        } else {
            renderArrow(static_cast<int>(i), *pairs[i].task, *pairs[i].target);
        }
    }
}

}  // namespace game::task
