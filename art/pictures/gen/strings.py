#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the drawings of the strings family to art/pictures/instruments/<key>.svg.

Every instrument is built from a few shape helpers below. The viewBox of each
file is computed from the finished drawing (flattened by our own svg2wmf parser),
so it is tight with a small margin. Keyboard instruments and the cimbalom use a
small oblique projection (proj3d) so their cases and open lids read as solid boxes.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import glyphs  # noqa: E402
import svg2wmf  # noqa: E402

OUT = os.path.join(HERE, "..", "instruments")

INK = "#3b2a1a"
W_OUT = 10          # outline width
W_IN = 5            # inner details
WOOD = "#c8782e"
WOOD_LIGHT = "#e0a050"
WOOD_DARK = "#9a5424"
WOOD_DEEP = "#6e3a16"
SPRUCE = "#f0c070"
SPRUCE_LIGHT = "#f8dc9c"
EBONY = "#2b2623"
IVORY = "#fff6df"
SILVER = "#d4dbe0"
SILVER_DARK = "#9aa6b0"
STRING = "#ece8dc"
STEEL = "#c8d0d6"
SKIN = "#f6e8c8"
RED = "#d9473b"
BLUE = "#3f7fcf"
GREEN = "#4f9f4f"
GOLD = "#f2c230"
GOLD_DARK = "#c9951a"
SHADOW = "#a3d9a3"


def f(v):
    """Compact number for path data."""
    r = round(v, 1)
    return str(int(r)) if r == int(r) else str(r)


def pts(points):
    """Points as the text of an SVG points attribute."""
    return " ".join(f"{f(x)} {f(y)}" for x, y in points)


def poly_d(points, closed=True):
    """SVG path data for straight lines through points, closed with Z unless closed=False."""
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in points) + (" Z" if closed else "")


