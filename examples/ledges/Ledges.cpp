#include "Ledges.h"

#include <cstdio>

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::util::QvDirectionFlags;

namespace ledges {

namespace {

constexpr int TILE = 8;

// The level, a character a tile: '=' turf, '#' earth, '-' a plank ledge (all three solid); 'o' a
// coin, '@' where the runner starts, 'F' the flag.
const std::vector<std::string> LEVEL = {
    "#..........................................................#",
    "#..........................................................#",
    "#..........................................................#",
    "#..........................................................#",
    "#..........................................................#",
    "#..........................................................#",
    "#..........................................................#",
    "#..........................................................#",
    "#..........................................................#",
    "#.....................................................o....#",
    "#..................................................------..#",
    "#..........................................................#",
    "#..........................................................#",
    "#.............................................o............#",
    "#..........................................------..........#",
    "#..........................................................#",
    "#..........................................................#",
    "#.....................................o....................#",
    "#..................................------..................#",
    "#..........................................................#",
    "#..........................................................#",
    "#..................o..........o............................#",
    "#..........................------..........................#",
    "#..........................................................#",
    "#............o.............................................#",
    "#...@.....o..............................................F.#",
    "=================....=======================================",
    "#################....#######################################",
    "#################....#######################################",
    "#################....#######################################",
};

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string at(const QvSprite& sprite) {
    return std::to_string(int(sprite.x)) + "," + std::to_string(int(sprite.y));
}

}  // namespace

quorvane::QvRunSettings settings() {
    quorvane::QvRunSettings settings;
    settings.program = "ledges";
    settings.title = "Ledges";
    settings.summary = "A runner jumps along ledges for coins and a flag.";
    settings.width = GAME_WIDTH;
    settings.height = GAME_HEIGHT;
    return settings;
}

void PlayState::create() {
    set_bgColor(int(0xFF29ADFF));
    QvG::mouse->set_visible(false);  // a game of the keys only
    // [map]
    const int columns = int(LEVEL[0].size()), rows = int(LEVEL.size());
    std::vector<int> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const char c = LEVEL[row][column];
            cells.push_back(c == '=' ? 1 : c == '#' ? 2 : c == '-' ? 3 : 0);
            const double x = column * TILE, y = row * TILE;
            if (c == 'o') {
                coins.push_back(QvSprite::make(x, y, std::string("assets/images/coin.png")));
                add(coins.back());
            } else if (c == 'F') {
                flag = QvSprite::make(x, y);
            } else if (c == '@') {
                startX = x, startY = y;
            }
        }
    }
    map = quorvane::tile::QvTilemap::make();
    // Tile 0 is sky, 1 the sheet's first tile (a starting index of 1); tiles from 1 on are drawn
    // and solid.
    map->loadMapFromArray(cells, columns, rows, std::string("assets/images/tiles.png"), TILE, TILE, std::nullopt, 1);
    add(map);
    // [map]

    flag->loadGraphic(std::string("assets/images/flag.png"), true, TILE, TILE);
    flag->animation->add("wave", std::make_shared<std::vector<int>>(std::vector<int>{0, 1}), 3);
    flag->animation->play("wave");
    add(flag);

    runner = QvSprite::make(startX, startY);
    runner->loadGraphic(std::string("assets/images/runner.png"), true, TILE, TILE);
    runner->animation->add("stand", std::make_shared<std::vector<int>>(std::vector<int>{0}));
    runner->animation->add("run", std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 2}), 12);
    runner->animation->add("jump", std::make_shared<std::vector<int>>(std::vector<int>{4}));
    // Drawn facing right; facing left shows it mirrored.
    runner->setFacingFlip(QvDirectionFlags::LEFT, true, false);
    runner->acceleration->y = GRAVITY;
    runner->maxVelocity->y = 2 * JUMP;
    add(runner);

    coinText = quorvane::text::QvBitmapText::make(4, 4, "COINS 0/" + std::to_string(coins.size()));
    coinText->scrollFactor->set(0, 0);
    add(coinText);

    // [camera]
    // The view keeps the runner inside its dead zone: a box an eighth of the view wide and a third
    // high, a little above the middle. It scrolls only when the runner leaves the box, and never
    // past the map's edges: the map bounds the camera (and the world, where collisions happen).
    QvG::camera->follow(runner, quorvane::QvCameraFollowStyle::PLATFORMER);
    map->follow();
    // [camera]
}

void PlayState::update(double elapsed) {
    // [jump]
    // Standing on a tile, as the last step's separation from the map found it.
    const bool onFloor = runner->isTouching(QvDirectionFlags::FLOOR);
    const auto& held = *QvG::keys->pressed;
    const auto& pressed = *QvG::keys->justPressed;
    const auto& released = *QvG::keys->justReleased;
    const int direction = (held.get_RIGHT() ? 1 : 0) - (held.get_LEFT() ? 1 : 0);
    runner->velocity->x = direction * RUN;
    if (direction != 0) runner->set_facing(direction > 0 ? QvDirectionFlags::RIGHT : QvDirectionFlags::LEFT);
    if (onFloor && (pressed.get_UP() || pressed.get_SPACE() || pressed.get_Z())) runner->velocity->y = -JUMP;
    // Let go early and the jump is cut short.
    if ((released.get_UP() || released.get_SPACE() || released.get_Z()) && runner->velocity->y < 0)
        runner->velocity->y /= 2;
    // [jump]

    QvState::update(elapsed);
    // Separating the runner from the map sets its touching flags: FLOOR when it stands on a tile.
    QvG::collide(map.get(), runner.get());
    runner->animation->play(!runner->isTouching(QvDirectionFlags::FLOOR) ? "jump"
                            : runner->velocity->x != 0                  ? "run"
                                                                        : "stand");

    if (!finished) time += elapsed;
    for (const auto& coin : coins) {
        if (!coin->alive || !QvG::overlap(runner.get(), coin.get())) continue;
        coin->kill();
        ++taken;
        coinText->set_text("COINS " + std::to_string(taken) + "/" + std::to_string(coins.size()));
        say("coin " + std::to_string(taken) + " at " + at(*coin));
    }
    if (!finished && QvG::overlap(runner.get(), flag.get())) {
        finished = true;
        char line[64];
        std::snprintf(line, sizeof line, "flag after %.2f s with %d of %d coins", time, taken, int(coins.size()));
        say(line);
        QvG::camera->flash(int(0xFFFFFFFF), 0.5, [] { QvG::resetState(); });
    }
    // Below the map: back to the start, the coins kept.
    if (runner->y > map->get_height()) {
        say("fell at " + at(*runner));
        runner->reset(startX, startY);
    }
}

}  // namespace ledges
