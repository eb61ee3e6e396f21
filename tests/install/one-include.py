#!/usr/bin/env python3
"""Writes a C++ file that includes quorvane/Quorvane.h alone and names one class or enumeration of
every installed engine header a game uses (by its size, which needs its definition; a template, a
function or a constant by a using-declaration where the header defines no other), so that compiling
it shows the one include brings each; a header added to the engine is named too, unless it is one
of the engine's own workings below.
    one-include.py INCLUDE_DIR OUTPUT.cpp"""
import os
import re
import sys

# The engine's own workings, which a game never names: Quorvane.h leaves them out.
WORKINGS = [
    "quorvane/Quorvane.h",
    "quorvane/IQvBasic.h",                 # the shape of a base object, which no class declares
    "quorvane/QvIntroSplash.h",            # the start-up splash
    "quorvane/system/QvSplash.h",
    "quorvane/system/QvBGSprite.h",        # a sub-state's background
    "quorvane/system/QvQuadTree.h",        # the collisions' quad tree
    "quorvane/system/QvLinkedList.h",
    "quorvane/system/Graphic",             # embedded pictures (logo, cursor, on-screen pad, walls)
    "quorvane/system/VirtualInputData.h",
    "quorvane/input/mouse/GraphicCursor.h",
    "quorvane/tile/GraphicAuto.h",
    "quorvane/system/debug/",              # the debugger overlay, which --debug opens
    "quorvane/system/ui/",                 # the sound tray and the focus-lost screen
    "quorvane/system/replay/",             # replays, which nothing records
    "quorvane/input/touch/",               # touch, which nothing reads
    "quorvane/input/gamepad/id/",          # each controller model's raw ids, which the mappings turn into buttons
    "quorvane/text/_QvBitmapText/",        # bitmap text's drawing scratch
    "quorvane/tile/QvTilemapBuffer.h",     # a map's render cache
    "quorvane/path/QvDroppedPoints.h",
    "quorvane/util/QvSlab.h",              # the pools' memory
    "quorvane/util/QvUtilHost.h",          # what the utilities ask of the engine
    "quorvane/util/QvBitmapDataPool",      # scratch bitmaps
    "quorvane/util/QvColorTransformUtil.h",  # the draw code's colour tests
    "quorvane/util/QvSaveReader.h",        # the save slot's text form and file store, behind QvSave
    "quorvane/util/QvSaveWriter.h",
    "quorvane/util/QvSaveResolver.h",
    "quorvane/util/QvSaveSpelling.h",
    "quorvane/util/QvSharedObject.h",
    "quorvane/util/LoadResult.h",
    "quorvane/system/QvAssets.h",          # the asset hooks' resolvers, behind QvG::assets
    "quorvane/system/QvAssetValue.h",
    "quorvane/graphics/tile/QvDraw",       # the cameras' draw batches
    "quorvane/graphics/frames/MatrixVector.h",
    "quorvane/graphics/frames/bmfont/",    # the font files' readers, behind QvBitmapFont
    "quorvane/addons/editors/tiled/TiledJson.h",  # the map files' readers, behind TiledMap
    "quorvane/addons/editors/tiled/TiledXml.h",
    "quorvane/addons/editors/tiled/TiledCompression.h",
    "quorvane/input/gamepad/QvGamepadMappedInputTools.h",
]

NAMESPACE = re.compile(r"^namespace\s+([\w:]+)\s*\{")
CLASS = re.compile(r"^(?:class|struct|enum(?:\s+class|\s+struct)?)\s+(?:alignas\([^)]*\)\s+)?([A-Za-z_]\w*)\s*(<?)")
ALIAS = re.compile(r"^using\s+([A-Za-z_]\w*)\s*=")
FUNCTION = re.compile(r"^(?:inline\s+|constexpr\s+|static\s+)*[\w:<>,\s*&]+?[\s*&]([A-Za-z_]\w*)\s*(?:\(|=|\{|;)")
MACRO = re.compile(r"^#define\s+([A-Z_][A-Z0-9_]*)")


def named(path):
    """How to name the header's first class or enumeration defined at namespace scope (else its first
    alias, then its first template, function or constant, then its first macro)."""
    space, previous = [], ""
    alias = other = macro = None
    for line in open(path, encoding="utf-8"):
        opened = NAMESPACE.match(line)
        if opened:
            space.append(opened.group(1))
        elif line.startswith("}") and space:
            space.pop()
        elif space:
            scope = "::".join(space) + "::"
            found = CLASS.match(line)
            if found:
                # A forward declaration defines nothing.
                if "{" in line or not line.rstrip().endswith(";"):
                    if not previous.startswith("template") and not found.group(2):
                        return ("sizeof", scope + found.group(1))
                    other = other or ("using", scope + found.group(1))
            elif not line.startswith((" ", "\t", "/", "#", "template")):
                found = ALIAS.match(line)
                if found:
                    alias = alias or ("sizeof", scope + found.group(1))
                elif FUNCTION.match(line):
                    other = other or ("using", scope + FUNCTION.match(line).group(1))
        found = MACRO.match(line)
        if found:
            macro = macro or ("macro", found.group(1))
        if line.strip():
            previous = line
    return alias or other or macro


def main():
    include, output = sys.argv[1], sys.argv[2]
    checks, names, missing = [], [], []
    for root, _, files in os.walk(os.path.join(include, "quorvane")):
        for file in sorted(files):
            header = os.path.relpath(os.path.join(root, file), include)
            if not file.endswith(".h") or any(header.startswith(w) for w in WORKINGS):
                continue
            how = named(os.path.join(include, header))
            if not how:
                missing.append(header)
            elif how[0] == "sizeof":
                checks.append(f'static_assert(sizeof({how[1]}) > 0, "{header}");')
            elif how[0] == "using":
                names.append(f"    using {how[1]};  // {header}")
            else:
                checks.append(f'#ifndef {how[1]}\n#error "{header}"\n#endif')
    if missing:
        sys.exit("one-include.py: nothing found to name in " + ", ".join(missing))
    with open(output, "w", encoding="utf-8") as out:
        out.write('// Generated by tests/install/one-include.py: one name of each header a game uses.\n'
                  '#include "quorvane/Quorvane.h"\n\n' + "\n".join(sorted(checks)) +
                  "\n\nvoid named() {\n" + "\n".join(sorted(names)) + "\n}\n")


main()
