#!/usr/bin/env python3
"""Writes the SVG drawings of level three: its sheet level3/level3res and the
loose pictures level3/bkg3, level3/bkg3_2, level3/windmill3 and the two
packages.

Run from the repository root:  python3 tools/art/level3.py
The output is committed, so the asset build needs only the rasteriser.

Both worlds are 1600 x 1040 points (y up in the game, y down in SVG).
Outside: the meadow at y 100, the hayloft platform at y 540.
Inside the mill: the bottom floor at y 416, the middle floor at y 589, the
top floor at y 821; the floors are cut at x 380..646 and 968..1232, where
the two packages (250 x 120) hang.  Keep them in step with
assets/layout/layout/level3.ini.

The key, the ladder and the inner door share their frame names with level
one's, so they are drawn by level one's own code: whichever sheet was loaded
last, both levels show the same pictures.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level1 as l1  # noqa: E402
import publicres as pr  # noqa: E402
from publicres import INK, f, limb, shape, circle, ellipse, plain  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level3", "level3res")
PICTURES = os.path.join("assets", "art", "pictures", "level3")

W, H = 1600, 1040
MEADOW_Y, LOFT_Y = 108, 540
# the chick runs along the path at the back of the meadow
PATH_Y = 155
FLOOR5, FLOOR4, FLOOR3 = 416, 589, 821
HOLES = ((380, 646), (968, 1232))
LOFT_RIGHT = 236

EXTRA_DEFS = """<defs>
<linearGradient id="gSky3" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#86c8f0"/><stop offset="0.7" stop-color="#d4effa"/><stop offset="1" stop-color="#f4fbe8"/></linearGradient>
<linearGradient id="gHill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a5d67a"/><stop offset="1" stop-color="#79b553"/></linearGradient>
<linearGradient id="gHillFar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c4e6a0"/><stop offset="1" stop-color="#a2cf80"/></linearGradient>
<linearGradient id="gMeadow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fcb5e"/><stop offset="1" stop-color="#5f9a3c"/></linearGradient>
<linearGradient id="gTower" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#e9d6b4"/><stop offset="0.5" stop-color="#f6e8cc"/><stop offset="1" stop-color="#d3ba90"/></linearGradient>
<linearGradient id="gRoof3" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#c9503c"/><stop offset="1" stop-color="#9c3327"/></linearGradient>
<linearGradient id="gPlank" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d49a5c"/><stop offset="1" stop-color="#a66a35"/></linearGradient>
<linearGradient id="gInside" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8d2ad"/><stop offset="1" stop-color="#d6b98c"/></linearGradient>
<linearGradient id="gCellar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b9a58c"/><stop offset="1" stop-color="#8f7a62"/></linearGradient>
<linearGradient id="gSack" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f4e6c4"/><stop offset="1" stop-color="#d3bd8c"/></linearGradient>
<linearGradient id="gCap" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f06a5a"/><stop offset="1" stop-color="#b8322b"/></linearGradient>
<linearGradient id="gCapY" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe07a"/><stop offset="1" stop-color="#e2a626"/></linearGradient>
<linearGradient id="gSail" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fffaf0"/><stop offset="1" stop-color="#efdfc0"/></linearGradient>
<linearGradient id="gBird" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd0f4"/><stop offset="1" stop-color="#4d9bd6"/></linearGradient>
<linearGradient id="gShoe" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffd1e4"/><stop offset="1" stop-color="#e27aa8"/></linearGradient>
<filter id="fGlow3" x="-20%" y="-20%" width="140%" height="140%"><feMorphology in="SourceAlpha" operator="dilate" radius="3" result="d"/><feGaussianBlur in="d" stdDeviation="2.2" result="b"/><feFlood flood-color="#ffe35a"/><feComposite in2="b" operator="in" result="g"/><feMerge><feMergeNode in="g"/><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge></filter>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{l1.EXTRA_DEFS}\n{EXTRA_DEFS}\n{body}\n</svg>\n')


