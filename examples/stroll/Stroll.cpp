#include "Stroll.h"

#include <string>

using quorvane::QvG;
namespace tiled = quorvane::addons::editors::tiled;

namespace stroll {

namespace {

constexpr int TILE = 8;
// Tiles from this index on (the walls) collide; the others are only drawn.
constexpr int WALL = 4;
// Seconds of the fade out of the title and of the fade in of play.
constexpr double FADE = 0.3;

}  // namespace

// [settings]
quorvane::QvRunSettings settings() {
    quorvane::QvRunSettings settings;
    settings.program = "stroll";
    settings.title = "Stroll";
    settings.summary = "A courier walks a little walled field and picks up coins.";
    settings.width = GAME_WIDTH;
    settings.height = GAME_HEIGHT;
    return settings;
}
// [settings]

// [font]
std::shared_ptr<quorvane::graphics::frames::QvBitmapFont> font() {
    static std::shared_ptr<quorvane::graphics::frames::QvBitmapFont> loaded;
    if (!loaded)
        loaded = quorvane::graphics::frames::QvBitmapFont::fromAngelCode(std::string("assets/fonts/glasstown.png"),
                                                                         std::string("assets/fonts/glasstown.fnt"));
    return loaded;
}
// [font]

// [save-read]
int bestScore() {
    const runtime::Dynamic best = QvG::save->data.field("best");
    return best.isInt() ? best.asInt() : 0;
}
// [save-read]

void TitleState::create() {
    // [text]
    auto title = quorvane::text::QvBitmapText::make(0, 50, std::string("STROLL"), font());
    title->scale->set(2, 2);
    title->screenCenter(quorvane::util::QvAxes::X);
    add(title);
    // [text]
    auto hint = quorvane::text::QvBitmapText::make(0, 90, std::string("PRESS SPACE"), font());
    hint->screenCenter(quorvane::util::QvAxes::X);
    add(hint);
    auto best = quorvane::text::QvBitmapText::make(0, 110, "BEST " + std::to_string(bestScore()), font());
    best->screenCenter(quorvane::util::QvAxes::X);
    add(best);
}

void TitleState::update(double elapsed) {
    QvState::update(elapsed);
    // [switch]
    // The title fades out to black and switches at the fade's end; a fade under way ignores a
    // second Space.
    if (QvG::keys->justPressed->get_SPACE())
        QvG::camera->fade(int(0xFF000000), FADE, false,
                          [] { QvG::switchState(std::make_shared<PlayState>()); });
    // [switch]
}

void PlayState::create() {
    // [fade-in]
    // The state's camera is a new one: it fades in from the black the title left.
    QvG::camera->fade(int(0xFF000000), FADE, true);
    // [fade-in]

    // The map editor's file: one tile layer and an object layer with the start and the coins.
    // [map]
    tiled::TiledMap file(std::string("assets/maps/stroll.tmx"));
    map = quorvane::tile::QvTilemap::make();
    for (const auto& layer : file.layers) {
        if (layer && layer->type == tiled::TiledLayerType::TILE) {
            auto& tiles = static_cast<tiled::TiledTileLayer&>(*layer);
            map->loadMapFromArray(tiles.get_tileArray(), tiles.width, tiles.height,
                                  std::string("assets/maps/tiles.png"), TILE, TILE, std::nullopt, 1, 1, WALL);
        }
    }
    add(map);
    // [map]

    for (const auto& layer : file.layers) {
        if (!layer || layer->type != tiled::TiledLayerType::OBJECT) continue;
        for (const auto& thing : static_cast<tiled::TiledObjectLayer&>(*layer).objects) {
            if (thing->name == "start") {
                courier = quorvane::QvSprite::make(thing->x, thing->y);
            } else if (thing->name == "coin") {
                auto coin = quorvane::QvSprite::make(thing->x, thing->y);
                coin->loadGraphic(std::string("assets/images/coin.png"));
                // [tween]
                // Bobs up and down for ever.
                quorvane::tweens::QvTweenOptionSet bob;
                bob.type = quorvane::tweens::QvTweenKind::ALTERNATE;
                bob.ease = quorvane::tweens::QvEase::sineInOut;
                quorvane::tweens::QvTween::tween(runtime::Dynamic(coin),
                                                 runtime::Dynamic::object({{"y", thing->y - 2}}), 0.6, &bob);
                // [tween]
                coins.push_back(coin);
                add(coin);
            }
        }
    }
    if (!courier) courier = quorvane::QvSprite::make(TILE, TILE);
    // [sprite]
    courier->loadGraphic(std::string("assets/images/courier.png"), true, TILE, TILE);
    courier->animation->add("walk", std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 3}), 8);
    add(courier);
    // [sprite]

    sparks = std::make_shared<quorvane::group::QvTypedGroup<quorvane::QvSprite>>(4);
    add(sparks);

    // [hud]
    scoreText = quorvane::text::QvBitmapText::make(4, 4, std::string("COINS 0"), font());
    scoreText->scrollFactor->set(0, 0);  // stays on the screen while the camera moves
    add(scoreText);
    // [hud]

    // Collisions are looked for inside the world bounds only: make them the map's, or the courier
    // walks through the walls beyond the first screen.
    // [camera]
    const double width = map->get_width(), height = map->get_height();
    QvG::worldBounds->set(0, 0, width, height);
    QvG::camera->setScrollBoundsRect(0, 0, width, height);
    QvG::camera->follow(courier);
    // [camera]
}

void PlayState::update(double elapsed) {
    // [input]
    const auto& keys = *QvG::keys->pressed;
    const double dx = (keys.get_RIGHT() ? 1 : 0) - (keys.get_LEFT() ? 1 : 0);
    const double dy = (keys.get_DOWN() ? 1 : 0) - (keys.get_UP() ? 1 : 0);
    courier->velocity->set(dx * SPEED, dy * SPEED);
    if (dx != 0 || dy != 0)
        courier->animation->play("walk");
    else
        courier->animation->stop();
    // [input]

    QvState::update(elapsed);
    // [collide]
    QvG::collide(map.get(), courier.get());

    for (const auto& coin : coins) {
        if (!coin->alive || !QvG::overlap(courier.get(), coin.get())) continue;
        coin->kill();
        ++score;
        scoreText->set_text("COINS " + std::to_string(score));
        // [collide]
        // [pool]
        // The pool makes a spark until it holds four, then answers its members in turn, living or not.
        auto spark = sparks->recycle(nullptr, [] {
            auto made = quorvane::QvSprite::make();
            made->makeGraphic(2, 2, quorvane::util::QvColor::YELLOW);
            return made;
        });
        spark->reset(coin->x + 3, coin->y);
        spark->velocity->set(0, -20);
        // [pool]
        // [sound]
        QvG::sound->play(std::string("assets/sounds/pickup.ogg"));
        // [sound]
        // [save-write]
        if (score > bestScore()) {
            QvG::save->data.setField("best", score);
            QvG::save->flush();
        }
        // [save-write]
    }
    if (QvG::keys->justPressed->get_ESCAPE()) QvG::switchState(std::make_shared<TitleState>());
}

}  // namespace stroll