def smooth_d(points, closed=True, k=0.5):
    """A smooth curve through points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    segs = [f"M {f(points[0][0])} {f(points[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        segs.append(f"C {f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return " ".join(segs) + (" Z" if closed else "")


def mirror_x(points):
    """The points mirrored in the centre line x = 0."""
    return [(-x, y) for x, y in points]


class Doc:
    """One instrument drawing being built: SVG elements in its own units (y down), written out by
    write()."""
    def __init__(self, comment):
        self.items = [f"<!-- {comment} -->"]

    def add(self, s):
        """Appends one raw SVG element (or an opening/closing tag) as text."""
        self.items.append(s)

    def path(self, d, fill="none", stroke=INK, sw=W_OUT, join="round", cap="round", rule=None, tf=None):
        """A path from SVG path data d; stroke None or "none" leaves it unstroked; rule is the fill
        rule, tf a transform."""
        a = [f'd="{d}"', f'fill="{fill}"']
        if stroke != "none" and stroke is not None:
            a += [f'stroke="{stroke}"', f'stroke-width="{f(sw)}"', f'stroke-linejoin="{join}"',
                  f'stroke-linecap="{cap}"']
        else:
            a.append('stroke="none"')
        if rule:
            a.append(f'fill-rule="{rule}"')
        if tf:
            a.append(f'transform="{tf}"')
        self.add("<path " + " ".join(a) + "/>")

    def poly(self, points, fill="none", stroke=INK, sw=W_OUT, closed=True, **kw):
        """A polygon (or, closed=False, a polyline) through points."""
        self.path(poly_d(points, closed), fill, stroke, sw, **kw)

    def smooth(self, points, fill="none", stroke=INK, sw=W_OUT, closed=True, k=0.5, **kw):
        """A smooth closed (or open) curve through points; k scales the tangents (0.5 is plain
        Catmull-Rom)."""
        self.path(smooth_d(points, closed, k), fill, stroke, sw, **kw)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=W_IN, cap="round"):
        """A straight line; cap is the SVG line cap."""
        self.add(f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
                 f'stroke-width="{f(sw)}" stroke-linecap="{cap}"/>')

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=W_IN):
        """A circle; stroke None or "none" leaves it unstroked. Thin lines (W_IN) unless sw says
        otherwise."""
        st = f'stroke="{stroke}" stroke-width="{f(sw)}"' if stroke not in (None, "none") else 'stroke="none"'
        self.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {st}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=W_IN, rot=0):
        """An ellipse, turned by rot degrees about its centre; stroke None leaves it unstroked."""
        st = f'stroke="{stroke}" stroke-width="{f(sw)}"' if stroke not in (None, "none") else 'stroke="none"'
        tf = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
        self.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" {st}{tf}/>')

    def rect(self, x, y, w, h, fill="none", stroke=INK, sw=W_IN, r=0):
        """A rectangle with its top-left corner at (x, y); r rounds the corners."""
        st = f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"' \
            if stroke not in (None, "none") else 'stroke="none"'
        rr = f' rx="{f(r)}"' if r else ""
        self.add(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{rr} fill="{fill}" {st}/>')

    def group(self, tf):
        """Opens a <g> with transform tf; close it with end()."""
        self.add(f'<g transform="{tf}">')

    def end(self):
        """Closes the group the last group() opened."""
        self.add("</g>")

    def write(self, key, aspect=None, margin=14, keep_bottom=0.0, share=1.0, keep_right=0.0):
        """Writes the drawing with a tight viewBox; keep_bottom leaves that share of the height
        empty under it (where a gallery rectangle runs under a button); share < 1 leaves room
        above it, so the drawing fills only that share of the height and stands on the floor;
        keep_right leaves that share of the width empty beside it (where a name label stands)."""
        body = "\n".join(self.items)
        probe = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="-4000 -4000 8000 8000">\n{body}\n</svg>'
        shapes, _ = svg2wmf.load(probe)
        xs, ys = [], []
        for sh in shapes:
            pad = sh.width / 2 if sh.stroke else 0
            for p, _closed in sh.subpaths:
                for x, y in p:
                    xs += [x - pad, x + pad]
                    ys += [y - pad, y + pad]
        x0, x1 = min(xs) - 4000 - margin, max(xs) - 4000 + margin
        y0, y1 = min(ys) - 4000 - margin, max(ys) - 4000 + margin
        y1 += (y1 - y0) * keep_bottom / (1 - keep_bottom)
        x1 += (x1 - x0) * keep_right / (1 - keep_right)
        drawn = (x1 - x0) / (y1 - y0)
        y0 = y1 - (y1 - y0) / share
        if aspect:
            # pad the short way so the drawing meets the gallery rectangle's shape
            want = aspect[0] / aspect[1]
            w, h = x1 - x0, y1 - y0
            if w / h < want * 0.92:
                extra = h * want * 0.92 - w
                x0, x1 = x0 - extra / 2, x1 + extra / 2
            elif w / h > want * 1.08:
                extra = w / (want * 1.08) - h
                y0 -= extra
        vb = f"{f(x0)} {f(y0)} {f(x1 - x0)} {f(y1 - y0)}"
        text = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vb}">\n{body}\n</svg>\n'
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, key + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(text)
        return drawn


def check_aspect(key, got, rect):
    """Prints a warning if the drawing's width/height (got) is more than 15% off that of its gallery
    rectangle rect (w, h in twips). Only a warning: write() pads the picture to the rectangle's
    shape, so a mismatch costs room, not proportions."""
    want = rect[0] / rect[1]
    if abs(got / want - 1) > 0.15:
        print(f"  {key}: drawing aspect {got:.2f}, gallery rectangle {want:.2f}")


def shadow(doc, cx, cy, rx, ry):
    """A flat ground-shadow ellipse under an instrument, filled with SHADOW so screen pictures can
    drop it."""
    doc.ellipse(cx, cy, rx, ry, fill=SHADOW, stroke=None)


# ---------------------------------------------------------------------------------------
# violin family

def violin_outline(B, u, c, l, slope=False):
    """Right half of a violin-family body (top centre at y=0, length B), as smooth point list.

    u, c, l: half widths of upper bout, waist and lower bout (fractions of B).
    slope: double-bass shoulders that fall straight from the neck.
    """
    if slope:
        upper = [(0.055, 0.0), (0.085, 0.04), (0.12, 0.1), (0.158, 0.16), (u - 0.012, 0.235), (u, 0.3),
                 (u - 0.012, 0.355)]
    else:
        upper = [(0.0, 0.0), (0.12, 0.01), (u - 0.03, 0.07), (u, 0.19), (u - 0.006, 0.29), (u - 0.012, 0.355)]
    return [(x * B, y * B) for x, y in upper]


def violin_body_d(B, u, c, l, slope=False):
    """Closed outline path of the whole body, with pointed corners."""
    up = violin_outline(B, u, c, l, slope)
    corner_up = (up[-1][0], up[-1][1] + 0.015 * B)
    c_top = (c * B + 0.035 * B, 0.39 * B)
    c_mid = (c * B, 0.5 * B)
    c_bot = (c * B + 0.035 * B, 0.61 * B)
    corner_lo = (l * B - 0.035 * B, 0.625 * B)
    # lower bout: one round sweep from the corner to the bottom button, widest a little
    # below the bridge, with no flat or dented stretch on the way
    low = [(l * B - 0.012 * B, 0.68 * B), (l * B, 0.765 * B), (l * B - 0.022 * B, 0.855 * B),
           (l * B * 0.8, 0.935 * B), (l * B * 0.45, 0.988 * B), (0, B)]
    right = up + [corner_up]
    d = []
    # upper bout (smooth), corner, C-bout (quadratics), corner, lower bout (smooth)
    d.append(smooth_d(up + [corner_up], closed=False))
    d.append(f"L {f(c_top[0])} {f(c_top[1])}")
    d.append(f"Q {f(c_mid[0] - 0.02 * B)} {f(c_mid[1])} {f(c_bot[0])} {f(c_bot[1])}")
    d.append(f"L {f(corner_lo[0])} {f(corner_lo[1])}")
    lo = smooth_d([corner_lo] + low, closed=False)
    d.append(lo[lo.index("C"):])
    # left half, mirrored and reversed
    low_l = list(reversed(mirror_x([corner_lo] + low)))
    lo_l = smooth_d(low_l, closed=False)
    d.append(lo_l[lo_l.index("C"):])
    d.append(f"L {f(-c_bot[0])} {f(c_bot[1])}")
    d.append(f"Q {f(-c_mid[0] + 0.02 * B)} {f(c_mid[1])} {f(-c_top[0])} {f(c_top[1])}")
    d.append(f"L {f(-corner_up[0])} {f(corner_up[1])}")
    up_l = list(reversed(mirror_x(right)))
    up_ld = smooth_d(up_l, closed=False)
    d.append(up_ld[up_ld.index("C"):])
    if slope:
        d.append(f"L {f(up[0][0])} {f(up[0][1])}")
    d.append("Z")
    return " ".join(d)


def f_hole(doc, x_top, y_top, x_bot, y_bot, side, B):
    """An f-hole: two round eyes joined by a flowing stem, with the little notches."""
    s = side
    eye = 0.014 * B
    mx, my = (x_top + x_bot) / 2, (y_top + y_bot) / 2
    d = (f"M {f(x_top)} {f(y_top)} C {f(x_top + s * 0.05 * B)} {f(y_top + 0.05 * B)} "
         f"{f(mx - s * 0.03 * B)} {f(my - 0.03 * B)} {f(mx)} {f(my)} "
         f"C {f(mx + s * 0.03 * B)} {f(my + 0.03 * B)} {f(x_bot - s * 0.05 * B)} {f(y_bot - 0.05 * B)} "
         f"{f(x_bot)} {f(y_bot)}")
    doc.path(d, stroke=INK, sw=0.016 * B)
    doc.circle(x_top, y_top, eye, fill=INK, stroke=None)
    doc.circle(x_bot, y_bot, eye * 1.15, fill=INK, stroke=None)
    doc.line(mx - 0.018 * B, my, mx + 0.018 * B, my, sw=0.006 * B)


def bridge(doc, y, half, h, fill=SPRUCE):
    """A string bridge on the centre line: shoulders at y, an arched top above them and the feet
    h / 2 below, reaching half to each side, with the cut-out between the feet."""
    d = (f"M {f(-half)} {f(y + h * 0.5)} L {f(-half * 0.8)} {f(y)} "
         f"Q 0 {f(y - h * 0.5)} {f(half * 0.8)} {f(y)} L {f(half)} {f(y + h * 0.5)} "
         f"L {f(half * 0.35)} {f(y + h * 0.5)} Q 0 {f(y + h * 0.1)} {f(-half * 0.35)} {f(y + h * 0.5)} Z")
    doc.path(d, fill=fill, sw=W_IN)


def violin_family(doc, kind):
    """Draws one instrument upright, body top at y=0, centred on x=0. Units: B = body length."""
    sizes = {
        #            B    u      c      l      body colour  light     chin  endpin slope neck  head
        "viool":     (560, 0.235, 0.155, 0.29, "#c8782e", "#e29a4c", True, False, False, 0.37, 0.27),
        "altviool":  (560, 0.235, 0.157, 0.293, "#b45f28", "#d5813f", True, False, False, 0.36, 0.27),
        "cello":     (520, 0.23, 0.155, 0.29, "#a8562a", "#cc7a3e", False, True, False, 0.38, 0.25),
        "contrabas": (520, 0.22, 0.16, 0.31, "#8a4a22", "#b06a34", False, True, True, 0.48, 0.22),
    }[kind]
    B, u, c, l, col, light, chin, endpin, slope, neck, head = sizes
    nut = -neck * B
    # endpin first, so the body covers its top
    if endpin:
        doc.poly([(-0.012 * B, 0.95 * B), (0.012 * B, 0.95 * B), (0.006 * B, 1.32 * B), (-0.006 * B, 1.32 * B)],
                 fill=SILVER, sw=W_IN)
        doc.rect(-0.035 * B, 0.99 * B, 0.07 * B, 0.06 * B, fill=EBONY, stroke=INK, sw=W_IN, r=0.01 * B)
    # neck seen at its sides below the fingerboard
    doc.poly([(-0.045 * B, nut), (0.045 * B, nut), (0.055 * B, 0.02 * B), (-0.055 * B, 0.02 * B)],
             fill=WOOD_DARK, sw=W_IN + 2)
    # body
    body = violin_body_d(B, u, c, l, slope)
    doc.path(body, fill=col)
    # flat highlights on the upper and lower bouts
    hy = 0.1 * B if slope else 0.0
    doc.smooth([(-0.17 * B, 0.08 * B + hy), (-0.1 * B, 0.06 * B + hy), (-0.12 * B, 0.12 * B + hy),
                (-0.19 * B, 0.22 * B + hy * 0.5), (-0.2 * B, 0.14 * B + hy)], fill=light, stroke=None)
    doc.smooth([(-0.22 * B, 0.7 * B), (-0.17 * B, 0.68 * B), (-0.16 * B, 0.8 * B), (-0.13 * B, 0.9 * B),
                (-0.22 * B, 0.84 * B)], fill=light, stroke=None)
    # purfling hint along the edges of the bouts
    doc.path(body, fill="none", stroke=INK, sw=W_OUT)
    # f-holes
    for s in (-1, 1):
        f_hole(doc, s * 0.095 * B, 0.43 * B, s * 0.13 * B, 0.71 * B, s, B)
    # tailpiece
    tp_top, tp_bot = 0.71 * B, 0.95 * B
    doc.path(f"M {f(-0.056 * B)} {f(tp_top + 0.02 * B)} Q 0 {f(tp_top - 0.022 * B)} {f(0.056 * B)} "
             f"{f(tp_top + 0.02 * B)} L {f(0.028 * B)} {f(tp_bot)} Q 0 {f(tp_bot + 0.012 * B)} "
             f"{f(-0.028 * B)} {f(tp_bot)} Z", fill=EBONY, sw=W_IN + 1)
    doc.line(-0.05 * B, tp_top + 0.035 * B, 0.05 * B, tp_top + 0.035 * B, stroke="#6d645c", sw=3)
    if kind == "viool":
        doc.circle(0.035 * B, tp_top + 0.065 * B, 0.012 * B, fill=SILVER, sw=3)
    if chin:
        doc.smooth([(-0.2 * B, 0.915 * B), (-0.155 * B, 0.87 * B), (-0.075 * B, 0.875 * B),
                    (-0.05 * B, 0.93 * B), (-0.09 * B, 0.98 * B), (-0.165 * B, 0.975 * B)], fill=EBONY, sw=W_IN + 1)
        doc.ellipse(-0.125 * B, 0.915 * B, 0.045 * B, 0.02 * B, fill="#4a423c", stroke=None, rot=-8)
    else:
        doc.circle(0, 0.985 * B, 0.018 * B, fill=EBONY, stroke=INK, sw=W_IN)
    # fingerboard over the neck and body
    fb_end = 0.39 * B if not slope else 0.36 * B
    doc.poly([(-0.036 * B, nut), (0.036 * B, nut), (0.06 * B, fb_end), (-0.06 * B, fb_end)], fill=EBONY,
             sw=W_IN + 1)
    # pegbox, pegs, scroll
    pb_top = nut - head * 0.72 * B
    # the double bass's thick strings need geared metal machines; the others have wooden pegs
    machines = kind == "contrabas"
    key_ys = [(y + (0.028 * B if s > 0 else 0), s) for y in (nut - 0.05 * B, nut - 0.11 * B) for s in (-1, 1)]
    for yy, s in key_ys:
        if machines:
            doc.line(s * 0.04 * B, yy, s * 0.088 * B, yy, stroke=SILVER_DARK, sw=0.014 * B)
            doc.ellipse(s * 0.106 * B, yy, 0.026 * B, 0.017 * B, fill=SILVER_DARK, sw=W_IN)
        else:
            doc.poly([(s * 0.03 * B, yy - 0.008 * B), (s * 0.085 * B, yy - 0.01 * B),
                      (s * 0.085 * B, yy + 0.01 * B), (s * 0.03 * B, yy + 0.008 * B)], fill=EBONY, sw=W_IN)
            doc.ellipse(s * 0.1 * B, yy, 0.022 * B, 0.03 * B, fill=EBONY, sw=W_IN)
    doc.poly([(-0.045 * B, nut + 0.005 * B), (0.045 * B, nut + 0.005 * B), (0.038 * B, pb_top),
              (-0.038 * B, pb_top)], fill=col, sw=W_IN + 2)
    doc.poly([(-0.02 * B, nut - 0.01 * B), (0.02 * B, nut - 0.01 * B), (0.016 * B, pb_top + 0.02 * B),
              (-0.016 * B, pb_top + 0.02 * B)], fill=EBONY, stroke=None)
    if machines:
        # a metal plate on each cheek of the pegbox, a gear wheel behind every key
        for s in (-1, 1):
            doc.rect(min(s * 0.026 * B, s * 0.056 * B), nut - 0.14 * B, 0.03 * B, 0.15 * B, fill=SILVER, sw=W_IN,
                     r=0.008 * B)
        for yy, s in key_ys:
            doc.circle(s * 0.041 * B, yy, 0.011 * B, fill=SILVER_DARK, sw=3)
    sr = 0.055 * B
    sy = pb_top - sr * 0.75
    doc.circle(0, sy, sr, fill=col, stroke=INK, sw=W_IN + 2)
    doc.path(f"M {f(0)} {f(sy - sr * 0.95)} A {f(sr * 0.7)} {f(sr * 0.7)} 0 1 1 {f(-sr * 0.6)} {f(sy + sr * 0.2)} "
             f"A {f(sr * 0.45)} {f(sr * 0.45)} 0 1 1 {f(sr * 0.15)} {f(sy - sr * 0.2)}",
             stroke=INK, sw=W_IN)
    # nut and strings
    doc.line(-0.04 * B, nut, 0.04 * B, nut, stroke=IVORY, sw=6, cap="butt")
    xs_top = [-0.024, -0.008, 0.008, 0.024]
    xs_br = [-0.05, -0.017, 0.017, 0.05]
    for xt, xb in zip(xs_top, xs_br):
        doc.line(xt * B, nut, xb * B, 0.56 * B, stroke=STRING, sw=3)
        doc.line(xb * B, 0.57 * B, xb * 0.55 * B, tp_top + 0.03 * B, stroke=STRING, sw=3)
    bridge(doc, 0.565 * B, 0.105 * B, 0.04 * B)
    for xb in xs_br:
        doc.line(xb * B, 0.545 * B, xb * B, 0.565 * B, stroke=STRING, sw=3)


def bow(doc, length, hair=True):
    """A bow lying along +x from the frog (x=0) to the tip (x=length)."""
    L = length
    if hair:
        doc.line(0.02 * L, 0.035 * L, 0.985 * L, 0.012 * L, stroke=IVORY, sw=6, cap="butt")
    doc.path(f"M {f(-0.04 * L)} 0 Q {f(0.5 * L)} {f(0.03 * L)} {f(0.99 * L)} {f(-0.002 * L)}",
             stroke=WOOD_DEEP, sw=9)
    doc.poly([(0.975 * L, -0.012 * L), (1.0 * L, -0.01 * L), (1.0 * L, 0.018 * L), (0.975 * L, 0.016 * L)],
             fill=IVORY, sw=4)
    doc.poly([(-0.005 * L, -0.005 * L), (0.07 * L, -0.002 * L), (0.065 * L, 0.04 * L), (0.0, 0.04 * L)],
             fill=EBONY, sw=4)
    doc.circle(0.035 * L, 0.018 * L, 0.008 * L, fill=IVORY, stroke=None)
    doc.rect(-0.06 * L, -0.009 * L, 0.03 * L, 0.018 * L, fill=SILVER, sw=3)


# Share of its gallery rectangle's height each bowed instrument fills, so that the gallery shows
# the violin, viola, cello and double bass at about their true sizes beside each other. The violin's
# rectangle is nearly as tall as the viola's, so the violin (tilted, with its bow) fills only a third
# of it: at the viola's scale times their body lengths, 35.5 / 40.5 cm, it lies on the floor below.
SHARE = {"viool": 0.37, "altviool": 0.44, "cello": 0.72}


def draw_violins():
    """Writes viola (upright), violin (tilted, its bow crossing it), cello and double bass (leaning
    on their endpins), each checked against its gallery rectangle."""
    # viola: upright
    d = Doc("viola (altviool): upright, chin rest, four strings")
    violin_family(d, "altviool")
    shadow(d, 0, 565, 150, 12)
    out = d.write("altviool", aspect=(1215, 3255), share=SHARE["altviool"])
    check_aspect("altviool", out, (1215, 3255))

    # violin: tilted with its bow, to fill the nearly square gallery rectangle
    d = Doc("violin (viool): tilted, its bow crossing it")
    d.group("rotate(30)")
    violin_family(d, "viool")
    d.end()
    d.group("translate(-400 -20) rotate(40)")
    bow(d, 860)
    d.end()
    out = d.write("viool", aspect=(2775, 3135), share=SHARE["viool"])
    check_aspect("viool", out, (2775, 3135))

    # cello: leaning a little on its endpin
    d = Doc("cello: leaning on its endpin")
    shadow(d, 120, 700, 200, 16)
    d.group("translate(120 0) rotate(9 0 686)")
    violin_family(d, "cello")
    d.end()
    out = d.write("cello", aspect=(1575, 3855), share=SHARE["cello"])
    check_aspect("cello", out, (1575, 3855))

    # double bass: sloping shoulders, leaning on its endpin
    d = Doc("double bass (contrabas): sloping shoulders, leaning on its endpin")
    shadow(d, 120, 700, 230, 16)
    d.group("translate(120 0) rotate(10 0 686)")
    violin_family(d, "contrabas")
    d.end()
    out = d.write("contrabas", aspect=(2055, 4215))
    check_aspect("contrabas", out, (2055, 4215))


# Detail pictures of the bowed strings: each instrument upright beside a faint drawing of its
# neighbour in size, both at one scale (body lengths in cm), so the child sees how big it is.
BODY_CM = {"viool": 35.5, "altviool": 40.5, "cello": 75.5, "contrabas": 111.0}
NEIGHBOUR = {"viool": "altviool", "altviool": "viool", "cello": "altviool", "contrabas": "cello"}
GHOST_FILL, GHOST_LINE = "#aee3b4", "#86bf90"
LABEL_GREY = "#8a8a8a"
UNITS_PER_CM = 560 / 35.5


def ghostly(items):
    """The same drawing in two pale greens only: present, but clearly not the instrument shown."""
    out = []
    for it in items:
        it = re.sub(r'fill="#[0-9a-fA-F]{6}"', f'fill="{GHOST_FILL}"', it)
        it = re.sub(r'stroke="#[0-9a-fA-F]{6}"', f'stroke="{GHOST_LINE}"', it)
        out.append(it)
    return out


def upright_extent(kind):
    """(top, bottom) of violin_family(kind) in its own units."""
    B, neck, head, endpin = {"viool": (560, 0.37, 0.27, False), "altviool": (560, 0.36, 0.27, False),
                             "cello": (520, 0.38, 0.25, True), "contrabas": (520, 0.48, 0.22, True)}[kind]
    return -(neck + 0.72 * head + 0.097) * B, (1.32 if endpin else 1.004) * B, B


def draw_violin_details():
    """Writes one picture per bowed instrument in NEIGHBOUR: the instrument upright beside a pale
    copy of its neighbour, both at one scale in centimetres so the sizes compare."""
    for key, other in NEIGHBOUR.items():
        d = Doc(f"{key}: upright, beside a faint {other} at the same scale")
        x = 0
        for kind, pale in ((key, False), (other, True)):
            top, bottom, B = upright_extent(kind)
            s = BODY_CM[kind] * UNITS_PER_CM / B
            half = 0.33 * B * s
            x += half
            part = Doc(kind)
            violin_family(part, kind)
            d.group(f"translate({f(x)} {f(-bottom * s)}) scale({s:.4f})")
            for it in (ghostly(part.items[1:]) if pale else part.items[1:]):
                d.add(it)
            d.end()
            if pale:
                # the pale neighbour says what it is, small and grey beside the real colours
                size = 0.11 * BODY_CM[key] * UNITS_PER_CM
                name = glyphs.text_d(other, x, (top - bottom) * s - 0.3 * size, size)
                d.add(f'<path d="{name}" fill="{LABEL_GREY}" stroke="none"/>')
            x += half + 0.06 * BODY_CM[key] * UNITS_PER_CM
        d.write(key + "-detail")


# ---------------------------------------------------------------------------------------
# plucked instruments with a neck

def sym_outline(right):
    """Closed point list from a right half running top centre -> bottom centre."""
    return right + mirror_x(list(reversed(right)))[1:-1]


def scaled_pts(points, s, cx, cy):
    """The points scaled by s about (cx, cy)."""
    return [(cx + (x - cx) * s, cy + (y - cy) * s) for x, y in points]


def fret_ys(y_nut, scale_len, count):
    """The y of the first count frets for a string of scale_len from the nut at y_nut (each fret a
    twelfth-root-of-two shorter)."""
    return [y_nut + scale_len * (1 - 2 ** (-i / 12)) for i in range(1, count + 1)]


def fingerboard(doc, y_nut, y_end, half_nut, half_end, fill=EBONY, fret_y=(), fret_col=SILVER_DARK,
                dots=(), sw=W_IN + 1):
    """A tapering fingerboard from the nut (y_nut, half_nut wide each side) to y_end, with frets at
    fret_y, position dots at dots and an ivory nut."""
    doc.poly([(-half_nut, y_nut), (half_nut, y_nut), (half_end, y_end), (-half_end, y_end)], fill=fill, sw=sw)

    def half_at(y):
        return half_nut + (half_end - half_nut) * (y - y_nut) / (y_end - y_nut)

    for i, y in enumerate(fret_y):
        if y < y_end - 4:
            h = half_at(y)
            doc.line(-h + 3, y, h - 3, y, stroke=fret_col, sw=4, cap="butt")
    for y in dots:
        doc.circle(0, y, 6, fill=IVORY, stroke=None)
    doc.line(-half_nut, y_nut, half_nut, y_nut, stroke=IVORY, sw=8, cap="butt")


def string_lines(doc, top, bottom, colour=STRING, sw=3):
    """One string from each point of top to the matching point of bottom."""
    for (x1, y1), (x2, y2) in zip(top, bottom):
        doc.line(x1, y1, x2, y2, stroke=colour, sw=sw, cap="butt")


def spread(n, half, y):
    """n points evenly across -half..half at height y (one point: the centre)."""
    if n == 1:
        return [(0, y)]
    return [(-half + 2 * half * i / (n - 1), y) for i in range(n)]


def paired(n_courses, half, y, gap=5):
    """Points for n_courses pairs of strings: each course of spread() split into two, gap apart."""
    out = []
    for x, _ in spread(n_courses, half, y):
        out += [(x - gap / 2, y), (x + gap / 2, y)]
    return out


def knob(doc, x, y, side, length=34, r=13, post=SILVER, head=IVORY):
    """Tuning key seen from the front: a shaft sticking out sideways with a button on its end."""
    doc.poly([(x, y - 5), (x + side * length, y - 5), (x + side * length, y + 5), (x, y + 5)], fill=post, sw=3)
    doc.ellipse(x + side * (length + r * 0.7), y, r * 0.9, r * 1.2, fill=head, sw=W_IN)


def guitar_body_pts(folk):
    """Outline of a guitar body, top at y = 0 on the centre line: the folk guitar's dreadnought or
    the narrower classical one."""
    if folk:
        right = [(0, 0), (95, 3), (140, 22), (153, 70), (148, 140), (138, 205), (150, 255), (185, 320),
                 (203, 385), (196, 450), (160, 495), (95, 515), (0, 520)]
    else:
        right = [(0, 0), (82, 4), (124, 30), (140, 82), (130, 150), (116, 210), (128, 262), (170, 330),
                 (186, 390), (173, 448), (120, 484), (0, 494)]
    return sym_outline(right)


def guitar(doc, folk):
    """Draws a classical guitar (folk=False: nylon strings, slotted head, rosette) or a folk guitar
    (sunburst, steel strings, pickguard), body top at y = 0. Returns (the y of the head's top, the
    body's length)."""
    body = guitar_body_pts(folk)
    blen = max(y for _, y in body)
    scale = 650
    joint = 14 if folk else 12
    y_nut = -scale * (1 - 2 ** (-joint / 12))
    y_bridge = y_nut + scale
    sh_y = 150 if not folk else 132
    hole_r = 44 if not folk else 50
    if folk:
        # flat sunburst: dark edge, amber, golden centre
        doc.smooth(body, fill="#6e3a16")
        doc.smooth(scaled_pts(body, 0.9, 0, 300), fill="#b8621e", stroke=None)
        doc.smooth(scaled_pts(body, 0.74, 0, 310), fill="#e89a3a", stroke=None)
        doc.smooth(scaled_pts(body, 0.5, 0, 320), fill="#f6c868", stroke=None)
        doc.smooth(body, fill="none", stroke=INK)
    else:
        doc.smooth(body, fill=SPRUCE)
        doc.smooth(scaled_pts(body, 0.965, 0, 250), fill="none", stroke=WOOD_DARK, sw=6)
        doc.smooth(body, fill="none", stroke=INK)
        doc.smooth([(-110, 330), (-60, 300), (-95, 400), (-150, 430), (-160, 380)], fill=SPRUCE_LIGHT,
                   stroke=None)
    # rosette and sound hole
    if folk:
        doc.circle(0, sh_y, hole_r + 16, fill="none", stroke=IVORY, sw=6)
        doc.circle(0, sh_y, hole_r + 8, fill="none", stroke=EBONY, sw=4)
    else:
        doc.circle(0, sh_y, hole_r + 18, fill="#8a4a22", stroke=INK, sw=3)
        doc.circle(0, sh_y, hole_r + 12, fill="none", stroke=GREEN, sw=6)
        doc.circle(0, sh_y, hole_r + 6, fill="none", stroke=RED, sw=4)
    doc.circle(0, sh_y, hole_r, fill=EBONY, stroke=INK, sw=W_IN)
    if folk:
        # pickguard below the hole on the treble side
        doc.smooth([(hole_r * 0.3, sh_y + hole_r + 10), (hole_r + 14, sh_y + 14), (hole_r + 48, sh_y + 40),
                    (hole_r + 56, sh_y + 95), (hole_r + 18, sh_y + 118), (hole_r * 0.25, sh_y + 90)],
                   fill="#3a2418", sw=W_IN)
    # bridge
    if folk:
        doc.path(f"M -95 {f(y_bridge - 8)} Q -60 {f(y_bridge - 22)} -40 {f(y_bridge - 20)} L 40 {f(y_bridge - 20)} "
                 f"Q 60 {f(y_bridge - 22)} 95 {f(y_bridge - 8)} Q 70 {f(y_bridge + 24)} 0 {f(y_bridge + 22)} "
                 f"Q -70 {f(y_bridge + 24)} -95 {f(y_bridge - 8)} Z", fill=EBONY, sw=W_IN)
        doc.line(-36, y_bridge - 10, 36, y_bridge - 6, stroke=IVORY, sw=6, cap="butt")
        pins = spread(6, 30, y_bridge + 8)
        for x, y in pins:
            doc.circle(x, y, 5, fill=IVORY, stroke=None)
    else:
        doc.rect(-80, y_bridge - 6, 160, 30, fill="#5a2e16", stroke=INK, sw=W_IN, r=6)
        doc.rect(-42, y_bridge - 2, 84, 10, fill="#7a4424", stroke=None)
        doc.line(-38, y_bridge - 4, 38, y_bridge - 4, stroke=IVORY, sw=6, cap="butt")
    # neck and fingerboard
    half_nut, half_end = 26, 33
    fb_end = sh_y - hole_r - 6
    doc.poly([(-half_nut - 3, y_nut), (half_nut + 3, y_nut), (half_end + 4, 12), (-half_end - 4, 12)],
             fill=WOOD_DARK, sw=W_IN + 1)
    fy = fret_ys(y_nut, scale, 20)
    dots = [(fy[i - 1] + fy[i - 2]) / 2 for i in (3, 5, 7, 9)] if folk else []
    fingerboard(doc, y_nut, fb_end, half_nut, half_end, fill="#3a2418", fret_y=fy, dots=dots)
    # head
    if folk:
        head = [(-30, y_nut), (-44, y_nut - 60), (-48, y_nut - 180), (-38, y_nut - 200), (38, y_nut - 200),
                (48, y_nut - 180), (44, y_nut - 60), (30, y_nut)]
        for i in range(3):
            y = y_nut - 45 - i * 55
            for side in (-1, 1):
                doc.poly([(side * 44, y - 6), (side * 62, y - 6), (side * 62, y + 6), (side * 44, y + 6)],
                         fill=SILVER_DARK, sw=3)
                doc.path(f"M {side * 60} {f(y - 14)} L {side * 80} {f(y - 17)} L {side * 80} {f(y + 17)} "
                         f"L {side * 60} {f(y + 14)} Z", fill=SILVER, sw=W_IN)
        doc.poly(head, fill="#3a2418", sw=W_IN + 2)
        for i in range(3):
            y = y_nut - 45 - i * 55
            for side in (-1, 1):
                doc.circle(side * 26, y, 7, fill=SILVER, sw=3)
        tops = spread(6, 20, y_nut)
        heads = [(-26, y_nut - 155), (-26, y_nut - 100), (-26, y_nut - 45), (26, y_nut - 45),
                 (26, y_nut - 100), (26, y_nut - 155)]
        string_lines(doc, tops, heads, colour=STEEL, sw=2)
        string_lines(doc, tops, spread(6, 30, y_bridge + 8), colour=STEEL, sw=3)
    else:
        for i in range(3):
            y = y_nut - 55 - i * 45
            for side in (-1, 1):
                knob(doc, side * 40, y, side, length=18, r=11, post=GOLD, head=IVORY)
        head = [(-28, y_nut), (-42, y_nut - 20), (-42, y_nut - 175), (-30, y_nut - 195), (0, y_nut - 185),
                (30, y_nut - 195), (42, y_nut - 175), (42, y_nut - 20), (28, y_nut)]
        doc.poly(head, fill=WOOD_DARK, sw=W_IN + 2)
        for side in (-1, 1):
            doc.rect(side * 17 - 8, y_nut - 170, 16, 135, fill=EBONY, stroke=INK, sw=3, r=7)
            for i in range(3):
                doc.line(side * 9, y_nut - 55 - i * 45, side * 25, y_nut - 55 - i * 45, stroke=IVORY, sw=5)
        tops = spread(6, 20, y_nut)
        string_lines(doc, tops, [(x * 0.85, y_nut - 60) for x, _ in tops], colour=STRING, sw=3)
        string_lines(doc, tops, spread(6, 32, y_bridge - 4), colour=STRING, sw=3)
        doc.rect(-40, y_bridge + 4, 80, 14, fill="#7a4424", stroke=None)
        for x, _ in spread(6, 32, 0):
            doc.circle(x, y_bridge + 11, 4, fill=STRING, stroke=None)
    return y_nut - 200, blen


def draw_guitars():
    """Writes the classical and the folk guitar."""
    d = Doc("classical guitar (gitaar): nylon strings, slotted head, rosette")
    top, blen = guitar(d, folk=False)
    shadow(d, 0, blen + 8, 200, 12)
    out = d.write("gitaar", aspect=(1335, 3135))
    check_aspect("gitaar", out, (1335, 3135))

    d = Doc("folk guitar (folkgitaar): dreadnought body, steel strings, pickguard, pin bridge")
    top, blen = guitar(d, folk=True)
    shadow(d, 0, blen + 8, 220, 12)
    out = d.write("folkgitaar", aspect=(1215, 3015))
    check_aspect("folkgitaar", out, (1215, 3015))


def banjo(doc):
    """Draws a banjo, its pot centred at the origin and the neck going up: brackets, armrest, five
    strings with the short fifth-string peg. Returns how far the pot reaches below the origin."""
    r_head, r_rim = 150, 172
    doc.circle(0, 0, r_rim + 18, fill=WOOD_DARK, stroke=INK, sw=W_OUT)          # resonator behind
    for i in range(24):
        a = 2 * math.pi * i / 24
        c, s_ = math.cos(a), math.sin(a)
        x0, y0, x1, y1 = c * (r_rim - 4), s_ * (r_rim - 4), c * (r_rim + 14), s_ * (r_rim + 14)
        doc.line(x0, y0, x1, y1, stroke=INK, sw=12)
        doc.line(x0, y0, x1, y1, stroke=SILVER, sw=6)
    doc.circle(0, 0, r_rim, fill=SILVER, stroke=INK, sw=W_OUT)
    doc.circle(0, 0, r_head + 4, fill=SILVER_DARK, stroke=None)
    doc.circle(0, 0, r_head, fill=SKIN, stroke=INK, sw=W_IN)
    doc.path(f"M {-r_head * 0.6} {-r_head * 0.5} A {r_head * 0.8} {r_head * 0.8} 0 0 1 {r_head * 0.1} {-r_head * 0.8}",
             stroke="#fffaf0", sw=14)
    # armrest on the lower right of the rim
    doc.path(f"M {f(r_rim * 0.35)} {f(r_rim * 0.98)} A {r_rim + 6} {r_rim + 6} 0 0 0 {f(r_rim * 0.98)} {f(r_rim * 0.3)}",
             stroke=INK, sw=20)
    doc.path(f"M {f(r_rim * 0.35)} {f(r_rim * 0.98)} A {r_rim + 6} {r_rim + 6} 0 0 0 {f(r_rim * 0.98)} {f(r_rim * 0.3)}",
             stroke=SILVER, sw=11)
    # tailpiece
    doc.poly([(-24, r_rim + 4), (24, r_rim + 4), (34, 92), (-34, 92)], fill=SILVER, sw=W_IN)
    doc.line(-20, 110, 20, 110, stroke=SILVER_DARK, sw=4)
    # neck
    y_nut, scale, y_bridge = -610, 660, 50
    doc.poly([(-29, y_nut), (29, y_nut), (33, -r_head + 20), (-33, -r_head + 20)], fill=WOOD_DEEP, sw=W_IN + 1)
    fy = fret_ys(y_nut, scale, 22)
    dots = [(fy[i - 1] + fy[i - 2]) / 2 for i in (5, 7, 10, 12, 15, 17)]
    fingerboard(doc, y_nut, -r_head + 10, 24, 30, fill=EBONY, fret_y=fy, dots=dots)
    # fifth-string peg on the side of the neck at the fifth fret
    y5 = fy[4]
    knob(doc, -30, y5 - 8, -1, length=16, r=11, post=SILVER, head=IVORY)
    # peghead with four keys
    for y in (y_nut - 50, y_nut - 115):
        for side in (-1, 1):
            knob(doc, side * 44, y, side, length=20, r=12, post=SILVER, head=IVORY)
    doc.path(f"M -26 {y_nut} L -46 {y_nut - 25} L -50 {y_nut - 140} Q -40 {y_nut - 175} -18 {y_nut - 165} "
             f"Q 0 {y_nut - 190} 18 {y_nut - 165} Q 40 {y_nut - 175} 50 {y_nut - 140} L 46 {y_nut - 25} "
             f"L 26 {y_nut} Z", fill=WOOD_DEEP, sw=W_IN + 2)
    doc.path(f"M 0 {y_nut - 150} L 12 {y_nut - 130} L 0 {y_nut - 110} L -12 {y_nut - 130} Z", fill=IVORY,
             stroke=None)
    for y in (y_nut - 50, y_nut - 115):
        for side in (-1, 1):
            doc.circle(side * 28, y, 6, fill=SILVER, sw=3)
    # bridge and strings
    tops = spread(4, 16, y_nut)
    bridge_x = [-28, -12, 4, 20]
    string_lines(doc, tops, [(x, y_bridge) for x in bridge_x], colour=STEEL, sw=3)
    string_lines(doc, [(-28, y_nut - 50), (-12, y_nut - 115), (12, y_nut - 115), (28, y_nut - 50)],
                 tops, colour=STEEL, sw=2)
    string_lines(doc, [(-30, y5 - 8)], [(-44, y_bridge)], colour=STEEL, sw=3)
    string_lines(doc, [(x, y_bridge) for x in [-44] + bridge_x], [(x * 0.5, 100) for x in [-44] + bridge_x],
                 colour=STEEL, sw=3)
    doc.path(f"M -54 {y_bridge + 8} L -50 {y_bridge - 6} L 34 {y_bridge - 6} L 38 {y_bridge + 8} Z",
             fill=SPRUCE, sw=W_IN)
    return r_rim + 18


def mandoline(doc):
    """Draws a mandolin, body from y = 0 down: pickguard, four pairs of strings, four keys a side.
    Returns the y of the body's foot."""
    right = [(0, -4), (45, 0), (95, 38), (127, 118), (138, 200), (132, 282), (104, 350), (56, 394), (0, 406)]
    body = sym_outline(right)
    doc.smooth(body, fill=WOOD_DARK)
    doc.smooth(scaled_pts(body, 0.93, 0, 215), fill=SPRUCE, stroke=None)
    doc.path("M -125 282 Q 0 300 125 282", stroke="#d8a050", sw=5)
    # pickguard set into the top, under the sound hole
    doc.smooth([(-40, 160), (0, 150), (55, 165), (80, 230), (50, 270), (0, 262), (-30, 230)], fill="#4a2a1a",
               sw=W_IN)
    doc.ellipse(10, 215, 18, 12, fill=IVORY, stroke=None, rot=-20)
    doc.ellipse(0, 112, 52, 44, fill="none", stroke=IVORY, sw=6)
    doc.ellipse(0, 112, 42, 35, fill=EBONY, stroke=INK, sw=W_IN)
    # tailpiece cover
    doc.path("M -62 352 L 62 352 L 50 400 Q 0 412 -50 400 Z", fill=SILVER, sw=W_IN)
    doc.path("M -40 368 L 40 368 M -32 384 L 32 384", stroke=SILVER_DARK, sw=4)
    # neck
    y_nut, scale = -170, 420
    y_bridge = y_nut + scale
    doc.poly([(-26, y_nut), (26, y_nut), (34, 10), (-34, 10)], fill=WOOD_DARK, sw=W_IN + 1)
    fy = fret_ys(y_nut, scale, 17)
    dots = [(fy[i - 1] + fy[i - 2]) / 2 for i in (5, 7, 10, 12)]
    fingerboard(doc, y_nut, 62, 24, 32, fill=EBONY, fret_y=fy, dots=dots)
    # bridge
    doc.path(f"M -58 {y_bridge + 8} L -48 {y_bridge - 6} L 48 {y_bridge - 6} L 58 {y_bridge + 8} Z",
             fill=EBONY, sw=W_IN)
    doc.line(-44, y_bridge - 4, 44, y_bridge - 4, stroke=IVORY, sw=5, cap="butt")
    # head with four keys a side
    ys = [y_nut - 38 - i * 32 for i in range(4)]
    for y in ys:
        for side in (-1, 1):
            knob(doc, side * 36, y, side, length=16, r=10, post=SILVER, head=IVORY)
    doc.path(f"M -22 {y_nut} L -38 {y_nut - 20} L -40 {y_nut - 150} Q -20 {y_nut - 178} 0 {y_nut - 158} "
             f"Q 20 {y_nut - 178} 40 {y_nut - 150} L 38 {y_nut - 20} L 22 {y_nut} Z", fill=EBONY, sw=W_IN + 2)
    for y in ys:
        for side in (-1, 1):
            doc.circle(side * 22, y, 5, fill=SILVER, sw=2)
    tops = paired(4, 15, y_nut, gap=5)
    string_lines(doc, tops, paired(4, 33, y_bridge - 4, gap=7), colour=STEEL, sw=2)
    string_lines(doc, paired(4, 33, y_bridge - 4, gap=7), paired(4, 30, 355, gap=6), colour=STEEL, sw=2)
    heads = [(-22, ys[3]), (-22, ys[2]), (-22, ys[1]), (-22, ys[0]), (22, ys[0]), (22, ys[1]), (22, ys[2]),
             (22, ys[3])]
    string_lines(doc, tops, heads, colour=STEEL, sw=2)
    return 406


def bouzouki(doc):
    """Draws a bouzouki, body from y = 0 down: pearl inlay, long neck, four pairs of strings.
    Returns the y of the body's foot."""
    right = [(0, 0), (62, 5), (112, 40), (142, 110), (150, 190), (140, 270), (106, 330), (56, 362), (0, 370)]
    body = sym_outline(right)
    doc.smooth(body, fill=EBONY)
    doc.smooth(scaled_pts(body, 0.94, 0, 190), fill="#f4d58e", stroke=None)
    # pearl inlay along the edge and round the hole
    for i in range(40):
        a = 2 * math.pi * i / 40
        x, y = 0 + 128 * math.sin(a), 190 - 168 * math.cos(a)
        doc.circle(x, y, 4, fill=IVORY, stroke=None)
    doc.circle(0, 130, 56, fill="#6e3a16", stroke=INK, sw=3)
    for i in range(16):
        a = 2 * math.pi * i / 16
        doc.circle(50 * math.cos(a), 130 + 50 * math.sin(a), 5, fill=IVORY, stroke=None)
    doc.circle(0, 130, 40, fill=EBONY, stroke=INK, sw=W_IN)
    # inlaid pickguard
    doc.smooth([(-30, 190), (30, 182), (88, 205), (100, 262), (58, 292), (0, 286), (-26, 246)],
               fill="#2b2623", stroke=INK, sw=W_IN)
    doc.smooth([(10, 215), (60, 215), (70, 255), (30, 265)], fill="none", stroke=IVORY, sw=4)
    doc.circle(40, 240, 7, fill=IVORY, stroke=None)
    # neck
    y_nut, scale = -480, 750
    y_bridge = y_nut + scale
    doc.poly([(-24, y_nut), (24, y_nut), (30, 10), (-30, 10)], fill=WOOD_DEEP, sw=W_IN + 1)
    fy = fret_ys(y_nut, scale, 26)
    dots = [(fy[i - 1] + fy[i - 2]) / 2 for i in (3, 5, 7, 10, 12, 15, 17)]
    fingerboard(doc, y_nut, 80, 21, 29, fill=EBONY, fret_y=fy, dots=dots)
    # bridge and tailpiece
    doc.path(f"M -56 {y_bridge + 8} L -46 {y_bridge - 6} L 46 {y_bridge - 6} L 56 {y_bridge + 8} Z",
             fill=IVORY, sw=W_IN)
    doc.path("M -34 340 L 34 340 L 26 368 L -26 368 Z", fill=SILVER, sw=W_IN)
    # head: a scrolled plate with four keys a side
    ys = [y_nut - 36 - i * 30 for i in range(4)]
    for y in ys:
        for side in (-1, 1):
            knob(doc, side * 32, y, side, length=16, r=10, post=SILVER, head=IVORY)
    doc.path(f"M -20 {y_nut} L -34 {y_nut - 18} L -34 {y_nut - 138} Q -34 {y_nut - 168} -10 {y_nut - 170} "
             f"Q 14 {y_nut - 176} 18 {y_nut - 156} Q 20 {y_nut - 140} 4 {y_nut - 140} Q -6 {y_nut - 150} 4 {y_nut - 156} "
             f"Q 34 {y_nut - 160} 34 {y_nut - 130} L 34 {y_nut - 18} L 20 {y_nut} Z", fill=EBONY, sw=W_IN + 2)
    for y in ys:
        for side in (-1, 1):
            doc.circle(side * 19, y, 5, fill=SILVER, sw=2)
    tops = paired(4, 13, y_nut, gap=4)
    string_lines(doc, tops, paired(4, 32, y_bridge - 4, gap=6), colour=STEEL, sw=2)
    string_lines(doc, paired(4, 32, y_bridge - 4, gap=6), paired(4, 20, 342, gap=4), colour=STEEL, sw=2)
    heads = [(-19, ys[3]), (-19, ys[2]), (-19, ys[1]), (-19, ys[0]), (19, ys[0]), (19, ys[1]), (19, ys[2]),
             (19, ys[3])]
    string_lines(doc, tops, heads, colour=STEEL, sw=2)
    return 370


def luit(doc):
    """Draws a lute, body from y = 0 down: carved rose, tied frets, eleven strings and the pegbox
    bent back. Returns the y of the body's foot."""
    right = [(0, 0), (56, 8), (110, 45), (150, 118), (170, 208), (168, 290), (144, 368), (94, 428), (0, 456)]
    body = sym_outline(right)
    doc.smooth(body, fill="#f0c070")
    doc.smooth(scaled_pts(body, 0.965, 0, 230), fill="none", stroke=WOOD_DARK, sw=6)
    doc.smooth(body, fill="none", stroke=INK)
    doc.smooth([(-120, 250), (-70, 230), (-100, 330), (-140, 360), (-150, 300)], fill=SPRUCE_LIGHT, stroke=None)
    # the carved rose: a star lattice over the dark hole
    rc, rr = 175, 56
    doc.circle(0, rc, rr, fill=EBONY, stroke=INK, sw=W_IN)
    for k in range(2):
        ptsr = []
        for i in range(3):
            a = math.radians(90 + k * 60 + i * 120)
            ptsr.append((rr * 0.95 * math.cos(a), rc - rr * 0.95 * math.sin(a)))
        doc.poly(ptsr, fill="none", stroke="#e8b868", sw=6)
    doc.circle(0, rc, rr * 0.45, fill="none", stroke="#e8b868", sw=6)
    for i in range(12):
        a = 2 * math.pi * i / 12
        doc.line(rr * 0.45 * math.cos(a), rc + rr * 0.45 * math.sin(a), rr * 0.95 * math.cos(a),
                 rc + rr * 0.95 * math.sin(a), stroke="#e8b868", sw=3)
    doc.circle(0, rc, rr, fill="none", stroke="#9a5424", sw=8)
    # low bridge
    y_bridge = 385
    doc.path(f"M -92 {y_bridge - 4} Q -110 {y_bridge + 14} -80 {y_bridge + 14} L 80 {y_bridge + 14} "
             f"Q 110 {y_bridge + 14} 92 {y_bridge - 4} Z", fill=WOOD_DEEP, sw=W_IN)
    # neck with tied gut frets
    y_nut, scale = -300, 685
    doc.poly([(-44, y_nut), (44, y_nut), (56, 12), (-56, 12)], fill=EBONY, sw=W_IN + 1)
    for y in fret_ys(y_nut, scale, 8):
        h = 44 + 12 * (y - y_nut) / (12 - y_nut)
        doc.line(-h - 2, y, h + 2, y, stroke="#8a5a30", sw=5, cap="butt")
    # pegbox bent back, seen from the side as it turns away
    ax, ay = -math.cos(math.radians(50)), math.sin(math.radians(50))
    nx, ny = -ay, ax
    L = 210
    bx, by = -10, y_nut - 8
    pts_box = [(bx + nx * 36, by + ny * 36), (bx + ax * L + nx * 20, by + ay * L + ny * 20),
               (bx + ax * (L + 20), by + ay * (L + 20)),
               (bx + ax * L - nx * 20, by + ay * L - ny * 20), (bx - nx * 30, by - ny * 30)]
    for i in range(6):
        t = 30 + i * 32
        for side in (-1, 1):
            w = (34 - t * 0.07)
            px, py = bx + ax * t + side * nx * w, by + ay * t + side * ny * w
            qx, qy = px + side * nx * 22, py + side * ny * 22
            doc.line(px, py, qx, qy, stroke=INK, sw=13)
            doc.line(px, py, qx, qy, stroke=WOOD_DEEP, sw=7)
            doc.circle(qx, qy, 9, fill=WOOD_DEEP, stroke=INK, sw=4)
    doc.poly(pts_box, fill=WOOD_DARK, sw=W_IN + 2)
    doc.poly([(bx + nx * 18, by + ny * 18), (bx + ax * (L - 10) + nx * 8, by + ay * (L - 10) + ny * 8),
              (bx + ax * (L - 10) - nx * 8, by + ay * (L - 10) - ny * 8), (bx - nx * 14, by - ny * 14)],
             fill=EBONY, stroke=None)
    doc.line(-44, y_nut, 44, y_nut, stroke=IVORY, sw=8, cap="butt")
    # eleven strings: five pairs and a single top string
    tops = [(-34 + i * 6.8, y_nut) for i in range(11)]
    bots = [(-70 + i * 14, y_bridge + 4) for i in range(11)]
    string_lines(doc, tops, bots, colour=STRING, sw=2)
    return 456


def balalaika(doc):
    """Draws a balalaika, triangular body from y = 0 down, three strings. Returns the y of the
    body's foot."""
    right = [(0, 0), (28, 2), (70, 80), (120, 180), (170, 290), (205, 360), (212, 392), (190, 410), (0, 414)]
    body = sym_outline(right)
    doc.smooth(body, fill="#a8462e", k=0.35)
    doc.smooth(scaled_pts(body, 0.93, 0, 300), fill="#f3d08a", stroke=None, k=0.35)
    # pickguard on the treble side
    doc.smooth([(40, 200), (90, 230), (140, 330), (90, 345), (45, 300)], fill="#a8462e", stroke=INK, sw=W_IN)
    doc.circle(0, 200, 34, fill="none", stroke="#a8462e", sw=8)
    doc.circle(0, 200, 26, fill=EBONY, stroke=INK, sw=W_IN)
    for i in range(8):
        a = 2 * math.pi * i / 8
        doc.circle(44 * math.cos(a), 200 + 44 * math.sin(a), 5, fill="#a8462e", stroke=None)
    # bridge and the string holder
    y_bridge = 345
    doc.path(f"M -36 {y_bridge + 6} L -28 {y_bridge - 6} L 28 {y_bridge - 6} L 36 {y_bridge + 6} Z",
             fill=WOOD_DEEP, sw=W_IN)
    doc.rect(-22, 392, 44, 14, fill=IVORY, stroke=INK, sw=3, r=5)
    # neck and head
    y_nut = -300
    doc.poly([(-22, y_nut), (22, y_nut), (30, 12), (-30, 12)], fill=WOOD_DARK, sw=W_IN + 1)
    fy = fret_ys(y_nut, y_bridge - y_nut, 17)
    fingerboard(doc, y_nut, 150, 20, 28, fill=EBONY, fret_y=fy)
    doc.path(f"M -20 {y_nut} L -34 {y_nut - 20} L -36 {y_nut - 115} Q 0 {y_nut - 140} 36 {y_nut - 115} "
             f"L 34 {y_nut - 20} L 20 {y_nut} Z", fill="#a8462e", sw=W_IN + 2)
    for x, y in ((-14, y_nut - 40), (14, y_nut - 62), (-14, y_nut - 84)):
        doc.circle(x, y, 8, fill=SILVER, stroke=INK, sw=3)
    string_lines(doc, spread(3, 10, y_nut), spread(3, 18, y_bridge - 4), colour=STEEL, sw=3)
    string_lines(doc, spread(3, 18, y_bridge - 4), spread(3, 10, 394), colour=STEEL, sw=3)
    string_lines(doc, [(-14, y_nut - 84), (14, y_nut - 62), (-14, y_nut - 40)], spread(3, 10, y_nut),
                 colour=STEEL, sw=2)
    return 414


def pipa(doc):
    """Draws a pipa, pear body from y = 0 down with bamboo frets, four strings, head bent back.
    Returns the y of the body's foot."""
    right = [(0, 0), (40, 8), (84, 50), (114, 138), (134, 240), (140, 330), (124, 420), (84, 480), (0, 502)]
    body = sym_outline(right)
    doc.smooth(body, fill=WOOD_DARK)
    doc.smooth(scaled_pts(body, 0.94, 0, 260), fill="#ecc88c", stroke=None)
    # bamboo frets on the upper body
    y = 22
    for i in range(10):
        h = 30 + i * 3.4
        doc.line(-h, y, h, y, stroke="#b07a3a", sw=6, cap="round")
        y += 24 - i * 0.6
    # the string holder
    y_b = 440
    doc.path(f"M -70 {y_b} Q -80 {y_b - 20} -56 {y_b - 16} L 56 {y_b - 16} Q 80 {y_b - 20} 70 {y_b} "
             f"Q 60 {y_b + 16} 0 {y_b + 12} Q -60 {y_b + 16} -70 {y_b} Z", fill=WOOD_DEEP, sw=W_IN)
    # neck with four tall wooden frets
    y_nut = -175
    doc.poly([(-26, y_nut), (26, y_nut), (36, 12), (-36, 12)], fill=WOOD_DARK, sw=W_IN + 1)
    for i, yy in enumerate((-150, -110, -68, -24)):
        w = 26 + i * 2.5
        doc.poly([(-w, yy - 12), (w, yy - 12), (w + 3, yy + 10), (-w - 3, yy + 10)], fill="#f0d8a8", sw=4)
    # head bent back a little, four big pegs and a carved top
    for y, side in ((y_nut - 40, -1), (y_nut - 75, 1), (y_nut - 110, -1), (y_nut - 145, 1)):
        doc.path(f"M {side * 20} {y - 7} L {side * 62} {y - 13} Q {side * 76} {y} {side * 62} {y + 13} "
                 f"L {side * 20} {y + 7} Z", fill=WOOD_DEEP, sw=W_IN)
    doc.path(f"M -26 {y_nut} L -24 {y_nut - 160} Q -40 {y_nut - 190} -18 {y_nut - 215} Q 0 {y_nut - 240} 18 {y_nut - 215} "
             f"Q 40 {y_nut - 190} 24 {y_nut - 160} L 26 {y_nut} Z", fill=WOOD_DARK, sw=W_IN + 2)
    doc.circle(0, y_nut - 205, 10, fill="#f0d8a8", stroke=INK, sw=3)
    doc.line(-24, y_nut, 24, y_nut, stroke=IVORY, sw=7, cap="butt")
    string_lines(doc, spread(4, 14, y_nut), spread(4, 34, y_b - 4), colour=STRING, sw=3)
    string_lines(doc, spread(4, 14, y_nut), [(0, y_nut - 150)] * 4, colour=STRING, sw=2)
    return 502


def sitar(doc):
    """Draws a sitar upright: upper gourd, long neck with arched frets and side pegs, main gourd.
    Returns the y of the main gourd's foot."""
    # upper gourd behind the top of the neck
    doc.circle(0, -150, 74, fill="#b8652a", stroke=INK, sw=W_OUT)
    doc.path("M -50 -200 A 70 70 0 0 1 20 -214", stroke="#d98a44", sw=12)
    # main gourd with its top plate
    doc.ellipse(0, 640, 170, 152, fill="#b8652a", stroke=INK, sw=W_OUT)
    doc.path("M -120 560 A 150 140 0 0 1 -30 498", stroke="#d98a44", sw=16)
    doc.ellipse(0, 628, 128, 116, fill="#d69048", stroke=INK, sw=W_IN)
    for i in range(18):
        a = 2 * math.pi * i / 18
        doc.ellipse(112 * math.cos(a), 628 + 100 * math.sin(a), 9, 5, fill=IVORY, stroke=None,
                    rot=math.degrees(a) + 90)
    # side pegs for the sympathetic strings
    for i in range(11):
        y = -30 + i * 42
        doc.line(40, y, 66, y - 6, stroke=INK, sw=11)
        doc.line(40, y, 66, y - 6, stroke=IVORY, sw=5)
    # the long hollow neck
    doc.poly([(-46, -250), (46, -250), (50, 540), (-50, 540)], fill="#7a3e18", sw=W_OUT)
    doc.line(-38, -240, -40, 530, stroke="#e8c890", sw=4)
    doc.line(38, -240, 40, 530, stroke="#e8c890", sw=4)
    # arched frets
    y = -190
    for i in range(19):
        doc.path(f"M -40 {f(y + 6)} Q 0 {f(y - 12)} 40 {f(y + 6)}", stroke="#e4e8ec", sw=5)
        y += 38 - i * 0.9
    # main pegs: at the top and on the side
    for y in (-238, -200, -162):
        doc.line(-46, y, -100, y - 10, stroke=INK, sw=16)
        doc.line(-46, y, -100, y - 10, stroke="#5a2e12", sw=9)
        doc.ellipse(-106, y - 11, 12, 16, fill="#5a2e12", sw=W_IN)
    for x in (-24, -8, 8, 24):
        doc.circle(x, -228, 9, fill="#5a2e12", stroke=INK, sw=3)
    doc.path("M -50 -250 Q -60 -300 0 -318 Q 60 -300 50 -250 Z", fill="#7a3e18", sw=W_IN + 2)
    doc.circle(0, -286, 12, fill=IVORY, stroke=INK, sw=3)
    # bridge and strings
    doc.rect(-46, 650, 92, 22, fill=IVORY, stroke=INK, sw=W_IN, r=5)
    doc.rect(-40, 600, 80, 12, fill=IVORY, stroke=INK, sw=3, r=4)
    string_lines(doc, spread(7, 30, -218), spread(7, 36, 652), colour=STEEL, sw=2)
    string_lines(doc, spread(7, 36, 672), spread(7, 10, 780), colour=STEEL, sw=2)
    doc.circle(0, 785, 8, fill=IVORY, stroke=INK, sw=3)
    return 792


# The pipa (about 1 m) shares its gallery with the koto (about 1.8 m), whose long thin rectangle
# leaves it no room to grow: so the pipa fills only about half of its own rectangle's height.
PLUCKED_SHARE = {"pipa": 0.5}


def draw_plucked():
    """Writes banjo, mandolin, bouzouki, lute, balalaika, pipa and sitar, some tilted to fill their
    gallery rectangles."""
    drawings = [
        ("banjo", "banjo: drum-head pot with brackets, five strings, short fifth-string peg", banjo, 0, (1335, 3255)),
        ("mandoline", "mandolin (mandoline): bowl body, four pairs of strings, pickguard", mandoline, 0, (1095, 3015)),
        ("bouzouki", "bouzouki: round body with pearl inlay, long neck, four pairs", bouzouki, 0, (1215, 3255)),
        ("luit", "lute (luit): pear body, carved rose, pegbox bent back", luit, 0, (1455, 3135)),
        ("balalaika", "balalaika: triangular body, three strings", balalaika, 0, (2175, 3735)),
        ("pipa", "pipa: pear body with many frets, four strings, leaning", pipa, 16, (1455, 2655)),
        ("sitar", "sitar: gourd, long neck with arched frets, side pegs, upper gourd", sitar, 8, (1335, 3375)),
    ]
    for key, comment, fn, tilt, aspect in drawings:
        d = Doc(comment)
        if tilt:
            d.group(f"rotate({tilt})")
        fn(d)
        if tilt:
            d.end()
        out = d.write(key, aspect=aspect, share=PLUCKED_SHARE.get(key, 1.0))
        check_aspect(key, out, aspect)



# ---------------------------------------------------------------------------------------
# harp, berimbau, koto

def bezier(p0, p1, p2, p3, n=40):
    """n + 1 points along the cubic Bezier curve p0-p3."""
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def interp_y(curve, x):
    """The y of the polyline curve at x, or None where the curve does not reach x."""
    for (x0, y0), (x1, y1) in zip(curve, curve[1:]):
        if min(x0, x1) <= x <= max(x0, x1) and x0 != x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return None


def harp(doc):
    """Draws a concert harp: sloping soundbox, curved neck, pillar, base with pedals and strings
    with red C and blue F strings."""
    shadow(doc, 260, 1000, 330, 18)
    # soundbox: wide at the foot, narrow at the top, leaning away from the pillar
    sb_bot, sb_top = (95, 905), (560, 255)
    ux, uy = sb_top[0] - sb_bot[0], sb_top[1] - sb_bot[1]
    ln = math.hypot(ux, uy)
    ux, uy = ux / ln, uy / ln
    nx, ny = uy, -ux          # normal pointing down-right, away from the strings
    back = [(sb_bot[0] + nx * 120 - ux * 10, sb_bot[1] + ny * 120 - uy * 10),
            (sb_top[0] + nx * 40 + ux * 10, sb_top[1] + ny * 40 + uy * 10)]
    body = [(sb_bot[0] - nx * 12, sb_bot[1] - ny * 12), (sb_top[0] - nx * 12, sb_top[1] - ny * 12),
            back[1], back[0]]
    doc.poly(body, fill=WOOD, sw=W_OUT)
    doc.poly([body[0], body[1], (sb_top[0] + nx * 12, sb_top[1] + ny * 12), (sb_bot[0] + nx * 30, sb_bot[1] + ny * 30)],
             fill=WOOD_LIGHT, stroke=None)
    doc.line(body[0][0], body[0][1], body[1][0], body[1][1], stroke=WOOD_DEEP, sw=6)
    # base with pedals
    doc.path("M -60 985 L -50 925 L 330 925 Q 380 925 380 955 L 380 985 Z", fill=WOOD_DARK, sw=W_OUT)
    for i in range(7):
        x = -30 + i * 45
        doc.rect(x, 975, 26, 14, fill=GOLD, stroke=INK, sw=4, r=3)
    # the neck, curving from the top of the pillar to the top of the soundbox
    top = bezier((10, 95), (220, 60), (330, 330), (610, 215))
    bottom = bezier((10, 160), (220, 125), (330, 390), (600, 270))
    doc.path(smooth_d(top + list(reversed(bottom)), closed=True, k=0.0), fill=WOOD_DARK, sw=W_OUT)
    doc.path(smooth_d(top[2:-4], closed=False, k=0.0).replace("M", "M", 1), stroke="#c8884a", sw=8)
    doc.circle(615, 238, 34, fill=WOOD_DARK, stroke=INK, sw=W_OUT)
    doc.path("M 615 222 A 16 16 0 1 1 600 246", stroke=INK, sw=W_IN)
    # all 47 strings of a concert harp, C to G over six and a half octaves, from the soundboard to
    # the neck: red C strings, blue F strings, the lowest beside the pillar
    xs = [101 + i * (514 - 101) / 46 for i in range(47)]
    for i, x in enumerate(xs):
        if x < sb_bot[0] + 5:
            continue
        t = (x - sb_bot[0]) / (sb_top[0] - sb_bot[0])
        yb = sb_bot[1] + t * (sb_top[1] - sb_bot[1])
        yt = interp_y(bottom, x)
        if yt is None or yt > yb - 20:
            continue
        colour = RED if i % 7 == 0 else BLUE if i % 7 == 3 else STRING
        doc.line(x, yt, x, yb, stroke=colour, sw=3.5, cap="butt")
        doc.circle(x, yt + 8, 3, fill=GOLD, stroke=None)
    # pillar with fluting and a crown
    doc.rect(-22, 150, 58, 780, fill=GOLD, stroke=INK, sw=W_OUT, r=8)
    for x in (-6, 7, 20):
        doc.line(x, 190, x, 890, stroke=GOLD_DARK, sw=5)
    doc.line(-10, 170, -10, 900, stroke="#fbe38a", sw=6)
    doc.path("M -40 150 L 54 150 L 62 110 Q 40 100 30 70 Q 7 40 -16 70 Q -26 100 -48 110 Z", fill=GOLD,
             sw=W_OUT)
    doc.circle(7, 56, 20, fill=GOLD, stroke=INK, sw=W_IN + 2)
    doc.path("M -40 130 L 54 130", stroke=GOLD_DARK, sw=6)
    doc.rect(-34, 900, 82, 30, fill=GOLD, stroke=INK, sw=W_IN + 2, r=5)


def berimbau(doc):
    """Draws a berimbau: the bow from (0, 0) to (0, 1000) with its wire, the gourd near the foot,
    the stick with the basket rattle, and the coin."""
    shadow(doc, 40, 1010, 230, 16)
    # the bow and its wire
    doc.path("M 0 0 Q -150 500 0 1000", stroke=INK, sw=30)
    doc.path("M 0 0 Q -150 500 0 1000", stroke="#b87a3a", sw=18)
    doc.path("M -8 40 Q -110 500 -6 960", stroke="#d9a066", sw=5)
    doc.line(0, 8, 0, 992, stroke=SILVER_DARK, sw=4)
    # the gourd tied near the foot, its open mouth towards the player
    gy = 790
    doc.circle(-150, gy, 118, fill="#d9a04a", stroke=INK, sw=W_OUT)
    doc.path(f"M -230 {gy - 60} A 100 100 0 0 1 -150 {gy - 100}", stroke="#f0c878", sw=14)
    doc.ellipse(-200, gy + 8, 46, 70, fill=WOOD_DEEP, stroke=INK, sw=W_IN)
    doc.ellipse(-196, gy + 8, 30, 54, fill=EBONY, stroke=None)
    doc.path(f"M -40 {gy - 12} L 2 {gy - 2} L 2 {gy + 8} L -40 {gy + 12}", stroke=INK, sw=9)
    doc.path(f"M -40 {gy - 12} L 2 {gy - 2} L 2 {gy + 8} L -40 {gy + 12}", stroke=IVORY, sw=4)
    # the stick and the basket rattle, held together
    doc.line(110, 520, 250, 930, stroke=INK, sw=14)
    doc.line(110, 520, 250, 930, stroke="#c8884a", sw=7)
    cx, cy = 200, 770
    doc.path(f"M {cx - 55} {cy + 70} Q {cx - 70} {cy - 10} {cx - 10} {cy - 55} L {cx + 10} {cy - 55} "
             f"Q {cx + 70} {cy - 10} {cx + 55} {cy + 70} Z", fill="#e8c070", sw=W_IN + 2)
    for i in range(5):
        y = cy - 35 + i * 22
        doc.line(cx - 52 + abs(2 - i) * 3, y, cx + 52 - abs(2 - i) * 3, y, stroke="#a87830", sw=4)
    for i in range(6):
        x = cx - 40 + i * 16
        doc.line(x, cy - 40, x * 1.0 + (x - cx) * 0.3, cy + 66, stroke="#a87830", sw=3)
    doc.ellipse(cx, cy + 70, 56, 14, fill="#8a5a20", stroke=INK, sw=W_IN)
    doc.path(f"M {cx - 10} {cy - 55} Q {cx} {cy - 110} {cx + 10} {cy - 55}", stroke=INK, sw=8)
    # the coin that presses the wire
    doc.ellipse(140, 450, 34, 30, fill=SILVER, stroke=INK, sw=W_IN)
    doc.ellipse(140, 450, 20, 17, fill="none", stroke=SILVER_DARK, sw=4)


def koto(doc):
    """Draws a koto seen from above, centred on x = 0 and running down from y = 0: thirteen strings
    on movable bridges, staggered where the tuning puts them."""
    L, Wd = 1000, 170
    # body: long, slightly rounded ends; the top is convex, so a light band down the middle
    doc.path(f"M {-Wd / 2} 20 Q 0 -10 {Wd / 2} 20 L {Wd / 2 + 4} {L - 20} Q 0 {L + 6} {-Wd / 2 - 4} {L - 20} Z",
             fill="#d9a066", sw=W_OUT)
    doc.path(f"M {Wd / 2} 20 L {Wd / 2 + 16} 34 L {Wd / 2 + 20} {L - 30} L {Wd / 2 + 4} {L - 20} Z",
             fill="#a86a34", sw=W_IN + 2)
    doc.rect(-Wd * 0.22, 40, Wd * 0.44, L - 80, fill="#e6b47a", stroke=None)
    for x in (-50, -22, 16, 44):
        doc.path(f"M {x} 60 Q {x + 6} 500 {x - 4} {L - 60}", stroke="#c48a50", sw=3)
    # head end with its decorated band, tail end with brocade
    doc.path(f"M {-Wd / 2} 20 Q 0 -10 {Wd / 2} 20 L {Wd / 2} 62 L {-Wd / 2} 62 Z", fill=WOOD_DEEP, sw=W_IN + 2)
    doc.rect(-Wd / 2 + 12, 34, Wd - 24, 12, fill=GOLD, stroke=None)
    doc.path(f"M {-Wd / 2 - 2} {L - 90} L {Wd / 2 + 2} {L - 90} L {Wd / 2 + 4} {L - 20} Q 0 {L + 6} "
             f"{-Wd / 2 - 4} {L - 20} Z", fill=RED, sw=W_IN + 2)
    for i in range(4):
        doc.circle(-45 + i * 30, L - 50, 9, fill=GOLD, stroke=None)
    # fixed bridges near both ends
    doc.rect(-Wd / 2 + 8, 80, Wd - 16, 14, fill=IVORY, stroke=INK, sw=4, r=4)
    doc.rect(-Wd / 2 + 8, L - 120, Wd - 16, 14, fill=IVORY, stroke=INK, sw=4, r=4)
    # thirteen strings; each movable bridge stands where its string's note wants it, so together
    # they zigzag across the board rather than forming a line
    n = 13
    xs = [-Wd / 2 + 16 + i * (Wd - 32) / (n - 1) for i in range(n)]
    for x in xs:
        doc.line(x, 87, x, L - 113, stroke="#fbf6e8", sw=3, cap="butt")
    for i, x in enumerate(xs):
        y = 300 + (0, 80, 40, 120, 70, 160, 110, 200, 150, 240, 200, 280, 240)[i]
        doc.path(f"M {x - 10} {y + 13} L {x - 5} {y - 13} L {x + 5} {y - 13} L {x + 10} {y + 13} Z", fill=IVORY,
                 stroke=INK, sw=4)
    doc.path(f"M {-Wd / 2} 20 Q 0 -10 {Wd / 2} 20 L {Wd / 2 + 4} {L - 20} Q 0 {L + 6} {-Wd / 2 - 4} {L - 20} Z",
             fill="none", sw=W_OUT)


def draw_others():
    """Writes harp, berimbau and koto (the last two turned a little)."""
    d = Doc("harp (harp): pillar, curved neck, sloping soundbox, many strings, pedals")
    harp(d)
    out = d.write("harp", aspect=(2655, 3495))
    check_aspect("harp", out, (2655, 3495))

    d = Doc("berimbau: bow with wire and gourd, stick, basket rattle and coin")
    d.group("rotate(8 0 500)")
    berimbau(d)
    d.end()
    out = d.write("berimbau", aspect=(1575, 3375))
    check_aspect("berimbau", out, (1575, 3375))

    d = Doc("koto: long board with thirteen strings on movable bridges, seen from above")
    d.group("rotate(15 0 500)")
    koto(d)
    d.end()
    out = d.write("koto", aspect=(975, 2415))
    check_aspect("koto", out, (975, 2415))



# ---------------------------------------------------------------------------------------
# keyboard instruments and the cimbalom: boxes in a simple oblique projection
# X runs along the instrument (keyboard -> tail), Y up, Z away from the viewer.

class Proj:
    """Oblique projection: ex, ez are the screen steps of one unit along X and Z; Y goes straight up."""

    def __init__(self, ex, ez):
        self.ex, self.ez = ex, ez
        # the viewing direction d (with d_z = 1) projects to a point: solve X and Y for it
        self.dx = -ez[0] / ex[0]
        self.dy = ex[1] * self.dx + ez[1]     # screen y of (dx, 0, 1) must be cancelled by -Y

    def __call__(self, X, Y, Z):
        return (X * self.ex[0] + Z * self.ez[0], -Y + X * self.ex[1] + Z * self.ez[1])

    def depth(self, X, Y, Z):
        """Larger is farther from the viewer."""
        return X * self.dx + Z * 1.0 + Y * self.dy

    def faces_viewer(self, nx, nz):
        """Whether an upright face whose outward normal in plan is (nx, nz) turns towards the
        viewer."""
        return nx * self.dx + nz < -1e-9


def area2(pts2):
    """Signed area of a polygon (shoelace); its sign tells the direction in which the points run."""
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts2, pts2[1:] + pts2[:1])) / 2