def glowing(body):
    return f'<g filter="url(#fGlow3)">{body}</g>'


line = l1.line
rect = l1.rect


def Y(wy):
    return H - wy


# ---------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------

def door_wood(open_=False):
    """The mill's plank door (frame 120 x 196, bottom = meadow)."""
    g = [shape("M6,196 L6,60 Q6,8 60,8 Q114,8 114,60 L114,196 Z", "#8a5530", 2.6)]
    if open_:
        g.append(shape("M16,196 L16,62 Q16,18 60,18 Q104,18 104,62 L104,196 Z", "#3a2414", 2))
        g.append(ellipse(60, 190, 40, 5, "#f6d49a", 0, 'opacity="0.35"'))
        g.append(shape("M16,196 L16,62 Q16,30 32,22 L32,192 Z", "url(#gOak)", 2))
        return "".join(g)
    g.append(shape("M16,196 L16,62 Q16,18 60,18 Q104,18 104,62 L104,196 Z", "url(#gOak)", 2.2))
    for x in (38, 60, 82):
        g.append(line(f"M{x},{22 if x == 60 else 28} L{x},194", "#8a5226", 1.8))
    for y in (70, 160):
        g.append(rect(18, y - 5, 84, 10, "#6f7d88", 1.4, 2))
        g.append(circle(30, y, 2, "#d9dfe4", 0.8))
        g.append(circle(90, y, 2, "#d9dfe4", 0.8))
    g.append(rect(84, 104, 14, 22, "url(#gGold)", 1.6, 3))
    g.append(circle(91, 111, 2.4, INK, 0))
    return "".join(g)


def mushroom(hidden=False):
    """A giant toadstool (frame 150 x 150, bottom = meadow)."""
    g = [ellipse(75, 144, 58, 6, INK, 0, 'opacity="0.18"')]
    g.append(shape("M52,146 Q46,96 56,70 L94,70 Q104,96 98,146 Z", "#fff4dc", 2.4))
    g.append(plain("M62,80 Q60,110 64,140", "none", 'stroke="#e6d2a8" stroke-width="5" fill="none"'))
    g.append(shape("M6,80 Q8,14 75,10 Q142,14 144,80 Q110,92 75,90 Q40,92 6,80 Z", "url(#gCap)", 2.6))
    for cx, cy, r in ((40, 42, 9), (78, 28, 11), (114, 46, 8), (60, 66, 6), (100, 72, 6)):
        g.append(ellipse(cx, cy, r, r * 0.8, "#fff6e4", 1.4))
    g.append(plain("M26,40 Q40,20 62,16", "none", 'stroke="#ffb3a6" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.8"'))
    if hidden:
        # two eyes peeping from the shadow under the cap
        g.append(shape("M54,92 Q75,100 96,92 L96,106 Q75,112 54,106 Z", "#5a3220", 0))
        for x in (67, 83):
            g.append(ellipse(x, 100, 4, 4.6, "#ffffff", 1))
            g.append(circle(x - 1, 101, 2, pr.EYE, 0))
        g.append(limb(46, 118, 56, 104, 6, pr.SKIN))
    return "".join(g)


