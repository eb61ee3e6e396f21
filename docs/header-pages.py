#!/usr/bin/env python3
"""Writes the reference's notes on every installed header, for the docs build.

  header-pages.py HEADERS TASK_PAGES OUT

HEADERS is the staged include folder, TASK_PAGES the folder of the task pages (docs/pages) and OUT
the file written: for every header its include line on its file page, and for the class a header
is named after, where a task page of its area shows it (names it in its text or in the code it
quotes), a paragraph linking that page.
"""
import os
import re
import sys

# The programs whose code the task pages quote (\\snippet), as the Doxyfile's EXAMPLE_PATH has them.
SNIPPET_FOLDERS = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", folder)
                   for folder in ("examples/stroll", "tests/install/board", "examples/chase", "examples/parcels",
                                  "examples/ledges", "tests/install/calls")]

# The task pages of an area, by header path prefix: the first that matches wins.
AREAS = [
    ("quorvane/QvCamera.h", "cameras examples"),
    ("quorvane/QvState.h", "states pausing"),
    ("quorvane/QvSubState.h", "pausing states"),
    ("quorvane/util/typeLimit/", "states"),
    ("quorvane/QvGame.h", "start_a_game"),
    ("quorvane/QvRunGame.h", "start_a_game"),
    ("quorvane/QvG.h", "start_a_game"),
    ("quorvane/system/QvCommandLine.h", "start_a_game"),
    ("quorvane/QvSprite.h", "sprites healthbar"),
    ("quorvane/QvObject.h", "sprites"),
    ("quorvane/animation/", "sprites"),
    ("quorvane/effects/", "sprites"),
    ("quorvane/graphics/QvGraphic.h", "sprites"),
    ("quorvane/graphics/frames/QvBitmapFont.h", "text"),
    ("quorvane/text/", "text text_fields"),
    ("quorvane/tile/", "maps examples"),
    ("quorvane/addons/editors/tiled/", "maps examples"),
    ("quorvane/path/", "maps examples"),
    ("quorvane/tweens/", "tweens pausing particles examples"),
    ("quorvane/util/QvTimer", "pausing tweens"),
    ("quorvane/util/QvSave", "saves"),
    ("quorvane/util/QvSharedObject.h", "saves"),
    ("quorvane/input/", "input pausing examples"),
    ("quorvane/sound/", "sound music_time"),
    ("quorvane/system/frontEnds/SoundFrontEnd.h", "sound music_time"),
    ("quorvane/group/", "pools particles examples sprites"),
    ("quorvane/system/debug/", "debugging"),
]


def snippet(file, name):
    """The code between the `// [name]` marks of a quoted file."""
    for folder in SNIPPET_FOLDERS:
        path = os.path.join(folder, file)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                parts = f.read().split("// [%s]" % name)
            return parts[1] if len(parts) > 2 else ""
    return ""


def shown(pages):
    """Each task page's title and what it shows: its text and the code it quotes."""
    found = {}
    for name in os.listdir(pages):
        if not name.endswith(".md"):
            continue
        with open(os.path.join(pages, name), encoding="utf-8") as f:
            text = f.read()
        m = re.match(r"#\s+(.*?)\s*\{#(\w+)\}", text)
        if m:
            code = [snippet(file, part) for file, part in re.findall(r"\\snippet\s+(\S+)\s+(\S+)", text)]
            found[m.group(2)] = (m.group(1), text + "\n".join(code))
    return found


def area(path):
    for prefix, page in AREAS:
        if path.startswith(prefix):
            return page
    return None


def main(headers, pages, out):
    pages_shown = shown(pages)
    notes = []
    for root, _, files in os.walk(headers):
        for name in sorted(files):
            if not name.endswith(".h"):
                continue
            path = os.path.relpath(os.path.join(root, name), headers).replace(os.sep, "/")
            notes.append('/** \\file %s\nInclude it with `#include "%s"`.\n*/' % (path, path))
            candidates = area(path)
            # Folders and names of an underscore are internal, out of the reference.
            if not candidates or "/_" in "/" + path:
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
            # A page links a class only where it shows it.
            links = ['\\ref %s "%s"' % (page, pages_shown[page][0]) for page in candidates.split()
                     if page in pages_shown and re.search(r"\b%s\b" % re.escape(cls), pages_shown[page][1])]
            if links:
                notes.append('/** \\%s %s::%s\nShown at work on the task page%s %s.\n*/'
                             % (m.group(1), namespace, cls, "s" if len(links) > 1 else "", " and ".join(links)))
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(notes) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
