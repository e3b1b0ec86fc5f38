#!/usr/bin/env python3
"""Writes the SVG drawings of level two: its sheet level2/level2res and the
two background pictures level2/bkg2 (the garden) and level2/bkg2_2 (the
stepmother's room).

Run from the repository root:  python3 tools/art/level2.py
The output is committed, so the asset build needs only the rasteriser.

Both worlds are 1600 x 480 world points (y up in the game, y down in SVG)
with the ground line at y 140, where every foot stands.  Keep the places
below in step with assets/layout/layout/level2.ini.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level1 as l1  # noqa: E402
import publicres as pr  # noqa: E402
from publicres import INK, f, shape, circle, ellipse, plain  # noqa: E402
from level1 import line, rect, glowing  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level2", "level2res")
PICTURES = os.path.join("assets", "art", "pictures", "level2")

W, H = 1600, 480
GROUND = 140

# Places shared with level2.ini.
CAGE_X = 230
GRASS_X = 440
DOOR_X = 715
TREE_X = 930
CHEST_X = 380
KEY_X = 560
BED_X = 1160
TABLE_X = 1340
SCREEN_X = 1470

LEAF = "#6fbf4f"
LEAF_D = "#3f8a34"
LEAF_L = "#a6dc6e"
ROSE = "#e86a8a"

MORE_DEFS = """<defs>
<linearGradient id="gLeaf" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a6dc6e"/><stop offset="0.6" stop-color="#6fbf4f"/><stop offset="1" stop-color="#3f8a34"/></linearGradient>
<linearGradient id="gLawn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9ad46a"/><stop offset="1" stop-color="#5fa544"/></linearGradient>
<linearGradient id="gPath" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ecd3a0"/><stop offset="1" stop-color="#d2b07a"/></linearGradient>
<linearGradient id="gPlaster" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fbf0da"/><stop offset="1" stop-color="#efd9b4"/></linearGradient>
<linearGradient id="gRoof" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e0714f"/><stop offset="1" stop-color="#a8432c"/></linearGradient>
<linearGradient id="gPaper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e9e2f4"/><stop offset="1" stop-color="#d6cbe8"/></linearGradient>
<linearGradient id="gPlum" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#b98bd6"/><stop offset="0.6" stop-color="#8e5cb4"/><stop offset="1" stop-color="#643d86"/></linearGradient>
<linearGradient id="gSilk" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f7d6e4"/><stop offset="0.5" stop-color="#fbe9f1"/><stop offset="1" stop-color="#efc2d6"/></linearGradient>
<radialGradient id="gApple" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ff8a7a"/><stop offset="0.6" stop-color="#e2392f"/><stop offset="1" stop-color="#a9221d"/></radialGradient>
<radialGradient id="gPearl" cx="0.35" cy="0.3" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#d9d2e6"/></radialGradient>
<radialGradient id="gRuby" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffb3c4"/><stop offset="0.5" stop-color="#e3264f"/><stop offset="1" stop-color="#8e1030"/></radialGradient>
<radialGradient id="gSteam" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{l1.EXTRA_DEFS}\n{MORE_DEFS}\n{body}\n</svg>\n')


def Y(wy):
    return H - wy


def at(body, dx, dy, scale=1.0):
    extra = f" scale({f(scale)})" if scale != 1.0 else ""
    return f'<g transform="translate({f(dx)},{f(dy)}){extra}">{body}</g>'


# ---------------------------------------------------------------------------
# Items (each frame is drawn with its bottom on the ground unless it hangs)
# ---------------------------------------------------------------------------

