"""The eight little level scenes, each drawn into a 400 x 300 box.

The same scene is used small on the level button of the book and large on
the story page, so both always show the same place.
"""

import math

from svgkit import (OUT, SW, st, lingrad, radgrad, girl, lady, cat, chick, mouse, bird,
                    ghost, soldier, prince, baker, dragon, tree, house, castle, windmill,
                    star, GREEN, GREEN_D, WOOD, WOOD_D, CREAM, RED, GOLD, TEAL)


def _room(pid, wall1, wall2, floor="#c48a56"):
    d = lingrad(pid + "wall", wall1, wall2)
    b = [f'<rect x="0" y="0" width="400" height="300" fill="url(#{pid}wall)"/>',
         f'<rect x="0" y="236" width="400" height="64" fill="{floor}"/>',
         f'<path d="M0,236 H400" {st(SW)}/>',
         ''.join(f'<path d="M{x},236 L{x-30},300" {st(1.5, "none", "#9c6a3e")}/>' for x in range(40, 440, 60))]
    return d, "".join(b)


def _outdoor(pid, sky1="#bfe6f5", sky2="#fff1cf", hill=GREEN):
    d = lingrad(pid + "sky", sky1, sky2)
    b = [f'<rect x="0" y="0" width="400" height="300" fill="url(#{pid}sky)"/>',
         f'<circle cx="330" cy="60" r="26" fill="#fff6b0" {st(2)}/>',
         f'<path d="M40,60 q14,-18 30,-6 q14,-14 28,2 q12,0 10,12 h-72 q-8,-8 4,-8 z" fill="#ffffff" {st(2)}/>',
         f'<path d="M0,220 Q100,180 200,214 Q300,176 400,206 V300 H0 Z" fill="{hill}" {st(SW)}/>',
         f'<path d="M0,250 Q140,226 260,250 Q330,262 400,244 V300 H0 Z" fill="{GREEN_D}" opacity="0.55"/>']
    return d, "".join(b)


def scene1(pid):
    """The house: the cat asleep, the stepsister on watch, a ladder."""
    d, b = _room(pid, "#f6e0b8", "#eccb94")
    b += f'<rect x="250" y="50" width="70" height="60" rx="6" {st(SW, "#bfe3f0")}/><path d="M285,50 v60 M250,80 h70" {st(2)}/>'
    b += f'<path d="M40,236 V60 M70,236 V60" {st(SW+1, "none", WOOD_D)}/>'
    b += ''.join(f'<path d="M40,{y} H70" {st(SW, "none", WOOD_D)}/>' for y in range(80, 236, 28))
    b += f'<rect x="300" y="170" width="80" height="66" rx="4" {st(SW, WOOD)}/><path d="M340,170 v66" {st(2)}/><circle cx="334" cy="204" r="3" fill="{OUT}"/><circle cx="346" cy="204" r="3" fill="{OUT}"/>'
    b += f'<path d="M100,236 l0,-4 q60,-10 90,0 v4 z" fill="#d9603f" opacity="0.5"/>'
    b += cat(150, 236, 1.0, sleeping=True)
    b += lady(250, 240, 0.95, flip=True, dress="#d9603f", hair="#e8b84a")
    b += girl(95, 240, 0.8)
    b += f'<path d="M310,140 q10,-10 20,0 q10,-10 20,0" {st(2, "none", "#6e8fb8")}/>'
    return d, b


def scene2(pid):
    """The stepmother's house with the bath and the screen."""
    d, b = _room(pid, "#e7d6f0", "#cdb6e0", "#b98457")
    b += f'<path d="M250,236 v-120 h40 v120 M290,116 h40 v120 M330,116 h40 v120" {st(SW, "#f7e6c8")}/>'
    b += f'<path d="M160,236 l-8,-40 h110 l-8,40 z" {st(SW, "#f2f2f5")}/><path d="M150,196 h116" {st(SW+2)}/>'
    b += ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" {st(1.6, "#eef8ff")}/>' for x, y, r in ((180, 188, 10), (200, 182, 12), (225, 186, 9), (245, 190, 8)))
    b += f'<path d="M230,196 v-40 q0,-20 20,-20" {st(SW, "none", "#9aa3ad")}/>'
    b += f'<rect x="30" y="196" width="60" height="40" rx="4" {st(SW, WOOD)}/>'
    b += ''.join(f'<circle cx="{x}" cy="190" r="6" {st(2, c)}/>' for x, c in ((45, RED), (60, "#5fb4e8"), (75, GOLD)))
    b += lady(330, 240, 1.0, flip=True, dress="#8a5fb0", hair="#5a3a5a", bun=True, tall=1.1)
    b += girl(118, 240, 0.8)
    return d, b


