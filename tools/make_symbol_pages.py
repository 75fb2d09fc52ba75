#!/usr/bin/python3
"""Writes the six character pages of the HTML symbol window.

Usage: /usr/bin/python3 tools/make_symbol_pages.py [OUT_DIR]    (default: data/)

Source: the Unicode Character Database as Python's unicodedata module carries
it (Unicode licence).  Each page is a table of 16 characters a row, one link per
character whose address ends in "#" + code (hex, four digits or more) + "_" +
the character's byte in Windows-1250, or 0 when Windows-1250 has none.

Only characters that the DejaVu fonts draw are offered (fonts-dejavu-core, the
fonts the program relies on for these pages): a character that no font shows is
an empty box the user cannot choose by.  Without fc-query or the fonts every
assigned character is written.

The pages are the program's own files: CR LF line ends, plain ASCII (a subset
of Windows-1250) with every other character written as a numeric reference, so
any browser and the program's viewer show them alike.
"""
import html
import os
import subprocess
import sys
import unicodedata

PAGES = [
    ("latin", "Latinka", [
        (0x0080, 0x00FF, "Latinka-1 \u2013 dopln\u011bk"),
        (0x0100, 0x017F, "Latinka roz\u0161\u00ed\u0159en\u00e1 A"),
        (0x0180, 0x024F, "Latinka roz\u0161\u00ed\u0159en\u00e1 B"),
    ]),
    ("arabic", "Arabsk\u00e9 p\u00edsmo", [
        (0x0600, 0x06FF, "Arabsk\u00e9 p\u00edsmo"),
    ]),
    ("cyrilic", "Cyrilice", [
        (0x0400, 0x04FF, "Cyrilice"),
        (0x0500, 0x052F, "Cyrilice \u2013 dopln\u011bk"),
    ]),
    ("hebrew", "Hebrejsk\u00e9 p\u00edsmo", [
        (0x0590, 0x05FF, "Hebrejsk\u00e9 p\u00edsmo"),
    ]),
    ("greek", "\u0158eck\u00e9 p\u00edsmo", [
        (0x0370, 0x03FF, "\u0158eck\u00e9 a koptsk\u00e9 p\u00edsmo"),
        (0x1F00, 0x1FFF, "\u0158eck\u00e9 p\u00edsmo roz\u0161\u00ed\u0159en\u00e9"),
    ]),
    ("symbols", "Symboly", [
        (0x2000, 0x206F, "Obecn\u00e1 interpunkce"),
        (0x20A0, 0x20CF, "Symboly m\u011bn"),
        (0x2100, 0x214F, "P\u00edsmenov\u00e9 symboly"),
        (0x2190, 0x21FF, "\u0160ipky"),
        (0x2200, 0x22FF, "Matematick\u00e9 oper\u00e1tory"),
        (0x25A0, 0x25FF, "Geometrick\u00e9 tvary"),
    ]),
]

# Characters that are not offered: unassigned, controls, surrogates, private use.
SKIPPED = {"Cn", "Cc", "Cs", "Co"}
# Characters without a visible shape of their own are shown by their code.
INVISIBLE = {"Zs", "Zl", "Zp", "Cf"}
# Marks are shown on a dotted circle; the link still names the mark alone.
MARKS = {"Mn", "Me"}

STYLE = """\
body { font-family: "DejaVu Sans", sans-serif; background-color: #FFFFFF; color: #000000; margin: 6px; }
h2 { font-size: 11pt; margin-top: 10px; margin-bottom: 4px; }
table { border-collapse: collapse; border-style: solid; border-color: #B0B0B0; }
td { text-align: center; vertical-align: middle; border: 1px solid #B0B0B0; min-width: 28px; }
td.row { font-size: 8pt; color: #808080; font-family: "DejaVu Sans Mono", monospace; }
a { color: #000000; text-decoration: none; font-size: 15pt; }
a.code { font-size: 7pt; color: #606060; }"""


FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONTS = ["DejaVuSans.ttf", "DejaVuSansMono.ttf", "DejaVuSerif.ttf"]


def font_coverage():
    """The code points the DejaVu fonts draw, or None when that cannot be found out."""
    covered = set()
    for name in FONTS:
        path = os.path.join(FONT_DIR, name)
        if not os.path.isfile(path):
            continue
        try:
            out = subprocess.run(["fc-query", "--format=%{charset}", path],
                                 capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            return None
        for part in out.split():
            first, _, last = part.partition("-")
            covered.update(range(int(first, 16), int(last or first, 16) + 1))
    return covered or None


COVERED = font_coverage()


def offered(cp):
    if unicodedata.category(chr(cp)) in SKIPPED:
        return False
    # Spaces and format characters are shown by their code, whatever the font has.
    return COVERED is None or cp in COVERED or unicodedata.category(chr(cp)) in INVISIBLE


def cp1250_byte(ch):
    """The character's byte in Windows-1250, or 0 when it has none."""
    try:
        b = ch.encode("cp1250")
    except UnicodeEncodeError:
        return 0
    return b[0] if len(b) == 1 else 0


def link(cp):
    return "#%04X_%d" % (cp, cp1250_byte(chr(cp)))


def cell(cp):
    ch = chr(cp)
    cat = unicodedata.category(ch)
    if not offered(cp):
        return "<TD>&nbsp;</TD>"
    href = link(cp)
    name = html.escape(unicodedata.name(ch, "U+%04X" % cp), quote=True)
    if cat in INVISIBLE:
        shown, cls = "%04X" % cp, ' CLASS="code"'
    elif cat in MARKS:
        shown, cls = "&#x25CC;&#x%04X;" % cp, ""
    else:
        shown, cls = "&#x%04X;" % cp, ""
    return '<TD><A%s NAME="%s" HREF="%s" TITLE="%s">%s</A></TD>' % (cls, href[1:], href, name, shown)


def block_rows(first, last):
    rows = []
    for base in range(first & ~0xF, last + 1, 16):
        cps = [cp for cp in range(base, base + 16)]
        if all(cp < first or cp > last or not offered(cp) for cp in cps):
            continue
        cells = []
        for cp in cps:
            cells.append(cell(cp) if first <= cp <= last else "<TD>&nbsp;</TD>")
        rows.append('   <TR><TD CLASS="row">%03X_</TD>%s</TR>' % (base >> 4, "".join(cells)))
    return rows


def page(title, blocks):
    out = [
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
        "<!-- Generated by tools/make_symbol_pages.py from the Unicode Character Database",
        "     (Unicode %s, Unicode licence).  Each link: # + code + _ + Windows-1250 byte or 0. -->"
        % unicodedata.unidata_version,
        "<HTML>",
        "<HEAD>",
        '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">',
        "<TITLE>%s</TITLE>" % title,
        '<STYLE TYPE="text/css">',
        STYLE,
        "</STYLE>",
        "</HEAD>",
        "<BODY>",
    ]
    for first, last, heading in blocks:
        out.append("<H2>%s (%04X&ndash;%04X)</H2>" % (heading, first, last))
        out.append('<TABLE BORDER="1" CELLSPACING="0" CELLPADDING="3">')
        out.extend(block_rows(first, last))
        out.append("</TABLE>")
    out += ["</BODY>", "</HTML>", ""]
    return "\r\n".join(out).encode("ascii", errors="xmlcharrefreplace")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    os.makedirs(out_dir, exist_ok=True)
    if COVERED is None:
        print("fc-query or the DejaVu fonts missing: every assigned character is written", file=sys.stderr)
    for key, title, blocks in PAGES:
        path = os.path.join(out_dir, "symbols_%s.htm" % key)
        with open(path, "wb") as f:
            f.write(page(title, blocks))
        print(path)


if __name__ == "__main__":
    main()
