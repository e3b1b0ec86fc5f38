#!/usr/bin/env python3
"""Writes the SVG drawings of level six: its sheet level6/level6res and the
three background pictures level6/bkg6 (the baker's house), level6/bkg6_2 (the
barracks) and level6/bkg6_3 (the palace).

Run from the repository root:  python3 tools/art/level6.py
The output is committed, so the asset build needs only the rasteriser.

Every world is 1600 x 920 points (y up in the game, y down in SVG).
  house:    ground floor y 110, upper floor y 560 (the bakery kitchen)
  barracks: lower floor y 110, upper floor y 600, two ladders between them
  palace:   hall floor y 110, balcony y 440 from x 1240 to the right edge
Keep them in step with assets/layout/layout/level6.ini.  The ladders are
level one's pictures (their layout keys are shared); level one's arch has its
arrow painted on, so the doors drawn here cover it.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publicres as pr  # noqa: E402
import level1 as l1  # noqa: E402
import cast  # noqa: E402
from publicres import INK, SKIN, SKIN_D, CHEEK, EYE, f, limb, limb2, shape, circle, ellipse, plain  # noqa: E402
from level1 import line, rect, window, glowing  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level6", "level6res")
PICTURES = os.path.join("assets", "art", "pictures", "level6")

W, H = 1600, 920

FLOUR = "#fbf7ee"
FLOUR_D = "#e4dccb"
COPPER = "url(#gCopper)"
ROYAL = "#3b62c4"

EXTRA_DEFS = """<defs>
<linearGradient id="gCopper" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#9c4f2a"/><stop offset="0.35" stop-color="#e39a5c"/><stop offset="0.7" stop-color="#c56d36"/><stop offset="1" stop-color="#7a3a1c"/></linearGradient>
<linearGradient id="gBrick" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d98a62"/><stop offset="1" stop-color="#b0603f"/></linearGradient>
<linearGradient id="gBarrack" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9c3b8"/><stop offset="1" stop-color="#a39a8c"/></linearGradient>
<linearGradient id="gHall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f6e8f4"/><stop offset="1" stop-color="#e6cfe2"/></linearGradient>
<linearGradient id="gMarble" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fbf6ef"/><stop offset="1" stop-color="#dcd0c2"/></linearGradient>
<linearGradient id="gCarpet" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d9413a"/><stop offset="1" stop-color="#a3282a"/></linearGradient>
<linearGradient id="gNight" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5f86d6"/><stop offset="1" stop-color="#a9c9f2"/></linearGradient>
<linearGradient id="gFlour" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e4dccb"/></linearGradient>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{l1.EXTRA_DEFS}\n{cast.CAST_DEFS}\n{EXTRA_DEFS}\n{body}\n</svg>\n')


def Y(wy):
    return H - wy


