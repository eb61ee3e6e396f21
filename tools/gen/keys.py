"""The engine's key table as its header declares it (quorvane/input/keyboard/QvKeyTable.h): every
named key, its code and the note its row carries. The input page's list of key names is made from
it."""
import os
import re

SOURCE = "quorvane/input/keyboard/QvKeyTable.h"
START = re.compile(r"^#define QV_KEY_TABLE\(QV_KEY_ROW\)\s*\\$")
ROW = re.compile(r"^\s*QV_KEY_ROW\((?P<name>[A-Z][A-Z0-9_]*), (?P<code>-?\d+)\)"
                 r"\s*(?:/\* (?P<note>[^*]*?) \*/)?\s*(?P<more>\\)?$")


def rows(root):
    """(name, code, note) for each row in declaration order; the note is "" where a row has none. A
    line of the table that is not a row is an error: a row the list left out would go unseen."""
    with open(os.path.join(root, SOURCE), encoding="utf-8") as f:
        lines = f.read().split("\n")
    starts = [i for i, line in enumerate(lines) if START.match(line)]
    if len(starts) != 1:
        raise ValueError("%s: %d definitions of QV_KEY_TABLE, not one" % (SOURCE, len(starts)))
    out = []
    for number, line in enumerate(lines[starts[0] + 1:], starts[0] + 2):
        m = ROW.match(line)
        if not m:
            raise ValueError("%s:%d: not a row of the key table: %r" % (SOURCE, number, line))
        out.append((m.group("name"), int(m.group("code")), m.group("note") or ""))
        if not m.group("more"):
            return out
    raise ValueError("%s: the key table does not end" % SOURCE)
