"""The game's bitmap fonts (text descriptions and glyph sheets) and the TrueType fonts made
from the same pixel glyphs, for the game and for the engine."""
import os
import subprocess
import sys

import glyphs
import latin
import qvgen

WHITE = (255, 255, 255, 255)
COLS = 16
LINE_HEIGHT = 13
BASE = 12
Y_OFFSET = BASE - 6  # the glyph block's row 0 sits six rows above the baseline


def sheet_and_chars(table):
    """Packs the glyphs into a sheet; returns the picture and the glyph records."""
    codes = sorted(table)
    cell_w = max(len(r[0]) for r in table.values()) + 1
    cell_h = glyphs.ROWS + 1
    rows = (len(codes) + COLS - 1) // COLS
    img = qvgen.Image(COLS * cell_w, rows * cell_h)
    chars = []
    for i, code in enumerate(codes):
        g = table[code]
        x0, y0 = (i % COLS) * cell_w, (i // COLS) * cell_h
        for y, r in enumerate(g):
            for x, c in enumerate(r):
                if c == "#":
                    img.set(x0 + x, y0 + y, WHITE)
        chars.append((code, x0, y0, len(g[0]), glyphs.ROWS))
    return img, chars


def fnt(face, image_name, img, chars, bold, space_advance):
    lines = [
        'info face="%s" size=8 bold=%d italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
        'padding=0,0,0,0 spacing=1,1 outline=0' % (face, 1 if bold else 0),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=4 "
        "greenChnl=4 blueChnl=4" % (LINE_HEIGHT, BASE, img.w, img.h),
        'page id=0 file="%s"' % image_name,
        "chars count=%d" % (len(chars) + 1),
        "char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0     "
        "xadvance=%d     page=0  chnl=15" % space_advance,
    ]
    for code, x, y, w, h in chars:
        lines.append("char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=0     yoffset=%-5d "
                     "xadvance=%-5d page=0  chnl=15" % (code, x, y, w, h, Y_OFFSET, w + 1))
    return "\n".join(lines) + "\n"


def styles():
    base = glyphs.parse()
    return {
        "regular": base,
        "bold": {c: glyphs.bold(g) for c, g in base.items()},
        "slant": {c: glyphs.slant(g) for c, g in base.items()},
    }


def letter_styles():
    """The letters of Latin-1 and Latin Extended-A in the styles of the engine's fonts."""
    regular = latin.table(glyphs.parse())
    return {"regular": regular, "bold": {c: glyphs.bold(g) for c, g in regular.items()}}


# TrueType fonts: file, style, family name, and whether the font holds the letters beyond ASCII.
# The engine finds its two by these family names; a game maker's text may show any name in them.
# The game's three hold ASCII only: its texts are ASCII, and they are built into the program too.
TTFS = [
    ("assets/fonts/sonic_advance.ttf", "bold", "Pawrindle Bold", False),
    ("assets/fonts/glasstown.ttf", "regular", "Glasstown", False),
    ("assets/fonts/atlantis_international.ttf", "slant", "Atlantis International", False),
    # The game's three are also built into the program, found by the same paths.
    ("resources/assets/fonts/sonic_advance.ttf", "bold", "Pawrindle Bold", False),
    ("resources/assets/fonts/glasstown.ttf", "regular", "Glasstown", False),
    ("resources/assets/fonts/atlantis_international.ttf", "slant", "Atlantis International", False),
    ("resources/quorvane/fonts/nokiafc22.ttf", "regular", "Nokia Cellphone FC Small", True),
    ("resources/quorvane/fonts/monsterrat.ttf", "bold", "Monsterrat", True),
]


def build_ttfs(root):
    """Runs the TrueType step under the system interpreter, which has the font editor's module."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ttf.py")
    env = dict(os.environ, SOURCE_DATE_EPOCH="1700000000", PYTHONDONTWRITEBYTECODE="1")
    # The font editor announces itself on start; its words matter only when the step fails.
    done = subprocess.run(["/usr/bin/python3", script, root], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    if done.returncode != 0:
        sys.stderr.write(done.stdout.decode("utf-8", "replace"))
        raise SystemExit("building the TrueType fonts failed")


def generate(root):
    st = styles()
    for name, style, face, space in (("glasstown", "regular", "Glasstown", 3),
                                     ("glasstown_bold", "bold", "Glasstown Bold", 4)):
        img, chars = sheet_and_chars(st[style])
        qvgen.write(root, "assets/fonts/%s.png" % name, qvgen.encode_png(img))
        qvgen.write(root, "assets/fonts/%s.fnt" % name,
                    fnt(face, name + ".png", img, chars, style == "bold", space))
    img, _ = sheet_and_chars(st["slant"])
    qvgen.write(root, "assets/fonts/atlantis_international.png", qvgen.encode_png(img))
    build_ttfs(root)


if __name__ == "__main__":
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
