#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "HudWatch.h"
#include "Legibility.h"
#include "Walkthrough.h"
#include "game/Palette.h"
#include "game/World.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/minimap/MinimapRenderer.h"
#include "game/time/TimeController.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvSprite.h"

namespace game::testbed {

namespace {

// Where a 2 by 2 dot at game position (x, y) is drawn: the camera draws on whole pixels.
Box dotAt(double x, double y) {
    const int left = static_cast<int>(std::floor(x + 0.5)), top = static_cast<int>(std::floor(y + 0.5));
    return {left, top, left + minimap::MinimapRenderer::DOT - 1, top + minimap::MinimapRenderer::DOT - 1};
}

// The Town Map bought and opened: a white dot for every place of the town, each standing out from
// the panel's ground round it, and the cat's yellow dot.
TEST_F(Walkthrough, TheTownMapShowsEveryPlace) {
    // The race checker's walk: the drawing thread draws every frame.
    driver.drawsLikeThePlayer();
    writeSave(record(25, {{"intro", "Delivered"}}, 20));
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(openTheStore());
    ASSERT_TRUE(choose("Town Map - 25c"));
    driver.tap(SDLK_e);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 2))
        << driver.describe();
    ASSERT_TRUE(talkThrough(driver));
    // Away from the store, so the cat's dot hides no place's.
    ASSERT_TRUE(walkToPoint(driver, 380, 236, 6));
    driver.tap(SDLK_m);
    driver.frames(10);

    const World& world = *driver.world();
    const auto& map = *world.minimapRenderer;
    const double sx = map.scaleX(), sy = map.scaleY();
    std::vector<std::pair<std::string, Box>> dots;
    for (const auto& place : world.locationManager->getAllLocations())
        dots.push_back({place->id, dotAt(map.IX + sx * place->x - 1, map.IY + sy * place->y - 1)});
    const Box cat = dotAt(map.playerDot->x, map.playerDot->y);
    auto frame = driver.readFrame();
    const double phase = world.timeController->getPhase();
    auto pixel = [&](int x, int y) {
        return frame->getPixel32(x * SCALE + SCALE / 2, y * SCALE + SCALE / 2);
    };
    auto inAnyDot = [&](int x, int y) {
        const Box p{x, y, x, y};
        if (p.meets(cat)) return true;
        for (const auto& [id, box] : dots)
            if (p.meets(box)) return true;
        return false;
    };
    ASSERT_GE(dots.size(), 15u);
    for (const auto& [id, box] : dots) {
        ASSERT_FALSE(box.meets(cat)) << id << " lies under the cat's dot";
        double darkest = 1, lightestRound = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                EXPECT_TRUE(near(pixel(x, y), tinted(Palette::WHITE, phase)))
                    << id << " at (" << x << ", " << y << ")";
                darkest = std::min(darkest, luminance(pixel(x, y)));
            }
        for (int y = box.top - 1; y <= box.bottom + 1; ++y)
            for (int x = box.left - 1; x <= box.right + 1; ++x)
                if (!inAnyDot(x, y)) lightestRound = std::max(lightestRound, luminance(pixel(x, y)));
        EXPECT_GE((darkest + 0.05) / (lightestRound + 0.05), LEGIBLE)
            << "the dot of " << id << " does not stand out";
    }
    for (int y = cat.top; y <= cat.bottom; ++y)
        for (int x = cat.left; x <= cat.right; ++x)
            EXPECT_TRUE(near(pixel(x, y), tinted(Palette::YELLOW, phase)))
                << "the cat's dot at (" << x << ", " << y << ")";
}

}  // namespace

}  // namespace game::testbed
