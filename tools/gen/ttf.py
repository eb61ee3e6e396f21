"""Builds the TrueType fonts from the pixel glyphs; run by gen_fonts.py under /usr/bin/python3."""
import os
import sys

import fontforge

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_fonts  # noqa: E402
import glyphs  # noqa: E402
import latin  # noqa: E402

PIXEL = 128         # design units per pixel: eight pixels to the em
ASCENT = 6 * PIXEL  # rows 0-5 stand on the baseline
DESCENT = 2 * PIXEL


# A character the font lacks draws as a hollow box as tall as the capitals.
NOTDEF = ["###", "#.#", "#.#", "#.#", "#.#", "###"]


def pixel_glyph(glyph, rows, above=0):
    """Draws the rows as pixels; the first `above` rows stand over row 0, the capitals' top."""
    pen = glyph.glyphPen()
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            if c != "#":
                continue
            x0, x1 = x * PIXEL, (x + 1) * PIXEL
            y1 = ASCENT - (y - above) * PIXEL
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


def build(path, table, letters, family, space):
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
    for code in sorted(letters):
        g = font.createChar(code)
        pixel_glyph(g, letters[code], latin.ABOVE)
    notdef = font.createChar(-1, ".notdef")
    pixel_glyph(notdef, NOTDEF)
    # The line keeps the metrics the ASCII glyphs gave it, which the editor would otherwise take
    # from the ink of the capitals' marks: the marks stand in the blank row between two lines.
    font.hhea_ascent, font.hhea_ascent_add = ASCENT, False
    font.hhea_descent, font.hhea_descent_add = -PIXEL, False
    font.os2_winascent, font.os2_winascent_add = ASCENT, False
    font.os2_windescent, font.os2_windescent_add = PIXEL, False
    font.generate(path, flags=("omit-instructions", "no-FFTM-table", "short-post"))
    font.close()


def main(root):
    st = gen_fonts.styles()
    for rel, style, family, extended in gen_fonts.TTFS:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        build(path, st[style], gen_fonts.letter_styles()[style] if extended else {}, family,
              4 if style == "bold" else 3)


if __name__ == "__main__":
    main(sys.argv[1])
