"""The engine's built-in pictures and the on-screen pad's frame text, under resources/quorvane/."""
import math

import glyphs
import qvgen
from qvgen import Image, TRANSPARENT

BLACK = (0, 0, 0, 255)
GREY = (0x5E, 0x5E, 0x5E, 255)

# Tile numbers of the eight-neighbour auto-tiling, as neighbour sums in ascending order.
FULL_SUMS = [0, 1, 4, 5, 7, 16, 17, 20, 21, 23, 28, 29, 31, 64, 65, 68, 69, 71, 80, 81, 84, 85, 87,
             92, 93, 95, 112, 113, 116, 117, 119, 124, 125, 127, 193, 197, 199, 209, 213, 215, 221,
             223, 241, 245, 247, 253, 255]

# Grey marks of the inner-corner tiles of the alternative sheet, by tile number.
ALT_CORNERS = {1: [(0, 6), (1, 6), (1, 7)], 2: [(1, 0), (0, 1), (1, 1)],
               4: [(6, 0), (6, 1), (7, 1)], 8: [(6, 6), (7, 6), (6, 7)]}


def wall_tile(size, up, right, down, left):
    """A wall cell: black, a grey line one pixel inside every closed side, cut corners."""
    t = Image(size, size, BLACK)
    last = size - 1
    x0 = 1 if not left else 0
    x1 = last - 1 if not right else last
    y0 = 1 if not up else 0
    y1 = last - 1 if not down else last
    if not up:
        for x in range(x0, x1 + 1):
            t.set(x, 1, GREY)
    if not down:
        for x in range(x0, x1 + 1):
            t.set(x, last - 1, GREY)
    if not left:
        for y in range(y0, y1 + 1):
            t.set(1, y, GREY)
    if not right:
        for y in range(y0, y1 + 1):
            t.set(last - 1, y, GREY)
    for (cx, cy), a, b in (((0, 0), up, left), ((last, 0), up, right),
                           ((0, last), down, left), ((last, last), down, right)):
        if not a and not b:
            t.set(cx, cy, TRANSPARENT)
    return t


def auto_sheet(alt):
    img = Image(128, 8)
    for k in range(16):
        if alt and k in ALT_CORNERS:
            t = Image(8, 8, BLACK)
            for x, y in ALT_CORNERS[k]:
                t.set(x, y, GREY)
        else:
            t = wall_tile(8, k & 1, k & 2, k & 4, k & 8)
        img.blit(t, 8 * k, 0, keep_transparent=False)
    return img


