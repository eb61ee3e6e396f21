"""Shared helpers of the content generators: PNG writing, the palette, pixel grids.

Everything here is deterministic: the same call always yields the same bytes.
"""
import os
import struct
import zlib

# The game's thirteen colours (RGB), in the order the game names them.
PALETTE = [
    ("BLACK", 0x000000),
    ("DARK_GREY", 0x5F574F),
    ("LIGHT_GREY", 0xC2C3C7),
    ("WHITE", 0xFFF1E8),
    ("RED", 0xFF004D),
    ("ORANGE", 0xFFA300),
    ("YELLOW", 0xFFEC27),
    ("GREEN", 0x00E436),
    ("DARK_GREEN", 0x008751),
    ("BLUE", 0x29ADFF),
    ("LAVENDER", 0x83769C),
    ("BROWN", 0xAB5236),
    ("PINK", 0xFF77A8),
]

# One letter per colour for the text grids; "." is transparent.
KEYS = {
    "K": 0x000000, "D": 0x5F574F, "L": 0xC2C3C7, "W": 0xFFF1E8, "R": 0xFF004D,
    "O": 0xFFA300, "Y": 0xFFEC27, "G": 0x00E436, "E": 0x008751, "B": 0x29ADFF,
    "V": 0x83769C, "N": 0xAB5236, "P": 0xFF77A8,
}


def rgba(rgb, a=255):
    return ((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, a)


TRANSPARENT = (0, 0, 0, 0)


class Image:
    """An RGBA picture as a list of rows of (r, g, b, a) tuples."""

    def __init__(self, w, h, fill=TRANSPARENT):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def blit(self, other, x, y, keep_transparent=True):
        for yy in range(other.h):
            for xx in range(other.w):
                c = other.px[yy][xx]
                if keep_transparent and c[3] == 0:
                    continue
                self.set(x + xx, y + yy, c)

    def sub(self, x, y, w, h):
        out = Image(w, h)
        for yy in range(h):
            for xx in range(w):
                out.px[yy][xx] = self.px[y + yy][x + xx]
        return out


def grid(text, keys=None, extra=None):
    """Turns a text grid (one row a line, one letter a pixel) into an Image."""
    table = {k: rgba(v) for k, v in (keys or KEYS).items()}
    if extra:
        table.update(extra)
    rows = [r.strip() for r in text.strip("\n").split("\n")]
    rows = [r for r in rows if r]
    w = max(len(r) for r in rows)
    img = Image(w, len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in (".", " "):
                continue
            img.px[y][x] = table[ch]
    return img


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _png(w, h, depth, ctype, raw_rows, extra_chunks=()):
    ihdr = struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, 0)
    raw = b"".join(b"\x00" + r for r in raw_rows)
    out = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr)
    for kind, data in extra_chunks:
        out += _chunk(kind, data)
    out += _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")
    return out


def encode_rgba(img):
    rows = [bytes(v for p in row for v in p) for row in img.px]
    return _png(img.w, img.h, 8, 6, rows)


def encode_grey_alpha(img):
    rows = [bytes(v for p in row for v in (p[0], p[3])) for row in img.px]
    return _png(img.w, img.h, 8, 4, rows)


def encode_indexed(img, depth=8):
    """Palette PNG with transparency; the palette holds the picture's colours in order of first use."""
    colours = []
    index = {}
    for row in img.px:
        for p in row:
            if p not in index:
                index[p] = len(colours)
                colours.append(p)
    if len(colours) > (1 << depth):
        raise ValueError("too many colours for %d-bit palette" % depth)
    rows = []
    per = 8 // depth
    for row in img.px:
        idx = [index[p] for p in row]
        if depth == 8:
            rows.append(bytes(idx))
        else:
            out = bytearray()
            for i in range(0, len(idx), per):
                b = 0
                part = idx[i:i + per] + [0] * (per - len(idx[i:i + per]))
                for v in part:
                    b = (b << depth) | v
                out.append(b)
            rows.append(bytes(out))
    plte = b"".join(bytes(c[:3]) for c in colours)
    trns = bytes(c[3] for c in colours)
    chunks = [(b"PLTE", plte)]
    if any(c[3] != 255 for c in colours):
        chunks.append((b"tRNS", trns.rstrip(b"\xff") or b"\xff"))
    return _png(img.w, img.h, depth, 3, rows, chunks)


def encode_png(img):
    """Indexed when the picture has at most 256 colours (smaller files), else RGBA."""
    n = len({p for row in img.px for p in row})
    if n <= 256:
        depth = 1 if n <= 2 else 2 if n <= 4 else 4 if n <= 16 else 8
        return encode_indexed(img, depth)
    return encode_rgba(img)


def write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)


class Lcg:
    """A small fixed-seed random source so that generated noise repeats exactly."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s

    def unit(self):
        return self.next() / 4294967296.0

    def signed(self):
        return self.unit() * 2.0 - 1.0
