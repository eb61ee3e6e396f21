"""The game's pixel glyphs: capitals six pixels high, lower case with ascenders and descenders.

Each glyph is a block of seven rows (rows 0-5 above the baseline, row 6 below it); "#" is ink.
Rows may be left out at the bottom. The width of a glyph is the length of its rows."""

GLYPHS_TEXT = r"""
A .##. #..# #..# #### #..# #..#
B ###. #..# ###. #..# #..# ###.
C .##. #..# #... #... #..# .##.
D ###. #..# #..# #..# #..# ###.
E #### #... ###. #... #... ####
F #### #... ###. #... #... #...
G .##. #... #.## #..# #..# .###
H #..# #..# #### #..# #..# #..#
I ### .#. .#. .#. .#. ###
J ..## ...# ...# ...# #..# .##.
K #..# #.#. ##.. #.#. #..# #..#
L #... #... #... #... #... ####
M #...# ##.## #.#.# #...# #...# #...#
N #...# ##..# #.#.# #..## #...# #...#
O .##. #..# #..# #..# #..# .##.
P ###. #..# #..# ###. #... #...
Q .##. #..# #..# #..# #.#. .#.#
R ###. #..# #..# ###. #.#. #..#
S .### #... .##. ...# ...# ###.
T ##### ..#.. ..#.. ..#.. ..#.. ..#..
U #..# #..# #..# #..# #..# .##.
V #...# #...# #...# .#.#. .#.#. ..#..
W #...# #...# #...# #.#.# ##.## #...#
X #..# #..# .##. .##. #..# #..#
Y #...# #...# .#.#. ..#.. ..#.. ..#..
Z #### ...# ..#. .#.. #... ####
a .... .... .### #..# #..# .###
b #... #... ###. #..# #..# ###.
c .... .... .### #... #... .###
d ...# ...# .### #..# #..# .###
e .... .... .##. #### #... .###
f .## #.. ### #.. #.. #..
g .... .... .### #..# .### ...# ###.
h #... #... ###. #..# #..# #..#
i # . # # # #
j .# .. .# .# .# .# #.
k #... #... #.#. ##.. #.#. #..#
l #. #. #. #. #. .#
m ..... ..... ##.#. #.#.# #.#.# #.#.#
n .... .... ###. #..# #..# #..#
o .... .... .##. #..# #..# .##.
p .... .... ###. #..# ###. #... #...
q .... .... .### #..# .### ...# ...#
r ... ... #.# ##. #.. #..
s .... .... .### ##.. ..## ###.
t #.. #.. ### #.. #.. .##
u .... .... #..# #..# #..# .###
v ..... ..... #...# #...# .#.#. ..#..
w ..... ..... #...# #.#.# #.#.# .#.#.
x .... .... #..# .##. .##. #..#
y .... .... #..# #..# .### ...# ###.
z .... .... #### ..#. .#.. ####
0 .##. #..# #.## ##.# #..# .##.
1 .#. ##. .#. .#. .#. ###
2 .##. #..# ...# ..#. .#.. ####
3 ###. ...# .##. ...# ...# ###.
4 #..# #..# #### ...# ...# ...#
5 #### #... ###. ...# ...# ###.
6 .##. #... ###. #..# #..# .##.
7 #### ...# ..#. .#.. .#.. .#..
8 .##. #..# .##. #..# #..# .##.
9 .##. #..# #..# .### ...# .##.
! # # # # . #
" #.# #.# ... ... ... ...
# ..... .#.#. ##### .#.#. ##### .#.#.
$ .#.. .### #... .##. ...# ###. .#..
% #..# ...# ..#. .#.. #... #..#
& .##.. #..#. .##.. #.#.# #..#. .##.#
' # # . . . .
( .# #. #. #. #. .# 
) #. .# .# .# .# #.
* ... #.# .#. #.# ... ...
+ ... .#. ### .#. ... ...
, .. .. .. .. .. .# #.
- ... ... ### ... ... ...
. . . . . . #
/ ..# ..# .#. .#. #.. #..
: . # . . # .
; .. .# .. .. .. .# #.
< ..# .#. #.. .#. ..# ...
= ... ### ... ### ... ...
> #.. .#. ..# .#. #.. ...
? .##. #..# ..#. .#.. .... .#..
@ .###. #...# #.### #.#.# #.### .##..
[ ## #. #. #. #. ##
\ #.. #.. .#. .#. ..# ..#
] ## .# .# .# .# ##
^ .#. #.# ... ... ... ...
_ .... .... .... .... .... .... ####
` #. .# .. .. .. ..
{ .## .#. #.. .#. .#. .##
| # # # # # # #
} ##. .#. ..# .#. .#. ##.
~ .... .#.# #.#. .... .... ....
"""

ROWS = 7
SPACE_ADVANCE = 3


def parse():
    """Returns {code: [row strings, 8 of them]} for every printable character but the space."""
    glyphs = {}
    for raw in GLYPHS_TEXT.strip("\n").split("\n"):
        ch, rest = raw[0], raw[2:].split()
        width = len(rest[0])
        rows = [r for r in rest]
        for r in rows:
            if len(r) != width:
                raise ValueError("glyph %r has rows of different widths" % ch)
        rows += ["." * width] * (ROWS - len(rows))
        glyphs[ord(ch)] = rows
    missing = [chr(c) for c in range(33, 127) if c not in glyphs]
    if missing:
        raise ValueError("missing glyphs: %s" % "".join(missing))
    return glyphs


def bold(rows):
    """Thicker strokes: an ink pixel also inks its right neighbour, unless that would close the
    gap to the next stroke."""
    w = len(rows[0]) + 1
    out = []
    for r in rows:
        line = ""
        for x in range(w):
            here = r[x] if x < len(r) else "."
            left = r[x - 1] if 0 < x <= len(r) else "."
            right = r[x + 1] if x + 1 < len(r) else "."
            ink = here == "#" or (left == "#" and right != "#")
            line += "#" if ink else "."
        out.append(line)
    return out


def slant(rows):
    """Leaning strokes: rows above the baseline shift right, one pixel every three rows."""
    shifts = [2, 2, 1, 1, 1, 0, 0, 0]
    w = len(rows[0]) + 2
    return [("." * s + r).ljust(w, ".") for r, s in zip(rows, shifts)]


def text_width(glyphs, text, spacing=1):
    w = 0
    for ch in text:
        if ch == " ":
            w += SPACE_ADVANCE
        else:
            w += len(glyphs[ord(ch)][0]) + spacing
    return max(0, w - spacing)


def draw_text(img, glyphs, text, x, y, colour, scale=1, spacing=1):
    """Draws text with its top (row 0 of the glyphs) at y."""
    for ch in text:
        if ch == " ":
            x += SPACE_ADVANCE * scale
            continue
        rows = glyphs[ord(ch)]
        for gy, r in enumerate(rows):
            for gx, c in enumerate(r):
                if c == "#":
                    img.rect(x + gx * scale, y + gy * scale, scale, scale, colour)
        x += (len(rows[0]) + spacing) * scale
    return x
