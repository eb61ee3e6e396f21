"""The platformer example's pictures under examples/ledges/assets/: three tiles (turf, earth and a
plank ledge), a runner seen from the side, a coin and a flag, drawn as text grids. The level itself
is text in the example's code."""
import qvgen
import tiles
from ex_shared import COIN, strip, walk

ROOT = "examples/ledges/assets"

TURF = """
GGGGGGGG
GEGGGGEG
EENEENEE
NNNNNNNN
NNNNONNN
NONNNNNN
NNNNNNKN
NNNNNNNN"""

# Seen from the side, facing right (the game flips it to run left), with a belt; stand, two strides
# and the jump.
STAND, STRIDE, STEP = walk(["..OOOO..", ".OOOOWK.", ".OOOOOO.", ".OOOOOO.", "..OOOO..", "..NNNN.."])
JUMP = """
..OOOO..
.OOOOWK.
.OOOOOO.
OOOOOOO.
..NNNN..
.O...O..
K.....K.
........"""
RUNNER = [STAND, STRIDE, STEP, STRIDE, JUMP]

FLAG = ["""
.WRRRR..
.WRRRRR.
.WRRRR..
.W......
.W......
.W......
.W......
NNN.....""", """
.WRRR...
.WRRRRR.
.W.RRRR.
.W......
.W......
.W......
.W......
NNN....."""]


def generate(root):
    named = dict(tiles.TILES)
    sheet = strip([TURF, named["dirt"], named["planks"]])
    qvgen.write(root, ROOT + "/images/tiles.png", qvgen.encode_png(sheet))
    qvgen.write(root, ROOT + "/images/runner.png", qvgen.encode_png(strip(RUNNER)))
    qvgen.write(root, ROOT + "/images/coin.png", qvgen.encode_png(strip([COIN])))
    qvgen.write(root, ROOT + "/images/flag.png", qvgen.encode_png(strip(FLAG)))
