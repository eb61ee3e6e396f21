#!/usr/bin/env python3
"""Writes maps/yard-ENCODING.tmx, one per layer encoding the editor writes (every layer of a map in
the same one, as the editor keeps it), and has the map editor's command line (Debian 12's tiled
1.8.2) export them and the others as JSON: plain, with tile sets embedded, with templates detached,
and the tile sets as JSON. Run it from anywhere; it needs tiled, xvfb-run and zstd."""
import base64
import gzip
import struct
import subprocess
import zlib
from pathlib import Path

here = Path(__file__).resolve().parent
maps = here / "maps"

# 4 x 3 cells per layer; the second row flips (horizontal, vertical, diagonal) and leaves one plain.
layers = {
    "ground": [1, 2, 3, 4, 2147483649, 1073741826, 536870915, 4, 0, 0, 1, 2],
    "marks": [0, 5, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0],
    "inner": [1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 0, 0],
}


def zstd(raw):
    return subprocess.run(["zstd", "-q", "-c", "--no-check"], input=raw, capture_output=True, check=True).stdout


encodings = {
    "csv": ('encoding="csv"', lambda c: "\n" + ",\n".join(",".join(map(str, c[r * 4:r * 4 + 4])) for r in range(3)) + "\n"),
    "base64": ('encoding="base64"', lambda c: base64.b64encode(raw(c)).decode()),
    "zlib": ('encoding="base64" compression="zlib"', lambda c: base64.b64encode(zlib.compress(raw(c))).decode()),
    "gzip": ('encoding="base64" compression="gzip"', lambda c: base64.b64encode(gzip.compress(raw(c), mtime=0)).decode()),
    "zstd": ('encoding="base64" compression="zstd"', lambda c: base64.b64encode(zstd(raw(c))).decode()),
}


def raw(cells):
    return b"".join(struct.pack("<I", c) for c in cells)


def layer(id_, name, attributes, how, cells, indent=" "):
    return (f'{indent}<layer id="{id_}" name="{name}" width="4" height="3"{attributes}>\n'
            f'{indent} <data {how[0]}>{how[1](cells)}</data>\n{indent}</layer>\n')


for name, how in encodings.items():
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="4" '
            'height="3" tilewidth="8" tileheight="8" infinite="0" nextlayerid="6" nextobjectid="6">\n'
            ' <properties>\n  <property name="title" value="yard"/>\n'
            '  <property name="speed" type="float" value="1.5"/>\n </properties>\n'
            ' <tileset firstgid="1" source="../sets/tiles.tsx"/>\n'
            ' <tileset firstgid="5" source="../sets/objs.tsx"/>\n'
            + layer(1, "ground", "", how, layers["ground"])
            + layer(2, "marks", ' opacity="0.5"', how, layers["marks"])
            + ' <group id="3" name="group" offsetx="2" offsety="1">\n'
            + layer(4, "inner", ' visible="0"', how, layers["inner"], "  ")
            + ' </group>\n'
            ' <objectgroup id="5" name="things">\n'
            '  <object id="1" template="parts/gem.tx" x="8" y="16"/>\n'
            '  <object id="2" template="parts/gem.tx" name="big" x="16" y="16" width="16" height="16">\n'
            '   <properties>\n    <property name="worth" type="int" value="50"/>\n   </properties>\n  </object>\n'
            '  <object id="3" template="parts/zone.tx" x="0" y="0"/>\n'
            '  <object id="4" name="fence" x="0" y="24">\n   <polyline points="0,0 8,-4 16,0"/>\n  </object>\n'
            '  <object id="5" name="spot" x="4" y="4">\n   <point/>\n  </object>\n'
            ' </objectgroup>\n</map>\n')
    (maps / f"yard-{name}.tmx").write_text(text)


def tiled(*args):
    subprocess.run(["xvfb-run", "-a", "tiled", *map(str, args)], check=True, capture_output=True)


for name in encodings:
    tiled("--export-map", "json", maps / f"yard-{name}.tmx", maps / f"yard-{name}.tmj")
tiled("--export-map", "--embed-tilesets", "json", maps / "yard-zlib.tmx", maps / "yard-embedded.tmj")
tiled("--export-map", "--detach-templates", "json", maps / "yard-csv.tmx", maps / "yard-detached.tmj")
tiled("--export-map", "json", maps / "far.tmx", maps / "far.tmj")
tiled("--export-map", "--embed-tilesets", "tmx", maps / "yard-gzip.tmx", maps / "yard-embedded.tmx")
for name in ("tiles", "objs"):
    tiled("--export-tileset", "json", here / "sets" / f"{name}.tsx", here / "sets" / f"{name}.tsj")
