#!/usr/bin/env python3
"""Writes the SVG drawings of level four: its sheet level4/level4res and the
loose pictures under level4/ (the house, the garden, the two shadows and the
carriage's body).

Run from the repository root:  python3 tools/art/level4.py
The output is committed, so the asset build needs only the rasteriser.

Both worlds are drawn in world points (1600 x 960, y up in the game, y down
in SVG).  The house: the lower floor at y 100, the upper floor at y 500.
The garden: the ground at y 100.  Keep them in step with
assets/layout/layout/level4.ini.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publicres as pr  # noqa: E402
from publicres import INK, f, limb, shape, circle, ellipse, plain  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level4", "level4res")
PICTURES = os.path.join("assets", "art", "pictures", "level4")

W, H = 1600, 960
LOWER_Y, UPPER_Y = 100, 500
GROUND_Y = 100

HORSE = "#f4f1ea"
HORSE_D = "#c9c2b4"
MANE = "#e6c35a"

EXTRA_DEFS = """<defs>
<linearGradient id="gOak" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#b8773c"/><stop offset="0.5" stop-color="#cf9152"/><stop offset="1" stop-color="#a4652f"/></linearGradient>
<linearGradient id="gDark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a5530"/><stop offset="1" stop-color="#5e3619"/></linearGradient>
<linearGradient id="gWallA" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e9d6b4"/><stop offset="1" stop-color="#d6bb8e"/></linearGradient>
<linearGradient id="gWallB" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#dfe3d0"/><stop offset="1" stop-color="#c4cbb1"/></linearGradient>
<linearGradient id="gFloor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c98b4e"/><stop offset="1" stop-color="#9a5e2c"/></linearGradient>
<linearGradient id="gStone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9b8a4"/><stop offset="1" stop-color="#a8927b"/></linearGradient>
<linearGradient id="gNight" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1d2350"/><stop offset="0.6" stop-color="#3a3f7e"/><stop offset="1" stop-color="#6b6aa6"/></linearGradient>
<linearGradient id="gGrass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5b9a4a"/><stop offset="1" stop-color="#35683a"/></linearGradient>
<linearGradient id="gHill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3f5f6e"/><stop offset="1" stop-color="#2c4450"/></linearGradient>
<linearGradient id="gPot" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#6f7d88"/><stop offset="0.45" stop-color="#b9c4cc"/><stop offset="1" stop-color="#4f5b66"/></linearGradient>
<linearGradient id="gCoach" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffc56a"/><stop offset="0.55" stop-color="#f08a2a"/><stop offset="1" stop-color="#c45a12"/></linearGradient>
<radialGradient id="gMoon" cx="0.45" cy="0.4" r="0.6"><stop offset="0" stop-color="#fffbe0"/><stop offset="1" stop-color="#f1dc92"/></radialGradient>
<radialGradient id="gDarkness" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#0e0a1e" stop-opacity="0.93"/><stop offset="0.7" stop-color="#0e0a1e" stop-opacity="0.86"/><stop offset="1" stop-color="#0e0a1e" stop-opacity="0"/></radialGradient>
<linearGradient id="gDarkEdge" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#0e0a1e" stop-opacity="0"/><stop offset="0.25" stop-color="#0e0a1e" stop-opacity="0.86"/><stop offset="1" stop-color="#0e0a1e" stop-opacity="0.92"/></linearGradient>
<radialGradient id="gRing" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6b0" stop-opacity="0.55"/><stop offset="1" stop-color="#ffe070" stop-opacity="0"/></radialGradient>
<radialGradient id="gWindow" cx="0.5" cy="0.5" r="0.6"><stop offset="0" stop-color="#ffe9a8"/><stop offset="1" stop-color="#f2b84a"/></radialGradient>
<filter id="fGlow" x="-20%" y="-20%" width="140%" height="140%"><feMorphology in="SourceAlpha" operator="dilate" radius="3" result="d"/><feGaussianBlur in="d" stdDeviation="2.2" result="b"/><feFlood flood-color="#ffe35a"/><feComposite in2="b" operator="in" result="g"/><feMerge><feMergeNode in="g"/><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge></filter>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{EXTRA_DEFS}\n{body}\n</svg>\n')


def glowing(body):
    """The highlighted picture: the same drawing with a soft golden rim."""
    return f'<g filter="url(#fGlow)">{body}</g>'


def line(d, color, width, extra=""):
    return plain(d, "none", f'stroke="{color}" stroke-width="{f(width)}" stroke-linecap="round" '
                            f'stroke-linejoin="round" fill="none" {extra}')


