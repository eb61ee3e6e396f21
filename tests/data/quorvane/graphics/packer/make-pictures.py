#!/usr/bin/env python3
"""Writes the source pictures of the packed atlases: odd sizes, one of 1 x 1, long thin ones, and
transparent margins for trimming. Every opaque pixel has a colour of its own, so a frame painted
turned, mirrored or shifted by one pixel differs from its source."""
import struct
import zlib
from pathlib import Path


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def unique(seed):
    return lambda x, y: ((seed * 53 + x * 7) % 256, (y * 11 + seed * 31) % 256, (x * 3 + y * 5 + seed) % 256, 255)


def margins(left, top, right, bottom, width, height, seed):
    inner = unique(seed)
    return lambda x, y: inner(x, y) if left <= x < width - right and top <= y < height - bottom else (0, 0, 0, 0)


out = Path(__file__).parent / "pictures"
out.mkdir(exist_ok=True)
png(out / "dot.png", 1, 1, unique(1))
png(out / "tall.png", 3, 40, unique(2))
png(out / "wide.png", 23, 2, unique(3))
png(out / "odd.png", 5, 7, unique(4))
png(out / "framed.png", 9, 8, margins(2, 1, 3, 2, 9, 8, 5))
png(out / "framed-tall.png", 4, 30, margins(1, 3, 0, 5, 4, 30, 6))
