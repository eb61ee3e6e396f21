"""What the example games' generators share: strips of 8 by 8 text grids, a figure's walking frames,
the courier and the coin, and the tile-map editor's map and tile-set files."""
import qvgen

# A map's tile size in pixels.
T = 8

# The legs of a walk: standing, a stride and a step.
LEGS_STAND = ["..O..O..", "..K..K.."]
LEGS_STRIDE = [".O....O.", ".K....K."]
LEGS_STEP = ["...OO...", "...KK..."]


def walk(body):
    """A figure's standing frame and its two walking ones: the six rows of its body over its legs;
    walking, the body bobs down a pixel, its fifth row (the waist) left out."""
    def frame(rows):
        return "\n" + "\n".join(rows)
    bobbed = ["........"] + body[:4] + body[5:]
    return frame(body + LEGS_STAND), frame(bobbed + LEGS_STRIDE), frame(bobbed + LEGS_STEP)


# Seen from above, facing the player.
COURIER_BODY = ["..OOOO..", ".OOOOOO.", ".OWKKWO.", ".OOOOOO.", "..OOOO..", "..OOOO.."]
STAND, STRIDE, STEP = walk(COURIER_BODY)
# Four steps of a walk: the legs swap, the body bobs a pixel; the third step is the first again.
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
    """The grids side by side, 8 pixels apart, in one picture."""
    out = qvgen.Image(8 * len(grids), 8)
    for i, text in enumerate(grids):
        out.blit(qvgen.grid(text), 8 * i, 0)
    return out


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


def tileset_file(img, name):
    """The tile-set file of a sheet of 8 by 8 tiles in one row, NAME.png beside it."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="8" tileheight="8" '
            'tilecount="%d" columns="%d">\n'
            ' <image source="%s.png" width="%d" height="%d"/>\n'
            '</tileset>\n' % (name, img.w // 8, img.w // 8, name, img.w, img.h))
