#!/usr/bin/env python3
"""Writes the SVG drawings of level eight: its sheet level8/level8res and the
loose pictures under level8/ (the four backgrounds and the chained dragon).

Run from the repository root:  python3 tools/art/level8.py
The output is committed, so the asset build needs only the rasteriser.

World points, y up in the game (y down in SVG), every room 1600 x 960.
The castle hall: gallery at y 440 (section 1), floor at y 110 (section 2).
The corridors: upper floor at y 650, the two cellars at y 110 split by the
wall x 823 .. 904.  The gear hall: gallery at y 680, floor at y 110 with the
fire pit x 270 .. 770.  The maze: the board x 171 .. 1366, y 147 .. 864 of
3 x 5 cells of 239, floors 10 above each cell's bottom.
Keep them in step with assets/layout/layout/level8.ini.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publicres as pr  # noqa: E402
import cast  # noqa: E402
from publicres import INK, f, shape, circle, ellipse, plain, sparkle  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level8", "level8res")
PICTURES = os.path.join("assets", "art", "pictures", "level8")

W, H = 1600, 960
HALL_UP, HALL_LOW = 440, 110
COR_UP, COR_LOW = 650, 110
GEAR_UP, GEAR_LOW = 680, 110
PIT = (270, 770)
CELL = 239
BOARD_X, BOARD_Y = 171, 147

EXTRA_DEFS = """<defs>
<linearGradient id="gTower" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a2147"/><stop offset="1" stop-color="#4b3d6e"/></linearGradient>
<linearGradient id="gCorr" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a3346"/><stop offset="1" stop-color="#5c5366"/></linearGradient>
<linearGradient id="gForge" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2e2326"/><stop offset="1" stop-color="#6a3a2a"/></linearGradient>
<linearGradient id="gMaze" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1f2a3a"/><stop offset="1" stop-color="#3c4f63"/></linearGradient>
<linearGradient id="gStone8" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a69cb8"/><stop offset="1" stop-color="#6f6588"/></linearGradient>
<linearGradient id="gIron" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#9aa3ad"/><stop offset="0.5" stop-color="#5f6873"/><stop offset="1" stop-color="#3a414a"/></linearGradient>
<linearGradient id="gBrass" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffe08a"/><stop offset="0.5" stop-color="#d9a232"/><stop offset="1" stop-color="#8e6214"/></linearGradient>
<linearGradient id="gCopper" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f3b58a"/><stop offset="0.5" stop-color="#c0703d"/><stop offset="1" stop-color="#7a3f1c"/></linearGradient>
<linearGradient id="gPlank" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c98a4f"/><stop offset="1" stop-color="#7e4a22"/></linearGradient>
<linearGradient id="gVine" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#3f8f3a"/><stop offset="1" stop-color="#74c45a"/></linearGradient>
<linearGradient id="gScale" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#8fd27a"/><stop offset="0.5" stop-color="#3f9a4a"/><stop offset="1" stop-color="#1f5e32"/></linearGradient>
<linearGradient id="gBelly" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff1b0"/><stop offset="1" stop-color="#e8c060"/></linearGradient>
<linearGradient id="gWing" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c66a8a"/><stop offset="1" stop-color="#7a2f58"/></linearGradient>
<radialGradient id="gFlame" cx="0.5" cy="0.8" r="0.8"><stop offset="0" stop-color="#fff6b0"/><stop offset="0.4" stop-color="#ffb13a"/><stop offset="1" stop-color="#e0401a"/></radialGradient>
<radialGradient id="gBoom" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#ffe066"/><stop offset="0.7" stop-color="#ff8a2a"/><stop offset="1" stop-color="#c0301a" stop-opacity="0"/></radialGradient>
<radialGradient id="gEmber" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffcf5a" stop-opacity="0.8"/><stop offset="1" stop-color="#ff6a1a" stop-opacity="0"/></radialGradient>
<filter id="fGlow8" x="-20%" y="-20%" width="140%" height="140%"><feMorphology in="SourceAlpha" operator="dilate" radius="3" result="d"/><feGaussianBlur in="d" stdDeviation="2.2" result="b"/><feFlood flood-color="#ffe35a"/><feComposite in2="b" operator="in" result="g"/><feMerge><feMergeNode in="g"/><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge></filter>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{EXTRA_DEFS}\n{body}\n</svg>\n')