def bush(w, h, rustle=False):
    """A round clump of tall grass and leaves; frame w x h, bottom = ground."""
    g = [f'<ellipse cx="{w / 2}" cy="{h - 4}" rx="{w * 0.46}" ry="5" fill="{INK}" opacity="0.18"/>']
    puffs = ((0.24, 0.66, 0.24), (0.5, 0.5, 0.3), (0.76, 0.64, 0.24), (0.36, 0.38, 0.2), (0.64, 0.36, 0.2))
    for px, py, r in puffs:
        g.append(circle(w * px, h * py, w * r, "url(#gLeaf)", 2.4))
    g.append(shape(f"M{w * 0.06},{h - 4} Q{w * 0.1},{h * 0.62} {w * 0.5},{h * 0.6} "
                   f"Q{w * 0.9},{h * 0.62} {w * 0.94},{h - 4} Z", "url(#gLeaf)", 2.4))
    # blades of grass in front
    for i in range(9):
        x = w * (0.1 + i * 0.1)
        tip = h * (0.45 + (i % 3) * 0.08)
        lean = (-8 if i % 2 else 8) + (6 if rustle and i % 3 == 0 else 0)
        g.append(shape(f"M{f(x - 6)},{h - 4} Q{f(x + lean / 2)},{f(tip + 20)} {f(x + lean)},{f(tip)} "
                       f"Q{f(x + 2)},{f(tip + 26)} {f(x + 6)},{h - 4} Z", LEAF_L if i % 2 else LEAF, 1.6))
    for px, py in ((0.3, 0.3), (0.62, 0.22), (0.8, 0.5), (0.2, 0.55)):
        g.append(circle(w * px, h * py, 5, "#fff3f6", 1.2))
        g.append(circle(w * px, h * py, 2, "#f2c14e", 0))
    if rustle:
        # her bow and braid peep out of the leaves, and the leaves shiver
        g.append(shape(f"M{w * 0.52},{h * 0.2} Q{w * 0.48},{h * 0.08} {w * 0.56},{h * 0.1} Z", pr.HAIR, 1.6))
        g.append(shape(f"M{w * 0.5},{h * 0.16} L{w * 0.42},{h * 0.08} L{w * 0.44},{h * 0.22} Z", "#e8543f", 1.4))
        g.append(shape(f"M{w * 0.5},{h * 0.16} L{w * 0.58},{h * 0.06} L{w * 0.58},{h * 0.2} Z", "#e8543f", 1.4))
        for s in (-1, 1):
            cx = w / 2 + s * w * 0.42
            g.append(line(f"M{f(cx)},{f(h * 0.22)} q{f(s * 6)},{-4} {f(s * 10)},{2}", INK, 1.6))
            g.append(line(f"M{f(cx + s * 4)},{f(h * 0.34)} q{f(s * 6)},{-4} {f(s * 10)},{2}", INK, 1.6))
    return "".join(g)


def cage(open_=False):
    """The mouse's cage: a wire dome on a wooden base (frame 100 x 100)."""
    g = [f'<ellipse cx="50" cy="96" rx="46" ry="4" fill="{INK}" opacity="0.2"/>']
    g.append(rect(6, 80, 88, 16, "url(#gOak)", 2.4, 4))
    g.append(line("M12,88 L88,88", "#8a5226", 1.2, 'opacity="0.7"'))
    # the dome: bars with open gaps so the mouse shows through
    g.append(line("M12,80 L12,38 Q12,8 50,8 Q88,8 88,38 L88,80", INK, 5))
    g.append(line("M12,80 L12,38 Q12,8 50,8 Q88,8 88,38 L88,80", "url(#gSteel)", 2.6))
    for x in (26, 38, 50, 62, 74):
        top = 12 if x == 50 else 14 if x in (38, 62) else 20
        g.append(line(f"M{x},80 L{x},{top}", INK, 3.4))
        g.append(line(f"M{x},80 L{x},{top}", "#c9d3da", 1.6))
    g.append(line("M12,44 L88,44", INK, 3.4))
    g.append(line("M12,44 L88,44", "#c9d3da", 1.6))
    g.append(circle(50, 6, 5, "url(#gBronze)", 1.8))
    if open_:
        # the little door swung out to the right
        g.append(shape("M88,48 L100,52 L100,80 L88,78 Z", "none", 2.2))
        g.append(line("M94,50 L94,79", INK, 1.6))
    else:
        g.append(rect(36, 50, 28, 30, "none", 2.6, 2))
        g.append(rect(44, 58, 12, 10, "url(#gBronze)", 1.6, 2))
        g.append(circle(50, 62, 1.8, INK, 0))
    return "".join(g)


