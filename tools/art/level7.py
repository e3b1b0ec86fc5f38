#!/usr/bin/env python3
"""Writes the SVG drawings of level seven: its sheet level7/level7res and the
two background pictures level7/bkg7 (the house) and level7/bkg7_2 (the
castle with its pulley lift).

Run from the repository root:  python3 tools/art/level7.py
The output is committed, so the asset build needs only the rasteriser.

Both worlds are 1600 x 1000 points (y up in the game, y down in SVG).
  house:  ground floor y 110, first floor y 470, top floor y 780 from
          x 560 rightwards; ladders at x 200 (1-2) and x 1350 (2-3)
  castle: bottom room y 100 (under everything), lower floor y 404 from the
          left wall to x 1160 (the stair well beyond it opens on the bottom
          room), upper floor y 654 from x 767 to x 1110; the lift's wheels
          at x 398 and x 697, y 840; its ropes hang from y 812
Keep them in step with assets/layout/layout/level7.ini.  The trays rest
with their tops at y 500 (low) and y 750 (high); a tray is 140 x 108 and
its floor boards lie 12 points above its bottom, at the floor lines.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publicres as pr  # noqa: E402
import level1 as l1  # noqa: E402
from publicres import INK, f, limb, shape, circle, ellipse, plain  # noqa: E402
from level1 import line, rect, glowing  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level7", "level7res")
PICTURES = os.path.join("assets", "art", "pictures", "level7")

W, H = 1600, 1000
GROUND, FIRST, TOP, TOP_FROM = 110, 470, 780, 560
ROOM, LOWER, UPPER = 100, 404, 654
LOWER_TO, UPPER_FROM, UPPER_TO = 1160, 767, 1110
WHEEL_Y = 840
TRAY_W, TRAY_H = 140, 108

EXTRA_DEFS = """<defs>
<linearGradient id="gCastle" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#cfc6d8"/><stop offset="1" stop-color="#a99fb8"/></linearGradient>
<linearGradient id="gVault" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8e86a0"/><stop offset="1" stop-color="#6d6580"/></linearGradient>
<linearGradient id="gRope" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#c9a46a"/><stop offset="0.5" stop-color="#efd29a"/><stop offset="1" stop-color="#a9844a"/></linearGradient>
<linearGradient id="gIron" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#9aa3ad"/><stop offset="1" stop-color="#4d5660"/></linearGradient>
<linearGradient id="gGlass" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#cdeefc"/><stop offset="1" stop-color="#8fcbea"/></linearGradient>
<linearGradient id="gCheese" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe27a"/><stop offset="1" stop-color="#f0b52e"/></linearGradient>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{l1.EXTRA_DEFS}\n{EXTRA_DEFS}\n{body}\n</svg>\n')


def Y(wy):
    return H - wy


