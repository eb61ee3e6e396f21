"""The lists that pages of the documentation take from the program's own tables, each between its
page's two marker lines; the rest of each page is written by hand. docs/renderer.md lists the
switches (platform/system/switches.json), docs/pages/input.md the key names
(quorvane/input/keyboard/QvKeyTable.h)."""
import os

import keys
import qvgen
import switches

# The checkout the generator runs from: the pages and the tables are read there, whatever the output.
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def cell(text):
    return text.replace("|", "\\|")


def switch_table(root):
    lines = ["| variable | read by | default | read | scope | what it does | its test |",
             "|---|---|---|---|---|---|---|"]
    for row in switches.rows(root):
        does = " ".join("`=%s`: %s" % (value, effect) for value, effect in row["values"])
        lines.append("| `%s` | %s | %s | %s | %s | %s | `%s` |" % (
            row["name"], "every build" if row["player"] else "test and benchmark builds",
            cell(row["default_text"]), cell(row["read_text"]), row["scope"], cell(does), row["test"]))
    return "\n".join(lines) + "\n"


def key_table(root):
    lines = ["| name | code | the key |", "|---|---|---|"]
    for name, code, note in keys.rows(root):
        lines.append("| `%s` | %d |%s|" % (name, code, " %s " % cell(note) if note else " "))
    return "\n".join(lines) + "\n"


# Each page, the two lines its list stands between and what makes the list.
LISTS = [
    ("docs/renderer.md",
     "<!-- The list below is made by tools/gen from platform/system/switches.json: change it there. -->",
     "<!-- The end of the list made by tools/gen. -->", switch_table),
    ("docs/pages/input.md",
     "<!-- The list below is made by tools/gen from quorvane/input/keyboard/QvKeyTable.h: change it there. -->",
     "<!-- The end of the list made by tools/gen. -->", key_table),
]


def page(root, rel, begin, end, make):
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        text = f.read()
    start = text.find(begin)
    stop = text.find(end, start)
    if start < 0 or stop < start:
        raise ValueError("%s: no list between %r and %r" % (rel, begin, end))
    return text[:start + len(begin)] + "\n" + make(root) + text[stop:]


def generate(root):
    for rel, begin, end, make in LISTS:
        qvgen.write(root, rel, page(SOURCE_ROOT, rel, begin, end, make))