def house_door():
    """The cottage door (frame 112 x 186, bottom = the doorstep)."""
    g = [shape("M6,186 L6,56 Q6,6 56,6 Q106,6 106,56 L106,186 Z", "#d6c3a3", 2.4)]
    g.append(shape("M16,186 L16,60 Q16,16 56,16 Q96,16 96,60 L96,186 Z", "#4f8fb0", 2.2))
    for x in (36, 56, 76):
        g.append(line(f"M{x},{20 if x == 56 else 26} L{x},184", "#3a6f8c", 1.6))
    g.append(circle(56, 58, 14, "#cfe8f2", 2))
    g.append(line("M42,58 L70,58 M56,44 L56,72", "#3a6f8c", 2))
    g.append(circle(84, 116, 4.4, "url(#gGold)", 1.6))
    g.append(rect(2, 178, 108, 8, "url(#gStone)", 1.8, 2))
    return "".join(g)


def bed_drawing(x, y):
    """The stepmother's canopy bed; x its middle, y the floor (SVG points)."""
    return "".join([
        rect(x - 120, y - 200, 16, 200, "url(#gOak)", 2.2, 4),
        rect(x + 104, y - 200, 16, 200, "url(#gOak)", 2.2, 4),
        shape(f"M{x - 126},{y - 200} Q{x},{y - 236} {x + 126},{y - 200} L{x + 126},{y - 190} L{x - 126},{y - 190} Z",
              "url(#gPlum)", 2.2),
        shape(f"M{x - 104},{y - 190} Q{x - 80},{y - 120} {x - 96},{y - 70} L{x - 104},{y - 70} Z", "url(#gSilk)", 1.6),
        shape(f"M{x + 104},{y - 190} Q{x + 80},{y - 120} {x + 96},{y - 70} L{x + 104},{y - 70} Z", "url(#gSilk)", 1.6),
        rect(x - 110, y - 62, 220, 40, "#fbf3e6", 2.2, 8),
        shape(f"M{x - 60},{y - 64} L{x + 110},{y - 64} L{x + 110},{y - 18} L{x - 60},{y - 18} Z", "url(#gPlum)", 2.2),
        line(f"M{x - 20},{y - 64} L{x - 20},{y - 18} M{x + 30},{y - 64} L{x + 30},{y - 18} M{x + 76},{y - 64} L{x + 76},{y - 18}",
             "#b98bd6", 1.6),
        ellipse(x - 82, y - 70, 24, 11, "#ffffff", 2),
        rect(x - 114, y - 22, 228, 12, "#a2622f", 2),
        rect(x - 114, y - 10, 10, 10, "#7b4526", 1.6), rect(x + 104, y - 10, 10, 10, "#7b4526", 1.6),
    ])


def jewelry():
    """Her jewelry: a velvet casket spilling pearls (frame 64 x 48)."""
    g = [f'<ellipse cx="32" cy="45" rx="28" ry="3" fill="{INK}" opacity="0.2"/>']
    g.append(shape("M8,44 L8,24 L56,24 L56,44 Z", "url(#gPlum)", 2.2))
    g.append(shape("M6,24 Q8,8 32,6 Q56,8 58,24 Z", "url(#gPlum)", 2.2))
    g.append(line("M8,30 L56,30", "url(#gGold)", 3))
    g.append(rect(27, 20, 10, 10, "url(#gGold)", 1.4, 2))
    for i, (x, y) in enumerate(((12, 22), (18, 18), (25, 16), (40, 16), (47, 18), (53, 22))):
        g.append(circle(x, y - 2, 3.4, "url(#gPearl)", 1.2))
    g.append(shape(pr.star(32, 12, 7, 3.4, 4), "url(#gRuby)", 1.4))
    g.append(pr.sparkle(52, 8, 6))
    return "".join(g)


def fruit():
    """An apple of the garden tree (frame 36 x 40)."""
    return "".join([
        line("M18,10 Q19,5 22,2", "#7b4526", 2.4),
        shape("M21,7 Q28,0 34,4 Q28,10 21,7 Z", LEAF, 1.4),
        shape("M18,10 Q10,6 5,13 Q0,24 8,33 Q13,39 18,35 Q23,39 28,33 Q36,24 31,13 Q26,6 18,10 Z", "url(#gApple)", 2),
        ellipse(11, 17, 3, 5, "#ffffff", 0, 'opacity="0.6"'),
    ])


