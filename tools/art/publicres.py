#!/usr/bin/env python3
"""Writes the SVG frames of the shared sheet publicres.

Run from the repository root:  python3 tools/art/publicres.py
The output is plain SVG text under assets/art/sheets/publicres/; it is
committed, so the asset build needs only the rasteriser.

The heroine is drawn from one parametric figure so that every animation
keeps the same proportions, palette and ground line.  All her pictures face
left; the game mirrors them when she faces right.
"""

import math
import os
import sys

OUT = os.path.join("assets", "art", "sheets", "publicres")

INK = "#4a2a18"          # outline brown
SKIN = "#f8d5b8"
SKIN_D = "#eab594"
HAIR = "#b6532b"
HAIR_D = "#8d3a1b"
HAIR_L = "#d9743f"
DRESS = "#2f9f97"
DRESS_D = "#1f746f"
APRON = "#fff6e4"
APRON_D = "#ecdcbc"
SHOE = "#7b4526"
CHEEK = "#f39a8c"
EYE = "#3a2216"

SW = 2.0                 # outline width of the figures

DEFS = f"""<defs>
<linearGradient id="gSkin" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKIN}"/><stop offset="1" stop-color="{SKIN_D}"/></linearGradient>
<linearGradient id="gHair" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{HAIR_L}"/><stop offset="0.55" stop-color="{HAIR}"/><stop offset="1" stop-color="{HAIR_D}"/></linearGradient>
<linearGradient id="gDress" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#46bcb2"/><stop offset="0.6" stop-color="{DRESS}"/><stop offset="1" stop-color="{DRESS_D}"/></linearGradient>
<linearGradient id="gApron" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="{APRON_D}"/></linearGradient>
<linearGradient id="gSteel" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#e9eef2"/><stop offset="0.5" stop-color="#a9b6c0"/><stop offset="1" stop-color="#6f7d88"/></linearGradient>
<linearGradient id="gTunic" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#5a7fd6"/><stop offset="1" stop-color="#2f4f9e"/></linearGradient>
<linearGradient id="gGown" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffc3dc"/><stop offset="0.6" stop-color="#ef8fba"/><stop offset="1" stop-color="#c96496"/></linearGradient>
<linearGradient id="gGold" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff1a0"/><stop offset="0.5" stop-color="#f4c431"/><stop offset="1" stop-color="#c98e12"/></linearGradient>
<linearGradient id="gBronze" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f0b27a"/><stop offset="0.5" stop-color="#c27a3a"/><stop offset="1" stop-color="#7e4a1f"/></linearGradient>
<linearGradient id="gWood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d99a5b"/><stop offset="1" stop-color="#a2622f"/></linearGradient>
<radialGradient id="gBadge" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#fffaf0"/><stop offset="0.7" stop-color="#f8e3b6"/><stop offset="1" stop-color="#e9c27f"/></radialGradient>
<radialGradient id="gBadgeSel" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#fff3c4"/><stop offset="1" stop-color="#ffd66a"/></radialGradient>
<radialGradient id="gGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0.7" stop-color="#fff5a0" stop-opacity="0.95"/><stop offset="1" stop-color="#ffe46a" stop-opacity="0"/></radialGradient>
<radialGradient id="gOrange" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffc15a"/><stop offset="1" stop-color="#e8741a"/></radialGradient>
<radialGradient id="gBomb" cx="0.35" cy="0.3" r="0.75"><stop offset="0" stop-color="#6b6f7a"/><stop offset="0.5" stop-color="#2d2f36"/><stop offset="1" stop-color="#121317"/></radialGradient>
<radialGradient id="gGem" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#bfe9ff"/><stop offset="0.5" stop-color="#3f9bea"/><stop offset="1" stop-color="#1c4fa8"/></radialGradient>
<radialGradient id="gPumpkin" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffb347"/><stop offset="1" stop-color="#d9621a"/></radialGradient>
<radialGradient id="gBurst" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbd0"/><stop offset="1" stop-color="#ffc93c"/></radialGradient>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{DEFS}\n{body}\n</svg>\n')


def f(v):
    """Short, stable number text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def limb(x1, y1, x2, y2, width, color, ink=INK):
    """An outlined round-capped limb: a dark wide stroke under a coloured one."""
    d = f"M{f(x1)},{f(y1)} L{f(x2)},{f(y2)}"
    return (f'<path d="{d}" stroke="{ink}" stroke-width="{f(width + 2 * SW)}" '
            f'stroke-linecap="round" fill="none"/>'
            f'<path d="{d}" stroke="{color}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" fill="none"/>')


def limb2(x1, y1, xm, ym, x2, y2, width, color):
    """A limb bent at a joint."""
    d = f"M{f(x1)},{f(y1)} L{f(xm)},{f(ym)} L{f(x2)},{f(y2)}"
    return (f'<path d="{d}" stroke="{INK}" stroke-width="{f(width + 2 * SW)}" '
            f'stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
            f'<path d="{d}" stroke="{color}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round" fill="none"/>')


def shape(d, fill, sw=SW, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{f(sw)}" '
            f'stroke-linejoin="round" {extra}/>')


def circle(cx, cy, r, fill, sw=SW, extra=""):
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{f(sw)}" {extra}/>')


def ellipse(cx, cy, rx, ry, fill, sw=SW, extra=""):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'fill="{fill}" stroke="{INK}" stroke-width="{f(sw)}" {extra}/>')


def plain(d, fill, extra=""):
    if "fill=" in extra:
        return f'<path d="{d}" {extra}/>'
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def star(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def sparkle(cx, cy, r, color="#fff8c0", opacity=1.0):
    d = (f"M{f(cx)},{f(cy - r)} Q{f(cx + r * 0.18)},{f(cy - r * 0.18)} {f(cx + r)},{f(cy)} "
         f"Q{f(cx + r * 0.18)},{f(cy + r * 0.18)} {f(cx)},{f(cy + r)} "
         f"Q{f(cx - r * 0.18)},{f(cy + r * 0.18)} {f(cx - r)},{f(cy)} "
         f"Q{f(cx - r * 0.18)},{f(cy - r * 0.18)} {f(cx)},{f(cy - r)} Z")
    return (f'<path d="{d}" fill="{color}" stroke="#d99a1e" stroke-width="1" '
            f'opacity="{f(opacity)}"/>')


# ---------------------------------------------------------------------------
# The heroine, side view facing left
# ---------------------------------------------------------------------------

GROUND = 122             # bottom of the shoes in every frame


def braid(x0, y0, sway, length=44, ribbon="#e8543f"):
    """A plait hanging from (x0, y0); sway bends its tip sideways."""
    out = []
    n = 6
    seg = length / n
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + sway * t * t + 1.5 * t, y0 + seg * i))
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        cx, cy = (ax + bx) / 2, (ay + by) / 2
        r = 4.6 - 1.4 * i / n
        out.append(ellipse(cx, cy, r, seg * 0.62, "url(#gHair)", 1.6))
        out.append(plain(f"M{f(cx - r * 0.6)},{f(cy - 1)} Q{f(cx)},{f(cy + 2)} {f(cx + r * 0.6)},{f(cy - 1)}",
                         "none", f'stroke="{HAIR_D}" stroke-width="1"'))
    tx, ty = pts[-1]
    out.append(shape(f"M{f(tx)},{f(ty)} L{f(tx - 6)},{f(ty - 4)} L{f(tx - 6)},{f(ty + 4)} Z "
                     f"M{f(tx)},{f(ty)} L{f(tx + 6)},{f(ty - 4)} L{f(tx + 6)},{f(ty + 4)} Z", ribbon, 1.4))
    out.append(circle(tx, ty, 2.2, ribbon, 1.4))
    out.append(shape(f"M{f(tx - 2)},{f(ty + 2)} Q{f(tx)},{f(ty + 8)} {f(tx - 1)},{f(ty + 10)} "
                     f"L{f(tx + 2.5)},{f(ty + 9)} Q{f(tx + 2)},{f(ty + 5)} {f(tx + 1.5)},{f(ty + 2)} Z",
                     "url(#gHair)", 1.2))
    return "".join(out)


