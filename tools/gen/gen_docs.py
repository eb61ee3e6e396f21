"""The list of switches in docs/renderer.md, made from the program's table (platform/system/switches.json)
between its two marker lines; the rest of the page is written by hand."""
import os

import qvgen
import switches

PAGE = "docs/renderer.md"
BEGIN = "<!-- The list below is made by tools/gen from platform/system/switches.json: change it there. -->"
END = "<!-- The end of the list made by tools/gen. -->"
# The checkout the generator runs from: the page and the table are read there, whatever the output.
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def cell(text):
    return text.replace("|", "\\|")


def table(root):
    lines = ["| variable | read by | default | read | scope | what it does | its test |",
             "|---|---|---|---|---|---|---|"]
    for row in switches.rows(root):
        does = " ".join("`=%s`: %s" % (value, effect) for value, effect in row["values"])
        lines.append("| `%s` | %s | %s | %s | %s | %s | `%s` |" % (
            row["name"], "every build" if row["player"] else "test and benchmark builds",
            cell(row["default_text"]), cell(row["read_text"]), row["scope"], cell(does), row["test"]))
    return "\n".join(lines) + "\n"


def page(root):
    with open(os.path.join(root, PAGE), encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        raise ValueError("%s: no list between %r and %r" % (PAGE, BEGIN, END))
    return text[:start + len(BEGIN)] + "\n" + table(root) + text[end:]


def generate(root):
    qvgen.write(root, PAGE, page(SOURCE_ROOT))
