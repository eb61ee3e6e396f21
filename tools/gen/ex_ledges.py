"""The platformer example's pictures under examples/ledges/assets/: three tiles (turf, earth and a
plank ledge), a runner seen from the side, a coin and a flag, drawn as text grids. The level itself
is text in the example's code."""
import gen_example
import qvgen
import tiles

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

# Stand, two strides and the jump; the runner faces right (the game flips it to run left).
STAND = """
..OOOO..
.OOOOWK.
.OOOOOO.
.OOOOOO.
..OOOO..
..NNNN..
..O..O..
..K..K.."""
STRIDE = """
........
..OOOO..
.OOOOWK.
.OOOOOO.
.OOOOOO.
..NNNN..
.O....O.
.K....K."""
STEP = """
........
..OOOO..
.OOOOWK.
.OOOOOO.
.OOOOOO.
..NNNN..
...OO...
...KK..."""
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
    sheet = gen_example.strip([TURF, named["dirt"], named["planks"]])
    qvgen.write(root, ROOT + "/images/tiles.png", qvgen.encode_png(sheet))
    qvgen.write(root, ROOT + "/images/runner.png", qvgen.encode_png(gen_example.strip(RUNNER)))
    qvgen.write(root, ROOT + "/images/coin.png", qvgen.encode_png(gen_example.strip([gen_example.COIN])))
    qvgen.write(root, ROOT + "/images/flag.png", qvgen.encode_png(gen_example.strip(FLAG)))
