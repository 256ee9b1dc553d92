#!/usr/bin/python3
"""Gives a cut-down font a name of its own.

The page's fonts are Liberation Sans cut down by pyftsubset, which makes them a
Modified Version under the SIL Open Font License 1.1, and such a version may
not use the font's Reserved Font Names (Liberation; Arimo, Tinos and Cousine,
from the Google data it is based on). This rewrites the names that name the
font (family, unique ID, full name, PostScript name and the typographic and
WWS families) to FAMILY, and keeps the rest: the copyright, the trademark
notice, the designer, the description and the licence. It fails when a name
that names the font still holds a reserved one.

    renamefont.py INPUT.ttf OUTPUT.ttf FAMILY
"""

import re
import sys

from fontTools.ttLib import TTFont

RESERVED = ("Liberation", "Arimo", "Tinos", "Cousine")
# The name IDs that name the font or its style (OpenType's name table).
FAMILY_IDS = (1, 16, 21)  # family, typographic family, WWS family
FULL_IDS = (4, 18)  # full name, the Mac's compatible full name
POSTSCRIPT_IDS = (6, 20)  # PostScript name, PostScript CID findfont name
NAMING_IDS = (1, 2, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25)


def reserved_in(text):
    return [name for name in RESERVED if name.lower() in text.lower()]


def rename(font, family):
    # A CFF font carries its names in the CFF table too; these are TrueType.
    if "CFF " in font:
        raise SystemExit("renamefont.py: a CFF font's own names are not rewritten")
    name = font["name"]
    style = name.getDebugName(2) or "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    postscript_family = re.sub(r"[^!-~]|[\[\](){}<>/%]", "", family)
    postscript = f"{postscript_family}-{style.replace(' ', '')}"
    version = name.getDebugName(5) or ""
    unique = f"{full}; {version}".rstrip("; ")
    wanted = {3: unique, 25: postscript_family}
    wanted.update({i: family for i in FAMILY_IDS})
    wanted.update({i: full for i in FULL_IDS})
    wanted.update({i: postscript for i in POSTSCRIPT_IDS})
    for record in name.names:
        if record.nameID in wanted:
            record.string = wanted[record.nameID]
    left = [
        f"name ID {record.nameID}: {record.toUnicode()!r}"
        for record in name.names
        if record.nameID in NAMING_IDS and reserved_in(record.toUnicode())
    ]
    if left:
        raise SystemExit("renamefont.py: reserved names left:\n  " + "\n  ".join(left))


def main(argv):
    if len(argv) != 4:
        raise SystemExit("usage: renamefont.py INPUT.ttf OUTPUT.ttf FAMILY")
    _, source, target, family = argv
    if reserved_in(family):
        raise SystemExit(f"renamefont.py: {family!r} holds a reserved font name")
    # The timestamps stay as pyftsubset wrote them.
    font = TTFont(source, recalcTimestamp=False)
    rename(font, family)
    font.save(target)


if __name__ == "__main__":
    main(sys.argv)
