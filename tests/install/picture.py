#!/usr/bin/python3
"""Checks of a frame written with --png, for the install check.

  picture.py title FRAME TITLE_PNG   the frame is the title picture at 4 times its size, above
                                     the menu rows
  picture.py shows FRAME RRGGBB...   every colour covers some of the frame
  picture.py bands FRAME CELL        the frame's three bands (a third of its height each) in
                                     cells CELL pixels wide: each cell of the bottom band is the
                                     middle band's, and differs from the top band's
  picture.py run FRAME X Y RRGGBB    prints how many pixels from (X, Y) rightwards are the colour
  picture.py framed FRAME X Y W H RRGGBB
                                     the rectangle's edge pixels are none of them the colour, and
                                     the ring of pixels just outside it all are: something of
                                     exactly that size and place sits in a one-pixel border of it
"""
import struct
import sys
import zlib


def decode(path):
    """8-bit RGB or RGBA PNG, any filter, as (width, height, rows of (r, g, b) tuples)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s: not a PNG" % path)
    pos, idat, plte, trns = 8, b"", None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        elif kind == b"PLTE":
            plte = body
        elif kind == b"tRNS":
            trns = body
        pos += 12 + length
    raw = zlib.decompress(idat)
    if ctype == 3:
        bits = depth
        channels = 1
    elif depth == 8 and ctype in (2, 6):
        bits = 8
        channels = 3 if ctype == 2 else 4
    else:
        sys.exit("%s: unsupported PNG kind %d/%d" % (path, depth, ctype))
    stride = (w * channels * bits + 7) // 8
    bpp = max(1, channels * bits // 8)
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if ctype == 3:
            per = 8 // bits
            idx = [(line[x // per] >> (8 - bits * (x % per + 1))) & ((1 << bits) - 1) for x in range(w)]
            rows.append([tuple(plte[3 * k:3 * k + 3]) for k in idx])
        else:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(w)])
    return w, h, rows


def near(p, q, tolerance=2):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def title(frame, title_png):
    fw, fh, frame_rows = decode(frame)
    tw, th, title_rows = decode(title_png)
    if (fw, fh) != (tw * 4, th * 4):
        sys.exit("the frame is %dx%d, not the title's %dx%d at 4 times" % (fw, fh, tw * 4, th * 4))
    # The menu rows start at 119; above them the frame is the picture alone.
    off = 0
    for y in range(0, 116):
        for x in range(tw):
            if not near(frame_rows[y * 4 + 2][x * 4 + 2], title_rows[y][x]):
                off += 1
    total = 116 * tw
    if off > total // 200:
        sys.exit("the frame is not the title: %d of %d pixels differ" % (off, total))


def shows(frame, colours):
    _, _, rows = decode(frame)
    seen = {p for row in rows for p in row}
    for text in colours:
        want = colour(text)
        if not any(near(p, want) for p in seen):
            sys.exit("the frame shows no %s" % text)


def bands(frame, cell):
    w, h, rows = decode(frame)
    band = h // 3

    def crop(b, c):
        return [row[c * cell:(c + 1) * cell] for row in rows[b * band:(b + 1) * band]]

    for c in range(w // cell):
        middle = crop(1, c)
        if crop(2, c) != middle:
            sys.exit("cell %d: the fields written directly are not drawn as the setters draw them" % c)
        if crop(0, c) == middle:
            sys.exit("cell %d: the setter changed nothing in the picture" % c)


def colour(text):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def run(frame, x, y, text):
    w, _, rows = decode(frame)
    want, length = colour(text), 0
    while x + length < w and near(rows[y][x + length], want):
        length += 1
    print(length)


def framed(frame, x, y, w, h, text):
    fw, fh, rows = decode(frame)
    if x < 1 or y < 1 or x + w >= fw or y + h >= fh:
        sys.exit("the %dx%d rectangle at %d,%d has no border inside the %dx%d frame" % (w, h, x, y, fw, fh))
    want = colour(text)
    edge = [(x + i, y) for i in range(w)] + [(x + i, y + h - 1) for i in range(w)] + \
           [(x, y + j) for j in range(h)] + [(x + w - 1, y + j) for j in range(h)]
    ring = [(x + i, y - 1) for i in range(-1, w + 1)] + [(x + i, y + h) for i in range(-1, w + 1)] + \
           [(x - 1, y + j) for j in range(h)] + [(x + w, y + j) for j in range(h)]
    inside = sum(1 for (px, py) in edge if near(rows[py][px], want))
    outside = sum(1 for (px, py) in ring if not near(rows[py][px], want))
    if inside or outside:
        sys.exit("the %dx%d rectangle at %d,%d does not sit in a border of %s: %d of its edge pixels are "
                 "that colour, %d of the ring round it are not" % (w, h, x, y, text, inside, outside))


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "title":
        title(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 4 and sys.argv[1] == "shows":
        shows(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) == 4 and sys.argv[1] == "bands":
        bands(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) == 6 and sys.argv[1] == "run":
        run(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    elif len(sys.argv) == 8 and sys.argv[1] == "framed":
        framed(sys.argv[2], *(int(v) for v in sys.argv[3:7]), sys.argv[7])
    else:
        sys.exit(__doc__)