def bird(k=0):
    """The blue bird on its nest (frame 90 x 80); k = 0..3 sings."""
    beak_open = k in (1, 2)
    wing = (0, -6, -10, -4)[k]
    g = [shape("M6,66 Q45,84 84,66 Q80,54 45,54 Q10,54 6,66 Z", "#b07a3e", 2)]
    for i in range(7):
        x = 12 + i * 10
        g.append(line(f"M{x},{58 + (i % 2) * 4} Q{x + 8},{64} {x + 14},{60 - (i % 2) * 3}", "#7b4a22", 1.6))
    g.append(shape("M60,46 L84,38 L78,54 Z", "#3f7fc0", 2))
    g.append(ellipse(48, 44, 22, 16, "url(#gBird)", 2.2))
    g.append(ellipse(40, 50, 12, 7, "#e8f6ff", 0))
    g.append(shape(f"M44,38 Q62,{28 + wing} 70,{44 + wing / 2} Q58,52 44,46 Z", "#3f8ad0", 1.8))
    g.append(circle(30, 28, 13, "url(#gBird)", 2.2))
    g.append(circle(26, 26, 2.6, pr.EYE, 0))
    g.append(circle(25.2, 25, 0.9, "#ffffff", 0))
    g.append(ellipse(30, 34, 3.6, 2.2, pr.CHEEK, 0, 'opacity="0.7"'))
    if beak_open:
        g.append(shape("M18,28 L6,24 L17,30 Z", "#f2a531", 1.4))
        g.append(shape("M18,31 L7,35 L17,33 Z", "#f2a531", 1.4))
        for i, (x, y) in enumerate(((4, 12), (12, 4))):
            if k == 2 or i == 0:
                g.append(line(f"M{x},{y} q3,-4 6,0 q3,4 6,0", "#4d9bd6", 1.6))
    else:
        g.append(shape("M18,28 L6,31 L18,33 Z", "#f2a531", 1.4))
    g.append(shape("M28,16 Q30,8 36,10 Q32,12 32,17 Z", "#3f7fc0", 1.4))
    return "".join(g)


def orange():
    """The orange (frame 48 x 48)."""
    return f'<g transform="translate(-4,-6)">{pr.icon_orange()}</g>'


def bucket():
    """The wooden bucket standing on the floor (frame 60 x 60)."""
    return (ellipse(30, 56, 22, 3, INK, 0, 'opacity="0.2"')
            + f'<g transform="translate(2,4)">{pr.icon_bucket()}</g>')


def pole(cap, with_bucket=False):
    """A hoist post with a hook (frame 70 x 150, bottom = floor)."""
    g = [ellipse(35, 146, 26, 4, INK, 0, 'opacity="0.2"')]
    g.append(rect(20, 134, 30, 12, "#7b4526", 2, 2))
    g.append(rect(28, 30, 14, 108, "url(#gOak)", 2.2, 3))
    for y in (80, 110):
        g.append(line(f"M28,{y} L42,{y}", "#8a5226", 1.4))
    g.append(circle(35, 24, 14, cap, 2.4))
    g.append(circle(31, 20, 4, "#ffffff", 0, 'opacity="0.6"'))
    g.append(limb(42, 44, 58, 44, 5, "#6f7d88"))
    g.append(plain("M58,44 L58,58 Q58,66 52,66", "none", f'stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"'))
    g.append(plain("M58,44 L58,58 Q58,66 52,66", "none", 'stroke="#b9c4cc" stroke-width="2" fill="none" stroke-linecap="round"'))
    # the rope running up to the beam
    g.append(line("M35,10 L35,0", "#c9a36a", 3))
    if with_bucket:
        g.append(f'<g transform="translate(32,52) scale(0.85)">{pr.icon_bucket()}</g>')
    return "".join(g)


def shoes():
    """The bird's little pink shoes (frame 76 x 44)."""
    g = [ellipse(38, 40, 32, 3.5, INK, 0, 'opacity="0.2"')]
    for dx in (0, 30):
        g.append(shape(f"M{6 + dx},36 Q{4 + dx},22 {14 + dx},18 L{22 + dx},18 Q{30 + dx},28 {38 + dx},30 Q{42 + dx},36 {36 + dx},38 Z",
                       "url(#gShoe)", 2))
        g.append(ellipse(18 + dx, 20, 6, 2.5, "#8a3a5e", 1))
        g.append(circle(31 + dx, 31, 2.6, "#fff1a0", 1))
    g.append(pr.sparkle(64, 10, 6))
    g.append(pr.sparkle(8, 8, 4))
    return "".join(g)


