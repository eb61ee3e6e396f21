/*
 * Drives the cat through the town by simulated key presses. A walk looks up its target point,
 * searches the collision layer for a path of cells, merges that path into straight runs and steers
 * each run with one arrow key, reading position and velocity back from the world after every
 * frame. The game's mode is checked as the walk goes, since a dialogue can take over midway.
 * Conversations are read through by a separate loop of presses. Failures come back as assertion
 * results that carry the driver's description of the game.
 */
#include "Walk.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <sstream>

#include "GameDriver.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/WorldMap.h"
#include "game/dialogue/BoxDialogueManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/state/DialogueState.h"
#include "game/state/ExploringState.h"
#include "game/store/StoreManager.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/tile/QvTilemap.h"

namespace game::testbed {

namespace {

constexpr int TILE = 8;

double cellPos(int cell) { return cell * TILE + 1; }

bool isMode(GameDriver& driver, const runtime::Class& type) { return driver.mode() == type.name(); }

}  // namespace

// Breadth-first search, so the first goal cell taken from the queue is the fewest steps away. The
// path includes the start cell; a start already within reach gives a path of that one cell.
std::vector<Tile> findPath(GameDriver& driver, double toX, double toY, double reach) {
    World* world = driver.world();
    if (!world || !world->map || !world->map->collision || !world->player) return {};
    const auto& grid = *world->map->collision;
    const int w = grid.widthInTiles, h = grid.heightInTiles;
    auto free = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < w && r < h && grid.getTileCollisions(r * w + c) == 0;
    };
    auto goal = [&](int c, int r) { return std::hypot(cellPos(c) - toX, cellPos(r) - toY) <= reach; };

    // The inverse of cellPos, rounded to the nearest cell: x = 28 gives 27 / 8 = 3.375, cell 3,
    // while x = 30 gives 3.625, cell 4.
    const Tile start{static_cast<int>(std::lround((world->player->x - 1) / TILE)),
                     static_cast<int>(std::lround((world->player->y - 1) / TILE))};
    if (!free(start.first, start.second)) return {};
    // Also serves as the visited set. The start is entered as its own parent so the search cannot
    // re-enter it and the walk back along the parents ends there.
    std::map<Tile, Tile> cameFrom{{start, start}};
    std::queue<Tile> open;
    open.push(start);
    while (!open.empty()) {
        const Tile at = open.front();
        open.pop();
        if (goal(at.first, at.second)) {
            std::vector<Tile> path{at};
            while (path.back() != start) path.push_back(cameFrom[path.back()]);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const Tile& step : {Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}}) {
            const Tile next{at.first + step.first, at.second + step.second};
            // Cells are marked when queued, not when taken out, so each enters the queue once and
            // keeps its first, shortest parent.
            if (!free(next.first, next.second) || cameFrom.count(next)) continue;
            cameFrom[next] = at;
            open.push(next);
        }
    }
    return {};
}

namespace {

// Moves the cat along one axis to the coordinate. The velocity set in one update moves the cat in
// the next, so a frame first moves it by its current velocity; a held key then adds one cell's
// worth of steps at most, never more than the distance left, and the key comes up once the
// coming move reaches the coordinate.
::testing::AssertionResult moveAlong(GameDriver& driver, bool horizontal, double target, bool untilStopped,
                                     bool& interrupted) {
    World& world = *driver.world();
    Player& cat = *world.player;
    auto pos = [&] { return horizontal ? cat.x : cat.y; };
    auto velocity = [&] { return horizontal ? cat.velocity->x : cat.velocity->y; };
    // Fixed for the whole run: the key is never switched to the opposite one, even if the cat
    // passes the target.
    const double sign = target > pos() ? 1 : -1;
    const SDL_Keycode key =
        horizontal ? (sign > 0 ? SDLK_RIGHT : SDLK_LEFT) : (sign > 0 ? SDLK_DOWN : SDLK_UP);
    bool held = false;
    int still = 0;
    for (int guard = 0; guard < 60 * 60; ++guard) {
        // The key is let go before leaving, or it would stay down in the mode that came up.
        if (!isMode(driver, state::ExploringState::staticClass())) {
            if (held) driver.keyUp(key);
            interrupted = true;
            if (untilStopped) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "walk interrupted: " << driver.describe();
        }
        // Pixels per update at 60 updates a second, worked out anew each turn from the current
        // speed bonus.
        const double step = (Player::BASE_SPEED + world.storeManager->totalSpeedBonus()) / 60.0;
        // What remains after the move already under way, counted along the walking direction;
        // negative once that move passes the target.
        const double left = (target - pos() - velocity() / 60.0) * sign;
        // With a step of 1.5 px and 7 px left, 7 / 1.5 = 4.67 rounds to 5 updates in one frame;
        // far from the target the cap of 8 applies, and the loop looks again.
        const int steps = std::clamp(static_cast<int>(std::floor(left / step + 0.5)), 1, TILE);
        // Letting go below half a step puts the stop at the update closest to the target.
        const bool want = left >= step * 0.5;
        if (want != held) {
            want ? driver.keyDown(key) : driver.keyUp(key);
            held = want;
        }
        // Arrival is judged only with the key up and the cat at rest; until then single-update
        // frames let the last velocity play out.
        if (!held && velocity() == 0) {
            if (std::abs(pos() - target) <= 0.5) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                   << "stopped " << target - pos() << " px short of " << (horizontal ? "x " : "y ") << target
                   << ": " << driver.describe();
        }
        const double before = pos();
        driver.frame(held ? steps : 1);
        // A first held frame may pass without movement, as velocity acts one update later, so only
        // the sixth motionless frame in a row counts as stuck.
        still = pos() == before && held ? still + 1 : 0;
        if (still > 5) {
            driver.keyUp(key);
            return ::testing::AssertionFailure() << "stuck on the way to " << (horizontal ? "x " : "y ")
                                                 << target << ": " << driver.describe();
        }
    }
    if (held) driver.keyUp(key);
    return ::testing::AssertionFailure() << "no arrival: " << driver.describe();
}

}  // namespace