def head_side(cx, cy, blink=False, outfit="dress", mouth="smile"):
    """Head in three-quarter view facing left; (cx, cy) is the skull centre."""
    out = []
    # hair mass behind the face
    out.append(shape(f"M{f(cx - 15)},{f(cy + 4)} Q{f(cx - 19)},{f(cy - 20)} {f(cx + 1)},{f(cy - 20)} "
                     f"Q{f(cx + 21)},{f(cy - 19)} {f(cx + 19)},{f(cy + 2)} Q{f(cx + 19)},{f(cy + 12)} "
                     f"{f(cx + 13)},{f(cy + 15)} L{f(cx - 9)},{f(cy + 12)} Z", "url(#gHair)"))
    # face
    out.append(shape(f"M{f(cx - 14)},{f(cy - 4)} Q{f(cx - 18)},{f(cy + 8)} {f(cx - 13)},{f(cy + 13)} "
                     f"Q{f(cx - 6)},{f(cy + 20)} {f(cx + 3)},{f(cy + 17)} Q{f(cx + 12)},{f(cy + 13)} "
                     f"{f(cx + 12)},{f(cy + 2)} Q{f(cx + 8)},{f(cy - 10)} {f(cx - 3)},{f(cy - 10)} "
                     f"Q{f(cx - 12)},{f(cy - 9)} {f(cx - 14)},{f(cy - 4)} Z", "url(#gSkin)"))
    # ear
    out.append(ellipse(cx + 10, cy + 5, 3, 4, SKIN_D, 1.4))
    # cheeks
    out.append(f'<ellipse cx="{f(cx - 11)}" cy="{f(cy + 10)}" rx="3.2" ry="2" fill="{CHEEK}" opacity="0.7"/>')
    out.append(f'<ellipse cx="{f(cx + 3)}" cy="{f(cy + 10)}" rx="2.6" ry="1.8" fill="{CHEEK}" opacity="0.6"/>')
    # eyes
    if blink:
        for ex in (cx - 8, cx + 1):
            out.append(plain(f"M{f(ex - 2.6)},{f(cy + 4)} Q{f(ex)},{f(cy + 6.5)} {f(ex + 2.6)},{f(cy + 4)}",
                             "none", f'stroke="{EYE}" stroke-width="1.6" stroke-linecap="round"'))
    else:
        for ex, rx in ((cx - 8, 2.3), (cx + 1, 2.0)):
            out.append(f'<ellipse cx="{f(ex)}" cy="{f(cy + 3.5)}" rx="{f(rx)}" ry="3.2" fill="{EYE}"/>')
            out.append(f'<circle cx="{f(ex - 0.7)}" cy="{f(cy + 2.3)}" r="0.95" fill="#ffffff"/>')
        for ex in (cx - 8, cx + 1):
            out.append(plain(f"M{f(ex - 3)},{f(cy - 1.5)} Q{f(ex)},{f(cy - 3)} {f(ex + 2.6)},{f(cy - 1.2)}",
                             "none", f'stroke="{HAIR_D}" stroke-width="1.1" stroke-linecap="round"'))
    # nose and mouth
    out.append(plain(f"M{f(cx - 14.6)},{f(cy + 6)} Q{f(cx - 16.4)},{f(cy + 8.3)} {f(cx - 14)},{f(cy + 8.8)}",
                     "none", f'stroke="{SKIN_D}" stroke-width="1.2" stroke-linecap="round"'))
    if mouth == "open":
        out.append(ellipse(cx - 7, cy + 13, 1.8, 2.2, "#c8524a", 1.1))
    else:
        out.append(plain(f"M{f(cx - 10)},{f(cy + 12.5)} Q{f(cx - 7)},{f(cy + 15)} {f(cx - 4)},{f(cy + 12.4)}",
                         "none", f'stroke="#a3473c" stroke-width="1.3" stroke-linecap="round"'))
    if outfit == "soldier":
        out.append(helmet(cx, cy))
    else:
        # fringe swept to the back
        out.append(shape(f"M{f(cx - 16)},{f(cy - 1)} Q{f(cx - 16)},{f(cy - 17)} {f(cx + 1)},{f(cy - 18)} "
                         f"Q{f(cx + 17)},{f(cy - 17)} {f(cx + 18)},{f(cy + 1)} Q{f(cx + 12)},{f(cy - 6)} "
                         f"{f(cx + 6)},{f(cy - 7)} Q{f(cx + 2)},{f(cy - 2)} {f(cx - 3)},{f(cy - 6)} "
                         f"Q{f(cx - 9)},{f(cy - 1)} {f(cx - 16)},{f(cy - 1)} Z", "url(#gHair)"))
        out.append(plain(f"M{f(cx - 6)},{f(cy - 14)} Q{f(cx + 3)},{f(cy - 17)} {f(cx + 11)},{f(cy - 12)}",
                         "none", f'stroke="#f0a070" stroke-width="1.6" stroke-linecap="round" opacity="0.8"'))
        if outfit == "princess":
            out.append(tiara(cx, cy))
        else:
            # a little red ribbon in the hair
            out.append(shape(f"M{f(cx + 9)},{f(cy - 13)} L{f(cx + 4)},{f(cy - 18)} L{f(cx + 6)},{f(cy - 10)} Z "
                             f"M{f(cx + 9)},{f(cy - 13)} L{f(cx + 15)},{f(cy - 17)} L{f(cx + 14)},{f(cy - 9)} Z",
                             "#e8543f", 1.3))
            out.append(circle(cx + 9, cy - 13, 1.8, "#e8543f", 1.2))
    return "".join(out)


def helmet(cx, cy):
    out = []
    # red plume
    out.append(shape(f"M{f(cx + 2)},{f(cy - 19)} Q{f(cx + 10)},{f(cy - 31)} {f(cx + 24)},{f(cy - 24)} "
                     f"Q{f(cx + 16)},{f(cy - 22)} {f(cx + 20)},{f(cy - 14)} Q{f(cx + 12)},{f(cy - 20)} "
                     f"{f(cx + 5)},{f(cy - 16)} Z", "#d9413a"))
    # dome
    out.append(shape(f"M{f(cx - 18)},{f(cy - 2)} Q{f(cx - 18)},{f(cy - 22)} {f(cx + 1)},{f(cy - 22)} "
                     f"Q{f(cx + 20)},{f(cy - 22)} {f(cx + 20)},{f(cy)} Z", "url(#gSteel)"))
    # brim
    out.append(shape(f"M{f(cx - 21)},{f(cy - 1)} L{f(cx + 22)},{f(cy + 1)} L{f(cx + 21)},{f(cy + 5)} "
                     f"L{f(cx - 20)},{f(cy + 3)} Z", "url(#gGold)", 1.6))
    out.append(plain(f"M{f(cx - 10)},{f(cy - 16)} Q{f(cx - 4)},{f(cy - 20)} {f(cx + 4)},{f(cy - 19)}",
                     "none", 'stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.8"'))
    out.append(circle(cx + 1, cy - 10, 2.2, "url(#gGold)", 1.2))
    return "".join(out)


def tiara(cx, cy):
    d = (f"M{f(cx - 12)},{f(cy - 13)} L{f(cx - 10)},{f(cy - 21)} L{f(cx - 5)},{f(cy - 16)} "
         f"L{f(cx)},{f(cy - 25)} L{f(cx + 5)},{f(cy - 16)} L{f(cx + 10)},{f(cy - 21)} "
         f"L{f(cx + 12)},{f(cy - 13)} Q{f(cx)},{f(cy - 16)} {f(cx - 12)},{f(cy - 13)} Z")
    return (shape(d, "url(#gGold)", 1.5) + circle(cx, cy - 17, 2.2, "#e2436e", 1.1)
            + circle(cx - 10, cy - 20, 1.3, "#7fd0f0", 0.9) + circle(cx + 10, cy - 20, 1.3, "#7fd0f0", 0.9))


def shoe(x, y, color=SHOE, boot=False):
    """Shoe whose sole bottom is at y, toe pointing left."""
    if boot:
        return (shape(f"M{f(x + 5)},{f(y - 9)} L{f(x + 5)},{f(y)} L{f(x - 7)},{f(y)} "
                      f"Q{f(x - 8)},{f(y - 4)} {f(x - 3)},{f(y - 4.5)} L{f(x - 3)},{f(y - 9)} Z", color, 1.7))
    return shape(f"M{f(x + 4.5)},{f(y)} L{f(x - 6.5)},{f(y)} Q{f(x - 7.5)},{f(y - 4.5)} "
                 f"{f(x - 2)},{f(y - 4.6)} L{f(x + 3)},{f(y - 4.8)} Q{f(x + 5)},{f(y - 3)} {f(x + 4.5)},{f(y)} Z",
                 color, 1.7)