def g(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def shadow(cx, y, rx):
    return f'<ellipse cx="{f(cx)}" cy="{f(y)}" rx="{f(rx)}" ry="3" fill="{INK}" opacity="0.18"/>'


# ---------------------------------------------------------------------------
# The lift
# ---------------------------------------------------------------------------

def tray():
    """A wooden basket hung from four iron rods (140 x 108, floor boards 12
    above the bottom, the hook at the top centre)."""
    out = [line("M70,3 L12,58 M70,3 L128,58", "#4d5660", 3)]
    out.append(circle(70, 6, 5, "url(#gIron)", 1.8))
    out.append(shape("M4,58 L136,58 L130,96 L10,96 Z", "url(#gWood)", 2.4))
    for x in range(22, 130, 20):
        out.append(line(f"M{x},60 L{x - (x - 70) * 0.05},94", "#8a5226", 1.4, 'opacity="0.7"'))
    out.append(rect(2, 54, 136, 8, "url(#gOak)", 2, 3))
    out.append(rect(6, 94, 128, 10, "url(#gDark)", 2, 2))
    out.append(line("M10,66 L130,66", "#f2c58a", 1.6, 'opacity="0.5"'))
    return "".join(out)


def rope():
    """One hanging rope, 307 long at scale 1 (anchor at its top)."""
    out = [rect(1, 0, 6, 307, "url(#gRope)", 1.2)]
    for y in range(6, 307, 12):
        out.append(line(f"M2,{y} L6,{y + 6}", "#8a6a3a", 1, 'opacity="0.7"'))
    return "".join(out)


def rope_fixed():
    """The rope over both wheels and up to the beam (340 x 100)."""
    out = [plain("M20,80 Q20,30 60,26 L280,26 Q320,30 320,80", "none",
                 'stroke="#8a6a3a" stroke-width="9" fill="none" stroke-linecap="round"'),
           plain("M20,80 Q20,30 60,26 L280,26 Q320,30 320,80", "none",
                 'stroke="#efd29a" stroke-width="5" fill="none" stroke-linecap="round"')]
    for x in (110, 230):
        out.append(rect(x - 4, 0, 8, 28, "url(#gIron)", 1.6))
    return "".join(out)


def pulley():
    """A spoked iron wheel (64 x 64, turning about its centre)."""
    out = [circle(32, 32, 29, "url(#gIron)", 2.4), circle(32, 32, 22, "#6d7680", 1.6)]
    for k in range(6):
        out.append(g(rect(29, 12, 6, 20, "#b9c2cc", 1.2), f"rotate({k * 60} 32 32)"))
    out.append(circle(32, 32, 6, "url(#gGold)", 1.6))
    return "".join(out)


def lever(on):
    """The machine's lever on its box (70 x 96); down is off."""
    out = [rect(8, 50, 54, 44, "url(#gIron)", 2.2, 4)]
    out.append(circle(35, 72, 9, "#3a3f4a", 1.6))
    out.append(circle(35, 72, 4, "#ff6b4a" if not on else "#7be07b", 0))
    tip = (60, 14) if on else (10, 14)
    out.append(limb(35, 56, tip[0] - 25 + 25, tip[1], 6, "#6f7d88"))
    out.append(circle(tip[0], tip[1], 9, "#d9413a", 2))
    return "".join(out)


def door_switch(left):
    """A brass plate with a knob that slides right (open) or left (64 x 80)."""
    out = [rect(4, 4, 56, 72, "url(#gBronze)", 2.2, 8)]
    out.append(rect(14, 34, 36, 12, "#5e3619", 1.4, 6))
    out.append(circle(18 if left else 46, 40, 9, "url(#gGold)", 2))
    out.append(shape("M26,16 L38,16 L32,24 Z" if left else "M26,60 L38,60 L32,52 Z", "#fff2c0", 1.2))
    return "".join(out)


def wood_door(open_):
    """The wooden door before the stairs down (130 x 200)."""
    out = [shape("M4,200 L4,60 Q4,4 65,4 Q126,4 126,60 L126,200 Z", "url(#gStone)", 2.4)]
    if open_:
        out.append(shape("M16,200 L16,62 Q16,16 65,16 Q114,16 114,62 L114,200 Z", "#2a1a12", 2))
        for k in range(5):
            y = 110 + k * 18
            out.append(rect(30 + k * 6, y, 70 - k * 12, 8, "#5e3619", 1.2))
        out.append(shape("M16,200 L16,62 L0,70 L0,200 Z", "url(#gOak)", 2))
    else:
        out.append(shape("M16,200 L16,62 Q16,16 65,16 Q114,16 114,62 L114,200 Z", "url(#gOak)", 2.2))
        for x in (40, 65, 90):
            out.append(line(f"M{x},{22 if x == 65 else 28} L{x},198", "#8a5226", 1.6))
        for y in (70, 160):
            out.append(rect(18, y - 5, 94, 10, "#4d5660", 1.4))
        out.append(rect(84, 110, 18, 26, "#4d5660", 1.6, 3))
    return "".join(out)


def exit_glow():
    """The open door lit while she stands at it."""
    return glowing(wood_door(True))


def shoe():
    """The lost glass shoe (76 x 52)."""
    out = [shadow(38, 48, 30)]
    out.append(shape("M8,40 Q6,22 22,20 Q40,18 52,30 Q62,36 70,36 Q72,46 62,46 L14,46 Q8,46 8,40 Z",
                     "url(#gGlass)", 2.2))
    out.append(shape("M56,38 L62,46 L58,50 L52,46 Z", "#8fcbea", 1.6))
    out.append(plain("M16,28 Q26,24 38,28", "none", 'stroke="#ffffff" stroke-width="2.6" fill="none" stroke-linecap="round"'))
    out.append(plain(pr.star(24, 14, 5, 2), "#fff8c0"))
    out.append(plain(pr.star(60, 22, 4, 1.6), "#fff8c0"))
    return "".join(out)


def plate_whole():
    """A white plate with a blue rim, seen a little from above (70 x 30)."""
    return "".join([ellipse(35, 16, 32, 12, "#ffffff", 2),
                    ellipse(35, 16, 26, 9, "none", 1.2, 'stroke-dasharray="3 2.2" style="stroke:#3f7fd0"'),
                    ellipse(35, 17, 15, 5, "#eef3fa", 1.2)])


def plate_stand():
    """The plate standing on a little shelf (84 x 70)."""
    out = [rect(2, 56, 80, 10, "url(#gOak)", 2, 2)]
    out.append(g(plate_whole(), "translate(42,30) rotate(-80) translate(-35,-16) scale(1)"))
    return "".join(out)


def plate_broke():
    """The plate in pieces on the floor (80 x 30)."""
    out = []
    for dx, rot in ((0, -12), (28, 20), (50, -5)):
        out.append(g(shape("M0,12 L14,2 L24,10 L16,20 Z", "#ffffff", 1.8), f"translate({8 + dx},4) rotate({rot} 12 10)"))
    out.append(line("M12,26 L20,24 M44,27 L52,25", "#3f7fd0", 1.4))
    return "".join(out)


def wood_pile():
    """Two planks lying on the floor (90 x 40)."""
    out = [shadow(45, 36, 40)]
    for y, dx in ((22, 0), (10, 8)):
        out.append(rect(6 + dx, y, 76, 12, "url(#gWood)", 2, 3))
        out.append(ellipse(82 + dx, y + 6, 3, 6, "#e8b680", 1.4))
        out.append(line(f"M{12 + dx},{y + 5} Q{40 + dx},{y + 3} {70 + dx},{y + 6}", "#8a5226", 1))
    return "".join(out)


def cheese_piece():
    """A wedge of cheese (44 x 30)."""
    out = [shape("M4,26 L40,26 L40,12 L8,8 Z", "url(#gCheese)", 2),
           shape("M8,8 L40,12 L34,4 Z", "#fff0a8", 1.6)]
    for cx, cy, r in ((16, 18, 3), (28, 20, 2.4), (34, 15, 1.8)):
        out.append(circle(cx, cy, r, "#e0a020", 0.8))
    return "".join(out)


def mouse_wish():
    """A thought bubble with the cheese in it, over the mouse at its hole
    (76 x 66, the trail of small rings running down to the right)."""
    out = [ellipse(36, 26, 33, 23, "#ffffff", 2.2),
           circle(56, 54, 5, "#ffffff", 1.8),
           circle(66, 62, 3, "#ffffff", 1.6)]
    out.append(g(cheese_piece(), "translate(14,11)"))
    return "".join(out)


def drop_icon():
    return g(pr.icon_plate(), "translate(0,-6)") + shape("M22,40 L34,40 L34,48 L40,48 L28,56 L16,48 L22,48 Z",
                                                          "#f3a33a", 1.4)


# ---------------------------------------------------------------------------
# Backgrounds
# ---------------------------------------------------------------------------

def floor_band(x0, x1, wy, thick=22, fill="url(#gFloor)"):
    return (rect(x0, Y(wy), x1 - x0, thick, fill, 2.2)
            + line(f"M{x0},{Y(wy)} L{x1},{Y(wy)}", INK, 2.4))


def shelf(x, wy, w):
    out = [rect(x - w / 2, Y(wy), w, 10, "url(#gOak)", 2, 2)]
    for s in (-1, 1):
        out.append(shape(f"M{x + s * (w / 2 - 14)},{Y(wy) + 10} L{x + s * (w / 2 - 14)},{Y(wy) + 30} "
                         f"L{x + s * (w / 2 - 34)},{Y(wy) + 10} Z", "url(#gOak)", 1.6))
    return "".join(out)


def house():
    out = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gWall1)"/>']
    # the roof space above the top floor
    out.append(f'<rect x="0" y="0" width="{W}" height="{Y(TOP) - 80}" fill="url(#gWall2)"/>')
    out.append(shape(f"M0,{Y(TOP) - 80} L{W},{Y(TOP) - 80} L{W},0 L0,0 Z", "url(#gWall2)", 0))
    for x in range(40, W, 160):
        out.append(line(f"M{x},0 L{x + 60},{Y(TOP) - 80}", "#c9a27c", 6, 'opacity="0.5"'))
    # wallpaper stripes of the two lower floors
    for x in range(0, W, 60):
        out.append(line(f"M{x},{Y(FIRST) + 22} L{x},{Y(GROUND)}", "#e9c994", 10, 'opacity="0.35"'))
    for wx, wy in ((500, 190), (900, 190), (640, 540), (1060, 540), (900, 840)):
        out.append(l1.window(wx, wy, 110, 120))
    # ground floor: a dresser, the front door at the far right
    out.append(rect(420, Y(GROUND + 90), 160, 90, "url(#gOak)", 2.2, 4))
    for k in range(3):
        out.append(rect(430, Y(GROUND + 84 - k * 28), 140, 24, "#c68546", 1.4, 3))
    out.append(rect(1480, Y(GROUND + 200), 100, 200, "url(#gDark)", 2.4, 4))
    out.append(circle(1496, Y(GROUND + 100), 5, "url(#gGold)", 1.4))
    # first floor: beds of the stepsisters and a rug
    for bx in (560, 1010):
        out.append(rect(bx, Y(FIRST + 70), 180, 50, "#e87b6a", 2.2, 8))
        out.append(rect(bx - 10, Y(FIRST + 110), 22, 110, "url(#gOak)", 2, 3))
        out.append(rect(bx + 168, Y(FIRST + 90), 22, 90, "url(#gOak)", 2, 3))
        out.append(ellipse(bx + 40, Y(FIRST + 74), 28, 12, "#fff6e4", 1.8))
    out.append(ellipse(860, Y(FIRST) - 6, 110, 10, "#9d7bc8", 1.6, 'opacity="0.8"'))
    # the shelf on the top floor that holds the plate
    out.append(shelf(800, TOP + 40, 120))
    out.append(rect(1100, Y(TOP + 120), 120, 120, "url(#gOak)", 2.2, 6))
    out.append(rect(1112, Y(TOP + 108), 96, 40, "#c68546", 1.4, 3))
    # floors: the top floor only on the right, its edge held by a bracket on
    # the back wall that ends well above her head, so that it never reads as
    # a wall across the first floor she walks along
    out.append(floor_band(0, W, GROUND, 110))
    out.append(floor_band(0, W, FIRST))
    out.append(floor_band(TOP_FROM, W, TOP))
    out.append(rect(TOP_FROM, Y(TOP) + 22, 20, 70, "url(#gOak)", 2))
    out.append(shape(f"M{TOP_FROM + 20},{Y(TOP) + 70} L{TOP_FROM + 20},{Y(TOP) + 92} "
                     f"L{TOP_FROM + 90},{Y(TOP) + 22} L{TOP_FROM + 68},{Y(TOP) + 22} Z", "url(#gOak)", 2))
    out.append(rect(TOP_FROM - 30, Y(TOP) - 40, 8, 40, "#8a5226", 1.4))
    out.append(line(f"M{TOP_FROM - 30},{Y(TOP) - 40} L{TOP_FROM},{Y(TOP) - 40}", "#8a5226", 4))
    # ladder holes in the floors
    for x, wy in ((200, FIRST), (1350, TOP)):
        out.append(rect(x - 46, Y(wy), 92, 22, "#5e3619", 2))
    return svg(W, H, "".join(out))


