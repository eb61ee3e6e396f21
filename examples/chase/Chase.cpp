#include "Chase.h"

#include <cstdio>

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::math::QvPoint;
namespace tiled = quorvane::addons::editors::tiled;

namespace chase {

namespace {

constexpr int TILE = 8;
// The tile set's tiles from the third on (the hedges) are walls.
constexpr int HEDGE = 3;
const quorvane::util::QvColor DARK(int(0xFF5F574F));

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string at(const quorvane::QvObject& thing) {
    return std::to_string(int(thing.x)) + "," + std::to_string(int(thing.y));
}

std::shared_ptr<QvSprite> animated(double x, double y, const std::string& image, std::vector<int> frames) {
    auto sprite = QvSprite::make(x, y);
    sprite->loadGraphic(image, true, TILE, TILE);
    sprite->animation->add("walk", std::make_shared<std::vector<int>>(std::move(frames)), 8);
    return sprite;
}

}  // namespace

quorvane::QvRunSettings settings() {
    quorvane::QvRunSettings settings;
    settings.program = "chase";
    settings.title = "Chase";
    settings.summary = "A courier picks up gems in a hedge maze while beetles chase it.";
    settings.width = GAME_WIDTH;
    settings.height = GAME_HEIGHT;
    return settings;
}

void PlayState::create() {
    QvG::mouse->set_visible(false);  // a game of the keys only
    // [map]
    // The map editor's file: the tile layer "maze" over the tile set "maze", and the object layer
    // "things" with the courier's start, the beetles' dens and the gems.
    tiled::TiledMap file(std::string("assets/maps/maze.tmx"));
    map = quorvane::tile::QvTilemap::make();
    map->loadMapFromTiledLayer(static_cast<tiled::TiledTileLayer&>(*file.getLayer("maze")),
                               *file.getTileSet("maze"), 1, HEDGE);
    add(map);
    // [map]

    beetles = std::make_shared<quorvane::group::QvTypedGroup<QvSprite>>();
    gems = std::make_shared<quorvane::group::QvTypedGroup<QvSprite>>();
    for (const auto& thing : static_cast<tiled::TiledObjectLayer&>(*file.getLayer("things")).objects) {
        if (thing->name == "start") {
            courier = animated(thing->x, thing->y, "assets/images/courier.png", {0, 1, 2, 3});
        } else if (thing->name == "gem") {
            gems->add(QvSprite::make(thing->x, thing->y, std::string("assets/images/gem.png")));
        } else if (thing->name == "chaser") {
            auto beetle = animated(thing->x, thing->y, "assets/images/beetle.png", {0, 1});
            beetle->animation->play("walk");
            // A beetle follows the points of its path, which chase() replaces twice a second.
            beetle->path = std::make_shared<quorvane::path::QvPath>();
            beetles->add(beetle);
            dens.emplace_back(thing->x, thing->y);
        }
    }
    add(gems);
    add(beetles);
    // A little smaller than a cell, so that the courier slips round corners.
    courier->setSize(6, 6);
    courier->offset->set(1, 1);
    add(courier);

    QvG::camera->follow(courier, quorvane::QvCameraFollowStyle::TOPDOWN_TIGHT);
    map->follow();

    // [minimap]
    // The whole map at a quarter of its size in the top-right corner. A camera's width and height
    // are counted before its zoom: the map's 320 by 240 pixels at zoom 0.25 cover 80 by 60 of the
    // game's.
    const double zoom = 0.25, shownWidth = map->get_width() * zoom, shownHeight = map->get_height() * zoom;
    minimap = std::make_shared<quorvane::QvCamera>(GAME_WIDTH - shownWidth - 4, 4, int(map->get_width()),
                                                   int(map->get_height()), zoom);
    minimap->bgColor = int(0xFF000000);
    minimap->set_color(int(0xFF9090A0));  // darker than the game's view, to stand apart from it
    // A default draw target, like the main camera: everything draws into both, but what says
    // otherwise (the health bar and the gem count below draw into the main camera only).
    QvG::cameras->add(minimap);
    // [minimap]

    // [healthbar]
    // A dark frame, and a red bar over it that is scaled from its left end: the origin, the point a
    // sprite is scaled about, is its top-left corner, so the bar shrinks toward the left.
    auto frame = QvSprite::make(4, 4);
    frame->makeGraphic(36, 6, DARK);
    healthBar = QvSprite::make(6, 5);
    healthBar->makeGraphic(32, 4, quorvane::util::QvColor(int(0xFFFF004D)));
    healthBar->origin->set(0, 0);
    // [healthbar]
    gemText = quorvane::text::QvBitmapText::make(44, 3, "GEMS 0/" + std::to_string(gems->length));
    // A border round the minimap: the main camera draws it, and the minimap, a camera over the
    // main one, covers all of it but its edge.
    auto border = QvSprite::make(minimap->x - 1, minimap->y - 1);
    border->makeGraphic(int(shownWidth) + 2, int(shownHeight) + 2, DARK);
    // [hud]
    // On the screen wherever the view scrolls, and drawn by the main camera alone.
    auto mainCameraOnly = std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{QvG::camera});
    for (const std::shared_ptr<QvSprite>& hud : {border, frame, healthBar, std::shared_ptr<QvSprite>(gemText)}) {
        hud->scrollFactor->set(0, 0);
        hud->set_cameras(mainCameraOnly);
        add(hud);
    }
    // [hud]

