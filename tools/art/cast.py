#!/usr/bin/env python3
"""Writes the SVG frames of the shared cast sheet cast/castres: the people and
animals who appear in more than one level.

Run from the repository root:  python3 tools/art/cast.py
The output is plain SVG text under assets/art/sheets/cast/castres/; it is
committed, so the asset build needs only the rasteriser.

The people face left as drawn, like the heroine (the game mirrors them with
direction 1); their shoes stand on the bottom line of every frame.  The cat
faces right, like the other cat pictures of level one that it plays with.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publicres as pr  # noqa: E402
import level1 as l1  # noqa: E402
from publicres import INK, SKIN, SKIN_D, CHEEK, EYE, f, limb, limb2, shape, circle, ellipse, plain  # noqa: E402

OUT = os.path.join("assets", "art", "sheets", "cast", "castres")

PURPLE = "#7b4a9c"
PURPLE_D = "#54306f"
MOTHER_HAIR = "#5b4650"
MOTHER_HAIR_D = "#3e2e36"
GREY_STREAK = "#cfc6cc"
YELLOW = "#f2c233"
YELLOW_D = "#c9941c"
BROWN_HAIR = "#8a5630"
BROWN_HAIR_D = "#5f3519"
MOUSE = "#a9a5ad"
MOUSE_D = "#7d7883"
PINK = "#f4a9b0"
CHICK = "#ffd84a"
CHICK_D = "#e9a91c"
BEAK = "#f08a24"
ROYAL = "#3b62c4"

CAST_DEFS = """<defs>
<linearGradient id="gPurple" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#a377c4"/><stop offset="0.55" stop-color="#7b4a9c"/><stop offset="1" stop-color="#54306f"/></linearGradient>
<linearGradient id="gMotherHair" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#7d6872"/><stop offset="0.6" stop-color="#5b4650"/><stop offset="1" stop-color="#3e2e36"/></linearGradient>
<linearGradient id="gYellow" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffe27a"/><stop offset="0.6" stop-color="#f2c233"/><stop offset="1" stop-color="#c9941c"/></linearGradient>
<linearGradient id="gBrown" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#b07443"/><stop offset="0.6" stop-color="#8a5630"/><stop offset="1" stop-color="#5f3519"/></linearGradient>
<linearGradient id="gRoyal" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#6f93e6"/><stop offset="0.6" stop-color="#3b62c4"/><stop offset="1" stop-color="#273f8c"/></linearGradient>
<linearGradient id="gCape" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d9413a"/><stop offset="1" stop-color="#9c2227"/></linearGradient>
<radialGradient id="gMouse" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#cfccd3"/><stop offset="0.7" stop-color="#a9a5ad"/><stop offset="1" stop-color="#857f8c"/></radialGradient>
<radialGradient id="gChick" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#fff6b8"/><stop offset="0.6" stop-color="#ffd84a"/><stop offset="1" stop-color="#efb42a"/></radialGradient>
<radialGradient id="gYarn" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ff9fb4"/><stop offset="1" stop-color="#d9587a"/></radialGradient>
<radialGradient id="gGhost" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff"/><stop offset="0.65" stop-color="#eef0fb"/><stop offset="1" stop-color="#c9cde8"/></radialGradient>
<radialGradient id="gAura" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.95"/><stop offset="0.45" stop-color="#fff0a0" stop-opacity="0.55"/><stop offset="1" stop-color="#ffe070" stop-opacity="0"/></radialGradient>
<radialGradient id="gFairy" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#c8f3ff"/><stop offset="1" stop-color="#7fd0f0"/></radialGradient>
<linearGradient id="gWing" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="1" stop-color="#a8e4ff" stop-opacity="0.55"/></linearGradient>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{pr.DEFS}\n{l1.EXTRA_DEFS}\n{CAST_DEFS}\n{body}\n</svg>\n')


def line(d, color, width, extra=""):
    return plain(d, "none", f'stroke="{color}" stroke-width="{f(width)}" stroke-linecap="round" '
                            f'stroke-linejoin="round" fill="none" {extra}')