def screen_panel(x, y, w, h, shade):
    return "".join([
        shape(f"M{x},{y + h} L{x},{y + 14} Q{x + w / 2},{y} {x + w},{y + 14} L{x + w},{y + h} Z", "url(#gOak)", 2.2),
        shape(f"M{x + 6},{y + h - 12} L{x + 6},{y + 20} Q{x + w / 2},{y + 8} {x + w - 6},{y + 20} L{x + w - 6},{y + h - 12} Z",
              shade, 1.6),
        line(f"M{x + w / 2},{y + 40} q-8,14 0,28 q8,14 0,28", ROSE, 2.4, 'opacity="0.8"'),
        circle(x + w / 2, y + 36, 5, ROSE, 1.2),
    ])


def screen_open():
    """The folding screen pushed aside, its panels folded (frame 84 x 200)."""
    g = [f'<ellipse cx="42" cy="196" rx="38" ry="4" fill="{INK}" opacity="0.2"/>']
    g.append(screen_panel(8, 8, 34, 186, "url(#gSilk)"))
    g.append(screen_panel(42, 14, 34, 180, "#efc2d6"))
    return "".join(g)


def screen_closed():
    """The screen spread out, steam rising behind it (frame 200 x 240)."""
    g = []
    for cx, cy, r in ((60, 40, 26), (100, 26, 30), (146, 44, 24), (80, 12, 18), (128, 10, 16)):
        g.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#gSteam)"/>')
    g.append(f'<ellipse cx="100" cy="236" rx="96" ry="4" fill="{INK}" opacity="0.2"/>')
    for i, shade in enumerate(("url(#gSilk)", "#efc2d6", "url(#gSilk)", "#efc2d6")):
        g.append(screen_panel(4 + i * 48, 48, 48, 186, shade))
    # drops falling over the top edge
    for x in (40, 92, 150):
        g.append(shape(f"M{x},60 Q{x - 4},68 {x},72 Q{x + 4},68 {x},60 Z", "#9fd0ff", 1))
    return "".join(g)


# ---------------------------------------------------------------------------
# Background: the garden in front of the cottage
# ---------------------------------------------------------------------------

def tree(x):
    g = [shape(f"M{x - 22},{Y(GROUND - 4)} Q{x - 14},{Y(220)} {x - 30},{Y(300)} L{x - 12},{Y(300)} Q{x},{Y(250)} "
               f"{x + 14},{Y(300)} L{x + 34},{Y(300)} Q{x + 16},{Y(220)} {x + 24},{Y(GROUND - 4)} Z", "url(#gDark)", 2.6)]
    for cx, cy, rx, ry in ((x - 90, 330, 80, 64), (x + 90, 340, 84, 62), (x, 390, 120, 74), (x - 40, 300, 70, 50),
                           (x + 50, 300, 70, 50)):
        g.append(ellipse(cx, Y(cy), rx, ry, "url(#gLeaf)", 2.6))
    for cx, cy in ((x - 60, 420), (x + 40, 430), (x + 110, 370), (x - 120, 350)):
        g.append(ellipse(cx, Y(cy), 18, 9, LEAF_L, 0, 'opacity="0.8"'))
    return "".join(g)


def cottage(x0, x1):
    g = [rect(x0, Y(330), x1 - x0, 330 - GROUND + 4, "url(#gPlaster)", 2.6)]
    # timber frame
    for x in range(x0 + 40, x1 - 20, 90):
        g.append(rect(x, Y(330), 10, 330 - GROUND, "#a2622f", 1.4))
    g.append(rect(x0, Y(240), x1 - x0, 10, "#a2622f", 1.6))
    g.append(shape(f"M{x0 - 34},{Y(322)} L{(x0 + x1) / 2},{Y(470)} L{x1 + 34},{Y(322)} Z", "url(#gRoof)", 2.8))
    for k in range(1, 5):
        yy = 322 + k * 30
        half = (x1 - x0 + 68) / 2 * (1 - k * 30 / 148)
        g.append(line(f"M{f((x0 + x1) / 2 - half)},{Y(yy)} L{f((x0 + x1) / 2 + half)},{Y(yy)}", "#8a3420", 1.6))
    g.append(rect(x1 - 70, Y(470), 34, 70, "#b9563a", 2.2))
    return "".join(g)