def girl_side(outfit="dress", feet=((-5, 0), (5, 0)), arms=(10, -10), bob=0.0,
              blink=False, sway=0.0, mouth="smile", width=80, hands=None, cx=None):
    """The heroine standing or walking, facing left.

    feet: (x offset, lift) of the far and the near foot; arms: swing angles of
    the far and the near arm in degrees (positive = forward, to the left).
    hands: optional explicit hand points (far, near), overriding arms.
    """
    if cx is None:
        cx = width / 2
    out = []
    by = -bob                     # upper body lift
    hip_y = 96 + by
    soldier = outfit == "soldier"
    princess = outfit == "princess"
    leg_col = "#5b5f6e" if soldier else "#fbefe6"
    # braid behind everything
    if not soldier:
        out.append(braid(cx + 13, 40 + by, sway, 44 if not princess else 48))
    else:
        out.append(braid(cx + 13, 42 + by, sway, 36))
    sh_x, sh_y = cx + 1, 57 + by

    def hand_pos(i, ang):
        if hands is not None:
            return hands[i]
        a = math.radians(ang)
        return sh_x - 19 * math.sin(a), sh_y + 19 * math.cos(a)

    sleeve = "url(#gTunic)" if soldier else ("url(#gGown)" if princess else "url(#gDress)")
    # far arm
    hx, hy = hand_pos(0, arms[0])
    out.append(limb(sh_x + 2, sh_y, hx, hy, 5.2, SKIN_D))
    # legs
    if not princess:
        for i, (fx, lift) in enumerate(feet):
            x = cx + fx
            y = GROUND - lift
            hx0 = cx + (2.5 if i == 0 else -2.5)
            col = leg_col if i == 1 else ("#484b57" if soldier else "#eadbd0")
            if lift > 0.5:
                # the swinging leg bends its knee forward
                kx, ky = (hx0 + x) / 2 - lift * 0.9, (hip_y + y - 5) / 2
                out.append(limb2(hx0, hip_y, kx, ky, x, y - 5, 5.5, col))
            else:
                out.append(limb(hx0, hip_y, x, y - 5, 5.5, col))
            out.append(shoe(x, y, "#5a3420" if soldier else (SHOE if i == 1 else "#65391f"), boot=soldier))
    else:
        for i, (fx, lift) in enumerate(feet):
            out.append(shoe(cx + fx, GROUND - lift, "#e2436e"))
    # skirt / tunic / gown
    wy = 70 + by
    if princess:
        hem = GROUND - 2
        d = (f"M{f(cx - 9)},{f(wy)} Q{f(cx - 18 + sway * 0.2)},{f(wy + 22)} {f(cx - 30 + sway)},{f(hem)} "
             f"Q{f(cx - 22 + sway)},{f(hem + 3)} {f(cx - 15 + sway)},{f(hem)} Q{f(cx - 7 + sway)},{f(hem + 3)} "
             f"{f(cx + sway)},{f(hem)} Q{f(cx + 8 + sway)},{f(hem + 3)} {f(cx + 15 + sway)},{f(hem)} "
             f"Q{f(cx + 22 + sway)},{f(hem + 3)} {f(cx + 30 + sway)},{f(hem)} "
             f"Q{f(cx + 18 + sway * 0.2)},{f(wy + 22)} {f(cx + 9)},{f(wy)} Z")
        out.append(shape(d, "url(#gGown)"))
        # ruffle rows
        for k, yy in enumerate((wy + 28, wy + 40)):
            spread = 20 + k * 6
            out.append(plain(f"M{f(cx - spread + sway * 0.6)},{f(yy)} Q{f(cx + sway * 0.6)},{f(yy + 5)} "
                             f"{f(cx + spread + sway * 0.6)},{f(yy)}", "none",
                             f'stroke="#fff0f6" stroke-width="2.2" stroke-linecap="round" opacity="0.9"'))
        out.append(plain(f"M{f(cx - 4)},{f(wy + 4)} Q{f(cx - 10 + sway * 0.3)},{f(wy + 25)} {f(cx - 16 + sway)},{f(hem - 3)}",
                         "none", 'stroke="#c96496" stroke-width="1.3" fill="none" opacity="0.8"'))
    elif soldier:
        d = (f"M{f(cx - 11)},{f(wy)} L{f(cx - 14 + sway * 0.3)},{f(hip_y + 3)} "
             f"L{f(cx + 14 + sway * 0.3)},{f(hip_y + 3)} L{f(cx + 11)},{f(wy)} Z")
        out.append(shape(d, "url(#gTunic)"))
        out.append(plain(f"M{f(cx - 14 + sway * 0.3)},{f(hip_y + 1)} L{f(cx + 14 + sway * 0.3)},{f(hip_y + 1)}",
                         "none", 'stroke="#e2b13a" stroke-width="2.4"'))
    else:
        hem = 101 + by
        d = (f"M{f(cx - 10)},{f(wy)} Q{f(cx - 16 + sway * 0.3)},{f(wy + 16)} {f(cx - 20 + sway)},{f(hem)} "
             f"Q{f(cx + sway)},{f(hem + 5)} {f(cx + 20 + sway)},{f(hem)} Q{f(cx + 16 + sway * 0.3)},{f(wy + 16)} "
             f"{f(cx + 10)},{f(wy)} Z")
        out.append(shape(d, "url(#gDress)"))
        out.append(plain(f"M{f(cx - 18 + sway)},{f(hem - 2)} Q{f(cx + sway)},{f(hem + 3)} {f(cx + 18 + sway)},{f(hem - 2)}",
                         "none", 'stroke="#fff6e4" stroke-width="1.6" fill="none" opacity="0.9"'))
        # apron panel on the front (left) side
        d = (f"M{f(cx - 9)},{f(wy + 1)} Q{f(cx - 14 + sway * 0.3)},{f(wy + 15)} {f(cx - 17 + sway)},{f(hem - 3)} "
             f"Q{f(cx - 6 + sway)},{f(hem + 1)} {f(cx + 4 + sway)},{f(hem - 2)} Q{f(cx + 3)},{f(wy + 14)} "
             f"{f(cx + 2)},{f(wy + 1)} Z")
        out.append(shape(d, "url(#gApron)", 1.6))
        out.append(shape(f"M{f(cx - 10 + sway * 0.3)},{f(wy + 14)} Q{f(cx - 5)},{f(wy + 18)} {f(cx + 1)},{f(wy + 14)} "
                         f"L{f(cx + 1.5)},{f(wy + 20)} Q{f(cx - 5)},{f(wy + 24)} {f(cx - 11 + sway * 0.4)},{f(wy + 20)} Z",
                         "#ffffff", 1.2))
        # apron bow at the back
        out.append(shape(f"M{f(cx + 10)},{f(wy + 1)} L{f(cx + 17)},{f(wy - 4)} L{f(cx + 17)},{f(wy + 5)} Z "
                         f"M{f(cx + 10)},{f(wy + 1)} L{f(cx + 15 + sway * 0.2)},{f(wy + 12)} L{f(cx + 11)},{f(wy + 12)} Z",
                         "#ffffff", 1.3))
    # bodice
    d = (f"M{f(cx - 9)},{f(sh_y - 4)} Q{f(cx - 12)},{f(sh_y + 6)} {f(cx - 10)},{f(wy + 2)} "
         f"L{f(cx + 10)},{f(wy + 2)} Q{f(cx + 12)},{f(sh_y + 6)} {f(cx + 9)},{f(sh_y - 4)} "
         f"Q{f(cx)},{f(sh_y - 7)} {f(cx - 9)},{f(sh_y - 4)} Z")
    out.append(shape(d, sleeve))
    if soldier:
        out.append(plain(f"M{f(cx - 10)},{f(wy - 1)} L{f(cx + 10)},{f(wy - 1)}", "none",
                         f'stroke="{INK}" stroke-width="4"'))
        out.append(plain(f"M{f(cx - 10)},{f(wy - 1)} L{f(cx + 10)},{f(wy - 1)}", "none",
                         'stroke="#7b4526" stroke-width="2.4"'))
        out.append(f'<rect x="{f(cx - 5)}" y="{f(wy - 3.5)}" width="5" height="5" fill="#f4c431" stroke="{INK}" stroke-width="1"/>')
        out.append(plain(f"M{f(cx - 9)},{f(sh_y - 3)} L{f(cx + 8)},{f(wy - 3)}", "none",
                         'stroke="#d9413a" stroke-width="2.4" opacity="0.9"'))
    elif princess:
        out.append(plain(f"M{f(cx - 10)},{f(wy + 1)} L{f(cx + 10)},{f(wy + 1)}", "none",
                         'stroke="#f4c431" stroke-width="2.4"'))
        out.append(circle(cx - 6, sh_y + 3, 2, "#fff0f6", 1))
    else:
        # apron bib and strap
        out.append(shape(f"M{f(cx - 9)},{f(sh_y + 3)} L{f(cx + 1)},{f(sh_y + 3)} L{f(cx + 2)},{f(wy + 2)} "
                         f"L{f(cx - 10)},{f(wy + 2)} Z", "url(#gApron)", 1.4))
    # neck and collar
    out.append(limb(cx - 1, sh_y - 9, cx - 1, sh_y - 4, 5, SKIN))
    if not soldier:
        out.append(shape(f"M{f(cx - 8)},{f(sh_y - 5)} Q{f(cx - 4)},{f(sh_y)} {f(cx - 1)},{f(sh_y - 4)} "
                         f"Q{f(cx + 3)},{f(sh_y)} {f(cx + 7)},{f(sh_y - 5)} Q{f(cx)},{f(sh_y - 7)} "
                         f"{f(cx - 8)},{f(sh_y - 5)} Z", "#ffffff", 1.3))
    else:
        out.append(shape(f"M{f(cx - 8)},{f(sh_y - 5)} Q{f(cx)},{f(sh_y - 1)} {f(cx + 7)},{f(sh_y - 5)} "
                         f"Q{f(cx)},{f(sh_y - 7)} {f(cx - 8)},{f(sh_y - 5)} Z", "url(#gSteel)", 1.3))
    # head
    out.append(head_side(cx - 1, 31 + by, blink, outfit, mouth))
    # near arm with puff sleeve
    hx, hy = hand_pos(1, arms[1])
    out.append(limb(sh_x - 1, sh_y + 1, hx, hy, 5.4, SKIN))
    out.append(circle(hx, hy, 3.4, SKIN, 1.6))
    if soldier:
        out.append(shape(f"M{f(sh_x - 6)},{f(sh_y - 3)} Q{f(sh_x)},{f(sh_y - 6)} {f(sh_x + 5)},{f(sh_y - 2)} "
                         f"Q{f(sh_x + 5)},{f(sh_y + 5)} {f(sh_x - 1)},{f(sh_y + 6)} Q{f(sh_x - 7)},{f(sh_y + 4)} "
                         f"{f(sh_x - 6)},{f(sh_y - 3)} Z", "url(#gSteel)", 1.5))
    else:
        out.append(ellipse(sh_x - 1, sh_y + 1, 5.5, 5, sleeve, 1.6))
    return "".join(out)


