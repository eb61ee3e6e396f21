// The reference's tactics board: a tile map under a zoomed camera, the cell under the pointer to the
// window pixel, zooming about the pointer, the camera dragged with the right button, and the cells a
// unit can reach with its moves.
#include <algorithm>
#include <memory>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvState.h"
#include "quorvane/input/QvPointer.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/input/mouse/QvMouseButton.h"
#include "quorvane/path/QvPathfinder.h"
#include "quorvane/tile/QvBaseTilemap.h"

namespace tactics {

// [cell-under-pointer]
struct WorldPoint {
    double x = 0, y = 0;
};

// A game position through a camera to the world along one axis: the camera's view margin added in
// game pixels, then one division by the zoom, then the scroll, as the camera lays out its picture.
// Its gameToViewX and then viewToWorldX give the same point, but round the view's thirds and the
// margin (53.33 at zoom 3 in 160 pixels) each on its own: an edge at 336 read 335.99999999999994.
double toWorld(double game, double cameraAt, int size, double scroll, const quorvane::QvCamera& camera) {
    return (game - cameraAt + size * 0.5 * (camera.zoom - camera.initialZoom)) / camera.zoom + scroll;
}

// The world point under a pointer through a camera, to the window pixel: from the raw position, where
// x, y and getWorldPosition start from the whole game pixel. The pointer is the mouse, or where one
// of its buttons was pressed or released (pressedAt, releasedAt).
WorldPoint worldUnder(const quorvane::input::QvPointer& pointer, const quorvane::QvCamera& camera) {
    return {toWorld(pointer._rawX, camera.x, camera.width, camera.scroll->x, camera),
            toWorld(pointer._rawY, camera.y, camera.height, camera.scroll->y, camera)};
}

// The map's cell under a pointer through the main camera; -1 off the map.
int cellUnder(const quorvane::tile::QvBaseTilemap& map,
              const quorvane::input::QvPointer& pointer = *quorvane::QvG::mouse) {
    const WorldPoint at = worldUnder(pointer, *quorvane::QvG::camera);
    return map.getMapIndexAt(at.x, at.y);
}
// [cell-under-pointer]

// [zoom-about-pointer]
// The wheel doubles or halves the zoom, from 0.5 to 4, and the world point under the pointer is under
// it again at the new zoom.
void zoomAboutPointer(quorvane::QvCamera& camera) {
    const int wheel = quorvane::QvG::mouse->wheel;
    if (wheel == 0) return;
    const double zoom = std::clamp(wheel > 0 ? camera.zoom * 2 : camera.zoom / 2, 0.5, 4.0);
    const WorldPoint before = worldUnder(*quorvane::QvG::mouse, camera);
    camera.set_zoom(zoom);
    const WorldPoint after = worldUnder(*quorvane::QvG::mouse, camera);
    camera.scroll->set(camera.scroll->x + before.x - after.x, camera.scroll->y + before.y - after.y);
}
// [zoom-about-pointer]

// [drag-camera]
// The right button drags the map: the world point it was pressed on stays under the pointer. From
// where the press happened, a drag whose press and moves come in one frame moves the map by all of
// it at once, where the mouse's deltas (get_deltaScreenX) count from the pointer at the update
// before the press; the release places it where the button came up.
class CameraDrag {
public:
    void update(quorvane::QvCamera& camera) {
        const quorvane::input::mouse::QvMouseButton& button = *quorvane::QvG::mouse->_rightButton;
        if (button.get_justPressed()) {
            grab = worldUnder(button.pressedAt, camera);
            dragging = true;
        }
        if (!dragging) return;
        const quorvane::input::QvPointer* hand = quorvane::QvG::mouse.get();
        if (button.get_released()) {
            dragging = false;
            // Let go with no release seen (the mouse was reset): the map stays where it is.
            if (!button.get_justReleased()) return;
            hand = &button.releasedAt;
        }
        const WorldPoint under = worldUnder(*hand, camera);
        camera.scroll->set(camera.scroll->x + grab.x - under.x, camera.scroll->y + grab.y - under.y);
    }

private:
    WorldPoint grab;  // the world point pressed on
    bool dragging = false;
};
// [drag-camera]

// [moves]
// The cells a unit may move to in its turn: at most `budget` steps up, down, left or right, over
// tiles that collide on no side and through no cell another unit stands on. The engine's finder
// floods the map one step a wave; two rules of this one's neighbours stop the flood: nothing past
// the budget, nothing into a taken cell.
class MoveFinder : public quorvane::path::QvDiagonalPathfinder {
public:
    MoveFinder(int budget, std::vector<int> taken) : budget(budget), taken(std::move(taken)) {}

    void getNeighbors(quorvane::path::QvTypedPathfinderData& data, int index,
                      quorvane::path::QvIndexList& neighbors) override {
        neighbors.clear();
        if (data.distances[index] >= budget) return;
        QvDiagonalPathfinder::getNeighbors(data, index, neighbors);
        std::erase_if(neighbors, [this](int cell) { return std::ranges::find(taken, cell) != taken.end(); });
    }

private:
    int budget;
    std::vector<int> taken;
};

// A search from the unit's cell to itself never reaches its end, so it floods every cell it may:
// each cell's `distances` is its number of steps, -1 out of reach, and `getPathIndicesTo(cell)` the
// way there from the unit's cell, one cell a step (null out of reach). Null when the unit's cell is
// off the map or solid.
std::shared_ptr<quorvane::path::QvTypedPathfinderData> moves(quorvane::tile::QvBaseTilemap& map, int from,
                                                             int budget, const std::vector<int>& taken) {
    MoveFinder finder(budget, taken);
    return finder.computePathData(&map, from, from, false);
}

// The cells in reach, in the order of the map.
std::vector<int> reachable(const quorvane::path::QvTypedPathfinderData& moves) {
    std::vector<int> cells;
    for (int cell = 0; cell < int(moves.distances.size()); ++cell)
        if (moves.distances[cell] >= 0) cells.push_back(cell);
    return cells;
}

// [moves]

// The board's state: the wheel zooms, the right button drags, and a left press picks a cell.
class Board : public quorvane::QvState {
public:
    explicit Board(std::shared_ptr<quorvane::tile::QvBaseTilemap> map) : map(std::move(map)) {}

    void update(double elapsed) override {
        quorvane::QvState::update(elapsed);
        zoomAboutPointer(*quorvane::QvG::camera);
        drag.update(*quorvane::QvG::camera);
        // The cell where the press happened, not where the pointer has gone since.
        if (quorvane::QvG::mouse->get_justPressed())
            picked = cellUnder(*map, quorvane::QvG::mouse->_leftButton->pressedAt);
    }

    std::shared_ptr<quorvane::tile::QvBaseTilemap> map;
    int picked = -1;  // the cell of the last left press

private:
    CameraDrag drag;
};

}  // namespace tactics
