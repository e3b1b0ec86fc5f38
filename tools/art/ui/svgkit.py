"""Small drawing kit shared by the menu and screen pictures.

Everything returns SVG fragments as strings, so a picture is just a list of
calls joined together. Characters are drawn around their feet at (0, 0) and
about 120 units tall; callers place and scale them.
"""

OUT = "#5a3a22"  # the one outline colour of the whole game
SW = 3.0  # outline width at scale 1
EN = "DejaVu Sans"
CN = "WenQuanYi Micro Hei"
# for lines that mix both: Latin from DejaVu, Chinese falls through to WenQuanYi
MIX = "DejaVu Sans, WenQuanYi Micro Hei"

SKIN = "#fcd9b6"
CHEEK = "#f4a08a"
HAIR = "#a8502a"
TEAL = "#3aa39a"
TEAL_D = "#2c7f78"
APRON = "#fff8ea"
CREAM = "#fff4dc"
PAPER = "#f8e9c6"
PAPER_D = "#ecd3a0"
WOOD = "#c98a4b"
WOOD_D = "#a0642f"
GREEN = "#8cbf6a"
GREEN_D = "#5f9a4a"
RED = "#d9603f"
GOLD = "#f2b441"
SKY_T = "#8a6fb0"
SKY_B = "#f7b27a"


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg(w, h, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )


def lingrad(gid, c1, c2, x2=0, y2=1):
    return (
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
        f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/>'
        "</linearGradient>"
    )


def radgrad(gid, c1, c2, cx=0.4, cy=0.35):
    return (
        f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="0.7">'
        f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/>'
        "</radialGradient>"
    )


def st(sw=SW, fill="none", stroke=OUT, extra=""):
    return f'fill="{fill}" stroke="{stroke}" stroke-width="{sw:.2f}" stroke-linejoin="round" stroke-linecap="round" {extra}'


def g(body, x=0, y=0, s=1.0, flip=False, extra=""):
    sx = -s if flip else s
    return f'<g transform="translate({x:.1f},{y:.1f}) scale({sx:.3f},{s:.3f})" {extra}>{body}</g>'


def text(x, y, t, size, font=EN, fill=OUT, anchor="middle", weight="normal", stroke=None, sw=0, extra=""):
    s = ""
    if stroke:
        s = f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" paint-order="stroke"'
    return (
        f'<text x="{x:.1f}" y="{y:.1f}" font-family="{font}" font-size="{size}" '
        f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}" {s} {extra}>{esc(t)}</text>'
    )


def wrap_en(t, size, width, k=0.58):
    # DejaVu Sans runs at a bit over half its size per character.
    per = max(8, int(width / (size * k)))
    words, lines, cur = t.split(), [], ""
    for w in words:
        if cur and len(cur) + 1 + len(w) > per:
            lines.append(cur)
            cur = w
        else:
            cur = (cur + " " + w) if cur else w
    if cur:
        lines.append(cur)
    return lines


def wrap_cn(t, size, width):
    per = max(4, int(width / size))
    lines, cur = [], ""
    for ch in t:
        # keep closing punctuation on the line it closes
        if len(cur) >= per and ch not in "，。！？、；：）":
            lines.append(cur)
            cur = ""
        cur += ch
    if cur:
        lines.append(cur)
    return lines


# ---------------------------------------------------------------- characters

def _sw(s):
    return SW / s


