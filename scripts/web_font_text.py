#!/usr/bin/env python3
"""Writes every character the game may draw, for cutting the browser build's fonts down to them.

The characters come from what the game holds, so a new text brings its letters along by itself:
  - every string and character literal of the C++ sources (src/, \\u escapes decoded),
  - every string value of the JSON files under assets/ (catalogs, templates, and the string tables
    assets/i18n/<code>.json when there are any),
  - printable ASCII and Latin-1, so names in a fetched catalog still draw,
  - the glyphs of numbers and operations and the common currency signs.
Usage: web_font_text.py ROOT OUT_FILE   (ROOT: the repository)
"""
import json
import pathlib
import re
import sys

# Digits, operations, exponents and signs of the power numbers; quotes, dashes and spaces of the
# languages the string tables cover; the common currency signs.
ALWAYS = (
    "0123456789+-x×÷:·√∛²³^−±%"
    "…–—‘’‚“”„«»‹›•"
    "\u00a0\u202f"
    "$¢£¤¥€₽₹₩₺₴₫₱"
)
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def literals(text):
    """The insides of the string and character literals of C++ text (comments skipped)."""
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                return
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        c = text[i]
        if c == '"' and i > 0 and text[i - 1] == "R":
            open_paren = text.find("(", i)
            delimiter = text[i + 1:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            if open_paren < 0 or end < 0:
                return
            yield text[open_paren + 1:end]
            i = end + len(delimiter) + 2
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield text[i + 1:j]
            i = j + 1
            continue
        i += 1


def decoded(literal):
    return ESCAPE.sub(lambda m: chr(int(m.group(1) or m.group(2), 16)), literal)


def json_texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from json_texts(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_texts(v)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web_font_text.py ROOT OUT_FILE")
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
    chars |= set(ALWAYS) | set("ŒœŸ")
    for path in sorted(root.glob("src/**/*")):
        if path.suffix in (".cpp", ".h"):
            for literal in literals(path.read_text(encoding="utf-8")):
                chars |= set(decoded(literal))
    for path in sorted(root.glob("assets/**/*.json")):
        try:
            document = json.loads(path.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError) as e:
            sys.exit(f"{path}: not a JSON document ({e})")
        for text in json_texts(document):
            chars |= set(text)
    drawn = sorted(c for c in chars if c.isprintable() or c in "\u00a0\u202f")
    out.parent.mkdir(parents=True, exist_ok=True)
    text = "".join(drawn)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