def g(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def shadow(cx, y, rx):
    return f'<ellipse cx="{f(cx)}" cy="{f(y)}" rx="{f(rx)}" ry="3" fill="{INK}" opacity="0.18"/>'


# ---------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------

def cauldron():
    """A big copper cauldron on three iron legs, wide enough for a girl
    (frame 170 x 130, bottom = floor)."""
    out = [shadow(85, 126, 70)]
    for x1, x2 in ((40, 30), (130, 140), (85, 85)):
        out.append(limb(x1, 100, x2, 124, 6, "#3a3f4a"))
    out.append(shape("M14,44 Q10,112 85,114 Q160,112 156,44 Z", COPPER, 2.6))
    out.append(line("M26,70 Q85,84 144,70", "#f2b47c", 2.2, 'opacity="0.7"'))
    out.append(line("M36,96 Q85,106 134,96", "#7a3a1c", 1.8, 'opacity="0.6"'))
    # the rim and the dark inside
    out.append(ellipse(85, 44, 76, 14, "#d58a52", 2.6))
    out.append(ellipse(85, 46, 64, 9, "#3a2014", 1.8))
    # handles
    for s in (-1, 1):
        cx = 85 + s * 78
        out.append(plain(f"M{cx - 6 * s},56 Q{cx + 10 * s},60 {cx + 6 * s},76", "none",
                         f'stroke="{INK}" stroke-width="7" fill="none" stroke-linecap="round"'))
        out.append(plain(f"M{cx - 6 * s},56 Q{cx + 10 * s},60 {cx + 6 * s},76", "none",
                         'stroke="#6f7d88" stroke-width="3.4" fill="none" stroke-linecap="round"'))
    out.append(line("M34,54 Q40,84 60,100", "#ffe0b8", 3, 'opacity="0.6"'))
    return "".join(out)


def cake(scale=1.0):
    """A two-tier strawberry cake on a plate (frame 80 x 70)."""
    out = [ellipse(40, 62, 34, 6, "#f4f0f8", 2)]
    out.append(shape("M12,36 L12,58 Q40,66 68,58 L68,36 Z", "#f7d39a", 2.2))
    out.append(plain("M12,47 Q40,55 68,47", "none", 'stroke="#e2436e" stroke-width="3.4" fill="none"'))
    out.append(shape("M12,36 Q40,28 68,36 L68,41 Q62,46 58,40 Q52,48 47,40 Q40,47 34,40 Q28,48 23,40 Q17,46 12,41 Z",
                     "#ffb7d2", 1.8))
    out.append(shape("M24,18 L24,34 Q40,39 56,34 L56,18 Z", "#f7d39a", 2))
    out.append(shape("M24,18 Q40,12 56,18 L56,22 Q51,27 48,21 Q44,27 40,21 Q36,27 32,21 Q28,27 24,22 Z",
                     "#ffb7d2", 1.6))
    out.append(ellipse(40, 17, 16, 4, "#ffc8de", 1.6))
    out.append(circle(40, 10, 5, "#e8253f", 1.8))
    out.append(plain("M40,5 Q42,0 47,0", "none", f'stroke="{INK}" stroke-width="1.4" fill="none"'))
    out.append(circle(38.5, 8.5, 1.4, "#ffffff", 0))
    for x, c in ((20, "#7fd0f0"), (30, "#ffe46a"), (50, "#9fe08a"), (60, "#7fd0f0"), (45, "#ffe46a")):
        out.append(circle(x, 38 + (x % 3), 1.5, c, 0))
    body = "".join(out)
    return body if scale == 1.0 else g(body, f"scale({scale})")


def armour():
    """The guard's spare armour on its wooden stand (frame 110 x 196)."""
    out = [shadow(55, 192, 40)]
    out.append(rect(51, 60, 8, 128, "url(#gWood)", 2))
    out.append(shape("M26,192 L55,176 L84,192 Z", "url(#gWood)", 2))
    # blue tunic under the breastplate
    out.append(shape("M28,86 L82,86 L90,150 Q55,160 20,150 Z", "url(#gTunic)", 2.2))
    out.append(line("M30,146 Q55,154 80,146", "#f4c431", 2.4))
    # breastplate and shoulder guards
    out.append(shape("M30,58 Q55,48 80,58 L78,112 Q55,124 32,112 Z", "url(#gSteel)", 2.4))
    out.append(line("M55,56 L55,116", "#6f7d88", 1.6))
    out.append(line("M38,64 Q44,86 42,104", "#ffffff", 2.6, 'opacity="0.75"'))
    for s in (-1, 1):
        out.append(ellipse(55 + s * 30, 62, 14, 10, "url(#gSteel)", 2.2))
    out.append(rect(32, 108, 46, 8, "url(#gGold)", 1.6, 2))
    # the helmet on top, its plume red
    out.append(g(pr.helmet(55, 44), "translate(0,0)"))
    out.append(ellipse(55, 47, 10, 5, "#3a3f4a", 1.4))
    # a spear leaning on the stand
    out.append(limb(96, 190, 100, 20, 3.4, "#8a5226"))
    out.append(shape("M100,20 L94,4 L100,-2 L106,4 Z", "url(#gSteel)", 1.6))
    return g("".join(out), "translate(0,4)")


def forbid_sign():
    """A board on a post: a crossed-out girl, so none but soldiers pass
    (frame 120 x 150)."""
    out = [rect(56, 96, 8, 52, "url(#gWood)", 2)]
    out.append(circle(60, 56, 50, "#fff6e4", 3))
    # a little girl's silhouette
    out.append(circle(60, 36, 11, "#8a5226", 0))
    out.append(shape("M44,84 L52,50 Q60,46 68,50 L76,84 Z", "#8a5226", 0))
    out.append('<circle cx="60" cy="56" r="44" fill="none" stroke="#d9413a" stroke-width="9"/>')
    out.append(line("M29,25 L91,87", "#d9413a", 9))
    out.append(circle(60, 56, 50, "none", 2.6))
    return "".join(out)


def door(kind):
    """An arched door the size of level one's (frame 136 x 204, bottom =
    floor); the emblem tells where it leads."""
    palace = kind == "palace"
    out = [shape("M10,204 L10,70 Q10,12 68,12 Q126,12 126,70 L126,204 Z",
                 "url(#gMarble)" if palace else "url(#gStone)", 2.4)]
    out.append(shape("M20,204 L20,72 Q20,22 68,22 Q116,22 116,72 L116,204 Z",
                     "#9d7bc8" if palace else "url(#gOak)", 2.2))
    for x in (44, 68, 92):
        out.append(line(f"M{x},{26 if x == 68 else 32} L{x},202", "#7a5aa6" if palace else "#8a5226", 1.6))
    if palace:
        out.append(shape("M20,72 Q20,22 68,22 Q116,22 116,72 Z", "url(#gGold)", 1.8, 'opacity="0.35"'))
        out.append(shape("M50,100 L54,80 L61,92 L68,76 L75,92 L82,80 L86,100 Z", "url(#gGold)", 1.8))
    else:
        for y in (78, 158):
            out.append(rect(22, y - 4, 92, 8, "#5f6770", 1.4))
    if kind == "up":
        out.append(shape("M58,142 L78,142 L78,126 L86,126 L68,108 L50,126 L58,126 Z", "#f3a33a", 1.6))
    elif kind == "down":
        out.append(shape("M58,108 L78,108 L78,124 L86,124 L68,142 L50,124 L58,124 Z", "#f3a33a", 1.6))
    elif kind == "guard":
        out.append(shield(68, 112, "#d9413a"))
    out.append(circle(102, 126, 4.4, "url(#gGold)", 1.6))
    return "".join(out)


def drop_icon():
    """The badge of the balcony: a cake with an arrow pointing down."""
    return (g(cake(), "translate(8,2) scale(0.62)")
            + shape("M34,34 L34,44 L28,44 L40,54 L52,44 L46,44 L46,34 Z", "#f4c431", 1.6))


def gown_icon():
    """The badge of the hall's dressing mirror: a pink gown and a crown."""
    return "".join([
        shape("M20,16 Q28,22 36,16 L34,26 Q44,44 46,50 Q28,56 10,50 Q12,44 22,26 Z", "url(#gGown)", 1.8),
        line("M21,27 Q28,30 35,27", "#ffffff", 1.6, 'opacity="0.8"'),
        shape("M18,12 L20,2 L24,8 L28,0 L32,8 L36,2 L38,12 Z", "url(#gGold)", 1.4),
    ])


# ---------------------------------------------------------------------------
# People drawn for this level only
# ---------------------------------------------------------------------------

BW, BH = 118, 198     # the baker's frame; feet on the bottom line


def baker(step, n):
    """The plump baker, facing right, rolling pin in hand."""
    p = 2 * math.pi * step / n
    bob = 1.6 * abs(math.sin(p))
    sway = 2.5 * math.cos(p)
    cx = 58
    base = BH - 3
    out = [shadow(cx, base + 1, 34)]
    # legs and boots
    for i, ph in enumerate((p, p + math.pi)):
        fx = cx + 10 * math.cos(ph) + (-6 if i else 6)
        lift = max(0.0, math.sin(ph)) * 5
        out.append(limb(cx + (-6 if i else 6), base - 38 - bob, fx, base - 8 - lift, 10,
                        "#5e3619" if i else "#6f4324"))
        out.append(shape(f"M{f(fx - 8)},{f(base - lift)} L{f(fx - 8)},{f(base - 10 - lift)} "
                         f"L{f(fx + 8)},{f(base - 10 - lift)} Q{f(fx + 16)},{f(base - 6 - lift)} {f(fx + 14)},{f(base - lift)} Z",
                         "#3a2014", 1.8))
    top = base - 40 - bob
    # far arm (behind)
    out.append(limb(cx - 14, top - 52, cx - 22 - sway, top - 18, 9, "#e9e2d6"))
    # round belly in a white smock and apron
    out.append(shape(f"M{f(cx - 30)},{f(top)} Q{f(cx - 40)},{f(top - 40)} {f(cx - 20)},{f(top - 68)} "
                     f"L{f(cx + 18)},{f(top - 68)} Q{f(cx + 44)},{f(top - 36)} {f(cx + 30)},{f(top)} Z", "url(#gFlour)", 2.4))
    out.append(shape(f"M{f(cx - 18)},{f(top + 2)} Q{f(cx - 22)},{f(top - 30)} {f(cx - 8)},{f(top - 50)} "
                     f"L{f(cx + 16)},{f(top - 50)} Q{f(cx + 34)},{f(top - 26)} {f(cx + 24)},{f(top + 2)} Z", "#f7d9b0", 2))
    out.append(line(f"M{f(cx - 22)},{f(top - 44)} Q{f(cx + 4)},{f(top - 40)} {f(cx + 30)},{f(top - 46)}", "#e87b6a", 3))
    out.append(ellipse(cx + 14, top - 18, 6, 4, FLOUR, 0, 'opacity="0.9"'))
    # head: big nose, moustache, red cheeks, looking right
    hy = top - 84
    out.append(circle(cx + 2, hy, 19, "url(#gSkin)", 2.2))
    out.append(circle(cx + 20, hy + 3, 6.5, "#f3b197", 1.8))
    out.append(shape(f"M{f(cx + 4)},{f(hy + 9)} Q{f(cx + 14)},{f(hy + 4)} {f(cx + 24)},{f(hy + 10)} "
                     f"Q{f(cx + 16)},{f(hy + 16)} {f(cx + 4)},{f(hy + 9)} Z", "#7b4526", 1.6))
    out.append(ellipse(cx + 11, hy - 4, 2.4, 3, EYE, 0))
    out.append(line(f"M{f(cx + 6)},{f(hy - 10)} L{f(cx + 15)},{f(hy - 9)}", "#7b4526", 2.2))
    out.append(ellipse(cx + 4, hy + 6, 5, 3.5, CHEEK, 0, 'opacity="0.8"'))
    out.append(circle(cx - 14, hy + 2, 4.5, "url(#gSkin)", 1.6))
    # tall toque
    out.append(shape(f"M{f(cx - 16)},{f(hy - 12)} L{f(cx - 14)},{f(hy - 30)} Q{f(cx - 30)},{f(hy - 44)} "
                     f"{f(cx - 12)},{f(hy - 54)} Q{f(cx + 2)},{f(hy - 66)} {f(cx + 14)},{f(hy - 54)} "
                     f"Q{f(cx + 32)},{f(hy - 46)} {f(cx + 18)},{f(hy - 30)} L{f(cx + 20)},{f(hy - 12)} Z", "url(#gFlour)", 2.2))
    out.append(line(f"M{f(cx - 15)},{f(hy - 18)} L{f(cx + 19)},{f(hy - 18)}", FLOUR_D, 2))
    # near arm swinging the rolling pin
    hx, hyy = cx + 22 + sway, top - 20
    out.append(limb(cx + 12, top - 54, hx, hyy, 10, "#f2ece2"))
    out.append(circle(hx, hyy, 5.5, "url(#gSkin)", 1.8))
    out.append(g(rect(-22, -4, 44, 8, "url(#gWood)", 1.8, 4) + rect(-30, -2, 10, 4, "#8a5226", 1.2, 2)
                 + rect(20, -2, 10, 4, "#8a5226", 1.2, 2),
                 f"translate({f(hx)},{f(hyy)}) rotate({f(-60 + 6 * math.cos(p))})"))
    return "".join(out)


PW, PH = 120, 150


def herald(k):
    """The palace herald, facing left, who lifts his trumpet now and then."""
    lift = (0, 6, 14, 6)[k]
    base = PH - 3
    cx = 72
    out = [shadow(cx, base + 1, 24)]
    for dx in (-6, 6):
        out.append(limb(cx + dx, base - 44, cx + dx, base - 8, 7, "#f4f0f8"))
        out.append(shape(f"M{cx + dx - 9},{base} L{cx + dx - 8},{base - 8} L{cx + dx + 5},{base - 8} L{cx + dx + 5},{base} Z",
                         "#3a2014", 1.6))
    # tabard in the royal colours
    out.append(shape(f"M{cx - 18},{base - 42} L{cx - 14},{base - 96} L{cx + 14},{base - 96} L{cx + 18},{base - 42} Z",
                     ROYAL, 2.2))
    out.append(shape(f"M{cx - 10},{base - 90} L{cx + 10},{base - 90} L{cx + 8},{base - 56} L{cx},{base - 48} L{cx - 8},{base - 56} Z",
                     "url(#gGold)", 1.6))
    out.append(circle(cx, base - 72, 4, "#d9413a", 1.2))
    hy = base - 110
    out.append(circle(cx, hy, 14, "url(#gSkin)", 2))
    out.append(ellipse(cx - 6, hy - 1, 1.8, 2.4, EYE, 0))
    out.append(ellipse(cx - 4, hy + 5, 3.5, 2.5, CHEEK, 0, 'opacity="0.8"'))
    out.append(shape(f"M{cx - 16},{hy - 4} Q{cx - 14},{hy - 24} {cx + 2},{hy - 22} Q{cx + 18},{hy - 20} {cx + 16},{hy - 2} Z",
                     ROYAL, 1.8))
    out.append(shape(f"M{cx + 6},{hy - 20} Q{cx + 22},{hy - 34} {cx + 28},{hy - 24} Q{cx + 20},{hy - 22} {cx + 14},{hy - 16} Z",
                     "#ffffff", 1.4))
    # the trumpet with its banner, raised to the lips as k grows
    ang = -10 - lift * 1.6
    trumpet = "".join([
        rect(-52, -2.5, 52, 5, "url(#gGold)", 1.4, 2),
        shape("M-52,-3 L-66,-11 L-66,11 L-52,3 Z", "url(#gGold)", 1.6),
        shape("M-44,2 L-16,2 L-18,22 L-30,16 L-42,22 Z", "#d9413a", 1.4),
    ])
    out.append(g(trumpet, f"translate({cx - 8},{hy + 6}) rotate({f(ang)})"))
    out.append(limb(cx + 4, base - 92, cx - 14, hy + 14, 6, ROYAL))
    out.append(circle(cx - 14, hy + 14, 4, "url(#gSkin)", 1.4))
    return "".join(out)


def mother_cake(k):
    """The stepmother gobbling the cake, in the shared cast's drawing."""
    mw, mh = cast.MW, cast.MH
    cx = 53
    bob = (0.0, 1.0, 0.0, 1.0)[k]
    mouth = "flat"
    out = [cast.shadow(cx + 2, mh - 2, 30)]
    out.append(pr.shoe(cx + 4, mh - 1, "#3e2e36"))
    out.append(pr.shoe(cx - 4, mh - 1, "#54306f"))
    out.append(cast.mother_gown(0.0, bob))
    sh_y = 62 - bob
    # both hands up at the chin, holding the cake to the mouth
    hands = ((cx - 16, sh_y - 8 + (k % 2) * 3), (cx - 20, sh_y - 6 + (k % 2) * 3))
    out.append(cast.mother_upper(hands, eyes="closed" if k % 2 else "narrow", mouth=mouth, bob=bob))
    out.append(g(cake(), f"translate({cx - 40},{f(sh_y - 20 + (k % 2) * 3)}) scale(0.36)"))
    # crumbs
    for i in range(3):
        out.append(circle(cx - 22 + i * 5 + k, sh_y + 12 + ((i + k) % 3) * 7, 1.4, "#f7d39a", 0.6))
    return mw, mh, "".join(out)


# ---------------------------------------------------------------------------
# Backgrounds
# ---------------------------------------------------------------------------

def floor_band(x0, x1, wy, fill="url(#gFloor)"):
    out = [f'<rect x="{f(x0)}" y="{f(Y(wy))}" width="{f(x1 - x0)}" height="30" fill="{fill}"/>']
    for sx in range(int(x0), int(x1), 90):
        out.append(line(f"M{sx},{Y(wy)} L{sx + 10},{Y(wy) + 30}", "#7b4526", 1.2, 'opacity="0.5"'))
    out.append(line(f"M{f(x0)},{Y(wy)} L{f(x1)},{Y(wy)}", INK, 2.4))
    return "".join(out)


def bread_shelf(x, wy, w):
    """A rack of loaves and rolls."""
    y = Y(wy)
    out = [rect(x, y, w, 10, "url(#gOak)", 2)]
    for i, bx in enumerate(range(int(x) + 14, int(x + w) - 14, 30)):
        if i % 2:
            out.append(ellipse(bx, y - 9, 13, 9, "#d9994f", 1.8))
            out.append(line(f"M{bx - 6},{y - 14} L{bx - 2},{y - 6} M{bx + 2},{y - 14} L{bx + 6},{y - 6}", "#f3cf93", 1.6))
        else:
            out.append(shape(f"M{bx - 12},{y} Q{bx - 12},{y - 20} {bx},{y - 20} Q{bx + 12},{y - 20} {bx + 12},{y} Z",
                             "#c97f3a", 1.8))
    return "".join(out)


def oven(x, wy):
    """The brick bread oven of the kitchen, fire glowing in its mouth."""
    y = Y(wy)
    out = [rect(x - 90, y - 220, 180, 220, "url(#gBrick)", 2.6, 8)]
    for row in range(8):
        yy = y - 220 + row * 27
        out.append(line(f"M{x - 90},{yy} L{x + 90},{yy}", "#8e4a30", 1.3, 'opacity="0.7"'))
    out.append(shape(f"M{x - 54},{y - 30} L{x - 54},{y - 100} Q{x},{y - 150} {x + 54},{y - 100} L{x + 54},{y - 30} Z",
                     "#3a2014", 2.4))
    out.append(shape(f"M{x - 40},{y - 30} Q{x - 30},{y - 80} {x - 10},{y - 60} Q{x},{y - 110} {x + 14},{y - 62} "
                     f"Q{x + 32},{y - 84} {x + 40},{y - 30} Z", "url(#gFlame)", 1.6))
    out.append(rect(x - 64, y - 32, 128, 12, "#6f7d88", 1.8, 3))
    out.append(rect(x - 30, y - 300, 60, 80, "url(#gBrick)", 2.4))
    return "".join(out)


def cake_table(x, wy):
    """The table under the cake; its top is 70 points above the floor."""
    y = Y(wy)
    return "".join([
        rect(x - 62, y - 72, 124, 12, "url(#gOak)", 2.4, 3),
        rect(x - 54, y - 60, 10, 60, "url(#gOak)", 2),
        rect(x + 44, y - 60, 10, 60, "url(#gOak)", 2),
        shape(f"M{x - 62},{y - 66} L{x + 62},{y - 66} L{x + 56},{y - 48} Q{x},{y - 40} {x - 56},{y - 48} Z", "#fff6e4", 1.6),
    ])


def flour_sacks(x, wy):
    y = Y(wy)
    out = []
    for i, (dx, hh) in enumerate(((0, 70), (52, 62), (26, 56))):
        yy = y - (0 if i < 2 else 52)
        out.append(shape(f"M{x + dx - 24},{yy} Q{x + dx - 28},{yy - hh} {x + dx - 10},{yy - hh - 6} "
                         f"L{x + dx + 10},{yy - hh - 6} Q{x + dx + 28},{yy - hh} {x + dx + 24},{yy} Z", "#efe3c8", 2))
        out.append(line(f"M{x + dx - 10},{yy - hh} L{x + dx + 10},{yy - hh}", "#b9a37a", 2))
        out.append(circle(x + dx, yy - hh / 2.2, 6, "none", 1.4))
    return "".join(out)


def hanging_pans(x, wy):
    y = Y(wy)
    out = [rect(x - 110, y - 6, 220, 6, "#6f7d88", 1.6, 2)]
    for i, px in enumerate(range(x - 90, x + 100, 60)):
        r = 16 + (i % 2) * 6
        out.append(line(f"M{px},{y} L{px},{y + 16}", "#6f7d88", 2))
        out.append(circle(px, y + 16 + r, r, COPPER, 2.2))
        out.append(circle(px, y + 16 + r, r - 6, "#c56d36", 1.2))
    return "".join(out)


def house():
    out = []
    out.append(f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gSky)"/>')
    # hills and the palace towers far off to the left
    out.append(shape(f"M0,{Y(300)} Q200,{Y(420)} 420,{Y(320)} L420,{H} L0,{H} Z", "#a6d68a", 0))
    for tx, th in ((40, 520), (110, 600), (190, 480)):
        out.append(rect(tx - 22, Y(th), 44, th - 280, "#efe0f0", 2))
        out.append(shape(f"M{tx - 28},{Y(th)} L{tx},{Y(th + 60)} L{tx + 28},{Y(th)} Z", "#9d7bc8", 2))
        out.append(rect(tx - 6, Y(th - 40), 12, 18, "#5f86d6", 1.4, 5))
    out.append(f'<rect x="0" y="{Y(80)}" width="{W}" height="80" fill="#8cc56a"/>')
    # a garden path leads off the left edge towards the palace
    out.append(shape(f"M0,{Y(112)} L140,{Y(112)} L150,{Y(60)} L0,{Y(60)} Z", "#e6cf9a", 1.6))
    for i in range(5):
        out.append(ellipse(20 + i * 28, Y(100) + (i % 2) * 8, 10, 4, "#cdb27a", 0))
    out.append(rect(60, Y(210), 10, 100, "url(#gWood)", 1.8))
    out.append(shape(f"M70,{Y(206)} L130,{Y(206)} L140,{Y(190)} L130,{Y(174)} L70,{Y(174)} Z", "url(#gWood)", 1.8))
    out.append(shape(f"M86,{Y(190)} L100,{Y(198)} L100,{Y(182)} Z", INK, 0))
    out.append(shape(f"M104,{Y(198)} L112,{Y(184)} L120,{Y(198)} Z", "url(#gGold)", 1))

    # the house body: an open ground floor shop, the kitchen above
    x0, x1 = 150, 1270
    out.append(rect(x0 - 6, Y(860), x1 - x0 + 12, 860 - 80, "#7b4526", 3))
    out.append(f'<rect x="{x0}" y="{Y(520)}" width="{x1 - x0}" height="{520 - 110}" fill="url(#gWall1)"/>')
    for sx in range(x0 + 20, x1, 44):
        out.append(line(f"M{sx},{Y(520)} L{sx},{Y(180)}", "#efd4a8", 6, 'opacity="0.5"'))
    out.append(f'<rect x="{x0}" y="{Y(180)}" width="{x1 - x0}" height="70" fill="url(#gOak)"/>')
    out.append(line(f"M{x0},{Y(180)} L{x1},{Y(180)}", INK, 2.2))
    # the shop: counter with loaves, bread racks, flour sacks, windows
    out.append(window(300, 300, 110, 110))
    out.append(window(800, 300, 110, 110))
    out.append(bread_shelf(380, 440, 150))
    out.append(bread_shelf(380, 360, 150))
    out.append(bread_shelf(700, 250, 200))
    out.append(rect(690, Y(200), 220, 90, "url(#gOak)", 2.4, 4))
    out.append(rect(680, Y(206), 240, 14, "#a2622f", 2.2, 3))
    for bx in range(710, 900, 40):
        out.append(ellipse(bx, Y(214), 16, 8, "#d9994f", 1.6))
    out.append(flour_sacks(920, 110))
    # a wooden sign with crossed spears above the barracks door
    out.append(rect(520, Y(400), 80, 56, "url(#gWood)", 2.2, 6))
    out.append(line("M532,{0} L588,{1} M588,{0} L532,{1}".format(Y(352), Y(396)), "#6f7d88", 3.4))
    out.append(circle(560, Y(374), 8, "#d9413a", 1.6))
    # and a loaf on the sign above the stairs
    out.append(rect(1020, Y(400), 80, 56, "url(#gWood)", 2.2, 6))
    out.append(shape(f"M1036,{Y(360)} Q1036,{Y(392)} 1060,{Y(392)} Q1084,{Y(392)} 1084,{Y(360)} Z", "#c97f3a", 1.8))
    # the open right end: stairs climb up outside to the palace landing
    out.append(rect(x1, Y(520), 30, 410, "url(#gDark)", 2.2))
    out.append(floor_band(0, W, 110))
    out.append(f'<rect x="0" y="{Y(80)}" width="{W}" height="22" fill="url(#gStone)" stroke="{INK}" stroke-width="2"/>')
    for sx in range(0, W, 70):
        out.append(line(f"M{sx},{Y(80)} L{sx},{Y(58)}", "#8f7a64", 1.4))
    # an open arch at the left end of the shop, out to the garden path
    out.append(shape(f"M{x0 - 6},{Y(110)} L{x0 - 6},{Y(300)} Q{x0 + 20},{Y(340)} {x0 + 40},{Y(300)} L{x0 + 40},{Y(110)} Z",
                     "url(#gSky)", 2.2))
    out.append(shape(f"M{x0 - 6},{Y(112)} L{x0 + 40},{Y(112)} L{x0 + 40},{Y(80)} L{x0 - 6},{Y(80)} Z", "#e6cf9a", 1.2))

    # the floor between: beams. The kitchen juts out over the shop's left
    # end, so that the baker's table end lies well inside its wall.
    ux0 = x0 - 54
    out.append(rect(ux0 - 6, Y(860), x0 - ux0 + 6, 860 - 560 + 40, "#7b4526", 3))
    out.append(rect(ux0 - 6, Y(560), x1 - ux0 + 12, 40, "url(#gDark)", 2.4))
    for bx in (ux0 + 4, ux0 + 30):
        out.append(shape(f"M{bx},{Y(520)} L{bx + 20},{Y(520)} L{x0 - 6},{Y(470)} L{x0 - 6},{Y(496)} Z",
                         "url(#gDark)", 1.6))
    # the upper floor: the bakery kitchen
    out.append(f'<rect x="{ux0}" y="{Y(860)}" width="{x1 - ux0}" height="{860 - 560}" fill="url(#gWall2)"/>')
    for sx in range(ux0 + 16, x1, 40):
        for sy in range(590, 860, 52):
            out.append(f'<rect x="{sx + (sy // 52) % 2 * 20}" y="{Y(sy)}" width="6" height="6" fill="#e8a79a" '
                       f'opacity="0.5" transform="rotate(45 {sx + (sy // 52) % 2 * 20 + 3} {Y(sy) + 3})"/>')
    out.append(oven(880, 560))
    out.append(hanging_pans(560, 830))
    out.append(window(210, 640, 90, 110))
    out.append(l1.shelf_with_jars(400, 780, 120))
    out.append(cake_table(330, 560))
    out.append(floor_band(ux0, x1, 560, "#c98b4e"))
    # the landing outside, where the guard keeps the palace gate
    out.append(rect(x1 + 6, Y(560), W - x1 - 6, 26, "url(#gStone)", 2.2))
    out.append(shape(f"M{x1 + 40},{Y(560)} L{x1 + 40},{Y(780)} Q{x1 + 160},{Y(880)} {x1 + 280},{Y(780)} "
                     f"L{x1 + 280},{Y(560)} Z", "#efe0f0", 2.6))
    out.append(shape(f"M{x1 + 70},{Y(560)} L{x1 + 70},{Y(760)} Q{x1 + 160},{Y(840)} {x1 + 250},{Y(760)} "
                     f"L{x1 + 250},{Y(560)} Z", "#bfa7d9", 2))
    for gx in range(x1 + 84, x1 + 250, 22):
        out.append(line(f"M{gx},{Y(560)} L{gx},{Y(790) + abs(gx - x1 - 160) * 0.6}", "#e2b13a", 4))
    out.append(circle(x1 + 160, Y(800), 16, "url(#gGold)", 2))
    out.append(shape(f"M{x1 + 150},{Y(806)} L{x1 + 154},{Y(794)} L{x1 + 160},{Y(802)} L{x1 + 166},{Y(794)} "
                     f"L{x1 + 170},{Y(806)} Z", "#d9413a", 1))
    # stairs down outside on the right (scenery)
    for i in range(8):
        sy = 540 - i * 55
        out.append(rect(x1 + 30 + i * 30, Y(sy), 40, 12, "url(#gStone)", 1.6))
    # the roof
    out.append(shape(f"M{ux0 - 40},{Y(856)} L{(x0 + x1) / 2},{Y(918)} L{x1 + 40},{Y(856)} Z", "#b0603f", 2.6))
    for sx in range(ux0, x1, 60):
        out.append(line(f"M{sx},{Y(860)} L{sx + 20},{Y(880)}", "#8e4a30", 1.4))
    out.append(rect(1100, Y(918), 40, 50, "url(#gBrick)", 2.2))
    out.append(ellipse(1128, Y(918) + 4, 18, 8, "#ffffff", 0, 'opacity="0.8"'))
    return svg(W, H, "".join(out))


def bunk(x, wy):
    y = Y(wy)
    return "".join([
        rect(x - 80, y - 150, 10, 150, "url(#gWood)", 2), rect(x + 70, y - 150, 10, 150, "url(#gWood)", 2),
        rect(x - 80, y - 40, 160, 16, "#6f7d88", 2, 3), rect(x - 76, y - 52, 152, 12, "#c9c3b8", 1.6, 4),
        rect(x - 80, y - 120, 160, 16, "#6f7d88", 2, 3), rect(x - 76, y - 132, 152, 12, "#c9c3b8", 1.6, 4),
        ellipse(x - 58, y - 58, 16, 7, "#ffffff", 1.4), ellipse(x - 58, y - 138, 16, 7, "#ffffff", 1.4),
    ])


def spear_rack(x, wy):
    y = Y(wy)
    out = [rect(x - 60, y - 20, 120, 12, "url(#gWood)", 2, 3), rect(x - 60, y - 120, 120, 10, "url(#gWood)", 2, 3)]
    for sx in range(x - 46, x + 50, 23):
        out.append(limb(sx, y - 8, sx, y - 170, 3.2, "#8a5226"))
        out.append(shape(f"M{sx},{y - 170} L{sx - 6},{y - 186} L{sx},{y - 196} L{sx + 6},{y - 186} Z", "url(#gSteel)", 1.4))
    return "".join(out)


def shield(x, y, col):
    return "".join([
        shape(f"M{x - 26},{y - 30} L{x + 26},{y - 30} L{x + 26},{y} Q{x + 24},{y + 26} {x},{y + 38} "
              f"Q{x - 24},{y + 26} {x - 26},{y} Z", col, 2.4),
        shape(f"M{x - 4},{y - 24} L{x + 4},{y - 24} L{x + 4},{y + 28} L{x - 4},{y + 28} Z", "url(#gGold)", 1.2),
        shape(f"M{x - 20},{y - 4} L{x + 20},{y - 4} L{x + 20},{y + 4} L{x - 20},{y + 4} Z", "url(#gGold)", 1.2),
    ])


def barracks():
    out = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gBarrack)"/>']
    # stone blocks
    for row, sy in enumerate(range(0, H, 46)):
        off = 0 if row % 2 else 50
        out.append(line(f"M0,{sy} L{W},{sy}", "#8f877a", 1.4, 'opacity="0.6"'))
        for sx in range(off, W, 100):
            out.append(line(f"M{sx},{sy} L{sx},{sy + 46}", "#8f877a", 1.2, 'opacity="0.5"'))
    # lower floor: the guard room
    for x in (560, 980):
        out.append(shape(f"M{x - 50},{Y(250)} L{x - 50},{Y(340)} Q{x},{Y(390)} {x + 50},{Y(340)} L{x + 50},{Y(250)} Z",
                         "url(#gNight)", 2.4))
        out.append(line(f"M{x},{Y(250)} L{x},{Y(380)} M{x - 50},{Y(300)} L{x + 50},{Y(300)}", "#4a4a52", 4))
    out.append(spear_rack(770, 110))
    out.append(bunk(1160, 110))
    out.append(shield(770, Y(420), "#d9413a"))
    out.append(shield(1420, Y(330), ROYAL))
    out.append(rect(1380, Y(170), 90, 60, "url(#gWood)", 2.2, 4))
    out.append(rect(1374, Y(176), 102, 10, "#8a5226", 2, 3))
    for i in range(3):
        out.append(ellipse(1395 + i * 30, Y(186), 10, 7, "url(#gSteel)", 1.4))
    out.append(floor_band(0, W, 110, "url(#gStone)"))
    # the ceiling between the floors
    out.append(rect(0, Y(600), W, 36, "url(#gDark)", 2.4))
    for sx in range(40, W, 140):
        out.append(rect(sx, Y(564), 30, 12, "#5e3619", 1.6))
    # upper floor: the armoury
    out.append(spear_rack(560, 600))
    out.append(bunk(1060, 600))
    out.append(shield(700, Y(830), ROYAL))
    out.append(shield(960, Y(830), "#d9413a"))
    for x in (420, 1220):
        out.append(circle(x, Y(800), 34, "url(#gNight)", 2.4))
        out.append(line(f"M{x - 34},{Y(800)} L{x + 34},{Y(800)} M{x},{Y(766)} L{x},{Y(834)}", "#4a4a52", 4))
    out.append(floor_band(0, W, 600, "url(#gStone)"))
    # banners and torches
    for x in (300, 1340):
        out.append(shape(f"M{x - 24},{Y(520)} L{x + 24},{Y(520)} L{x + 24},{Y(400)} L{x},{Y(384)} L{x - 24},{Y(400)} Z",
                         ROYAL, 2))
        out.append(circle(x, Y(470), 10, "url(#gGold)", 1.4))
    for x in (80, 1540):
        for wy in (300, 780):
            out.append(rect(x - 5, Y(wy), 10, 40, "url(#gWood)", 1.6))
            out.append(shape(f"M{x - 10},{Y(wy)} Q{x - 8},{Y(wy + 30)} {x},{Y(wy + 44)} Q{x + 8},{Y(wy + 30)} {x + 10},{Y(wy)} Z",
                             "url(#gFlame)", 1.4))
    return svg(W, H, "".join(out))


