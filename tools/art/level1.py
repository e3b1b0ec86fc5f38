#!/usr/bin/env python3
"""Writes the SVG drawings of level one: its sheet level1/level1res and the
background picture level1/bkg1.

Run from the repository root:  python3 tools/art/level1.py
The output is committed, so the asset build needs only the rasteriser.

The house is drawn in world points (1600 x 920, y up in the game, y down in
SVG).  Floor lines: the ground floor at y 110, the upper floor at y 460, the
ledge at y 690.  Keep them in step with assets/layout/layout/level1.ini.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publicres as pr  # noqa: E402
from publicres import INK, SKIN, SKIN_D, CHEEK, EYE, f, limb, limb2, shape, circle, ellipse, plain  # noqa: E402

SHEET = os.path.join("assets", "art", "sheets", "level1", "level1res")
PICTURES = os.path.join("assets", "art", "pictures", "level1")

W, H = 1600, 920
GROUND_Y, UPPER_Y, LEDGE_Y = 110, 460, 690

RED = "#d9413a"
RED_D = "#a3282a"
SIS_HAIR = "#e7b64a"
SIS_HAIR_D = "#b9852a"
CAT = "#f0a860"
CAT_D = "#c9793a"
CAT_L = "#ffe2bd"

EXTRA_DEFS = """<defs>
<linearGradient id="gRed" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f06a5a"/><stop offset="0.6" stop-color="#d9413a"/><stop offset="1" stop-color="#a3282a"/></linearGradient>
<linearGradient id="gBlond" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffd97a"/><stop offset="0.6" stop-color="#e7b64a"/><stop offset="1" stop-color="#b9852a"/></linearGradient>
<linearGradient id="gCat" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7bb78"/><stop offset="1" stop-color="#d98a46"/></linearGradient>
<linearGradient id="gOak" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#b8773c"/><stop offset="0.5" stop-color="#cf9152"/><stop offset="1" stop-color="#a4652f"/></linearGradient>
<linearGradient id="gDark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a5530"/><stop offset="1" stop-color="#5e3619"/></linearGradient>
<linearGradient id="gFlame" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#ff7a1a"/><stop offset="0.6" stop-color="#ffb02e"/><stop offset="1" stop-color="#ffe27a"/></linearGradient>
<linearGradient id="gFlameIn" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fff3b0"/><stop offset="1" stop-color="#ffd24a"/></linearGradient>
<linearGradient id="gCloth" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#9fd0ff"/><stop offset="1" stop-color="#5a8fe0"/></linearGradient>
<linearGradient id="gSky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9fd3f2"/><stop offset="1" stop-color="#e6f4fb"/></linearGradient>
<linearGradient id="gWall1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7e3bf"/><stop offset="1" stop-color="#eccf9f"/></linearGradient>
<linearGradient id="gWall2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f2dcd2"/><stop offset="1" stop-color="#e3c2b4"/></linearGradient>
<linearGradient id="gFloor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c98b4e"/><stop offset="1" stop-color="#9a5e2c"/></linearGradient>
<linearGradient id="gStone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9b8a4"/><stop offset="1" stop-color="#a8927b"/></linearGradient>
<linearGradient id="gBoard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f3d7a4"/><stop offset="1" stop-color="#ddb277"/></linearGradient>
<radialGradient id="gHalo" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6b0" stop-opacity="0.9"/><stop offset="1" stop-color="#ffe070" stop-opacity="0"/></radialGradient>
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


def zpath(x, y, s):
    """A letter Z drawn as a shape (no font needed)."""
    return (f"M{f(x)},{f(y)} L{f(x + s)},{f(y)} L{f(x + s)},{f(y + s * 0.22)} L{f(x + s * 0.38)},{f(y + s * 0.78)} "
            f"L{f(x + s)},{f(y + s * 0.78)} L{f(x + s)},{f(y + s)} L{f(x)},{f(y + s)} L{f(x)},{f(y + s * 0.78)} "
            f"L{f(x + s * 0.62)},{f(y + s * 0.22)} L{f(x)},{f(y + s * 0.22)} Z")


# ---------------------------------------------------------------------------
# Items
# ---------------------------------------------------------------------------

def fishing_rod():
    # leaning slightly, butt on the floor (frame 50 x 160, bottom = floor)
    return "".join([
        limb(16, 156, 36, 10, 3.6, "#b47432"),
        limb(16, 156, 21, 118, 6, "#6f3d1c"),
        circle(24, 112, 7, "url(#gSteel)", 1.8),
        circle(24, 112, 2, INK, 0),
        line("M36,10 Q46,40 40,70", INK, 1.2),
        circle(40, 74, 4.2, "#e8543f", 1.5),
        plain("M35.8,74 L44.2,74 A4.2,4.2 0 0 1 35.8,74 Z", "#ffffff"),
        line("M40,78 L40,86 Q40,90 36,89", INK, 1.6),
        line("M30,40 Q32,32 34,24", "#f1c48a", 1.4, 'opacity="0.9"'),
    ])


def chest(open_=False):
    """The box: a small wooden chest with iron bands (frame 120 x 120)."""
    g = []
    g.append(f'<ellipse cx="60" cy="117" rx="54" ry="4" fill="{INK}" opacity="0.18"/>')
    if open_:
        # lid tipped back, inside dark and empty
        g.append(shape("M12,60 L18,22 Q60,8 102,22 L108,60 Z", "url(#gOak)"))
        g.append(shape("M20,56 L25,28 Q60,17 95,28 L100,56 Z", "#7a4420", 1.6))
        g.append(shape("M10,64 L110,64 L106,82 L14,82 Z", "#4b2a14", 1.8))
    body = "M8,62 L112,62 L108,116 L12,116 Z"
    g.append(shape(body, "url(#gOak)", 2.4))
    for x in (28, 92):
        g.append(rect(x - 4, 62, 8, 54, "url(#gSteel)", 1.6))
    g.append(line("M12,90 L108,90", "#8a5226", 1.4, 'opacity="0.8"'))
    if not open_:
        g.append(shape("M6,64 Q8,30 60,28 Q112,30 114,64 Z", "url(#gOak)", 2.4))
        g.append(line("M14,48 Q60,38 106,48", "#8a5226", 1.4, 'opacity="0.7"'))
        for x in (28, 92):
            g.append(shape(f"M{x - 4},64 L{x - 4},34 Q{x},33 {x + 4},34 L{x + 4},64 Z", "url(#gSteel)", 1.6))
        g.append(line("M18,44 Q40,34 60,33", "#f2c58a", 2.2, 'opacity="0.8"'))
    # lock plate with keyhole
    g.append(rect(50, 56, 20, 22, "url(#gBronze)", 1.8, 3))
    g.append(circle(60, 64, 2.6, INK, 0))
    g.append(plain("M58.8,65 L61.2,65 L62,72 L58,72 Z", INK))
    return "".join(g)