def girl(x, y, s=1.0, flip=False, soldier=False):
    """Velorine: red-brown braid, teal dress, white apron."""
    w = _sw(s)
    b = []
    b.append(f'<ellipse cx="-9" cy="-3" rx="8" ry="4.5" {st(w, "#7a4a2a")}/>')
    b.append(f'<ellipse cx="9" cy="-3" rx="8" ry="4.5" {st(w, "#7a4a2a")}/>')
    b.append(f'<rect x="-10" y="-20" width="6" height="16" {st(w, SKIN)}/>')
    b.append(f'<rect x="4" y="-20" width="6" height="16" {st(w, SKIN)}/>')
    dress = TEAL if not soldier else "#9aa3ad"
    b.append(f'<path d="M-13,-76 Q0,-80 13,-76 L30,-20 Q0,-12 -30,-20 Z" {st(w, dress)}/>')
    b.append(f'<path d="M-13,-76 Q0,-80 13,-76 L17,-62 Q0,-58 -17,-62 Z" fill="#ffffff" opacity="0.18"/>')
    if not soldier:
        b.append(f'<path d="M-11,-62 L11,-62 L17,-26 Q0,-21 -17,-26 Z" {st(w*0.8, APRON)}/>')
        b.append(f'<path d="M-9,-62 L-12,-76 M9,-62 L12,-76" {st(w*0.8)}/>')
        b.append(f'<path d="M-8,-40 Q0,-37 8,-40" {st(w*0.6, "none", "#e3c9a4")}/>')
    else:
        b.append(f'<rect x="-15" y="-50" width="30" height="6" {st(w*0.8, "#7a4a2a")}/>')
    # arms
    b.append(f'<path d="M-13,-72 Q-24,-58 -22,-46" {st(w*2.4, "none", OUT)}/>')
    b.append(f'<path d="M-13,-72 Q-24,-58 -22,-46" {st(w*1.3, "none", dress)}/>')
    b.append(f'<circle cx="-22" cy="-44" r="4.5" {st(w*0.8, SKIN)}/>')
    b.append(f'<path d="M13,-72 Q24,-58 22,-46" {st(w*2.4, "none", OUT)}/>')
    b.append(f'<path d="M13,-72 Q24,-58 22,-46" {st(w*1.3, "none", dress)}/>')
    b.append(f'<circle cx="22" cy="-44" r="4.5" {st(w*0.8, SKIN)}/>')
    # head, then the braid falling over the front shoulder
    b.append(f'<circle cx="0" cy="-98" r="21" {st(w, SKIN)}/>')
    if not soldier:
        for bx, by in [(15, -82), (17, -72), (18, -62), (18, -52)]:
            b.append(f'<ellipse cx="{bx}" cy="{by}" rx="6.5" ry="6.5" {st(w, HAIR)}/>')
        b.append(f'<path d="M18,-46 l6,8 l-12,0 z" {st(w*0.8, TEAL)}/>')
    if soldier:
        b.append(f'<path d="M-23,-100 Q-22,-126 0,-127 Q22,-126 23,-100 Z" {st(w, "#b8c0c8")}/>')
        b.append(f'<path d="M0,-127 q4,-10 12,-12" {st(w*1.2, "none", RED)}/>')
    else:
        b.append(f'<path d="M-22,-96 Q-24,-124 0,-121 Q24,-124 22,-94 Q14,-110 4,-108 Q-8,-112 -22,-96 Z" {st(w, HAIR)}/>')
        b.append(f'<path d="M-6,-116 q6,-4 14,0" {st(w*0.6, "none", "#d27a4c")}/>')
    b.append(f'<circle cx="-7" cy="-97" r="2.6" fill="{OUT}"/><circle cx="7" cy="-97" r="2.6" fill="{OUT}"/>')
    b.append(f'<circle cx="-6" cy="-98" r="0.9" fill="#fff"/><circle cx="8" cy="-98" r="0.9" fill="#fff"/>')
    b.append(f'<ellipse cx="-12" cy="-90" rx="4" ry="2.5" fill="{CHEEK}" opacity="0.8"/>')
    b.append(f'<ellipse cx="12" cy="-90" rx="4" ry="2.5" fill="{CHEEK}" opacity="0.8"/>')
    b.append(f'<path d="M-5,-88 Q0,-84 5,-88" {st(w*0.7)}/>')
    return g("".join(b), x, y, s, flip)