def column(x, wy0, wy1):
    return "".join([
        rect(x - 24, Y(wy1), 48, wy1 - wy0, "url(#gMarble)", 2.4),
        line(f"M{x - 10},{Y(wy1) + 10} L{x - 10},{Y(wy0) - 10} M{x + 10},{Y(wy1) + 10} L{x + 10},{Y(wy0) - 10}",
             "#d6c8b8", 2),
        rect(x - 32, Y(wy1) - 4, 64, 16, "url(#gGold)", 2, 3),
        rect(x - 32, Y(wy0) - 14, 64, 14, "url(#gMarble)", 2, 3),
    ])


def dressing_mirror(x, wy):
    """The tall mirror of the hall where a girl becomes a princess."""
    y = Y(wy)
    out = [rect(x - 8, y - 40, 16, 40, "url(#gGold)", 2)]
    out.append(shape(f"M{x - 40},{y - 40} L{x + 40},{y - 40} L{x + 28},{y - 30} L{x - 28},{y - 30} Z", "url(#gGold)", 2))
    out.append(ellipse(x, y - 140, 52, 100, "url(#gGold)", 2.6))
    out.append(ellipse(x, y - 140, 42, 90, "#dff0fa", 2))
    out.append(line(f"M{x - 20},{y - 190} L{x + 4},{y - 150}", "#ffffff", 4, 'opacity="0.8"'))
    out.append(line(f"M{x - 12},{y - 120} L{x + 8},{y - 90}", "#ffffff", 3, 'opacity="0.6"'))
    for i in range(5):
        a = math.radians(-90 + (i - 2) * 28)
        out.append(shape(pr.star(x + 62 * math.cos(a), y - 140 + 112 * math.sin(a), 7, 3), "url(#gGold)", 1.2))
    return "".join(out)