def cabinet(open_=False):
    """A tall cupboard with a gold keyhole (frame 110 x 176, bottom = floor)."""
    g = []
    g.append(f'<ellipse cx="55" cy="173" rx="50" ry="3.5" fill="{INK}" opacity="0.18"/>')
    g.append(shape("M6,16 L104,16 L104,168 L6,168 Z", "url(#gDark)", 2.4))
    g.append(shape("M2,6 Q55,-2 108,6 L108,18 L2,18 Z", "url(#gOak)", 2.2))
    g.append(rect(10, 164, 12, 10, "#6f3d1c", 1.8))
    g.append(rect(88, 164, 12, 10, "#6f3d1c", 1.8))
    if open_:
        g.append(rect(12, 22, 86, 138, "#4b2a14", 1.8))
        for y in (58, 100, 140):
            g.append(rect(12, y, 86, 5, "#a2622f", 1.4))
        # jars and a cotton reel on the shelves
        g.append(shape("M22,58 L22,42 Q28,38 34,42 L34,58 Z", "#9fd0c9", 1.4))
        g.append(shape("M70,100 L70,84 Q78,80 86,84 L86,100 Z", "#f2c14e", 1.4))
        g.append(rect(40, 124, 16, 16, "#e8543f", 1.4, 2))
        # the doors swung wide
        g.append(shape("M6,20 L-2,26 L-2,156 L6,162 Z", "url(#gOak)", 2))
        g.append(shape("M104,20 L112,26 L112,156 L104,162 Z", "url(#gOak)", 2))
    else:
        for x in (12, 57):
            g.append(rect(x, 22, 41, 138, "url(#gOak)", 2))
            g.append(rect(x + 6, 30, 29, 56, "#e3b47a", 1.4, 4))
            g.append(rect(x + 6, 96, 29, 56, "#e3b47a", 1.4, 4))
        g.append(rect(47, 80, 16, 22, "url(#gGold)", 1.8, 3))
        g.append(circle(55, 88, 2.4, INK, 0))
        g.append(plain("M54,89 L56,89 L57,96 L53,96 Z", INK))
        g.append(line("M18,34 L18,80", "#fff1d0", 2, 'opacity="0.7"'))
    return "".join(g)


def key_lying():
    """The bronze key lying on the floor (frame 52 x 30)."""
    return (f'<ellipse cx="26" cy="26" rx="22" ry="3" fill="{INK}" opacity="0.2"/>'
            f'<g transform="translate(26,14) rotate(40) scale(1.0) translate(-28,-28)">'
            + pr.key_icon("url(#gBronze)") + "</g>")


def key_hanging():
    """The gold key on a nail (frame 32 x 56)."""
    return (circle(16, 5, 2.5, "#6f7d88", 1.2)
            + f'<g transform="translate(16,32) rotate(130) scale(1.0) translate(-28,-28)">'
            + pr.key_icon("url(#gGold)", bow="clover") + "</g>")


def door_square():
    """The ground floor's door to the stairs (frame 112 x 182, bottom = floor)."""
    g = [rect(4, 4, 104, 178, "url(#gDark)", 2.4, 3)]
    g.append(rect(12, 12, 88, 170, "url(#gOak)", 2.2))
    for y in (24, 100):
        g.append(rect(22, y, 68, 64, "#c68546", 1.6, 4))
    # No sign of where it leads: levels hang this door on stairs up, on
    # stairs down and between rooms, and its button says which.
    g.append(circle(88, 104, 4.2, "url(#gGold)", 1.6))
    g.append(line("M18,20 L18,170", "#f2c58a", 2, 'opacity="0.6"'))
    return "".join(g)


def door_arch():
    """The upper floor's arched door down the stairs (frame 124 x 196)."""
    g = [shape("M4,196 L4,62 Q4,4 62,4 Q120,4 120,62 L120,196 Z", "url(#gStone)", 2.4)]
    g.append(shape("M14,196 L14,64 Q14,14 62,14 Q110,14 110,64 L110,196 Z", "url(#gOak)", 2.2))
    for x in (38, 62, 86):
        g.append(line(f"M{x},{18 if x == 62 else 24} L{x},194", "#8a5226", 1.6))
    for y in (70, 150):
        g.append(rect(16, y - 4, 92, 8, "#5f6770", 1.4))
    # its button, not the door, says where it leads
    g.append(circle(96, 118, 4.4, "url(#gGold)", 1.6))
    return "".join(g)


def ladder():
    """The ladder to the ledge (frame 64 x 282, bottom = upper floor)."""
    g = []
    for y in range(262, 10, -30):
        g.append(limb(12, y, 52, y, 5, "#c68546"))
    g.append(limb(10, 280, 14, 6, 7, "url(#gOak)"))
    g.append(limb(54, 280, 50, 6, 7, "url(#gOak)"))
    return "".join(g)