def wing_outline(plan, per=16):
    """Plan of a wing-shaped case: plan runs from the front corner (0, 0) along the bentside to
    the tail and ends at (0, W). The bentside is a smooth curve through the inner points (ends
    held by repeating them); the spine and the keyboard end stay straight lines."""
    curve = plan[1:-1]
    pts = [curve[0]] + curve + [curve[-1]]
    out = [plan[0]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for j in range(per):
            t = j / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    out += [curve[-1], plan[-1]]
    return out


def wing_case(doc, P, outline, top, depth, side_fill, top_fill, edge=INK):
    """Extruded plan outline: visible side faces, then the top face. outline: [(X, Z)] closed."""
    # orientation in plan (X, Z): make the outline counter-clockwise
    if area2(outline) < 0:
        outline = list(reversed(outline))
    n = len(outline)
    faces = []
    for i in range(n):
        (x0, z0), (x1, z1) = outline[i], outline[(i + 1) % n]
        # outward normal of a counter-clockwise polygon in (X, Z)
        nx, nz = (z1 - z0), -(x1 - x0)
        if P.faces_viewer(nx, nz):
            faces.append(i)
    # draw the side band as one polygon: bottom outline of the visible run plus top outline
    runs, cur = [], []
    for i in range(n):
        if i in faces:
            cur.append(i)
        elif cur:
            runs.append(cur)
            cur = []
    if cur:
        if runs and runs[0][0] == 0:
            runs[0] = cur + runs[0]
        else:
            runs.append(cur)
    for run in runs:
        idx = run + [(run[-1] + 1) % n]
        upper = [P(outline[i][0], top, outline[i][1]) for i in idx]
        lower = [P(outline[i][0], top - depth, outline[i][1]) for i in reversed(idx)]
        doc.poly(upper + lower, fill=side_fill, stroke=edge, sw=W_OUT)
    top_pts = [P(x, top, z) for x, z in outline]
    doc.poly(top_pts, fill=top_fill, stroke=edge, sw=W_OUT)
    return [[outline[i] for i in run + [(run[-1] + 1) % n]] for run in runs]


def leg(doc, P, X, Z, y_top, y_bot, w, fill, turned=False, caster=True):
    """A leg under a case at plan point (X, Z), from y_top down to y_bot, w wide and narrowing to
    the foot: a straight one, or turned=True a lathe-turned one; caster adds a small brass wheel
    under the foot."""
    a, b = P(X - w / 2, y_top, Z), P(X + w / 2, y_top, Z)
    c, d = P(X + w * 0.32, y_bot, Z), P(X - w * 0.32, y_bot, Z)
    if turned:
        # a turned leg: bulb, ring and slim foot
        cx = (a[0] + b[0]) / 2
        ya, yd = a[1], d[1]
        h = yd - ya
        pts_r = [(w * 0.5, 0), (w * 0.42, 0.08), (w * 0.62, 0.22), (w * 0.44, 0.36), (w * 0.28, 0.45),
                 (w * 0.36, 0.55), (w * 0.26, 0.62), (w * 0.2, 0.9), (w * 0.32, 1.0)]
        right = [(cx + px, ya + py * h) for px, py in pts_r]
        left = [(cx - px, ya + py * h) for px, py in reversed(pts_r)]
        doc.poly(right + left, fill=fill, stroke=INK, sw=W_IN + 2)
    else:
        doc.poly([a, b, c, d], fill=fill, stroke=INK, sw=W_IN + 2)
    if caster:
        doc.circle((c[0] + d[0]) / 2, c[1] + 8, 12, fill=GOLD, stroke=INK, sw=4)


def keyboard(doc, P, x_front, x_back, z0, z1, y, n_white, white=IVORY, black=EBONY, front_h=18, split=0.55,
             edge_fill=None):
    """A keyboard lying on the key bed: keys run along X, the row runs along Z."""
    # front edge of the white keys
    doc.poly([P(x_front, y, z0), P(x_front, y, z1), P(x_front, y - front_h, z1), P(x_front, y - front_h, z0)],
             fill=edge_fill or white, stroke=INK, sw=W_IN)
    doc.poly([P(x_front, y, z0), P(x_back, y, z0), P(x_back, y, z1), P(x_front, y, z1)], fill=white, stroke=INK,
             sw=W_IN)
    dz = (z1 - z0) / n_white
    for i in range(1, n_white):
        z = z0 + i * dz
        doc.path(poly_d([P(x_front, y, z), P(x_back, y, z)], closed=False), stroke=INK, sw=2)
        doc.path(poly_d([P(x_front, y, z), P(x_front, y - front_h, z)], closed=False), stroke=INK, sw=2)
    # sharps: pattern of twos and threes
    pattern = [1, 1, 0, 1, 1, 1, 0]
    xm = x_front + (x_back - x_front) * split
    for i in range(1, n_white):
        if pattern[(i - 1) % 7]:
            z = z0 + i * dz
            zw = dz * 0.32
            doc.poly([P(xm, y + 6, z - zw), P(x_back, y + 6, z - zw), P(x_back, y + 6, z + zw), P(xm, y + 6, z + zw)],
                     fill=black, stroke=INK, sw=2)
            doc.poly([P(xm, y + 6, z - zw), P(xm, y + 6, z + zw), P(xm, y - 2, z + zw), P(xm, y - 2, z - zw)],
                     fill=black, stroke=INK, sw=2)


def lid_point(X, Z, W, top, theta):
    """The 3-D point of a lid hinged along Z = W at height top, lifted by theta radians, that lies
    over plan point (X, Z) when closed."""
    d = W - Z
    return (X, top + d * math.sin(theta), W - d * math.cos(theta))


def grand(doc, kind):
    """Grand piano, harpsichord or fortepiano, lid open; seen from the front on the treble side."""
    P = Proj((0.8, -0.2), (-0.56, -0.3))
    if kind == "piano":
        L, W, top, depth, theta = 900, 540, 520, 150, math.radians(44)
        plan = [(0, 0), (200, 0), (390, 40), (560, 150), (700, 270), (810, 380), (880, 460), (895, 520),
                (860, 540), (0, 540)]
        case, case_side, inside, lid_in = EBONY, "#4a423c", "#6d5a40", "#57504a"
        legs_col, turned, legw = EBONY, False, 50
        leg_pos = [(70, 70), (70, 470), (780, 480)]
    elif kind == "klavecimbel":
        # long and narrow: a gently curved bentside and a short straight tail cut at an angle
        L, W, top, depth, theta = 1250, 380, 600, 110, math.radians(62)
        plan = [(0, 0), (150, 0), (480, 18), (800, 70), (1030, 140), (1160, 215), (0, 380)]
        case, case_side, inside, lid_in = "#3f7a5a", "#2f6446", SPRUCE, "#8fc4e0"
        legs_col, turned, legw = "#2f6446", True, 40
        leg_pos = [(60, 40), (60, 340), (560, 50), (560, 350), (1150, 320)]
    else:  # pianoforte: dark walnut, a round tail like a small piano, one manual
        L, W, top, depth, theta = 800, 400, 600, 100, math.radians(46)
        plan = [(0, 0), (170, 0), (360, 35), (530, 110), (655, 205), (735, 300), (762, 370), (735, 400), (0, 400)]
        case, case_side, inside, lid_in = "#8a5230", "#6a3a1e", SPRUCE, "#a8683c"
        legs_col, turned, legw = "#6a3a1e", False, 36
        leg_pos = [(60, 40), (60, 360), (400, 60), (400, 380), (690, 330)]
    outline = wing_outline(plan)
    if kind == "klavecimbel":
        outline = outline[:-1] + [(L, W), (0, W)]
    # a small ground shadow under the case only
    cx, cy = P(L * 0.45, 0, W * 0.5)
    shadow(doc, cx, cy, L * 0.36, W * 0.15)
    # legs and the pedal lyre, farthest first; the case then covers their tops
    items = [("leg", X, Z) for X, Z in leg_pos]
    if kind == "piano":
        items.append(("lyre", 110, W * 0.5))
    items.sort(key=lambda it: -P.depth(it[1], 0, it[2]))
    for what, X, Z in items:
        if what == "leg":
            leg(doc, P, X, Z, top - depth + 10, 10, legw, legs_col, turned)
        else:
            a, b = P(X, top - depth, Z), P(X, 40, Z)
            doc.poly([(a[0] - 24, a[1]), (a[0] + 24, a[1]), (b[0] + 30, b[1]), (b[0] - 30, b[1])], fill=EBONY,
                     stroke=INK, sw=W_IN)
            doc.path(f"M {f(a[0] - 10)} {f(a[1] + 20)} Q {f(a[0] - 26)} {f((a[1] + b[1]) / 2)} {f(b[0] - 10)} {f(b[1] - 10)} "
                     f"M {f(a[0] + 10)} {f(a[1] + 20)} Q {f(a[0] + 26)} {f((a[1] + b[1]) / 2)} {f(b[0] + 10)} {f(b[1] - 10)}",
                     stroke="#6d645c", sw=4)
            doc.rect(b[0] - 50, b[1] - 14, 100, 30, fill=EBONY, stroke=INK, sw=W_IN, r=6)
            for k in (-24, 0, 24):
                doc.rect(b[0] + k - 8, b[1] + 10, 16, 20, fill=GOLD, stroke=INK, sw=3, r=3)
    # the case and what shows inside it
    runs = wing_case(doc, P, outline, top, depth, case_side, case)
    if kind != "piano":
        # a band of moulding along the visible case sides
        for run in runs:
            doc.path(poly_d([P(x, top - depth * 0.35, z) for x, z in run if x > 2], closed=False),
                     stroke=GOLD if kind == "klavecimbel" else "#8a4a22", sw=6)
    inner = [(x * 0.95 + 18, z * 0.9 + 22) for x, z in outline]
    doc.poly([P(x, top, z) for x, z in inner], fill=inside, stroke=INK, sw=W_IN)
    if kind == "piano":
        frame = [(x * 0.9 + 45, z * 0.8 + 45) for x, z in outline]
        doc.poly([P(x, top, z) for x, z in frame], fill=GOLD, stroke=GOLD_DARK, sw=W_IN)
        for zz, xx in ((0.3, 0.45), (0.55, 0.52), (0.75, 0.6)):
            c = P(L * xx, top, W * zz)
            doc.ellipse(c[0], c[1], 28, 14, fill=GOLD_DARK, stroke=None, rot=-20)
    else:
        c = P(L * 0.55, top, W * 0.6)
        doc.ellipse(c[0], c[1], 26, 14, fill=GOLD if kind == "klavecimbel" else WOOD_DEEP, stroke=INK, sw=3, rot=-20)
    if kind == "klavecimbel":
        # the jack rail across the strings just behind the keyboards, where the quills pluck
        doc.poly([P(60, top + 6, 20), P(60, top + 6, W - 20), P(95, top + 6, W - 20), P(95, top + 6, 20)],
                 fill=case_side, stroke=INK, sw=W_IN)
    # strings from the keyboard end towards the bentside and tail
    n_str = 20
    for i in range(n_str):
        z = W * (0.12 + 0.78 * i / (n_str - 1))
        xs = [x for x, zz in inner if abs(zz - z) < W * 0.05 and x > L * 0.2]
        x_end = max((min(xs) if xs else L * 0.8) - 25, L * 0.3)
        doc.path(poly_d([P(60, top, z), P(x_end, top, z)], closed=False),
                 stroke="#8d969c" if kind == "piano" else "#fbf6e8", sw=2)
    # the open lid, hinged on the straight side
    lid_src = [(31, 0)] + [(x, z) for x, z in outline if x > 30] + [(31, W)]
    lid = [P(*lid_point(x, z, W, top + 4, theta)) for x, z in lid_src]
    doc.poly(lid, fill=lid_in, stroke=INK, sw=W_OUT)
    if kind == "klavecimbel":
        inset = [P(*lid_point(x * 0.9 + 60, z * 0.78 + 50, W, top + 4, theta)) for x, z in lid_src]
        doc.poly(inset, fill="#b8dcee", stroke=GOLD, sw=8)
        for fx, fz, col in ((0.28, 0.62, RED), (0.45, 0.5, GOLD), (0.6, 0.62, RED), (0.75, 0.55, "#ffffff")):
            c = P(*lid_point(L * fx, W * fz, W, top + 4, theta))
            for k in range(5):
                a = 2 * math.pi * k / 5
                doc.circle(c[0] + 13 * math.cos(a), c[1] + 13 * math.sin(a), 9, fill=col, stroke=None)
            doc.circle(c[0], c[1], 7, fill=GOLD_DARK, stroke=None)
            doc.path(f"M {f(c[0])} {f(c[1] + 16)} Q {f(c[0] - 8)} {f(c[1] + 40)} {f(c[0] - 26)} {f(c[1] + 48)}",
                     stroke=GREEN, sw=5)
    else:
        a = P(*lid_point(L * 0.2, W * 0.8, W, top + 4, theta))
        b = P(*lid_point(L * 0.7, W * 0.62, W, top + 4, theta))
        doc.line(a[0], a[1], b[0], b[1], stroke="#8a8078" if kind == "piano" else "#f0b060", sw=14)
    # lid prop from the rim up to the underside of the lid
    px = L * 0.5
    z_edge = min(z for x, z in outline if abs(x - px) < L * 0.06)
    d = (W - z_edge) * 0.82
    a, b = P(px, top, z_edge + 18), P(*lid_point(px, W - d, W, top + 4, theta))
    doc.line(a[0], a[1], b[0], b[1], stroke=INK, sw=14)
    doc.line(a[0], a[1], b[0], b[1], stroke="#6d645c" if kind == "piano" else case_side, sw=7)
    # music desk (the harpsichord has none: its player reads from a stand)
    if kind != "klavecimbel":
        dz0, dz1, dx = W * 0.25, W * 0.75, 110
        hgt = 150 if kind == "piano" else 120
        doc.poly([P(dx, top + 6, dz0), P(dx, top + 6, dz1), P(dx + 50, top + hgt, dz1), P(dx + 50, top + hgt, dz0)],
                 fill=case, stroke=INK, sw=W_IN + 2)
        doc.poly([P(dx + 12, top + 40, dz0 + 20), P(dx + 12, top + 40, dz1 - 20), P(dx + 38, top + hgt - 26, dz1 - 20),
                  P(dx + 38, top + hgt - 26, dz0 + 20)], fill="#4a423c" if kind == "piano" else case_side, stroke=None)
    # keyboard(s) in front, between the cheeks
    cheek = 26 if kind == "piano" else 20
    kx0 = -115 if kind == "piano" else -100
    y_keys = top - depth + (50 if kind == "piano" else 40)
    rail_top = y_keys - (16 if kind == "piano" else 14)
    doc.poly([P(kx0 - 6, rail_top, 0), P(kx0 - 6, rail_top, W), P(kx0 - 6, top - depth - 14, W),
              P(kx0 - 6, top - depth - 14, 0)], fill=case_side, stroke=INK, sw=W_IN + 2)
    doc.poly([P(kx0 - 6, rail_top, 0), P(0, rail_top, 0), P(0, top - depth - 14, 0), P(kx0 - 6, top - depth - 14, 0)],
             fill=case, stroke=INK, sw=W_IN)
    if kind == "klavecimbel":
        keyboard(doc, P, kx0, 0, cheek, W - cheek, y_keys, 22, front_h=14)
        doc.poly([P(kx0 + 45, y_keys + 2, cheek), P(kx0 + 45, y_keys + 2, W - cheek), P(kx0 + 45, y_keys + 30, W - cheek),
                  P(kx0 + 45, y_keys + 30, cheek)], fill=case_side, stroke=INK, sw=4)
        keyboard(doc, P, kx0 + 45, 0, cheek, W - cheek, y_keys + 44, 22, front_h=14)
    elif kind == "pianoforte":
        keyboard(doc, P, kx0, 0, cheek, W - cheek, y_keys, 24, white=EBONY, black=IVORY, front_h=14,
                 edge_fill="#4a423c")
    else:
        keyboard(doc, P, kx0, 0, cheek, W - cheek, y_keys, 30, front_h=16)
    hi = y_keys + (60 if kind == "klavecimbel" else 34)
    for z0, z1 in ((0, cheek), (W - cheek, W)):
        blk = [(kx0 - 6, z0), (0, z0), (0, z1), (kx0 - 6, z1)]
        wing_case(doc, P, blk, hi, hi - (top - depth - 14), case_side, case)


def cimbalom(doc):
    """Draws a cimbalom in oblique view: trapezoid case of strings on legs, two slanting rows of
    bridges, tuning pins, damper pedal and two hammers."""
    P = Proj((1.0, 0.0), (0.16, -0.56))
    Wn, Wf, D, top, depth = 740, 520, 440, 740, 100
    plan = [(0, 0), (Wn, 0), (Wn - (Wn - Wf) / 2, D), ((Wn - Wf) / 2, D)]
    cx, cy = P(Wn / 2, 0, D / 2)
    shadow(doc, cx, cy + 6, 420, 56)
    for X, Z in ((110, D - 60), (Wn - 110, D - 60)):
        leg(doc, P, X, Z, top - depth, 10, 46, WOOD_DARK, turned=True, caster=False)
    wing_case(doc, P, plan, top, depth, WOOD_DARK, WOOD)
    inner = [(40, 30), (Wn - 40, 30), (Wn - (Wn - Wf) / 2 - 26, D - 30), ((Wn - Wf) / 2 + 26, D - 30)]
    doc.poly([P(x, top, z) for x, z in inner], fill="#e6b06a", stroke=INK, sw=W_IN)
    for hx, hz in ((0.3, 0.45), (0.7, 0.45)):
        c = P(Wn * hx, top, D * hz)
        doc.ellipse(c[0], c[1], 34, 18, fill=WOOD_DEEP, stroke=INK, sw=3)
    # strings across, bridges in two slanting rows
    for i in range(18):
        z = 45 + i * (D - 90) / 17
        inset = (Wn - Wf) / 2 * z / D
        doc.path(poly_d([P(inset + 30, top, z), P(Wn - inset - 30, top, z)], closed=False), stroke="#8d969c", sw=3)
    for i in range(9):
        for base in (0.34, 0.64):
            z = 50 + i * (D - 100) / 8
            x = Wn * base + (i - 4) * 6
            a, b = P(x - 8, top + 4, z - 10), P(x + 8, top + 4, z + 10)
            doc.ellipse((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 9, 6, fill=IVORY, stroke=INK, sw=3)
    # tuning pins along the right end
    for i in range(12):
        z = 40 + i * (D - 80) / 11
        inset = (Wn - Wf) / 2 * z / D
        c = P(Wn - inset - 14, top + 6, z)
        doc.circle(c[0], c[1], 5, fill=SILVER, stroke=INK, sw=2)
    # front legs, the damper pedal and its bar
    for X, Z in ((110, 60), (Wn - 110, 60)):
        leg(doc, P, X, Z, top - depth, 10, 50, WOOD_DARK, turned=True, caster=False)
    a, b = P(110, 130, 60), P(Wn - 110, 130, 60)
    doc.rect(a[0], a[1] - 10, b[0] - a[0], 20, fill=WOOD_DEEP, stroke=INK, sw=W_IN, r=6)
    c = P(Wn / 2, 130, 60)
    doc.line(c[0], c[1], c[0], c[1] + 90, stroke=INK, sw=12)
    doc.line(c[0], c[1], c[0], c[1] + 90, stroke=GOLD, sw=6)
    doc.rect(c[0] - 36, c[1] + 84, 72, 20, fill=GOLD, stroke=INK, sw=W_IN, r=5)
    # two hammers resting on the strings
    for x0, z0, x1, z1 in ((250, 120, 420, 280), (430, 110, 590, 260)):
        a, b = P(x0, top + 8, z0), P(x1, top + 8, z1)
        doc.line(a[0], a[1], b[0], b[1], stroke=INK, sw=10)
        doc.line(a[0], a[1], b[0], b[1], stroke="#f0d8a8", sw=5)
        doc.ellipse(b[0], b[1], 16, 9, fill=WOOD_DEEP, stroke=INK, sw=3, rot=-30)


def upright(doc):
    """An upright piano, the kind that stands against the wall at home and at school, seen from the
    front a little to its right: case, lid, music desk with a sheet, 88 keys between the cheeks,
    front legs on casters and three pedals. Sizes in centimetres times U."""
    U = 6
    ox, oy = 0.5, 0.32                         # screen step of 1 cm of depth, to the right and up

    def P(x, y, z):
        """Screen point of x cm from the left, y cm above the floor, z cm behind the front."""
        return (U * (x + z * ox), -U * (y + z * oy))

    def box(x0, x1, y0, y1, z0, z1, front, side, top, sw=W_OUT):
        """A box seen from the front right: its right side, its top and its front."""
        doc.poly([P(x1, y0, z0), P(x1, y0, z1), P(x1, y1, z1), P(x1, y1, z0)], fill=side, sw=sw)
        doc.poly([P(x0, y1, z0), P(x1, y1, z0), P(x1, y1, z1), P(x0, y1, z1)], fill=top, sw=sw)
        doc.poly([P(x0, y0, z0), P(x1, y0, z0), P(x1, y1, z0), P(x0, y1, z0)], fill=front, sw=sw)

    W, H, D = 148, 122, 58                    # case width, height and depth
    case, side, top, deep = WOOD_DARK, WOOD_DEEP, WOOD, "#5a2e10"
    cx, cy = P(W / 2, 0, D / 2)
    shadow(doc, cx, cy + 6, U * 92, U * 9)
    # the plinth, then the case on it, with a lid that overhangs a little
    box(0, W, 0, 6, -2, D, deep, deep, deep, sw=W_IN + 2)
    box(0, W, 6, H, 0, D, case, side, top)
    box(-2, W + 2, H, H + 4, -2, D + 1, case, side, WOOD_LIGHT, sw=W_IN + 2)
    # upper front panel with a moulding, and the music desk holding a sheet of music
    a, b = P(10, 82, 0), P(W - 10, H - 8, 0)
    doc.rect(a[0], b[1], b[0] - a[0], a[1] - b[1], fill=WOOD, stroke=INK, sw=W_IN, r=10)
    a, b = P(16, 86, 0), P(W - 16, H - 12, 0)
    doc.rect(a[0], b[1], b[0] - a[0], a[1] - b[1], fill="none", stroke=deep, sw=W_IN)
    doc.poly([P(44, 84, -3), P(104, 84, -3), P(104, 106, 0), P(44, 106, 0)], fill=IVORY, sw=W_IN)
    for i in range(4):
        y = 89 + i * 4
        doc.path(poly_d([P(50, y, -2.4 + i * 0.55), P(98, y, -2.4 + i * 0.55)], closed=False), stroke="#8a7a6a", sw=3)
    for x, k in ((56, 1), (64, 3), (72, 2), (80, 0), (88, 2)):
        n = P(x, 90 + k * 2, -2.2 + k * 0.3)
        doc.ellipse(n[0], n[1], 9, 6, fill=INK, stroke=None)
        doc.line(n[0] + 8, n[1], n[0] + 8, n[1] - 32, stroke=INK, sw=3)
    box(36, 112, 80, 84, -5, 0, deep, deep, WOOD, sw=W_IN)
    # the fallboard, folded back over the end of the keys
    doc.poly([P(10, 73, -12), P(W - 10, 73, -12), P(W - 10, 80, 0), P(10, 80, 0)], fill=case, sw=W_IN + 2)
    # the key bed, sticking out in front of the case, and the cheeks on both sides of the keys
    box(0, W, 62, 70, -27, 0, case, side, case)
    box(2, 10, 70, 78, -27, 0, case, side, top, sw=W_IN + 2)
    # the keys: 52 white and 36 black
    x0, x1, zf, zb = 10, W - 10, -26, -12
    doc.poly([P(x0, 70, zf), P(x1, 70, zf), P(x1, 72, zf), P(x0, 72, zf)], fill=IVORY, sw=W_IN)
    doc.poly([P(x0, 72, zf), P(x1, 72, zf), P(x1, 72, zb), P(x0, 72, zb)], fill=IVORY, sw=W_IN)
    kw = (x1 - x0) / 52
    for i in range(1, 52):
        x = x0 + i * kw
        doc.path(poly_d([P(x, 72, zf), P(x, 72, zb)], closed=False), stroke="#b9aa90", sw=2)
    for i in range(51):
        if (i + 5) % 7 in (0, 1, 3, 4, 5):       # A0 is the first white key: the pattern of twos and threes
            x = x0 + (i + 1) * kw
            doc.poly([P(x - kw * 0.3, 72.6, zf + 6), P(x + kw * 0.3, 72.6, zf + 6), P(x + kw * 0.3, 72.6, zb),
                      P(x - kw * 0.3, 72.6, zb)], fill=EBONY, stroke=None)
    box(W - 10, W - 2, 70, 78, -27, 0, case, side, top, sw=W_IN + 2)
    # lower front panel, the front legs on their casters, and the three pedals
    a, b = P(16, 14, 0), P(W - 16, 56, 0)
    doc.rect(a[0], b[1], b[0] - a[0], a[1] - b[1], fill=WOOD, stroke=INK, sw=W_IN, r=8)
    for x in (4, W - 10):
        box(x, x + 6, 4, 62, -24, -18, case, side, case, sw=W_IN + 2)
        c = P(x + 3, 2, -21)
        doc.circle(c[0], c[1], 10, fill=GOLD, stroke=INK, sw=4)
    for x in (62, 74, 86):
        doc.poly([P(x - 2.4, 3.4, -14), P(x + 2.4, 3.4, -14), P(x + 1.6, 4.2, 0), P(x - 1.6, 4.2, 0)], fill=GOLD,
                 stroke=INK, sw=4)
        doc.poly([P(x - 2.4, 1.4, -14), P(x + 2.4, 1.4, -14), P(x + 2.4, 3.4, -14), P(x - 2.4, 3.4, -14)],
                 fill=GOLD_DARK, stroke=INK, sw=3)


def draw_keyboards():
    """Writes grand piano, harpsichord and fortepiano with their lids open, and the cimbalom.
    keep_bottom leaves the foot of a gallery rectangle empty where a button covers it."""
    # keep_bottom: the galleries' buttons cover the foot of the piano's and the harpsichord's rectangles
    d = Doc("upright piano (piano): the case against the wall, music desk, 88 keys, front legs, three pedals")
    upright(d)
    # a gallery button covers the foot of the piano's rectangle, and its name label the right third
    out = d.write("piano", aspect=(3735, 3255), keep_bottom=0.09, keep_right=0.35)
    check_aspect("piano", out, (3735, 3255))
    for key, comment, aspect, keep_bottom in (
            ("klavecimbel", "harpsichord (klavecimbel): wing-shaped, two manuals, painted lid, turned legs",
             (3375, 3255), 0.06),
            ("pianoforte", "fortepiano (pianoforte): walnut case with a round tail, slender legs, dark naturals",
             (2775, 3255), 0.0)):
        d = Doc(comment)
        grand(d, key)
        out = d.write(key, aspect=aspect, keep_bottom=keep_bottom)
        check_aspect(key, out, aspect)
    d = Doc("cimbalom (cymbalom): trapezoid box of strings on legs, damper pedal, hammers")
    cimbalom(d)
    out = d.write("cymbalom", aspect=(2295, 2895))
    check_aspect("cymbalom", out, (2295, 2895))


def main():
    """Writes every drawing of the strings family."""
    draw_violins()
    draw_violin_details()
    draw_guitars()
    draw_plucked()
    draw_others()
    draw_keyboards()


if __name__ == "__main__":
    main()
