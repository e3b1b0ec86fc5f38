"""A shape of its own for each colour of level five's face, so that a
player who cannot tell the colours apart tells the shapes: the buttons
carry them and the eyes show the one asked. Each shape differs from the
others in outline, not only in size, so it reads in greys too.
"""

import math

from publicres import f, star

# red a triangle, green a cross, blue a square, yellow a star
SYMBOLS = ("red", "green", "blue", "yellow")


def symbol_path(name, cx, cy, r):
    if name == "red":
        return (f"M{f(cx)},{f(cy - r)} L{f(cx + r * 0.95)},{f(cy + r * 0.72)} "
                f"L{f(cx - r * 0.95)},{f(cy + r * 0.72)} Z")
    if name == "green":
        t = r * 0.36
        return (f"M{f(cx - t)},{f(cy - r)} H{f(cx + t)} V{f(cy - t)} H{f(cx + r)} V{f(cy + t)} "
                f"H{f(cx + t)} V{f(cy + r)} H{f(cx - t)} V{f(cy + t)} H{f(cx - r)} V{f(cy - t)} "
                f"H{f(cx - t)} Z")
    if name == "blue":
        s = r * 0.8
        return f"M{f(cx - s)},{f(cy - s)} H{f(cx + s)} V{f(cy + s)} H{f(cx - s)} Z"
    if name == "yellow":
        return star(cx, cy, r * 1.08, r * 0.46)
    return ""


def symbol(name, cx, cy, r, fill, outline, width):
    """The colour's shape, filled, with an outline that parts it from what lies under it."""
    d = symbol_path(name, cx, cy, r)
    if not d:
        return ""
    return (f'<path d="{d}" fill="{fill}" stroke="{outline}" stroke-width="{width}" '
            f'stroke-linejoin="round" paint-order="stroke"/>')