def flower(x, wy, color):
    y = Y(wy)
    g = [line(f"M{x},{y} L{x},{y - 26}", LEAF_D, 2)]
    for k in range(5):
        a = k * 72
        g.append(circle(x + 6 * math.cos(math.radians(a)), y - 28 + 6 * math.sin(math.radians(a)), 4.4, color, 1.2))
    g.append(circle(x, y - 28, 3, "#f2c14e", 1))
    return "".join(g)


def fence(x0, x1):
    g = [rect(x0, Y(200), x1 - x0, 8, "#f6ecd8", 1.8), rect(x0, Y(168), x1 - x0, 8, "#f6ecd8", 1.8)]
    for x in range(x0, x1, 28):
        g.append(shape(f"M{x},{Y(GROUND - 2)} L{x},{Y(214)} L{x + 8},{Y(226)} L{x + 16},{Y(214)} L{x + 16},{Y(GROUND - 2)} Z",
                       "#fbf6ea", 1.8))
    return "".join(g)


def garden():
    g = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gSky)"/>']
    for cx, cy, s in ((180, 80, 1.0), (620, 60, 0.8), (1180, 90, 1.1), (1480, 50, 0.7)):
        for dx, dy, r in ((-30, 8, 22), (0, 0, 30), (32, 8, 22)):
            g.append(f'<circle cx="{f(cx + dx * s)}" cy="{f(cy + dy * s)}" r="{f(r * s)}" fill="#ffffff" opacity="0.9"/>')
    # far hills
    g.append(plain(f"M0,{Y(210)} Q200,{Y(300)} 420,{Y(230)} Q640,{Y(170)} 860,{Y(250)} Q1120,{Y(320)} 1360,{Y(240)} "
                   f"Q1500,{Y(200)} 1600,{Y(230)} L1600,{Y(GROUND)} L0,{Y(GROUND)} Z", "#b9e08e"))
    g.append(plain(f"M0,{Y(180)} Q300,{Y(240)} 600,{Y(190)} Q900,{Y(150)} 1200,{Y(200)} Q1420,{Y(236)} 1600,{Y(190)} "
                   f"L1600,{Y(GROUND)} L0,{Y(GROUND)} Z", "#a3d477"))
    g.append(fence(0, 600))
    g.append(fence(1100, 1600))
    # the cottage with its door (the door glows as an item)
    g.append(cottage(600, 860))
    g.append(at(house_door(), DOOR_X - 56, Y(GROUND) - 186))
    for wx in (650, 810):
        g.append(rect(wx - 26, Y(290), 52, 60, "url(#gSky)", 2.2, 3))
        g.append(line(f"M{wx},{Y(290)} L{wx},{Y(230)} M{wx - 26},{Y(260)} L{wx + 26},{Y(260)}", "#a2622f", 3))
        g.append(rect(wx - 32, Y(232), 64, 8, "url(#gOak)", 1.8))
        for k in range(3):
            g.append(circle(wx - 18 + k * 18, Y(246), 7, ROSE, 1.4))
    g.append(tree(TREE_X))
    # the washing line behind the stepmother
    g.append(rect(1150, Y(300), 8, 160, "url(#gOak)", 1.8))
    g.append(rect(1420, Y(300), 8, 160, "url(#gOak)", 1.8))
    g.append(line(f"M1154,{Y(294)} Q1290,{Y(270)} 1424,{Y(294)}", "#f6ecd8", 2.2))
    for x, col in ((1200, "#9fd0ff"), (1270, "#f7d6e4"), (1350, "#fff3b0")):
        g.append(shape(f"M{x},{Y(285)} L{x + 44},{Y(284)} L{x + 40},{Y(220)} L{x + 4},{Y(222)} Z", col, 1.8))
    # lawn and the path
    g.append(f'<rect x="0" y="{Y(GROUND + 6)}" width="{W}" height="{GROUND + 6}" fill="url(#gLawn)"/>')
    g.append(plain(f"M0,{Y(150)} L{W},{Y(150)} L{W},{Y(112)} L0,{Y(116)} Z", "url(#gPath)"))
    g.append(line(f"M0,{Y(150)} L{W},{Y(150)}", "#c29c62", 1.6))
    for x in range(20, W, 70):
        g.append(ellipse(x, Y(128 + (x % 3) * 4), 9, 4, "#e2c48c", 1, 'opacity="0.8"'))
    for x in range(10, W, 36):
        g.append(shape(f"M{x},{Y(40)} Q{x + 4},{Y(70)} {x + 10},{Y(84)} Q{x + 8},{Y(64)} {x + 14},{Y(40)} Z",
                       LEAF_D if x % 3 else LEAF, 1, 'opacity="0.8"'))
    for x, c in ((60, ROSE), (110, "#f2c14e"), (520, "#9fd0ff"), (570, ROSE), (1130, "#f2c14e"), (1560, ROSE)):
        g.append(flower(x, 150, c))
    return svg(W, H, "".join(g))