def g(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def shadow(cx, y, rx):
    return f'<ellipse cx="{f(cx)}" cy="{f(y)}" rx="{f(rx)}" ry="2.5" fill="{INK}" opacity="0.16"/>'


def walk_phase(i, n, stride=10.0, lift=5.0):
    """Feet (far, near) and arm swing of step i of n; step 0 is a standing pose."""
    p = 2 * math.pi * i / n + math.pi / 2

    def foot(ph):
        return (-stride * math.cos(ph), max(0.0, math.sin(ph)) * lift)
    if i == 0:
        return ((3.0, 0.0), (-3.0, 0.0)), 0.0, 0.0, 0.0
    feet = (foot(p + math.pi), foot(p))
    return feet, math.cos(p), abs(math.sin(p)), math.cos(p)


# ---------------------------------------------------------------------------
# Faces (local coordinates: the skull centre at 0,0, looking left)
# ---------------------------------------------------------------------------

def face(chin=0.0, eyes="open", brows="soft", mouth="smile", lash=False):
    out = []
    out.append(shape(f"M-14,-4 Q-18,8 -13,13 Q{f(-7)},{f(20 + chin)} 3,{f(17 + chin * 0.4)} Q12,13 12,2 "
                     f"Q8,-10 -3,-10 Q-12,-9 -14,-4 Z", "url(#gSkin)"))
    out.append(ellipse(10, 5, 3, 4, SKIN_D, 1.4))
    out.append(f'<ellipse cx="-11" cy="10" rx="3.2" ry="2" fill="{CHEEK}" opacity="0.55"/>')
    out.append(f'<ellipse cx="3" cy="10" rx="2.6" ry="1.8" fill="{CHEEK}" opacity="0.5"/>')
    if eyes == "closed":
        for ex in (-8, 1):
            out.append(line(f"M{ex - 2.6},4 Q{ex},6.5 {ex + 2.6},4", EYE, 1.6))
    elif eyes == "narrow":
        # half-closed lids: stern
        for ex, rx in ((-8, 2.3), (1, 2.0)):
            out.append(f'<ellipse cx="{ex}" cy="4" rx="{rx}" ry="2.4" fill="{EYE}"/>')
            out.append(f'<circle cx="{f(ex - 0.7)}" cy="3.4" r="0.8" fill="#ffffff"/>')
            out.append(line(f"M{ex - 3},2.4 L{ex + 2.8},2.8", SKIN_D, 2.2))
            out.append(line(f"M{ex - 3},2.6 L{ex + 2.8},3", EYE, 1.1))
    elif eyes == "wide":
        for ex, rx in ((-8, 2.6), (1, 2.3)):
            out.append(f'<ellipse cx="{ex}" cy="3.5" rx="{rx}" ry="3.6" fill="#ffffff" stroke="{EYE}" stroke-width="1"/>')
            out.append(f'<circle cx="{f(ex - 0.6)}" cy="3.6" r="1.5" fill="{EYE}"/>')
    else:
        for ex, rx in ((-8, 2.3), (1, 2.0)):
            out.append(f'<ellipse cx="{ex}" cy="3.5" rx="{rx}" ry="3.2" fill="{EYE}"/>')
            out.append(f'<circle cx="{f(ex - 0.7)}" cy="2.3" r="0.95" fill="#ffffff"/>')
    if lash and eyes != "closed":
        out.append(line("M-11,1.5 L-12.5,0 M4,1.5 L5,0", EYE, 1))
    if brows == "stern":
        out.append(line("M-12,-2.5 L-5,0.2 M-2,0.2 L4,-2.2", MOTHER_HAIR_D, 1.7))
    elif brows == "haughty":
        out.append(line("M-11,-1.5 Q-8,-3.6 -5,-2 M-1.5,-2.2 Q1,-3.8 4,-2.6", BROWN_HAIR_D, 1.3))
    elif brows == "up":
        out.append(line("M-11,-3.5 Q-8,-6 -5,-4.5 M-1.5,-4.5 Q1,-6 4,-4", EYE, 1.3))
    else:
        out.append(line("M-11,-1.5 Q-8,-3 -5.4,-1.2 M-2,-1.2 Q1,-3 3.6,-1.2", "#8d5a1b", 1.1))
    # nose
    if chin > 1:
        out.append(line("M-14.2,4 Q-18.5,9 -14,9.6", SKIN_D, 1.3))
    else:
        out.append(line("M-14.6,6 Q-16.4,8.3 -14,8.8", SKIN_D, 1.2))
    my = 12.5 + chin * 0.5
    if mouth == "open":
        out.append(ellipse(-7, my + 0.5, 2.2, 2.6, "#b8474a", 1.1))
    elif mouth == "shout":
        out.append(ellipse(-7, my + 1, 3, 3.4, "#b8474a", 1.2))
    elif mouth == "flat":
        out.append(line(f"M-10,{f(my)} Q-7,{f(my - 0.8)} -4,{f(my + 0.4)}", "#8c3a4a", 1.4))
    elif mouth == "smirk":
        out.append(line(f"M-10,{f(my + 0.4)} Q-6.5,{f(my + 1)} -3.6,{f(my - 1.2)}", "#a3473c", 1.3))
    else:
        out.append(line(f"M-10,{f(my)} Q-7,{f(my + 2.5)} -4,{f(my - 0.1)}", "#a3473c", 1.3))
    return "".join(out)


# ---------------------------------------------------------------------------
# The stepmother: tall, stern, purple gown, grey-streaked bun
# (frames 106 x 158, shoes on y 158)
# ---------------------------------------------------------------------------

MW, MH = 106, 158


def mother_head(eyes="narrow", mouth="flat", brows="stern"):
    out = []
    # bun at the back of the crown
    out.append(circle(13, -15, 9, "url(#gMotherHair)"))
    out.append(line("M8,-20 Q14,-24 19,-17 M9,-12 Q14,-9 20,-13", GREY_STREAK, 1.5))
    # hair behind the face
    out.append(shape("M-14,2 Q-18,-19 1,-20 Q20,-19 18,2 Q18,10 13,12 L-6,8 Z", "url(#gMotherHair)"))
    out.append(face(chin=3.0, eyes=eyes, brows=brows, mouth=mouth, lash=True))
    # hair combed tightly back, a grey streak from the temple
    out.append(shape("M-15,-2 Q-16,-17 1,-19 Q17,-18 18,0 Q13,-6 7,-6 Q0,-8 -6,-6 Q-11,-4 -15,-2 Z",
                     "url(#gMotherHair)"))
    out.append(line("M-10,-8 Q-2,-15 10,-12 Q15,-10 17,-4", GREY_STREAK, 2.2))
    out.append(line("M-4,-15 Q4,-18 12,-14", "#8f7a86", 1.2, 'opacity="0.8"'))
    # pearl earring
    out.append(circle(10, 10.5, 1.7, "#fffaf0", 0.9))
    return "".join(out)


def mother_upper(hands, eyes="narrow", mouth="flat", brows="stern", bob=0.0):
    """Arms, bodice and head; hands = (far, near) points in frame coordinates."""
    cx = 53
    sh_y = 62 - bob
    wy = 88 - bob
    out = []
    # far arm in a long sleeve
    hx, hy = hands[0]
    out.append(limb(cx + 3, sh_y + 2, hx, hy, 6.5, PURPLE_D))
    out.append(circle(hx, hy, 3.4, SKIN_D, 1.5))
    # bodice
    out.append(shape(f"M{f(cx - 11)},{f(sh_y - 4)} Q{f(cx - 14)},{f(sh_y + 12)} {f(cx - 9)},{f(wy + 2)} "
                     f"L{f(cx + 10)},{f(wy + 2)} Q{f(cx + 14)},{f(sh_y + 12)} {f(cx + 11)},{f(sh_y - 4)} "
                     f"Q{f(cx)},{f(sh_y - 8)} {f(cx - 11)},{f(sh_y - 4)} Z", "url(#gPurple)"))
    out.append(line(f"M{f(cx - 1)},{f(sh_y)} L{f(cx - 1)},{f(wy)}", "#c9a3e0", 1.2, 'opacity="0.8"'))
    out.append(line(f"M{f(cx - 10)},{f(wy + 1)} L{f(cx + 10)},{f(wy + 1)}", "#e2b13a", 2.6))
    # neck, high lace collar, brooch
    out.append(limb(cx - 1, sh_y - 11, cx - 1, sh_y - 4, 5.5, SKIN))
    out.append(shape(f"M{f(cx - 9)},{f(sh_y - 3)} L{f(cx - 8)},{f(sh_y - 12)} Q{f(cx - 1)},{f(sh_y - 9)} "
                     f"{f(cx + 7)},{f(sh_y - 12)} L{f(cx + 8)},{f(sh_y - 3)} Q{f(cx)},{f(sh_y - 6)} "
                     f"{f(cx - 9)},{f(sh_y - 3)} Z", "#fff6e4", 1.4))
    out.append(circle(cx - 1, sh_y - 1, 2.4, "url(#gGold)", 1.1))
    out.append(g(mother_head(eyes, mouth, brows), f"translate({f(cx - 2)},{f(sh_y - 30)})"))
    # near arm
    hx, hy = hands[1]
    out.append(limb(cx - 1, sh_y + 2, hx, hy, 6.5, PURPLE))
    out.append(limb(hx + (cx - 1 - hx) * 0.12, hy + (sh_y + 2 - hy) * 0.12, hx, hy, 6.5, "#fff6e4"))
    out.append(circle(hx, hy, 3.6, SKIN, 1.6))
    out.append(ellipse(cx - 1, sh_y + 2, 6.5, 6, "url(#gPurple)", 1.6))
    return "".join(out)


def mother_gown(sway=0.0, bob=0.0):
    cx = 53
    wy = 88 - bob
    hem = MH - 8
    d = (f"M{f(cx - 10)},{f(wy)} Q{f(cx - 20 + sway * 0.3)},{f(wy + 30)} {f(cx - 28 + sway)},{f(hem)} "
         f"Q{f(cx - 14 + sway)},{f(hem + 4)} {f(cx + sway)},{f(hem + 1)} Q{f(cx + 16 + sway)},{f(hem + 4)} "
         f"{f(cx + 33 + sway)},{f(hem - 1)} Q{f(cx + 22 + sway * 0.3)},{f(wy + 30)} {f(cx + 10)},{f(wy)} Z")
    out = [shape(d, "url(#gPurple)", 2.2)]
    out.append(line(f"M{f(cx - 25 + sway)},{f(hem - 3)} Q{f(cx + sway)},{f(hem + 2)} {f(cx + 30 + sway)},{f(hem - 4)}",
                    "#e2b13a", 2, 'opacity="0.9"'))
    out.append(line(f"M{f(cx - 3)},{f(wy + 6)} Q{f(cx - 8 + sway * 0.4)},{f(wy + 36)} {f(cx - 12 + sway)},{f(hem - 4)} "
                    f"M{f(cx + 6)},{f(wy + 6)} Q{f(cx + 10 + sway * 0.4)},{f(wy + 36)} {f(cx + 14 + sway)},{f(hem - 4)}",
                    PURPLE_D, 1.4, 'opacity="0.7"'))
    return "".join(out)


def mother_stand(feet, arm, bob=0.0, sway=0.0, eyes="narrow", mouth="flat"):
    cx = 53
    out = [shadow(cx + 2, MH - 2, 30)]
    for i, (fx, lift) in enumerate(feet):
        out.append(pr.shoe(cx + fx, MH - 1 - lift, "#3e2e36" if i == 0 else "#54306f"))
    out.append(mother_gown(sway, bob))
    sh_y = 62 - bob

    def hand(ang, far):
        a = math.radians(ang)
        return (cx + (3 if far else -1) - 28 * math.sin(a), sh_y + 2 + 28 * math.cos(a))
    out.append(mother_upper((hand(-arm * 24 + 4, True), hand(arm * 24 + 8, False)), eyes, mouth, bob=bob))
    return "".join(out)


def mother_walk_frames(n=8):
    frames = []
    for i in range(n):
        feet, arm, bob, sway = walk_phase(i, n, stride=11, lift=4)
        frames.append(mother_stand(feet, arm, bob * 1.2, sway * 2.5, eyes="narrow" if i != 4 else "closed"))
    return frames


def mother_sit(hands, eyes="wide", mouth="shout", lean=0.0, legs_up=0.0):
    """Sitting on the floor after the fall, legs thrown out to the left."""
    cx = 53
    drop = 48          # how far the upper body has sunk
    out = [shadow(cx - 4, MH - 2, 40)]
    # shoes sticking out of the gown, toes up
    for i, (sx, up) in enumerate(((cx - 38, 8 + legs_up), (cx - 46, 3 + legs_up * 0.5))):
        out.append(limb(cx - 22, MH - 10, sx + 4, MH - 8 - up, 5.5, "#eadbd0" if i else "#fbefe6"))
        out.append(g(pr.shoe(0, 0, "#54306f" if i else "#3e2e36"),
                     f"translate({f(sx)},{f(MH - 4 - up)}) rotate(-35)"))
    # gown heaped on the floor
    hem = MH - 3
    out.append(shape(f"M{f(cx - 12)},{f(88 + drop - 20)} Q{f(cx - 34)},{f(hem - 24 - legs_up)} {f(cx - 28)},{f(hem - 3)} "
                     f"Q{f(cx - 22)},{f(hem + 1)} {f(cx - 10)},{f(hem)} Q{f(cx + 12)},{f(hem + 2)} {f(cx + 34)},{f(hem - 1)} "
                     f"Q{f(cx + 30)},{f(hem - 26)} {f(cx + 12)},{f(88 + drop - 20)} Z", "url(#gPurple)", 2.2))
    out.append(line(f"M{f(cx - 27)},{f(hem - 4)} Q{f(cx - 14)},{f(hem + 1)} {f(cx + 32)},{f(hem - 3)}", "#e2b13a", 2))
    out.append(line(f"M{f(cx - 30)},{f(hem - 16)} Q{f(cx - 12)},{f(hem - 10)} {f(cx + 2)},{f(hem - 22)}", PURPLE_D, 1.4,
                    'opacity="0.7"'))
    body = mother_upper(hands, eyes, mouth, brows="up" if eyes == "wide" else "stern")
    out.append(g(body, f"translate(0,{drop - 20}) rotate({f(lean)} {cx} 88)"))
    return "".join(out)


def mother_trip_frames():
    cx = 53
    frames = []
    # 1: the front foot is caught, she pitches forward, arms fly up
    f1 = [shadow(cx, MH - 2, 30), pr.shoe(cx - 14, MH - 1, "#3e2e36"), pr.shoe(cx + 12, MH - 7, "#54306f"),
          mother_gown(-4, 2)]
    up = mother_upper(((cx - 14, 36), (cx - 26, 46)), "wide", "open", brows="up", bob=2)
    f1.append(g(up, f"rotate(-10 {cx} 150)"))
    frames.append("".join(f1))
    # 2: tipping back, one foot in the air, arms wind-milling
    f2 = [shadow(cx, MH - 2, 30), pr.shoe(cx - 2, MH - 1, "#3e2e36"),
          g(pr.shoe(0, 0, "#54306f"), f"translate({cx - 26},{MH - 22}) rotate(-30)"),
          g(mother_gown(-10, 6), f"rotate(8 {cx} 150)")]
    up = mother_upper(((cx + 14, 30), (cx - 24, 28)), "wide", "shout", brows="up", bob=6)
    f2.append(g(up, f"rotate(12 {cx} 150)"))
    frames.append("".join(f2))
    # 3: down with a bump, arms up, legs high
    frames.append(mother_sit(((cx + 24, 84), (cx - 24, 76)), "closed", "shout", lean=10, legs_up=10))
    # 4: sitting up, cross and dazed
    frames.append(mother_sit(((cx + 18, 116), (cx - 18, 112)), "wide", "open", lean=2, legs_up=2))
    # 5: shaking her fists
    frames.append(mother_sit(((cx + 14, 94), (cx - 22, 92)), "narrow", "shout", lean=-2, legs_up=0)
                  + stars_around(cx - 2, 40))
    return frames


def stars_around(cx, cy):
    out = []
    for k in range(3):
        a = math.radians(-90 + k * 120 + 20)
        out.append(shape(pr.star(cx + 18 * math.cos(a), cy + 7 * math.sin(a), 4.5, 2), "url(#gGold)", 1.1))
    return "".join(out)


# ---------------------------------------------------------------------------
# The yellow stepsister: a little older than the heroine, yellow dress,
# brown pigtails (frames 84 x 132, shoes on y 131)
# ---------------------------------------------------------------------------

YW, YH = 84, 132
YG = YH - 1


def pigtail(x0, y0, sway, length=26):
    """A soft tail of hair tied with a blue ribbon, hanging from (x0, y0)."""
    tx, ty = x0 + sway + 1.5, y0 + length
    d = (f"M{f(x0 - 4)},{f(y0 + 1)} Q{f(x0 - 6.5)},{f(y0 + length * 0.5)} {f(tx - 2)},{f(ty)} "
         f"Q{f(tx + 1)},{f(ty + 3)} {f(tx + 2.5)},{f(ty - 1)} Q{f(x0 + 7)},{f(y0 + length * 0.5)} "
         f"{f(x0 + 4)},{f(y0 + 1)} Z")
    out = [shape(d, "url(#gBrown)", 1.6)]
    out.append(line(f"M{f(x0)},{f(y0 + 4)} Q{f(x0 - 1.5)},{f(y0 + length * 0.5)} {f(tx)},{f(ty - 3)}",
                    BROWN_HAIR_D, 1, 'opacity="0.8"'))
    out.append(line(f"M{f(x0 - 2)},{f(y0 + 8)} Q{f(x0 - 0.5)},{f(y0 + 10)} {f(x0 + 2.5)},{f(y0 + 8)}",
                    "#c48a58", 1.1, 'opacity="0.8"'))
    out.append(shape(f"M{f(x0)},{f(y0 + 1)} L{f(x0 - 6)},{f(y0 - 4)} L{f(x0 - 6)},{f(y0 + 5)} Z "
                     f"M{f(x0)},{f(y0 + 1)} L{f(x0 + 6)},{f(y0 - 4)} L{f(x0 + 6)},{f(y0 + 5)} Z", "#6fb7e6", 1.3))
    out.append(circle(x0, y0 + 1, 2, "#6fb7e6", 1.1))
    return "".join(out)


def ysister_head(sway=0.0, eyes="open", mouth="smirk"):
    out = [pigtail(16, 4, sway * 1.2)]
    out.append(shape("M-15,4 Q-19,-20 1,-20 Q21,-19 19,2 Q19,12 13,15 L-9,12 Z", "url(#gBrown)"))
    out.append(face(chin=0.5, eyes=eyes, brows="haughty", mouth=mouth, lash=True))
    # fringe cut straight, parted to the back
    out.append(shape("M-16,-1 Q-16,-18 1,-19 Q17,-18 18,1 Q14,-5 8,-6 L-2,-5 Q-9,-4 -16,-1 Z", "url(#gBrown)"))
    out.append(line("M-9,-12 Q-1,-17 9,-13", "#c48a58", 1.6, 'opacity="0.8"'))
    out.append(pigtail(8, 8, sway * 0.6, 22))
    return "".join(out)


def ysister(feet, arms=(10, -10), bob=0.0, sway=0.0, eyes="open", mouth="smirk", carry=False, chick_k=0):
    cx = YW / 2
    out = [shadow(cx, YG - 1, 24)]
    by = -bob
    hip_y = 104 + by
    sh_x, sh_y = cx + 1, 62 + by
    wy = 76 + by

    def hand(ang, far):
        a = math.radians(ang)
        return sh_x + (2 if far else -1) - 20 * math.sin(a), sh_y + 20 * math.cos(a)
    if carry:
        far_h, near_h = (cx - 14, sh_y + 14), (cx - 12, sh_y + 20)
    else:
        far_h, near_h = hand(arms[0], True), hand(arms[1], False)
    out.append(limb(sh_x + 2, sh_y, far_h[0], far_h[1], 5.2, SKIN_D))
    if carry:
        out.append(circle(far_h[0], far_h[1], 3.2, SKIN_D, 1.4))
    for i, (fx, lift) in enumerate(feet):
        x, y = cx + fx, YG - lift
        hx0 = cx + (2.5 if i == 0 else -2.5)
        col = "#fbefe6" if i == 1 else "#eadbd0"
        if lift > 0.5:
            kx, ky = (hx0 + x) / 2 - lift * 0.9, (hip_y + y - 5) / 2
            out.append(limb2(hx0, hip_y, kx, ky, x, y - 5, 5.5, col))
        else:
            out.append(limb(hx0, hip_y, x, y - 5, 5.5, col))
        out.append(pr.shoe(x, y, "#c9941c" if i == 1 else "#a8770f"))
    hem = 110 + by
    out.append(shape(f"M{f(cx - 11)},{f(wy)} Q{f(cx - 18 + sway * 0.3)},{f(wy + 18)} {f(cx - 23 + sway)},{f(hem)} "
                     f"Q{f(cx + sway)},{f(hem + 5)} {f(cx + 23 + sway)},{f(hem)} Q{f(cx + 18 + sway * 0.3)},{f(wy + 18)} "
                     f"{f(cx + 11)},{f(wy)} Z", "url(#gYellow)"))
    out.append(line(f"M{f(cx - 21 + sway)},{f(hem - 3)} Q{f(cx + sway)},{f(hem + 2)} {f(cx + 21 + sway)},{f(hem - 3)}",
                    "#ffffff", 1.8, 'opacity="0.9"'))
    for k in range(3):
        px = cx - 12 + k * 10 + sway * 0.7
        out.append(circle(px, hem - 10 + (k % 2) * 3, 1.6, "#ffffff", 0.8))
    out.append(shape(f"M{f(cx - 10)},{f(sh_y - 4)} Q{f(cx - 13)},{f(sh_y + 6)} {f(cx - 10)},{f(wy + 2)} "
                     f"L{f(cx + 10)},{f(wy + 2)} Q{f(cx + 13)},{f(sh_y + 6)} {f(cx + 10)},{f(sh_y - 4)} "
                     f"Q{f(cx)},{f(sh_y - 7)} {f(cx - 10)},{f(sh_y - 4)} Z", "url(#gYellow)"))
    out.append(line(f"M{f(cx - 10)},{f(wy + 1)} L{f(cx + 10)},{f(wy + 1)}", "#6fb7e6", 2.6))
    out.append(limb(cx - 1, sh_y - 9, cx - 1, sh_y - 4, 5, SKIN))
    out.append(shape(f"M{f(cx - 8)},{f(sh_y - 5)} Q{f(cx - 4)},{f(sh_y + 1)} {f(cx - 1)},{f(sh_y - 4)} "
                     f"Q{f(cx + 3)},{f(sh_y + 1)} {f(cx + 7)},{f(sh_y - 5)} Q{f(cx)},{f(sh_y - 7)} "
                     f"{f(cx - 8)},{f(sh_y - 5)} Z", "#ffffff", 1.3))
    out.append(g(ysister_head(sway, eyes, mouth), f"translate({f(cx - 1)},{f(31 + by)})"))
    if carry:
        out.append(g(chick_body(chick_k, held=True), f"translate({f(cx - 28)},{f(sh_y - 4)}) scale(0.78)"))
    out.append(limb(sh_x - 1, sh_y + 1, near_h[0], near_h[1], 5.4, SKIN))
    out.append(circle(near_h[0], near_h[1], 3.4, SKIN, 1.6))
    out.append(ellipse(sh_x - 1, sh_y + 1, 5.8, 5.2, "url(#gYellow)", 1.6))
    return "".join(out)


def sister3_hat():
    """The third sister's own sun hat, worn over the yellow sister's frames
    (picture 74 x 40): a wide lilac brim, a high crown, a ribbon and a daisy,
    drawn the same from either side."""
    out = ['<defs><linearGradient id="gLilac" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#d9b8f0"/>'
           '<stop offset="0.6" stop-color="#b388d8"/><stop offset="1" stop-color="#8a5cb4"/></linearGradient></defs>']
    out.append(shape("M8,22 Q14,8 37,6 Q60,8 66,22 Z", "url(#gLilac)", 2.2))
    out.append(shape("M12,20 Q37,13 62,20 L62,25 Q37,19 12,25 Z", PURPLE, 1.6))
    out.append(ellipse(37, 28, 35, 8, "url(#gLilac)", 2.2))
    out.append(line("M6,29 Q37,38 68,29", "#ffffff", 1.6, 'opacity="0.6"'))
    for k in range(6):
        a = math.pi * k / 3
        out.append(ellipse(54 + 5 * math.cos(a), 17 + 5 * math.sin(a), 3.4, 3.4, "#ffffff", 1.1))
    out.append(circle(54, 17, 3, "#f2c233", 1.1))
    return "".join(out)


def ysister_walk_frames(carry=False, n=8):
    frames = []
    for i in range(n):
        feet, arm, bob, sway = walk_phase(i, n)
        if i == 0 and not carry:
            frames.append(ysister(feet, arms=(6, -4), eyes="open"))
            continue
        frames.append(ysister(feet, arms=(22 * arm, -22 * arm), bob=1.4 * bob, sway=3 * sway,
                              carry=carry, chick_k=i, eyes="closed" if i == 5 else "open"))
    return frames


# ---------------------------------------------------------------------------
# The red stepsister of level one, walking (frames 100 x 160 like her idle,
# shoes on y 158)
# ---------------------------------------------------------------------------

RED_FEET = 148      # her own drawing's ground; the frame shifts it down by 10


def redsister(feet, bob=0.0, sway=0.0, blink=False):
    cx = 50
    out = []
    by = -bob
    hip_y = 116 + by
    for i, (fx, lift) in enumerate(feet):
        x, y = cx + fx, RED_FEET - lift
        hx0 = cx + (5 if i == 0 else -5)
        col = "#eadbd0" if i == 0 else "#fbefe6"
        if lift > 0.5:
            kx, ky = (hx0 + x) / 2 - lift * 0.9, (hip_y + y - 6) / 2
            out.append(limb2(hx0, hip_y, kx, ky, x, y - 6, 6, col))
        else:
            out.append(limb(hx0, hip_y, x, y - 6, 6, col))
        out.append(pr.shoe(x, y, "#8b1f21" if i == 0 else "#a3282a"))
    s = sway
    out.append(shape(f"M{f(cx - 12)},{f(74 + by)} Q{f(cx - 24 + s * 0.3)},{f(96 + by)} {f(cx - 30 + s)},{f(124 + by)} "
                     f"Q{f(cx + s)},{f(132 + by)} {f(cx + 30 + s)},{f(124 + by)} "
                     f"Q{f(cx + 24 + s * 0.3)},{f(96 + by)} {f(cx + 12)},{f(74 + by)} Z", "url(#gRed)", 2.2))
    out.append(line(f"M{f(cx - 28 + s)},{f(121 + by)} Q{f(cx + s)},{f(129 + by)} {f(cx + 28 + s)},{f(121 + by)}",
                    "#ffd1c8", 2, 'opacity="0.9"'))
    out.append(line(f"M{f(cx - 8)},{f(84 + by)} Q{f(cx - 14 + s * 0.4)},{f(104 + by)} {f(cx - 16 + s)},{f(124 + by)} "
                    f"M{f(cx + 8)},{f(84 + by)} Q{f(cx + 12 + s * 0.4)},{f(104 + by)} {f(cx + 14 + s)},{f(124 + by)}",
                    l1.RED_D, 1.4, 'opacity="0.7"'))
    # the upper body of her level-one drawing: hands on hips, chin up
    out.append(g(upper_only_red(blink), f"translate(0,{f(by)})"))
    return "".join(out)


def upper_only_red(blink):
    """The bodice, arms and head of level one's stepsister, cut from her picture."""
    full = l1.sister_front(blink=blink)
    # her picture starts with two legs, two shoes, the skirt and two skirt
    # lines; everything from the bodice on is kept
    marker = 'Q{0},46 {1},50 Z'.format(f(50), f(39))
    idx = full.find(marker)
    start = full.rfind("<path", 0, idx)
    return full[start:]


def redsister_walk_frames(n=8):
    frames = []
    for i in range(n):
        feet, arm, bob, sway = walk_phase(i, n, stride=10, lift=5)
        if i == 0:
            feet = ((6, 0), (-8, 0))
        frames.append(l1.down10(redsister(feet, bob * 1.5, sway * 3, blink=(i == 5))))
    return frames


# ---------------------------------------------------------------------------
# The mouse (frames 40 x 28, feet on y 27), facing left
# ---------------------------------------------------------------------------

MSW, MSH = 40, 28


def mouse(legs=(0, 0, 0, 0), bob=0.0, tail=0.0, nose=0.0, blink=False, ear=0.0):
    out = [shadow(20, 26, 14)]
    by = -bob
    # tail curling out behind
    t = tail
    out.append(line(f"M31,{f(19 + by)} Q38,{f(18 + by - t)} 37,{f(10 - t)} Q36,{f(5 - t * 0.5)} 39,{f(3 + t * 0.3)}",
                    INK, 3.4))
    out.append(line(f"M31,{f(19 + by)} Q38,{f(18 + by - t)} 37,{f(10 - t)} Q36,{f(5 - t * 0.5)} 39,{f(3 + t * 0.3)}",
                    PINK, 1.6))
    # feet
    for k, (x, dx) in enumerate(zip((11, 16, 24, 29), legs)):
        lift = max(0.0, dx) * 0.4
        out.append(ellipse(x + dx, 25.4 - lift, 2.6, 1.6, "#e89aa3" if k % 2 else PINK, 1.1))
    # body, a soft pear
    out.append(shape(f"M6,{f(17 + by)} Q7,{f(8 + by)} 18,{f(8 + by)} Q32,{f(7 + by)} 33,{f(18 + by)} "
                     f"Q33,{f(25 + by)} 24,{f(25 + by)} L13,{f(25 + by)} Q6,{f(24 + by)} 6,{f(17 + by)} Z", "url(#gMouse)", 1.7))
    out.append(plain(f"M12,{f(22 + by)} Q20,{f(26 + by)} 28,{f(22 + by)} Q22,{f(24 + by)} 12,{f(22 + by)} Z", "#e9e6ec"))
    # ear
    out.append(g(ellipse(0, 0, 5.5, 6, "url(#gMouse)", 1.6) + ellipse(0, 0.6, 3.4, 4, PINK, 0),
                 f"translate(16,{f(8 + by)}) rotate({f(-10 + ear)})"))
    # snout and nose
    n = nose
    out.append(shape(f"M9,{f(11 + by)} Q1,{f(14 + by + n)} 1.5,{f(16 + by + n)} Q4,{f(19 + by)} 10,{f(19 + by)} Z",
                     "url(#gMouse)", 1.5))
    out.append(circle(1.8, 15.6 + by + n, 1.6, "#e5707f", 1))
    for dy in (-1.5, 1.2):
        out.append(line(f"M4,{f(16 + by + n)} L{f(-2 + abs(n))},{f(16 + by + dy * 2 + n)}", INK, 0.6, 'opacity="0.7"'))
    # eye
    if blink:
        out.append(line(f"M7,{f(13 + by)} Q8.5,{f(14.5 + by)} 10,{f(13 + by)}", EYE, 1.2))
    else:
        out.append(circle(8.5, 13 + by, 1.8, EYE, 0))
        out.append(circle(8, 12.3 + by, 0.6, "#ffffff", 0))
    out.append(f'<ellipse cx="11" cy="{f(17 + by)}" rx="2" ry="1.2" fill="{CHEEK}" opacity="0.6"/>')
    return "".join(out)


def mouse_idle_frames():
    return [mouse(nose=0, tail=0), mouse(nose=-1, tail=2, ear=4), mouse(nose=0.5, tail=3, blink=True)]


def mouse_walk_frames(n=4):
    frames = []
    for i in range(n):
        p = 2 * math.pi * i / n
        s = 3 * math.cos(p)
        frames.append(mouse(legs=(-s, s, -s, s), bob=1.2 * abs(math.sin(p)), tail=3 * math.sin(p), ear=-4))
    return frames


# ---------------------------------------------------------------------------
# The chick (frames 36 x 36, feet on y 35), facing left
# ---------------------------------------------------------------------------

CW, CH = 36, 36


def chick_body(k, held=False, peck=0.0, step=(0.0, 0.0), blink=False):
    """The chick drawn in a 36 x 36 box."""
    out = []
    if not held:
        out.append(shadow(18, 34, 11))
        for x, lift in zip((14, 21), step):
            y = 34 - lift
            out.append(line(f"M{x},27 L{x},{f(y)} M{x - 3.5},{f(y)} L{x + 1.5},{f(y)}", INK, 3.4))
            out.append(line(f"M{x},27 L{x},{f(y)} M{x - 3.5},{f(y)} L{x + 1.5},{f(y)}", BEAK, 1.6))
    bob = 0.8 * math.sin(k * math.pi / 2)
    # fluffy round body with a little tuft tail
    out.append(shape(f"M31,{f(19 + bob)} L35,{f(14 + bob)} L33,{f(21 + bob)} Z", "url(#gChick)", 1.4))
    out.append(ellipse(19, 20 + bob, 13, 10, "url(#gChick)", 1.8))
    for dx in (-6, 0, 6):
        out.append(line(f"M{f(15 + dx)},{f(28 + bob)} q2,2 4,0", CHICK_D, 1, 'opacity="0.7"'))
    # wing
    out.append(shape(f"M18,{f(18 + bob)} Q26,{f(15 + bob)} 28,{f(21 + bob)} Q24,{f(27 + bob)} 18,{f(23 + bob)} Z",
                     "url(#gChick)", 1.4))
    # head, pecking forward
    hx, hy = 13 - peck * 3, 11 + bob + peck * 4
    out.append(circle(hx, hy, 8.5, "url(#gChick)", 1.8))
    out.append(line(f"M{f(hx + 1)},{f(hy - 8)} q-1,-4 2,-5 M{f(hx + 2)},{f(hy - 8)} q2,-3 4,-2", CHICK_D, 1.4))
    out.append(shape(f"M{f(hx - 7)},{f(hy - 1)} L{f(hx - 13)},{f(hy + 1.5)} L{f(hx - 7)},{f(hy + 3)} Z", BEAK, 1.3))
    if blink:
        out.append(line(f"M{f(hx - 5.5)},{f(hy - 1.5)} q1.5,1.5 3,0", EYE, 1.2))
    else:
        out.append(circle(hx - 4, hy - 1.5, 1.7, EYE, 0))
        out.append(circle(hx - 4.5, hy - 2.2, 0.6, "#ffffff", 0))
    out.append(f'<ellipse cx="{f(hx - 2)}" cy="{f(hy + 3)}" rx="2" ry="1.2" fill="{CHEEK}" opacity="0.7"/>')
    return "".join(out)


def chick_walk_frames():
    return [chick_body(0, step=(0, 3)), chick_body(1, step=(0, 0), peck=0.4),
            chick_body(2, step=(3, 0)), chick_body(3, step=(0, 0), blink=True)]


# ---------------------------------------------------------------------------
# The cat playing with a ball of yarn (frames 100 x 70 like level one's cat,
# facing right)
# ---------------------------------------------------------------------------

def yarn(cx, cy, r, rot):
    out = [circle(cx, cy, r, "url(#gYarn)", 1.8)]
    out.append(g(line(f"M{-r * 0.8},{-r * 0.3} Q0,{-r * 0.9} {r * 0.8},{-r * 0.3} "
                      f"M{-r * 0.9},{r * 0.2} Q0,{-r * 0.3} {r * 0.9},{r * 0.2} "
                      f"M{-r * 0.6},{r * 0.7} Q0,{r * 0.2} {r * 0.6},{r * 0.7}", "#b83e60", 1.1),
                 f"translate({f(cx)},{f(cy)}) rotate({f(rot)})"))
    return "".join(out)


def cat_play(k):
    """Crouched behind the yarn, one paw batting (k = 0..3)."""
    paws = ((72, 58), (80, 44), (86, 56), (76, 62))
    balls = ((88, 60, 0), (90, 60, 30), (93, 57, 80), (91, 60, 120))
    bx, by, rot = balls[k]
    tail = (0, 6, 10, 4)[k]
    out = [f'<ellipse cx="54" cy="67" rx="38" ry="3" fill="{INK}" opacity="0.18"/>']
    # loose thread trailing from the ball
    out.append(line(f"M{f(bx - 6)},{f(by + 4)} Q{f(bx - 18)},66 {f(bx - 30)},66", "#d9587a", 1.4))
    # tail up and swishing
    out.append(line(f"M24,52 Q{f(8 - tail)},48 {f(10 - tail * 0.5)},{f(30 - tail * 0.4)} Q{f(12)},22 {f(20 + tail)},22",
                    INK, 9))
    out.append(line(f"M24,52 Q{f(8 - tail)},48 {f(10 - tail * 0.5)},{f(30 - tail * 0.4)} Q{f(12)},22 {f(20 + tail)},22",
                    l1.CAT, 5.5))
    # hind legs tucked, body low at the front
    out.append(shape("M20,64 Q16,42 40,38 Q60,34 68,46 Q72,56 70,64 Z", "url(#gCat)", 2.2))
    out.append(line("M34,42 Q38,52 34,60 M48,40 Q52,50 48,60", l1.CAT_D, 2, 'opacity="0.8"'))
    out.append(ellipse(28, 64, 7, 3.5, "url(#gCat)", 1.6))
    # the paw on the ground
    out.append(limb(62, 52, 66, 63, 5.5, l1.CAT_D))
    out.append(ellipse(67, 64.5, 5, 3, "url(#gCat)", 1.5))
    out.append(yarn(bx, by, 7, rot))
    # batting paw
    px, py = paws[k]
    out.append(limb(66, 50, px, py, 5.5, l1.CAT))
    out.append(ellipse(px, py, 4.6, 3.4, "url(#gCat)", 1.5))
    head_y = (38, 34, 36, 38)[k]
    out.append(l1.cat_head(74, head_y, eyes="open", mouth="open" if k == 1 else "none", tilt=(14, 4, 10, 16)[k]))
    return "".join(out)


# ---------------------------------------------------------------------------
# The prince: blue and gold with a small crown (frames 104 x 156, shoes on
# y 155), facing left
# ---------------------------------------------------------------------------

PW, PH = 104, 156


def prince_head(eyes="open"):
    out = []
    out.append(shape("M-15,4 Q-19,-19 1,-20 Q20,-19 18,3 Q18,12 12,14 L-8,9 Z", "url(#gBlond)"))
    out.append(face(chin=1.5, eyes=eyes, brows="soft", mouth="smile"))
    out.append(shape("M-16,0 Q-17,-18 1,-19 Q17,-18 18,3 Q14,-4 9,-5 Q6,-2 3,-6 Q-2,-3 -6,-7 Q-10,-2 -16,0 Z",
                     "url(#gBlond)"))
    out.append(line("M-8,-13 Q0,-17 9,-13", "#fff0b0", 1.6, 'opacity="0.8"'))
    # the small crown
    out.append(shape("M-10,-15 L-11,-26 L-5,-20 L1,-29 L6,-20 L12,-26 L11,-15 Q0,-18 -10,-15 Z", "url(#gGold)", 1.5))
    out.append(circle(1, -21, 2, "#e2436e", 1))
    out.append(circle(-11, -26, 1.3, "url(#gGold)", 0.9))
    out.append(circle(12, -26, 1.3, "url(#gGold)", 0.9))
    out.append(circle(1, -29, 1.3, "url(#gGold)", 0.9))
    return "".join(out)


def prince(bob=0.0, cape=0.0, eyes="open", arm=0.0):
    cx = 52
    out = [shadow(cx + 4, PH - 2, 28)]
    by = -bob
    sh_y = 62 + by
    wy = 92 + by
    # cape behind
    out.append(shape(f"M{f(cx - 4)},{f(sh_y - 6)} Q{f(cx + 24)},{f(sh_y + 10)} {f(cx + 30 + cape)},{f(PH - 12)} "
                     f"Q{f(cx + 16 + cape)},{f(PH - 6)} {f(cx + 2)},{f(PH - 14)} L{f(cx + 8)},{f(sh_y + 4)} Z",
                     "url(#gCape)", 2))
    out.append(line(f"M{f(cx + 28 + cape)},{f(PH - 13)} Q{f(cx + 16 + cape)},{f(PH - 8)} {f(cx + 3)},{f(PH - 15)}",
                    "#f4c431", 1.8))
    # far arm resting on the sword hilt
    out.append(limb(cx + 4, sh_y + 2, cx + 10, sh_y + 30, 6.5, "#273f8c"))
    out.append(circle(cx + 10, sh_y + 30, 3.4, SKIN_D, 1.5))
    # legs in white hose and boots
    for i, x in enumerate((cx + 6, cx - 5)):
        col = "#eadbd0" if i == 0 else "#fbefe6"
        out.append(limb(x, wy + 14, x - 1, PH - 8, 6.5, col))
        out.append(pr.shoe(x - 1, PH - 1, "#5a3420" if i == 0 else "#7b4526", boot=True))
    # tunic with a gold belt and trim
    out.append(shape(f"M{f(cx - 12)},{f(sh_y - 3)} Q{f(cx - 15)},{f(sh_y + 18)} {f(cx - 17)},{f(wy + 18)} "
                     f"Q{f(cx)},{f(wy + 23)} {f(cx + 17)},{f(wy + 18)} Q{f(cx + 15)},{f(sh_y + 18)} {f(cx + 12)},{f(sh_y - 3)} "
                     f"Q{f(cx)},{f(sh_y - 8)} {f(cx - 12)},{f(sh_y - 3)} Z", "url(#gRoyal)"))
    out.append(line(f"M{f(cx - 16)},{f(wy + 16)} Q{f(cx)},{f(wy + 21)} {f(cx + 16)},{f(wy + 16)}", "#f4c431", 2.4))
    out.append(line(f"M{f(cx - 14)},{f(wy)} L{f(cx + 14)},{f(wy)}", INK, 5))
    out.append(line(f"M{f(cx - 14)},{f(wy)} L{f(cx + 14)},{f(wy)}", "#f4c431", 3))
    out.append(f'<rect x="{f(cx - 4)}" y="{f(wy - 3)}" width="6" height="6" fill="#fff1a0" stroke="{INK}" stroke-width="1"/>')
    out.append(line(f"M{f(cx - 1)},{f(sh_y)} L{f(cx - 1)},{f(wy - 3)}", "#f4c431", 1.6))
    for k in range(3):
        out.append(circle(cx - 1, sh_y + 6 + k * 8, 1.5, "#fff1a0", 0.8))
    # scabbard
    out.append(line(f"M{f(cx + 8)},{f(wy + 2)} L{f(cx + 22)},{f(wy + 40)}", INK, 6))
    out.append(line(f"M{f(cx + 8)},{f(wy + 2)} L{f(cx + 22)},{f(wy + 40)}", "#7b4526", 3.6))
    # neck, ruff and head
    out.append(limb(cx - 1, sh_y - 10, cx - 1, sh_y - 4, 5.5, SKIN))
    out.append(shape(f"M{f(cx - 10)},{f(sh_y - 4)} Q{f(cx - 1)},{f(sh_y + 2)} {f(cx + 9)},{f(sh_y - 4)} "
                     f"Q{f(cx - 1)},{f(sh_y - 9)} {f(cx - 10)},{f(sh_y - 4)} Z", "#fff6e4", 1.4))
    out.append(g(prince_head(eyes), f"translate({f(cx - 2)},{f(sh_y - 29)})"))
    # near arm, hand on the hip or waving a little
    a = math.radians(12 + arm)
    hx, hy = cx - 1 - 28 * math.sin(a), sh_y + 2 + 28 * math.cos(a)
    out.append(limb(cx - 1, sh_y + 2, hx, hy, 6.5, ROYAL))
    out.append(circle(hx, hy, 3.6, SKIN, 1.6))
    out.append(ellipse(cx - 1, sh_y + 2, 7, 6.5, "url(#gRoyal)", 1.6))
    out.append(line(f"M{f(cx - 7)},{f(sh_y + 5)} Q{f(cx - 1)},{f(sh_y + 9)} {f(cx + 5)},{f(sh_y + 5)}", "#f4c431", 1.6))
    return "".join(out)


def prince_idle_frames():
    return [prince(0, 0), prince(0.8, 2, arm=3), prince(1.2, 3, eyes="closed", arm=4), prince(0.6, 1, arm=2)]


# ---------------------------------------------------------------------------
# The fairy spirit (frames 60 x 60): a glow with wings and sparkles
# ---------------------------------------------------------------------------

def spirit(k, n):
    t = 2 * math.pi * k / n
    cx, cy = 30, 30 + 1.5 * math.sin(t)
    out = [f'<circle cx="30" cy="{f(cy)}" r="{f(27 + math.sin(t) * 2)}" fill="url(#gAura)"/>']
    flap = 0.55 + 0.45 * math.cos(2 * t)
    for side in (1, -1):
        wing = (f"M0,0 Q{f(side * 14)},{f(-16 * flap - 4)} {f(side * 19)},{f(-8 * flap)} "
                f"Q{f(side * 16)},{f(2)} 0,2 Z M0,2 Q{f(side * 12)},{f(6)} {f(side * 12)},{f(11 * flap + 2)} "
                f"Q{f(side * 5)},{f(10)} 0,4 Z")
        out.append(g(plain(wing, "url(#gWing)", 'stroke="#7fb9dd" stroke-width="1.1" stroke-linejoin="round"'),
                     f"translate({f(cx + 2 * side)},{f(cy - 1)})"))
    # a little body of light: head, dress, trailing sparkle
    out.append(shape(f"M{f(cx - 5)},{f(cy + 2)} Q{f(cx)},{f(cy - 1)} {f(cx + 5)},{f(cy + 2)} L{f(cx + 7)},{f(cy + 13)} "
                     f"Q{f(cx)},{f(cy + 16)} {f(cx - 7)},{f(cy + 13)} Z", "url(#gFairy)", 1.4))
    out.append(circle(cx, cy - 5, 6, "url(#gSkin)", 1.4))
    out.append(shape(f"M{f(cx - 6.5)},{f(cy - 4)} Q{f(cx - 7)},{f(cy - 12)} {f(cx)},{f(cy - 12)} "
                     f"Q{f(cx + 7)},{f(cy - 12)} {f(cx + 6.5)},{f(cy - 4)} Q{f(cx + 3)},{f(cy - 8)} {f(cx)},{f(cy - 7)} "
                     f"Q{f(cx - 3)},{f(cy - 8)} {f(cx - 6.5)},{f(cy - 4)} Z", "#fff1a0", 1.2))
    for ex in (-2.3, 2.3):
        out.append(line(f"M{f(cx + ex - 1.2)},{f(cy - 4)} q1.2,1.2 2.4,0", EYE, 1))
    out.append(line(f"M{f(cx - 1.5)},{f(cy - 1.3)} q1.5,1 3,0", "#a3473c", 0.9))
    out.append(f'<ellipse cx="{f(cx - 3.6)}" cy="{f(cy - 2)}" rx="1.4" ry="0.9" fill="{CHEEK}" opacity="0.8"/>')
    out.append(f'<ellipse cx="{f(cx + 3.6)}" cy="{f(cy - 2)}" rx="1.4" ry="0.9" fill="{CHEEK}" opacity="0.8"/>')
    # sparkles circling round her
    for j in range(4):
        a = t + j * math.pi / 2
        r = 20 + 3 * math.sin(t * 2 + j)
        sx, sy = 30 + r * math.cos(a), cy + r * 0.8 * math.sin(a)
        size = 2.5 + 2.0 * (0.5 + 0.5 * math.sin(t * 2 + j * 1.7))
        out.append(pr.sparkle(sx, sy, size, "#fffbd0", 0.95))
    return "".join(out)


# ---------------------------------------------------------------------------
# The ghost (frames 80 x 100): floaty sheet, round eyes, little arms, facing
# left
# ---------------------------------------------------------------------------

def ghost(k, n=4):
    t = 2 * math.pi * k / n
    dy = 3 * math.sin(t)
    out = [f'<ellipse cx="40" cy="97" rx="{f(18 - dy)}" ry="2.6" fill="#4a3a6a" opacity="0.14"/>']
    top = 10 + dy
    bot = 86 + dy
    waves = []
    for i in range(5):
        x0 = 66 - i * 11
        x1 = x0 - 11
        amp = 6 * math.sin(t + i * 1.3)
        waves.append(f"Q{f((x0 + x1) / 2)},{f(bot + 8 + amp)} {f(x1)},{f(bot + 1 - amp * 0.3)}")
    body = (f"M12,{f(bot)} Q8,{f(top + 34)} 18,{f(top + 12)} Q28,{f(top - 2)} 42,{f(top)} "
            f"Q62,{f(top + 2)} 66,{f(top + 30)} Q68,{f(bot - 20)} 71,{f(bot + 6)} "
            f"Q{f(68)},{f(bot + 4)} 66,{f(bot + 1)} " + " ".join(waves) + f" Q13,{f(bot + 4)} 12,{f(bot)} Z")
    out.append(f'<g opacity="0.93">{shape(body, "url(#gGhost)", 2.2)}</g>')
    out.append(line(f"M22,{f(top + 18)} Q26,{f(top + 8)} 36,{f(top + 5)}", "#ffffff", 3, 'opacity="0.9"'))
    # little arms raised in a "boo"
    wave_a = 4 * math.sin(t + 1)
    out.append(shape(f"M16,{f(top + 40)} Q4,{f(top + 34 + wave_a)} 3,{f(top + 26 + wave_a)} "
                     f"Q9,{f(top + 28 + wave_a)} 17,{f(top + 33)} Z", "url(#gGhost)", 1.8))
    out.append(shape(f"M62,{f(top + 40)} Q72,{f(top + 36 - wave_a)} 75,{f(top + 30 - wave_a)} "
                     f"Q70,{f(top + 28 - wave_a)} 63,{f(top + 33)} Z", "url(#gGhost)", 1.8))
    # face turned a little to the left
    blink = k == 2
    for ex in (26, 42):
        if blink:
            out.append(line(f"M{ex - 4},{f(top + 26)} q4,3 8,0", "#3a2a4a", 2))
        else:
            out.append(f'<ellipse cx="{ex}" cy="{f(top + 25)}" rx="4.6" ry="6.4" fill="#3a2a4a"/>')
            out.append(f'<circle cx="{ex - 1.5}" cy="{f(top + 22.5)}" r="1.6" fill="#ffffff"/>')
    out.append(f'<ellipse cx="20" cy="{f(top + 35)}" rx="4" ry="2.4" fill="#f7b3c4" opacity="0.6"/>')
    out.append(f'<ellipse cx="48" cy="{f(top + 35)}" rx="4" ry="2.4" fill="#f7b3c4" opacity="0.6"/>')
    mo = 3.5 + 1.2 * math.sin(t)
    out.append(ellipse(34, top + 38, 3.4, mo, "#5a3a6a", 1.4))
    return "".join(out)


# ---------------------------------------------------------------------------

def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def write_anim(stem, bodies, w, h, face_right=False):
    for i, b in enumerate(bodies, 1):
        if face_right:
            b = g(b, f"translate({w},0) scale(-1,1)")
        write(f"{stem}_{i}", svg(w, h, b))


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    write_anim("mother_walk", mother_walk_frames(), MW, MH)
    write_anim("mother_trip", mother_trip_frames(), MW, MH)
    # The stepsisters are drawn looking right: the levels say which way each one
    # looks by her direction, and she looks left only when mirrored.
    write_anim("sister_walk", ysister_walk_frames(), YW, YH, face_right=True)
    write_anim("sister_walk_c", ysister_walk_frames(carry=True), YW, YH, face_right=True)
    write("sister3_hat", svg(74, 40, sister3_hat()))
    write_anim("redsister_walk", redsister_walk_frames(), 100, 160, face_right=True)
    write_anim("mouse_idle", mouse_idle_frames(), MSW, MSH)
    write_anim("mouse_walk", mouse_walk_frames(), MSW, MSH)
    write_anim("cat_play", [cat_play(k) for k in range(4)], 100, 70)
    write_anim("chick_walk", chick_walk_frames(), CW, CH)
    write_anim("prince_idle", prince_idle_frames(), PW, PH)
    write_anim("spirit", [spirit(k, 6) for k in range(6)], 60, 60)
    write_anim("ghost", [ghost(k) for k in range(4)], 80, 100)
    return 0


if __name__ == "__main__":
    sys.exit(main())