def lady(x, y, s=1.0, flip=False, dress="#d9603f", hair="#e8b84a", bun=False, angry=False, tall=1.0):
    """A stepsister (or with bun=True the stepmother)."""
    w = _sw(s)
    b = []
    top = -80 * tall
    b.append(f'<path d="M-12,{top:.0f} Q0,{top-4:.0f} 12,{top:.0f} L34,-6 Q0,2 -34,-6 Z" {st(w, dress)}/>')
    b.append(f'<path d="M-12,{top:.0f} Q0,{top-4:.0f} 12,{top:.0f} L16,{top+16:.0f} Q0,{top+20:.0f} -16,{top+16:.0f} Z" fill="#fff" opacity="0.2"/>')
    b.append(f'<path d="M-30,-14 Q0,-6 30,-14" {st(w*0.7, "none", "#ffffff")} opacity="0.6"/>')
    b.append(f'<path d="M-12,{top+4:.0f} Q-24,{top+20:.0f} -20,{top+34:.0f}" {st(w*2.2)}/>')
    b.append(f'<path d="M-12,{top+4:.0f} Q-24,{top+20:.0f} -20,{top+34:.0f}" {st(w*1.2, "none", dress)}/>')
    b.append(f'<circle cx="-20" cy="{top+36:.0f}" r="4" {st(w*0.8, SKIN)}/>')
    hy = top - 20
    b.append(f'<circle cx="0" cy="{hy:.0f}" r="19" {st(w, SKIN)}/>')
    if bun:
        b.append(f'<circle cx="0" cy="{hy-26:.0f}" r="12" {st(w, hair)}/>')
    b.append(f'<path d="M-20,{hy+4:.0f} Q-22,{hy-24:.0f} 0,{hy-22:.0f} Q22,{hy-24:.0f} 20,{hy+4:.0f} Q16,{hy-10:.0f} 0,{hy-9:.0f} Q-16,{hy-10:.0f} -20,{hy+4:.0f} Z" {st(w, hair)}/>')
    if not bun:
        b.append(f'<path d="M-20,{hy:.0f} q-8,14 -2,26 M20,{hy:.0f} q8,14 2,26" {st(w*2.5, "none", hair)}/>')
    if angry:
        b.append(f'<path d="M-11,{hy-6:.0f} l7,3 M11,{hy-6:.0f} l-7,3" {st(w*0.8)}/>')
    b.append(f'<circle cx="-6" cy="{hy:.0f}" r="2.3" fill="{OUT}"/><circle cx="6" cy="{hy:.0f}" r="2.3" fill="{OUT}"/>')
    b.append(f'<path d="M-4,{hy+9:.0f} Q0,{hy+6 if angry else hy+12:.0f} 4,{hy+9:.0f}" {st(w*0.7)}/>')
    b.append(f'<ellipse cx="-11" cy="{hy+7:.0f}" rx="3.5" ry="2" fill="{CHEEK}"/><ellipse cx="11" cy="{hy+7:.0f}" rx="3.5" ry="2" fill="{CHEEK}"/>')
    return g("".join(b), x, y, s, flip)


def cat(x, y, s=1.0, flip=False, sleeping=False, color="#e9a35a"):
    w = _sw(s)
    b = []
    b.append(f'<path d="M22,-10 Q40,-14 38,-34" {st(w*2.6)}/><path d="M22,-10 Q40,-14 38,-34" {st(w*1.4, "none", color)}/>')
    b.append(f'<ellipse cx="4" cy="-14" rx="22" ry="14" {st(w, color)}/>')
    hx, hy = (-18, -12) if sleeping else (-16, -32)
    b.append(f'<path d="M{hx-11},{hy-6} l2,-14 l9,8 z M{hx+11},{hy-6} l-2,-14 l-9,8 z" {st(w, color)}/>')
    b.append(f'<circle cx="{hx}" cy="{hy}" r="13" {st(w, color)}/>')
    if sleeping:
        b.append(f'<path d="M{hx-8},{hy} q3,2 6,0 M{hx+2},{hy} q3,2 6,0" {st(w*0.7)}/>')
    else:
        b.append(f'<circle cx="{hx-5}" cy="{hy-1}" r="2" fill="{OUT}"/><circle cx="{hx+5}" cy="{hy-1}" r="2" fill="{OUT}"/>')
    b.append(f'<path d="M{hx-2},{hy+5} l2,2 l2,-2" {st(w*0.6)}/>')
    b.append(f'<path d="M-4,-22 l4,6 M6,-24 l2,7" {st(w*0.6, "none", "#b8733a")}/>')
    return g("".join(b), x, y, s, flip)


