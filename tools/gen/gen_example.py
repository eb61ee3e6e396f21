"""The example games' files: under examples/stroll/assets/ its tile sheet, courier and coin drawn
as text grids, its map in the tile-map editor's format, and copies of one of the game's bitmap
fonts and one of its sounds (made by their own parts first); then the three small examples' files
(ex_chase.py, ex_parcels.py, ex_ledges.py), drawn with the helpers they share (ex_shared.py); and
the music and the chime of the install check's mouse game, copies of the game's."""
import os

import ex_chase
import ex_ledges
import ex_parcels
import qvgen
import tiles
from ex_shared import COIN, COURIER, T, map_file, strip, tileset_file

ROOT = "examples/stroll/assets"
BOARD = "tests/install/board/assets"
W, H = 40, 30
# The sheet's tiles, in order: a tile's id in the map is its position plus one; only walls, the last,
# collide.
SHEET = ["grass", "sidewalk", "grass_flowers", "brick"]
GRASS, PATH, FLOWERS, WALL = 1, 2, 3, 4


def sheet():
    named = dict(tiles.TILES)
    return strip([named[name] for name in SHEET])


def layout():
    """A walled field crossed by a wall with one gap, a path along row 10 and flowers here and there."""
    rows = [[GRASS] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            if x in (0, W - 1) or y in (0, H - 1) or (x == 20 and not 8 <= y <= 12):
                rows[y][x] = WALL
            elif y == 10:
                rows[y][x] = PATH
            elif (x * 7 + y * 13) % 23 == 0:
                rows[y][x] = FLOWERS
    return rows


# Coins to pick up (tile positions); the courier starts at START.
COINS = [(8, 10), (14, 10), (26, 10), (33, 10), (6, 4), (30, 24), (12, 22), (36, 3)]
START = (3, 10)


def tmx():
    things = [("start", START[0] * T, START[1] * T)] + [("coin", x * T, y * T) for x, y in COINS]
    return map_file(layout(), things, "tiles.tsx", "ground")


def copy(root, source, target):
    with open(os.path.join(root, source), "rb") as f:
        qvgen.write(root, target, f.read())


def generate(root):
    img = sheet()
    qvgen.write(root, ROOT + "/maps/tiles.png", qvgen.encode_png(img))
    qvgen.write(root, ROOT + "/maps/tiles.tsx", tileset_file(img, "tiles"))
    qvgen.write(root, ROOT + "/maps/stroll.tmx", tmx())
    qvgen.write(root, ROOT + "/images/courier.png", qvgen.encode_png(strip(COURIER)))
    qvgen.write(root, ROOT + "/images/coin.png", qvgen.encode_png(strip([COIN])))
    # The font and the sound come from the game's own parts, written into the same root before.
    copy(root, "assets/fonts/glasstown.fnt", ROOT + "/fonts/glasstown.fnt")
    copy(root, "assets/fonts/glasstown.png", ROOT + "/fonts/glasstown.png")
    copy(root, "assets/sounds/sfx/power_up_1.ogg", ROOT + "/sounds/pickup.ogg")
    copy(root, "assets/sounds/music/ollietibby.ogg", BOARD + "/sounds/music.ogg")
    copy(root, "assets/sounds/sfx/three_tone_2.ogg", BOARD + "/sounds/chime.ogg")
    for example in (ex_chase, ex_parcels, ex_ledges):
        example.generate(root)


if __name__ == "__main__":
    import sys
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
