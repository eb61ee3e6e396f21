"""The letters of Latin-1 and Latin Extended-A for the engine's TrueType fonts, built from the pixel
glyphs of glyphs.py and small marks in the same style.

A letter here is a block of eight rows: one above the capitals (row -1, where their marks start),
then the seven rows of glyphs.py. Most letters are a base glyph with one mark, read from
the letter's canonical decomposition; the rest are drawn whole below."""
import unicodedata

import glyphs

ABOVE = 1  # rows above row 0 of glyphs.py, where the capitals' marks start
ROWS = ABOVE + glyphs.ROWS
TOP = -ABOVE  # the highest row a mark may use

# Marks over or under a base, by combining character. Each has a form for bases of odd and of even
# width, so that it sits centred, and may have one for sitting right on a base, whose lowest row
# must not run into the base's highest; "below" marks take the descender row.
MARKS = {
    0x0300: {"odd": ["#.", ".#"], "even": ["#.", ".#"]},                 # grave
    0x0301: {"odd": [".#", "#."], "even": [".#", "#."]},                 # acute
    0x0302: {"odd": [".#.", "#.#"], "even": [".##.", "#..#"]},           # circumflex
    0x0303: {"odd": [".##", "##."], "even": [".#.#", "#.#."]},           # tilde
    0x0304: {"odd": ["###"], "even": ["####"]},                          # macron
    0x0306: {"odd": ["#.#", "###"], "even": ["#..#", "####"]},           # breve
    0x0307: {"odd": ["#"], "even": ["#"]},                               # dot above
    0x0308: {"odd": ["#.#"], "even": ["#..#"]},                          # diaeresis
    0x030A: {"odd": [".#.", "#.#", ".#."], "even": [".##.", "#..#", ".##."]},  # ring
    0x030B: {"odd": [".#.#", ".#.#"], "even": [".#.#", ".#.#"]},         # double acute
    0x030C: {"odd": ["#.#", ".#."], "even": ["#..#", ".##."], "touching": ["#.#", ".#."]},  # caron
    0x0327: {"odd": ["#"], "even": ["#"], "below": True},                # cedilla
    0x0328: {"odd": ["#"], "even": ["#"], "below": True, "right": True},  # ogonek
}
COMMA_ABOVE = {"odd": ["#", "#"], "even": ["#", "#"]}
# A ring over U would close its stems; it sits there as a small block instead.
SMALL_RING = {"odd": ["#", "#"], "even": [".##.", ".##."]}

# Letters with no decomposition into a base and a mark, or whose mark takes another shape at this
# size (the caron of d, l, t and L is an apostrophe beside the stem; the cedilla of g sits above
# it, clear of the tail). Seven rows each, as in glyphs.py.
DRAWN_TEXT = r"""
Æ .##### #..#.. #..### ####.. #..#.. #..###
æ ....... ....... .#####. #..#### #..#... .######
Ð .###. .#..# ###.# .#..# .#..# .###.
Đ .###. .#..# ###.# .#..# .#..# .###.
ð .#.# ..#. .### #..# #..# .##.
đ ...#. ..### .###. #..#. #..#. .###.
Ø .##. #.## #.## ##.# ##.# .##.
ø .... .... .##. #.## ##.# .##.
Þ #... ###. #..# #..# ###. #...
þ #... #... ###. #..# #..# ###. #...
ß .##. #..# #.#. #..# #..# #.#.
Ħ .#..#. ###### .####. .#..#. .#..#. .#..#.
ħ .#... ###.. .###. .#..# .#..# .#..#
ı . . # # # #
Ĳ #...# #...# #...# #...# #.#.# #..#.
ĳ #.# ... #.# #.# #.# #.# .#.
ĸ .... .... #..# #.#. ###. #..#
Ŀ #... #... #.#. #... #... ####
ŀ #.. #.. #.# #.. #.. .#.
Ł .#... .#... .##.. ##... .#... .####
ł .#. .#. .## ##. .#. ..#
Ŋ #..# ##.# #.## #..# #..# #..# ..#.
ŋ .... .... ###. #..# #..# #..# ..#.
ŉ #.... #.... .###. .#..# .#..# .#..#
Œ .##### #..#.. #..##. #..#.. #..#.. .#####
œ ....... ....... .##.##. #..#### #..#... .##.###
Ŧ ##### ..#.. .###. ..#.. ..#.. ..#..
ŧ #.. ### #.. ### #.. .##
ſ .## #.. #.. #.. #.. #..
ď ...#.# ...#.# .###.. #..#.. #..#.. .###..
Ľ #.#. #.#. #... #... #... ####
ľ #.# #.# #.. #.. #.. .#.
ť #.#. #.#. ###. #... #... .##.
"""