def chick(x, y, s=1.0, flip=False):
    w = _sw(s)
    b = [f'<ellipse cx="0" cy="-14" rx="14" ry="13" {st(w, "#ffd84d")}/>',
         f'<circle cx="-8" cy="-28" r="9" {st(w, "#ffd84d")}/>',
         f'<path d="M-17,-28 l-6,2 l6,3 z" {st(w*0.7, "#f08a2a")}/>',
         f'<circle cx="-10" cy="-30" r="1.8" fill="{OUT}"/>',
         f'<path d="M4,-16 q6,-6 10,2" {st(w*0.7)}/>',
         f'<path d="M-4,-1 v4 M4,-1 v4" {st(w*0.8, "none", "#f08a2a")}/>']
    return g("".join(b), x, y, s, flip)


def mouse(x, y, s=1.0, flip=False):
    w = _sw(s)
    b = [f'<path d="M14,-6 Q30,-4 32,-16" {st(w*0.9)}/>',
         f'<ellipse cx="0" cy="-9" rx="16" ry="10" {st(w, "#b7a9a0")}/>',
         f'<circle cx="-10" cy="-20" r="6" {st(w, "#d9c7c0")}/>',
         f'<path d="M-16,-9 l-8,3 l7,3" {st(w*0.8, "#b7a9a0")}/>',
         f'<circle cx="-24" cy="-6" r="1.8" fill="#e27d8a"/>',
         f'<circle cx="-13" cy="-10" r="1.8" fill="{OUT}"/>']
    return g("".join(b), x, y, s, flip)


def bird(x, y, s=1.0, flip=False, color="#6cb4e4"):
    w = _sw(s)
    b = [f'<ellipse cx="0" cy="-10" rx="13" ry="10" {st(w, color)}/>',
         f'<path d="M8,-12 l14,-6 l-4,10 z" {st(w*0.8, color)}/>',
         f'<circle cx="-9" cy="-18" r="7" {st(w, color)}/>',
         f'<path d="M-16,-19 l-6,2 l6,2 z" {st(w*0.7, GOLD)}/>',
         f'<circle cx="-10" cy="-20" r="1.6" fill="{OUT}"/>',
         f'<path d="M-2,-10 q5,4 10,0" {st(w*0.7)}/>']
    return g("".join(b), x, y, s, flip)


def ghost(x, y, s=1.0, flip=False):
    w = _sw(s)
    b = [f'<path d="M-26,0 L-26,-50 Q-26,-82 0,-82 Q26,-82 26,-50 L26,0 L17,-8 L9,0 L0,-8 L-9,0 L-17,-8 Z" {st(w, "#eef1ff")} opacity="0.95"/>',
         f'<ellipse cx="-9" cy="-52" rx="4" ry="6" fill="{OUT}"/><ellipse cx="9" cy="-52" rx="4" ry="6" fill="{OUT}"/>',
         f'<ellipse cx="0" cy="-36" rx="6" ry="5" fill="{OUT}"/>',
         f'<path d="M-26,-40 q-14,4 -16,-8 M26,-40 q14,4 16,-8" {st(w)}/>']
    return g("".join(b), x, y, s, flip)


def soldier(x, y, s=1.0, flip=False):
    w = _sw(s)
    b = [f'<rect x="-11" y="-22" width="8" height="20" {st(w, "#3c4a78")}/>',
         f'<rect x="3" y="-22" width="8" height="20" {st(w, "#3c4a78")}/>',
         f'<rect x="-16" y="-74" width="32" height="54" rx="6" {st(w, "#c8453a")}/>',
         f'<path d="M-16,-50 h32" {st(w*0.8)}/><circle cx="0" cy="-62" r="2.5" fill="{GOLD}"/>',
         f'<circle cx="0" cy="-90" r="16" {st(w, SKIN)}/>',
         f'<rect x="-14" y="-128" width="28" height="30" rx="6" {st(w, "#2d2b3a")}/>',
         f'<circle cx="-5" cy="-89" r="2" fill="{OUT}"/><circle cx="5" cy="-89" r="2" fill="{OUT}"/>',
         f'<path d="M22,-4 L22,-120" {st(w*1.2, "none", WOOD_D)}/><path d="M18,-120 l4,-14 l4,14 z" {st(w*0.8, "#c9ccd4")}/>']
    return g("".join(b), x, y, s, flip)


