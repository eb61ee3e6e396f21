/*
 * Keeps one bobbing marker per place and shows those that open tasks lead to. Each update measures
 * where characters stand, updates the markers, hides them all and shows again the ones the tasks
 * name, then settles which labels are visible. The roof found in the character pass is used later
 * in LocationMarker::draw, which moves a label out of the HUD band and drops it if it would cover
 * a character. characters and questArrows are held weakly, and the renderer works without either.
 */
#include "game/location/LocationRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/actor/ActorRenderer.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/task/QuestArrowRenderer.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/ui/UIText.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::location {

std::shared_ptr<LocationMarker> LocationMarker::make(std::shared_ptr<Location> location) {
    std::shared_ptr<LocationMarker> marker(new LocationMarker());
    marker->init(std::move(location));
    return marker;
}

void LocationMarker::init(std::shared_ptr<Location> place) {
    location = std::move(place);
    // Infinity means that no character limits the label.
    roof = std::numeric_limits<double>::infinity();
    sprite = quorvane::QvSprite::make(location->x, location->y, "assets/images/marker.png");
    sprite->x -= sprite->get_width() / 2;
    sprite->scrollFactor->set(1, 1);
    label = quorvane::text::QvBitmapText::make(0, 0, std::string(), Fonts::get_glasstownBold());
    label->set_autoSize(true);
    label->set_multiLine(true);
    label->set_alignment("center");
    label->set_color(quorvane::util::QvColor(static_cast<int>(Palette::WHITE)));
    ui::UIText::outline(*label);
    label->scrollFactor->set(1, 1);
    label->x = sprite->x;
    add(sprite);
    add(label);
    set_visible(false);
}

void LocationMarker::show(const std::string& text) {
    set_visible(true);
    label->set_text(text);
}

void LocationMarker::hide() { set_visible(false); }

void LocationMarker::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    const int ticks = quorvane::QvG::game ? quorvane::QvG::game->ticks : 0;
    // The marker's foot hovers 8 pixels above the place, give or take the bob; one full swing
    // takes about 628 ticks.
    sprite->y = location->y - (sprite->get_height() + 8) + BOB * std::sin(ticks / 100.0);
    label->x = location->x - label->get_width() / 2;
    label->y = sprite->y - label->get_height() - 2;
}

void LocationMarker::draw() {
    // A label that would reach into the HUD band goes under its marker rather than onto it.
    const double above = label->y;
    ui::UIText::keepBelowHudBand(*label);
    if (label->y != above) {
        // A marker at y 10 and 16 high puts the label at 28 or lower. If the label is 10 high and
        // the roof is 30, it would end at 38 and is hidden.
        label->y = std::max(label->y, sprite->y + sprite->get_height() + 2);
        // A character stands under the marker, which the label would cover: none this frame.
        if (label->y + label->get_height() > roof) label->set_visible(false);
    }
    QvTypedGroup::draw();
}

std::shared_ptr<LocationRenderer> LocationRenderer::make(const LocationManager& locationManager,
                                                         std::shared_ptr<task::TaskManager> taskManager) {
    std::shared_ptr<LocationRenderer> renderer(new LocationRenderer());
    renderer->init(locationManager, std::move(taskManager));
    return renderer;
}

void LocationRenderer::init(const LocationManager& locationManager,
                            std::shared_ptr<task::TaskManager> tasks) {
    taskManager = std::move(tasks);
    // Markers are made only here, so the location manager must be filled before the renderer is
    // made.
    for (const auto& place : locationManager.getAllLocations()) {
        auto marker = LocationMarker::make(place);
        add(marker);
        markerMap.set(place->id, marker);
    }
}

void LocationRenderer::showMarker(const std::string& placeId, const std::string& text) {
    if (auto* marker = markerMap.find(placeId)) (*marker)->show(text);
}

void LocationRenderer::findCharacters() {
    const auto people = characters.lock();
    for (auto& [id, marker] : markerMap) {
        marker->roof = std::numeric_limits<double>::infinity();
        if (!people) continue;
        // Where the marker and its label stand: centred on the place, from the label's top to the
        // place's point.
        const double half = std::max(marker->label->get_width(), marker->sprite->get_width()) / 2;
        // For a place at x 100 with a label 60 wide and a narrower marker this gives 70 to 130; a
        // character that merely touches an edge does not count.
        const double left = marker->location->x - half, right = marker->location->x + half;
        const double top = marker->location->y - (marker->sprite->get_height() + 8) - LocationMarker::BOB -
                           marker->label->get_height() - 2;
        for (const auto& [placeId, person] : people->markerMap) {
            const auto& who = *person->sprite;
            if (!who.visible || who.x >= right || who.x + who.get_width() <= left ||
                who.y >= marker->location->y || who.y + who.get_height() <= top)
                continue;
            // The character's head, or its "!" with the "!"'s own bob.
            const double head = person->quest ? who.y - person->questLabel->get_height() - 4 : who.y;
            // The highest head wins. A sprite at y 40 with an 8-pixel "!" gives a head of 40 - 8 -
            // 4 = 28 and so a roof of 27.
            marker->roof = std::min(marker->roof, head - 1);
        }
    }
}

void LocationRenderer::update(double elapsed) {
    findCharacters();
    QvTypedGroup::update(elapsed);
    // Hiding all first makes the markers of finished tasks vanish without any event. If two tasks
    // name one place, the later task's text stays.
    for (auto& [id, marker] : markerMap) marker->hide();
    for (const auto& task : taskManager->tasks) {
        const std::string text =
            task->item && task->item->name ? *task->item->name : task->name.value_or(std::string());
        // An accepted task leads to its pickup place; without one it goes straight to the targets,
        // as a picked-up task does.
        if (task->state == task::TaskState::Accepted && task->from) {
            showMarker(task->from->id, text);
        } else if (task->state == task::TaskState::Accepted || task->state == task::TaskState::PickedUp) {
            for (const auto& to : task->tos)
                if (to) showMarker(to->id, text);
        }
    }
    const auto arrows = questArrows.lock();
    // This must follow the show calls; it also brings back a label that draw hid last frame. A
    // label stays off while a quest arrow points at its place.
    for (auto& [id, marker] : markerMap)
        if (marker->visible) marker->label->set_visible(!arrows || !arrows->pointsAt(*marker->location));
}

}  // namespace game::location