def fence():
    """The garden fence at the far end of the meadow (frame 380 x 96, bottom = meadow)."""
    g = []
    for y in (36, 66):
        g.append(rect(4, y, 372, 10, "url(#gWood)", 2, 3))
    for x in range(10, 376, 40):
        g.append(shape(f"M{x},92 L{x},20 L{x + 11},6 L{x + 22},20 L{x + 22},92 Z", "#fbf1de", 2))
        g.append(line(f"M{x + 6},24 L{x + 6},88", "#e5d4b4", 2.4))
    g.append(shape("M0,96 Q60,84 120,94 Q190,84 260,94 Q320,86 380,96 Z", "#6fae4a", 0))
    return "".join(g)


# ---------------------------------------------------------------------------
# Loose pictures
# ---------------------------------------------------------------------------

def windmill():
    """The four sails, drawn round their hub (picture 520 x 520)."""
    c = 260
    g = []
    for a in (0, 90, 180, 270):
        t = f'transform="rotate({a} {c} {c})"'
        sail = [limb(c, c, c, 16, 10, "#8a5530")]
        sail.append(rect(c + 6, 22, 62, 200, "url(#gSail)", 2.2, 3))
        for y in range(52, 222, 34):
            sail.append(line(f"M{c + 6},{y} L{c + 68},{y}", "#c9a36a", 1.6))
        for x in (c + 27, c + 48):
            sail.append(line(f"M{x},22 L{x},222", "#c9a36a", 1.4))
        g.append(f'<g {t}>{"".join(sail)}</g>')
    g.append(circle(c, c, 24, "url(#gRoof3)", 2.6))
    g.append(circle(c, c, 9, "url(#gGold)", 2))
    return svg(520, 520, "".join(g))


def package(color, stripe):
    """A hoisted crate of sacks (picture 250 x 120). Its lid is the top edge
    of the picture, flush with the floor that the crate bridges, so where she
    walks over it is where it is drawn."""
    g = [rect(10, 16, 230, 100, "url(#gOak)", 2.4, 3)]
    for x in range(50, 240, 40):
        g.append(line(f"M{x},20 L{x},112", "#8a5226", 1.6))
    g.append(line("M14,26 L236,108 M236,26 L14,108", "#8a5226", 4))
    # sacks showing through the slats, and the colour of its pole
    for x in (40, 125, 210):
        g.append(shape(f"M{x - 16},92 Q{x - 20},50 {x},40 Q{x + 20},50 {x + 16},92 Z", "url(#gSack)", 1.8))
    g.append(rect(80, 52, 90, 28, color, 2, 5))
    g.append(line("M92,66 L158,66", stripe, 4))
    # the lid she walks on, with the ring of the hoist's rope
    g.append(rect(2, 1, 246, 18, "url(#gPlank)", 2.4, 3))
    for x in range(30, 240, 48):
        g.append(line(f"M{x},3 L{x},17", "#8a5226", 1.4))
    g.append(circle(125, 9, 5, "#6f7d88", 1.6))
    return svg(250, 120, "".join(g))


def hill(points, fill):
    d = f"M0,{Y(points[0][1])} " + " ".join(f"Q{f(x1)},{f(Y(y1))} {f(x2)},{f(Y(y2))}" for (x1, y1), (x2, y2) in
                                             zip(points[1::2], points[2::2]))
    return f'<path d="{d} L{W},{H} L0,{H} Z" fill="{fill}" stroke="{INK}" stroke-width="2" stroke-opacity="0.35"/>'


def cloud(x, wy, s):
    y = Y(wy)
    return "".join(ellipse(x + dx * s, y + dy * s, rx * s, ry * s, "#ffffff", 0, 'opacity="0.92"')
                   for dx, dy, rx, ry in ((0, 0, 46, 22), (-38, 8, 30, 16), (40, 8, 34, 17), (6, -16, 28, 18)))