def throne(x, wy):
    y = Y(wy)
    return "".join([
        shape(f"M{x - 44},{y} L{x - 44},{y - 170} Q{x},{y - 230} {x + 44},{y - 170} L{x + 44},{y} Z", "url(#gGold)", 2.6),
        shape(f"M{x - 32},{y - 60} L{x - 32},{y - 160} Q{x},{y - 206} {x + 32},{y - 160} L{x + 32},{y - 60} Z", "#d9413a", 2),
        rect(x - 52, y - 70, 104, 20, "url(#gGold)", 2.2, 4),
        circle(x, y - 196, 9, "#3f9bea", 1.6),
    ])


def palace():
    out = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gHall)"/>']
    # tall windows onto the night sky
    for x in (260, 700, 1040):
        out.append(shape(f"M{x - 50},{Y(260)} L{x - 50},{Y(560)} Q{x},{Y(640)} {x + 50},{Y(560)} L{x + 50},{Y(260)} Z",
                         "url(#gNight)", 2.6))
        out.append(line(f"M{x},{Y(260)} L{x},{Y(610)} M{x - 50},{Y(420)} L{x + 50},{Y(420)}", "url(#gGold)", 4))
        out.append(plain(pr.star(x - 22, Y(520), 5, 2), "#fff8c0"))
        out.append(plain(pr.star(x + 20, Y(470), 4, 1.6), "#fff8c0"))
    for x in (80, 480, 880, 1200):
        out.append(column(x, 110, 820))
    # chandeliers
    for x in (480, 880):
        out.append(line(f"M{x},0 L{x},{Y(780)}", "url(#gGold)", 3))
        out.append(shape(f"M{x - 60},{Y(780)} Q{x},{Y(730)} {x + 60},{Y(780)} Z", "url(#gGold)", 2.2))
        for cx in range(x - 50, x + 60, 25):
            out.append(rect(cx - 3, Y(800), 6, 16, "#fff6e4", 1.2))
            out.append(ellipse(cx, Y(806), 4, 6, "url(#gFlame)", 0))
    # banners and the throne of the prince at the left end
    out.append(throne(150, 110))
    for x in (320, 1080):
        out.append(shape(f"M{x - 30},{Y(800)} L{x + 30},{Y(800)} L{x + 30},{Y(640)} L{x},{Y(620)} L{x - 30},{Y(640)} Z",
                         "#9d7bc8", 2.2))
        out.append(circle(x, Y(720), 14, "url(#gGold)", 1.6))
    out.append(dressing_mirror(550, 110))
    # marble floor with the red carpet
    out.append(f'<rect x="0" y="{Y(110)}" width="{W}" height="110" fill="url(#gMarble)"/>')
    for sx in range(0, W, 80):
        out.append(line(f"M{sx},{Y(110)} L{sx - 30},{H}", "#d6c8b8", 1.4))
    out.append(shape(f"M0,{Y(112)} L{W},{Y(112)} L{W},{Y(60)} L0,{Y(60)} Z", "url(#gCarpet)", 2))
    out.append(line(f"M0,{Y(104)} L{W},{Y(104)} M0,{Y(68)} L{W},{Y(68)}", "url(#gGold)", 2.4))
    out.append(line(f"M0,{Y(110)} L{W},{Y(110)}", INK, 2.4))
    # the hall opens on the right into the palace gardens
    out.append(shape(f"M1500,{Y(110)} L1500,{Y(330)} Q1550,{Y(380)} 1600,{Y(330)} L1600,{Y(110)} Z", "url(#gSky)", 2.4))
    out.append(shape(f"M1500,{Y(112)} L1600,{Y(112)} L1600,{Y(100)} L1500,{Y(100)} Z", "#8cc56a", 1))
    # the balcony on the right, high over the hall
    bx = 1240
    out.append(rect(bx, Y(440), W - bx, 30, "url(#gMarble)", 2.6))
    out.append(shape(f"M{bx},{Y(410)} Q{bx + 60},{Y(350)} {bx + 180},{Y(410)} Z", "url(#gMarble)", 2.2))
    out.append(rect(bx, Y(920), W - bx, 480, "#efe0f0", 0, 0, 'opacity="0.85"'))
    out.append(rect(1390, Y(740), 60, 100, "url(#gNight)", 2.2, 26))
    # the balustrade: low, so the cake can go over it
    out.append(rect(bx - 4, Y(500), 14, 60, "url(#gMarble)", 2))
    out.append(rect(bx - 10, Y(504), 26, 10, "url(#gGold)", 1.8, 2))
    for px in range(bx + 30, W, 40):
        out.append(shape(f"M{px - 6},{Y(440)} Q{px - 10},{Y(460)} {px},{Y(470)} Q{px + 10},{Y(460)} {px + 6},{Y(440)} Z",
                         "url(#gMarble)", 1.2, 'opacity="0.6"'))
    out.append(line(f"M{bx},{Y(440)} L{W},{Y(440)}", INK, 2.4))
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
    badge = pr.badge(icon, False)
    badge_sel = pr.badge(icon, True)
    defs = pr.DEFS + "\n" + l1.EXTRA_DEFS + "\n" + EXTRA_DEFS
    write(SHEET, name, badge.replace(pr.DEFS, defs))
    write(SHEET, name + "_sel", badge_sel.replace(pr.DEFS, defs))