DOTLESS_I = 0x0131
DOTLESS_J = ["..", "..", ".#", ".#", ".#", ".#", "#."]
# Bases drawn over by special marks: Ů takes the small ring, ģ the comma above its bowl.
SPECIAL = {0x016E: ("U", SMALL_RING), 0x0123: ("g", COMMA_ABOVE)}


def letters():
    """The code points the engine's fonts hold beyond ASCII, in order."""
    latin1 = [c for c in range(0xC0, 0x100) if c not in (0xD7, 0xF7)]
    return latin1 + list(range(0x100, 0x180))


def _pad(rows):
    """Seven rows of glyphs.py to eight, the row above left blank."""
    w = len(rows[0])
    return ["." * w] * ABOVE + list(rows) + ["." * w] * (glyphs.ROWS - len(rows))


def drawn():
    table = {}
    for raw in DRAWN_TEXT.strip("\n").split("\n"):
        ch, rows = raw[0], raw[2:].split()
        if any(len(r) != len(rows[0]) for r in rows):
            raise ValueError("letter %r has rows of different widths" % ch)
        table[ord(ch)] = _pad(rows)
    return table


def _ink_rows(rows):
    return [y for y, r in enumerate(rows) if "#" in r]


def squeeze(rows):
    """A letter as tall as the capitals, one row shorter: its lowest row that repeats the row above
    goes (the second row when none does), so that a mark finds room above it within the line."""
    ink = _ink_rows(rows)
    first, last = ink[0], min(ink[-1], ABOVE + 5)
    drop = next((y for y in range(last, first, -1) if rows[y] == rows[y - 1]), first + 1)
    return ["." * len(rows[0])] + rows[:drop] + rows[drop + 1:]


def compose(base, mark):
    """A base glyph (rows as letters hold them) with a mark. Above: centred, with one blank row
    between where the rows allow, else touching; a letter as tall as the capitals is squeezed one
    row first (a mark above row -1 would run into the line above). Below: in the descender row. A
    mark wider than the base widens the letter, the base centred in it."""
    form = mark["even" if len(base[0]) % 2 == 0 else "odd"]
    if not mark.get("below") and _ink_rows(base)[0] < ABOVE + 2:
        base = squeeze(base)
    wb, wm = len(base[0]), len(form[0])
    w = max(wb, wm, len(mark.get("touching", form)[0]))
    bx = (w - wb) // 2
    rows = [["." for _ in range(w)] for _ in range(ROWS)]
    for y, r in enumerate(base):
        for x, c in enumerate(r):
            if c == "#":
                rows[y][bx + x] = "#"
    if mark.get("below"):
        top = ROWS - 1
        mx = bx + wb - 2 if mark.get("right") else (w - wm + 1) // 2
    else:
        first = _ink_rows(base)[0]
        top = first - 1 - len(form)  # one blank row between
        if top < 0:
            form = mark.get("touching", form)
            wm = len(form[0])
            top = first - len(form)  # touching
        if top < 0:
            top = first - len(form) + 1  # its last row on the base's first
        if top < 0:
            raise ValueError("no room for a mark over a glyph")
        mx = (w - wm + 1) // 2
    for y, r in enumerate(form):
        for x, c in enumerate(r):
            if c == "#":
                rows[top + y][mx + x] = "#"
    return ["".join(r) for r in rows]


def table(base_glyphs):
    """{code: eight rows} for every letter of letters(), from the ASCII glyphs given."""
    base = {c: _pad(g) for c, g in base_glyphs.items()}
    base[DOTLESS_I] = drawn()[DOTLESS_I]
    base["dotless j"] = _pad(DOTLESS_J)
    own = drawn()
    out = {}
    for code in letters():
        if code in own:
            out[code] = own[code]
            continue
        if code in SPECIAL:
            letter, mark = SPECIAL[code]
            out[code] = compose(base[ord(letter)], mark)
            continue
        parts = unicodedata.decomposition(chr(code)).split()
        if len(parts) != 2 or parts[0].startswith("<"):
            raise ValueError("no picture for U+%04X" % code)
        b, m = int(parts[0], 16), int(parts[1], 16)
        mark = MARKS[m]
        if b in (ord("i"), ord("j")) and not mark.get("below"):
            g = base[DOTLESS_I] if b == ord("i") else base["dotless j"]
        else:
            g = base[b]
        out[code] = compose(g, mark)
    return out