def tree(x, wy, s):
    y = Y(wy)
    return (rect(x - 10 * s, y - 90 * s, 20 * s, 90 * s, "#8a5530", 2.2, 4)
            + circle(x, y - 120 * s, 52 * s, "#6fae4a", 2.4)
            + circle(x - 34 * s, y - 96 * s, 34 * s, "#7cbc55", 2.2)
            + circle(x + 36 * s, y - 100 * s, 36 * s, "#62a244", 2.2)
            + circle(x - 10 * s, y - 140 * s, 20 * s, "#9bd474", 0, 'opacity="0.7"'))


def flowers(x0, x1, wy, seed):
    g = []
    for i, x in enumerate(range(x0, x1, 37)):
        h = 10 + ((i * 7 + seed) % 5) * 3
        y = Y(wy - 4 + ((i * 5 + seed) % 3) * 6)
        g.append(line(f"M{x},{y} L{x},{y - h}", "#4f8a34", 1.6))
        col = ("#ffffff", "#ffd84d", "#f49ac1", "#ffffff")[(i + seed) % 4]
        g.append(circle(x, y - h, 4, col, 1.2))
        g.append(circle(x, y - h, 1.5, "#f2b441", 0))
    return "".join(g)


def background_outside():
    g = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gSky3)"/>']
    g.append(circle(1450, Y(930), 56, "#fff2a8", 0, 'opacity="0.9"'))
    g.append(circle(1450, Y(930), 40, "#ffe070", 2))
    for x, wy, s in ((380, 900, 1.2), (820, 960, 0.9), (1200, 870, 0.8), (640, 760, 0.7)):
        g.append(cloud(x, wy, s))
    g.append(hill([(0, 420), (300, 560), (600, 430), (900, 330), (1200, 450), (1450, 560), (1600, 460)], "url(#gHillFar)"))
    g.append(hill([(0, 260), (260, 360), (520, 250), (820, 170), (1100, 270), (1400, 330), (1600, 240)], "url(#gHill)"))
    g.append(tree(560, 250, 0.9))
    g.append(tree(1520, 300, 0.7))
    # the meadow
    g.append(f'<rect x="0" y="{Y(190)}" width="{W}" height="190" fill="url(#gMeadow)"/>')
    g.append(line(f"M0,{Y(190)} L{W},{Y(190)}", INK, 2, 'opacity="0.45"'))
    g.append(f'<path d="M0,{Y(PATH_Y + 8)} Q400,{Y(PATH_Y + 14)} 800,{Y(PATH_Y + 6)} Q1200,{Y(PATH_Y - 2)} {W},{Y(PATH_Y + 8)} '
             f'L{W},{Y(PATH_Y - 14)} Q1200,{Y(PATH_Y - 24)} 800,{Y(PATH_Y - 16)} Q400,{Y(PATH_Y - 8)} 0,{Y(PATH_Y - 14)} Z" '
             f'fill="#e3c68e" opacity="0.9"/>')
    g.append(f'<rect x="0" y="{Y(MEADOW_Y + 4)}" width="{W}" height="{MEADOW_Y + 4}" fill="#7cb94f" opacity="0.55"/>')
    g.append(flowers(260, 1000, 70, 1))
    g.append(flowers(1220, 1580, 60, 3))
    g.append(flowers(30, 1580, 180, 2))

    # the hayloft on its posts, reached by the ladder
    top = Y(LOFT_Y)
    g.append(rect(-6, top - 250, LOFT_RIGHT + 12, 250, "#c98a4b", 2.6, 4))
    for x in range(10, LOFT_RIGHT, 30):
        g.append(line(f"M{x},{top - 246} L{x},{top - 4}", "#a66a35", 2))
    g.append(shape(f"M-20,{top - 240} L{LOFT_RIGHT / 2},{top - 330} L{LOFT_RIGHT + 30},{top - 240} Z", "url(#gRoof3)", 2.6))
    g.append(shape(f"M40,{top - 2} Q60,{top - 130} 118,{top - 150} Q180,{top - 130} 196,{top - 2} Z", "#e0b64a", 2))
    for x in range(52, 190, 16):
        g.append(line(f"M{x},{top - 6} Q{x + 6},{top - 70} {x + 2},{top - 120}", "#c4952e", 1.6))
    g.append(rect(-6, top - 4, LOFT_RIGHT + 12, 18, "url(#gPlank)", 2.4, 2))
    for x in (12, LOFT_RIGHT - 22):
        g.append(rect(x, top + 14, 18, LOFT_Y - MEADOW_Y - 8, "url(#gWood)", 2.2, 3))
    g.append(line(f"M20,{top + 30} L{LOFT_RIGHT - 14},{top + 200} M20,{top + 200} L{LOFT_RIGHT - 14},{top + 30}", "#a66a35", 6))

    # the tree stump the sister sits on
    g.append(shape(f"M650,{Y(MEADOW_Y - 4)} L656,{Y(120)} L724,{Y(120)} L730,{Y(MEADOW_Y - 4)} Z", "#8a5530", 2.4))
    g.append(ellipse(690, Y(120), 34, 7, "#e0b47a", 2.2))
    g.append(ellipse(690, Y(120), 18, 3.5, "none", 1.2))
    # the signpost where the key hangs
    g.append(rect(954, Y(MEADOW_Y + 180), 12, 180, "url(#gWood)", 2.2, 2))
    g.append(shape(f"M930,{Y(MEADOW_Y + 206)} L1000,{Y(MEADOW_Y + 206)} L1014,{Y(MEADOW_Y + 190)} L1000,{Y(MEADOW_Y + 174)} "
                   f"L930,{Y(MEADOW_Y + 174)} Z", "url(#gPlank)", 2.2))
    g.append(circle(960, Y(MEADOW_Y + 96), 3, "#6f7d88", 1.4))

    # the mill: a round tower with a red cap; its sails turn on their own picture
    tx0, tx1 = 1010, 1240
    g.append(shape(f"M{tx0},{Y(MEADOW_Y)} L{tx0 + 26},{Y(700)} L{tx1 - 26},{Y(700)} L{tx1},{Y(MEADOW_Y)} Z", "url(#gTower)", 2.8))
    for wy in range(160, 700, 46):
        frac = (wy - MEADOW_Y) / (700 - MEADOW_Y)
        x0, x1 = tx0 + 26 * frac, tx1 - 26 * frac
        g.append(line(f"M{f(x0 + 4)},{Y(wy)} L{f(x1 - 4)},{Y(wy)}", "#d7c19a", 1.6))
    g.append(shape(f"M{tx0 + 6},{Y(700)} Q{(tx0 + tx1) / 2},{Y(850)} {tx1 - 6},{Y(700)} Z", "url(#gRoof3)", 2.8))
    for wx, wwy in ((1125, 460), (1080, 330)):
        g.append(shape(f"M{wx - 20},{Y(wwy)} L{wx - 20},{Y(wwy + 34)} Q{wx},{Y(wwy + 54)} {wx + 20},{Y(wwy + 34)} L{wx + 20},{Y(wwy)} Z",
                       "#5a3a22", 2.2))
        g.append(line(f"M{wx},{Y(wwy)} L{wx},{Y(wwy + 44)} M{wx - 20},{Y(wwy + 22)} L{wx + 20},{Y(wwy + 22)}", "#c98a4b", 3))
    g.append(rect(1060, Y(MEADOW_Y + 206), 130, 10, "#8a5530", 2, 3))
    g.append(rect(1052, Y(MEADOW_Y + 4), 146, 10, "#a8927b", 2, 2))
    return svg(W, H, "".join(g))


