#!/usr/bin/env python3
"""Writes the SVG drawings of level five: its sheet level5/level5res and the
loose pictures under level5/ (the three backgrounds, the table, the face
board, the falling wall and the three turning rings).

Run from the repository root:  python3 tools/art/level5.py
The output is committed, so the asset build needs only the rasteriser.

World points, y up in the game (y down in SVG), every room 1600 x 960.
The hall: upper floor at y 560 (section 1), lower floor at y 110
(section 2).  The face room and the wall room: floor at y 110.
Keep them in step with assets/layout/layout/level5.ini.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publicres as pr  # noqa: E402
from publicres import INK, f, shape, circle, ellipse, plain, star, sparkle  # noqa: E402
from colour_symbols import symbol  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level5", "level5res")
PICTURES = os.path.join("assets", "art", "pictures", "level5")

W, H = 1600, 960
UPPER_Y, LOWER_Y, ROOM_Y = 560, 110, 110

# Where the hall's doors stand (middle x); the layout uses the same numbers.
DOOR_31, DOOR_51, DOOR_52, DOOR_53 = 420, 700, 1200, 300
DOOR_W, DOOR_H = 110, 170

COLORS = {
    "red": ("#ff7a6e", "#e2372d", "#9c1d17"),
    "green": ("#8fe07a", "#3fae3a", "#1f6e22"),
    "blue": ("#8fd0ff", "#2f86e0", "#17489c"),
    "yellow": ("#fff08a", "#f4c431", "#b88a0e"),
    "white": ("#ffffff", "#e9e4dc", "#b9b0a2"),
}

EXTRA_DEFS = """<defs>
<linearGradient id="gHall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3b2f6b"/><stop offset="1" stop-color="#5d4a8e"/></linearGradient>
<linearGradient id="gCellar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c2650"/><stop offset="1" stop-color="#463a72"/></linearGradient>
<linearGradient id="gFace" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1f5a63"/><stop offset="1" stop-color="#3d8a86"/></linearGradient>
<linearGradient id="gPress" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a4f5c"/><stop offset="1" stop-color="#7a7f8a"/></linearGradient>
<linearGradient id="gFloor5" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9a7fc0"/><stop offset="1" stop-color="#5b4686"/></linearGradient>
<linearGradient id="gStone5" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#d8d2e6"/><stop offset="0.5" stop-color="#b3aacb"/><stop offset="1" stop-color="#8b80a8"/></linearGradient>
<linearGradient id="gSlab" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#a9a39a"/><stop offset="0.5" stop-color="#8c857b"/><stop offset="1" stop-color="#6b645b"/></linearGradient>
<linearGradient id="gJade" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#bfe9d8"/><stop offset="0.5" stop-color="#7cc4ad"/><stop offset="1" stop-color="#3f8a78"/></linearGradient>
<linearGradient id="gOak5" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#b8773c"/><stop offset="0.5" stop-color="#cf9152"/><stop offset="1" stop-color="#a4652f"/></linearGradient>
<linearGradient id="gNight" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1b2350"/><stop offset="1" stop-color="#4a5fa8"/></linearGradient>
<radialGradient id="gPortal" cx="0.5" cy="0.55" r="0.6"><stop offset="0" stop-color="#fff6d0"/><stop offset="0.35" stop-color="#b58cff"/><stop offset="1" stop-color="#3a1f7a"/></radialGradient>
<radialGradient id="gSoft" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6b0" stop-opacity="0.9"/><stop offset="1" stop-color="#ffe070" stop-opacity="0"/></radialGradient>
<radialGradient id="gSpirit" cx="0.45" cy="0.4" r="0.6"><stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#c9f3ff"/><stop offset="1" stop-color="#7fd0f0" stop-opacity="0.2"/></radialGradient>
<radialGradient id="gCandle" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff1a8" stop-opacity="0.8"/><stop offset="1" stop-color="#ffd060" stop-opacity="0"/></radialGradient>
<filter id="fGlow5" x="-20%" y="-20%" width="140%" height="140%"><feMorphology in="SourceAlpha" operator="dilate" radius="3" result="d"/><feGaussianBlur in="d" stdDeviation="2.2" result="b"/><feFlood flood-color="#ffe35a"/><feComposite in2="b" operator="in" result="g"/><feMerge><feMergeNode in="g"/><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge></filter>
<filter id="fBlur5" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="4"/></filter>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{EXTRA_DEFS}\n{body}\n</svg>\n')