def main():
    os.makedirs(SHEET, exist_ok=True)
    os.makedirs(PICTURES, exist_ok=True)
    for old in os.listdir(SHEET):
        if old.endswith(".svg"):
            os.remove(os.path.join(SHEET, old))

    pad = lambda body, dx, dy: g(body, f"translate({dx},{dy})")  # noqa: E731
    frame("cauldron", 182, 142, pad(cauldron(), 6, 6))
    frame("cake", 92, 82, pad(cake(), 6, 8))
    write(SHEET, "cake_fall", svg(92, 82, pad(cake(), 6, 8)))
    frame("armour", 122, 212, pad(armour(), 6, 8))
    write(SHEET, "forbid", svg(120, 150, forbid_sign()))
    for kind in ("up", "down", "guard", "palace"):
        frame(f"level6_door_{kind}", 136, 204, door(kind))
    button("dropcake_btn", drop_icon())
    button("princess_btn", gown_icon())

    for i in range(6):
        write(SHEET, f"level6_baker_{i + 1}", svg(BW, BH, baker(i, 6)))
    for k in range(4):
        write(SHEET, f"level6_person_{k + 1}", svg(PW, PH, herald(k)))
    for k in range(4):
        mw, mh, body = mother_cake(k)
        write(SHEET, f"level6_mother_cake_{k + 1}", svg(mw, mh, body))

    write(PICTURES, "bkg6", house())
    write(PICTURES, "bkg6_2", barracks())
    write(PICTURES, "bkg6_3", palace())
    return 0


if __name__ == "__main__":
    sys.exit(main())