def sack(x, wy, s=1.0):
    y = Y(wy)
    return (shape(f"M{f(x - 26 * s)},{f(y)} Q{f(x - 32 * s)},{f(y - 40 * s)} {f(x - 14 * s)},{f(y - 56 * s)} "
                  f"L{f(x + 14 * s)},{f(y - 56 * s)} Q{f(x + 32 * s)},{f(y - 40 * s)} {f(x + 26 * s)},{f(y)} Z", "url(#gSack)", 2.2)
            + line(f"M{f(x - 12 * s)},{f(y - 54 * s)} L{f(x + 12 * s)},{f(y - 54 * s)}", "#a66a35", 3)
            + circle(x, y - 26 * s, 7 * s, "#e8c77a", 1.2))


def floor_slab(wy, holes):
    """A plank floor with its top at wy, cut where the packages hang."""
    g = []
    edges = [0] + [v for h in holes for v in h] + [W]
    for x0, x1 in zip(edges[0::2], edges[1::2]):
        g.append(rect(x0, Y(wy), x1 - x0, 22, "url(#gPlank)", 2.4))
        for x in range(x0 + 30, x1 - 10, 64):
            g.append(line(f"M{x},{Y(wy) + 2} L{x},{Y(wy) + 20}", "#8a5226", 1.4))
    for x0, x1 in holes:
        g.append(rect(x0 - 6, Y(wy) - 4, 8, 28, "#6f7d88", 1.6, 2))
        g.append(rect(x1 - 2, Y(wy) - 4, 8, 28, "#6f7d88", 1.6, 2))
    return "".join(g)


