#!/usr/bin/python3
"""Cuts the two fonts down to the characters the game can draw.

    subset-fonts.py ASSETS OUT FONT=NAME...

Every character of the layout files (ASSETS/layout.ini and ASSETS/layout/*.ini,
both languages' texts are among their values) and every printable ASCII
character stays; the rest of each font goes. The browser then downloads a few
hundred kilobytes of fonts instead of six megabytes. Fails when a character
of the layout is in neither cut font, as the game would draw a box for it.
"""

import glob
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def layout_characters(assets):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    files = [os.path.join(assets, "layout.ini")] + sorted(glob.glob(os.path.join(assets, "layout", "*.ini")))
    for name in files:
        with open(name, encoding="utf-8") as f:
            for line in f:
                # Comments are not drawn.
                if line.lstrip().startswith("#"):
                    continue
                chars.update(c for c in line if c >= " ")
    return chars


def cut(source, target, chars):
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    # FontForge's time stamps mean nothing to a renderer.
    options.drop_tables += ["FFTM"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    subset.save_font(font, target, options)
    return set(TTFont(target).getBestCmap().keys())


def main():
    assets, out = sys.argv[1], sys.argv[2]
    chars = layout_characters(assets)
    os.makedirs(out, exist_ok=True)
    covered = set()
    for pair in sys.argv[3:]:
        source, name = pair.split("=", 1)
        covered |= cut(source, os.path.join(out, name), chars)
    missing = sorted(c for c in chars if ord(c) not in covered and not c.isspace())
    if missing:
        sys.stderr.write("fonts: no cut font draws %s\n" % " ".join("U+%04X" % ord(c) for c in missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
