#!/usr/bin/env python3
"""Writes the SVG sources of the settings board and its buttons.

Run from anywhere: python3 tools/art/ui/make_settings.py
The buttons join the sheet "ui/uires.plist"; the board is a whole picture.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: E402,F403
from make_ui import frame, picture, round_button  # noqa: E402


def icon_gear():
    # eight teeth round a ring: the sign for settings everywhere
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        x, y = 30 * math.cos(a), 30 * math.sin(a)
        teeth.append(f'<rect x="-8" y="-8" width="16" height="16" rx="3" '
                     f'transform="translate({x:.1f},{y:.1f}) rotate({math.degrees(a):.0f})" {st(4, CREAM)}/>')
    return ("".join(teeth) + f'<circle cx="0" cy="0" r="27" {st(5, CREAM)}/>'
            f'<circle cx="0" cy="0" r="10" {st(4, "#3aa39a")}/>')


def settings_board():
    # room for five lines of text under the ribbon, the close button at the corner
    w, h = 560, 380
    defs, frame_ = board_wood(w, h, "sb", inset=18)
    b = [frame_, ribbon(w / 2, 44, 300, "Settings · 设置", 28, MIX, TEAL)]
    picture("board_settings", svg(w, h, "".join(b), defs))


def main():
    for name, size in (("btn_settings", 64), ("btn_psettings", 60)):
        frame(name, round_button(size, "#7d6cc0", icon_gear(), False, "bg"))
        frame(name + "_sel", round_button(size, "#7d6cc0", icon_gear(), True, "bg"))
    settings_board()


if __name__ == "__main__":
    main()
