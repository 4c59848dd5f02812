#!/usr/bin/python3
"""Cuts one face of a font collection down to the characters a language's
catalog uses, for the game to carry.

    cut_font.py COLLECTION FACE CATALOG LIKE OUTPUT

COLLECTION is a font collection (.ttc), FACE the full name of the face in it
("Noto Sans CJK JP"; its bold face is "... Bold"), CATALOG the language's PO
file, whose every character is kept, with ASCII and the punctuation of CJK
text. LIKE is the face the game's other texts are set in: the cut face is
given its vertical metrics (ascent, descent, no line gap), scaled to its own
em, so that a line sits on the same baseline and lines keep the same
spacing in every language.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# ASCII, Latin-1's punctuation, general punctuation (dashes, quotes,
# ellipsis), CJK symbols and punctuation, and the full- and half-width forms.
KEPT_RANGES = [(0x20, 0x7E), (0xA0, 0xBF), (0x2010, 0x2027), (0x2030, 0x203A), (0x3000, 0x303F),
               (0xFF01, 0xFF65)]


def face_number(collection, face):
    names = [f["name"].getDebugName(4) for f in TTCollection(collection, lazy=True).fonts]
    for i, name in enumerate(names):
        if name == face:
            return i
    sys.exit(f"cut_font: no face {face!r} in {collection} (it has {', '.join(names)})")


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    collection, face, catalog, like, output = sys.argv[1:]
    with open(catalog, encoding="utf-8") as f:
        text = f.read()
    unicodes = {ord(c) for c in text if ord(c) >= 0x20}
    for lo, hi in KEPT_RANGES:
        unicodes.update(range(lo, hi + 1))

    font = TTFont(collection, fontNumber=face_number(collection, face))
    options = subset.Options()
    options.name_IDs = ["*"]  # the licence and the names stay with the face
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)

    ref = TTFont(like)
    k = font["head"].unitsPerEm / ref["head"].unitsPerEm
    ascent = round(ref["hhea"].ascent * k)
    descent = round(ref["hhea"].descent * k)  # negative
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, descent, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, -descent
    font.save(output)


if __name__ == "__main__":
    main()
