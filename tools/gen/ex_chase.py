"""The chase example's files under examples/chase/assets/: a hedge maze written in the tile-map
editor's format (the editor's command line writes it back byte for byte: see the folder's
LICENSES.md) with its tile set, the courier of the stroll example, a beetle that chases it and a gem."""
import qvgen
import tiles
from ex_shared import COURIER, T, map_file, strip, tileset_file

ROOT = "examples/chase/assets"
# The sheet's tiles, in order; a tile's id in the map is its position plus one. Hedges, the last,
# are the walls.
SHEET = ["grass", "grass_flowers", "hedge"]
GRASS, FLOWERS, HEDGE = 1, 2, 3

# The maze: '#' a hedge, the rest grass; 'S' where the courier starts, 'C' a beetle's den, 'g' a gem.
MAZE = """
########################################
#........#..............#..............#
#..S.....#..............#.......g......#
#........#....g.........#..............#
#........#..............#..............#
#........#######..#######.....C........#
#......................................#
#........#..............#..............#
####..####..............######..########
#........#..............#..............#
#..g.....#......C.......#..............#
#........#..............#.........g....#
#........####......######..............#
#..............................#.......#
#........#.....................#.......#
#####..###############..########...#####
#..............#.......................#
#..............#.......................#
#....C.........#.......g...............#
#..............#.......................#
#......#########.......#########.......#
#..............................#.......#
#..............................#.......#
####.#####..#####..#####..######.......#
#.........................#............#
#....g....................#.....g......#
#.........................#............#
#.........................#............#
#......................................#
########################################
"""

NAMES = {"S": "start", "C": "chaser", "g": "gem"}

BEETLE = ["""
.K....K.
..KRRK..
.RRKRRR.
KRWKRWRK
.RRKRRR.
KRRKRRRK
.RRKRRR.
..RRRR..""", """
K......K
..KRRK..
.RRKRRR.
.RWKRWR.
KRRKRRRK
.RRKRRR.
KRRKRRRK
..RRRR.."""]

GEM = """
..WWBB..
.WBBBBB.
WBBBBBBB
.BBBBBB.
..BBBB..
...BB...
........
........"""


def rows():
    return [r for r in MAZE.strip("\n").split("\n")]


def cells():
    """Tile ids a row: hedges, and grass with flowers here and there."""
    out = []
    for y, row in enumerate(rows()):
        out.append([HEDGE if c == "#" else FLOWERS if (x * 7 + y * 13) % 19 == 0 else GRASS
                    for x, c in enumerate(row)])
    return out


def things():
    return [(NAMES[c], x * T, y * T) for y, row in enumerate(rows()) for x, c in enumerate(row) if c in NAMES]


def generate(root):
    named = dict(tiles.TILES)
    img = strip([named[name] for name in SHEET])
    qvgen.write(root, ROOT + "/maps/maze.png", qvgen.encode_png(img))
    qvgen.write(root, ROOT + "/maps/maze.tsx", tileset_file(img, "maze"))
    qvgen.write(root, ROOT + "/maps/maze.tmx", map_file(cells(), things(), "maze.tsx", "maze"))
    qvgen.write(root, ROOT + "/images/courier.png", qvgen.encode_png(strip(COURIER)))
    qvgen.write(root, ROOT + "/images/beetle.png", qvgen.encode_png(strip(BEETLE)))
    qvgen.write(root, ROOT + "/images/gem.png", qvgen.encode_png(strip([GEM])))
