#!/usr/bin/python3
"""Writes data/convert_symbols.txt, the list the symbol replacement of web
documents applies: every Windows-1250 character from 0x80 up becomes its
HTML 4.01 entity name where it has one, otherwise a decimal character
reference.  "&", "<", ">" and '"' are below 0x80 and never listed, so the
markup survives and a second run changes nothing.

The file is Windows-1250 with CR LF, one record per line: the character and
its replacement, each in double quotes, separated by a comma.

    /usr/bin/python3 tools/make_convert_symbols.py [output]
"""
import html.entities
import os
import sys


def records():
    for byte in range(0x80, 0x100):
        try:
            ch = bytes([byte]).decode("cp1250")
        except UnicodeDecodeError:
            continue  # a byte Windows-1250 leaves unassigned
        name = html.entities.codepoint2name.get(ord(ch))
        yield ch, f"&{name};" if name else f"&#{ord(ch)};"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "convert_symbols.txt")
    lines = [f'"{ch}","{rep}"' for ch, rep in records()]
    with open(out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))
    print(f"{out}: {len(lines)} records")


if __name__ == "__main__":
    main()
