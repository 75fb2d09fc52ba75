#!/usr/bin/env python3
"""Prints the include graph of the subsystems under src/ and fails on a circle.

Usage: include_graph.py [SRC_DIR]

Each folder of src/ is a subsystem; an include "other/file.h" is an edge from
the including folder to "other".  The run fails (exit 1) when the graph has a
circle, or when a subsystem includes one it must not: documents/, web/, css/,
rss/, panels/, ftp/ never include app/, and platform/ includes no other
subsystem.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
NEVER = {
    "platform": {"app", "documents", "web", "css", "rss", "panels", "ftp", "convert"},
    "convert": {"app", "documents", "web", "css", "rss", "panels", "ftp"},
    "documents": {"app", "web", "css", "rss", "panels", "ftp"},
    "web": {"app"},
    "css": {"app"},
    "rss": {"app", "documents", "web"},
    "panels": {"app"},
    "ftp": {"app"},
}


def graph(src):
    edges = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        deps = edges.setdefault(folder, {})
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8", errors="replace") as f:
                for inc in INCLUDE.findall(f.read()):
                    if "/" not in inc:
                        continue
                    other = inc.split("/", 1)[0]
                    if other != folder and os.path.isdir(os.path.join(src, other)):
                        deps.setdefault(other, []).append(name + " -> " + inc)
    return edges


def find_cycle(edges):
    state = {}
    stack = []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(edges.get(n, {})):
            if state.get(m) == 1:
                return stack[stack.index(m):] + [m]
            if m not in state:
                c = visit(m)
                if c:
                    return c
        stack.pop()
        state[n] = 2
        return None

    for n in sorted(edges):
        if n not in state:
            c = visit(n)
            if c:
                return c
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    edges = graph(src)
    for n in sorted(edges):
        print(f"{n} -> {', '.join(sorted(edges[n])) or '(nothing)'}")
    failed = False
    for n, deps in sorted(edges.items()):
        for bad in sorted(set(deps) & NEVER.get(n, set())):
            print(f"FORBIDDEN: {n} includes {bad}: " + "; ".join(deps[bad]))
            failed = True
    cycle = find_cycle(edges)
    if cycle:
        print("CIRCLE: " + " -> ".join(cycle))
        failed = True
    if failed:
        return 1
    print("no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