def rect(x, y, w, h, fill, sw=pr.SW, rx=0, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{f(sw)}" {extra}/>')


def Y(wy):
    return H - wy


def shadow_under(cx, cy, rx):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="3.5" fill="{INK}" opacity="0.2"/>'


def icon_at(icon, x, y, s):
    return f'<g transform="translate({f(x)},{f(y)}) scale({f(s)})">{icon}</g>'


# ---------------------------------------------------------------------------
# Items (frames stand on their bottom edge unless they hang)
# ---------------------------------------------------------------------------

def cheese():
    """A wedge of cheese on a little board (frame 76 x 52)."""
    return (shadow_under(38, 49, 32)
            + shape("M6,40 L70,40 L68,48 L8,48 Z", "url(#gOak)", 1.8)
            + icon_at(pr.icon_cheese(), 12, -4, 1.0))


def stool(standing=True):
    """The three-legged stool (frame 84 x 52 lying about, 84 x 50 set up)."""
    return shadow_under(42, 50, 32) + icon_at(pr.icon_stool(), 4, -16, 1.3)


def pot(hidden=False):
    """A big iron pot on three feet; hidden, her bow peeps over the rim (frame 130 x 120)."""
    g = [shadow_under(65, 116, 56)]
    if hidden:
        # her hair and the red ribbon just over the rim
        g.append(ellipse(62, 36, 22, 14, "url(#gHair)", 2))
        g.append(shape("M74,28 L88,20 L86,34 Z", "#e8543f", 1.6))
        g.append(shape("M74,28 L86,36 L78,42 Z", "#e8543f", 1.6))
        g.append(ellipse(56, 40, 3, 3.4, "#ffffff", 1))
        g.append(circle(55, 41, 1.6, pr.EYE, 0))
        g.append(ellipse(68, 40, 3, 3.4, "#ffffff", 1))
        g.append(circle(67, 41, 1.6, pr.EYE, 0))
    for x in (30, 65, 100):
        g.append(limb(x, 100, x + (x - 65) * 0.12, 114, 6, "#4f5b66"))
    g.append(shape("M12,46 Q10,104 65,106 Q120,104 118,46 Z", "url(#gPot)", 2.4))
    g.append(ellipse(65, 46, 56, 10, "#3d4650", 2.4))
    if not hidden:
        g.append(ellipse(65, 47, 46, 6, "#2b3138", 0))
    g.append(line("M24,60 Q28,92 54,100", "#e9eef2", 3, 'opacity="0.55"'))
    for x in (6, 124):
        g.append(circle(x, 56, 6, "none", 3))
    return "".join(g)


def pumpkin(scale=1.0):
    """A round pumpkin with a curly stalk (frame 92 x 80 at scale 1)."""
    return (shadow_under(46, 86, 40)
            + icon_at(pr.icon_pumpkin(), -10, -16, 1.85))


def candle(lit=True):
    """A candle in a brass dish (frame 44 x 64)."""
    body = icon_at(pr.icon_candle(), -6, 2, 1.1)
    if not lit:
        return body
    return f'<circle cx="24" cy="14" r="14" fill="url(#gRing)"/>' + body


def hole():
    """A mouse hole in the skirting board (frame 70 x 54)."""
    return "".join([
        shape("M2,54 L2,20 L68,20 L68,54 Z", "#c7a57a", 1.6, 'opacity="0.9"'),
        line("M2,28 L68,28", "#a98256", 1.4),
        shape("M14,54 L14,38 Q14,24 35,24 Q56,24 56,38 L56,54 Z", "#2a1a10", 2.2),
        plain("M20,52 L20,40 Q20,30 35,30 Q48,30 50,40", "none",
              'stroke="#4a3020" stroke-width="2" fill="none"'),
        circle(29, 44, 2, "#f7e07a", 0), circle(40, 44, 2, "#f7e07a", 0),
    ])


def radish():
    """A radish still in the ground, leaves up (frame 60 x 70)."""
    return (f'<ellipse cx="30" cy="64" rx="26" ry="6" fill="#6b4a2a" stroke="{INK}" stroke-width="1.6"/>'
            + icon_at(pr.icon_radish(), 2, 4, 1.0))


def mouse_sitting(k=0):
    """A grey mouse sitting up, looking left (frame 60 x 50)."""
    return shadow_under(30, 47, 22) + icon_at(pr.icon_mouse(), 4, 0 - k, 1.0)


def cheese_small():
    """A small wedge left by the hole (frame 40 x 28)."""
    return shadow_under(20, 25, 16) + icon_at(pr.icon_cheese(), 2, -6, 0.64)


def wheel():
    """A golden spoked wheel (frame 124 x 124)."""
    c = 62
    g = [circle(c, c, 56, "#f4c431", 3), circle(c, c, 46, "none", 2.4)]
    g.append(f'<circle cx="{c}" cy="{c}" r="50" fill="none" stroke="#c98e12" stroke-width="5"/>')
    for k in range(8):
        a = math.radians(k * 45 + 10)
        g.append(limb(c + 10 * math.cos(a), c + 10 * math.sin(a), c + 46 * math.cos(a), c + 46 * math.sin(a), 4, "#ffe07a"))
    g.append(circle(c, c, 12, "url(#gGold)", 2.2))
    g.append(circle(c, c, 4, INK, 0))
    g.append(line(f"M{c - 36},{c - 34} Q{c - 10},{c - 52} {c + 16},{c - 48}", "#ffffff", 3, 'opacity="0.6"'))
    return "".join(g)


def carbody():
    """The coach the pumpkin turns into, without its wheels (frame 340 x 300).

    The door step is at the middle of the floor, where she climbs in."""
    g = [shape("M40,230 Q20,120 90,70 Q170,20 250,70 Q320,120 300,230 Z", "url(#gCoach)", 3)]
    for x in (110, 170, 230):
        g.append(line(f"M{x},62 Q{x + (x - 170) * 0.35},150 {x},228", "#c45a12", 2.2, 'opacity="0.8"'))
    # the door with its window, lit from inside
    g.append(shape("M140,228 L140,120 Q170,96 200,120 L200,228 Z", "#e8741a", 2.4))
    g.append(shape("M150,168 L150,126 Q170,108 190,126 L190,168 Z", "url(#gWindow)", 2))
    g.append(line("M170,112 L170,168 M150,146 L190,146", INK, 1.6))
    g.append(circle(192, 192, 4, "url(#gGold)", 1.4))
    # stalk on top as a crown, curly vines
    g.append(shape("M160,40 Q156,14 176,6 L184,12 Q168,20 174,40 Z", "#5e8a35", 2))
    g.append(line("M176,20 Q210,0 228,22 Q236,36 220,40", "#5e8a35", 3.4))
    g.append(shape("M120,52 Q100,30 126,26 Q130,42 120,52 Z", "#7fbf4a", 1.8))
    g.append(shape("M224,52 Q250,32 256,50 Q240,56 224,52 Z", "#7fbf4a", 1.8))
    # floor, springs and the coachman's box at the front (left)
    g.append(rect(30, 226, 290, 16, "url(#gGold)", 2.4, 6))
    g.append(line("M64,244 Q58,262 70,272 M276,244 Q284,262 270,272", "#c98e12", 5))
    g.append(shape("M30,232 L4,180 L20,176 L44,226 Z", "url(#gGold)", 2))
    g.append(rect(144, 240, 52, 10, "url(#gGold)", 1.8, 3))
    g.append(line("M70,110 Q90,84 120,76", "#ffe2b0", 6, 'opacity="0.7"'))
    for (x, y) in ((80, 190), (262, 160), (250, 96)):
        g.append(pr.sparkle(x, y, 7))
    return "".join(g)


# ---------------------------------------------------------------------------
# The white horse, facing left (frames 230 x 180, hooves at y 176)
# ---------------------------------------------------------------------------

def horse(legs=(0, 0, 0, 0), head=0.0, tail=0.0, bob=0.0):
    g = []
    b = bob
    g.append(shadow_under(118, 176, 84))
    # far legs first, darker
    for i, (x, sw) in enumerate(((78, legs[1]), (160, legs[3]))):
        g.append(limb(x, 108 + b, x + sw, 170, 9, HORSE_D))
        g.append(ellipse(x + sw, 172, 7, 4, "#8a6a4a", 1.6))
    # tail
    g.append(line(f"M194,{f(82 + b)} Q{f(222 + tail)},{f(100 + b)} {f(214 + tail * 1.4)},{f(150 + b)}", INK, 14))
    g.append(line(f"M194,{f(82 + b)} Q{f(222 + tail)},{f(100 + b)} {f(214 + tail * 1.4)},{f(150 + b)}", MANE, 10))
    # body
    g.append(shape(f"M60,{f(80 + b)} Q66,{f(58 + b)} 110,{f(60 + b)} Q170,{f(56 + b)} 196,{f(78 + b)} "
                   f"Q206,{f(104 + b)} 184,{f(118 + b)} Q130,{f(126 + b)} 74,{f(118 + b)} Q52,{f(104 + b)} 60,{f(80 + b)} Z",
                   HORSE, 2.4))
    # near legs
    for x, sw in ((66, legs[0]), (176, legs[2])):
        g.append(limb(x, 108 + b, x + sw, 170, 10, HORSE))
        g.append(ellipse(x + sw, 172, 7.5, 4.5, "#8a6a4a", 1.8))
    # harness
    g.append(line(f"M80,{f(66 + b)} Q84,{f(96 + b)} 76,{f(116 + b)}", "#d9413a", 6))
    g.append(line(f"M80,{f(90 + b)} L200,{f(90 + b)}", "#a3282a", 3))
    # neck and head, nodding by `head`
    hy = b + head
    g.append(shape(f"M58,{f(86 + b)} Q40,{f(52 + hy)} 48,{f(26 + hy)} L72,{f(30 + hy)} Q82,{f(60 + b)} 90,{f(66 + b)} Z", HORSE, 2.4))
    g.append(shape(f"M46,{f(22 + hy)} Q28,{f(20 + hy)} 14,{f(40 + hy)} Q8,{f(52 + hy)} 20,{f(56 + hy)} "
                   f"Q36,{f(54 + hy)} 52,{f(44 + hy)} Q66,{f(36 + hy)} 62,{f(24 + hy)} Q56,{f(18 + hy)} 46,{f(22 + hy)} Z", HORSE, 2.4))
    g.append(shape(f"M54,{f(20 + hy)} L58,{f(4 + hy)} L64,{f(22 + hy)} Z", HORSE, 2))
    # mane
    g.append(shape(f"M56,{f(18 + hy)} Q76,{f(26 + hy)} 80,{f(52 + b)} Q86,{f(62 + b)} 96,{f(64 + b)} "
                   f"Q76,{f(70 + b)} 68,{f(50 + b)} Q64,{f(36 + hy)} 56,{f(18 + hy)} Z", MANE, 2))
    g.append(circle(36, 34 + hy, 3.2, pr.EYE, 0))
    g.append(circle(35, 33 + hy, 1, "#ffffff", 0))
    g.append(ellipse(16, 48 + hy, 2.2, 1.6, INK, 0))
    g.append(line(f"M22,{f(54 + hy)} Q26,{f(56 + hy)} 30,{f(54 + hy)}", INK, 1.2))
    g.append(line(f"M40,{f(26 + hy)} L18,{f(44 + hy)}", "#d9413a", 3))
    g.append(shape(f"M58,{f(12 + hy)} Q66,{f(-2 + hy)} 72,{f(8 + hy)} Q66,{f(14 + hy)} 58,{f(12 + hy)} Z", "#ef8fba", 1.4))
    return "".join(g)


def horse_idle(k):
    return horse(head=(0, 2, 4)[k], tail=(0, 4, 8)[k], bob=(0, 0.6, 1)[k])


def horse_trot(k):
    s = 14 * math.sin(k * math.pi / 2)
    c = 14 * math.cos(k * math.pi / 2)
    return horse(legs=(-s, s, c, -c), head=2 * math.sin(k * math.pi / 2),
                 tail=6 + 4 * math.cos(k * math.pi / 2), bob=-2 * abs(math.sin(k * math.pi / 2)))


# ---------------------------------------------------------------------------
# The house: a kitchen below, the stepmother's hall above
# ---------------------------------------------------------------------------

def fireplace(cx, wy, w=150, h=130):
    y = Y(wy)
    return "".join([
        rect(cx - w / 2 - 14, y - h - 18, w + 28, 20, "url(#gOak)", 2.2, 3),
        shape(f"M{f(cx - w / 2)},{f(y)} L{f(cx - w / 2)},{f(y - h)} L{f(cx + w / 2)},{f(y - h)} L{f(cx + w / 2)},{f(y)} Z",
              "url(#gStone)", 2.4),
        shape(f"M{f(cx - w / 2 + 18)},{f(y)} L{f(cx - w / 2 + 18)},{f(y - h + 46)} Q{f(cx)},{f(y - h + 14)} "
              f"{f(cx + w / 2 - 18)},{f(y - h + 46)} L{f(cx + w / 2 - 18)},{f(y)} Z", "#2e1c12", 2.2),
        line(f"M{f(cx - 40)},{f(y - 4)} L{f(cx + 40)},{f(y - 10)} M{f(cx - 36)},{f(y - 10)} L{f(cx + 36)},{f(y - 4)}",
             "#6f3d1c", 7),
    ])


def window(cx, wy, w=110, h=140, night=True):
    y = Y(wy)
    g = [rect(cx - w / 2 - 8, y - h - 8, w + 16, h + 16, "url(#gOak)", 2.2, 4),
         rect(cx - w / 2, y - h, w, h, "url(#gNight)" if night else "#9fd3f2", 2)]
    g.append(circle(cx + w * 0.22, y - h * 0.7, 13, "url(#gMoon)", 1.4))
    for k in range(5):
        g.append(circle(cx - w * 0.38 + k * w * 0.17, y - h * (0.3 + 0.1 * (k % 3)), 1.6, "#fff8c0", 0))
    g.append(line(f"M{f(cx)},{f(y - h)} L{f(cx)},{f(y)} M{f(cx - w / 2)},{f(y - h / 2)} L{f(cx + w / 2)},{f(y - h / 2)}",
                  "#a2622f", 4))
    g.append(rect(cx - w / 2 - 12, y, w + 24, 10, "url(#gOak)", 2, 3))
    return "".join(g)


def shelf(x, wy, w):
    return rect(x, Y(wy), w, 10, "url(#gOak)", 2)


def jars(x, wy, n):
    y = Y(wy)
    cols = ["#9fd0c9", "#f2c14e", "#e87b6a", "#b7d77a", "#c9a0e0"]
    g = []
    for i in range(n):
        jx = x + i * 32
        hh = 28 + (i % 3) * 6
        g.append(shape(f"M{jx},{y} L{jx},{y - hh} Q{jx + 11},{y - hh - 6} {jx + 22},{y - hh} L{jx + 22},{y} Z",
                       cols[i % len(cols)], 1.6))
        g.append(rect(jx - 1, y - hh - 6, 24, 6, "#f6e2c0", 1.4, 2))
    return "".join(g)


def pans(x, wy):
    y = Y(wy)
    g = [line(f"M{x - 10},{y} L{x + 230},{y}", "#6f3d1c", 4)]
    for i, r in enumerate((22, 28, 18)):
        cx = x + 30 + i * 80
        g.append(line(f"M{cx},{y} L{cx},{y + 14}", INK, 2))
        g.append(circle(cx, y + 14 + r, r, "url(#gBronze)", 2.2))
        g.append(limb(cx, y + 14 + r * 2, cx, y + 14 + r * 2 + 22, 4, "#6f3d1c"))
    return "".join(g)


def table(cx, wy):
    y = Y(wy)
    return "".join([
        limb(cx - 80, y - 60, cx - 84, y - 2, 6, "#8a5226"),
        limb(cx + 80, y - 60, cx + 84, y - 2, 6, "#8a5226"),
        rect(cx - 100, y - 72, 200, 14, "url(#gOak)", 2.2, 4),
        shape(f"M{cx - 40},{y - 72} L{cx - 36},{y - 96} Q{cx - 20},{y - 104} {cx - 4},{y - 96} L{cx},{y - 72} Z", "#e3b47a", 1.8),
        ellipse(cx + 40, y - 78, 26, 6, "#f6ecd8", 1.8),
        circle(cx + 32, y - 86, 7, "#e8543f", 1.4), circle(cx + 46, y - 86, 7, "#f2c14e", 1.4),
    ])


def portrait(cx, wy):
    y = Y(wy)
    return "".join([
        rect(cx - 46, y - 120, 92, 120, "url(#gGold)", 2.4, 4),
        rect(cx - 36, y - 110, 72, 100, "#6b5a86", 1.8),
        ellipse(cx, y - 70, 18, 22, "#f8d5b8", 1.6),
        shape(f"M{cx - 22},{y - 76} Q{cx - 20},{y - 104} {cx},{y - 104} Q{cx + 20},{y - 104} {cx + 22},{y - 76} "
              f"Q{cx + 10},{y - 92} {cx - 22},{y - 76} Z", "#3a2c4a", 1.6),
        shape(f"M{cx - 30},{y - 10} Q{cx - 26},{y - 44} {cx},{y - 46} Q{cx + 26},{y - 44} {cx + 30},{y - 10} Z", "#8a2a5a", 1.6),
        line(f"M{cx - 8},{y - 72} L{cx - 3},{y - 70} M{cx + 8},{y - 72} L{cx + 3},{y - 70}", INK, 1.4),
    ])


def curtain(x, wy, h, flip=False):
    y = Y(wy)
    s = -1 if flip else 1
    return shape(f"M{x},{y - h} L{x + s * 60},{y - h} Q{x + s * 30},{y - h / 2} {x + s * 50},{y} L{x},{y} Z",
                 "#8a2a5a", 2, 'opacity="0.95"')


def house():
    g = []
    # walls
    g.append(f'<rect x="0" y="0" width="{W}" height="{H}" fill="#3b2a2a"/>')
    g.append(f'<rect x="0" y="{Y(480)}" width="{W}" height="{480 - LOWER_Y}" fill="url(#gWallA)"/>')
    g.append(f'<rect x="0" y="{Y(900)}" width="{W}" height="{900 - UPPER_Y}" fill="url(#gWallB)"/>')
    # upper wall paper stripes
    for x in range(20, W, 60):
        g.append(f'<rect x="{x}" y="{Y(900)}" width="22" height="{900 - UPPER_Y}" fill="#ffffff" opacity="0.16"/>')
    # lower wall: stone blocks at the bottom
    for row in range(3):
        for k in range(0, W // 80 + 1):
            x = k * 80 - (40 if row % 2 else 0)
            g.append(rect(x, Y(LOWER_Y + 24 * (row + 1)), 80, 24, "#cbb596", 1, 2, 'opacity="0.55"'))
    # the open doorway at the far left: the garden at night beyond it
    g.append(rect(-10, Y(300), 84, 200, "url(#gNight)", 2.4))
    g.append(f'<rect x="-10" y="{Y(140)}" width="84" height="40" fill="url(#gGrass)"/>')
    for k in range(4):
        g.append(circle(12 + k * 17, Y(230 + (k % 2) * 34), 1.6, "#fff8c0", 0))
    g.append(shape(f"M74,{Y(100)} L74,{Y(310)} L92,{Y(318)} L92,{Y(100)} Z", "url(#gOak)", 2.2))
    g.append(shape(f"M-10,{Y(300)} L74,{Y(300)} L92,{Y(318)} L-10,{Y(318)} Z", "url(#gOak)", 2.2))
    g.append(line(f"M40,{Y(200)} L18,{Y(200)} M26,{Y(190)} L16,{Y(200)} L26,{Y(210)}", "#fff3c4", 3, 'opacity="0.8"'))
    # the dark corner of the kitchen: shelves of jars and, low down, the
    # skirting where the mouse lives
    g.append(shelf(230, 300, 240))
    g.append(jars(244, 300, 7))
    # the kitchen
    g.append(window(560, 250))
    g.append(fireplace(820, LOWER_Y))
    g.append(pans(680, 440))
    g.append(table(1080, LOWER_Y))
    g.append(shelf(1180, 330, 150))
    g.append(jars(1192, 330, 4))
    # the stairs behind the lower door rise to the upper floor
    g.append(rect(1330, Y(470), 180, 370, "#cbb596", 1.6, 0, 'opacity="0.6"'))
    for k in range(6):
        g.append(rect(1340 + k * 26, Y(130 + k * 56), 160 - k * 26, 10, "url(#gOak)", 1.4, 1, 'opacity="0.55"'))
    # lower floor boards
    g.append(f'<rect x="0" y="{Y(LOWER_Y)}" width="{W}" height="{LOWER_Y}" fill="url(#gFloor)"/>')
    for x in range(0, W, 120):
        g.append(line(f"M{x},{Y(LOWER_Y)} L{x - 30},{H}", "#8a5226", 1.4, 'opacity="0.6"'))
    g.append(line(f"M0,{Y(LOWER_Y)} L{W},{Y(LOWER_Y)}", INK, 2.4))
    # the floor between the storeys
    g.append(rect(-4, Y(UPPER_Y), W + 8, UPPER_Y - 480, "url(#gDark)", 2.4))
    g.append(f'<rect x="0" y="{Y(UPPER_Y) - 6}" width="{W}" height="6" fill="#c98b4e"/>')
    g.append(line(f"M0,{Y(UPPER_Y)} L{W},{Y(UPPER_Y)}", INK, 2.4))
    for x in range(40, W, 200):
        g.append(rect(x, Y(480), 30, 14, "#5e3619", 1.6))
    # upper floor: a hall with a rug, portraits, curtains and a fireplace
    g.append(window(330, 640, 120, 170))
    g.append(curtain(262, 640, 190))
    g.append(curtain(398, 640, 190, True))
    g.append(portrait(560, 640))
    g.append(fireplace(960, UPPER_Y, 170, 150))
    g.append(portrait(1130, 660))
    g.append(ellipse(800, Y(UPPER_Y + 2), 380, 9, "#8a2a5a", 2))
    g.append(ellipse(800, Y(UPPER_Y + 2), 330, 5, "#c9609a", 1))
    # the high shelf the candle stands on, out of reach from the floor
    g.append(rect(1270, Y(650), 120, 12, "url(#gOak)", 2.2))
    g.append(shape(f"M1282,{Y(638)} L1300,{Y(606)} L1306,{Y(638)} Z", "#8a5226", 1.6))
    g.append(shape(f"M1378,{Y(638)} L1360,{Y(606)} L1354,{Y(638)} Z", "#8a5226", 1.6))
    # the far end: a dim store room where the pumpkin is kept
    g.append(rect(1480, Y(760), 110, 260, "#b7a98a", 1.6, 0, 'opacity="0.7"'))
    g.append(line(f"M1480,{Y(760)} L1590,{Y(760)}", "#8a5226", 4))
    g.append(jars(1494, 760, 3))
    # roof beam across the top
    g.append(rect(-4, 0, W + 8, Y(900) + 6, "url(#gDark)", 2.4))
    for sx in range(40, W - 40, 160):
        g.append(shape(f"M{sx},{Y(900)} L{sx + 30},{Y(900)} L{sx + 15},{Y(876)} Z", "#5e3619", 1.6))
    return svg(W, H, "".join(g))


# ---------------------------------------------------------------------------
# The garden at night: the road to the palace runs off to the left
# ---------------------------------------------------------------------------

def tree(cx, wy, s=1.0):
    y = Y(wy)
    return "".join([
        shape(f"M{f(cx - 14 * s)},{y} L{f(cx - 8 * s)},{f(y - 120 * s)} L{f(cx + 8 * s)},{f(y - 120 * s)} L{f(cx + 14 * s)},{y} Z",
              "#5e3619", 2),
        circle(cx - 40 * s, y - 150 * s, 50 * s, "#2f5a3c", 2.2),
        circle(cx + 36 * s, y - 160 * s, 56 * s, "#356845", 2.2),
        circle(cx, y - 200 * s, 60 * s, "#3d7450", 2.2),
    ])


def garden():
    g = [f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gNight)"/>']
    # stars and the moon
    for k in range(70):
        x = (k * 397) % W
        y = 30 + (k * 211) % 520
        r = 1.2 + (k % 3) * 0.7
        g.append(circle(x, y, r, "#fff8c0", 0, f'opacity="{f(0.55 + (k % 4) * 0.12)}"'))
    for (x, y, r) in ((200, 140, 10), (1150, 90, 12), (720, 60, 9), (1420, 260, 8)):
        g.append(pr.sparkle(x, y, r, opacity=0.85))
    g.append(circle(1240, 200, 62, "url(#gMoon)", 2))
    g.append(circle(1218, 186, 10, "#f1dc92", 0, 'opacity="0.7"'))
    g.append(circle(1262, 226, 7, "#f1dc92", 0, 'opacity="0.7"'))
    # far hills and the palace on the left, its windows lit for the ball
    g.append(shape(f"M0,{Y(330)} Q300,{Y(430)} 620,{Y(320)} Q900,{Y(250)} 1200,{Y(330)} Q1420,{Y(380)} 1600,{Y(300)} "
                   f"L1600,{Y(100)} L0,{Y(100)} Z", "url(#gHill)", 2))
    px, py = 260, Y(390)
    g.append(rect(px - 120, py - 90, 240, 90, "#d8d2f0", 2.2))
    for tx, th in ((px - 120, 150), (px + 90, 150), (px - 20, 200)):
        g.append(rect(tx, py - th, 34 if tx != px - 20 else 40, th, "#e4def8", 2.2))
        w = 34 if tx != px - 20 else 40
        g.append(shape(f"M{tx - 6},{py - th} L{tx + w / 2},{py - th - 50} L{tx + w + 6},{py - th} Z", "#5a7fd6", 2))
        g.append(line(f"M{tx + w / 2},{py - th - 50} L{tx + w / 2},{py - th - 70}", INK, 1.6))
        g.append(shape(f"M{tx + w / 2},{py - th - 70} L{tx + w / 2 + 16},{py - th - 64} L{tx + w / 2},{py - th - 58} Z",
                       "#e8543f", 1.2))
    for k in range(6):
        g.append(rect(px - 100 + k * 36, py - 60, 14, 22, "url(#gWindow)", 1.4, 6))
    g.append(shape(f"M{px - 18},{py} L{px - 18},{py - 34} Q{px},{py - 50} {px + 18},{py - 34} L{px + 18},{py} Z",
                   "url(#gWindow)", 1.6))
    # the road
    g.append(shape(f"M0,{Y(200)} Q400,{Y(210)} 700,{Y(160)} L1000,{Y(130)} L1000,{Y(100)} L0,{Y(100)} Z", "#b8a27c", 1.6,
                   'opacity="0.9"'))
    # trees and a fence
    g.append(tree(470, 160, 0.8))
    g.append(tree(1030, 150, 1.0))
    for x in range(1060, 1500, 36):
        g.append(rect(x, Y(180), 12, 70, "#e9e0d2", 1.6, 3))
    g.append(line(f"M1056,{Y(150)} L1500,{Y(150)} M1056,{Y(170)} L1500,{Y(170)}", "#c9bfae", 4))
    # the vegetable patch where the radish grows
    g.append(ellipse(1230, Y(104), 130, 16, "#6b4a2a", 2))
    for x in (1140, 1190, 1280, 1330):
        g.append(shape(f"M{x},{Y(108)} Q{x - 10},{Y(130)} {x - 4},{Y(140)} Q{x + 4},{Y(126)} {x},{Y(108)} Z", "#5dae4a", 1.4))
        g.append(shape(f"M{x},{Y(108)} Q{x + 12},{Y(128)} {x + 8},{Y(136)} Q{x},{Y(124)} {x},{Y(108)} Z", "#7fbf4a", 1.4))
    # the house's side, with the kitchen door ajar on the right edge
    g.append(rect(1530, Y(600), 80, 500, "url(#gWallA)", 2.4))
    g.append(shape(f"M1510,{Y(600)} L1600,{Y(660)} L1600,{Y(600)} Z", "#8a3a2a", 2.2))
    g.append(rect(1544, Y(310), 60, 210, "#2e1c12", 2.2))
    g.append(shape(f"M1544,{Y(100)} L1520,{Y(112)} L1520,{Y(300)} L1544,{Y(310)} Z", "url(#gOak)", 2))
    g.append(rect(1556, Y(470), 40, 50, "url(#gWindow)", 1.8, 4))
    # the ground
    g.append(f'<rect x="0" y="{Y(GROUND_Y)}" width="{W}" height="{GROUND_Y}" fill="url(#gGrass)"/>')
    g.append(line(f"M0,{Y(GROUND_Y)} L{W},{Y(GROUND_Y)}", INK, 2.4))
    for x in range(10, W, 46):
        g.append(line(f"M{x},{Y(GROUND_Y)} L{x + 4},{Y(GROUND_Y + 10)} M{x + 8},{Y(GROUND_Y)} L{x + 14},{Y(GROUND_Y + 8)}",
                      "#7fbf4a", 1.6))
    # the magic spot: a ring of little white mushrooms glowing in the grass
    g.append(ellipse(800, Y(104), 150, 22, "url(#gRing)", 0))
    for k in range(11):
        a = math.radians(k * 360 / 11)
        x = 800 + 130 * math.cos(a)
        y = Y(104) + 16 * math.sin(a)
        g.append(ellipse(x, y - 6, 8, 5, "#f6ecd8", 1.4))
        g.append(rect(x - 2.5, y - 4, 5, 6, "#fff6e4", 1, 1))
    return svg(W, H, "".join(g))


def shadow_corner(w, h, m=70):
    """Darkness over a corner: a blurred cloud, deepest low down by the floor.
    The cloud keeps a margin of `m` so that its blur fades out inside the frame."""
    blur = ('<defs><filter id="fDusk" x="-30%" y="-30%" width="160%" height="160%">'
            '<feGaussianBlur stdDeviation="20"/></filter></defs>')
    iw, ih = w - 2 * m, h - 2 * m

    def p(u, v):
        return f"{f(m + iw * u)},{f(m + ih * v)}"

    cloud = (f"M{p(0.08, 1)} Q{p(-0.04, 0.55)} {p(0.14, 0.34)} Q{p(0.26, 0.02)} {p(0.52, 0.06)} "
             f"Q{p(0.82, 0)} {p(0.88, 0.32)} Q{p(1.04, 0.6)} {p(0.92, 1)} Z")
    body = (blur + f'<path d="{cloud}" fill="#0e0a1e" opacity="0.92" filter="url(#fDusk)"/>'
            f'<ellipse cx="{f(w * 0.5)}" cy="{f(m + ih * 0.8)}" rx="{f(iw * 0.32)}" ry="{f(ih * 0.16)}" fill="#07050f" '
            f'opacity="0.5" filter="url(#fDusk)"/>')
    return svg(w, h, body)


def shadow_end(w, h):
    """Darkness over the far end of the upper floor: soft on its left side."""
    return svg(w, h, f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#gDarkEdge)"/>')


# ---------------------------------------------------------------------------

def write(folder, name, text):
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def frame(name, w, h, body, sel=True):
    write(SHEET, name, svg(w, h, body))
    if sel:
        write(SHEET, name + "_sel", svg(w, h, glowing(body)))


def button(name, icon):
    write(SHEET, name, pr.badge(icon, False).replace(pr.DEFS, pr.DEFS + "\n" + EXTRA_DEFS))
    write(SHEET, name + "_sel", pr.badge(icon, True).replace(pr.DEFS, pr.DEFS + "\n" + EXTRA_DEFS))


def icon_magic():
    """The pumpkin and the mouse under a star: the change to a carriage."""
    return (icon_at(pr.icon_pumpkin(), 6, 12, 0.8) + icon_at(pr.icon_mouse(), -4, 22, 0.55)
            + plain(pr.star(40, 14, 11, 4.5), "#f4c431", f'stroke="{INK}" stroke-width="1.6"'))


def main():
    os.makedirs(SHEET, exist_ok=True)
    os.makedirs(PICTURES, exist_ok=True)
    for folder in (SHEET, PICTURES):
        for old in os.listdir(folder):
            if old.endswith(".svg"):
                os.remove(os.path.join(folder, old))

    pad = lambda body, dx, dy: f'<g transform="translate({dx},{dy})">{body}</g>'  # noqa: E731
    frame("l4_cheese", 88, 60, pad(cheese(), 6, 4))
    frame("l4_stool", 96, 62, pad(stool(), 6, 6))
    frame("l4_pot", 142, 128, pad(pot(), 6, 4))
    write(SHEET, "l4_pot_hide", svg(142, 128, pad(pot(True), 6, 4)))
    frame("l4_pumpkin", 104, 98, pad(pumpkin(), 6, 4))
    frame("l4_candle", 56, 72, pad(candle(False), 6, 4))
    frame("l4_hole", 82, 62, pad(hole(), 6, 4))
    frame("l4_radish", 72, 80, pad(radish(), 6, 4))
    frame("l4_mouse", 72, 58, pad(mouse_sitting(), 6, 4))

    # what the level sets down in the world
    write(SHEET, "l4_stool2", svg(84, 50, icon_at(pr.icon_stool(), 7, -18, 1.25)))
    write(SHEET, "l4_candle2", svg(56, 72, pad(candle(True), 6, 4)))
    write(SHEET, "l4_cheese2", svg(40, 28, cheese_small()))
    write(SHEET, "l4_mouse2", svg(84, 70, icon_at(mouse_sitting(), 0, 0, 1.3)))
    write(SHEET, "l4_pumpkin2", svg(184, 184, icon_at(pumpkin(), 0, 0, 1.85)))
    write(SHEET, "l4_wheel", svg(124, 124, wheel()))

    button("l4_stool_btn", pr.icon_stool())
    button("l4_candle_btn", pr.icon_candle())
    button("l4_magic_btn", icon_magic())
    button("l4_radish_btn", pr.icon_radish())

    for k in range(3):
        write(SHEET, f"horse.idle_{k + 1}", svg(230, 180, horse_idle(k)))
    for k in range(4):
        write(SHEET, f"horse_{k + 1}", svg(230, 180, horse_trot(k)))

    write(PICTURES, "bkg4", house())
    write(PICTURES, "bkg4_2", garden())
    write(PICTURES, "shadow1", shadow_end(260, 420))
    write(PICTURES, "shadow2", shadow_corner(480, 450))
    write(PICTURES, "carbody", svg(340, 300, carbody()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
