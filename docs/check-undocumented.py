#!/usr/bin/env python3
"""Fails the docs build for a public entity of an installed header that has no documentation.

    check-undocumented.py LOG STAGED_HEADERS

LOG is the check pass's warnings file. Every undocumented entity fails, named with its header
relative to the installed include folder, and so does any other warning.
"""
import os
import re
import sys

WARNING = re.compile(r"^(?P<path>.*?):(?P<line>\d+): warning: (?P<text>.*)$")


def read_log(path, headers):
    undocumented, other = set(), []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            m = WARNING.match(line)
            if m and m.group("text").endswith(" is not documented."):
                header = m.group("path")
                if header.startswith(headers):
                    header = header[len(headers):].lstrip("/")
                undocumented.add(f"{header}:{m.group('line')}: {m.group('text')[: -len(' is not documented.')]}")
            else:
                other.append(line)
    return undocumented, other


def main(args):
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    log, headers = args
    undocumented, other = read_log(log, os.path.abspath(headers))
    for line in other:
        print(line, file=sys.stderr)
    for entry in sorted(undocumented):
        print(f"{entry} is not documented", file=sys.stderr)
    if undocumented:
        print(f"docs: {len(undocumented)} public entities of the installed headers have no documentation comment "
              f"(/// above a declaration, ///< after a member)", file=sys.stderr)
    return 1 if undocumented or other else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