def prince(x, y, s=1.0, flip=False):
    w = _sw(s)
    b = [f'<rect x="-11" y="-26" width="8" height="24" {st(w, "#f3f0e8")}/>',
         f'<rect x="3" y="-26" width="8" height="24" {st(w, "#f3f0e8")}/>',
         f'<path d="M-18,-76 L18,-76 L20,-24 L-20,-24 Z" {st(w, "#4f6fc2")}/>',
         f'<path d="M-18,-76 Q-34,-40 -26,-12 L-18,-24 Z" {st(w, RED)}/>',
         f'<path d="M0,-76 V-26" {st(w*0.6, "none", GOLD)}/>',
         f'<circle cx="0" cy="-94" r="17" {st(w, SKIN)}/>',
         f'<path d="M-17,-96 Q-16,-116 0,-114 Q16,-116 17,-96 Q8,-106 -17,-96 Z" {st(w, "#e8c25a")}/>',
         f'<path d="M-11,-110 l4,-14 l7,8 l7,-8 l4,14 z" {st(w*0.8, GOLD)}/>',
         f'<circle cx="-6" cy="-93" r="2" fill="{OUT}"/><circle cx="6" cy="-93" r="2" fill="{OUT}"/>',
         f'<path d="M-4,-85 Q0,-82 4,-85" {st(w*0.7)}/>']
    return g("".join(b), x, y, s, flip)


def baker(x, y, s=1.0, flip=False):
    w = _sw(s)
    b = [f'<rect x="-12" y="-22" width="9" height="20" {st(w, "#6a5444")}/>',
         f'<rect x="3" y="-22" width="9" height="20" {st(w, "#6a5444")}/>',
         f'<ellipse cx="0" cy="-50" rx="26" ry="32" {st(w, "#f8f6f0")}/>',
         f'<circle cx="0" cy="-92" r="18" {st(w, SKIN)}/>',
         f'<path d="M-14,-104 Q-22,-128 -6,-124 Q0,-136 8,-124 Q22,-128 14,-104 Z" {st(w, "#ffffff")}/>',
         f'<path d="M-8,-84 q8,6 16,0" {st(w*1.2, "none", "#7a4a2a")}/>',
         f'<circle cx="-6" cy="-93" r="2" fill="{OUT}"/><circle cx="6" cy="-93" r="2" fill="{OUT}"/>',
         f'<path d="M-26,-50 q-12,10 -4,22" {st(w)}/>']
    return g("".join(b), x, y, s, flip)


def dragon(x, y, s=1.0, flip=False):
    w = _sw(s)
    c, c2 = "#7cbf6e", "#f5d77a"
    b = [f'<path d="M40,-20 Q80,-20 90,-50 Q80,-34 60,-36" {st(w, c)}/>',
         f'<path d="M-10,-60 Q-30,-120 20,-110 Q0,-90 10,-66 Z" {st(w, "#9fd08f")}/>',
         f'<path d="M10,-60 Q40,-130 70,-96 Q40,-90 30,-62 Z" {st(w, "#9fd08f")}/>',
         f'<ellipse cx="10" cy="-34" rx="42" ry="30" {st(w, c)}/>',
         f'<ellipse cx="4" cy="-26" rx="24" ry="18" {st(w*0.8, c2)}/>',
         f'<path d="M-24,-50 Q-44,-78 -46,-96" {st(w*5)}/><path d="M-24,-50 Q-44,-78 -46,-96" {st(w*3.4, "none", c)}/>',
         f'<ellipse cx="-52" cy="-104" rx="22" ry="16" {st(w, c)}/>',
         f'<path d="M-48,-118 l-4,-12 l10,8 M-38,-114 l4,-12 l4,12" {st(w, c2)}/>',
         f'<circle cx="-56" cy="-108" r="3" fill="{OUT}"/>',
         f'<path d="M-72,-100 q6,4 12,2" {st(w*0.8)}/>',
         f'<path d="M-10,-6 v6 M26,-6 v6" {st(w*2)}/>']
    return g("".join(b), x, y, s, flip)


