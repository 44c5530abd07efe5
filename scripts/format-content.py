#!/usr/bin/env python3
"""Writes content files (content/**/*.json) the way a person would: two-space indent, short arrays of numbers
or other short values on one line, keys in the order they were written, numbers as authored.

A float keeps the shortest form that reads back as the same double; one that is only a few units in the
last place away from a shorter decimal (0.8800000000000001, the trace of arithmetic in a tool) is written as
that decimal (0.88). The game reads these as 32-bit floats, so nothing it sees changes.

  scripts/format-content.py [PATH...]          rewrite the files under each PATH (default: content)
  scripts/format-content.py --check [PATH...]  list the files that are not formatted; exit 1 if any

A file that is not valid JSON, holds a number too large for a double, or gives a key twice is named with the
reason and left alone (exit 2): its meaning is for a person to settle.
"""
import argparse
import json
import math
import os
import sys

INDENT = "  "
LINE_WIDTH = 100  # a one-line array must fit within this, indent and key included
SHORT_STRING = 40  # longer strings in an array get a line each
ULPS = 4  # how far (in units in the last place) a shorter decimal may be to stand for a float


class ContentError(Exception):
    pass


class Number:
    """A number with the text it is to be written as."""

    def __init__(self, text):
        self.text = text


def float_text(literal):
    value = float(literal)
    if not math.isfinite(value):
        raise ContentError(f"number out of range: {literal}")
    # Shortening again can only remove digits, so this settles; doing it to a fixed point keeps the output
    # stable when the formatter runs on its own output.
    while True:
        shorter = value
        for digits in range(1, 18):
            candidate = float(f"{value:.{digits}g}")
            if abs(candidate - value) <= ULPS * math.ulp(value):
                shorter = candidate
                break
        if shorter == value:
            return repr(value)
        value = shorter


class PairList(list):
    """An object: its (key, value) pairs in written order. Arrays stay plain lists."""


def pairs_without_duplicates(pairs):
    seen = set()
    for key, _ in pairs:
        if key in seen:
            raise ContentError(f'the key "{key}" is given twice in one object')
        seen.add(key)
    return PairList(pairs)


def parse(text):
    try:
        return json.loads(
            text,
            object_pairs_hook=pairs_without_duplicates,
            parse_float=lambda s: Number(float_text(s)),
            parse_int=lambda s: Number(str(int(s))),
            parse_constant=lambda s: (_ for _ in ()).throw(ContentError(f"{s} is not JSON")),
        )
    except json.JSONDecodeError as e:
        raise ContentError(f"invalid JSON: {e}") from None


def scalar(value):
    if isinstance(value, Number):
        return value.text
    if value is True:
        return "true"
    if value is False:
        return "false"
    if value is None:
        return "null"
    return json.dumps(value, ensure_ascii=False)


def short_enough(value):
    if isinstance(value, list):
        return False
    return not isinstance(value, str) or len(value) <= SHORT_STRING


def write(value, depth, lead):
    """`lead` is what precedes the value on its first line (indent and key), for the line-width rule."""
    pad = INDENT * depth
    if isinstance(value, PairList):
        if not value:
            return "{}"
        lines = []
        for key, item in value:
            prefix = f"{pad}{INDENT}{json.dumps(key, ensure_ascii=False)}: "
            lines.append(prefix + write(item, depth + 1, len(prefix)))
        return "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(short_enough(v) for v in value):
            one_line = "[" + ", ".join(scalar(v) for v in value) + "]"
            if lead + len(one_line) + 1 <= LINE_WIDTH:  # + 1 for a following comma
                return one_line
        inner = pad + INDENT
        return "[\n" + ",\n".join(inner + write(v, depth + 1, len(inner)) for v in value) + "\n" + pad + "]"
    return scalar(value)


def format_text(text):
    return write(parse(text), 0, 0) + "\n"


def files_under(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for folder, dirs, names in os.walk(path):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(".json"):
                    yield os.path.join(folder, name)


def main(argv):
    parser = argparse.ArgumentParser(description="Format content JSON files as a person writes them.")
    parser.add_argument("--check", action="store_true", help="list unformatted files, change nothing")
    parser.add_argument("paths", nargs="*", default=["content"])
    args = parser.parse_args(argv)

    unformatted, broken = [], 0
    for path in files_under(args.paths):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            formatted = format_text(text)
        except ContentError as e:
            print(f"{path}: {e}", file=sys.stderr)
            broken += 1
            continue
        if formatted == text:
            continue
        unformatted.append(path)
        if not args.check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(formatted)
    for path in unformatted:
        print(f"{path}: not formatted (run scripts/format-content.py)" if args.check else f"formatted {path}")
    if broken:
        return 2
    return 1 if args.check and unformatted else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
