"""Builds the TrueType fonts from the pixel glyphs; run by gen_fonts.py under /usr/bin/python3."""
import os
import sys

import fontforge

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_fonts  # noqa: E402
import glyphs  # noqa: E402

PIXEL = 128         # design units per pixel: eight pixels to the em
ASCENT = 6 * PIXEL  # rows 0-5 stand on the baseline
DESCENT = 2 * PIXEL


def pixel_glyph(glyph, rows):
    pen = glyph.glyphPen()
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            if c != "#":
                continue
            x0, x1 = x * PIXEL, (x + 1) * PIXEL
            y1 = ASCENT - y * PIXEL
            y0 = y1 - PIXEL
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
    pen = None
    glyph.removeOverlap()
    glyph.simplify()
    glyph.correctDirection()
    glyph.width = (len(rows[0]) + 1) * PIXEL


def build(path, table, family, space):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = ASCENT + DESCENT
    font.ascent = ASCENT
    font.descent = DESCENT
    font.fontname = family.replace(" ", "")
    font.familyname = family
    font.fullname = family
    font.weight = "Bold" if "Bold" in family or family == "Monsterrat" else "Regular"
    font.copyright = "Pawrindle project; drawn for the game, free to use with it."
    font.version = "1.0"
    font.os2_vendor = "PAWR"
    sp = font.createChar(32, "space")
    sp.width = space * PIXEL
    for code in sorted(table):
        g = font.createChar(code)
        pixel_glyph(g, table[code])
    notdef = font.createChar(-1, ".notdef")
    notdef.width = 4 * PIXEL
    font.generate(path, flags=("omit-instructions", "no-FFTM-table"))
    font.close()


def main(root):
    st = gen_fonts.styles()
    for rel, style, family in gen_fonts.TTFS:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        build(path, st[style], family, 4 if style == "bold" else 3)


if __name__ == "__main__":
    main(sys.argv[1])