::testing::AssertionResult walkTo(GameDriver& driver, const std::string& placeId, double reach,
                                  bool untilStopped) {
    World* world = driver.world();
    if (!world) return ::testing::AssertionFailure() << "not in play: " << driver.describe();
    const auto place = world->locationManager->getLocationById(placeId);
    if (!place) return ::testing::AssertionFailure() << "no place " << placeId << ": " << driver.describe();
    auto walked = walkToPoint(driver, place->x, place->y, reach, untilStopped);
    if (!walked) walked << " (walking to " << placeId << ")";
    return walked;
}

::testing::AssertionResult stepTo(GameDriver& driver, bool horizontal, double target) {
    if (!driver.world()) return ::testing::AssertionFailure() << "not in play: " << driver.describe();
    bool interrupted = false;
    // An interruption here is always a failure, so the flag is not looked at.
    return moveAlong(driver, horizontal, target, false, interrupted);
}

::testing::AssertionResult walkToPoint(GameDriver& driver, double x, double y, double reach,
                                       bool untilStopped) {
    World* world = driver.world();
    if (!world) return ::testing::AssertionFailure() << "not in play: " << driver.describe();
    const std::vector<Tile> path = findPath(driver, x, y, reach);
    if (path.empty())
        return ::testing::AssertionFailure() << "no way to (" << x << ", " << y << "): " << driver.describe();

    // Onto the start cell's grid position, then one straight run per direction of the path.
    std::vector<std::pair<bool, double>> runs{{true, cellPos(path[0].first)},
                                              {false, cellPos(path[0].second)}};
    // Cells (3,5), (4,5), (5,5), (5,6) become x 25, y 41, x 41, y 49: a step in the direction of
    // the last run only moves that run's end.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const bool horizontal = path[i].first != path[i - 1].first;
        const double to = cellPos(horizontal ? path[i].first : path[i].second);
        if (runs.back().first == horizontal)
            runs.back().second = to;
        else
            runs.emplace_back(horizontal, to);
    }
    for (const auto& [horizontal, to] : runs) {
        bool interrupted = false;
        auto moved = moveAlong(driver, horizontal, to, untilStopped, interrupted);
        // An interruption can come back as success, so the flag is needed to drop the remaining
        // runs.
        if (!moved || interrupted) return moved;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult talkThrough(GameDriver& driver, std::vector<std::string>* shown, double seconds) {
    const int last = driver.steps() + static_cast<int>(seconds * 60);
    // Compares with the last text only, so a line still on screen is not added twice, but one that
    // returns after another is.
    auto record = [&] {
        World* world = driver.world();
        auto* box =
            world ? dynamic_cast<dialogue::BoxDialogueManager*>(world->dialogueManager.get()) : nullptr;
        if (shown && box && box->box && box->box->visible && !box->box->fullText.empty() &&
            (shown->empty() || shown->back() != box->box->fullText))
            shown->push_back(box->box->fullText);
    };
    if (!isMode(driver, state::DialogueState::staticClass()))
        return ::testing::AssertionFailure() << "no dialogue to talk through: " << driver.describe();
    while (isMode(driver, state::DialogueState::staticClass())) {
        if (driver.steps() > last)
            return ::testing::AssertionFailure() << "the dialogue did not end: " << driver.describe();
        // Recorded on both sides of the press: before it for the text already standing, after it
        // for the text it brings up.
        record();
        driver.tap(SDLK_e);
        record();
        driver.frames(3);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace game::testbed
