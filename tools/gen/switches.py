"""The table of switches as the program's build reads it (platform/system/switches.json; its fields
are described in cmake/Switches.cmake). The manual page's ENVIRONMENT section and docs/renderer.md's
list are made from it."""
import json
import os

SOURCE = "platform/system/switches.json"


def rows(root):
    """Each row as a dict of the file's fields, its values as (value, effect) pairs."""
    with open(os.path.join(root, SOURCE), encoding="utf-8") as f:
        table = json.load(f)
    for row in table:
        row["values"] = [tuple(v) for v in row["values"]]
    return table
