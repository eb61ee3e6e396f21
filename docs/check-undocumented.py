#!/usr/bin/env python3
"""Fails the docs build for a public entity of an installed header that has no documentation.

    check-undocumented.py LOG STAGED_HEADERS LIST [--update]

LOG is the check pass's warnings file; LIST (docs/undocumented.txt) names the entities documented
nowhere yet, one "header: entity" a line. An undocumented entity missing from the list fails, and so
does any other warning. Entities of the list that have been documented since are named, so the
list can be shortened; --update writes the list afresh from LOG.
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
                undocumented.add(f"{header}: {m.group('text')[: -len(' is not documented.')]}")
            else:
                other.append(line)
    return undocumented, other


def main(args):
    update = "--update" in args
    args = [a for a in args if a != "--update"]
    if len(args) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    log, headers, list_path = args
    headers = os.path.abspath(headers)
    undocumented, other = read_log(log, headers)
    for line in other:
        print(line, file=sys.stderr)
    if update:
        with open(list_path, "w", encoding="utf-8") as f:
            f.write("".join(f"{entry}\n" for entry in sorted(undocumented)))
        print(f"{list_path}: {len(undocumented)} undocumented entities")
        return 1 if other else 0
    with open(list_path, encoding="utf-8") as f:
        known = {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}
    new = sorted(undocumented - known)
    done = sorted(known - undocumented)
    if done:
        print(f"{len(done)} entities of {list_path} are documented now (or gone): take them off the list")
    for entry in new:
        print(f"{entry} is not documented", file=sys.stderr)
    if new:
        print(f"docs: {len(new)} public entities of the installed headers have no documentation comment "
              f"(/// above a declaration, ///< after a member)", file=sys.stderr)
    return 1 if new or other else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
