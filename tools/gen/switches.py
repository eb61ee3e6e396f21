"""The table of switches, read from where the program keeps it (platform/system/Switch.cpp, kTable):
each row's fields in the order of platform::system::Switch, each a string literal (several in a
row joined), a word (true, false, Read::Once) or a name the file defines as a literal before the
table (kOnce). The manual page's ENVIRONMENT section and docs/renderer.md's list are made from it."""
import os
import re

SOURCE = "platform/system/Switch.cpp"
FIELDS = ["name", "scope", "by_default", "default_text", "read", "read_text", "values", "test"]
TOKEN = re.compile(r'\s*(?:(//[^\n]*)|"((?:[^"\\]|\\.)*)"|([A-Za-z_][A-Za-z0-9_:]*)|([{},]))', re.S)


def _literal(text):
    return re.sub(r"\\(.)", r"\1", text)


def _tokens(text):
    at = 0
    out = []
    while at < len(text):
        m = TOKEN.match(text, at)
        if not m or m.end() == at:
            if text[at:].strip() == "":
                break
            raise ValueError("%s: cannot read the table at %r" % (SOURCE, text[at:at + 40]))
        at = m.end()
        if m.group(1) is not None:
            continue
        if m.group(2) is not None:
            if out and out[-1][0] == "str":  # literals in a row are one
                out[-1] = ("str", out[-1][1] + _literal(m.group(2)))
            else:
                out.append(("str", _literal(m.group(2))))
        elif m.group(3) is not None:
            out.append(("word", m.group(3)))
        else:
            out.append((m.group(4), None))
    return out


def _value(tokens, at, names):
    """The value at tokens[at] (a literal, a word or a braced list) and where the next begins."""
    kind, text = tokens[at]
    if kind == "{":
        items = []
        at += 1
        while tokens[at][0] != "}":
            item, at = _value(tokens, at, names)
            items.append(item)
            if tokens[at][0] == ",":
                at += 1
        return items, at + 1
    if kind == "str":
        return text, at + 1
    if kind == "word":
        if text in names:
            return names[text], at + 1
        return {"true": True, "false": False}.get(text, text), at + 1
    raise ValueError("%s: unexpected %r in the table" % (SOURCE, kind))


def rows(root):
    with open(os.path.join(root, SOURCE), encoding="utf-8") as f:
        text = f.read()
    names = {m.group(1): _literal(m.group(2))
             for m in re.finditer(r'constexpr std::string_view (\w+) = "((?:[^"\\]|\\.)*)";', text)}
    start = text.index("constinit Switch kTable[] = {")
    body = text[text.index("{", start):text.index("\n};", start) + 2]
    table, _ = _value(_tokens(body), 0, names)
    out = []
    for row in table:
        if len(row) != len(FIELDS):
            raise ValueError("%s: a row of %d fields, not %d: %r" % (SOURCE, len(row), len(FIELDS), row[:1]))
        r = dict(zip(FIELDS, row))
        # Each value a pair of literals; an empty pair ({}) is no value.
        r["values"] = [(v[0], v[1]) for v in (r["values"][0] if len(r["values"]) == 1 else r["values"]) if v]
        out.append(r)
    return out