def gear(cx, cy, r, teeth, fill):
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.82
        pts.append(f"{f(cx + rr * math.cos(a))},{f(cy + rr * math.sin(a))}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="2.4"/>'
            + circle(cx, cy, r * 0.35, "#8a5530", 2) + circle(cx, cy, r * 0.12, "#d9dfe4", 1.2))


def background_inside():
    g = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gInside)"/>']
    # stone footing below the bottom floor: the mill's gear room
    g.append(f'<rect x="0" y="{Y(FLOOR5)}" width="{W}" height="{FLOOR5}" fill="url(#gCellar)"/>')
    for row, wy in enumerate(range(FLOOR5 - 40, 0, -44)):
        for x in range(-40 + (row % 2) * 50, W, 100):
            g.append(rect(x + 4, Y(wy) + 2, 92, 40, "#a8927b", 1.4, 6, 'opacity="0.7"'))
    for cx, wy, r, n, col in ((300, 220, 90, 14, "#c98a4b"), (470, 190, 56, 10, "#b8773c"), (1120, 230, 100, 16, "#c98a4b"),
                              (1300, 170, 60, 10, "#b8773c"), (780, 260, 70, 12, "#d49a5c")):
        g.append(gear(cx, Y(wy), r, n, col))
    g.append(line(f"M300,{Y(220)} L1120,{Y(230)}", "#6f7d88", 8))
    # walls: beams and small windows
    for x in range(0, W + 1, 200):
        g.append(rect(x - 10, 0, 20, Y(FLOOR5), "url(#gWood)", 2, 2))
    for x, wy in ((760, 660), (1400, 660), (260, 470), (1080, 890), (300, 890)):
        g.append(rect(x - 28, Y(wy + 70), 56, 70, "url(#gSky)", 2.2, 26))
        g.append(line(f"M{x},{Y(wy + 70)} L{x},{Y(wy)}", "#8a5226", 3))
    # the beam with the two hoist wheels, and ropes down to the packages
    g.append(rect(0, Y(H - 30), W, 30, "url(#gDark)", 2.4))
    for cx in (513, 1100):
        g.append(line(f"M{cx},{Y(H - 44)} L{cx},{Y(FLOOR4 + 120 + 6)}", "#c9a36a", 3.4))
        g.append(circle(cx, Y(H - 44), 20, "#8a5530", 2.4))
        g.append(circle(cx, Y(H - 44), 6, "#d9dfe4", 1.4))
    # three floors
    g.append(floor_slab(FLOOR3, HOLES))
    g.append(floor_slab(FLOOR4, HOLES))
    g.append(rect(0, Y(FLOOR5), W, 20, "url(#gPlank)", 2.4))
    # sacks and crates to make the floors a mill's
    for x, wy, s in ((1330, FLOOR3, 1.0), (1270, FLOOR3, 0.8), (1540, FLOOR5, 1.0), (1480, FLOOR5, 0.85),
                     (140, FLOOR3, 1.0), (60, FLOOR5, 1.0), (1530, FLOOR4, 1.0)):
        g.append(sack(x, wy, s))
    g.append(rect(1480, Y(FLOOR3 + 60), 60, 60, "url(#gOak)", 2.2, 3))
    g.append(line(f"M1480,{Y(FLOOR3 + 60)} L1540,{Y(FLOOR3)} M1540,{Y(FLOOR3 + 60)} L1480,{Y(FLOOR3)}", "#8a5226", 2))
    # the mill stones turning on the middle floor (still)
    g.append(ellipse(640 + 150, Y(FLOOR4) - 8, 0.1, 0.1, "none", 0))
    return svg(W, H, "".join(g))