# ---------------------------------------------------------------------------
# The heroine seen from the back (climbing)
# ---------------------------------------------------------------------------

def girl_back(outfit="dress", up=0, width=80):
    """up = 0 or 1: which hand is high and which knee is raised."""
    cx = width / 2
    out = []
    soldier = outfit == "soldier"
    shy = 56
    hip_y = 94
    high = 10, 24      # y of the high and the low hand
    lh_y, rh_y = (high[0], high[1]) if up == 0 else (high[1], high[0])
    arm_col = SKIN
    sleeve = "url(#gTunic)" if soldier else "url(#gDress)"
    # arms reaching up for the rungs
    out.append(limb2(cx - 9, shy + 1, cx - 21, shy - 12, cx - 19, lh_y, 5.4, arm_col))
    out.append(limb2(cx + 9, shy + 1, cx + 21, shy - 12, cx + 19, rh_y, 5.4, arm_col))
    out.append(circle(cx - 19, lh_y, 3.6, SKIN, 1.6))
    out.append(circle(cx + 19, rh_y, 3.6, SKIN, 1.6))
    # legs: one straight, one with the knee raised
    leg = "#484b57" if soldier else "#fbefe6"
    for side, raised in ((-1, up == 1), (1, up == 0)):
        x = cx + side * 7
        if raised:
            # the knee comes towards us, so the shin looks short
            out.append(limb(x, hip_y, x, GROUND - 17, 5.5, leg))
            out.append(back_shoe(x, GROUND - 12, soldier))
        else:
            out.append(limb(x, hip_y, x, GROUND - 5, 5.5, leg))
            out.append(back_shoe(x, GROUND, soldier))
    # skirt or tunic
    wy = 70
    if soldier:
        out.append(shape(f"M{f(cx - 11)},{f(wy)} L{f(cx - 15)},{f(hip_y + 3)} L{f(cx + 15)},{f(hip_y + 3)} "
                         f"L{f(cx + 11)},{f(wy)} Z", "url(#gTunic)"))
        out.append(plain(f"M{f(cx - 15)},{f(hip_y + 1)} L{f(cx + 15)},{f(hip_y + 1)}", "none",
                         'stroke="#e2b13a" stroke-width="2.4"'))
    else:
        hem = 101
        out.append(shape(f"M{f(cx - 10)},{f(wy)} Q{f(cx - 17)},{f(wy + 16)} {f(cx - 21)},{f(hem)} "
                         f"Q{f(cx)},{f(hem + 5)} {f(cx + 21)},{f(hem)} Q{f(cx + 17)},{f(wy + 16)} "
                         f"{f(cx + 10)},{f(wy)} Z", "url(#gDress)"))
        out.append(plain(f"M{f(cx - 19)},{f(hem - 2)} Q{f(cx)},{f(hem + 3)} {f(cx + 19)},{f(hem - 2)}",
                         "none", 'stroke="#fff6e4" stroke-width="1.6" fill="none" opacity="0.9"'))
    # back of the bodice
    out.append(shape(f"M{f(cx - 10)},{f(shy - 4)} Q{f(cx - 12)},{f(shy + 6)} {f(cx - 10)},{f(wy + 2)} "
                     f"L{f(cx + 10)},{f(wy + 2)} Q{f(cx + 12)},{f(shy + 6)} {f(cx + 10)},{f(shy - 4)} "
                     f"Q{f(cx)},{f(shy - 7)} {f(cx - 10)},{f(shy - 4)} Z", sleeve))
    if soldier:
        out.append(plain(f"M{f(cx - 10)},{f(wy - 1)} L{f(cx + 10)},{f(wy - 1)}", "none",
                         f'stroke="{INK}" stroke-width="4"'))
        out.append(plain(f"M{f(cx - 10)},{f(wy - 1)} L{f(cx + 10)},{f(wy - 1)}", "none",
                         'stroke="#7b4526" stroke-width="2.4"'))
    else:
        # apron straps crossing and the bow
        out.append(plain(f"M{f(cx - 7)},{f(shy - 4)} L{f(cx + 6)},{f(wy)} M{f(cx + 7)},{f(shy - 4)} L{f(cx - 6)},{f(wy)}",
                         "none", f'stroke="{INK}" stroke-width="3.6"'))
        out.append(plain(f"M{f(cx - 7)},{f(shy - 4)} L{f(cx + 6)},{f(wy)} M{f(cx + 7)},{f(shy - 4)} L{f(cx - 6)},{f(wy)}",
                         "none", 'stroke="#ffffff" stroke-width="2"'))
        out.append(shape(f"M{f(cx)},{f(wy + 1)} L{f(cx - 9)},{f(wy - 4)} L{f(cx - 9)},{f(wy + 6)} Z "
                         f"M{f(cx)},{f(wy + 1)} L{f(cx + 9)},{f(wy - 4)} L{f(cx + 9)},{f(wy + 6)} Z "
                         f"M{f(cx - 1)},{f(wy + 2)} L{f(cx - 5)},{f(wy + 14)} L{f(cx - 1)},{f(wy + 13)} Z "
                         f"M{f(cx + 1)},{f(wy + 2)} L{f(cx + 5)},{f(wy + 14)} L{f(cx + 1)},{f(wy + 13)} Z",
                         "#ffffff", 1.3))
        out.append(circle(cx, wy + 1, 2.4, "#ffffff", 1.2))
    # puff sleeves
    out.append(ellipse(cx - 10, shy, 5.5, 5, "url(#gSteel)" if soldier else sleeve, 1.6))
    out.append(ellipse(cx + 10, shy, 5.5, 5, "url(#gSteel)" if soldier else sleeve, 1.6))
    # head from behind
    hy = 32
    out.append(circle(cx, hy, 17.5, "url(#gHair)"))
    out.append(ellipse(cx - 16.5, hy + 4, 2.6, 3.8, SKIN_D, 1.3))
    out.append(ellipse(cx + 16.5, hy + 4, 2.6, 3.8, SKIN_D, 1.3))
    if soldier:
        out.append(shape(f"M{f(cx - 14)},{f(hy - 17)} Q{f(cx)},{f(hy - 36)} {f(cx + 14)},{f(hy - 17)} "
                         f"Q{f(cx + 4)},{f(hy - 24)} {f(cx)},{f(hy - 19)} Q{f(cx - 4)},{f(hy - 24)} "
                         f"{f(cx - 14)},{f(hy - 17)} Z", "#d9413a"))
        out.append(shape(f"M{f(cx - 19)},{f(hy + 1)} Q{f(cx - 19)},{f(hy - 21)} {f(cx)},{f(hy - 21)} "
                         f"Q{f(cx + 19)},{f(hy - 21)} {f(cx + 19)},{f(hy + 1)} Z", "url(#gSteel)"))
        out.append(shape(f"M{f(cx - 21)},{f(hy)} L{f(cx + 21)},{f(hy)} L{f(cx + 21)},{f(hy + 4)} "
                         f"L{f(cx - 21)},{f(hy + 4)} Z", "url(#gGold)", 1.6))
    else:
        # parting and strands gathered into the plait
        for dx in (-9, -4, 4, 9):
            out.append(plain(f"M{f(cx + dx * 0.3)},{f(hy - 16)} Q{f(cx + dx)},{f(hy - 4)} {f(cx + dx * 0.2)},{f(hy + 13)}",
                             "none", f'stroke="{HAIR_D}" stroke-width="1.1" fill="none"'))
        out.append(plain(f"M{f(cx - 8)},{f(hy - 11)} Q{f(cx - 2)},{f(hy - 15)} {f(cx + 4)},{f(hy - 14)}",
                         "none", 'stroke="#f0a070" stroke-width="1.8" stroke-linecap="round" opacity="0.8"'))
        out.append(shape(f"M{f(cx + 4)},{f(hy - 16)} L{f(cx + 9)},{f(hy - 22)} L{f(cx + 11)},{f(hy - 14)} Z "
                         f"M{f(cx + 4)},{f(hy - 16)} L{f(cx - 2)},{f(hy - 21)} L{f(cx - 1)},{f(hy - 13)} Z",
                         "#e8543f", 1.3))
    # plait down the middle of the back
    out.append(braid(cx, hy + 12, 0.0, 40 if not soldier else 30))
    return "".join(out)


