"""The files that install the game on a desktop, under dist/: the program's icon at the usual sizes,
its desktop entry, its AppStream description and its manual page, the one home of the rules a player
meets (the options, the saved game's files, the ends, signals and exit statuses, the lines of a
fault)."""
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

# The page a player reads: the options as the program's --help gives them (the game's tests hold
# the two together), then every rule of what the game does with its files, its ends and its faults.
MANUAL = r""".TH PAWRINDLE 6 "" "Pawrindle {version}" "Games"
.\" Not hyphenated: the quoted lines and names stay whole words, as the game prints them.
.nh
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
.SH OPTIONS
.TP
.BI \-\-window\- KEY = VALUE
Set a window setting before the window opens, for example
.B \-\-window\-width=1280
or
.BR \-\-window\-fullscreen=true .
Keys of the window: width, height, title, frameRate, fullscreen, resizable, borderless, hidden,
maximized, minimized, alwaysOnTop, allowHighDPI, x, y.
Keys of the drawing context: vsync, antialiasing, background (0xRRGGBB), colorDepth, depth,
stencil, hardware, type.
Flags take true or false (or 1 or 0).
.TP
.BI \-\-frames= N
Run N frames on a clock of exactly 60 steps a second, then exit (the title is up after about 360).
Such a run starts the random numbers from one fixed seed, so two runs draw the same pictures.
.TP
.BI \-\-png= PATH
With
.BR \-\-frames ,
write the last frame to PATH as a PNG picture.
.TP
.BI \-\-seed= N
Start the random numbers from N, a whole number from 1 to 2147483646, so that runs repeat.
.TP
.B \-\-debug
Make the debugger overlay reachable: F2, the grave accent or the backslash shows and hides it,
with its Tools window, watches and trackers.
Every drawing call is checked for an error.
.TP
.BR \-h ", " \-\-help
Show the options and exit.
.TP
.B \-\-version
Show the versions of the game and of its engine (the engine's version record) and exit.
.PP
An option that is not understood, or a window setting that does not fit, is named on standard
error and the game ends with status 2.
{environment}.SH FILES
.TP
.I ~/.local/share/Marrowfen/Pawrindle.sol
The saved game.
Its folder is
.I $XDG_DATA_HOME/Marrowfen/
when XDG_DATA_HOME is an absolute path;
.I ~
is
.BR $HOME ,
or the account's home when HOME is unset or empty (a relative HOME is not replaced by the
account's).
With no folder to save in (XDG_DATA_HOME not an absolute path, and HOME a relative one, or unset or
empty with no home for the account) the game plays unsaved as with a folder it cannot write: one
line ("No folder to save in: ...") at the first save, "Cannot save" on the title, and nothing
written anywhere, the working folder included.
.IP
Nothing the player has is overwritten unsaid.
A save that cannot be read or written says so in one line and the title shows "Cannot save"; when
only writing fails, CONTINUE goes on from what the game keeps in memory until it closes.
A save written but not confirmed by the disk (the sync of its folder fails) says so in one line
("The save file ... was written, but the disk did not confirm it (...); it is written again at the
next save."), and the title shows "Cannot save" until a save is confirmed; as the game ends, see
EXIT STATUS.
A save of a version the game does not know, or whose game record is not a record, is named in one
line and kept byte for byte until NEW GAME is confirmed (a volume set on the title is saved beside
it).
.IP
A save that is a link is written through to the file it points at.
A save nothing changed is not written again when the game ends, an empty one too.
.TP
.I ~/.local/share/Marrowfen/Pawrindle.sol.damaged
A damaged save, set aside beside it under this name (or the next free
.IR .damaged\-N )
with one line on standard error; the game starts from empty data.
So is a save that holds a lone value rather than a record; a link to the player's own text is set
aside, the text stays.
Nothing already there is replaced, and a save that cannot be set aside stays as it is: the title
shows "Cannot save" and nothing is written over it.
.TP
.I ~/.local/share/Marrowfen/Pawrindle.sol.original
A save that holds something the game cannot use (an unknown field, task, item or state, or a value
it would have to change), copied as it was under this name (or the next free
.IR .original\-N )
before it is saved over, with one line.
.TP
.I /usr/share/pawrindle/
The game's pictures, sounds, tables and town map, found from the program's own folder as
.IR ../share/pawrindle/ .
.SH EXIT STATUS
.TP
.B 0
The game ended normally: its window closed, or SIGTERM, SIGINT or SIGHUP in play.
.TP
.B 1
No display to open the window on, the display lost or the window destroyed in play (see
DIAGNOSTICS), or the picture of
.B \-\-png
not written.
.TP
.B 2
A refused option.
.TP
.B 3
The game would end with 0 but its save is not certain, with one line on standard error: not
written, the line ending "; the game ends unsaved, and the play since the last save is lost.", or
written but not confirmed by the disk, the line ending "; the game ends, and the save is not
certain to be on the disk.".
.TP
.B 255
An unexpected error (its message on standard output), or an address-space limit too small for a
start.
.PP
SIGTERM, SIGINT or SIGHUP before the window is open ends the game by the signal (a shell shows
status 143, 130 or 129).
.SH SIGNALS
.TP
.BR SIGTERM ", " SIGINT ", " SIGHUP
In play, each saves first and ends the game with status 0, as closing its window does; on a
display that does not answer (a stopped X server), the game still saves and ends 3 seconds later
with the line "Stopped by SIGTERM while the display did not answer; saving and closing." (or
SIGINT, SIGHUP). A display that is only slow ends nothing by itself. Before the window is open,
from the program's first moments, each (Ctrl-C is SIGINT) ends the start with the line "Stopped by
SIGTERM while starting; nothing was saved." (or SIGINT, SIGHUP), the game ended by the signal.
.TP
.B SIGPIPE
Ignored: standard output or error piped into a program that has ended loses the lines, not the
play; the game plays on and saves as it ends.
.SH DIAGNOSTICS
.TP
.B No display to open a window on: ...
With no display to open its window on (DISPLAY not set, no X server there, the connection refused,
the server gone before the window is open, an X display that has not let the window open within 5
seconds of the first connection to it because it does not answer, stops answering or answers too
slowly, or a video driver asked for in SDL_VIDEODRIVER that cannot start) the game does not start:
the line says why, the display's name quoted with its control bytes escaped and cut after 80
characters; status 1, no save touched.
.TP
.B The display lost in play
A lost connection to the display, or the window destroyed by another program, is said in one line
on standard error; the game saves first and ends with status 1.
.TP
.B An address-space limit
Under an address-space limit
.RB ( "ulimit \-v" )
too small for a start (with a software GL about 0.7 GB and 0.15 GB a processor) the game does not
start: one line, status 255, no save touched.
.TP
.B A game file missing
A game file that is missing, unreadable or damaged is named in one line on standard error with the
reason (the
"Error : " line of a file the game cannot do without goes to standard output only), and so is a
character or ambience left out because its table names a file the asset manifest does not list.
.TP
.B No audio device
The game runs silent, with one message.
"""


def environment(root):
    """The manual's ENVIRONMENT section: the display's and the saved game's variables, then one entry
    a value of each switch a player may need (the others are read by test and benchmark builds only)."""
    text = (".SH ENVIRONMENT\n"
            ".TP\n.B DISPLAY\nThe X display to open the window on (see DIAGNOSTICS).\n"
            ".TP\n.B SDL_VIDEODRIVER\nA video driver to open the window with; one that cannot start is as no\n"
            "display.\n"
            ".TP\n.BR XDG_DATA_HOME \", \" HOME\nThe folder of the saved game (see FILES).\n"
            ".PP\n"
            "The variables below each rule out a way of drawing that a video driver or a machine may\n"
            "handle badly, to find a fault or to play around it; what the game draws stays the same.\n"
            "Each reads 1 as on, 0 as off, and unset or empty as its default; any other value is\n"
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