# ---------------------------------------------------------------------------

def write(folder, name, text):
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def frame(name, w, h, body, sel=True):
    write(SHEET, name, svg(w, h, body))
    if sel:
        write(SHEET, name + "_sel", svg(w, h, glowing(body)))


def shared_frame(name, w, h, body, sel=True):
    """A frame that level one's sheet has under the same name: drawn exactly as there."""
    write(SHEET, name, l1.svg(w, h, body))
    if sel:
        write(SHEET, name + "_sel", l1.svg(w, h, l1.glowing(body)))


def main():
    os.makedirs(SHEET, exist_ok=True)
    os.makedirs(PICTURES, exist_ok=True)
    for folder in (SHEET, PICTURES):
        for old in os.listdir(folder):
            if old.endswith(".svg"):
                os.remove(os.path.join(folder, old))

    pad = lambda body, dx, dy: f'<g transform="translate({dx},{dy})">{body}</g>'  # noqa: E731
    shared_frame("keyGold", 44, 68, pad(l1.key_hanging(), 6, 6))
    shared_frame("doorSquare", 124, 190, pad(l1.door_square(), 6, 8))
    shared_frame("ladder", 76, 290, pad(l1.ladder(), 6, 8))
    for suffix, selected in (("", False), ("_sel", True)):
        write(SHEET, "ladder_btn" + suffix,
              pr.badge(l1.ladder_icon(), selected).replace(pr.DEFS, pr.DEFS + "\n" + l1.EXTRA_DEFS))

    frame("doorWood", 120, 196, door_wood())
    frame("doorWood_open", 120, 196, door_wood(True))
    frame("mushroom", 150, 150, mushroom())
    write(SHEET, "mushroom_hide", svg(150, 150, mushroom(True)))
    frame("bird", 90, 80, bird())
    for k in range(4):
        write(SHEET, f"bird.idle_{k + 1}", svg(90, 80, bird((0, 1, 2, 0)[k] if k < 3 else 3)))
    frame("orange", 48, 48, orange())
    frame("bucket", 60, 60, bucket())
    frame("poleRed", 70, 150, pole("url(#gCap)"))
    frame("poleRed_bucket", 70, 150, pole("url(#gCap)", True))
    frame("poleYellow", 70, 150, pole("url(#gCapY)"))
    frame("poleYellow_bucket", 70, 150, pole("url(#gCapY)", True))
    frame("shoes", 76, 44, shoes())
    write(SHEET, "fence3", svg(380, 96, fence()))
    # Level one's wooden hint board, for the board that says the sister has gone.
    write(SHEET, "gone_board", l1.svg(252, 200, l1.tips_board()))

    write(PICTURES, "bkg3", background_outside())
    write(PICTURES, "bkg3_2", background_inside())
    write(PICTURES, "windmill3", windmill())
    write(PICTURES, "package3_1", package("#e0564a", "#fff3e0"))
    write(PICTURES, "package3_2", package("#f2c23a", "#fff3e0"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