def back_shoe(x, y, soldier):
    if soldier:
        return shape(f"M{f(x - 5)},{f(y)} L{f(x - 5)},{f(y - 9)} L{f(x + 5)},{f(y - 9)} L{f(x + 5)},{f(y)} Z",
                     "#5a3420", 1.7)
    return ellipse(x, y - 2.6, 4.8, 2.8, SHOE, 1.7)


# ---------------------------------------------------------------------------
# Heroine animations
# ---------------------------------------------------------------------------

HERO_W, HERO_H = 80, 124


def walk_frames(outfit, n=8):
    frames = []
    for i in range(n):
        p = 2 * math.pi * i / n
        # near foot ahead (negative x is forward) when cos(p) > 0
        def foot(ph):
            x = -10 * math.cos(ph)
            lift = max(0.0, math.sin(ph)) * 5.0
            return (x, lift)
        feet = (foot(p + math.pi), foot(p))
        arm = 24 * math.cos(p)
        bob = 1.4 * abs(math.sin(p))
        sway = 3.0 * math.cos(p)
        frames.append(girl_side(outfit, feet=feet, arms=(arm, -arm), bob=bob, sway=sway))
    return frames


def idle_frames(outfit, n=4):
    frames = []
    for i in range(n):
        bob = 0.9 * math.sin(2 * math.pi * i / n)
        blink = i == 2
        frames.append(girl_side(outfit, feet=((3.5, 0), (-3.5, 0)), arms=(6, -4 + bob), bob=bob,
                                blink=blink, sway=0.8 * math.sin(2 * math.pi * i / n)))
    return frames


def princess_frames(n=4):
    frames = []
    spots = [(10, 30, 4.5), (70, 48, 3.5), (14, 86, 3.2), (66, 20, 4.0), (68, 94, 3.0), (8, 58, 3.6)]
    for i in range(n):
        sway = 2.5 * math.sin(2 * math.pi * i / n)
        bob = 0.8 * math.sin(2 * math.pi * i / n)
        # hands folded in front of the waist
        hands = ((31 + sway * 0.2, 70 + -bob), (30 + sway * 0.2, 71 - bob))
        body = girl_side("princess", feet=((2, 0), (-6, 0)), bob=bob, sway=sway,
                         blink=(i == 3), hands=hands)
        sp = ""
        for k, (x, y, r) in enumerate(spots):
            if (k + i) % 2 == 0:
                sp += sparkle(x, y, r)
            else:
                sp += sparkle(x, y, r * 0.5, opacity=0.7)
        frames.append(body + sp)
    return frames


def fish_frame():
    w = 160
    cx = w / 2
    # both hands forward and a little raised, gripping the rod
    hands = ((cx - 14, 64), (cx - 12, 69))
    body = girl_side("dress", feet=((3, 0), (-4, 0)), hands=hands, width=w, cx=cx, mouth="smile")
    rod = []
    # rod behind the near hand: from the butt at the hip to the tip far forward
    x0, y0 = cx - 4, 76
    tx, ty = 12, 18
    rod.append(limb(x0, y0, tx, ty, 2.2, "#a8692f"))
    rod.append(circle(cx - 8, 72, 3.4, "#9aa7b0", 1.4))
    rod.append(plain(f"M{f(tx)},{f(ty)} Q{f(tx - 4)},{f(60)} {f(tx + 2)},{f(118)}", "none",
                     'stroke="#ffffff" stroke-width="1.8" opacity="0.95"'))
    rod.append(plain(f"M{f(tx)},{f(ty)} Q{f(tx - 4)},{f(60)} {f(tx + 2)},{f(118)}", "none",
                     'stroke="#6b5a4a" stroke-width="0.9"'))
    rod.append(circle(tx + 2, 110, 3.2, "#e8543f", 1.3))
    rod.append(plain(f"M{f(tx - 1.2)},{f(110)} L{f(tx + 5.2)},{f(110)} A3.2,3.2 0 0 1 {f(tx - 1.2)},{f(110)} Z",
                     "#ffffff"))
    # re-draw the near hand over the rod
    hand = circle(cx - 12, 69, 3.4, SKIN, 1.6)
    return svg(w, HERO_H, body + "".join(rod) + hand)


def climb_frames(outfit):
    return [girl_back(outfit, 0), girl_back(outfit, 1)]


# ---------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------

def mark_frames():
    w, h = 48, 64
    out = []
    for i, (s, rot) in enumerate(((0.45, 0), (1.15, -6), (0.95, 4), (1.0, 0))):
        g = []
        burst = star(24, 28, 22, 15, 10, -90 + i * 9)
        g.append(f'<path d="{burst}" fill="url(#gBurst)" stroke="#e39a16" stroke-width="1.5" '
                 f'stroke-linejoin="round" opacity="{0.0 if i == 0 else 0.9}"/>')
        bang = (shape("M19,8 Q24,4 29,8 L27,36 Q24,39 21,36 Z", "#e8412f", 2.4)
                + circle(24, 47, 4.6, "#e8412f", 2.4)
                + plain("M22,11 L23,30", "none", 'stroke="#ffb2a0" stroke-width="2" stroke-linecap="round"'))
        g.append(bang)
        body = "".join(g)
        out.append(svg(w, h, f'<g transform="translate(24,30) rotate({rot}) scale({s}) translate(-24,-30)">{body}</g>'))
    return out


def magic_frames(n=6):
    """A swirl of stars and light, used when magic changes something."""
    w = h = 120
    out = []
    for i in range(n):
        t = (i + 1) / n
        g = []
        glow_r = 12 + 46 * math.sin(math.pi * t * 0.9)
        g.append(f'<circle cx="60" cy="60" r="{f(glow_r)}" fill="url(#gGlow)" opacity="{f(0.9 - 0.5 * t)}"/>')
        for k in range(8):
            a = math.radians(k * 45 + i * 20)
            r = 10 + 42 * t
            x, y = 60 + r * math.cos(a), 60 + r * math.sin(a)
            size = 7 * (1 - 0.5 * t) + 2
            col = ("#fff4a0", "#ffd1ec", "#bfe9ff")[k % 3]
            g.append(f'<path d="{star(x, y, size, size * 0.45)}" fill="{col}" stroke="#d99a1e" '
                     f'stroke-width="1.2" stroke-linejoin="round" opacity="{f(1.0 - 0.6 * t * t)}"/>')
        for k in range(5):
            a = math.radians(k * 72 + 30 - i * 25)
            r = 26 * t + 4
            g.append(sparkle(60 + r * math.cos(a), 60 + r * math.sin(a), 5 - 2 * t, "#ffffff", 1.0 - 0.5 * t))
        out.append(svg(w, h, "".join(g)))
    return out