# ---------------------------------------------------------------- scenery

def tree(x, y, s=1.0, color=GREEN):
    w = _sw(s)
    b = [f'<path d="M-6,0 L-4,-40 L4,-40 L6,0 Z" {st(w, WOOD_D)}/>',
         f'<circle cx="0" cy="-58" r="26" {st(w, color)}/>',
         f'<circle cx="-18" cy="-44" r="16" {st(w, color)}/>',
         f'<circle cx="18" cy="-44" r="16" {st(w, color)}/>',
         f'<circle cx="-6" cy="-66" r="9" fill="#ffffff" opacity="0.18"/>']
    return g("".join(b), x, y, s)


def house(x, y, s=1.0, wall="#f3d6a4", roof="#c9563a", door=WOOD_D, lit=False):
    w = _sw(s)
    win = "#ffe38a" if lit else "#bfe3f0"
    b = [f'<rect x="-50" y="-70" width="100" height="70" {st(w, wall)}/>',
         f'<path d="M-62,-68 L0,-120 L62,-68 Z" {st(w, roof)}/>',
         f'<rect x="26" y="-124" width="12" height="30" {st(w, "#b9826a")}/>',
         f'<path d="M-10,0 V-36 Q0,-46 10,-36 V0" {st(w, door)}/>',
         f'<rect x="-40" y="-54" width="20" height="20" rx="3" {st(w, win)}/>',
         f'<rect x="20" y="-54" width="20" height="20" rx="3" {st(w, win)}/>',
         f'<path d="M-30,-54 v20 M-40,-44 h20 M30,-54 v20 M20,-44 h20" {st(w*0.6)}/>']
    return g("".join(b), x, y, s)


def castle(x, y, s=1.0, lit=True):
    w = _sw(s)
    wall, roof = "#e6dcf0", "#7d6cc0"
    win = "#ffe38a" if lit else "#bfe3f0"
    b = []
    for tx in (-70, 70):
        b.append(f'<rect x="{tx-18}" y="-130" width="36" height="130" {st(w, wall)}/>')
        b.append(f'<path d="M{tx-24},-128 L{tx},-180 L{tx+24},-128 Z" {st(w, roof)}/>')
        b.append(f'<path d="M{tx},-180 v-14 l12,5 l-12,5" {st(w*0.8, RED)}/>')
        b.append(f'<rect x="{tx-6}" y="-108" width="12" height="18" rx="6" {st(w*0.8, win)}/>')
    b.append(f'<rect x="-52" y="-96" width="104" height="96" {st(w, wall)}/>')
    b.append(''.join(f'<rect x="{bx}" y="-108" width="14" height="14" {st(w, wall)}/>' for bx in (-52, -26, 0, 26)))
    b.append(f'<rect x="-22" y="-190" width="44" height="100" {st(w, wall)}/>')
    b.append(f'<path d="M-28,-188 L0,-250 L28,-188 Z" {st(w, roof)}/>')
    b.append(f'<path d="M0,-250 v-16 l14,6 l-14,6" {st(w*0.8, GOLD)}/>')
    b.append(f'<rect x="-8" y="-168" width="16" height="22" rx="8" {st(w*0.8, win)}/>')
    b.append(f'<path d="M-18,0 V-40 Q0,-60 18,-40 V0 Z" {st(w, "#8a5a3a")}/>')
    b.append(f'<rect x="-40" y="-70" width="14" height="18" rx="7" {st(w*0.8, win)}/><rect x="26" y="-70" width="14" height="18" rx="7" {st(w*0.8, win)}/>')
    return g("".join(b), x, y, s)


