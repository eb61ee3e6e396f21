/*
 * Puts a sprite in the world for each character whose place can be found, and runs the "!" above
 * it. ActorRenderer::init settles the positions and builds the markers, with their labels in a
 * separate group so they can be drawn later than the sprites. Each frame the renderer first
 * updates the markers, then asks the task manager which places offer a task and passes the answer
 * on. A marker's draw has the last word on where its label stands and whether it shows.
 */
#include "game/actor/ActorRenderer.h"

#include <cmath>
#include <unordered_set>

#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/ui/UIText.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "quorvane/tweens/misc/NumTween.h"

namespace game::actor {

namespace {
// Without a running game the count is 0, which leaves the label's bob at rest.
int gameTicks() { return quorvane::QvG::game ? quorvane::QvG::game->ticks : 0; }
}  // namespace

// Construction takes two steps because init is virtual: called from the constructor, it would not
// reach an override in a derived class.
std::shared_ptr<ActorMarker> ActorMarker::make(std::shared_ptr<Actor> actor,
                                               std::shared_ptr<location::Location> location) {
    std::shared_ptr<ActorMarker> marker(new ActorMarker());
    marker->init(std::move(actor), std::move(location));
    return marker;
}

// The label can outlive its marker, since the renderer's label group holds it too, so the pop-in
// is stopped here.
ActorMarker::~ActorMarker() {
    if (_pop) _pop->cancel();
}

void ActorMarker::init(std::shared_ptr<Actor> who, std::shared_ptr<location::Location> where) {
    actor = std::move(who);
    location = std::move(where);
    sprite = quorvane::QvSprite::make(actor->x, actor->y);
    if (actor->image) sprite->loadGraphic(actor->image);
    // The label is left out of this group on purpose: ActorRenderer::init adds it to questLabels,
    // and being in both would update and draw it twice.
    add(sprite);
    questLabel = quorvane::text::QvBitmapText::make(0, 0, std::string("!"), Fonts::get_glasstownBold());
    questLabel->set_fieldWidth(LABEL_WIDTH);
    questLabel->set_alignment("center");
    questLabel->set_color(quorvane::util::QvColor(static_cast<int>(Palette::YELLOW)));
    ui::UIText::outline(*questLabel);
    questLabel->set_visible(false);
}

void ActorMarker::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    sprite->set_x(actor->x);
    sprite->set_y(actor->y);
    // Adding 0.5 before the floor rounds the sine to whole pixels from -2 to 2. At tick 50, 2 *
    // sin(0.5) is about 0.96, which gives 1.
    const double bob = std::floor(2 * std::sin(gameTicks() / 100.0) + 0.5);
    // Centres the label on the sprite: at x 100 with a width of 16, it starts at 100 + 8 - 4 =
    // 104.
    questLabel->set_x(std::floor(sprite->x + sprite->get_width() / 2 - LABEL_WIDTH / 2.0));
    questLabel->set_y(std::floor(sprite->y - questLabel->get_height() - 2 + bob));
}

void ActorMarker::draw() {
    // A "!" that would reach into the HUD band stands beside its character's head instead, just
    // under the band: below the feet it read as the mark of whatever stands there. It goes to the
    // left, away from the prompt, which stands at the right; to the right at the view's left edge.
    // With the character's picture under the band down to the middle of the "!", the character is
    // out of sight, and so is its "!": it never floats beside nobody.
    const double above = questLabel->y;
    ui::UIText::keepBelowHudBand(*questLabel);
    // A changed y is the sign that the label was pushed down by the band.
    if (questLabel->y != above) {
        const auto& camera = quorvane::QvG::camera;
        double left = std::floor(sprite->x - LABEL_WIDTH);
        if (camera && left < camera->get_viewLeft()) left = std::floor(sprite->x + sprite->get_width());
        questLabel->set_x(left);
        const double middle = questLabel->y + questLabel->get_height() / 2;
        questLabel->set_visible(quest && middle <= sprite->y + sprite->get_height());
    } else {
        // Has to be set again each time, as the branch above may have hidden the label in an
        // earlier frame.
        questLabel->set_visible(quest);
    }
    QvTypedGroup::draw();
}

void ActorMarker::setQuest(bool show) {
    const bool shown = show && sprite->visible;
    // quest still holds the previous call's answer here, so the pop-in starts when the label
    // appears and not on every frame it stays up.
    if (shown && !quest) {
        if (_pop) _pop->cancel();
        questLabel->scale->set(0.2, 0.2);
        quorvane::tweens::QvTweenOptionSet options;
        options.ease = &quorvane::tweens::QvEase::elasticOut;
        // The tween holds the label weakly, so a running pop-in does not keep it alive.
        std::weak_ptr<quorvane::text::QvBitmapText> label = questLabel;
        _pop = quorvane::tweens::QvTween::num(0.2, 1.0, 0.35, &options, [label](double v) {
            auto l = label.lock();
            if (l && l->scale) l->scale->set(v, v);
        });
    }
    quest = shown;
    questLabel->set_visible(shown);
}

void ActorMarker::setVisible(bool visible) { sprite->set_visible(visible); }

std::shared_ptr<ActorRenderer> ActorRenderer::make(const ActorManager& actorManager,
                                                   const location::LocationManager& locationManager,
                                                   std::shared_ptr<task::TaskManager> taskManager) {
    std::shared_ptr<ActorRenderer> renderer(new ActorRenderer());
    renderer->init(actorManager, locationManager, std::move(taskManager));
    return renderer;
}

void ActorRenderer::init(const ActorManager& actorManager, const location::LocationManager& locationManager,
                         std::shared_ptr<task::TaskManager> tasks) {
    taskManager = std::move(tasks);
    questLabels = std::make_shared<quorvane::group::QvTypedGroup<quorvane::QvBasic>>();
    for (const auto& entry : actorManager.actors) {
        const std::shared_ptr<Actor>& actor = entry.second;
        // Characters with no place, or with a place id that is not found, get no marker and keep
        // the position they had.
        if (!actor->locationId) continue;
        std::shared_ptr<location::Location> place = locationManager.getLocationById(actor->locationId);
        if (!place) continue;
        actor->x = place->x + actor->offsetX;
        actor->y = place->y + actor->offsetY;
        auto marker = ActorMarker::make(actor, place);
        add(marker);
        questLabels->add(marker->questLabel);
        // Keyed by place rather than by character, because the task manager's answers in update
        // are given per place.
        markerMap.set(*actor->locationId, marker);
    }
}

void ActorRenderer::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    // The places are gathered once per frame, so each marker needs a single lookup instead of a
    // walk over all tasks.
    std::unordered_set<std::string> givers;
    for (const auto& task : taskManager->tasks)
        if (taskManager->canActivate(*task) && task->giverLocation) givers.insert(task->giverLocation->id);
    for (auto& entry : markerMap) {
        // Visibility must be set first, since setQuest reads the sprite's visible flag: a
        // character out escorting loses its "!" in the same frame.
        entry.second->setVisible(!taskManager->isLocationActorEscorting(entry.first));
        entry.second->setQuest(givers.count(entry.first) > 0);
    }
}

}  // namespace game::actor
