#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game::testbed {

class GameDriver;

// A tile of the town map: column, row.
using Tile = std::pair<int, int>;

// The shortest way over free cells of the collision layer, 4-connected, from the cat's cell to
// the nearest cell whose cat position (8 c + 1, 8 r + 1) lies within `reach` pixels of the point;
// empty when there is none. The cat's 6 by 6 box at such a position stays inside its cell, so a
// walk from cell to cell never touches a solid one.
std::vector<Tile> findPath(GameDriver& driver, double toX, double toY, double reach);

// Walks the cat to the place along findPath, holding the arrow key of each tile step until the cat
// has reached that cell. Fails, saying where, when there is no way, when the cat stops moving
// under a held key or when another mode than exploring comes up on the way; with `untilStopped`
// such a mode ends the walk instead (an errand that ends on arrival), and it succeeds.
::testing::AssertionResult walkTo(GameDriver& driver, const std::string& placeId, double reach = 10,
                                  bool untilStopped = false);
// The same toward a point of the town.
::testing::AssertionResult walkToPoint(GameDriver& driver, double x, double y, double reach = 10,
                                       bool untilStopped = false);
// Moves the cat in a straight line along one axis to the coordinate, to the pixel.
::testing::AssertionResult stepTo(GameDriver& driver, bool horizontal, double target);

// Presses Interact until the dialogue mode has gone, at most `seconds`; collects the texts shown
// in the dialogue box on the way, each once, in order.
::testing::AssertionResult talkThrough(GameDriver& driver, std::vector<std::string>* shown = nullptr,
                                       double seconds = 30);

}  // namespace game::testbed