def glowing(body):
    return f'<g filter="url(#fGlow8)">{body}</g>'


def line(d, color, width, extra=""):
    return plain(d, "none", f'stroke="{color}" stroke-width="{f(width)}" stroke-linecap="round" '
                            f'stroke-linejoin="round" fill="none" {extra}')


def rect(x, y, w, h, fill, sw=pr.SW, rx=0, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{f(sw)}" {extra}/>')


def Y(wy):
    return H - wy


def g(body, transform):
    return f'<g transform="{transform}">{body}</g>'


# ---------------------------------------------------------------------------
# Sheet frames
# ---------------------------------------------------------------------------

def gear(outer, inner, teeth, fill):
    """A toothed wheel centred in a square frame of 2 * outer + 8."""
    c = outer + 4
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = outer if k % 4 in (1, 2) else inner + (outer - inner) * 0.25
        pts.append(f"{f(c + r * math.cos(a))},{f(c + r * math.sin(a))}")
    out = [shape("M" + " L".join(pts) + " Z", fill, 2.2)]
    out.append(circle(c, c, inner * 0.72, "none", 2, 'opacity="0.6"'))
    for k in range(5):
        a = 2 * math.pi * k / 5
        out.append(line(f"M{f(c)},{f(c)} L{f(c + inner * 0.7 * math.cos(a))},{f(c + inner * 0.7 * math.sin(a))}",
                        INK, 5))
    out.append(circle(c, c, inner * 0.28, "url(#gIron)", 2))
    out.append(line(f"M{f(c - inner * 0.5)},{f(c - inner * 0.55)} Q{f(c)},{f(c - inner * 0.85)} "
                    f"{f(c + inner * 0.5)},{f(c - inner * 0.55)}", "#fff6c0", 2, 'opacity="0.6"'))
    return "".join(out)


def axle(drive):
    """A peg in the wall (frame 40 x 40); the drives have a red hub and a mark
    that shows them turning."""
    out = [circle(20, 20, 16, "url(#gIron)", 2)]
    if drive:
        out.append(circle(20, 20, 10, "#d8453a", 1.8))
        out.append(line("M20,6 L20,14", "#fff6c0", 3))
    else:
        out.append(circle(20, 20, 6, "#3a414a", 1.4))
    return "".join(out)


def ground():
    """The moving bridge over the fire (frame 500 x 36)."""
    out = [rect(2, 4, 496, 28, "url(#gPlank)", 2.2, 4)]
    for x in range(40, 500, 60):
        out.append(line(f"M{x},6 L{x},30", INK, 1.4, 'opacity="0.6"'))
    out.append(line("M8,8 L490,8", "#f2c08a", 2, 'opacity="0.7"'))
    for x in (30, 250, 470):
        out.append(rect(x - 10, 10, 20, 16, "url(#gIron)", 1.4, 2))
    return "".join(out)


def block(kind):
    """A maze block (frame 239 x 239): stone all round, corridors cut out to
    the open sides. Kind 5 hides spikes in its floor."""
    up, down, right, left = {
        1: (0, 0, 1, 0), 2: (0, 1, 1, 0), 3: (0, 0, 0, 1), 4: (1, 0, 0, 1),
        5: (0, 0, 1, 1), 6: (0, 0, 1, 1), 7: (0, 1, 0, 1), 8: (1, 0, 1, 0),
    }[kind]
    s = CELL
    out = [rect(1, 1, s - 2, s - 2, "url(#gStone8)", 2.4, 6)]
    for x, y in ((30, 40), (150, 30), (60, 200), (190, 190), (110, 120)):
        out.append(ellipse(x, y, 14, 7, "#8b80a8", 1, 'opacity="0.6"'))
    hall = "#2a2440"
    # the corridor: a room 150 high standing on the floor, 10 above the bottom
    top, bottom = 60, s - 10
    x0, x1 = 40, s - 40
    if left:
        x0 = 0
    if right:
        x1 = s
    out.append(f'<rect x="{f(x0)}" y="{f(top)}" width="{f(x1 - x0)}" height="{f(bottom - top)}" fill="{hall}"/>')
    if up:
        out.append(f'<rect x="80" y="0" width="80" height="{top + 2}" fill="{hall}"/>')
    if down:
        out.append(f'<rect x="80" y="{bottom - 2}" width="80" height="12" fill="{hall}"/>')
    out.append(line(f"M{f(x0)},{f(bottom)} L{f(x1)},{f(bottom)}", "#b9a27a", 4))
    if kind == 5:
        for x in range(60, 190, 22):
            out.append(shape(f"M{x - 9},{bottom} L{x},{bottom - 26} L{x + 9},{bottom} Z", "url(#gSteel)", 1.4))
        out.append(circle(120, 110, 14, "#e2436e", 1.6, 'opacity="0.8"'))
    if kind in (6, 7):
        out.append(ellipse(120, 100, 18, 12, "url(#gEmber)", 0))
    return "".join(out)


def ladder():
    """The ladder of the climbing blocks (frame 64 x 218, bottom on the floor)."""
    out = [line("M12,4 L12,214", INK, 7), line("M52,4 L52,214", INK, 7),
           line("M12,4 L12,214", "#c98a4f", 4), line("M52,4 L52,214", "#c98a4f", 4)]
    for y in range(20, 214, 28):
        out.append(line(f"M12,{y} L52,{y}", INK, 6))
        out.append(line(f"M12,{y} L52,{y}", "#e0a86a", 3))
    return "".join(out)


def cirrus():
    """The vine from the gallery down to the hall floor (frame 90 x 360)."""
    out = [line("M45,0 Q20,90 50,180 Q80,270 44,360", INK, 10), line("M45,0 Q20,90 50,180 Q80,270 44,360", "url(#gVine)", 6)]
    for k, (x, y) in enumerate(((34, 40), (40, 110), (62, 170), (68, 240), (56, 300), (40, 340))):
        side = -1 if k % 2 else 1
        out.append(shape(f"M{x},{y} q{side * 22},-14 {side * 30},4 q{-side * 14},12 {-side * 30},-4 Z", "#5cb04a", 1.6))
    return "".join(out)


def sword():
    return g(pr.icon_sword(), "translate(4,4) scale(1.3)")


def bomb(lit=False):
    body = g(pr.icon_bomb(), "translate(4,4) scale(1.2)")
    if lit:
        body += sparkle(62, 12, 9, "#ffd23a")
    return body


def door_iron(broken=False):
    """The iron door of the gear hall (frame 130 x 210, bottom = floor)."""
    if broken:
        out = [shape("M6,206 L6,150 L24,120 L14,90 L30,70 L30,206 Z", "url(#gIron)", 2),
               shape("M124,206 L124,60 L104,90 L112,120 L98,150 L100,206 Z", "url(#gIron)", 2),
               rect(30, 40, 70, 166, "#1a1420", 0)]
        for x, y in ((40, 196), (70, 200), (92, 194)):
            out.append(shape(f"M{x},{y} l10,-8 l8,10 Z", "#5f6873", 1.2))
        return "".join(out)
    out = [shape("M6,206 L6,40 Q65,0 124,40 L124,206 Z", "url(#gIron)", 2.4)]
    for y in (70, 120, 170):
        out.append(line(f"M8,{y} L122,{y}", INK, 4))
        for x in (20, 45, 85, 110):
            out.append(circle(x, y, 3, "#c9d0d8", 1))
    out.append(circle(100, 140, 8, "none", 3))
    return "".join(out)


def cage(open_=False):
    """The prince's hanging cage (frame 180 x 250, bottom at the cage floor,
    its chain to the top)."""
    out = [line("M90,0 L90,40", INK, 5), line("M90,0 L90,40", "#c9d0d8", 2.6)]
    out.append(shape("M20,100 Q20,44 90,40 Q160,44 160,100 Z", "url(#gGold)", 2.2))
    out.append(rect(12, 236, 156, 12, "url(#gGold)", 2, 3))
    for x in range(26, 166, 20):
        if open_ and 56 <= x <= 126:
            continue
        out.append(line(f"M{x},96 L{x},236", INK, 5))
        out.append(line(f"M{x},96 L{x},236", "#f4c431", 2.6))
    if open_:
        out.append(line("M126,100 L170,112 L170,228 L126,236", INK, 5))
        out.append(line("M126,100 L170,112 L170,228 L126,236", "#f4c431", 2.6))
    else:
        out.append(rect(80, 160, 20, 18, "url(#gGold)", 1.8, 3))
    return "".join(out)


def flames(k, w, h, n):
    """A row of tongues of fire, flickering with k."""
    out = [ellipse(w / 2, h - 10, w / 2 - 4, 14, "url(#gEmber)", 0)]
    for i in range(n):
        x = (i + 0.5) * w / n
        tall = h * (0.55 + 0.35 * abs(math.sin(i * 1.7 + k * 1.3)))
        sway = 10 * math.sin(i + k * 2.1)
        half = w / n * 0.6
        d = (f"M{f(x - half)},{f(h - 6)} Q{f(x - half * 0.8)},{f(h - tall * 0.5)} {f(x + sway)},{f(h - tall)} "
             f"Q{f(x + half * 0.8)},{f(h - tall * 0.5)} {f(x + half)},{f(h - 6)} Z")
        out.append(shape(d, "url(#gFlame)", 1.6))
    return "".join(out)


def boom(k):
    """The bomb going off (frames 240 x 240)."""
    r = 30 + k * 20
    out = [circle(120, 120, r, "url(#gBoom)", 0)]
    for i in range(10):
        a = 2 * math.pi * i / 10 + k
        out.append(line(f"M{f(120 + r * 0.6 * math.cos(a))},{f(120 + r * 0.6 * math.sin(a))} "
                        f"L{f(120 + (r + 14) * math.cos(a))},{f(120 + (r + 14) * math.sin(a))}", "#fff3a0", 4))
    if k >= 3:
        for i in range(6):
            a = 2 * math.pi * i / 6 + 0.4
            out.append(circle(120 + (r - 10) * math.cos(a), 120 + (r - 10) * math.sin(a), 14, "#6b6f7a", 0,
                              'opacity="0.6"'))
    return "".join(out)


def breath(k):
    """The dragon's fire sweeping the gallery (frames 760 x 300)."""
    w, h = 760, 300
    reach = 0.4 + 0.12 * k
    out = []
    for i in range(7):
        x0 = w - 40
        x1 = w - w * reach * (0.7 + 0.3 * math.sin(i + k))
        y = 60 + i * 30
        out.append(shape(f"M{f(x0)},{f(y)} Q{f((x0 + x1) / 2)},{f(y - 40)} {f(x1)},{f(y + 10)} "
                         f"Q{f((x0 + x1) / 2)},{f(y + 40)} {f(x0)},{f(y + 20)} Z", "url(#gFlame)", 1.4))
    return "".join(out)


def dragon_body(wing=0.0, chained=False):
    """The green dragon facing left (frame 420 x 300, feet on y 290)."""
    out = [ellipse(220, 292, 130, 8, INK, 0, 'opacity="0.2"')]
    # tail
    out.append(shape("M300,220 Q390,230 400,160 Q410,120 380,110 Q400,150 370,180 Q340,205 290,190 Z",
                     "url(#gScale)", 2.2))
    # far wing
    wy = 40 - 30 * wing
    out.append(shape(f"M230,150 L300,{f(wy)} L330,{f(wy + 40)} L360,{f(wy + 30)} L330,170 Z", "url(#gWing)", 2))
    # legs
    for x in (180, 270):
        out.append(shape(f"M{x - 20},230 L{x - 24},288 L{x + 16},288 L{x + 16},230 Z", "url(#gScale)", 2))
    # body
    out.append(ellipse(230, 200, 100, 62, "url(#gScale)", 2.4))
    out.append(shape("M150,220 Q230,270 310,222 Q230,250 150,220 Z", "url(#gBelly)", 1.6))
    # neck and head
    out.append(shape("M150,190 Q110,150 100,100 L140,90 Q150,140 190,170 Z", "url(#gScale)", 2.2))
    out.append(shape("M40,100 Q46,64 100,60 Q150,62 150,96 Q140,124 96,124 L44,118 Q30,112 40,100 Z",
                     "url(#gScale)", 2.4))
    out.append(shape("M106,62 L118,30 L126,64 Z", "url(#gBelly)", 1.6))
    out.append(shape("M128,66 L146,40 L146,74 Z", "url(#gBelly)", 1.6))
    out.append(circle(96, 84, 8, "#ffffff", 1.6))
    out.append(circle(93, 84, 4, INK, 0))
    out.append(circle(52, 98, 3, INK, 0))
    out.append(line("M44,114 Q70,118 96,116", INK, 2))
    # near wing
    out.append(shape(f"M200,150 L250,{f(wy - 20)} L280,{f(wy + 30)} L320,{f(wy + 20)} L290,170 Z", "url(#gWing)", 2.2))
    for x in range(170, 300, 28):
        out.append(shape(f"M{x},150 l10,-18 l10,18 Z", "url(#gBelly)", 1.2))
    if chained:
        out.append(rect(132, 160, 36, 16, "url(#gIron)", 1.8, 6))
        for k in range(6):
            cx, cy = 176 + k * 36, 262 - k * 2
            out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="14" ry="8" fill="none" stroke="{INK}" stroke-width="5"/>')
            out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="14" ry="8" fill="none" stroke="#c9d0d8" stroke-width="2"/>')
    return "".join(out)


def prince_attack(k):
    """The prince shaking the bars, arm up and down."""
    return cast.prince(bob=(0, 1.5, 0.5, 1.5)[k], cape=k, arm=(150, 100, 150, 100)[k])


# ---------------------------------------------------------------------------
# Backgrounds
# ---------------------------------------------------------------------------

def bricks(x0, y0, x1, y1, fill, step=60):
    out = [f'<rect x="{f(x0)}" y="{f(y0)}" width="{f(x1 - x0)}" height="{f(y1 - y0)}" fill="{fill}"/>']
    row = 0
    for y in range(int(y0) + 30, int(y1), 40):
        off = (row % 2) * step / 2
        out.append(line(f"M{f(x0)},{y} L{f(x1)},{y}", "#000000", 1.2, 'opacity="0.18"'))
        for x in range(int(x0 + off), int(x1), step):
            out.append(line(f"M{x},{y} L{x},{y + 40}", "#000000", 1.2, 'opacity="0.14"'))
        row += 1
    return "".join(out)


def floor_band(x0, x1, wy, depth, fill="url(#gStone8)"):
    return (rect(x0, Y(wy), x1 - x0, depth, fill, 2.4)
            + line(f"M{f(x0)},{f(Y(wy) + 3)} L{f(x1)},{f(Y(wy) + 3)}", "#e0d6f0", 2, 'opacity="0.6"'))


def window(cx, wy, w=90, h=150):
    top = Y(wy + h)
    return (shape(f"M{f(cx - w / 2)},{f(Y(wy))} L{f(cx - w / 2)},{f(top + w / 2)} "
                  f"A{f(w / 2)},{f(w / 2)} 0 0 1 {f(cx + w / 2)},{f(top + w / 2)} L{f(cx + w / 2)},{f(Y(wy))} Z",
                  "#1b2350", 3)
            + sparkle(cx - 14, top + 50, 5) + sparkle(cx + 12, top + 90, 4))


def torch(x, wy):
    return (rect(x - 6, Y(wy) - 10, 12, 40, "url(#gBronze)", 1.6, 2)
            + g(flames(1, 40, 50, 2), f"translate({x - 20},{Y(wy) - 58})"))


def hall():
    out = [bricks(0, 0, W, H, "url(#gTower)")]
    for x in (140, 460, 1120, 1480):
        out.append(window(x, 620))
    for x in (380, 760, 1500):
        out.append(torch(x, 260))
        out.append(torch(x, 600))
    # the gallery across the whole hall, its rail, and the floor below
    out.append(floor_band(0, W, HALL_UP, 34))
    for x in range(20, W, 40):
        out.append(line(f"M{x},{Y(HALL_UP) + 34} L{x},{Y(HALL_UP) + 60}", INK, 3, 'opacity="0.5"'))
    out.append(floor_band(0, W, HALL_LOW, HALL_LOW))
    # a hook for the cage
    out.append(line(f"M1340,0 L1340,{Y(760)}", INK, 5))
    return svg(W, H, "".join(out))


def corridors():
    out = [bricks(0, 0, W, H, "url(#gCorr)")]
    out.append(floor_band(0, W, COR_UP, 40))
    # the wall between the two cellars
    out.append(rect(823, Y(COR_UP) + 40, 81, Y(COR_LOW) - Y(COR_UP) - 40, "url(#gStone8)", 2.4))
    out.append(floor_band(0, W, COR_LOW, COR_LOW))
    for x in (300, 1000, 1400):
        out.append(torch(x, 780))
    for x in (160, 640, 1050, 1350):
        out.append(torch(x, 300))
    # the passage to the gear hall: an opening in the right wall, lit by
    # the fire beyond, with the edge of a gear in it
    top = COR_LOW + 230
    out.append(shape(f"M1500,{Y(COR_LOW)} L1500,{Y(top - 40)} Q1500,{Y(top + 20)} 1560,{Y(top + 20)} "
                     f"L1600,{Y(top + 20)} L1600,{Y(COR_LOW)} Z", "url(#gStone8)", 2.6))
    out.append(shape(f"M1522,{Y(COR_LOW)} L1522,{Y(top - 40)} Q1522,{Y(top)} 1566,{Y(top)} "
                     f"L1600,{Y(top)} L1600,{Y(COR_LOW)} Z", "#2a1a12", 2))
    out.append(f'<rect x="1522" y="{Y(top)}" width="78" height="{top - COR_LOW}" fill="url(#gEmber)"/>')
    out.append(f'<g transform="translate(1556,{Y(COR_LOW + 170)}) scale(0.5)" opacity="0.85">'
               + gear(70, 52, 10, "#b8773c") + "</g>")
    out.append(shape(f"M1522,{Y(COR_LOW)} L1600,{Y(COR_LOW)} L1600,{Y(COR_LOW) + 6} L1522,{Y(COR_LOW) + 6} Z",
                     "#ffb347", 0, 'opacity="0.7"'))
    return svg(W, H, "".join(out))


def gear_hall():
    out = [bricks(0, 0, W, H, "url(#gForge)")]
    out.append(floor_band(100, 1020, GEAR_UP, 36))
    out.append(floor_band(0, PIT[0], GEAR_LOW, GEAR_LOW))
    out.append(floor_band(PIT[1], W, GEAR_LOW, GEAR_LOW))
    # the pit, glowing from below
    out.append(f'<rect x="{PIT[0]}" y="{Y(GEAR_LOW)}" width="{PIT[1] - PIT[0]}" height="{GEAR_LOW}" fill="#2a0e08"/>')
    out.append(f'<ellipse cx="{(PIT[0] + PIT[1]) / 2}" cy="{Y(30)}" rx="260" ry="60" fill="url(#gEmber)"/>')
    # the dragon's niche behind the iron door
    out.append(rect(1080, Y(520), 480, 410, "#231a1e", 2))
    out.append(circle(1110, Y(160), 12, "none", 4))
    for x in (60, 700):
        out.append(torch(x, 560))
    return svg(W, H, "".join(out))


def maze():
    out = [bricks(0, 0, W, H, "url(#gMaze)")]
    # the board's frame and its empty sockets
    out.append(rect(BOARD_X - 8, Y(BOARD_Y + 3 * CELL) - 8, 5 * CELL + 16, 3 * CELL + 16, "#141a24", 3, 8))
    for r in range(3):
        for c in range(5):
            out.append(rect(BOARD_X + c * CELL + 4, Y(BOARD_Y + (r + 1) * CELL) + 4, CELL - 8, CELL - 8,
                            "#0c1018", 1, 4))
    # the ledges in and out
    out.append(floor_band(60, BOARD_X, BOARD_Y + 2 * CELL + 10, 30))
    out.append(floor_band(BOARD_X + 5 * CELL, 1480, BOARD_Y + 10, 30))
    out.append(floor_band(0, W, 100, 100))
    return svg(W, H, "".join(out))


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
    for folder in (SHEET, PICTURES):
        for old in os.listdir(folder):
            if old.endswith(".svg"):
                os.remove(os.path.join(folder, old))

    write(SHEET, "axle1", svg(40, 40, axle(False)))
    write(SHEET, "axle2", svg(40, 40, axle(True)))
    write(SHEET, "gear0", svg(104, 104, gear(48, 38, 10, "url(#gCopper)")))
    write(SHEET, "gear1", svg(168, 168, gear(80, 65, 16, "url(#gBrass)")))
    write(SHEET, "ground", svg(500, 36, ground()))
    for kind in range(1, 9):
        write(SHEET, f"level8_block_{kind}", svg(CELL, CELL, block(kind)))
    write(SHEET, "level8_ladder", svg(64, 218, ladder()))
    frame("cirrus", 90, 360, cirrus())
    frame("sword", 82, 82, sword())
    frame("bomb", 82, 82, bomb())
    write(SHEET, "bomb2", svg(82, 82, bomb(True)))
    frame("doorIron", 130, 210, door_iron())
    write(SHEET, "doorIron_broken", svg(130, 210, door_iron(True)))
    frame("cage2", 180, 250, cage())
    write(SHEET, "cage2_open", svg(180, 250, cage(True)))
    for k in range(4):
        write(SHEET, f"level8_fire_{k + 1}", svg(500, 120, flames(k, 500, 120, 9)))
        write(SHEET, f"level8_dragon_{k + 1}", svg(420, 300, dragon_body(math.sin(k * math.pi / 2))))
        write(SHEET, f"level8_prince_attack_{k + 1}", cast.svg(cast.PW, cast.PH, prince_attack(k)))
    for k in range(6):
        write(SHEET, f"level8_boom_{k + 1}", svg(240, 240, boom(k)))
        write(SHEET, f"level8_breath_{k + 1}", svg(760, 300, breath(k)))
    frame("sword_btn", 70, 70, circle(35, 35, 31, "url(#gBadge)", 2.4) + g(pr.icon_sword(), "translate(7,7)"))

    write(PICTURES, "bkg8", hall())
    write(PICTURES, "bkg8_2", corridors())
    write(PICTURES, "bkg8_3", gear_hall())
    write(PICTURES, "bkg8_4", maze())
    write(PICTURES, "dragon", svg(420, 300, dragon_body(0.0, chained=True)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
