#!/usr/bin/env python3
"""Folder-level include graph of a source tree.

Lists, for the folders directly under ROOT (default src/platform), every pair that includes each other and every
cycle among them (as strongly connected groups of more than one folder). Files directly in ROOT count as the
folder ".". Exit code 1 when any cycle exists, so it can guard a layering.

  python3 scripts/include-graph.py [--root src/platform] [--edges] [--why A B]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path, root_rel):
    """The first folder under root_rel that path (relative to src/) lies in, or None when outside root_rel."""
    prefix = root_rel + "/"
    if not path.startswith(prefix):
        return None
    rest = path[len(prefix):]
    return rest.split("/", 1)[0] if "/" in rest else "."


def collect(src, root_rel):
    edges = {}  # (from, to) -> [(file, included)]
    base = os.path.join(src, root_rel)
    for dirpath, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inl")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            origin = folder_of(rel, root_rel)
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                target = folder_of(inc, root_rel)
                if target is None or target == origin:
                    continue
                edges.setdefault((origin, target), []).append((rel, inc))
    return edges


def strongly_connected(nodes, adjacent):
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(adjacent.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return groups


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", default="src", help="the folder include paths are relative to (default src)")
    parser.add_argument("--root", default="src/platform", help="the folder whose subfolders are the nodes")
    parser.add_argument("--edges", action="store_true", help="also list every folder edge with its file count")
    parser.add_argument("--why", nargs=2, metavar=("FROM", "TO"), help="list the includes behind one edge")
    args = parser.parse_args()

    root_rel = os.path.relpath(args.root, args.src).replace(os.sep, "/")
    edges = collect(args.src, root_rel)
    if args.why:
        for rel, inc in edges.get(tuple(args.why), []):
            print(f"{rel}: {inc}")
        return 0

    adjacent = {}
    nodes = set()
    for a, b in edges:
        adjacent.setdefault(a, set()).add(b)
        nodes.update((a, b))

    if args.edges:
        print("edges:")
        for (a, b), why in sorted(edges.items()):
            print(f"  {a} -> {b} ({len(why)})")

    mutual = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
    print("folders that include each other:" if mutual else "folders that include each other: none")
    for a, b in mutual:
        print(f"  {a} <-> {b}")

    cycles = [g for g in strongly_connected(nodes, adjacent) if len(g) > 1]
    print("cycles:" if cycles else "cycles: none")
    for group in sorted(cycles):
        print(f"  {' '.join(group)}")
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
