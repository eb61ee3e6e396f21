"""The example games' files: under examples/stroll/assets/ its tile sheet, courier and coin drawn
as text grids, its map in the tile-map editor's format, and copies of one of the game's bitmap
fonts and one of its sounds (made by their own parts first); then the three small examples' files
(ex_chase.py, ex_parcels.py, ex_ledges.py)."""
import os

import qvgen
import tiles

ROOT = "examples/stroll/assets"
W, H, T = 40, 30, 8
# The sheet's tiles, in order: a tile's id in the map is its position plus one; only walls, the last,
# collide.
SHEET = ["grass", "sidewalk", "grass_flowers", "brick"]
GRASS, PATH, FLOWERS, WALL = 1, 2, 3, 4

# Four steps of a walk: the legs swap, the body bobs a pixel; the third step is the first again.
STAND = """
..OOOO..
.OOOOOO.
.OWKKWO.
.OOOOOO.
..OOOO..
..OOOO..
..O..O..
..K..K.."""
STRIDE = """
........
..OOOO..
.OOOOOO.
.OWKKWO.
.OOOOOO.
..OOOO..
.O....O.
.K....K."""
STEP = """
........
..OOOO..
.OOOOOO.
.OWKKWO.
.OOOOOO.
..OOOO..
...OO...
...KK..."""
COURIER = [STAND, STRIDE, STAND, STEP]

COIN = """
..YYYY..
.YYWYYY.
YYWYYYYN
YYWYYYYN
YYYYYYYN
YYYYYYYN
.YYYYYN.
..NNNN.."""


def strip(grids):
    out = qvgen.Image(8 * len(grids), 8)
    for i, text in enumerate(grids):
        out.blit(qvgen.grid(text), 8 * i, 0)
    return out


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


def map_file(rows, things, tileset, layer):
    """A map of one CSV tile layer (tile ids a row) and one object layer "things" of named points
    (name, x, y), written as the tile-map editor writes it."""
    w, h = len(rows[0]), len(rows)
    csv = "\n" + ",\n".join(",".join(str(v) for v in row) for row in rows) + "\n"
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="3" '
           'nextobjectid="%d">' % (w, h, T, T, len(things) + 1),
           ' <tileset firstgid="1" source="%s"/>' % tileset,
           ' <layer id="1" name="%s" width="%d" height="%d">' % (layer, w, h),
           '  <data encoding="csv">' + csv + '</data>',
           ' </layer>',
           ' <objectgroup id="2" name="things">']
    for i, (name, x, y) in enumerate(things, start=1):
        out += ['  <object id="%d" name="%s" x="%d" y="%d">' % (i, name, x, y), '   <point/>', '  </object>']
    out += [' </objectgroup>', '</map>']
    return "\n".join(out) + "\n"


def tmx():
    things = [("start", START[0] * T, START[1] * T)] + [("coin", x * T, y * T) for x, y in COINS]
    return map_file(layout(), things, "tiles.tsx", "ground")


def tileset_file(img, name):
    """The tile-set file of a sheet of 8 by 8 tiles in one row, NAME.png beside it."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="8" tileheight="8" '
            'tilecount="%d" columns="%d">\n'
            ' <image source="%s.png" width="%d" height="%d"/>\n'
            '</tileset>\n' % (name, img.w // 8, img.w // 8, name, img.w, img.h))


def copy(root, source, target):
    with open(os.path.join(root, source), "rb") as f:
        qvgen.write(root, ROOT + "/" + target, f.read())


def generate(root):
    img = sheet()
    qvgen.write(root, ROOT + "/maps/tiles.png", qvgen.encode_png(img))
    qvgen.write(root, ROOT + "/maps/tiles.tsx", tileset_file(img, "tiles"))
    qvgen.write(root, ROOT + "/maps/stroll.tmx", tmx())
    qvgen.write(root, ROOT + "/images/courier.png", qvgen.encode_png(strip(COURIER)))
    qvgen.write(root, ROOT + "/images/coin.png", qvgen.encode_png(strip([COIN])))
    # The font and the sound come from the game's own parts, written into the same root before.
    copy(root, "assets/fonts/glasstown.fnt", "fonts/glasstown.fnt")
    copy(root, "assets/fonts/glasstown.png", "fonts/glasstown.png")
    copy(root, "assets/sounds/sfx/power_up_1.ogg", "sounds/pickup.ogg")
    # They draw with this module's helpers, so they are imported once it is loaded.
    import ex_chase
    import ex_ledges
    import ex_parcels
    for example in (ex_chase, ex_parcels, ex_ledges):
        example.generate(root)


if __name__ == "__main__":
    import sys
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
