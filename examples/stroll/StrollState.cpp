/*
 * Builds its world in code, with no asset files: a drawn tile strip and a computed layout become
 * one tilemap, and a plain square is the courier. The tile values tie the two helpers together,
 * each being both a cell's value and its picture's place in the strip. create has to run before
 * update, which uses the map and courier it made.
 */
#include "StrollState.h"

#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Rectangle.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/frontEnds/WatchFrontEnd.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/util/QvColor.h"
#include "runtime/Dynamic.h"
#include "runtime/Resources.h"

using quorvane::QvG;

namespace {

// The order matters: create passes WALL as the first colliding index, so a value added after it
// would collide too.
enum Tile { GRASS = 0, PATH = 1, WALL = 2 };

// Three 8 × 8 tiles side by side, drawn here so the example needs no files.
std::shared_ptr<kit::display::BitmapData> tileSheet() {
    // The sheet is 24 × 8 pixels. The blades land at (1, 2), (4, 5) and (7, 3), all inside the
    // first tile, so only grass shows them.
    auto sheet = std::make_shared<kit::display::BitmapData>(3 * StrollState::TILE, StrollState::TILE, false);
    const unsigned colours[] = {0xFF3A7D44u, 0xFFC8B273u, 0xFF5A4632u};
    for (int i = 0; i < 3; ++i)
        sheet->fillRect(kit::geom::Rectangle(i * StrollState::TILE, 0, StrollState::TILE, StrollState::TILE),
                        colours[i]);
    // A few blades of grass, so that walking shows.
    for (int x = 1; x < StrollState::TILE; x += 3) sheet->setPixel32(x, x % 5 + 1, 0xFF6FBF73u);
    return sheet;
}

// Walls around the edge and across the middle with a gap, and a path along row 10.
std::vector<int> layout() {
    std::vector<int> tiles(StrollState::MAP_WIDTH * StrollState::MAP_HEIGHT, GRASS);
    for (int y = 0; y < StrollState::MAP_HEIGHT; ++y) {
        for (int x = 0; x < StrollState::MAP_WIDTH; ++x) {
            const bool edge = x == 0 || y == 0 || x == StrollState::MAP_WIDTH - 1 || y == StrollState::MAP_HEIGHT - 1;
            // The gap is rows 8 to 12, with the path's row 10 in its middle.
            const bool middle = x == 20 && (y < 8 || y > 12);
            // Cells are stored row by row: x 20, y 10 is index 10 * 40 + 20 = 420.
            int& tile = tiles[y * StrollState::MAP_WIDTH + x];
            if (edge || middle)
                tile = WALL;
            else if (y == 10)
                tile = PATH;
        }
    }
    return tiles;
}

}  // namespace

void StrollState::create() {
    map = quorvane::tile::QvTilemap::make();
    // Every tile is drawn; only walls collide.
    map->loadMapFromArray(layout(), MAP_WIDTH, MAP_HEIGHT, quorvane::system::QvGraphicAsset(tileSheet()), TILE,
                          TILE, std::nullopt, 0, GRASS, WALL);
    add(map);

    // Starts at (32, 81): six pixels high in an eight-pixel row, it has one pixel free above and
    // below.
    courier = quorvane::QvSprite::make(4 * TILE, 10 * TILE + 1);
    courier->makeGraphic(6, 6, quorvane::util::QvColor(static_cast<int>(0xFFFFA300u)));
    add(courier);

    QvG::camera->setScrollBoundsRect(0, 0, MAP_WIDTH * TILE, MAP_HEIGHT * TILE);
    QvG::camera->follow(courier);

    // Seen only with --debug, where the overlay's windows show them.
    const runtime::Dynamic watched(courier);
    QvG::watch->add(watched, "x", "courier x");
    QvG::watch->add(watched, "y", "courier y");
    QvG::debugger->track(watched, "Courier");
}

void StrollState::update(double elapsed) {
    const auto& held = *QvG::keys->pressed;
    // Opposite keys held together cancel to 0. A diagonal gets the full 60 on both axes, so it is
    // faster, about 85.
    const double dx = (held.get_RIGHT() ? 1 : 0) - (held.get_LEFT() ? 1 : 0);
    const double dy = (held.get_DOWN() ? 1 : 0) - (held.get_UP() ? 1 : 0);
    courier->velocity->set(dx * SPEED, dy * SPEED);

    QvState::update(elapsed);
    QvG::collide(map.get(), courier.get());

    if (QvG::keys->justPressed->get_SPACE()) {
        const auto beep = runtime::Resources::find("quorvane/sounds/beep.ogg");
        if (beep) QvG::sound->play(std::make_shared<kit::utils::ByteArray>(beep->data(), beep->size()));
        // Counts presses, even when the beep isn't found and nothing plays.
        ++rings;
    }
}