def cloth():
    """A length of flowered blue cloth hanging over the line (frame 64 x 72)."""
    g = [shape("M6,8 Q32,2 58,8 L60,58 Q52,66 46,60 Q40,68 32,62 Q24,68 18,60 Q12,66 4,58 Z", "url(#gCloth)")]
    for (x, y) in ((18, 22), (40, 18), (30, 40), (50, 44), (14, 46)):
        for k in range(5):
            a = math.radians(k * 72)
            g.append(f'<circle cx="{f(x + 3.2 * math.cos(a))}" cy="{f(y + 3.2 * math.sin(a))}" r="2.2" fill="#ffffff" opacity="0.9"/>')
        g.append(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#f4c431"/>')
    g.append(line("M6,14 Q32,9 58,14", "#3f6cc0", 1.2, 'opacity="0.7"'))
    for x in (16, 48):
        g.append(rect(x - 3, 1, 6, 13, "#e8b46a", 1.4, 2))
    return "".join(g)


def fish():
    return f'<g transform="translate(0,-12)">{pr.icon_fish()}</g>'


def needle():
    """A silver needle with a curl of red thread (frame 48 x 48)."""
    return "".join([
        line("M10,40 L38,8", INK, 5.2),
        line("M10,40 L38,8", "#e9eef2", 2.8),
        ellipse(35, 11.5, 2.4, 1.1, INK, 0, 'transform="rotate(-49 35 11.5)"'),
        line("M35,11 Q44,18 36,26 Q26,36 34,42 Q40,46 44,40", "#e8543f", 2.2),
        f'<circle cx="16" cy="32" r="3" fill="#ffffff" opacity="0.8"/>',
    ])


def ladder_icon():
    return (line("M18,50 L18,8 M38,50 L38,8", "#8a5226", 4)
            + line("M18,16 L38,16 M18,28 L38,28 M18,40 L38,40", "#c68546", 3.2)
            + shape("M28,0 L38,10 L18,10 Z", "#5cc15a", 1.6)
            + shape("M28,58 L38,48 L18,48 Z", "#f3a33a", 1.6))


# ---------------------------------------------------------------------------
# The cat (all pictures face right; the level mirrors it when it leaves)
# ---------------------------------------------------------------------------

def cat_head(cx, cy, eyes="open", mouth="none", tilt=0):
    g = [f'<g transform="rotate({tilt} {f(cx)} {f(cy)})">']
    g.append(shape(f"M{f(cx - 14)},{f(cy - 6)} L{f(cx - 12)},{f(cy - 20)} L{f(cx - 3)},{f(cy - 11)} Z", "url(#gCat)", 1.8))
    g.append(shape(f"M{f(cx + 14)},{f(cy - 6)} L{f(cx + 12)},{f(cy - 20)} L{f(cx + 3)},{f(cy - 11)} Z", "url(#gCat)", 1.8))
    g.append(plain(f"M{f(cx - 11)},{f(cy - 9)} L{f(cx - 11)},{f(cy - 16)} L{f(cx - 6)},{f(cy - 11)} Z", "#f7b7a8"))
    g.append(plain(f"M{f(cx + 11)},{f(cy - 9)} L{f(cx + 11)},{f(cy - 16)} L{f(cx + 6)},{f(cy - 11)} Z", "#f7b7a8"))
    g.append(ellipse(cx, cy, 16, 13, "url(#gCat)", 2))
    g.append(line(f"M{f(cx - 3)},{f(cy - 12)} L{f(cx - 2)},{f(cy - 7)} M{f(cx + 3)},{f(cy - 12)} L{f(cx + 2)},{f(cy - 7)}", CAT_D, 1.6))
    g.append(ellipse(cx, cy + 6, 8, 5, CAT_L, 0))
    if eyes == "open":
        for ex in (cx - 6, cx + 6):
            g.append(ellipse(ex, cy - 1, 2.8, 3.4, "#7cc35a", 1.2))
            g.append(ellipse(ex, cy - 1, 1, 2.6, INK, 0))
    else:
        for ex in (cx - 6, cx + 6):
            g.append(line(f"M{f(ex - 3)},{f(cy - 1)} Q{f(ex)},{f(cy + 2)} {f(ex + 3)},{f(cy - 1)}", INK, 1.5))
    g.append(plain(f"M{f(cx - 2)},{f(cy + 3)} L{f(cx + 2)},{f(cy + 3)} L{f(cx)},{f(cy + 5)} Z", "#e07a7a"))
    if mouth == "open":
        g.append(ellipse(cx, cy + 8, 3.2, 3.4, "#b8474a", 1.3))
    else:
        g.append(line(f"M{f(cx - 3)},{f(cy + 7)} Q{f(cx - 1.5)},{f(cy + 8.5)} {f(cx)},{f(cy + 6)} Q{f(cx + 1.5)},{f(cy + 8.5)} {f(cx + 3)},{f(cy + 7)}", INK, 1.1))
    g.append(line(f"M{f(cx - 9)},{f(cy + 5)} L{f(cx - 20)},{f(cy + 3)} M{f(cx - 9)},{f(cy + 7)} L{f(cx - 20)},{f(cy + 8)} "
                  f"M{f(cx + 9)},{f(cy + 5)} L{f(cx + 20)},{f(cy + 3)} M{f(cx + 9)},{f(cy + 7)} L{f(cx + 20)},{f(cy + 8)}", INK, 0.8,
                  'opacity="0.7"'))
    g.append("</g>")
    return "".join(g)


def cat_sleep():
    # curled up on the floor, head to the right, tail round the front
    return "".join([
        f'<ellipse cx="50" cy="67" rx="40" ry="3" fill="{INK}" opacity="0.18"/>',
        shape("M14,66 Q8,40 36,34 Q64,30 80,46 Q88,58 84,66 Z", "url(#gCat)", 2.2),
        line("M30,40 Q34,50 30,60 M44,36 Q48,48 44,62 M58,36 Q62,48 58,62", CAT_D, 2.2, 'opacity="0.8"'),
        shape("M16,64 Q8,58 18,54 Q40,58 66,62 Q72,66 64,67 Z", "url(#gCat)", 1.8),
        line("M22,58 L30,60 M40,60 L48,62", CAT_D, 2),
        cat_head(78, 50, eyes="closed", tilt=12),
    ])


def cat_sit(tail=0, eyes="open", mouth="none", head_dy=0, tilt=0):
    """Sitting, facing right (frame 100 x 70)."""
    t = tail
    return "".join([
        f'<ellipse cx="54" cy="67" rx="30" ry="3" fill="{INK}" opacity="0.18"/>',
        line(f"M38,62 Q{f(18 - t)},{f(58 - t * 0.3)} {f(16 - t * 0.6)},{f(40 + t)} Q{f(14 - t)},{f(30 + t)} {f(22 - t)},{f(26 + t)}", INK, 9),
        line(f"M38,62 Q{f(18 - t)},{f(58 - t * 0.3)} {f(16 - t * 0.6)},{f(40 + t)} Q{f(14 - t)},{f(30 + t)} {f(22 - t)},{f(26 + t)}", CAT, 5.5),
        shape("M34,66 Q28,44 44,32 Q58,26 66,38 Q72,52 68,66 Z", "url(#gCat)", 2.2),
        ellipse(60, 50, 7, 12, CAT_L, 0),
        line("M40,44 Q44,50 40,58", CAT_D, 2),
        ellipse(54, 65, 6, 3.5, "url(#gCat)", 1.6),
        ellipse(68, 65, 6, 3.5, "url(#gCat)", 1.6),
        cat_head(66, 24 + head_dy, eyes=eyes, mouth=mouth, tilt=tilt),
    ])


def cat_eat(k):
    """Crouched over a fish, head down (frame 100 x 70)."""
    dy = 2 if k % 2 else 0
    return "".join([
        f'<ellipse cx="50" cy="67" rx="40" ry="3" fill="{INK}" opacity="0.18"/>',
        line("M22,52 Q8,46 10,30 Q12,24 18,26", INK, 9),
        line("M22,52 Q8,46 10,30 Q12,24 18,26", CAT, 5.5),
        shape("M18,66 Q14,42 40,38 Q62,36 70,50 Q72,60 70,66 Z", "url(#gCat)", 2.2),
        line("M34,42 Q38,52 34,62 M48,40 Q52,52 48,64", CAT_D, 2, 'opacity="0.8"'),
        ellipse(28, 65, 6, 3.5, "url(#gCat)", 1.6),
        ellipse(62, 65, 6, 3.5, "url(#gCat)", 1.6),
        f'<g transform="translate(66,48) scale(0.55)">{pr.icon_fish()}</g>',
        cat_head(74, 48 + dy, eyes="closed", tilt=24),
    ])


def cat_walk(k):
    """Walking to the right, four steps (frame 100 x 70)."""
    ph = k * math.pi / 2
    g = [f'<ellipse cx="50" cy="67" rx="36" ry="3" fill="{INK}" opacity="0.18"/>']
    g.append(line(f"M22,40 Q8,{f(30 + 4 * math.sin(ph))} 10,{f(16 + 3 * math.cos(ph))}", INK, 9))
    g.append(line(f"M22,40 Q8,{f(30 + 4 * math.sin(ph))} 10,{f(16 + 3 * math.cos(ph))}", CAT, 5.5))
    legs = [(30, 0), (38, math.pi), (62, math.pi), (70, 0)]
    for i, (x, p) in enumerate(legs):
        s = 7 * math.sin(ph + p)
        col = CAT_D if i in (1, 2) else CAT
        g.append(limb(x, 48, x + s, 64 - max(0, math.cos(ph + p)) * 3, 5, col))
    g.append(shape("M20,44 Q20,30 44,30 Q70,28 78,36 Q82,50 70,52 Q46,56 28,54 Q20,52 20,44 Z", "url(#gCat)", 2.2))
    g.append(line("M38,32 Q40,40 38,48 M52,31 Q54,40 52,50", CAT_D, 2, 'opacity="0.8"'))
    g.append(cat_head(80, 26 + math.sin(ph * 2) * 1.2))
    return "".join(g)


# ---------------------------------------------------------------------------
# The stepsister: older and taller than the heroine, red dress, golden bun
# (frames 100 x 150, feet at y 148)
# ---------------------------------------------------------------------------

SIS_FEET = 148


def sister_front(mouth="pout", arm="hips", blink=False, lean=0.0, look=-1, foot=0):
    """Three-quarter view facing left; arm: 'hips' or 'point' (near arm raised)."""
    cx = 50
    g = []
    # legs and shoes
    g.append(limb(cx - 6, 116, cx - 8, SIS_FEET - 6, 6, "#fbefe6"))
    g.append(limb(cx + 6, 116, cx + 7 + foot, SIS_FEET - 6 - abs(foot) * 0.4, 6, "#eadbd0"))
    g.append(pr.shoe(cx - 8, SIS_FEET, "#a3282a"))
    g.append(pr.shoe(cx + 7 + foot, SIS_FEET - abs(foot) * 0.4, "#8b1f21"))
    # full skirt
    g.append(shape(f"M{f(cx - 12 + lean)},74 Q{f(cx - 24)},96 {f(cx - 30)},124 Q{f(cx)},132 {f(cx + 30)},124 "
                   f"Q{f(cx + 24)},96 {f(cx + 12 + lean)},74 Z", "url(#gRed)", 2.2))
    g.append(line(f"M{f(cx - 28)},121 Q{f(cx)},129 {f(cx + 28)},121", "#ffd1c8", 2, 'opacity="0.9"'))
    g.append(line(f"M{f(cx - 8)},84 Q{f(cx - 14)},104 {f(cx - 16)},124 M{f(cx + 8)},84 Q{f(cx + 12)},104 {f(cx + 14)},124",
                  RED_D, 1.4, 'opacity="0.7"'))
    # bodice with lace
    sx = cx + lean
    g.append(shape(f"M{f(sx - 11)},50 Q{f(sx - 14)},62 {f(sx - 12)},76 L{f(sx + 12)},76 Q{f(sx + 14)},62 {f(sx + 11)},50 "
                   f"Q{f(sx)},46 {f(sx - 11)},50 Z", "url(#gRed)", 2.2))
    g.append(line(f"M{f(sx - 12)},75 L{f(sx + 12)},75", "#f4c431", 2.6))
    g.append(line(f"M{f(sx)},52 L{f(sx)},72", "#ffd1c8", 1.3))
    # arms: hands on hips, elbows out
    if arm == "hips":
        g.append(limb2(sx - 11, 54, sx - 24, 66, sx - 12, 76, 5.5, SKIN))
        g.append(limb2(sx + 11, 54, sx + 24, 66, sx + 12, 76, 5.5, SKIN_D))
        g.append(ellipse(sx - 11, 55, 6, 5.5, "url(#gRed)", 1.6))
        g.append(ellipse(sx + 11, 55, 6, 5.5, "url(#gRed)", 1.6))
    else:
        g.append(limb2(sx + 11, 54, sx + 24, 66, sx + 12, 76, 5.5, SKIN_D))
        g.append(ellipse(sx + 11, 55, 6, 5.5, "url(#gRed)", 1.6))
        up = arm == "point2"
        hx, hy = (sx - 38, 36) if up else (sx - 40, 46)
        g.append(limb(sx - 11, 54, hx, hy, 5.5, SKIN))
        g.append(circle(hx, hy, 3.6, SKIN, 1.6))
        g.append(limb(hx - 1, hy, hx - 7, hy - 3, 2.6, SKIN))
        g.append(ellipse(sx - 11, 55, 6, 5.5, "url(#gRed)", 1.6))
    # neck and head
    hx0, hy0 = sx - 1 + (-2 if look < 0 else 2), 30
    g.append(limb(sx, 42, sx, 48, 5.5, SKIN))
    g.append(shape(f"M{f(hx0 - 17)},{f(hy0 + 2)} Q{f(hx0 - 18)},{f(hy0 - 20)} {f(hx0)},{f(hy0 - 20)} "
                   f"Q{f(hx0 + 19)},{f(hy0 - 20)} {f(hx0 + 18)},{f(hy0 + 2)} Q{f(hx0 + 18)},{f(hy0 + 16)} {f(hx0 + 12)},{f(hy0 + 20)} "
                   f"L{f(hx0 - 12)},{f(hy0 + 20)} Q{f(hx0 - 18)},{f(hy0 + 16)} {f(hx0 - 17)},{f(hy0 + 2)} Z", "url(#gBlond)"))
    g.append(shape(f"M{f(hx0 - 13)},{f(hy0 - 4)} Q{f(hx0 - 16)},{f(hy0 + 10)} {f(hx0 - 10)},{f(hy0 + 15)} "
                   f"Q{f(hx0)},{f(hy0 + 21)} {f(hx0 + 10)},{f(hy0 + 15)} Q{f(hx0 + 15)},{f(hy0 + 8)} {f(hx0 + 13)},{f(hy0 - 4)} "
                   f"Q{f(hx0)},{f(hy0 - 10)} {f(hx0 - 13)},{f(hy0 - 4)} Z", "url(#gSkin)"))
    # high bun with a red bow
    g.append(circle(hx0 + 2, hy0 - 24, 9, "url(#gBlond)"))
    g.append(shape(f"M{f(hx0 - 6)},{f(hy0 - 18)} L{f(hx0 - 12)},{f(hy0 - 24)} L{f(hx0 - 12)},{f(hy0 - 14)} Z", RED, 1.4))
    g.append(shape(f"M{f(hx0 - 15)},{f(hy0 - 2)} Q{f(hx0 - 8)},{f(hy0 - 16)} {f(hx0 + 4)},{f(hy0 - 14)} "
                   f"Q{f(hx0 + 14)},{f(hy0 - 13)} {f(hx0 + 16)},{f(hy0 - 1)} Q{f(hx0 + 6)},{f(hy0 - 8)} "
                   f"{f(hx0 - 4)},{f(hy0 - 7)} Q{f(hx0 - 10)},{f(hy0 - 6)} {f(hx0 - 15)},{f(hy0 - 2)} Z", "url(#gBlond)", 1.6))
    # face: stern brows, eyes towards `look`
    ex_off = -1.2 if look < 0 else 1.2
    for ex in (hx0 - 6, hx0 + 5):
        if blink:
            g.append(line(f"M{f(ex - 2.6)},{f(hy0 + 3)} L{f(ex + 2.6)},{f(hy0 + 3)}", EYE, 1.5))
        else:
            g.append(f'<ellipse cx="{f(ex)}" cy="{f(hy0 + 3)}" rx="2.3" ry="2.8" fill="#ffffff" stroke="{INK}" stroke-width="0.8"/>')
            g.append(f'<circle cx="{f(ex + ex_off)}" cy="{f(hy0 + 3.3)}" r="1.6" fill="{EYE}"/>')
    g.append(line(f"M{f(hx0 - 10)},{f(hy0 - 3)} L{f(hx0 - 3)},{f(hy0 - 1)} M{f(hx0 + 9)},{f(hy0 - 3)} L{f(hx0 + 2)},{f(hy0 - 1)}",
                  "#8d5a1b", 1.6))
    g.append(f'<ellipse cx="{f(hx0 - 9)}" cy="{f(hy0 + 9)}" rx="3" ry="1.8" fill="{CHEEK}" opacity="0.6"/>')
    g.append(f'<ellipse cx="{f(hx0 + 9)}" cy="{f(hy0 + 9)}" rx="3" ry="1.8" fill="{CHEEK}" opacity="0.6"/>')
    g.append(line(f"M{f(hx0 - 1)},{f(hy0 + 5)} L{f(hx0 - 2)},{f(hy0 + 8)}", SKIN_D, 1.2))
    if mouth == "open":
        g.append(ellipse(hx0 - 1, hy0 + 13, 3.4, 3, "#b8474a", 1.3))
    elif mouth == "wide":
        g.append(ellipse(hx0 - 1, hy0 + 13, 4.2, 4.2, "#b8474a", 1.3))
    else:
        g.append(line(f"M{f(hx0 - 4)},{f(hy0 + 13)} Q{f(hx0 - 1)},{f(hy0 + 11)} {f(hx0 + 2)},{f(hy0 + 13)}", "#a3473c", 1.4))
    return "".join(g)


def down10(body):
    return f'<g transform="translate(0,10)">{body}</g>'


def sister_back():
    """Her back turned: seen from behind, hands on hips."""
    cx = 50
    g = []
    g.append(limb(cx - 7, 116, cx - 8, SIS_FEET - 6, 6, "#eadbd0"))
    g.append(limb(cx + 7, 116, cx + 8, SIS_FEET - 6, 6, "#eadbd0"))
    for x in (cx - 8, cx + 8):
        g.append(ellipse(x, SIS_FEET - 2.5, 6, 3, "#8b1f21", 1.6))
    g.append(shape(f"M{f(cx - 12)},74 Q{f(cx - 24)},96 {f(cx - 30)},124 Q{f(cx)},132 {f(cx + 30)},124 "
                   f"Q{f(cx + 24)},96 {f(cx + 12)},74 Z", "url(#gRed)", 2.2))
    g.append(line(f"M{f(cx - 28)},121 Q{f(cx)},129 {f(cx + 28)},121", "#ffd1c8", 2, 'opacity="0.9"'))
    g.append(limb2(cx - 11, 54, cx - 24, 66, cx - 12, 76, 5.5, SKIN_D))
    g.append(limb2(cx + 11, 54, cx + 24, 66, cx + 12, 76, 5.5, SKIN_D))
    g.append(shape(f"M{f(cx - 11)},50 Q{f(cx - 14)},62 {f(cx - 12)},76 L{f(cx + 12)},76 Q{f(cx + 14)},62 {f(cx + 11)},50 "
                   f"Q{f(cx)},46 {f(cx - 11)},50 Z", "url(#gRed)", 2.2))
    g.append(ellipse(cx - 11, 55, 6, 5.5, "url(#gRed)", 1.6))
    g.append(ellipse(cx + 11, 55, 6, 5.5, "url(#gRed)", 1.6))
    # big bow of the sash at the back
    g.append(shape(f"M{f(cx)},75 L{f(cx - 14)},67 L{f(cx - 14)},83 Z M{f(cx)},75 L{f(cx + 14)},67 L{f(cx + 14)},83 Z", "#f4c431", 1.6))
    g.append(line(f"M{f(cx - 2)},77 L{f(cx - 6)},92 M{f(cx + 2)},77 L{f(cx + 6)},92", "#f4c431", 3))
    g.append(circle(cx, 75, 3.5, "#f4c431", 1.4))
    g.append(limb(cx, 42, cx, 48, 5.5, SKIN_D))
    g.append(shape(f"M{f(cx - 17)},30 Q{f(cx - 18)},10 {f(cx)},10 Q{f(cx + 18)},10 {f(cx + 17)},30 "
                   f"Q{f(cx + 16)},46 {f(cx)},48 Q{f(cx - 16)},46 {f(cx - 17)},30 Z", "url(#gBlond)"))
    g.append(line(f"M{f(cx - 10)},16 Q{f(cx - 4)},30 {f(cx - 6)},44 M{f(cx + 10)},16 Q{f(cx + 4)},30 {f(cx + 6)},44", SIS_HAIR_D, 1.3))
    g.append(circle(cx, 6, 9, "url(#gBlond)"))
    g.append(shape(f"M{f(cx)},14 L{f(cx - 10)},8 L{f(cx - 10)},20 Z M{f(cx)},14 L{f(cx + 10)},8 L{f(cx + 10)},20 Z", RED, 1.4))
    g.append(ellipse(cx - 17, 31, 2.5, 4, SKIN_D, 1.3))
    g.append(ellipse(cx + 17, 31, 2.5, 4, SKIN_D, 1.3))
    return f'<g transform="translate(0,2)">{"".join(g)}</g>'


# ---------------------------------------------------------------------------
# Effects, buttons, the hint board
# ---------------------------------------------------------------------------

def fire_frame(k):
    """A crackling hearth fire (frame 64 x 72), k = 0..3."""
    g = []
    g.append(f'<ellipse cx="32" cy="56" rx="30" ry="14" fill="url(#gHalo)"/>')
    sw = [(-3, 2), (2, -2), (4, 1), (-1, -3)][k]
    h = [0, 5, 2, 6][k]
    g.append(shape(f"M10,64 Q4,46 14,34 Q14,44 20,44 Q16,{f(26 - h)} {f(28 + sw[0])},{f(8 - h)} "
                   f"Q{f(30 + sw[1])},26 38,28 Q40,{f(16 - h * 0.6)} {f(46 + sw[1])},{f(14 - h * 0.4)} "
                   f"Q44,32 52,36 Q58,48 54,64 Z", "url(#gFlame)", 2))
    g.append(plain(f"M20,64 Q16,52 24,44 Q26,50 30,50 Q28,{f(38 - h * 0.5)} {f(34 + sw[0])},{f(28 - h * 0.6)} "
                   f"Q38,40 42,44 Q48,52 44,64 Z", "url(#gFlameIn)"))
    # logs
    g.append(limb(6, 66, 44, 62, 7, "#7b4526"))
    g.append(limb(20, 62, 58, 66, 7, "#6a3a1d"))
    if k % 2:
        g.append(circle(50 + sw[0], 10 + h, 1.6, "#ffd24a", 0.8))
    else:
        g.append(circle(16 - sw[1], 18, 1.4, "#ffb02e", 0.8))
    return "".join(g)


def zzz_frame(k):
    """'Zzz' rising (frame 60 x 60), k = 0..2."""
    g = []
    sizes = [(6, 40, 12), (20, 24, 16), (36, 4, 20)]
    for i, (x, y, s) in enumerate(sizes):
        if i > k:
            break
        op = 1.0 if i == k else 0.85
        g.append(f'<path d="{zpath(x, y + (2 if i < k else 0), s)}" fill="#ffffff" stroke="#5a5fa0" '
                 f'stroke-width="1.8" stroke-linejoin="round" opacity="{op}"/>')
    return "".join(g)


def tips_board():
    """The little wooden hint sign (frame 252 x 200); the text sits on the plank."""
    return "".join([
        rect(118, 140, 16, 60, "url(#gDark)", 2.2),
        f'<ellipse cx="126" cy="196" rx="30" ry="4" fill="{INK}" opacity="0.2"/>',
        shape("M10,20 Q10,8 22,8 L230,8 Q242,8 242,20 L242,138 Q242,150 230,150 L22,150 Q10,150 10,138 Z",
              "url(#gBoard)", 3),
        plain("M18,22 Q18,16 24,16 L228,16 Q234,16 234,22 L234,136 Q234,142 228,142 L24,142 Q18,142 18,136 Z",
              "none", 'stroke="#c4904f" stroke-width="2" fill="none"'),
        line("M30,56 L222,56 M30,100 L222,100", "#e6c089", 1.4, 'opacity="0.7"'),
        circle(26, 24, 3.2, "#9aa7b0", 1.2), circle(226, 24, 3.2, "#9aa7b0", 1.2),
        circle(26, 134, 3.2, "#9aa7b0", 1.2), circle(226, 134, 3.2, "#9aa7b0", 1.2),
        pr.sparkle(236, 10, 8),
    ])


# ---------------------------------------------------------------------------
# The house (background picture)
# ---------------------------------------------------------------------------

def Y(wy):
    return H - wy


def window(x, wy_bottom, w, h):
    """A four-pane window with curtains; x is its centre."""
    top = Y(wy_bottom + h)
    g = [rect(x - w / 2 - 8, top - 8, w + 16, h + 16, "url(#gOak)", 2.4, 4)]
    g.append(rect(x - w / 2, top, w, h, "url(#gSky)", 2))
    g.append(ellipse(x - w * 0.2, top + h * 0.3, w * 0.18, h * 0.08, "#ffffff", 0, 'opacity="0.9"'))
    g.append(line(f"M{f(x)},{f(top)} L{f(x)},{f(top + h)} M{f(x - w / 2)},{f(top + h / 2)} L{f(x + w / 2)},{f(top + h / 2)}", "#a2622f", 4))
    g.append(rect(x - w / 2 - 14, top + h + 6, w + 28, 8, "url(#gOak)", 2))
    for s in (-1, 1):
        cxx = x + s * (w / 2 + 4)
        g.append(shape(f"M{f(cxx - 12)},{f(top - 12)} L{f(cxx + 12)},{f(top - 12)} Q{f(cxx + 4 * s)},{f(top + h * 0.5)} "
                       f"{f(cxx + 8 * s)},{f(top + h)} L{f(cxx - 8 * s)},{f(top + h)} Q{f(cxx - 10 * s)},{f(top + h * 0.5)} {f(cxx - 12)},{f(top - 12)} Z",
                       "#e87b6a", 1.8))
    g.append(rect(x - w / 2 - 22, top - 16, w + 44, 6, "#8a5226", 1.6, 3))
    return "".join(g)


def fireplace(x, wy_floor, top_wy, half=78):
    g = []
    fy = Y(wy_floor)
    g.append(rect(x - 56, Y(top_wy), 112, fy - Y(top_wy) - 150, "url(#gStone)", 2.2))
    g.append(rect(x - half, fy - 150, 2 * half, 150, "#c76f4e", 2.4))
    for row in range(6):
        yy = fy - 150 + row * 25
        g.append(line(f"M{x - half},{yy} L{x + half},{yy}", "#9c4f35", 1.4, 'opacity="0.7"'))
        off = 0 if row % 2 else 19
        for bx in range(x - half + off, x + half, 38):
            g.append(line(f"M{bx},{yy} L{bx},{yy + 25}", "#9c4f35", 1.2, 'opacity="0.6"'))
    g.append(shape(f"M{x - 46},{fy} L{x - 46},{fy - 70} Q{x},{fy - 100} {x + 46},{fy - 70} L{x + 46},{fy} Z", "#3a2014", 2.2))
    g.append(rect(x - half - 10, fy - 162, 2 * half + 20, 14, "url(#gOak)", 2.4, 3))
    g.append(rect(x - half + 8, fy + -4, 2 * half - 16, 6, "#6f7d88", 1.4))
    return "".join(g)


def picture_frame(x, y, w, h, inner):
    return rect(x, y, w, h, "url(#gGold)", 2.2, 3) + rect(x + 6, y + 6, w - 12, h - 12, inner, 1.4)


def dog_asleep(x, wy):
    """The old dog in its basket in the pantry (background)."""
    y = Y(wy)
    return "".join([
        shape(f"M{x - 54},{y - 30} Q{x},{y - 20} {x + 54},{y - 30} L{x + 46},{y} L{x - 46},{y} Z", "#c9a05a", 2.2),
        line(f"M{x - 48},{y - 18} L{x + 48},{y - 18} M{x - 46},{y - 8} L{x + 46},{y - 8}", "#9a7438", 1.6),
        shape(f"M{x - 40},{y - 26} Q{x - 34},{y - 56} {x},{y - 56} Q{x + 30},{y - 56} {x + 36},{y - 30} Z", "#e9e0d2", 2.2),
        ellipse(x + 30, y - 42, 16, 13, "#e9e0d2", 2.2),
        shape(f"M{x + 24},{y - 50} Q{x + 14},{y - 40} {x + 20},{y - 28} Q{x + 28},{y - 34} {x + 28},{y - 48} Z", "#8a6a4a", 1.8),
        line(f"M{x + 33},{y - 42} Q{x + 36},{y - 39} {x + 39},{y - 42}", INK, 1.5),
        ellipse(x + 45, y - 38, 3.4, 2.6, INK, 0),
        ellipse(x - 8, y - 48, 12, 8, "#c7a27a", 0, 'opacity="0.7"'),
    ])


def shelf_with_jars(x, wy, w):
    y = Y(wy)
    g = [rect(x, y, w, 10, "url(#gOak)", 2)]
    cols = ["#9fd0c9", "#f2c14e", "#e87b6a", "#b7d77a", "#c9a0e0"]
    for i, jx in enumerate(range(int(x) + 12, int(x + w) - 20, 34)):
        c = cols[i % len(cols)]
        hh = 30 + (i % 3) * 6
        g.append(shape(f"M{jx},{y} L{jx},{y - hh} Q{jx + 11},{y - hh - 6} {jx + 22},{y - hh} L{jx + 22},{y} Z", c, 1.6))
        g.append(rect(jx - 1, y - hh - 6, 24, 6, "#f6e2c0", 1.4, 2))
    return "".join(g)


def books(x, wy, n):
    y = Y(wy)
    g = []
    cols = ["#d9413a", "#2f9f97", "#f2c14e", "#5a7fd6", "#8a5226", "#e87b6a"]
    bx = x
    for i in range(n):
        w = 10 + (i * 7) % 6
        h = 34 + (i * 11) % 14
        g.append(rect(bx, y - h, w, h, cols[i % len(cols)], 1.4, 1))
        g.append(line(f"M{bx + 2},{y - h + 6} L{bx + w - 2},{y - h + 6}", "#ffffff", 1, 'opacity="0.6"'))
        bx += w + 1
    return "".join(g)


def bed(x, wy):
    y = Y(wy)
    return "".join([
        rect(x - 110, y - 110, 22, 110, "url(#gOak)", 2.2, 6),
        rect(x + 90, y - 80, 20, 80, "url(#gOak)", 2.2, 6),
        rect(x - 96, y - 52, 190, 34, "#f6ecd8", 2.2, 6),
        shape(f"M{x - 60},{y - 50} L{x + 96},{y - 50} L{x + 96},{y - 12} L{x - 60},{y - 12} Z", "#7fc4b8", 2.2),
        line(f"M{x - 20},{y - 50} L{x - 20},{y - 12} M{x + 20},{y - 50} L{x + 20},{y - 12} M{x + 60},{y - 50} L{x + 60},{y - 12}",
             "#5aa396", 1.6),
        ellipse(x - 74, y - 58, 22, 10, "#ffffff", 2),
        rect(x - 96, y - 18, 190, 12, "#a2622f", 2),
    ])


def dresser(x, wy):
    y = Y(wy)
    return "".join([
        rect(x - 50, y - 86, 100, 86, "url(#gOak)", 2.2, 4),
        rect(x - 42, y - 78, 84, 32, "#e3b47a", 1.4, 3),
        rect(x - 42, y - 40, 84, 32, "#e3b47a", 1.4, 3),
        circle(x, y - 62, 3, "url(#gGold)", 1.2), circle(x, y - 24, 3, "url(#gGold)", 1.2),
        ellipse(x, y - 130, 30, 40, "url(#gGold)", 2.4),
        ellipse(x, y - 130, 23, 33, "#cfe8f2", 1.6),
        line(f"M{x - 10},{y - 150} L{x + 4},{y - 126}", "#ffffff", 3, 'opacity="0.8"'),
        shape(f"M{x + 20},{y - 86} L{x + 24},{y - 104} L{x + 32},{y - 104} L{x + 36},{y - 86} Z", "#f7b7d0", 1.4),
    ])


def background():
    g = []
    # outside: sky and garden around the house
    g.append(f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gSky)"/>')
    g.append(f'<rect x="0" y="{Y(60)}" width="{W}" height="60" fill="#8cc56a"/>')
    # the house body; its right wall runs to the world's edge, where the
    # view stops, so no sky shows past it
    g.append(rect(24, Y(900) - 6, W - 24 + 4, 906 - 60 + 6, "#7b4526", 3))
    # ground floor rooms
    g.append(f'<rect x="30" y="{Y(430)}" width="{W - 60}" height="{430 - 110}" fill="url(#gWall1)"/>')
    for sx in range(60, W - 40, 44):
        g.append(line(f"M{sx},{Y(430)} L{sx},{Y(170)}", "#efd4a8", 6, 'opacity="0.55"'))
    g.append(f'<rect x="30" y="{Y(170)}" width="{W - 60}" height="60" fill="url(#gOak)"/>')
    for sx in range(30, W - 90, 64):
        g.append(rect(sx + 6, Y(164), 52, 46, "#c68546", 1.2, 3, 'opacity="0.8"'))
    g.append(line(f"M30,{Y(170)} L{W - 30},{Y(170)}", INK, 2.2))
    # pantry on the left and woodstore on the right (not walkable)
    g.append(rect(236, Y(430), 22, 320, "url(#gDark)", 2.2))
    g.append(rect(1242, Y(430), 22, 320, "url(#gDark)", 2.2))
    g.append(f'<rect x="30" y="{Y(430)}" width="206" height="260" fill="#e4c79a" opacity="0.6"/>')
    g.append(shelf_with_jars(40, 330, 190))
    g.append(shelf_with_jars(40, 250, 190))
    g.append(dog_asleep(130, 110))
    g.append(f'<rect x="1264" y="{Y(430)}" width="306" height="320" fill="#e4c79a" opacity="0.6"/>')
    for i in range(6):
        for j in range(5 - (i % 2)):
            cx_, cy_ = 1300 + j * 40 + (i % 2) * 20, Y(126 + i * 30)
            g.append(circle(cx_, cy_, 15, "#c9884e", 2))
            g.append(circle(cx_, cy_, 7, "#e6b07a", 1.2))
    g.append(rect(1490, Y(190), 60, 80, "#a2622f", 2.2, 10))
    g.append(line(f"M1490,{Y(170)} L1550,{Y(170)} M1490,{Y(130)} L1550,{Y(130)}", "#6f7d88", 3))
    # ground floor furniture drawn into the wall
    g.append(window(440, 270, 110, 110))
    g.append(window(1060, 270, 110, 110))
    g.append(fireplace(760, 110, 430, 66))
    g.append(circle(660, Y(218), 3, "#6f7d88", 1.4))
    g.append(picture_frame(560, Y(400), 70, 56, "#bfe3c0"))
    g.append(ellipse(595, Y(372), 14, 10, "#f39a8c", 0))
    # candles and a clock on the mantel
    g.append(rect(722, Y(300), 10, 26, "#fff6e4", 1.6))
    g.append(rect(788, Y(300), 10, 26, "#fff6e4", 1.6))
    g.append(circle(760, Y(300), 18, "#fff6e4", 2.2))
    g.append(line(f"M760,{Y(300)} L760,{Y(312)} M760,{Y(300)} L769,{Y(300)}", INK, 1.8))
    # floor of the ground floor with a rug
    g.append(f'<rect x="30" y="{Y(110)}" width="{W - 60}" height="30" fill="url(#gFloor)"/>')
    for sx in range(30, W - 30, 90):
        g.append(line(f"M{sx},{Y(110)} L{sx + 10},{Y(80)}", "#7b4526", 1.2, 'opacity="0.6"'))
    g.append(line(f"M30,{Y(110)} L{W - 30},{Y(110)}", INK, 2.2))
    g.append(ellipse(1070, Y(104), 100, 12, "#d9674f", 2))
    g.append(ellipse(1070, Y(104), 76, 8, "#f2c14e", 1.4))
    # foundation stones
    g.append(f'<rect x="24" y="{Y(80)}" width="{W - 48}" height="24" fill="url(#gStone)" stroke="{INK}" stroke-width="2"/>')
    for sx in range(24, W - 24, 70):
        g.append(line(f"M{sx},{Y(80)} L{sx},{Y(56)}", "#8f7a64", 1.4))
    # ceiling beams between the floors
    g.append(rect(24, Y(460), W - 48, 30, "url(#gDark)", 2.4))
    for sx in range(60, W - 40, 120):
        g.append(rect(sx, Y(430), 26, 10, "#5e3619", 1.6))
    # upper floor
    g.append(f'<rect x="30" y="{Y(900)}" width="{W - 60}" height="{900 - 460}" fill="url(#gWall2)"/>')
    for sx in range(50, W - 40, 36):
        for sy in range(460 + 30, 900, 48):
            g.append(f'<circle cx="{sx + (sy // 48) % 2 * 18}" cy="{Y(sy)}" r="2.4" fill="#e8a79a" opacity="0.6"/>')
    g.append(window(610, 580, 120, 120))
    g.append(window(1020, 580, 120, 120))
    g.append(fireplace(1290, 460, 900))
    g.append(bed(620, 460))
    g.append(dresser(1520, 460))
    g.append(picture_frame(1180, Y(800), 60, 74, "#f7d9e8"))
    g.append(circle(1210, Y(770), 12, "#f2c14e", 0))
    # the high ledge with its shelves, reached by the ladder
    g.append(rect(30, Y(690), 360, 18, "url(#gOak)", 2.4))
    g.append(line(f"M30,{Y(690)} L390,{Y(690)}", INK, 2.4))
    for bx in (120, 250, 372):
        g.append(shape(f"M{bx - 6},{Y(672)} L{bx + 6},{Y(672)} L{bx + 6},{Y(640)} Q{bx},{Y(640)} {bx - 6},{Y(652)} Z", "#8a5226", 1.8))
    for sy in (520, 600):
        g.append(rect(110, Y(sy), 190, 8, "url(#gOak)", 2))
    g.append(books(116, 528, 12))
    g.append(books(120, 608, 10))
    # on the ledge: a round attic window and a trunk
    g.append(circle(260, Y(820), 36, "url(#gOak)", 2.4))
    g.append(circle(260, Y(820), 28, "url(#gSky)", 2))
    g.append(line(f"M232,{Y(820)} L288,{Y(820)} M260,{Y(792)} L260,{Y(848)}", "#a2622f", 3.2))
    # the clothesline at the far left where the cloth hangs
    g.append(circle(34, Y(734), 4, "#6f7d88", 1.4))
    g.append(line(f"M118,{Y(900)} L118,{Y(742)}", "#c9a05a", 2))
    g.append(circle(118, Y(740), 3.2, "#6f7d88", 1.2))
    g.append(line(f"M34,{Y(734)} Q76,{Y(726)} 118,{Y(740)}", "#f6ecd8", 2.4))
    # upper floor boards
    g.append(f'<rect x="30" y="{Y(460)}" width="{W - 60}" height="0" fill="none"/>')
    g.append(line(f"M30,{Y(460)} L{W - 30},{Y(460)}", INK, 2.4))
    g.append(f'<rect x="30" y="{Y(470)}" width="{W - 60}" height="10" fill="#c98b4e" opacity="0.85"/>')
    g.append(ellipse(1110, Y(462), 80, 8, "#5a7fd6", 2))
    g.append(ellipse(1110, Y(462), 60, 5, "#9fd0ff", 1.2))
    # roof beam across the top
    g.append(rect(24, 0, W - 24 + 4, Y(900) + 6, "url(#gDark)", 2.4))
    for sx in range(40, W - 40, 160):
        g.append(shape(f"M{sx},{Y(900)} L{sx + 30},{Y(900)} L{sx + 15},{Y(876)} Z", "#5e3619", 1.6))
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

    pad = lambda body, dx, dy: f'<g transform="translate({dx},{dy})">{body}</g>'  # noqa: E731
    frame("fishingRod", 62, 168, pad(fishing_rod(), 6, 8))
    frame("box", 132, 126, pad(chest(), 6, 6))
    write(SHEET, "box_open", svg(132, 126, pad(chest(True), 6, 6)))
    frame("cabinet", 126, 184, pad(cabinet(), 8, 8))
    write(SHEET, "cabinet_open", svg(126, 184, pad(cabinet(True), 8, 8)))
    frame("keyBronze", 76, 46, f'<g transform="translate(6,6) scale(1.25)">{key_lying()}</g>')
    frame("keyGold", 44, 68, pad(key_hanging(), 6, 6))
    frame("doorSquare", 124, 190, pad(door_square(), 6, 8))
    frame("doorArch", 136, 204, pad(door_arch(), 6, 8))
    frame("ladder", 76, 290, pad(ladder(), 6, 8))
    write(SHEET, "cloth", svg(64, 72, cloth()))
    write(SHEET, "fish", svg(56, 34, fish()))
    write(SHEET, "needle", svg(48, 48, needle()))

    for name, icon in (("fishing_btn", pr.icon_fishingrod), ("feed_btn", pr.icon_fish), ("ladder_btn", ladder_icon)):
        write(SHEET, name, pr.badge(icon(), False).replace(pr.DEFS, pr.DEFS + "\n" + EXTRA_DEFS))
        write(SHEET, name + "_sel", pr.badge(icon(), True).replace(pr.DEFS, pr.DEFS + "\n" + EXTRA_DEFS))

    write(SHEET, "cat_sleep", svg(100, 70, cat_sleep()))
    for i, t in enumerate((0, 5), 1):
        write(SHEET, f"cat.idle_{i}", svg(100, 70, cat_sit(tail=t, eyes="open" if i == 1 else "open")))
    for i, (m, dy, tilt) in enumerate((("open", -2, -12), ("wide", -3, -16), ("open", -2, -10)), 1):
        write(SHEET, f"cat.miaow_{i}", svg(100, 70, cat_sit(tail=2 * i, mouth="open", head_dy=dy, tilt=tilt)))
    for i in range(2):
        write(SHEET, f"cat.eat_{i + 1}", svg(100, 70, cat_eat(i)))
    for i in range(4):
        write(SHEET, f"cat.walk_{i + 1}", svg(100, 70, cat_walk(i)))

    for i in range(3):
        write(SHEET, f"sleep.anim_{i + 1}", svg(60, 60, zzz_frame(i)))
    for i in range(4):
        write(SHEET, f"fire_{i + 1}", svg(64, 72, fire_frame(i)))

    write(SHEET, "redsister.idle_1", svg(100, 160, down10(sister_front())))
    write(SHEET, "redsister.idle_2", svg(100, 160, down10(sister_front(blink=True, foot=-3))))
    write(SHEET, "redsister.idle_3", svg(100, 160, down10(sister_front(foot=-3))))
    write(SHEET, "redsister.idle_4", svg(100, 160, down10(sister_front())))
    shouts = (("open", "point", 0), ("wide", "point2", -2), ("open", "point", 0), ("wide", "point2", -2))
    for i, (m, a, lean) in enumerate(shouts, 1):
        write(SHEET, f"redsister.shout_{i}", svg(100, 160, down10(sister_front(mouth=m, arm=a, lean=lean))))
    write(SHEET, "sister_back", svg(100, 160, down10(sister_back())))

    write(SHEET, "tips_board", svg(252, 200, tips_board()))
    write(PICTURES, "bkg1", background())
    return 0


if __name__ == "__main__":
    sys.exit(main())
