#!/usr/bin/env python3
"""Writes the SVG sources of the menus and screens.

Run from anywhere: python3 tools/art/ui/make_ui.py
Frames of the sheet "ui/uires.plist" go to assets/art/sheets/ui/uires/,
whole pictures to assets/art/pictures/ui/. The output is committed, so a
build needs only the rasteriser.
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: E402,F403
from scenes import scene  # noqa: E402
from texts import TITLES, STORIES, TIPS, GUIDES  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
FRAMES = os.path.join(ROOT, "assets", "art", "sheets", "ui", "uires")
PICS = os.path.join(ROOT, "assets", "art", "pictures", "ui")


def write(path, content):
    # a fill written before a style call wins over the style's own fill
    content = re.sub(r'fill="([^"]*)" fill="[^"]*"', r'fill="\1"', content)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def frame(name, content):
    write(os.path.join(FRAMES, name + ".svg"), content)


def picture(name, content):
    write(os.path.join(PICS, name + ".svg"), content)


def darker(hexc, k=0.82):
    r, gg, b = (int(hexc[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(min(255, int(v * k)) for v in (r, gg, b))


# ---------------------------------------------------------------- button icons
# Icons are drawn in a box of -50..50 and scaled to the button.

def icon_play():
    return f'<path d="M-16,-28 L30,0 L-16,28 Z" {st(5, CREAM)}/>'


def icon_speaker(on):
    b = f'<path d="M-34,-12 H-18 L2,-30 V30 L-18,12 H-34 Z" {st(5, CREAM)}/>'
    if on:
        b += f'<path d="M14,-14 Q22,0 14,14 M22,-26 Q38,0 22,26" {st(6, "none", CREAM)}/>'
        b += f'<path d="M14,-14 Q22,0 14,14 M22,-26 Q38,0 22,26" {st(2, "none", OUT)} opacity="0.35"/>'
    else:
        b += f'<path d="M14,-14 L38,14 M38,-14 L14,14" {st(11)}/><path d="M14,-14 L38,14 M38,-14 L14,14" {st(6, "none", "#e8503a")}/>'
    return b


def icon_back():
    return (f'<path d="M26,26 Q30,-14 -6,-14 H-12" {st(18)}/><path d="M26,26 Q30,-14 -6,-14 H-12" {st(10, "none", CREAM)}/>'
            f'<path d="M-8,-36 L-36,-14 L-8,8 Z" {st(5, CREAM)}/>')


def icon_replay():
    return (f'<path d="M24,-10 A27,27 0 1 0 22,16" {st(18)}/><path d="M24,-10 A27,27 0 1 0 22,16" {st(10, "none", CREAM)}/>'
            f'<path d="M36,-34 L36,2 L4,-8 Z" {st(5, CREAM)}/>')


def icon_menu():
    return "".join(f'<rect x="{x}" y="{y}" width="24" height="24" rx="5" {st(5, CREAM)}/>' for x in (-28, 4) for y in (-28, 4))


def icon_next():
    return (f'<path d="M-34,-26 L4,0 L-34,26 Z" {st(5, CREAM)}/><path d="M-2,-26 L36,0 L-2,26 Z" {st(5, CREAM)}/>')


def icon_close():
    return (f'<path d="M-22,-22 L22,22 M22,-22 L-22,22" {st(22)}/><path d="M-22,-22 L22,22 M22,-22 L-22,22" {st(12, "none", CREAM)}/>')


def icon_pause():
    return f'<rect x="-24" y="-28" width="16" height="56" rx="5" {st(5, CREAM)}/><rect x="8" y="-28" width="16" height="56" rx="5" {st(5, CREAM)}/>'


def icon_guide():
    # a little open book with a question mark: the walkthrough
    return (f'<path d="M0,-22 Q-18,-32 -38,-26 V26 Q-18,20 0,30 Q18,20 38,26 V-26 Q18,-32 0,-22 Z" {st(5, CREAM)}/>'
            f'<path d="M0,-22 V30" {st(4)}/>'
            + text(-18, 12, "?", 36, EN, RED, weight="bold") + text(19, 12, "?", 36, EN, RED, weight="bold"))


def icon_check():
    return f'<path d="M-26,0 L-8,18 L28,-20" {st(20)}/><path d="M-26,0 L-8,18 L28,-20" {st(11, "none", CREAM)}/>'


def round_button(size, color, icon, pressed, gid):
    r = size / 2
    c = darker(color) if pressed else color
    k = size / 100 * (0.86 if not pressed else 0.82)
    dy = 2 if pressed else 0
    defs = (f'<radialGradient id="{gid}" cx="0.35" cy="0.3" r="0.75">'
            f'<stop offset="0" stop-color="{darker(c, 1.18) if not pressed else c}"/>'
            f'<stop offset="1" stop-color="{c}"/></radialGradient>')
    b = [f'<circle cx="{r}" cy="{r + 1.5}" r="{r - 2}" fill="{darker(color, 0.6)}"/>',
         f'<circle cx="{r}" cy="{r - 0.5 + dy * 0.5}" r="{r - 3}" fill="url(#{gid})" {st(3)}/>',
         f'<circle cx="{r}" cy="{r}" r="{r - 8}" fill="none" stroke="#ffffff" stroke-width="1.6" opacity="{0.15 if pressed else 0.35}"/>']
    if not pressed:
        b.append(f'<ellipse cx="{r * 0.7}" cy="{r * 0.5}" rx="{r * 0.32}" ry="{r * 0.16}" fill="#ffffff" opacity="0.45" transform="rotate(-30 {r * 0.7} {r * 0.5})"/>')
    b.append(f'<g transform="translate({r},{r + dy}) scale({k:.3f})">{icon}</g>')
    return svg(size, size, "".join(b), defs)


def make_buttons():
    buttons = [
        ("btn_play", 120, "#6cbf4a", icon_play()),
        ("btn_sound_on", 64, "#f2a23a", icon_speaker(True)),
        ("btn_sound_off", 64, "#b9a08a", icon_speaker(False)),
        ("btn_psound_on", 76, "#f2a23a", icon_speaker(True)),
        ("btn_psound_off", 76, "#b9a08a", icon_speaker(False)),
        ("btn_back", 64, "#e8873a", icon_back()),
        ("btn_replay", 76, "#e8873a", icon_replay()),
        ("btn_menu", 76, "#3aa39a", icon_menu()),
        ("btn_next", 90, "#6cbf4a", icon_next()),
        ("btn_resume", 76, "#6cbf4a", icon_play()),
        ("btn_close", 52, "#d9603f", icon_close()),
        ("btn_pause", 54, "#3aa39a", icon_pause()),
        ("btn_guide", 54, "#f2b441", icon_guide()),
    ]
    for name, size, color, icon in buttons:
        frame(name, round_button(size, color, icon, False, "bg"))
        frame(name + "_sel", round_button(size, color, icon, True, "bg"))

    # the "ok" of the story pages: a wide pill with a tick
    for pressed in (False, True):
        c = darker("#6cbf4a") if pressed else "#6cbf4a"
        dy = 2 if pressed else 0
        defs = lingrad("okg", darker(c, 1.15), c)
        b = (f'<rect x="3" y="5" width="114" height="56" rx="28" fill="{darker("#6cbf4a", 0.6)}"/>'
             f'<rect x="3" y="{2 + dy}" width="114" height="55" rx="27" fill="url(#okg)" {st(3)}/>'
             + ('' if pressed else '<rect x="18" y="8" width="60" height="10" rx="5" fill="#fff" opacity="0.4"/>')
             + f'<g transform="translate(60,{31 + dy}) scale(0.62)">{icon_check()}</g>')
        frame("btn_ok" + ("_sel" if pressed else ""), svg(120, 64, b, defs))

    # the page-turn arrow points right; the book mirrors it for the left one
    for pressed in (False, True):
        c = darker(GOLD) if pressed else GOLD
        dy = 2 if pressed else 0
        defs = lingrad("arg", darker(c, 1.12), darker(c, 0.9))
        path = "M6,26 H30 V6 L58,42 L30,78 V58 H6 Z"
        b = (f'<path d="{path}" transform="translate(0,3)" fill="{darker(GOLD, 0.6)}"/>'
             f'<path d="{path}" transform="translate(0,{dy})" fill="url(#arg)" {st(3.2)}/>'
             + ('' if pressed else '<path d="M10,31 H32 V18 L46,36" fill="none" stroke="#fff" stroke-width="3" opacity="0.5" stroke-linecap="round"/>'))
        frame("arrow" + ("_sel" if pressed else ""), svg(62, 84, b, defs))

    # speed buttons: a wooden tag with the fast-forward mark and the factor,
    # so that it reads as the game's pace, not as a way past the level
    for n in (1, 2, 4):
        for pressed in (False, True):
            c = darker(WOOD) if pressed else WOOD
            dy = 2 if pressed else 0
            defs = lingrad("fdg", darker(c, 1.15), darker(c, 0.9))
            chev = "".join(f'<path d="M{10 + i * 13},{15 + dy} l14,9.5 l-14,9.5 Z" {st(2.2, CREAM, OUT)}/>' for i in range(2))
            b = (f'<rect x="3" y="5" width="66" height="44" rx="14" fill="{darker(WOOD, 0.6)}"/>'
                 f'<rect x="3" y="{2 + dy}" width="66" height="43" rx="14" fill="url(#fdg)" {st(3)}/>'
                 + chev + text(53, 33 + dy, f"×{n}", 17, EN, CREAM, weight="bold", stroke=OUT, sw=3))
            frame(f"fold{n}" + ("_sel" if pressed else ""), svg(72, 52, b, defs))


# ---------------------------------------------------------------- start screen

def start_bkg():
    defs = (lingrad("sky", "#6b5aa6", "#f7b27a") + lingrad("hillf", "#a3cf7a", "#6f9f52")
            + lingrad("hillb", "#9b8ac0", "#c7a6c4") + radgrad("sun", "#fff3b0", "#f7b27a"))
    b = ['<rect width="800" height="480" fill="url(#sky)"/>',
         '<circle cx="690" cy="300" r="110" fill="url(#sun)" opacity="0.8"/>',
         '<circle cx="690" cy="300" r="42" fill="#ffe9a0" opacity="0.9"/>']
    b += [star(x, y, r, "#fff6c0", 1.2) for x, y, r in ((60, 40, 6), (150, 90, 4), (250, 30, 5), (520, 50, 4), (700, 40, 6), (760, 120, 4), (420, 110, 3))]
    b.append(f'<path d="M120,110 q20,-24 44,-8 q20,-18 40,4 q18,0 14,16 h-104 q-10,-12 6,-12 z" fill="#f5d7e6" {st(2)} opacity="0.9"/>')
    b.append(f'<path d="M560,150 q16,-20 36,-6 q16,-14 32,4 q14,0 12,12 h-84 q-8,-10 4,-10 z" fill="#f5d7e6" {st(2)} opacity="0.9"/>')
    b.append(f'<path d="M0,330 Q160,250 330,300 Q520,240 800,290 V480 H0 Z" fill="url(#hillb)" {st(SW)}/>')
    b.append(castle(690, 304, 0.55))
    b.append(f'<path d="M0,380 Q200,330 420,372 Q620,330 800,360 V480 H0 Z" fill="url(#hillf)" {st(SW)}/>')
    b.append(house(150, 392, 0.9, lit=True))
    b.append(tree(60, 410, 1.0))
    b.append(tree(250, 400, 0.8, "#7fb562"))
    b.append(tree(600, 404, 0.95))
    b.append(f'<path d="M160,392 Q260,430 380,420 Q520,410 600,440" {st(14, "none", "#e9cf98")}/><path d="M160,392 Q260,430 380,420 Q520,410 600,440" {st(10, "none", "#f6e2b6")}/>')
    b.append(f'<path d="M0,440 Q200,420 420,450 Q640,430 800,446 V480 H0 Z" fill="#5f9a4a" {st(SW)}/>')
    for x, c in ((300, "#f48aa8"), (330, "#ffd84d"), (470, "#ffffff"), (500, "#f48aa8"), (690, "#ffd84d")):
        b.append(f'<circle cx="{x}" cy="{452 + (x % 7)}" r="5" {st(1.6, c)}/>')
    b.append(girl(230, 440, 0.75))
    b.append(cat(275, 446, 0.55, flip=True))
    # a warm vignette frames the page like a book illustration
    defs += ('<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0.7" stop-color="#3a2040" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#3a2040" stop-opacity="0.35"/></radialGradient>')
    b.append('<rect width="800" height="480" fill="url(#vig)"/>')
    picture("start_bkg", svg(800, 480, "".join(b), defs))


def title(name, word, font, size, w, h, sub, subfont):
    defs = lingrad("tfill", "#ffe38a", "#f29a3a")
    b = [f'<path d="M{w*0.12},{h*0.78} Q{w/2},{h*0.98} {w*0.88},{h*0.78}" {st(6, "none", "#ffffff")} opacity="0.55"/>',
         text(w / 2, h * 0.62 + 4, word, size, font, "#000", weight="bold", extra='opacity="0.2"'),
         text(w / 2, h * 0.62, word, size, font, "url(#tfill)", weight="bold", stroke=OUT, sw=9),
         text(w / 2, h * 0.62, word, size, font, "none", weight="bold", stroke="#fff6d8", sw=2, extra='opacity="0.6"'),
         star(w * 0.08, h * 0.3, 14), star(w * 0.93, h * 0.22, 11), star(w * 0.86, h * 0.75, 8),
         text(w / 2, h * 0.93, sub, 20, subfont, "#fff6e0", weight="bold", stroke=OUT, sw=4)]
    picture(name, svg(w, h, "".join(b), defs))


# ---------------------------------------------------------------- level book

PAGE_W, PAGE_H = 276, 360


def select_bkg():
    defs = lingrad("tbl", "#b07540", "#8a5530") + lingrad("cov", "#3f9c93", "#2a6f69") + radgrad("lamp", "#fff0c8", "#b07540", 0.5, 0.3)
    b = ['<rect width="800" height="480" fill="url(#tbl)"/>',
         '<ellipse cx="400" cy="200" rx="460" ry="300" fill="url(#lamp)" opacity="0.55"/>']
    b += [f'<path d="M0,{y} Q400,{y + 14} 800,{y - 6}" {st(2, "none", "#7a4624")} opacity="0.35"/>' for y in range(30, 480, 52)]
    b.append('<rect x="112" y="43" width="584" height="400" rx="18" fill="#000" opacity="0.25"/>')
    b.append(f'<rect x="104" y="35" width="592" height="400" rx="18" fill="url(#cov)" {st(SW + 0.5)}/>')
    b.append(f'<rect x="113" y="44" width="574" height="382" rx="12" fill="none" stroke="{GOLD}" stroke-width="2.5" stroke-dasharray="10 6"/>')
    # the edges of the pages below the open ones (they stand on the spine,
    # 276 x 360 from y 69 up, so from 51 to 411 in picture rows)
    for i in (4, 3, 2, 1):
        b.append(f'<rect x="{124 - 2.5 * i}" y="{51 + 1.5 * i}" width="{276 + 2.5 * i}" height="360" rx="5" {st(1.6, "#efdcb2")}/>')
        b.append(f'<rect x="400" y="{51 + 1.5 * i}" width="{276 + 2.5 * i}" height="360" rx="5" {st(1.6, "#efdcb2")}/>')
    b.append(f'<path d="M400,40 V430" {st(5, "none", "#2a6f69")}/>')
    b.append(f'<path d="M384,432 v34 l8,-8 l8,8 v-34 z" {st(2, RED)}/>')
    b += [f'<circle cx="{x}" cy="{y}" r="7" {st(2, GOLD)}/>' for x, y in ((114, 45), (686, 45), (114, 425), (686, 425))]
    picture("select_bkg", svg(800, 480, "".join(b), defs))


def page():
    w, h = PAGE_W, PAGE_H
    defs = lingrad("pg", "#fffaf0", "#f6e4bd")
    b = [f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="5" fill="url(#pg)" {st(2.5)}/>',
         f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="8" fill="none" stroke="{PAPER_D}" stroke-width="2"/>',
         f'<path d="M12,{h - 70} H{w - 12}" stroke="{PAPER_D}" stroke-width="1.5" stroke-dasharray="4 4"/>']
    for cx, cy, rot in ((22, 22, 0), (w - 22, 22, 90), (w - 22, h - 22, 180), (22, h - 22, 270)):
        b.append(f'<g transform="translate({cx},{cy}) rotate({rot})"><path d="M-6,14 Q-6,-6 14,-6" {st(2, "none", "#d2a868")}/><circle cx="0" cy="0" r="3" fill="#d2a868"/></g>')
    b.append(f'<path d="M{w / 2 - 30},{h - 58} q15,-8 30,0 q15,8 30,0" {st(2, "none", "#d2a868")}/>')
    picture("page", svg(w, h, "".join(b), defs))


LB_W, LB_H = 236, 250


def level_button(n, locked):
    w, h = LB_W, LB_H
    d, sc = scene(n, f"s{n}")
    defs = d + '<clipPath id="vc"><rect x="14" y="14" width="208" height="180" rx="14"/></clipPath>'
    if locked:
        defs += ('<filter id="grey"><feColorMatrix type="saturate" values="0.15"/></filter>')
    grey = 'filter="url(#grey)"' if locked else ""
    b = [f'<rect x="5" y="8" width="{w - 8}" height="{h - 10}" rx="20" fill="#000" opacity="0.15"/>',
         f'<rect x="3" y="3" width="{w - 8}" height="{h - 10}" rx="20" {st(3, "#e8b66a" if not locked else "#c9b9a2")}/>',
         f'<g clip-path="url(#vc)"><g {grey}>'
         f'<g transform="translate(-2,14) scale(0.6)">{sc}</g></g></g>',
         f'<rect x="14" y="14" width="208" height="180" rx="14" fill="none" {st(3)}/>']
    if locked:
        b.append('<rect x="14" y="14" width="208" height="180" rx="14" fill="#fff4dc" opacity="0.45"/>')
        b.append(padlock(118, 140, 1.5))
    # the level number in a round badge
    b.append(f'<circle cx="118" cy="214" r="25" {st(3, RED if not locked else "#9a8a7a")}/>')
    b.append(f'<circle cx="118" cy="214" r="19" fill="none" stroke="#fff" stroke-width="1.5" opacity="0.5"/>')
    b.append(text(118, 225, str(n), 30, EN, "#fff8ea", weight="bold", stroke=OUT, sw=3))
    if not locked:
        # a small flower either side: nothing here changes with play, so
        # nothing may read as a rating
        for cx in (54, 182):
            b.append("".join(f'<circle cx="{cx + 7 * math.cos(k * 1.2566):.1f}" cy="{214 + 7 * math.sin(k * 1.2566):.1f}" '
                             f'r="5.5" {st(1.4, "#f4a6b8")}/>' for k in range(5)))
            b.append(f'<circle cx="{cx}" cy="214" r="4" {st(1.4, GOLD)}/>')
    picture(f"level{n}" + ("_lock" if locked else ""), svg(w, h, "".join(b), defs))


# ---------------------------------------------------------------- story pages

def story(n):
    d, sc = scene(n, "st")
    en, cn = STORIES[n - 1]
    t_en, t_cn = TITLES[n - 1]
    defs = d + lingrad("paper", "#fffaf0", "#f4e0b6") + '<clipPath id="ill"><rect x="40" y="58" width="420" height="330" rx="16"/></clipPath>'
    b = [f'<rect width="800" height="480" fill="{WOOD_D}"/>',
         f'<rect x="10" y="10" width="780" height="460" rx="22" fill="url(#paper)" {st(SW)}/>',
         f'<rect x="22" y="22" width="756" height="436" rx="16" fill="none" stroke="{PAPER_D}" stroke-width="2.5" stroke-dasharray="12 6"/>',
         f'<g clip-path="url(#ill)"><g transform="translate(40,58) scale(1.05,1.1)">{sc}</g></g>',
         f'<rect x="40" y="58" width="420" height="330" rx="16" fill="none" {st(SW + 0.5)}/>',
         text(250, 430, f"Chapter {n}   第{'一二三四五六七八'[n - 1]}章", 22, MIX, WOOD_D, weight="bold")]
    # the title and the tale on the right-hand side
    x0, x1 = 486, 764
    tsize = min(21, int((x1 - x0) / (len(t_en) * 0.62)))
    b.append(text((x0 + x1) / 2, 84, t_en, tsize, EN, RED, weight="bold"))
    b.append(text((x0 + x1) / 2, 114, t_cn, 21, CN, RED, weight="bold"))
    b.append(f'<path d="M{x0 + 20},130 H{x1 - 20}" {st(2, "none", "#d2a868")}/>')
    y = 162
    for line in wrap_en(en, 17, x1 - x0):
        b.append(text(x0, y, line, 17, EN, OUT, anchor="start"))
        y += 24
    y += 10
    for line in wrap_cn(cn, 18, x1 - x0):
        b.append(text(x0, y, line, 18, CN, OUT, anchor="start"))
        y += 27
    b.append(star(60, 44, 10) + star(740, 44, 10))
    picture(f"story{n}", svg(800, 480, "".join(b), defs))


# ---------------------------------------------------------------- walkthrough

# As wide as the screen leaves, so each step reads at a phone's arm's length:
# English on the left, Chinese beside it on the right.
GD_W, GD_H = 760, 460
GD_SIZE = 18
GD_EN_X, GD_EN_W = 56, 380
GD_CN_X, GD_CN_W = 446, 286


def guide(n):
    w, h = GD_W, GD_H
    defs, frame_ = board_wood(w, h, "gd", inset=16)
    t_en, t_cn = TITLES[n - 1]
    b = [frame_,
         ribbon(w / 2, 40, 250, f"Walkthrough {n} · 攻略", 20, MIX)]
    b.append(text(w / 2, 84, f"{t_en} · {t_cn}", 17, MIX, WOOD_D, weight="bold"))
    b.append(f'<path d="M{GD_CN_X - 8},104 V{h - 40}" {st(1.5, "none", "#d2a868")}/>')
    y = 100
    for i, (en, cn) in enumerate(GUIDES[n - 1], 1):
        b.append(f'<circle cx="34" cy="{y + 8}" r="13" {st(2.2, TEAL)}/>')
        b.append(text(34, y + 14, str(i), 16, EN, "#fff8ea", weight="bold"))
        le = wrap_en(en, GD_SIZE, GD_EN_W, 0.56)
        lc = wrap_cn(cn, GD_SIZE, GD_CN_W)
        for k, line in enumerate(le):
            b.append(text(GD_EN_X, y + 14 + 20 * k, line, GD_SIZE, EN, OUT, anchor="start"))
        for k, line in enumerate(lc):
            b.append(text(GD_CN_X, y + 14 + 22 * k, line, GD_SIZE, CN, "#8a5a2a", anchor="start"))
        y += max(20 * len(le), 22 * len(lc)) + 6
    picture(f"guide{n}", svg(w, h, "".join(b), defs))
    return y


# ---------------------------------------------------------------- tips boards

TP_W, TP_H = 614, 270


def tips(n):
    w, h = TP_W, TP_H
    defs, frame_ = board_wood(w, h, "tp", inset=18)
    d, sc = scene(n, "tv")
    defs += d + '<clipPath id="tvc"><circle cx="126" cy="140" r="84"/></clipPath>'
    en, cn = TIPS[n - 1]
    b = [frame_,
         ribbon(w / 2, 36, 220, f"Level {n} · 第{n}关", 22, MIX),
         f'<g clip-path="url(#tvc)"><g transform="translate(14,48) scale(0.56)">{sc}</g></g>',
         f'<circle cx="126" cy="140" r="84" fill="none" {st(SW + 0.5)}/>',
         text(420, 84, "Your goal · 目标", 18, MIX, RED, weight="bold")]
    # A goal too long for the board is set a little smaller, and then keeps
    # a clear line's room under the title.
    for shrink in range(5):
        se, sc_ = 19 - shrink, 20 - shrink
        le, lc = wrap_en(en, se, 330), wrap_cn(cn, sc_, 330)
        block = len(le) * (se + 7) + 8 + len(lc) * (sc_ + 8)
        if block <= (150 if shrink == 0 else 130):
            break
    y = 160 - block / 2 + 16
    for line in le:
        b.append(text(420, y, line, se, EN, OUT, weight="bold"))
        y += se + 7
    y += 8
    for line in lc:
        b.append(text(420, y, line, sc_, CN, "#8a5a2a", weight="bold"))
        y += sc_ + 8
    picture(f"tips{n}", svg(w, h, "".join(b), defs))


# ---------------------------------------------------------------- overlay boards

def result_board(name, en, cn, happy):
    w, h = 520, 340
    defs, frame_ = board_wood(w, h, "rb", inset=18)
    b = [frame_]
    b.append(ribbon(w / 2, 44, 300, en, 32, EN, RED if happy else "#7d6cc0"))
    b.append(text(w / 2, 124, cn, 34, CN, RED if happy else "#7d6cc0", weight="bold", stroke="#fff8ea", sw=4))
    if happy:
        b.append(star(170, 180, 24) + star(260, 168, 32) + star(350, 180, 24))
        b.append(girl(86, 250, 0.6))
        b.append(star(70, 120, 9) + star(452, 116, 9) + star(440, 210, 7))
    else:
        b.append(girl(86, 250, 0.6))
        b.append(f'<path d="M96,150 q4,8 0,12 q-4,-4 0,-12" {st(1.5, "#8fd0f0")}/>')
        b.append(f'<path d="M400,196 q-4,-22 18,-22 q8,-16 28,-8 q20,-4 22,16 q14,4 6,14 z" {st(2.4, "#d8d4e4")}/>')
        b += [f'<path d="M{x},{206} l-4,10" {st(2.4, "none", "#6cb4e4")}/>' for x in (414, 430, 446)]
        b.append(text(260, 196, "Try again · 再试一次", 22, MIX, "#8a5a2a", weight="bold"))
    picture(name, svg(w, h, "".join(b), defs))


def pause_board():
    w, h = 600, 320
    defs, frame_ = board_wood(w, h, "pb", inset=18)
    b = [frame_, ribbon(w / 2, 44, 260, "Paused", 32, EN, TEAL),
         text(w / 2, 124, "暂停", 34, CN, TEAL_D, weight="bold", stroke="#fff8ea", sw=4),
         girl(80, 222, 0.55), cat(520, 210, 0.7, flip=True, sleeping=True),
         text(w / 2, 170, "Take a little rest.", 18, EN, "#8a5a2a"),
         text(w / 2, 196, "休息一下吧。", 18, CN, "#8a5a2a")]
    # faint slots where the buttons sit
    b += [f'<circle cx="{x}" cy="{h - 46}" r="42" fill="#e9cf98" opacity="0.6"/>' for x in (125, 245, 365, 485)]
    picture("board_pause", svg(w, h, "".join(b), defs))


def main():
    make_buttons()
    start_bkg()
    title("title_en", "Velorine", EN, 104, 560, 180, "A Storybook Adventure", EN)
    title("title_cn", "薇洛琳", CN, 110, 460, 180, "童话冒险", CN)
    select_bkg()
    page()
    for n in range(1, 9):
        level_button(n, False)
        level_button(n, True)
        story(n)
        y = guide(n)
        if y > GD_H - 30:
            print(f"guide{n}: text runs to {y}", file=sys.stderr)
        tips(n)
    result_board("board_win", "Well done!", "过关了！", True)
    result_board("board_fail", "Oh no!", "失败了", False)
    pause_board()


if __name__ == "__main__":
    main()