    quorvane::util::QvTimer::loop(0.5, [this](int) { chase(); }, 0);
    chase();
}

// [chase]
void PlayState::chase() {
    for (const auto& beetle : beetles->members) {
        // Cell centres from the beetle's cell to the courier's through cells that are not walls,
        // straight runs joined; null when there is no way. The weak points go back to their pool.
        auto points = map->findPath(beetle->getMidpoint(QvPoint::weak()), courier->getMidpoint(QvPoint::weak()));
        // The path takes the points, and gives the ones it replaces back to their pool.
        if (points) beetle->path->start(points, CHASE);
    }
}
// [chase]

void PlayState::update(double elapsed) {
    const auto& keys = *QvG::keys->pressed;
    const double dx = (keys.get_RIGHT() ? 1 : 0) - (keys.get_LEFT() ? 1 : 0);
    const double dy = (keys.get_DOWN() ? 1 : 0) - (keys.get_UP() ? 1 : 0);
    courier->velocity->set(over ? 0 : dx * SPEED, over ? 0 : dy * SPEED);
    if (dx != 0 || dy != 0)
        courier->animation->play("walk");
    else
        courier->animation->stop();

    QvState::update(elapsed);
    QvG::collide(map.get(), courier.get());
    if (over) return;
    time += elapsed;
    // The callback is given the two objects that meet, in the order of the arguments.
    QvG::overlap(courier.get(), beetles.get(), [this](quorvane::QvObject*, quorvane::QvObject* beetle) {
        // A caught courier flickers for a moment, and no beetle catches it while it does.
        if (!over && !quorvane::effects::QvFlicker::isFlickering(courier)) caught(*beetle);
    });
    QvG::overlap(courier.get(), gems.get(), [this](quorvane::QvObject*, quorvane::QvObject* gem) {
        gem->kill();
        gemText->set_text("GEMS " + std::to_string(++taken) + "/" + std::to_string(gems->length));
        say("gem " + std::to_string(taken) + " at " + at(*gem));
        if (taken < gems->length) return;
        char line[48];
        std::snprintf(line, sizeof line, "every gem in %.2f s", time);
        say(line);
        over = true;
        QvG::camera->flash(int(0xFFFFFFFF), 1, [] { QvG::resetState(); });
    });
}

void PlayState::caught(quorvane::QvObject& beetle) {
    --health;
    int number = 0;
    while (number + 1 < beetles->length && beetles->members[number].get() != &beetle) ++number;
    say("caught at " + at(*courier) + " by beetle " + std::to_string(number + 1) + ", health " +
        std::to_string(health));
    // [health]
    quorvane::tweens::QvTween::tween(runtime::Dynamic(healthBar),
                                     runtime::Dynamic::object({{"scale.x", double(health) / HEALTH}}), 0.3);
    // [health]
    QvG::camera->shake(0.02, 0.25);
    quorvane::effects::QvFlicker::flicker(courier, 1.5);
    // The beetle goes back to its den, its path stopped until the next chase().
    beetle.path->cancel();
    beetle.reset(dens[number].first, dens[number].second);
    if (health > 0) return;
    say("out of health with " + std::to_string(taken) + " gems");
    over = true;
    QvG::camera->fade(int(0xFF000000), 1, false, [] { QvG::resetState(); });
}

}  // namespace chase