def scene3(pid):
    """The farm with the chick, the windmill and the bird."""
    d, b = _outdoor(pid)
    b += windmill(310, 222, 1.15)
    b += tree(70, 230, 1.1)
    b += bird(62, 172, 0.9)
    b += f'<path d="M130,240 h130 M140,226 v24 M180,226 v24 M220,226 v24 M255,226 v24" {st(SW, "none", WOOD)}/>'
    b += chick(200, 268, 1.0)
    b += girl(125, 280, 0.72)
    # as she looks in the level: a yellow dress and a wide lilac sun hat
    b += lady(250, 284, 0.7, flip=True, dress="#f2c233", hair="#a0642f")
    b += _sun_hat(250, 200, 0.7)
    return d, b


def _sun_hat(x, y, s):
    """The third sister's lilac sun hat with its daisy; (x, y) is the brim's middle."""
    w = SW / s
    b = [f'<path d="M-16,-2 Q-14,-22 0,-23 Q14,-22 16,-2 Z" {st(w, "#b388d8")}/>',
         f'<path d="M-15,-6 Q0,-10 15,-6 L15,-1 Q0,-5 -15,-1 Z" {st(w * 0.7, "#7b4a9c")}/>',
         f'<ellipse cx="0" cy="0" rx="32" ry="7" {st(w, "#c9a2e8")}/>']
    b += [f'<circle cx="{9 + 4 * math.cos(k * 1.0472):.1f}" cy="{-11 + 4 * math.sin(k * 1.0472):.1f}" r="3" '
          f'{st(w * 0.5, "#ffffff")}/>' for k in range(6)]
    b.append(f'<circle cx="9" cy="-11" r="2.4" {st(w * 0.5, GOLD)}/>')
    return f'<g transform="translate({x},{y}) scale({s})">{"".join(b)}</g>'


def scene4(pid):
    """The kitchen with the mouse, the cheese and the pumpkin."""
    d, b = _room(pid, "#f5e2c0", "#e9c99a", "#a87548")
    b += f'<path d="M40,236 V120 h110 V236" {st(SW, "#c9b8a6")}/><path d="M60,236 V150 Q95,118 130,150 V236 Z" {st(SW, "#3a2a22")}/>'
    b += ''.join(f'<path d="M{x},236 q6,-22 12,0" {st(2, "#f5a03a")}/>' for x in (74, 90, 106))
    b += f'<rect x="200" y="80" width="160" height="10" {st(SW, WOOD)}/>'
    b += f'<path d="M215,80 v-22 h20 v22 M250,80 v-30 q10,-6 20,0 v30" {st(2.4, "#8fb6c8")}/>'
    b += f'<path d="M300,80 l30,-22 l20,22 z" {st(2.4, "#ffd84d")}/><circle cx="322" cy="72" r="3" fill="#e0b030"/>'
    b += f'<ellipse cx="262" cy="220" rx="34" ry="24" {st(SW, "#f09a3a")}/><path d="M262,220 m0,-24 v-10" {st(SW, "none", GREEN_D)}/><path d="M246,204 q-4,16 0,34 M278,204 q4,16 0,34" {st(1.8)}/>'
    b += f'<path d="M336,236 v-24 q12,-14 24,0 v24 z" fill="#3a2a22" {st(SW)}/>'
    b += mouse(326, 236, 0.9)
    b += girl(180, 240, 0.8)
    return d, b


def scene5(pid):
    """The magic gate with the ghost and the caged spirit."""
    d = lingrad(pid + "sky", "#4a3c78", "#9a7fc0")
    b = f'<rect width="400" height="300" fill="url(#{pid}sky)"/>'
    b += ''.join(star(x, y, 5, "#fff2a0", 1.2) for x, y in ((40, 40), (120, 70), (360, 40), (300, 90), (200, 30)))
    b += f'<rect x="0" y="236" width="400" height="64" fill="#6a5a8a"/><path d="M0,236 H400" {st(SW)}/>'
    b += f'<path d="M190,236 V110 Q260,40 330,110 V236 Z" {st(SW, "#b8a8d8")}/>'
    b += f'<path d="M210,236 V118 Q260,66 310,118 V236 Z" fill="#2a2244" {st(SW)}/>'
    b += ''.join(f'<circle cx="{260 + 60*c}" cy="{96 - 30*s}" r="5" {st(1.6, col)}/>' for c, s, col in ((-0.9, 0.2, RED), (-0.5, 0.8, "#6cd46a"), (0.5, 0.8, "#5fb4e8"), (0.9, 0.2, GOLD)))
    b += ghost(265, 226, 1.0)
    b += f'<rect x="60" y="160" width="60" height="76" rx="8" {st(SW, "none", "#c9ccd4")}/>'
    b += f'<circle cx="90" cy="200" r="18" {st(2, "#bff0ff")} opacity="0.9"/><circle cx="84" cy="196" r="2" fill="{OUT}"/><circle cx="96" cy="196" r="2" fill="{OUT}"/>'
    b += ''.join(f'<path d="M{x},160 V236" {st(2.4, "none", "#c9ccd4")}/>' for x in (75, 90, 105))
    b += f'<path d="M52,160 h76 M52,236 h76" {st(SW+1, "none", "#9aa3ad")}/>'
    b += girl(160, 240, 0.8)
    return d, b