def stones(x0, y0, x1, y1, step=60):
    out = []
    for row, y in enumerate(range(int(y0), int(y1), 40)):
        out.append(line(f"M{x0},{y} L{x1},{y}", "#8e86a0", 1.4, 'opacity="0.6"'))
        off = 0 if row % 2 else step // 2
        for x in range(int(x0) + off, int(x1), step):
            out.append(line(f"M{x},{y} L{x},{min(y + 40, y1)}", "#8e86a0", 1.2, 'opacity="0.5"'))
    return "".join(out)


def castle():
    out = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gCastle)"/>']
    out.append(stones(0, 0, W, Y(ROOM)))
    # the bottom room is a darker vault; its right half rises to the stair well
    out.append(f'<rect x="0" y="{Y(LOWER) + 30}" width="{LOWER_TO}" height="{LOWER - ROOM - 30}" fill="url(#gVault)"/>')
    out.append(stones(0, Y(LOWER) + 30, LOWER_TO, Y(ROOM), 80))
    for ax in (260, 620, 980):
        out.append(shape(f"M{ax - 120},{Y(LOWER) + 30} Q{ax},{Y(LOWER) + 110} {ax + 120},{Y(LOWER) + 30} Z",
                         "url(#gCastle)", 2))
    # a great arch to the courtyard where the soldier waits
    out.append(shape(f"M1250,{Y(ROOM)} L1250,{Y(520)} Q1420,{Y(700)} 1590,{Y(520)} L1590,{Y(ROOM)} Z",
                     "url(#gSky)", 2.6))
    out.append(shape(f"M1250,{Y(ROOM)} L1590,{Y(ROOM)} L1590,{Y(ROOM + 30)} Q1420,{Y(ROOM + 50)} 1250,{Y(ROOM + 30)} Z",
                     "#8cc56a", 1.4))
    # windows of the upper storeys
    for wx in (220, 560, 900):
        out.append(rect(wx - 30, Y(LOWER + 200), 60, 110, "url(#gSky)", 2.4, 28))
    for wx in (930, 1060):
        out.append(rect(wx - 26, Y(UPPER + 220), 52, 100, "url(#gSky)", 2.4, 24))
    # banners
    for bx in (130, 1180):
        out.append(shape(f"M{bx - 28},{Y(900)} L{bx + 28},{Y(900)} L{bx + 28},{Y(740)} L{bx},{Y(716)} L{bx - 28},{Y(740)} Z",
                         "#3b62c4", 2.2))
        out.append(plain(pr.star(bx, Y(820), 12, 5), "url(#gGold)"))
    # the beam that carries the lift
    out.append(rect(300, Y(WHEEL_Y + 90), 500, 26, "url(#gOak)", 2.4, 4))
    for x in (398, 697):
        out.append(rect(x - 6, Y(WHEEL_Y + 64), 12, 40, "url(#gIron)", 1.6))
    out.append(rect(220, Y(WHEEL_Y + 120), 40, 120, "url(#gIron)", 2.2, 6))
    for k in range(3):
        out.append(circle(240, Y(WHEEL_Y + 100 - k * 36), 9, "#b9c2cc", 1.6))
    # floors: the lower one with the shaft of tray A, the upper one short
    out.append(rect(0, Y(LOWER), LOWER_TO, 30, "url(#gStone)", 2.4))
    out.append(line(f"M0,{Y(LOWER)} L{LOWER_TO},{Y(LOWER)}", INK, 2.4))
    out.append(rect(LOWER_TO - 10, Y(LOWER), 16, LOWER - ROOM, "url(#gStone)", 2))
    out.append(rect(UPPER_FROM, Y(UPPER), UPPER_TO - UPPER_FROM, 24, "url(#gFloor)", 2.4))
    out.append(line(f"M{UPPER_FROM},{Y(UPPER)} L{UPPER_TO},{Y(UPPER)}", INK, 2.4))
    for x in (UPPER_FROM + 30, UPPER_TO - 30):
        out.append(rect(x - 8, Y(UPPER) + 24, 16, UPPER - LOWER - 24, "url(#gOak)", 2))
    # the mouse's hole by the upper floor's right end
    out.append(shape(f"M1090,{Y(UPPER)} L1090,{Y(UPPER + 26)} Q1100,{Y(UPPER + 40)} 1110,{Y(UPPER + 26)} L1110,{Y(UPPER)} Z",
                     "#2a1a12", 1.6))
    # the pit under tray A and the slot of tray B in the lower floor
    for x in (398, 697):
        out.append(rect(x - 74, Y(LOWER) + 2, 148, 10, "#5e3619", 1.4, 2))
    out.append(f'<rect x="0" y="{Y(ROOM)}" width="{W}" height="{ROOM}" fill="url(#gStone)"/>')
    out.append(line(f"M0,{Y(ROOM)} L{W},{Y(ROOM)}", INK, 2.4))
    return svg(W, H, "".join(out))