# ---------------------------------------------------------------------------
# Tool pictures, all in a 56 x 56 box
# ---------------------------------------------------------------------------

def key_icon(fill, bow="ring"):
    g = []
    g.append('<g transform="rotate(-40 28 28)">')
    g.append(shape("M24,25 L50,25 L50,31 L46,31 L46,37 L42,37 L42,31 L38,31 L38,35 L34,35 L34,31 L24,31 Z", fill))
    if bow == "ring":
        g.append(circle(16, 28, 10, fill))
        g.append(circle(16, 28, 4, "#fff8e8", 1.8))
    else:
        # clover bow with a heart-shaped hole for the fine gold key
        g.append(shape("M16,16 Q23,16 22,22 Q29,22 28,28 Q29,34 22,34 Q23,40 16,40 Q9,40 10,34 "
                       "Q3,34 4,28 Q3,22 10,22 Q9,16 16,16 Z", fill))
        g.append(shape("M16,33 L11,28 Q10,24 13,24 Q15,24 16,26 Q17,24 19,24 Q22,24 21,28 Z", "#fff8e8", 1.5))
    g.append('<path d="M26,26.5 L48,26.5" stroke="#ffffff" stroke-width="1.6" opacity="0.7"/>')
    g.append("</g>")
    if bow != "ring":
        g.append(sparkle(46, 12, 5))
    return "".join(g)


def icon_fishingrod():
    return ("".join([
        limb(10, 50, 46, 8, 3.2, "#b47432"),
        limb(10, 50, 20, 38, 4.6, "#6f3d1c"),
        circle(20, 41, 5, "url(#gSteel)", 1.6),
        circle(20, 41, 1.6, INK, 0),
        plain("M46,8 Q52,26 44,40", "none", f'stroke="{INK}" stroke-width="1.2"'),
        plain("M44,40 Q44,46 40,46 Q37,46 37,43", "none", f'stroke="{INK}" stroke-width="1.6" stroke-linecap="round"'),
        circle(47, 30, 3.4, "#e8543f", 1.4),
        plain("M43.6,30 L50.4,30 A3.4,3.4 0 0 1 43.6,30 Z", "#ffffff"),
    ]))


def icon_fish():
    return "".join([
        shape("M40,28 L52,18 Q50,28 52,38 Z", "#f39a3c"),
        shape("M6,28 Q14,14 30,15 Q42,16 44,28 Q42,40 30,41 Q14,42 6,28 Z", "url(#gOrange)"),
        shape("M22,16 Q28,8 34,16 Z", "#f39a3c", 1.6),
        shape("M24,40 Q29,47 33,40 Z", "#f39a3c", 1.6),
        circle(15, 25, 3.4, "#ffffff", 1.4), circle(14.3, 25, 1.7, INK, 0),
        plain("M8,31 Q11,33 14,31", "none", f'stroke="{INK}" stroke-width="1.3" stroke-linecap="round"'),
        plain("M24,24 Q27,28 24,32 M30,22 Q33,28 30,34 M36,24 Q38,28 36,32", "none",
              'stroke="#c8581a" stroke-width="1.4" fill="none"'),
        plain("M14,19 Q22,15 30,17", "none", 'stroke="#fff3c4" stroke-width="2" stroke-linecap="round" opacity="0.8"'),
    ])


def icon_orange():
    return "".join([
        circle(28, 31, 19, "url(#gOrange)"),
        plain("M19,24 Q22,18 28,17", "none", 'stroke="#fff3c4" stroke-width="3" stroke-linecap="round" opacity="0.8"'),
        circle(34, 40, 0.9, "#c8581a", 0), circle(24, 42, 0.9, "#c8581a", 0), circle(38, 30, 0.9, "#c8581a", 0),
        limb(28, 13, 29, 8, 1.6, "#7b4526"),
        shape("M29,11 Q38,2 46,8 Q38,16 29,11 Z", "#5dae4a", 1.6),
        plain("M31,10.5 Q38,8 43,8.5", "none", 'stroke="#3d7f33" stroke-width="1" fill="none"'),
    ])


def icon_bucket():
    return "".join([
        plain("M12,22 Q28,0 44,22", "none", f'stroke="{INK}" stroke-width="4" fill="none"'),
        plain("M12,22 Q28,0 44,22", "none", 'stroke="#9aa7b0" stroke-width="2" fill="none"'),
        shape("M9,21 L47,21 L42,49 Q28,53 14,49 Z", "url(#gWood)"),
        ellipse(28, 21, 19, 4.5, "#7fc6ea"),
        plain("M11.3,31 L44.7,31 M13,42 L43,42", "none", f'stroke="{INK}" stroke-width="3.6"'),
        plain("M11.3,31 L44.7,31 M13,42 L43,42", "none", 'stroke="#b9c4cc" stroke-width="2"'),
        plain("M22,23 L21,48 M34,23 L35,48", "none", 'stroke="#8a5226" stroke-width="1"'),
        circle(10.5, 22, 2.2, "#9aa7b0", 1.2), circle(45.5, 22, 2.2, "#9aa7b0", 1.2),
    ])


def icon_cheese():
    return "".join([
        shape("M6,40 L8,24 L46,12 L50,30 L50,44 L8,50 Z", "#ffd84a"),
        shape("M8,24 L46,12 L50,30 L8,36 Z", "#ffe98a", 1.6),
        plain("M8,36 L50,30", "none", f'stroke="{INK}" stroke-width="1.6"'),
        ellipse(20, 42, 3.4, 2.6, "#e0ae1c", 1.2), ellipse(36, 40, 2.6, 2.1, "#e0ae1c", 1.2),
        ellipse(44, 45, 2, 1.6, "#e0ae1c", 1.2),
        ellipse(28, 25, 3.2, 1.6, "#e8c23a", 1.1), ellipse(40, 21, 2.2, 1.1, "#e8c23a", 1.1),
    ])


def icon_stool():
    return "".join([
        limb(18, 28, 10, 50, 4, "#a2622f"),
        limb(38, 28, 46, 50, 4, "#a2622f"),
        limb(28, 30, 28, 48, 4, "#8a5226"),
        limb(15, 40, 41, 40, 2.6, "#b9773d"),
        ellipse(28, 26, 20, 6, "#c98648"),
        ellipse(28, 22, 20, 6, "url(#gWood)"),
        plain("M16,21 Q28,17 40,21", "none", 'stroke="#8a5226" stroke-width="1" fill="none"'),
        plain("M14,21 Q20,18 26,18", "none", 'stroke="#f2c08a" stroke-width="1.6" fill="none" stroke-linecap="round"'),
    ])


def icon_pumpkin():
    return "".join([
        ellipse(17, 33, 11, 15, "url(#gPumpkin)"),
        ellipse(39, 33, 11, 15, "url(#gPumpkin)"),
        ellipse(28, 33, 11, 16.5, "url(#gPumpkin)"),
        plain("M22,23 Q20,33 22,44 M34,23 Q36,33 34,44", "none", 'stroke="#b84e12" stroke-width="1.2" fill="none"'),
        shape("M26,18 Q25,11 30,7 L33,9 Q29,12 30,18 Z", "#5e8a35", 1.6),
        shape("M30,12 Q40,6 44,13 Q37,12 32,15 Z", "#7fbf4a", 1.4),
        plain("M20,25 Q22,21 26,20", "none", 'stroke="#ffd79a" stroke-width="2" fill="none" stroke-linecap="round"'),
    ])


def icon_mouse():
    return "".join([
        plain("M44,40 Q54,38 52,28 Q50,20 44,24", "none", f'stroke="{INK}" stroke-width="3.6" fill="none" stroke-linecap="round"'),
        plain("M44,40 Q54,38 52,28 Q50,20 44,24", "none", 'stroke="#f2a7a7" stroke-width="1.8" fill="none" stroke-linecap="round"'),
        shape("M8,38 Q10,24 26,22 Q42,22 46,38 Q46,44 40,44 L14,44 Q8,44 8,38 Z", "#a6a9b3"),
        circle(16, 20, 7, "#a6a9b3"), circle(16, 20, 3.8, "#f5b8c0", 1.2),
        shape("M4,36 Q4,28 12,27 Q20,28 20,36 Q14,40 4,36 Z", "#b7bac3", 1.6),
        circle(3.6, 35, 2.2, "#f08a9a", 1.2),
        circle(10.5, 32, 1.7, INK, 0), circle(10, 31.4, 0.6, "#ffffff", 0),
        plain("M5,37 L-1,39 M5,36 L-1,35", "none", f'stroke="{INK}" stroke-width="0.8"'),
        plain("M24,27 Q32,25 38,28", "none", 'stroke="#d6d9e0" stroke-width="2" fill="none" stroke-linecap="round"'),
        ellipse(18, 45, 3.4, 1.8, "#f5b8c0", 1.2), ellipse(36, 45, 3.4, 1.8, "#f5b8c0", 1.2),
    ])


