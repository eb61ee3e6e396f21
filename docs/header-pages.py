#!/usr/bin/env python3
"""Writes the reference's notes on every installed header, for the docs build.

  header-pages.py HEADERS TASK_PAGES OUT

HEADERS is the staged include folder, TASK_PAGES the folder of the task pages (docs/pages) and OUT
the file written: for every header its include line on its file page, and for the class a header
is named after, where a task page covers its area, a paragraph linking that page.
"""
import os
import re
import sys

# The task page of an area, by header path prefix: the first that matches wins.
AREAS = [
    ("quorvane/QvCamera.h", "cameras"),
    ("quorvane/QvState.h", "states"),
    ("quorvane/QvSubState.h", "states"),
    ("quorvane/util/typeLimit/", "states"),
    ("quorvane/QvGame.h", "start_a_game"),
    ("quorvane/QvRunGame.h", "start_a_game"),
    ("quorvane/QvG.h", "start_a_game"),
    ("quorvane/system/QvCommandLine.h", "start_a_game"),
    ("quorvane/QvSprite.h", "sprites"),
    ("quorvane/QvObject.h", "sprites"),
    ("quorvane/animation/", "sprites"),
    ("quorvane/effects/", "sprites"),
    ("quorvane/graphics/QvGraphic.h", "sprites"),
    ("quorvane/graphics/frames/QvBitmapFont.h", "text"),
    ("quorvane/text/", "text"),
    ("quorvane/tile/", "maps"),
    ("quorvane/addons/editors/tiled/", "maps"),
    ("quorvane/path/", "maps"),
    ("quorvane/tweens/", "tweens"),
    ("quorvane/util/QvTimer", "tweens"),
    ("quorvane/util/QvSave", "saves"),
    ("quorvane/util/QvSharedObject.h", "saves"),
    ("quorvane/input/", "input"),
    ("quorvane/sound/", "sound"),
    ("quorvane/system/frontEnds/SoundFrontEnd.h", "sound"),
    ("quorvane/group/", "pools"),
    ("quorvane/system/debug/", "debugging"),
]


def titles(pages):
    found = {}
    for name in os.listdir(pages):
        if not name.endswith(".md"):
            continue
        with open(os.path.join(pages, name), encoding="utf-8") as f:
            m = re.match(r"#\s+(.*?)\s*\{#(\w+)\}", f.readline())
        if m:
            found[m.group(2)] = m.group(1)
    return found


def area(path):
    for prefix, page in AREAS:
        if path.startswith(prefix):
            return page
    return None


def main(headers, pages, out):
    names = titles(pages)
    notes = []
    for root, _, files in os.walk(headers):
        for name in sorted(files):
            if not name.endswith(".h"):
                continue
            path = os.path.relpath(os.path.join(root, name), headers).replace(os.sep, "/")
            notes.append('/** \\file %s\nInclude it with `#include "%s"`.\n*/' % (path, path))
            page = area(path)
            # Folders and names of an underscore are internal, out of the reference.
            if not page or page not in names or "/_" in "/" + path:
                continue
            with open(os.path.join(root, name), encoding="utf-8") as f:
                text = f.read()
            cls = name[:-2]
            namespace = "::".join(path.split("/")[:-1])
            # Only a class defined here under the namespace its folder names.
            if not re.search(r"namespace %s\s*\{" % re.escape(namespace), text):
                continue
            m = re.search(r"^\s*(?:template\s*<[^;{]*>\s*)?(class|struct)\s+(?:alignas\(\d+\)\s+)?%s\b[^;]*?\{"
                          % re.escape(cls), text, re.M)
            if not m:
                continue
            notes.append('/** \\%s %s::%s\nThe task page \\ref %s "%s" shows it at work in the example game.\n*/'
                         % (m.group(1), namespace, cls, page, names[page]))
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(notes) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