def scene6(pid):
    """The baker's: ovens, a cake, the baker on patrol."""
    d, b = _room(pid, "#fbe6c8", "#f0cfa0", "#b57b4c")
    b += f'<path d="M260,236 V120 Q320,80 380,120 V236 Z" {st(SW, "#d9a77a")}/><path d="M285,236 V150 Q320,124 355,150 V236 Z" fill="#5a2c1c" {st(SW)}/>'
    b += ''.join(f'<path d="M{x},236 q7,-26 14,0" {st(2, "#ffb040")}/>' for x in (300, 316, 332))
    b += f'<rect x="30" y="190" width="110" height="46" {st(SW, WOOD)}/>'
    b += f'<rect x="60" y="160" width="52" height="30" rx="6" {st(SW, "#f7c0d0")}/><path d="M60,170 q13,8 26,0 q13,8 26,0" {st(2, "none", "#ffffff")}/><circle cx="86" cy="154" r="6" {st(2, RED)}/>'
    b += f'<ellipse cx="190" cy="222" rx="34" ry="14" {st(SW, "#4a4a55")}/><path d="M156,222 v-20 h68 v20" {st(SW, "#4a4a55")}/>'
    b += girl(190, 238, 0.55)
    b += f'<path d="M156,202 h68 l-4,26 h-60 z" {st(SW, "#5a5a66")}/>'
    b += baker(250, 240, 0.95, flip=True)
    b += ''.join(f'<ellipse cx="{x}" cy="60" rx="16" ry="9" {st(2, "#e0a060")}/>' for x in (40, 80, 120))
    return d, b


def scene7(pid):
    """The castle lift with the soldiers."""
    d, b = _room(pid, "#dcd6ea", "#bfb6d6", "#8f8aa6")
    b += ''.join(f'<rect x="{x}" y="{y}" width="48" height="24" fill="none" {st(1.4, "none", "#a59cc2")}/>' for x in range(0, 400, 48) for y in range(0, 236, 24) if (x // 48 + y // 24) % 3 == 0)
    b += f'<circle cx="200" cy="34" r="18" {st(SW, "#c9ccd4")}/><circle cx="200" cy="34" r="5" fill="{OUT}"/>'
    b += f'<path d="M182,34 V130 M218,34 V90" {st(2.2)}/>'
    b += f'<path d="M150,130 h64 l-6,14 h-52 z" {st(SW, WOOD)}/><path d="M196,90 h44 l-4,12 h-36 z" {st(SW, WOOD)}/>'
    b += girl(182, 132, 0.55)
    b += f'<rect x="222" y="76" width="12" height="14" {st(2, "#ffd84d")}/>'
    b += soldier(70, 240, 0.9)
    b += soldier(330, 240, 0.9, flip=True)
    b += f'<path d="M270,236 l10,-8 l10,8 z" {st(2, "#bff0ff")}/>'
    b += f'<path d="M260,236 q10,-14 30,-10 q6,2 8,10" {st(2.4, "#bfe9ff")}/>'
    return d, b


def scene8(pid):
    """The dragon's tower with the prince in his cage."""
    d = lingrad(pid + "sky", "#f09a70", "#ffe2a8")
    b = f'<rect width="400" height="300" fill="url(#{pid}sky)"/>'
    b += f'<path d="M0,230 Q120,200 220,226 Q320,196 400,220 V300 H0 Z" fill="#9a8aa8" {st(SW)}/>'
    b += f'<rect x="250" y="50" width="90" height="190" {st(SW, "#c8bcd8")}/>'
    b += ''.join(f'<rect x="{x}" y="36" width="18" height="16" {st(SW, "#c8bcd8")}/>' for x in (250, 286, 322))
    b += f'<rect x="268" y="110" width="54" height="62" rx="4" fill="#3a2a44" {st(SW)}/>'
    b += prince(295, 170, 0.48)
    b += ''.join(f'<path d="M{x},110 V172" {st(2.4, "none", "#c9ccd4")}/>' for x in (278, 290, 302, 314))
    b += dragon(130, 232, 0.95, flip=True)
    b += girl(220, 262, 0.7)
    b += f'<path d="M238,230 l18,-36" {st(SW, "none", "#c9ccd4")}/><path d="M234,226 h10" {st(SW, "none", GOLD)}/>'
    return d, b


SCENES = [scene1, scene2, scene3, scene4, scene5, scene6, scene7, scene8]


def scene(n, pid):
    return SCENES[n - 1](pid)