def windmill(x, y, s=1.0):
    w = _sw(s)
    b = [f'<path d="M-22,0 L-14,-90 L14,-90 L22,0 Z" {st(w, "#f0e0c0")}/>',
         f'<path d="M-18,-88 L0,-112 L18,-88 Z" {st(w, RED)}/>',
         f'<path d="M-7,0 V-20 Q0,-28 7,-20 V0" {st(w, WOOD_D)}/>']
    for a in (20, 110, 200, 290):
        b.append(f'<g transform="translate(0,-92) rotate({a})"><path d="M0,0 L6,-62 L-10,-62 L-4,0 Z" {st(w*0.8, CREAM)}/>'
                 f'<path d="M2,-14 L-3,-58 M-7,-30 L5,-30 M-8,-46 L6,-46" {st(w*0.5)}/></g>')
    b.append(f'<circle cx="0" cy="-92" r="6" {st(w, WOOD)}/>')
    return g("".join(b), x, y, s)


def padlock(x, y, s=1.0):
    w = _sw(s)
    b = [f'<path d="M-16,-30 V-44 Q-16,-62 0,-62 Q16,-62 16,-44 V-30" {st(w*2.6)}/>',
         f'<path d="M-16,-30 V-44 Q-16,-62 0,-62 Q16,-62 16,-44 V-30" {st(w*1.4, "none", "#c9ccd4")}/>',
         f'<rect x="-24" y="-34" width="48" height="38" rx="7" {st(w, GOLD)}/>',
         f'<rect x="-20" y="-30" width="40" height="8" rx="4" fill="#fff" opacity="0.35"/>',
         f'<circle cx="0" cy="-17" r="5" fill="{OUT}"/><path d="M0,-16 v10" {st(w*1.3)}/>']
    return g("".join(b), x, y, s)


def star(cx, cy, r, fill=GOLD, sw=2.0):
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{cx + rr*math.cos(a):.1f},{cy + rr*math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" {st(sw, fill)}/>'


def board_wood(w, h, gid="wd", inset=18):
    """A wooden frame with a parchment inside, filling w x h."""
    d = lingrad(gid + "w", "#d99a58", "#a86a34") + lingrad(gid + "p", "#fff6e0", "#f3ddb0")
    b = [f'<rect x="4" y="6" width="{w-8}" height="{h-8}" rx="26" fill="#000" opacity="0.18"/>',
         f'<rect x="2" y="2" width="{w-8}" height="{h-10}" rx="26" fill="url(#{gid}w)" {st(SW+0.5)}/>',
         f'<path d="M20,{h*0.35:.0f} h{w*0.25:.0f} M{w*0.6:.0f},{h-30} h{w*0.3:.0f} M30,{h-22} h60" {st(1.6, "none", "#8c5527")} opacity="0.5"/>',
         f'<rect x="{inset}" y="{inset}" width="{w-8-2*inset+4}" height="{h-10-2*inset+4}" rx="16" fill="url(#{gid}p)" {st(2.2)}/>']
    for cx, cy in ((12, 12), (w - 18, 12), (12, h - 20), (w - 18, h - 20)):
        b.append(f'<circle cx="{cx}" cy="{cy}" r="4" {st(1.5, GOLD)}/>')
    return d, "".join(b)


def ribbon(cx, cy, w, label, size=28, font=EN, fill=RED):
    b = [f'<path d="M{cx-w/2-26},{cy-12} l18,0 l0,34 l-18,0 l10,-17 z" {st(2.4, "#b24a30")}/>',
         f'<path d="M{cx+w/2+26},{cy-12} l-18,0 l0,34 l18,0 l-10,-17 z" {st(2.4, "#b24a30")}/>',
         f'<path d="M{cx-w/2},{cy-22} Q{cx},{cy-32} {cx+w/2},{cy-22} L{cx+w/2},{cy+14} Q{cx},{cy+4} {cx-w/2},{cy+14} Z" {st(2.6, fill)}/>',
         text(cx, cy + size * 0.3 - 6, label, size, font, "#fff8ea", weight="bold", stroke=OUT, sw=3)]
    return "".join(b)