def glowing(body):
    return f'<g filter="url(#fGlow5)">{body}</g>'


def line(d, color, width, extra=""):
    return plain(d, "none", f'stroke="{color}" stroke-width="{f(width)}" stroke-linecap="round" '
                            f'stroke-linejoin="round" fill="none" {extra}')


def rect(x, y, w, h, fill, sw=pr.SW, rx=0, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{f(sw)}" {extra}/>')


def Y(wy):
    """World y (up) to SVG y (down) in a 960 high room."""
    return H - wy


def arch(cx, bottom, w, h):
    """Path of a round-topped door opening, bottom in SVG y."""
    r = w / 2
    return (f"M{f(cx - r)},{f(bottom)} L{f(cx - r)},{f(bottom - h + r)} "
            f"A{f(r)},{f(r)} 0 0 1 {f(cx + r)},{f(bottom - h + r)} L{f(cx + r)},{f(bottom)} Z")


# ---------------------------------------------------------------------------
# Sheet frames
# ---------------------------------------------------------------------------

def cage(open_=False):
    """The spirit's golden cage on a pedestal (frame 120 x 170, bottom = floor).
    Only bars: the spirit floats inside, drawn beneath it."""
    g = [f'<ellipse cx="60" cy="166" rx="50" ry="4" fill="{INK}" opacity="0.2"/>']
    g.append(shape("M30,166 L36,140 L84,140 L90,166 Z", "url(#gStone5)", 2.2))
    g.append(rect(22, 132, 76, 10, "url(#gGold)", 2, 3))
    # dome top and the ring it hangs from
    g.append(circle(60, 14, 7, "none", 3))
    g.append(shape("M18,58 Q18,22 60,22 Q102,22 102,58 L96,58 Q94,30 60,30 Q26,30 24,58 Z", "url(#gGold)", 1.8))
    g.append(rect(14, 56, 92, 8, "url(#gGold)", 1.8, 3))
    bars = (26, 40, 54, 66, 80, 94)
    for x in bars:
        if open_ and 40 <= x <= 80:
            continue
        g.append(line(f"M{x},64 L{x},132", INK, 4.2))
        g.append(line(f"M{x},64 L{x},132", "#f4c431", 2.2))
    if open_:
        # the little door swung out to the right
        g.append(line("M82,66 L112,74 L112,128 L82,132", INK, 4.2))
        g.append(line("M82,66 L112,74 L112,128 L82,132", "#f4c431", 2.2))
        g.append(line("M97,70 L97,130", "#f4c431", 2))
    else:
        g.append(rect(52, 92, 16, 14, "url(#gGold)", 1.6, 3))
        g.append(circle(60, 98, 2.2, INK, 0))
    g.append(line("M18,98 L102,98", "#f4c431", 1.6, 'opacity="0.7"'))
    g.append(line("M28,30 Q40,24 52,24", "#fff6c0", 2, 'opacity="0.9"'))
    return "".join(g)


def door_glow(w=130, h=190):
    """The golden rim that shows round a door while she stands at it."""
    d = arch(w / 2, h - 4, w - 14, h - 14)
    return (f'<path d="{d}" fill="none" stroke="#ffe35a" stroke-width="12" opacity="0.45" filter="url(#fBlur5)"/>'
            f'<path d="{d}" fill="none" stroke="#fff3a0" stroke-width="4" opacity="0.95"/>'
            + sparkle(18, 40, 7) + sparkle(w - 16, 70, 6) + sparkle(w / 2, 10, 8))


def gate_glow(w=130, h=190):
    d = f"M10,{h - 4} L10,30 L{w - 10},30 L{w - 10},{h - 4} Z"
    return (f'<path d="{d}" fill="none" stroke="#9ff0ff" stroke-width="12" opacity="0.45" filter="url(#fBlur5)"/>'
            f'<path d="{d}" fill="none" stroke="#e6fbff" stroke-width="4" opacity="0.95"/>'
            + sparkle(14, 44, 7, "#e6fbff") + sparkle(w - 14, 90, 6, "#e6fbff"))


def wand():
    """The wand lying on a cushion (frame 90 x 50)."""
    return "".join([
        f'<ellipse cx="45" cy="46" rx="40" ry="4" fill="{INK}" opacity="0.2"/>',
        shape("M6,44 Q4,30 20,28 L72,28 Q88,30 84,44 Z", "#c94f8a", 2),
        line("M14,34 L78,34", "#e889b7", 2, 'opacity="0.8"'),
        pr.limb(16, 30, 62, 18, 4.5, "#6f3d1c"),
        pr.limb(56, 20, 62, 18, 4.5, "#fff6e4"),
        shape(star(70, 15, 12, 5.2), "url(#gGold)", 1.8),
        sparkle(82, 6, 5), sparkle(58, 6, 3.5),
    ])


def portal(k):
    """One frame of the shimmering inside of an open door (110 x 170)."""
    g = [f'<path d="{arch(55, 170, 110, 170)}" fill="url(#gPortal)"/>']
    for i in range(3):
        a = k * 30 + i * 120
        r = 22 + i * 12
        x0 = 55 + r * math.cos(math.radians(a))
        y0 = 100 + r * 1.3 * math.sin(math.radians(a))
        x1 = 55 + r * math.cos(math.radians(a + 140))
        y1 = 100 + r * 1.3 * math.sin(math.radians(a + 140))
        g.append(f'<path d="M{f(x0)},{f(y0)} A{f(r)},{f(r * 1.3)} 0 0 1 {f(x1)},{f(y1)}" fill="none" '
                 f'stroke="#f3e6ff" stroke-width="{f(4 - i)}" stroke-linecap="round" opacity="{f(0.9 - i * 0.2)}"/>')
    for i in range(4):
        sx = 22 + ((k * 17 + i * 29) % 66)
        sy = 40 + ((k * 23 + i * 37) % 110)
        g.append(sparkle(sx, sy, 3 + (i + k) % 3, "#ffffff", 0.9))
    return "".join(g)


def socket(gem):
    """The gem socket in the fourth door's arch (60 x 60)."""
    g = [circle(30, 30, 26, "url(#gGold)", 2.2), circle(30, 30, 18, "#2a1c3e", 2)]
    for a in range(0, 360, 45):
        x = 30 + 22 * math.cos(math.radians(a))
        y = 30 + 22 * math.sin(math.radians(a))
        g.append(circle(x, y, 1.8, "#fff3b0", 0))
    if gem:
        g.append(gem_shape(30, 30, 15))
        g.append(f'<circle cx="30" cy="30" r="24" fill="url(#gSoft)" opacity="0.6"/>')
    else:
        g.append(shape("M30,16 L42,28 L30,44 L18,28 Z", "#1a1226", 1.2, 'opacity="0.8"'))
    return "".join(g)


def gem_shape(cx, cy, r):
    top = cy - r
    return "".join([
        shape(f"M{f(cx - r)},{f(cy - r * 0.25)} L{f(cx - r * 0.5)},{f(top)} L{f(cx + r * 0.5)},{f(top)} "
              f"L{f(cx + r)},{f(cy - r * 0.25)} L{f(cx)},{f(cy + r)} Z", "url(#gGem)", 1.8),
        line(f"M{f(cx - r)},{f(cy - r * 0.25)} L{f(cx + r)},{f(cy - r * 0.25)} M{f(cx - r * 0.5)},{f(top)} "
             f"L{f(cx - r * 0.25)},{f(cy - r * 0.25)} L{f(cx)},{f(cy + r)} M{f(cx + r * 0.5)},{f(top)} "
             f"L{f(cx + r * 0.25)},{f(cy - r * 0.25)} L{f(cx)},{f(cy + r)}", "#1c4fa8", 1, 'opacity="0.8"'),
        plain(f"M{f(cx - r * 0.55)},{f(cy - r * 0.4)} L{f(cx - r * 0.3)},{f(top + 2)} L{f(cx - r * 0.1)},{f(cy - r * 0.4)} Z",
              "#ffffff", 'opacity="0.75"'),
    ])


def chin():
    """The stone face's lower jaw, its lips round the gem (200 x 90)."""
    return "".join([
        shape("M8,6 L192,6 Q188,60 136,80 Q100,92 64,80 Q12,60 8,6 Z", "url(#gJade)", 2.6),
        shape("M58,14 Q100,4 142,14 Q130,40 100,42 Q70,40 58,14 Z", "#8a3a4a", 2.2),
        shape("M66,16 Q100,10 134,16 Q124,32 100,34 Q76,32 66,16 Z", "#3a1420", 1.2),
        line("M40,56 Q100,84 160,56", "#3f8a78", 2, 'opacity="0.8"'),
        line("M24,20 Q30,40 44,52", "#e6fff4", 2.4, 'opacity="0.6"'),
        circle(30, 14, 3, "#f4c431", 1.2), circle(170, 14, 3, "#f4c431", 1.2),
    ])


def color_button(name, lit=True):
    hi, mid, lo = COLORS[name]
    g = [circle(40, 42, 34, INK, 0, 'opacity="0.25"'), circle(40, 38, 34, "url(#gGold)", 2.4)]
    g.append(f'<radialGradient id="b{name}" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="{hi}"/>'
             f'<stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{lo}"/></radialGradient>')
    g.append(circle(40, 38, 26, f"url(#b{name})", 2))
    g.append(ellipse(32, 28, 10, 6, "#ffffff", 0, 'opacity="0.7"'))
    g.append(symbol(name, 40, 39, 14, "#ffffff", "#2a1a10", 3.2))
    if lit and name != "white":
        g.append(f'<circle cx="40" cy="38" r="33" fill="none" stroke="{hi}" stroke-width="3" opacity="0.8"/>')
    return "".join(g)


def eye(name):
    """An open eye of the stone face, its iris the asked colour (60 x 44)."""
    hi, mid, lo = COLORS[name]
    return "".join([
        f'<radialGradient id="e{name}" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="{hi}"/>'
        f'<stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{lo}"/></radialGradient>',
        f'<ellipse cx="30" cy="22" rx="30" ry="20" fill="{hi}" opacity="0.35" filter="url(#fBlur5)"/>',
        shape("M4,22 Q30,0 56,22 Q30,44 4,22 Z", "#fffaf0", 2.2),
        circle(30, 22, 12, f"url(#e{name})", 1.8),
        symbol(name, 30, 22, 8.5, "#1a1226", "#ffffff", 2.2) if name != "white" else circle(30, 22, 5, "#1a1226", 0),
    ])


def helm():
    """A small ship's wheel that turns one ring (84 x 84)."""
    g = []
    for a in range(0, 360, 45):
        x1 = 42 + 18 * math.cos(math.radians(a))
        y1 = 42 + 18 * math.sin(math.radians(a))
        x2 = 42 + 38 * math.cos(math.radians(a))
        y2 = 42 + 38 * math.sin(math.radians(a))
        g.append(pr.limb(x1, y1, x2, y2, 4, "#a2622f"))
        g.append(circle(x2, y2, 4.5, "url(#gOak5)", 1.6))
    g.append(f'<circle cx="42" cy="42" r="28" fill="none" stroke="{INK}" stroke-width="9"/>')
    g.append('<circle cx="42" cy="42" r="28" fill="none" stroke="#c98b4e" stroke-width="5"/>')
    g.append(circle(42, 42, 11, "url(#gGold)", 2))
    g.append(circle(42, 42, 3.5, INK, 0))
    return "".join(g)


def caged_spirit(k):
    """The spirit shut in, drooping, its glow pulsing (60 x 60)."""
    pulse = (0, 2, 3, 2)[k]
    bob = (0, -1, -2, -1)[k]
    return "".join([
        f'<circle cx="30" cy="{30 + bob}" r="{24 + pulse}" fill="url(#gSpirit)" opacity="0.55"/>',
        ellipse(18, 34 + bob, 9, 14, "#e6fbff", 1.4, 'opacity="0.85" transform="rotate(20 18 34)"'),
        ellipse(42, 34 + bob, 9, 14, "#e6fbff", 1.4, 'opacity="0.85" transform="rotate(-20 42 34)"'),
        circle(30, 28 + bob, 11, "url(#gSkin)", 1.6),
        shape(f"M19,{26 + bob} Q22,{14 + bob} 30,{15 + bob} Q40,{14 + bob} 41,{26 + bob} Q34,{20 + bob} 30,{21 + bob} Q24,{20 + bob} 19,{26 + bob} Z", "#ffe58a", 1.2),
        line(f"M25,{29 + bob} Q27,{31 + bob} 29,{29 + bob} M31,{29 + bob} Q33,{31 + bob} 35,{29 + bob}", INK, 1.2),
        line(f"M27,{35 + bob} Q30,{33 + bob} 33,{35 + bob}", INK, 1.2),
        plain(f"M24,{39 + bob} L36,{39 + bob} L38,{52 + bob} L22,{52 + bob} Z", "#bfefff", f'stroke="{INK}" stroke-width="1.4"'),
        sparkle(10 + 8 * k, 10, 2.5, "#ffffff", 0.8),
    ])


# ---------------------------------------------------------------------------
# Loose pictures
# ---------------------------------------------------------------------------

def table():
    """The table that rises with the four colour buttons (660 x 150)."""
    return svg(660, 150, "".join([
        rect(6, 10, 648, 40, "url(#gJade)", 2.6, 10),
        line("M20,22 L640,22", "#e6fff4", 2, 'opacity="0.6"'),
        shape("M24,50 L636,50 L612,150 L48,150 Z", "url(#gStone5)", 2.6),
        "".join(rect(x, 58, 16, 92, "#8b80a8", 1.6) for x in (160, 320, 484)),
        "".join(shape(star(x, 100, 10, 4.5), "url(#gGold)", 1.4) for x in (82, 240, 410, 578)),
    ]))


def board():
    """The stone face above the table: brow, shut eyes, nose (320 x 240)."""
    g = [shape("M20,236 Q4,120 40,56 Q100,0 160,0 Q220,0 280,56 Q316,120 300,236 Z", "url(#gJade)", 3)]
    g.append(shape("M40,60 Q160,-20 280,60 L270,72 Q160,0 50,72 Z", "url(#gGold)", 2))
    for x in (110, 210):
        g.append(shape(f"M{x - 36},108 Q{x},84 {x + 36},108 Q{x},96 {x - 36},108 Z", "#2f6a5e", 2))
        g.append(line(f"M{x - 30},112 Q{x},126 {x + 30},112", INK, 3))
        g.append(line(f"M{x - 18},120 L{x - 22},128 M{x},124 L{x},132 M{x + 18},120 L{x + 22},128", INK, 2))
    g.append(shape("M160,120 Q150,176 132,196 Q160,210 188,196 Q170,176 160,120 Z", "#6fb8a0", 2.4))
    g.append(ellipse(60, 170, 22, 14, "#f39a8c", 0, 'opacity="0.45"'))
    g.append(ellipse(260, 170, 22, 14, "#f39a8c", 0, 'opacity="0.45"'))
    g.append(shape(star(160, 30, 16, 7), "url(#gGem)", 1.8))
    g.append(line("M52,90 Q40,140 44,200", "#e6fff4", 3, 'opacity="0.5"'))
    return svg(320, 240, "".join(g))


def wall():
    """The stone press that comes down (1150 x 760)."""
    g = [rect(4, 4, 1142, 716, "url(#gSlab)", 3.4, 8)]
    for row in range(6):
        y = 12 + row * 108
        off = 0 if row % 2 == 0 else 80
        for x in range(-off + 12, 1140, 160):
            x0 = max(x, 12)
            x1 = min(x + 152, 1138)
            if x1 - x0 > 20:
                g.append(rect(x0, y, x1 - x0, 98, "#9a938a" if (row + x // 160) % 3 else "#8c857b", 1.6, 6))
    g.append(rect(4, 664, 1142, 56, "#5e5850", 3, 4))
    for x in range(40, 1140, 70):
        g.append(shape(f"M{x - 16},720 L{x},754 L{x + 16},720 Z", "url(#gSteel)", 2))
    for x in range(40, 1140, 140):
        g.append(circle(x, 692, 7, "url(#gSteel)", 1.8))
    g.append(line("M20,30 L1120,30", "#d6d0c6", 3, 'opacity="0.5"'))
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="1150" height="760" viewBox="0 0 1150 760">\n{pr.DEFS}\n{EXTRA_DEFS}\n{"".join(g)}\n</svg>\n'


RING = {1: (72, 112), 2: (40, 72), 3: (0, 40)}


def jigsaw(n):
    """One of three rings of a round sun picture; aligned, the sun is whole."""
    inner, outer = RING[n]
    size = outer * 2 + 8
    c = size / 2
    clip = (f'<clipPath id="c{n}"><path d="M{f(c - outer)},{f(c)} A{outer},{outer} 0 1 0 {f(c + outer)},{f(c)} '
            f'A{outer},{outer} 0 1 0 {f(c - outer)},{f(c)} Z' +
            (f' M{f(c - inner)},{f(c)} A{inner},{inner} 0 1 1 {f(c + inner)},{f(c)} A{inner},{inner} 0 1 1 {f(c - inner)},{f(c)} Z'
             if inner else "") + '" clip-rule="evenodd"/></clipPath>')
    fills = {1: "#3f4a8a", 2: "#f0a24a", 3: "#ffd45a"}
    pic = [f'<circle cx="{f(c)}" cy="{f(c)}" r="{outer}" fill="{fills[n]}"/>']
    # twelve rays, a wavy sun and a face: the pieces of one picture
    for i in range(12):
        a = math.radians(i * 30 - 90)
        w = 0.16
        pts = [(c + 34 * math.cos(a - w), c + 34 * math.sin(a - w)), (c + 108 * math.cos(a), c + 108 * math.sin(a)),
               (c + 34 * math.cos(a + w), c + 34 * math.sin(a + w))]
        col = "#ffd45a" if i % 2 else "#ff8a3a"
        pic.append(shape("M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z", col, 1.6))
    pic.append(circle(c, c, 42, "#ffb347", 2))
    pic.append(circle(c, c, 34, "#ffd45a", 1.6))
    pic.append(circle(c - 11, c - 6, 4, INK, 0) + circle(c + 11, c - 6, 4, INK, 0))
    pic.append(line(f"M{f(c - 14)},{f(c + 10)} Q{f(c)},{f(c + 22)} {f(c + 14)},{f(c + 10)}", INK, 3))
    pic.append(shape(star(c, c - 92 + (0 if n == 1 else 40), 9, 4), "#ffffff", 1.4) if n != 3 else "")
    rim = (f'<circle cx="{f(c)}" cy="{f(c)}" r="{outer - 1}" fill="none" stroke="{INK}" stroke-width="3"/>'
           + (f'<circle cx="{f(c)}" cy="{f(c)}" r="{inner + 1}" fill="none" stroke="{INK}" stroke-width="2"/>' if inner else ""))
    body = f'<defs>{clip}</defs><g clip-path="url(#c{n})">{"".join(pic)}</g>{rim}'
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(size)}" height="{f(size)}" viewBox="0 0 {f(size)} {f(size)}">\n{pr.DEFS}\n{EXTRA_DEFS}\n{body}\n</svg>\n'


def candle_sconce(x, wy):
    y = Y(wy)
    return "".join([
        f'<circle cx="{x}" cy="{y - 26}" r="34" fill="url(#gCandle)"/>',
        shape(f"M{x - 14},{y} L{x + 14},{y} L{x + 8},{y + 10} L{x - 8},{y + 10} Z", "url(#gGold)", 1.6),
        rect(x - 5, y - 22, 10, 22, "#fff6e4", 1.4),
        shape(f"M{x},{y - 38} Q{x + 6},{y - 28} {x},{y - 23} Q{x - 6},{y - 28} {x},{y - 38} Z", "#ffb02e", 1.2),
    ])


def stone_door(cx, floor_wy, inner="#1a1030", frame="url(#gStone5)"):
    b = Y(floor_wy)
    return "".join([
        shape(arch(cx, b, DOOR_W + 34, DOOR_H + 20), frame, 2.6),
        shape(arch(cx, b, DOOR_W, DOOR_H), inner, 2.2),
        shape(star(cx, b - DOOR_H - 2, 8, 3.5), "url(#gGold)", 1.2),
    ])


def hall_wall(top, bottom, fill):
    g = [f'<rect x="0" y="{top}" width="{W}" height="{bottom - top}" fill="{fill}"/>']
    for row, y in enumerate(range(top + 10, bottom - 10, 46)):
        off = 0 if row % 2 == 0 else 45
        for x in range(-off, W, 90):
            g.append(f'<rect x="{x + 3}" y="{y}" width="84" height="40" rx="5" fill="#ffffff" opacity="0.05"/>')
    return "".join(g)


def floor_band(wy, depth, fill="url(#gFloor5)"):
    y = Y(wy)
    g = [f'<rect x="0" y="{y}" width="{W}" height="{depth}" fill="{fill}"/>',
         line(f"M0,{y} L{W},{y}", INK, 2.6)]
    for x in range(0, W, 80):
        g.append(line(f"M{x},{y} L{x - 20},{y + depth}", "#3b2f6b", 1.4, 'opacity="0.5"'))
    return "".join(g)


def hall():
    g = [hall_wall(0, Y(UPPER_Y), "url(#gHall)")]
    # tall windows with the night sky and a moon
    for x in (1000, 1300):
        g.append(shape(arch(x, Y(700), 90, 200), "url(#gNight)", 2.6))
        g.append(line(f"M{x},{Y(700)} L{x},{Y(900) + 10} M{x - 45},{Y(790)} L{x + 45},{Y(790)}", "#7b6aa8", 3))
    g.append(circle(1285, Y(860), 16, "#fff3c4", 0))
    g.append(circle(1293, Y(866), 13, "#2c3a78", 0))
    for sx, sy in ((980, 820), (1020, 760), (1320, 740)):
        g.append(sparkle(sx, Y(sy), 4, "#ffffff", 0.9))
    # a banner and sconces
    g.append(shape(f"M560,{Y(940)} L640,{Y(940)} L640,{Y(780)} L600,{Y(800)} L560,{Y(780)} Z", "#c94f8a", 2.2))
    g.append(shape(star(600, Y(880), 18, 8), "url(#gGold)", 1.6))
    for x in (250, 560, 860, 1150):
        g.append(candle_sconce(x, 760))
    # the upper floor's doors: door 31 and the fourth door, its socket above
    g.append(stone_door(DOOR_31, UPPER_Y))
    g.append(stone_door(DOOR_51, UPPER_Y, "#2a1c3e", "url(#gGold)"))
    # the way out on the right, past the ghost
    g.append(shape(f"M1540,{Y(UPPER_Y)} L1540,{Y(UPPER_Y + 230)} Q1570,{Y(UPPER_Y + 270)} {W},{Y(UPPER_Y + 270)} L{W},{Y(UPPER_Y)} Z", "url(#gNight)", 2.4))
    g.append(sparkle(1575, Y(UPPER_Y + 200), 5, "#ffffff"))
    g.append(shape(f"M1500,{Y(UPPER_Y)} L1530,{Y(UPPER_Y + 40)} L1600,{Y(UPPER_Y + 40)} L1600,{Y(UPPER_Y)} Z", "#8b80a8", 2))
    # the upper floor itself, a gallery with a railing over the lower hall
    g.append(floor_band(UPPER_Y, 34))
    g.append(rect(0, Y(UPPER_Y) + 34, W, 22, "#3b2f6b", 2.4))
    # the lower hall
    g.append(hall_wall(Y(UPPER_Y) + 56, Y(LOWER_Y), "url(#gCellar)"))
    for x in range(190, W, 220):
        g.append(rect(x, Y(UPPER_Y) + 56, 40, 330, "url(#gStone5)", 2.2, 4))
        g.append(rect(x - 6, Y(LOWER_Y) - 22, 52, 22, "url(#gStone5)", 2))
    g.append(stone_door(DOOR_53, LOWER_Y))
    g.append(stone_door(DOOR_52, LOWER_Y))
    # no stairs drawn by door 53: its button shows the way up, and steps
    # that end under a pillar read as a way of their own
    g.append(candle_sconce(750, 250))
    g.append(candle_sconce(1450, 250))
    g.append(floor_band(LOWER_Y, LOWER_Y, "url(#gFloor5)"))
    return svg(W, H, "".join(g))


def face_room():
    g = [hall_wall(0, Y(ROOM_Y), "url(#gFace)")]
    for x in (140, 1280):
        g.append(rect(x, 0, 60, Y(ROOM_Y), "url(#gJade)", 2.4))
        g.append(rect(x - 10, Y(ROOM_Y) - 26, 80, 26, "url(#gJade)", 2))
    # rays round the stone face
    for i in range(16):
        a = math.radians(i * 22.5)
        x1, y1 = 710 + 200 * math.cos(a), Y(360) + 200 * math.sin(a)
        x2, y2 = 710 + 420 * math.cos(a), Y(360) + 420 * math.sin(a)
        g.append(line(f"M{f(x1)},{f(y1)} L{f(x2)},{f(y2)}", "#7fd0c0", 10, 'opacity="0.12"'))
    g.append(circle(710, Y(380), 210, "#2f7a72", 3, 'opacity="0.8"'))
    # the entry door on the right, back to the hall
    g.append(shape(f"M1040,{Y(ROOM_Y)} L1040,{Y(ROOM_Y + 180)} L1160,{Y(ROOM_Y + 180)} L1160,{Y(ROOM_Y)} Z", "url(#gJade)", 2.6))
    g.append(rect(1054, Y(ROOM_Y + 166), 92, 166, "#123236", 2.2))
    # low enough to stay clear of the HUD's buttons and the tool bar's slots
    for x in (400, 1020):
        g.append(candle_sconce(x, 340))
    # the slot the table rises out of
    g.append(floor_band(ROOM_Y, ROOM_Y, "url(#gJade)"))
    g.append(rect(370, Y(ROOM_Y) + 6, 680, 12, "#123236", 2))
    return svg(W, H, "".join(g))


def press_room():
    g = [hall_wall(0, Y(ROOM_Y), "url(#gPress)")]
    # the shaft the press hangs in, and the alcove on the right
    g.append(rect(1252, 120, 300, Y(ROOM_Y) - 120, "#5e6470", 2.6))
    g.append(rect(1240, 100, 324, 40, "url(#gSlab)", 2.6))
    for y in range(180, Y(ROOM_Y), 90):
        g.append(line(f"M60,{y} L1210,{y}", "#3a3f4a", 2, 'opacity="0.5"'))
    for x in (44, 1230):
        g.append(rect(x - 14, 0, 28, Y(ROOM_Y), "url(#gSteel)", 2.2))
        for y in range(20, Y(ROOM_Y), 40):
            g.append(line(f"M{x - 14},{y} L{x + 14},{y + 14}", "#6f7d88", 2))
    # the three wheel posts under the helms
    for x in (660, 760, 860):
        g.append(rect(x - 8, Y(ROOM_Y + 150), 16, 150, "url(#gOak5)", 2))
        g.append(rect(x - 26, Y(ROOM_Y) - 14, 52, 14, "#6b645b", 2))
    # the ring picture's frame, beside the wheels that turn it and low
    # enough to be seen whole below the HUD with her at the wheels
    g.append(circle(1040, Y(290), 124, "url(#gGold)", 3))
    g.append(circle(1040, Y(290), 114, "#3a3f4a", 2))
    # the entry door (left) and the way out (in the alcove)
    g.append(shape(f"M130,{Y(ROOM_Y)} L130,{Y(ROOM_Y + 180)} L260,{Y(ROOM_Y + 180)} L260,{Y(ROOM_Y)} Z", "url(#gSlab)", 2.6))
    g.append(rect(144, Y(ROOM_Y + 166), 102, 166, "#1e2028", 2.2))
    g.append(shape(f"M1390,{Y(ROOM_Y)} L1390,{Y(ROOM_Y + 180)} L1510,{Y(ROOM_Y + 180)} L1510,{Y(ROOM_Y)} Z", "url(#gSlab)", 2.6))
    g.append(rect(1404, Y(ROOM_Y + 166), 92, 166, "#1e2028", 2.2))
    g.append(candle_sconce(440, 420))
    g.append(floor_band(ROOM_Y, ROOM_Y, "url(#gSlab)"))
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
    for folder in (SHEET, PICTURES):
        for old in os.listdir(folder):
            if old.endswith(".svg"):
                os.remove(os.path.join(folder, old))

    frame("cage_ex", 120, 170, cage())
    write(SHEET, "cage_ex_open", svg(120, 170, cage(True)))
    write(SHEET, "door_glow", svg(130, 190, door_glow()))
    write(SHEET, "gate_glow", svg(130, 190, gate_glow()))
    frame("wand", 90, 50, wand())
    for k in range(4):
        write(SHEET, f"dooranim_{k + 1}", svg(110, 170, portal(k)))
        write(SHEET, f"spirit.ex_{k + 1}", svg(60, 60, caged_spirit(k)))
    write(SHEET, "gem_black", svg(60, 60, socket(False)))
    write(SHEET, "gem_blue", svg(60, 60, socket(True)))
    write(SHEET, "chin", svg(200, 90, chin()))
    write(SHEET, "chin_gem", svg(40, 40, gem_shape(20, 20, 17)))
    for name in COLORS:
        write(SHEET, name, svg(80, 80, color_button(name)))
        if name != "white":
            write(SHEET, name + "_sel", svg(80, 80, glowing(color_button(name))))
            write(SHEET, "eye_" + name, svg(60, 44, eye(name)))
    frame("helm", 84, 84, helm())

    write(PICTURES, "bkg5", hall())
    write(PICTURES, "bkg5_2", face_room())
    write(PICTURES, "bkg5_3", press_room())
    write(PICTURES, "table", table())
    write(PICTURES, "board", board())
    write(PICTURES, "wall", wall())
    for n in (1, 2, 3):
        write(PICTURES, f"jigsaw{n}", jigsaw(n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
