#!/usr/bin/env python3
"""Fails the docs build for a public entity of an installed header that has no documentation, and
for a row of the reference's class or namespace list that shows no description of its own.

    check-undocumented.py LOG STAGED_HEADERS [HTML]

LOG is the check pass's warnings file. Every undocumented entity fails, named with its header
relative to the installed include folder, and so does any other warning.

HTML is the written reference. Every row of its class list (annotated.html) and its namespace list
(namespaces.html) must open its description with words: the list shows the description beside the
name, and one that is missing, or that opens with a link or with code, shows the reader no words
of its own there. Each such row fails, named by its qualified name.
"""
import html.parser
import os
import re
import sys

WARNING = re.compile(r"^(?P<path>.*?):(?P<line>\d+): warning: (?P<text>.*)$")

# The two lists, as the generator names their pages.
LISTS = (("annotated.html", "class list"), ("namespaces.html", "namespace list"))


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


class ListRows(html.parser.HTMLParser):
    """The rows of a list page's directory table: each row's id, its name and how its description
    opens (None: with words; else the element it opens with, and that element's text)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self._row = None
        self._cell = None  # "entry" or "desc" while inside one
        self._depth = 0  # open elements inside the cell
        self._opening = None  # the desc's first element, until its text is read

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr" and (attrs.get("id") or "").startswith("row_"):
            self._row = {"id": attrs["id"], "name": "", "opens": "nothing", "first": ""}
            self._cell = None
        elif self._row is not None and tag == "td" and attrs.get("class") in ("entry", "desc"):
            self._cell, self._depth = attrs["class"], 0
        elif self._cell is not None:
            self._depth += 1
            if self._cell == "desc" and self._row["opens"] == "nothing":
                self._row["opens"] = {"a": "a link", "code": "code"}.get(tag, "<%s>" % tag)
                self._opening = self._depth
            if self._cell == "entry" and tag == "a":
                self._row["name"] = ""

    def handle_endtag(self, tag):
        if self._cell is not None and tag == "td":
            self._cell = None
        elif self._cell is not None:
            if self._opening == self._depth:
                self._opening = None
            self._depth -= 1
        elif tag == "tr" and self._row is not None:
            self.rows.append(self._row)
            self._row = None

    def handle_data(self, data):
        if self._cell == "entry" and self._depth > 0:
            self._row["name"] += data.strip()
        elif self._cell == "desc":
            if self._row["opens"] == "nothing" and data.strip():
                self._row["opens"] = None
            elif self._opening is not None:
                self._row["first"] += data


def qualified(rows):
    """Each row's name with its parents' ("kit::utils"), from the row ids' nesting (row_0_9_ is
    inside row_0_)."""
    names = {}
    for row in rows:
        parent = row["id"].rstrip("_").rpartition("_")[0] + "_"
        names[row["id"]] = (names[parent] + "::" if parent in names else "") + row["name"]
        yield names[row["id"]], row


def check_lists(folder):
    """The list rows without words of their own, once each, and what else is wrong with the pages."""
    problems, unreadable = {}, []
    for page, title in LISTS:
        path = os.path.join(folder, page)
        if not os.path.exists(path):
            unreadable.append(f"{path}: no {title} in the reference")
            continue
        parser = ListRows()
        with open(path, encoding="utf-8") as f:
            parser.feed(f.read())
        if not parser.rows:
            unreadable.append(f"{path}: no rows found in the {title}: its page is not laid out as this check reads it")
        for name, row in qualified(parser.rows):
            if row["opens"] == "nothing":
                problems.setdefault(name, f"{name}: no description")
            elif row["opens"] is not None:
                first = " ".join(row["first"].split())
                problems.setdefault(name, f"{name}: the description opens with {row['opens']} ({first}), "
                                          f"not with words of its own")
    return [problems[name] for name in sorted(problems)], unreadable


def main(args):
    if len(args) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    log, headers = args[:2]
    undocumented, other = read_log(log, os.path.abspath(headers))
    rows, unreadable = check_lists(args[2]) if len(args) == 3 else ([], [])
    for line in other + unreadable:
        print(line, file=sys.stderr)
    for entry in sorted(undocumented):
        print(f"{entry} is not documented", file=sys.stderr)
    if undocumented:
        print(f"docs: {len(undocumented)} public entities of the installed headers have no documentation comment "
              f"(/// above a declaration, ///< after a member)", file=sys.stderr)
    for row in rows:
        print(row, file=sys.stderr)
    if rows:
        print(f"docs: {len(rows)} rows of the class and namespace lists show no description of their own "
              f"(open the brief with words, not a link or code)", file=sys.stderr)
    return 1 if undocumented or other or rows or unreadable else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