# ---------------------------------------------------------------------------

def write(folder, name, text):
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def frame(name, w, h, body, sel=True):
    write(SHEET, name, svg(w, h, body))
    if sel:
        write(SHEET, name + "_sel", svg(w, h, glowing(body)))


def button(name, icon):
    defs = pr.DEFS + "\n" + l1.EXTRA_DEFS + "\n" + EXTRA_DEFS
    write(SHEET, name, pr.badge(icon, False).replace(pr.DEFS, defs))
    write(SHEET, name + "_sel", pr.badge(icon, True).replace(pr.DEFS, defs))


def main():
    os.makedirs(SHEET, exist_ok=True)
    os.makedirs(PICTURES, exist_ok=True)
    for old in os.listdir(SHEET):
        if old.endswith(".svg"):
            os.remove(os.path.join(SHEET, old))

    pad = lambda body, dx, dy: g(body, f"translate({dx},{dy})")  # noqa: E731
    write(SHEET, "tray", svg(TRAY_W, TRAY_H, tray()))
    write(SHEET, "l7_rope", svg(8, 307, rope()))
    write(SHEET, "l7_rope_fixed", svg(340, 100, rope_fixed()))
    write(SHEET, "l7_pulley", svg(64, 64, pulley()))
    frame("l7_lever", 70, 100, pad(lever(False), 0, 4))
    frame("l7_lever_on", 70, 100, pad(lever(True), 0, 4))
    frame("l7_doorswitch", 64, 80, door_switch(False))
    write(SHEET, "doorSwitchLeft", svg(64, 80, door_switch(True)))
    write(SHEET, "l7_wooddoor", svg(130, 200, wood_door(False)))
    write(SHEET, "wooddoor_open", svg(130, 200, wood_door(True)))
    write(SHEET, "l7_exit_glow", svg(130, 200, exit_glow()))
    frame("l7_shoe", 84, 60, pad(shoe(), 4, 4))
    frame("l7_plate", 84, 70, plate_stand())
    write(SHEET, "l7_plate_fall", svg(70, 32, plate_whole()))
    write(SHEET, "plate_broke", svg(80, 32, plate_broke()))
    frame("l7_wood", 100, 44, pad(wood_pile(), 4, 2))
    write(SHEET, "l7_wood_tray", svg(96, 40, pad(wood_pile(), 2, 0)))
    write(SHEET, "l7_cheese_tray", svg(48, 32, pad(cheese_piece(), 2, 2)))
    write(SHEET, "l7_mouse_wish", svg(76, 66, mouse_wish()))
    button("l7_wood_btn", pr.icon_wood())
    button("l7_plate_btn", drop_icon())

    write(PICTURES, "bkg7", house())
    write(PICTURES, "bkg7_2", castle())
    return 0


if __name__ == "__main__":
    sys.exit(main())