def icon_radish():
    return "".join([
        shape("M27,22 Q18,10 14,4 Q22,6 28,18 Z", "#5dae4a", 1.6),
        shape("M29,21 Q32,8 40,2 Q40,12 31,22 Z", "#7fbf4a", 1.6),
        shape("M26,22 Q24,12 26,6 Q30,12 29,22 Z", "#4c9a3c", 1.4),
        shape("M28,21 Q44,22 42,36 Q40,46 29,52 Q17,46 15,36 Q13,22 28,21 Z", "#e8436a"),
        shape("M22,45 Q29,50 36,45 Q32,51 29,55 Q26,51 22,45 Z", "#fff0f4", 1.4),
        plain("M20,30 Q22,26 27,25", "none", 'stroke="#ffc2d0" stroke-width="2.4" fill="none" stroke-linecap="round"'),
    ])


def icon_candle():
    return "".join([
        ellipse(28, 48, 18, 5, "url(#gGold)"),
        shape("M20,46 L20,20 Q28,17 36,20 L36,46 Z", "#fff3dc"),
        shape("M20,20 Q24,24 26,21 Q28,27 30,21 Q33,24 36,20 Q28,17 20,20 Z", "#f7e2bf", 1.3),
        plain("M28,18 L28,13", "none", f'stroke="{INK}" stroke-width="1.5"'),
        plain("M28,2 Q35,10 31,14 Q28,17 25,14 Q21,10 28,2 Z", "#ffb030",
              f'stroke="#e0701a" stroke-width="1.2"'),
        plain("M28,7 Q31,11 29.5,13 Q28,14.5 26.5,13 Q25,11 28,7 Z", "#fff6a8"),
        plain("M23,24 L23,42", "none", 'stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.9"'),
        plain("M46,48 Q52,48 50,42", "none", f'stroke="{INK}" stroke-width="3.6" fill="none"'),
        plain("M46,48 Q52,48 50,42", "none", 'stroke="#f4c431" stroke-width="1.8" fill="none"'),
    ])


def icon_gem():
    return "".join([
        shape("M14,20 L22,10 L34,10 L42,20 L28,48 Z", "url(#gGem)"),
        plain("M14,20 L42,20 M22,10 L20,20 L28,48 L36,20 L34,10 M20,20 L28,10 L36,20", "none",
              'stroke="#1c4fa8" stroke-width="1.1" fill="none"'),
        shape("M14,20 L22,10 L34,10 L42,20 L28,48 Z", "none"),
        plain("M22,13 L26,13 L22,19 Z", "#ffffff", 'opacity="0.8"'),
        sparkle(44, 10, 5),
    ])


def icon_wand():
    return "".join([
        limb(12, 48, 34, 22, 3.6, "#3b2a4a"),
        limb(12, 48, 15, 44.5, 3.6, "#f4f0f8"),
        limb(31, 25.5, 34, 22, 3.6, "#f4f0f8"),
        f'<path d="{star(38, 17, 12, 5.2)}" fill="url(#gGold)" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>',
        sparkle(50, 30, 4), sparkle(22, 10, 3.4), sparkle(48, 6, 2.8),
    ])


def icon_cake():
    return "".join([
        ellipse(28, 47, 22, 5, "#f4f0f8"),
        shape("M10,26 L10,44 Q28,50 46,44 L46,26 Z", "#f7d39a"),
        plain("M10,35 Q28,41 46,35", "none", 'stroke="#e2436e" stroke-width="3"'),
        shape("M10,26 Q28,20 46,26 L46,30 Q42,34 40,30 Q36,36 33,30 Q28,35 24,30 Q20,36 17,30 Q13,34 10,30 Z",
              "#ffb7d2", 1.6),
        ellipse(28, 25, 18, 4.5, "#ffc8de", 1.6),
        circle(28, 18, 4.4, "#e8253f"),
        plain("M28,14 Q30,8 34,7", "none", f'stroke="{INK}" stroke-width="1.3" fill="none"'),
        circle(26.6, 16.8, 1.2, "#ffffff", 0),
        circle(17, 24, 1.3, "#7fd0f0", 0), circle(39, 24, 1.3, "#ffe46a", 0), circle(34, 27, 1.1, "#9fe08a", 0),
    ])


def icon_wood():
    out = []
    for (y, rot) in ((36, -8), (22, 10)):
        out.append(f'<g transform="rotate({rot} 28 {y})">')
        out.append(shape(f"M6,{y - 6} L50,{y - 6} L50,{y + 6} L6,{y + 6} Z", "url(#gWood)"))
        out.append(ellipse(50, y, 3, 6, "#e8b680", 1.6))
        out.append(plain(f"M10,{y - 2} Q24,{y - 4} 40,{y - 2} M12,{y + 2.5} Q28,{y + 1} 44,{y + 3}", "none",
                         'stroke="#8a5226" stroke-width="1" fill="none"'))
        out.append(circle(20, y + 1, 1.3, "#8a5226", 0))
        out.append("</g>")
    return "".join(out)


def icon_plate():
    return "".join([
        ellipse(28, 32, 24, 15, "#ffffff"),
        ellipse(28, 32, 20, 12, "none", 1.2, 'stroke-dasharray="3 2.2" style="stroke:#3f7fd0"'),
        ellipse(28, 33, 12, 7, "#eef3fa", 1.2),
        plain("M12,26 Q18,21 26,20", "none", 'stroke="#c6d6ee" stroke-width="2" fill="none" stroke-linecap="round"'),
    ])


def icon_sword():
    return "".join([
        '<g transform="rotate(45 28 28)">',
        shape("M25,4 L28,0 L31,4 L31,36 L25,36 Z", "url(#gSteel)"),
        plain("M28,3 L28,35", "none", 'stroke="#ffffff" stroke-width="1" opacity="0.9"'),
        shape("M16,36 L40,36 Q42,39 40,41 L16,41 Q14,39 16,36 Z", "url(#gGold)", 1.8),
        shape("M25.5,41 L30.5,41 L30.5,50 L25.5,50 Z", "#7b4526", 1.6),
        circle(28, 53, 3.2, "url(#gGold)", 1.6),
        circle(28, 38.5, 1.5, "#e2436e", 0.8),
        "</g>",
    ])


def icon_bomb():
    return "".join([
        circle(25, 33, 18, "url(#gBomb)"),
        shape("M31,13 L39,13 L40,20 L33,21 Z", "#5a5e68", 1.6),
        plain("M37,14 Q42,6 48,9", "none", f'stroke="{INK}" stroke-width="3.6" fill="none" stroke-linecap="round"'),
        plain("M37,14 Q42,6 48,9", "none", 'stroke="#c9a06a" stroke-width="1.8" fill="none" stroke-linecap="round"'),
        f'<path d="{star(49, 8, 7, 3, 8)}" fill="#ffd23a" stroke="#e8541a" stroke-width="1.2" stroke-linejoin="round"/>',
        circle(49, 8, 1.8, "#ffffff", 0),
        plain("M15,26 Q18,20 24,19", "none", 'stroke="#ffffff" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.55"'),
    ])


def icon_hand():
    return "".join([
        shape("M17,50 Q12,40 13,30 L13,25 Q13,21 16.5,21 Q20,21 20,25 L20,14 Q20,10 23.5,10 Q27,10 27,14 "
              "L27,10 Q27,6 30.5,6 Q34,6 34,10 L34,13 Q34,9.5 37.5,9.5 Q41,9.5 41,13.5 L41,30 "
              "Q44,24 47,24.5 Q50,25.5 48.5,29 Q44,38 40,44 Q37,50 33,50 Z", "url(#gSkin)"),
        plain("M20,25 L20,32 M27,14 L27,31 M34,13 L34,31", "none", f'stroke="{INK}" stroke-width="1.3" stroke-linecap="round"'),
        f'<ellipse cx="22" cy="40" rx="3" ry="2" fill="{CHEEK}" opacity="0.5"/>',
    ])