def auto_full_sheet():
    img = Image(256, 48)
    for k, s in enumerate(FULL_SUMS):
        up, ur, right, dr, down, dl, left, ul = (s & b for b in (1, 2, 4, 8, 16, 32, 64, 128))
        t = wall_tile(16, up, right, down, left)
        # An empty diagonal between two walled sides leaves an inner corner mark.
        for open_a, open_b, diag, pts in (
                (up, left, ul, [(1, 0), (0, 1), (1, 1)]),
                (up, right, ur, [(14, 0), (14, 1), (15, 1)]),
                (down, left, dl, [(0, 14), (1, 14), (1, 15)]),
                (down, right, dr, [(14, 14), (15, 14), (14, 15)])):
            if open_a and open_b and not diag:
                for x, y in pts:
                    t.set(x, y, GREY)
        img.blit(t, (k % 16) * 16, (k // 16) * 16, keep_transparent=False)
    return img


def point_in_poly(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


LOGO = [
    (0x00B922, [(50, 13), (51, 13), (87, 50), (87, 51), (51, 87), (50, 87), (13, 51), (13, 50)]),
    (0xFFC132, [(0, 0), (25, 0), (50, 13), (13, 50), (0, 25)]),
    (0xF5274E, [(100, 0), (75, 0), (51, 13), (87, 50), (100, 25)]),
    (0x3641FF, [(0, 100), (25, 100), (50, 87), (13, 51), (0, 75)]),
    (0x04CDFB, [(100, 100), (75, 100), (51, 87), (87, 51), (100, 75)]),
]


def logo(size):
    img = Image(size, size)
    s = 100.0 / size
    for y in range(size):
        for x in range(size):
            px, py = (x + 0.5) * s, (y + 0.5) * s
            for rgb, pts in LOGO:
                if point_in_poly(px, py, pts):
                    img.set(x, y, qvgen.rgba(rgb))
    return img


def cursor():
    """An arrow pointing up and left; its tip is the top-left pixel."""
    outline = (19, 28, 27, 255)
    shape = [(0, 0), (0, 26), (6, 20), (10, 30), (15, 28), (11, 19), (19, 19)]
    img = Image(24, 32)
    inside = [[point_in_poly(x + 0.5, y + 0.5, shape) or (x, y) == (0, 0) for x in range(24)]
              for y in range(32)]
    for y in range(32):
        for x in range(24):
            if not inside[y][x]:
                continue
            edge = any(not (0 <= x + dx < 24 and 0 <= y + dy < 32 and inside[y + dy][x + dx])
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge or x == 0 or y == 0:
                img.set(x, y, outline)
            else:
                t = y / 31.0
                img.set(x, y, (int(200 + 55 * t), int(212 + 43 * t), int(228 + 27 * t), 255))
    # Soft edge: half-transparent pixels hugging the outline outside.
    for y in range(32):
        for x in range(24):
            if inside[y][x]:
                continue
            near = any(0 <= x + dx < 24 and 0 <= y + dy < 32 and inside[y + dy][x + dx]
                       for dx, dy in ((-1, 0), (0, -1)))
            if near:
                img.set(x, y, (19, 28, 27, 96))
    return img


def logo_light():
    img = Image(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32.0
            if d < 1.0:
                a = int(round(255 * (1.0 - d) ** 2))
                img.set(x, y, (180, 200, 255, a))
    return img


def logo_corners():
    img = Image(64, 64)
    white = (255, 255, 255, 255)
    for cx, cy, sx, sy in ((1, 1, 1, 1), (62, 1, -1, 1), (1, 62, 1, -1), (62, 62, -1, -1)):
        for i in range(12):
            for t in range(2):
                img.set(cx + sx * i, cy + sy * t, white)
                img.set(cx + sx * t, cy + sy * i, white)
    return img


# The on-screen pad: name, x, y, width, height on the sheet.
PAD_FRAMES = [
    ("base", 266, 46, 84, 84), ("thumb", 266, 131, 52, 52),
    ("a", 0, 0, 132, 45), ("b", 0, 46, 132, 45), ("c", 0, 92, 132, 45), ("down", 0, 138, 132, 45),
    ("left", 133, 0, 132, 45), ("right", 133, 46, 132, 45), ("up", 133, 92, 132, 45),
    ("x", 133, 138, 132, 45), ("y", 266, 0, 132, 45),
]


def pad_data():
    return "".join("%s = %d %d %d %d\n" % f for f in PAD_FRAMES)


def pad_sheet():
    g = glyphs.parse()
    bold = {c: glyphs.bold(r) for c, r in g.items()}
    img = Image(399, 183)
    face = (240, 240, 240, 150)
    rim = (40, 40, 48, 200)
    ink = (40, 40, 48, 230)
    for name, x0, y0, w, h in PAD_FRAMES:
        if name in ("base", "thumb"):
            r = w / 2.0
            for y in range(h):
                for x in range(w):
                    d = math.hypot(x + 0.5 - r, y + 0.5 - r)
                    if name == "base" and r - 4 <= d < r:
                        img.set(x0 + x, y0 + y, rim)
                    elif name == "base" and d < r - 4:
                        img.set(x0 + x, y0 + y, (240, 240, 240, 60))
                    elif name == "thumb" and d < r:
                        img.set(x0 + x, y0 + y, rim if d >= r - 3 else face)
            continue
        rr = 10
        for y in range(h):
            for x in range(w):
                dx = max(rr - x, x - (w - 1 - rr), 0)
                dy = max(rr - y, y - (h - 1 - rr), 0)
                d = math.hypot(dx, dy)
                if d < rr:
                    img.set(x0 + x, y0 + y, rim if d >= rr - 3 or x < 3 or y < 3 or x >= w - 3 or y >= h - 3
                            else face)
        label = {"down": "v", "up": "^", "left": "<", "right": ">"}.get(name, name.upper())
        tw = glyphs.text_width(bold, label) * 3
        glyphs.draw_text(img, bold, label, x0 + (w - tw) // 2, y0 + (h - 18) // 2, ink, 3)
    return img


def generate(root):
    w = qvgen.write
    w(root, "resources/quorvane/tile/GraphicAuto.png", qvgen.encode_png(auto_sheet(False)))
    w(root, "resources/quorvane/tile/GraphicAutoAlt.png", qvgen.encode_png(auto_sheet(True)))
    w(root, "resources/quorvane/tile/GraphicAutoFull.png", qvgen.encode_indexed(auto_full_sheet(), 2))
    w(root, "resources/quorvane/system/GraphicLogo.png", qvgen.encode_indexed(logo(100), 8))
    w(root, "resources/quorvane/images/logo/default.png", qvgen.encode_png(logo(16)))
    w(root, "resources/quorvane/system/GraphicLogoLight.png", qvgen.encode_rgba(logo_light()))
    w(root, "resources/quorvane/system/GraphicLogoCorners.png", qvgen.encode_grey_alpha(logo_corners()))
    w(root, "resources/quorvane/input/mouse/GraphicCursor.png", qvgen.encode_rgba(cursor()))
    w(root, "resources/quorvane/system/GraphicVirtualInput.png", qvgen.encode_rgba(pad_sheet()))
    w(root, "resources/quorvane/system/VirtualInputData.txt", pad_data())