# ---------------------------------------------------------------------------
# Background: the stepmother's room
# ---------------------------------------------------------------------------

def room():
    g = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gPaper)"/>']
    for x in range(20, W, 40):
        for y in range(30, Y(GROUND + 60), 46):
            off = 20 if (y // 46) % 2 else 0
            g.append(shape(pr.star(x + off, y, 5, 2.2, 4), "#c7b6e0", 0, 'opacity="0.7"'))
    # the ceiling: the room ends in its beams, not in sky
    g.append(rect(-4, -4, W + 8, 28, "url(#gOak)", 2.4))
    g.append(rect(-4, 22, W + 8, 8, "#c68546", 1.6))
    for x in range(100, W, 200):
        g.append(rect(x - 14, -4, 28, 34, "#a4652f", 1.6, 2))
    # wainscot and skirting
    g.append(rect(-4, Y(GROUND + 60), W + 8, 60, "url(#gOak)", 2.4))
    for x in range(20, W, 80):
        g.append(rect(x, Y(GROUND + 50), 60, 40, "#c68546", 1.2, 3, 'opacity="0.8"'))
    # level one's windows, their sills 250 points up
    for wx in (560, 1000):
        g.append(at(l1.window(wx, 0, 110, 110), 0, -(l1.H - H) - 250))
    # a portrait of the stepmother, a mirror and a hanging lamp
    g.append(l1.picture_frame(740, Y(400), 80, 96, "#f7d9e8"))
    g.append(ellipse(780, Y(352), 20, 26, "#8e5cb4", 0))
    g.append(circle(780, Y(378), 12, "#f8d5b8", 0))
    g.append(line(f"M300,30 L300,{Y(420)}", INK, 2))
    g.append(circle(300, 31, 4, "#6f7d88", 1.4))
    g.append(shape(f"M276,{Y(420)} L324,{Y(420)} L312,{Y(390)} L288,{Y(390)} Z", "url(#gGold)", 2))
    g.append(circle(300, Y(386), 8, "#fff6b0", 1.4))
    # a plant by the entrance
    g.append(rect(232, Y(GROUND + 44), 40, 44, "#d9674f", 2, 4))
    for dx in (-18, -6, 6, 18):
        g.append(shape(f"M252,{Y(GROUND + 44)} Q{252 + dx * 2},{Y(GROUND + 90)} {252 + dx * 2.6},{Y(GROUND + 120)} "
                       f"Q{252 + dx},{Y(GROUND + 80)} 252,{Y(GROUND + 44)} Z", LEAF, 1.4))
    # the bed and the dressing table where the jewelry is put down
    g.append(bed_drawing(BED_X, Y(GROUND)))
    tx = TABLE_X
    g.append(rect(tx - 40, Y(GROUND + 56), 80, 56, "url(#gOak)", 2.2, 4))
    g.append(rect(tx - 46, Y(GROUND + 62), 92, 10, "#a2622f", 2))
    g.append(rect(tx - 30, Y(GROUND + 46), 60, 18, "#e3b47a", 1.4, 3))
    g.append(circle(tx, Y(GROUND + 37), 3, "url(#gGold)", 1.2))
    g.append(ellipse(tx, Y(GROUND + 130), 26, 36, "url(#gGold)", 2.4))
    g.append(ellipse(tx, Y(GROUND + 130), 19, 29, "#cfe8f2", 1.6))
    g.append(rect(tx - 4, Y(GROUND + 96), 8, 34, "url(#gGold)", 1.4))
    # the bath corner behind the screen
    g.append(rect(1400, Y(GROUND + 250), 196, 250, "#cfe8f2", 2.2))
    for x in range(1400, 1596, 28):
        for y in range(Y(GROUND + 250), Y(GROUND), 28):
            g.append(f'<rect x="{x + 1}" y="{y + 1}" width="26" height="26" fill="none" stroke="#a9c9d6" stroke-width="1.2"/>')
    g.append(line(f"M1500,{Y(GROUND + 250)} L1500,{Y(GROUND + 212)} L1470,{Y(GROUND + 212)}", "#6f7d88", 4))
    g.append(shape(f"M1450,{Y(GROUND + 212)} L1490,{Y(GROUND + 212)} L1484,{Y(GROUND + 200)} L1456,{Y(GROUND + 200)} Z",
                   "url(#gSteel)", 1.6))
    g.append(shape(f"M1420,{Y(GROUND + 60)} L1580,{Y(GROUND + 60)} Q1576,{Y(GROUND + 4)} 1540,{Y(GROUND + 4)} "
                   f"L1460,{Y(GROUND + 4)} Q1424,{Y(GROUND + 4)} 1420,{Y(GROUND + 60)} Z", "#ffffff", 2.4))
    # floor
    g.append(f'<rect x="0" y="{Y(GROUND)}" width="{W}" height="{GROUND}" fill="url(#gFloor)"/>')
    for x in range(0, W, 90):
        g.append(line(f"M{x},{Y(GROUND)} L{x + 20},{H}", "#7b4526", 1.2, 'opacity="0.6"'))
    g.append(line(f"M0,{Y(GROUND)} L{W},{Y(GROUND)}", INK, 2.4))
    # a rug where the key lies
    g.append(ellipse(KEY_X, Y(GROUND - 10), 110, 14, "#5a7fd6", 2))
    g.append(ellipse(KEY_X, Y(GROUND - 10), 84, 9, "#9fd0ff", 1.4))
    return svg(W, H, "".join(g))


# ---------------------------------------------------------------------------

def write(folder, name, text):
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def frame(name, w, h, body, sel=True):
    write(SHEET, name, svg(w, h, body))
    if sel:
        write(SHEET, name + "_sel", svg(w, h, glowing(body)))


def main():
    os.makedirs(SHEET, exist_ok=True)
    os.makedirs(PICTURES, exist_ok=True)
    for old in os.listdir(SHEET):
        if old.endswith(".svg"):
            os.remove(os.path.join(SHEET, old))

    frame("grass", 172, 132, at(bush(160, 120), 6, 8))
    write(SHEET, "grass_hide", svg(172, 132, at(bush(160, 120, rustle=True), 6, 8)))
    frame("cage", 112, 110, at(cage(), 6, 6))
    write(SHEET, "cage_open", svg(112, 110, at(cage(True), 6, 4)))
    # the door and the bed are painted in the backgrounds; their glows lie on top
    write(SHEET, "door_sel", svg(124, 198, glowing(at(house_door(), 6, 6))))
    frame("chest", 172, 164, at(l1.chest(), 8, 8, 1.3))
    write(SHEET, "chest_open", svg(172, 164, at(l1.chest(True), 8, 8, 1.3)))
    write(SHEET, "bed_sel", svg(272, 260, glowing(bed_drawing(136, 252))))
    frame("jewelry", 76, 60, at(jewelry(), 6, 6))
    write(SHEET, "level2_fruit", svg(44, 48, at(fruit(), 4, 4)))
    write(SHEET, "screen_open", svg(96, 212, at(screen_open(), 6, 6)))
    write(SHEET, "screen", svg(212, 252, at(screen_closed(), 6, 6)))

    write(PICTURES, "bkg2", garden())
    write(PICTURES, "bkg2_2", room())
    return 0


if __name__ == "__main__":
    sys.exit(main())