def icon_arrow(direction):
    d = "M28,6 L48,28 L37,28 L37,50 L19,50 L19,28 L8,28 Z"
    rot = 0 if direction == "up" else 180
    return (f'<g transform="rotate({rot} 28 28)">' + shape(d, "#5cc15a", 2.4)
            + plain("M28,11 L42,26 L35,26", "none", 'stroke="#c8f5b0" stroke-width="2.2" fill="none" stroke-linecap="round" stroke-linejoin="round"')
            + "</g>")


def icon_door(going_in):
    door = "".join([
        shape("M20,52 L20,18 Q20,6 32,6 Q44,6 44,18 L44,52 Z", "url(#gWood)"),
        shape("M24,52 L24,19 Q24,10 32,10 Q40,10 40,19 L40,52 Z", "#8a5226", 1.4),
        plain("M32,10 L32,52", "none", f'stroke="{INK}" stroke-width="1.1"'),
        circle(37, 33, 1.8, "url(#gGold)", 1),
    ])
    if going_in:
        arrow = shape("M2,26 L16,26 L16,19 L29,31 L16,43 L16,36 L2,36 Z", "#5cc15a", 2.2)
    else:
        arrow = shape("M30,26 L16,26 L16,19 L3,31 L16,43 L16,36 L30,36 Z", "#f3a33a", 2.2)
    return door + arrow


def icon_hide(going_in):
    """A hiding place: a bush she ducks behind (eyes peeping over it) or
    steps out of, so that it does not read as a door."""
    bush = "".join([
        shape("M6,50 Q4,38 13,34 Q12,24 22,23 Q27,14 36,19 Q46,17 47,28 Q55,32 52,42 Q54,50 48,50 Z",
              "#5cb85a", 2.2),
        plain("M14,44 Q18,38 23,42 M30,40 Q35,34 40,40", "none",
              f'stroke="{INK}" stroke-width="1.2" stroke-linecap="round" opacity="0.6"'),
    ])
    if going_in:
        eyes = (circle(24, 30, 4.2, "#ffffff", 1.4) + circle(34, 30, 4.2, "#ffffff", 1.4)
                + circle(25, 31, 1.9, INK, 0) + circle(35, 31, 1.9, INK, 0))
        arrow = shape("M29,2 L29,11 L24,11 L31,19 L38,11 L33,11 L33,2 Z", "#5cc15a", 1.8)
        return bush + eyes + arrow
    arrow = shape("M29,19 L29,10 L24,10 L31,2 L38,10 L33,10 L33,19 Z", "#f3a33a", 1.8)
    return bush + arrow


def icon_question():
    return (shape("M19,19 Q19,7 29,7 Q40,7 40,18 Q40,25 33,28 Q31,29 31,33 L31,36 L24,36 L24,32 "
                  "Q24,25 30,22 Q33,20.5 33,18 Q33,14 29,14 Q26,14 26,19 Z", "#7a6be0", 2.2)
            + circle(27.5, 45, 4.4, "#7a6be0", 2.2))


def icon_tap():
    """Generic 'look / use' button: a pointing finger with a little spark."""
    return "".join([
        sparkle(17, 12, 7),
        shape("M22,52 Q14,44 15,36 Q16,31 20,32 L24,35 L24,14 Q24,10 28,10 Q32,10 32,14 L32,27 "
              "Q33,24 36.5,24.5 Q40,25 40,29 Q41,27 44,27.5 Q47,28.5 46.5,32 L46,42 Q45,49 40,52 Z",
              "url(#gSkin)"),
        plain("M32,27 L32,34 M40,29 L40,35", "none", f'stroke="{INK}" stroke-width="1.3" stroke-linecap="round"'),
    ])


def icon_needle():
    """Level one's needle with its red thread, as the bar shows it."""
    return "".join([
        plain("M12,46 L44,10", "none", f'stroke="{INK}" stroke-width="6" stroke-linecap="round"'),
        plain("M12,46 L44,10", "none", 'stroke="#e9eef2" stroke-width="3.4" stroke-linecap="round"'),
        plain("M40,13 L42,11", "none", f'stroke="{INK}" stroke-width="1.4" stroke-linecap="round"'),
        plain("M41,12 Q52,20 42,30 Q30,42 40,48 Q46,51 50,44", "none",
              'stroke="#e8543f" stroke-width="2.6" fill="none" stroke-linecap="round"'),
    ])


ICONS = {
    "fishingrod": icon_fishingrod,
    "fish": icon_fish,
    "bronzekey": lambda: key_icon("url(#gBronze)", "ring"),
    "goldkey": lambda: key_icon("url(#gGold)", "clover"),
    "orange": icon_orange,
    "bucket": icon_bucket,
    "cheese": icon_cheese,
    "stool": icon_stool,
    "pumpkin": icon_pumpkin,
    "mouse": icon_mouse,
    "radish": icon_radish,
    "candle": icon_candle,
    "gem": icon_gem,
    "wand": icon_wand,
    "cake": icon_cake,
    "wood": icon_wood,
    "plate": icon_plate,
    "sword": icon_sword,
    "bomb": icon_bomb,
    "needle": icon_needle,
}


def way_shut():
    """The sign that her way ends here: a red ring with a bar (40 x 40)."""
    return "".join([
        '<circle cx="20" cy="20" r="16" fill="#fff8ea" stroke="#d8432f" stroke-width="3.6"/>',
        plain("M11,20 L29,20", "none", 'stroke="#d8432f" stroke-width="5" stroke-linecap="round"'),
    ])


def prop(name):
    """Inventory picture: the tool on a soft round shadow."""
    body = ('<circle cx="28" cy="28" r="26.5" fill="#fff6e0" opacity="0.72" stroke="#4a2a18" '
            'stroke-width="1.5" stroke-opacity="0.6"/>'
            '<ellipse cx="28" cy="48" rx="16" ry="3" fill="#4a2a18" opacity="0.15"/>'
            + f'<g transform="translate(28,28) scale(0.92) translate(-28,-28)">{ICONS[name]()}</g>')
    return svg(56, 56, body)


def badge(icon_svg, selected):
    parts = []
    if selected:
        parts.append('<circle cx="28" cy="28" r="28" fill="url(#gGlow)"/>')
    parts.append(circle(28, 28, 23.5, "url(#gBadgeSel)" if selected else "url(#gBadge)", 2.6))
    parts.append(f'<circle cx="28" cy="28" r="20" fill="none" stroke="{"#ffd24a" if selected else "#d9a85a"}" '
                 f'stroke-width="1.4" opacity="0.9"/>')
    parts.append(f'<g transform="translate(28,28) scale(0.66) translate(-28,-28)">{icon_svg}</g>')
    parts.append('<path d="M14,18 Q20,9 30,8" stroke="#ffffff" stroke-width="2.6" fill="none" '
                 'stroke-linecap="round" opacity="0.75"/>')
    return svg(56, 56, "".join(parts))


BUTTONS = {
    "up": lambda: icon_arrow("up"),
    "down": lambda: icon_arrow("down"),
    "in": lambda: icon_door(True),
    "out": lambda: icon_door(False),
    "hide": lambda: icon_hide(True),
    "unhide": lambda: icon_hide(False),
    "hand": icon_hand,
    "bucket_btn": icon_bucket,
    "bronzekey_btn": ICONS["bronzekey"],
    "goldkey_btn": ICONS["goldkey"],
    "orange_btn": icon_orange,
    "cheese_btn": icon_cheese,
    "wand_btn": icon_wand,
    "bomb_btn": icon_bomb,
    "gem_btn": icon_gem,
    "tap": icon_tap,
    "doubt": icon_question,
}


# ---------------------------------------------------------------------------

def write(name, text):
    path = os.path.join(OUT, name + ".svg")
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def write_anim(name, bodies, w=HERO_W, h=HERO_H):
    for i, b in enumerate(bodies, 1):
        write(f"{name}_{i}", b if b.startswith("<svg") else svg(w, h, b))


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    write_anim("velorine.walk", walk_frames("dress"))
    write_anim("velorine.idle", idle_frames("dress"))
    write_anim("velorine.climb", climb_frames("dress"))
    write_anim("soldier.walk", walk_frames("soldier"))
    write_anim("soldier.idle", idle_frames("soldier"))
    write_anim("soldier.climb", climb_frames("soldier"))
    write_anim("velorine.princess", princess_frames())
    write("velorine_fish", fish_frame())
    write_anim("mark", mark_frames())
    write_anim("effect1", magic_frames())
    write("wayshut", svg(40, 40, way_shut()))
    for name in ICONS:
        write("prop_" + name, prop(name))
    for name, icon in BUTTONS.items():
        write(name, badge(icon(), False))
        write(name + "_sel", badge(icon(), True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
