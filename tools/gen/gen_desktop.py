"""The files that install the game on a desktop, under dist/: the program's icon at the usual sizes,
its desktop entry, its AppStream description and its manual page."""
import os

import qvgen
import switches
from gen_images import scaled
from qvgen import grid

APP_ID = "com.marrowfen.pawrindle"
# The checkout the generator runs from: the table of switches is read there, whatever the output.
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VERSION = "0.0.1"
SIZES = (16, 32, 48, 64, 128, 256)
SUMMARY = "A cat courier runs errands across a little town"

# Tibby's head on a round blue badge, one letter a pixel; every size scales it by a whole number.
ICON = """
.....KKKKKK.....
...KKBBBBBBKK...
..KBKKBBBBKKBK..
.KBKOOKBBKOOKBK.
.KBKOPOKKOPOKBK.
KBKOOOOOOOOOOKBK
KBKOKKOOOOKKOKBK
KBKOKWOOOOKWOKBK
KBKOOOOOOOOOOKBK
KBKNOWWPPWWONKBK
KBBKNWWWWWWNKBBK
.KBBKNNNNNNKBBK.
.KBBBKKKKKKBBBK.
..KBBBBBBBBBBK..
...KKBBBBBBKK...
.....KKKKKK.....
"""


def icons():
    base = grid(ICON)
    if (base.w, base.h) != (16, 16):
        raise ValueError("the icon grid must be 16 by 16, not %dx%d" % (base.w, base.h))
    return {"dist/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID): scaled(base, s // 16) for s in SIZES}


DESKTOP = """[Desktop Entry]
Type=Application
Name=Pawrindle
GenericName=Courier Game
Comment={summary}
Exec=pawrindle
Icon={app_id}
Terminal=false
Categories=Game;AdventureGame;
Keywords=cat;courier;delivery;errands;town;pixel;
""".format(summary=SUMMARY, app_id=APP_ID)

METAINFO = """<?xml version="1.0" encoding="UTF-8"?>
<component type="desktop-application">
  <id>{app_id}</id>
  <metadata_license>CC0-1.0</metadata_license>
  <name>Pawrindle</name>
  <summary>{summary}</summary>
  <developer_name>Marrowfen</developer_name>
  <description>
    <p>
      Tibby, a cat courier, runs deliveries, escorts, finds and photo tasks for the townsfolk of a
      little top-down town. Finished tasks pay coins, and coins buy running shoes, a backpack, a map
      and a hat in the store, while the days pass from morning to night.
    </p>
    <p>
      The game draws a small pixel picture scaled into a resizable window and is played with the
      keyboard or a game controller. It saves by itself after every finished task and day.
    </p>
  </description>
  <launchable type="desktop-id">{app_id}.desktop</launchable>
  <provides>
    <binary>pawrindle</binary>
  </provides>
  <categories>
    <category>Game</category>
    <category>AdventureGame</category>
  </categories>
  <supports>
    <control>keyboard</control>
    <control>gamepad</control>
  </supports>
  <content_rating type="oars-1.1"/>
</component>
""".format(app_id=APP_ID, summary=SUMMARY)

# The options as the program's --help gives them; the game's tests hold the two together.
MANUAL = r""".TH PAWRINDLE 6 "" "Pawrindle {version}" "Games"
.SH NAME
pawrindle \- a cat courier runs errands across a little town
.SH SYNOPSIS
.B pawrindle
.RI [ OPTION ]...
.SH DESCRIPTION
Tibby, a cat courier, runs deliveries, escorts, finds and photo tasks for the townsfolk of a
little top-down town, earns coins and spends them in the store while the days pass from morning
to night.
The game draws a 240 by 160 picture scaled into a 960 by 640 window and is played with the
keyboard or a game controller.
.PP
The arrow keys or W, A, S and D walk; E, Z, Enter or Space talks and chooses; Escape cancels;
Q shows the quest log, M the minimap, F takes a photo, and P or Escape pauses.
A controller's pad or left stick and its buttons do the same.
.PP
With no display to open the window on (DISPLAY not set, no X server there, the connection
refused, or the window not open within 5 seconds of the first connection to the display) the
game does not start: one line on standard error says why, and it exits with status 1.
SIGTERM or SIGINT before the window is open ends the start with one line, the game ended by the
signal; once it is open, either ends the game as closing its window does.
.SH OPTIONS
.TP
.BI \-\-window\- KEY = VALUE
Set a window setting before the window opens, for example
.B \-\-window\-width=1280
or
.BR \-\-window\-fullscreen=true .
The keys: width, height, title, frameRate, fullscreen, resizable, borderless, hidden, maximized,
minimized, alwaysOnTop, allowHighDPI, x, y, and for the drawing context vsync, antialiasing,
background (0xRRGGBB), colorDepth, depth, stencil, hardware, type.
Flags take true or false (or 1 or 0).
.TP
.BI \-\-frames= N
Run N frames on a clock of exactly 60 steps a second, then exit.
.TP
.BI \-\-png= PATH
With
.BR \-\-frames ,
write the last frame to PATH as a PNG picture.
.TP
.B \-\-debug
Make the debugger overlay reachable: F2, the grave accent or the backslash shows and hides it,
with its Tools window, watches and trackers.
.TP
.BR \-h ", " \-\-help
Show the options and exit.
.TP
.B \-\-version
Show the versions of the game and of its engine and exit.
{environment}.SH FILES
.TP
.I ~/.local/share/Marrowfen/Pawrindle.sol
The saved game (under
.B $XDG_DATA_HOME
when it is an absolute path;
.I ~
is
.BR $HOME ,
or the account's home when HOME is unset or empty).
With no absolute folder named the game plays unsaved, says so, and writes nothing.
A damaged save is kept beside it as
.I Pawrindle.sol.damaged
and the game starts from empty data.
.TP
.I /usr/share/pawrindle/
The game's pictures, sounds, tables and town map, found from the program's own folder as
.IR ../share/pawrindle/ .
.SH EXIT STATUS
0 when the game ends normally; 1 when there is no display to open the window on, when the display
is lost or the window destroyed in play (after saving), or when the picture of
.B \-\-png
cannot be written; 2 for a refused option;
3 when the game would end with 0 but its save is not certain, with one line on standard error:
not written, the line ending "the game ends unsaved, and the play since the last save is lost.",
or written but not confirmed by the disk, the line ending "the save is not certain to be on the disk.";
255 on an unexpected error (its message on standard
output) or an address-space limit too small for a start.
"""


def environment(root):
    """The manual's ENVIRONMENT section: one entry a value of each switch a player may need (the
    others are read by test and benchmark builds only)."""
    text = (".SH ENVIRONMENT\n"
            "Each of these rules out a way of drawing that a video driver or a machine may handle\n"
            "badly, to find a fault or to play around it; what the game draws stays the same.\n"
            "A variable reads 1 as on, 0 as off, and unset or empty as its default; any other value is\n"
            "reported on standard output and read as unset.\n"
            "The list is kept in the source as platform/system/switches.json; docs/renderer.md says what\n"
            "each one keeps.\n")
    for row in switches.rows(root):
        if row["player"]:
            for value, effect in row["values"]:
                text += ".TP\n.B %s=%s\n%s\n" % (row["name"], value, effect)
    return text


def manual(root):
    return MANUAL.format(version=VERSION, environment=environment(root))


def generate(root):
    for rel, img in icons().items():
        qvgen.write(root, rel, qvgen.encode_png(img))
    qvgen.write(root, "dist/%s.desktop" % APP_ID, DESKTOP)
    qvgen.write(root, "dist/%s.metainfo.xml" % APP_ID, METAINFO)
    qvgen.write(root, "dist/pawrindle.6", manual(SOURCE_ROOT))


if __name__ == "__main__":
    import sys
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
