#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the wind family (family b) as SVG files in art/pictures/instruments/.

Tubes are built here as filled outlines (centre line + width) instead of thick
strokes, so bends, conical bores and tube ends come out the same in every
renderer and in the metafile converter. Each viewBox has exactly the aspect of
the instrument's gallery rectangle, so stretching the picture never distorts it.

Usage: wind.py [key ...]   (no keys: draw all)
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import glyphs  # noqa: E402
OUTDIR = os.path.normpath(os.path.join(HERE, "..", "instruments"))

INK = "#3b2a1a"
WOOD, WOOD_L, WOOD_D, WOOD_DD = "#c8782e", "#e0a050", "#9a5424", "#6e3a16"
SPRUCE = "#f0c070"
BRASS, BRASS_L, BRASS_D, BRASS_DD = "#f2c230", "#fbe38a", "#c9951a", "#8f6a12"
SILVER, SILVER_D, SILVER_L = "#d4dbe0", "#9aa6b0", "#f4f7f9"
EBONY, EBONY_L = "#2b2623", "#574c44"
IVORY, SKIN = "#fff6df", "#f6e8c8"
RED, RED_D = "#d9473b", "#a8322a"
BLUE, BLUE_D = "#3f7fcf", "#2c4f8c"
GREEN, GREEN_D = "#4f9f4f", "#2f6b34"
SHADOW = "#a3d9a3"
HOLE = "#2b2623"
CANE, CANE_D, CANE_L = "#e8c070", "#c8963c", "#f8dc98"


# ---------------------------------------------------------------- geometry

def num(v):
    """A number for SVG text with one decimal, without a trailing .0 and never "-0"."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def lerp(a, b, t):
    """The value a fraction t of the way from a to b."""
    return a + (b - a) * t


def bez(p0, p1, p2, p3, n=24):
    """Points of a cubic Bezier, both ends included."""
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def arc(cx, cy, rx, ry, a0, a1, n=None):
    """Points on an ellipse arc, angles in degrees (screen coordinates, y down)."""
    if n is None:
        n = max(4, int(abs(a1 - a0) / 6))
    return [(cx + rx * math.cos(math.radians(lerp(a0, a1, i / n))),
             cy + ry * math.sin(math.radians(lerp(a0, a1, i / n)))) for i in range(n + 1)]


def chain(*parts):
    """Joins point lists, dropping a repeated joint point."""
    out = []
    for part in parts:
        for p in part:
            if out and abs(out[-1][0] - p[0]) < 1e-6 and abs(out[-1][1] - p[1]) < 1e-6:
                continue
            out.append(p)
    return out


def line(p, q, n=2):
    """n + 1 evenly spaced points from p to q, for a straight stretch of a tube's axis."""
    return [(lerp(p[0], q[0], i / n), lerp(p[1], q[1], i / n)) for i in range(n + 1)]


def rot(pts, ang, cx=0.0, cy=0.0):
    """The points turned by ang degrees about (cx, cy); y is down, so positive angles turn clockwise
    on screen."""
    a = math.radians(ang)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def move(pts, dx, dy):
    """The points shifted by (dx, dy)."""
    return [(x + dx, y + dy) for x, y in pts]


def _lengths(pts):
    acc = [0.0]
    for a, b in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    return acc


def _normals(pts):
    out = []
    n = len(pts)
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        out.append((-dy / ln, dx / ln))
    return out


def _widthf(w):
    if callable(w):
        return w
    if isinstance(w, (tuple, list)):
        return lambda t: lerp(w[0], w[1], t)
    return lambda t: w


def offset(pts, d):
    """The centre line moved sideways by d (positive = left of travel in screen terms)."""
    return [(p[0] + n[0] * d, p[1] + n[1] * d) for p, n in zip(pts, _normals(pts))]


def tube(pts, w):
    """Outline polygon of a tube along pts; w is a width, (w0, w1) or f(t)."""
    f = _widthf(w)
    acc = _lengths(pts)
    total = acc[-1] or 1.0
    left, right = [], []
    for p, n, s in zip(pts, _normals(pts), acc):
        h = f(s / total) / 2
        left.append((p[0] + n[0] * h, p[1] + n[1] * h))
        right.append((p[0] - n[0] * h, p[1] - n[1] * h))
    return left + right[::-1]


def streak(pts, w, side, frac=0.28, wfrac=0.16, t0=0.0, t1=1.0):
    """Highlight strip inside a tube: side=+1/-1, placed at frac of the width from the axis."""
    assert frac + wfrac / 2 < 0.5, "streak would stick out of its tube"
    f = _widthf(w)
    acc = _lengths(pts)
    total = acc[-1] or 1.0
    sel = [(p, n, s / total) for p, n, s in zip(pts, _normals(pts), acc) if t0 <= s / total <= t1]
    left, right = [], []
    for p, n, t in sel:
        c = side * f(t) * frac
        h = f(t) * wfrac / 2
        left.append((p[0] + n[0] * (c + h), p[1] + n[1] * (c + h)))
        right.append((p[0] + n[0] * (c - h), p[1] + n[1] * (c - h)))
    return left + right[::-1]


def revolve(cx, prof):
    """Upright body of revolution: prof = [(y, half width), ...] from top to bottom."""
    return [(cx - h, y) for y, h in prof] + [(cx + h, y) for y, h in reversed(prof)]


def smooth_prof(ctrl, n=6):
    """Catmull-Rom through (y, h) control pairs."""
    out = []
    pts = [ctrl[0]] + list(ctrl) + [ctrl[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(ctrl[-1])
    return out


def clip_convex(poly, a, b, c):
    """Keeps the part of poly where a*x + b*y <= c (Sutherland-Hodgman, one edge)."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        fp, fq = a * p[0] + b * p[1] - c, a * q[0] + b * q[1] - c
        if fp <= 0:
            out.append(p)
        if (fp < 0 < fq) or (fq < 0 < fp):
            t = fp / (fp - fq)
            out.append((lerp(p[0], q[0], t), lerp(p[1], q[1], t)))
    return out


# ---------------------------------------------------------------- drawing

class Pic:
    """One drawing of w by h units: SVG elements collected in order, written by text()."""
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.items = []

    def poly(self, pts, fill, stroke=INK, sw=10, closed=True):
        """A polygon (or, closed=False, an open path) through pts; fewer than two points draw
        nothing."""
        if len(pts) < 2:
            return
        d = "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in pts) + (" Z" if closed else "")
        self.path(d, fill, stroke, sw)

    def path(self, d, fill, stroke=INK, sw=10, evenodd=False):
        """A path from path data d with round joins; stroke "none" leaves it unstroked."""
        a = f'<path d="{d}" fill="{fill}"'
        if evenodd:
            a += ' fill-rule="evenodd"'
        if stroke != "none":
            a += f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        else:
            a += ' stroke="none"'
        self.items.append(a + "/>")

    def pline(self, pts, stroke=INK, sw=5):
        """An open line through pts."""
        d = "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in pts)
        self.items.append(f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{num(sw)}" '
                          f'stroke-linejoin="round" stroke-linecap="round"/>')

    def seg(self, x1, y1, x2, y2, stroke=INK, sw=5):
        """A straight line from (x1, y1) to (x2, y2)."""
        self.pline([(x1, y1), (x2, y2)], stroke, sw)

    def circle(self, cx, cy, r, fill, stroke=INK, sw=5):
        """A circle; stroke "none" leaves it unstroked."""
        a = f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"'
        a += f' stroke="{stroke}" stroke-width="{num(sw)}"' if stroke != "none" else ' stroke="none"'
        self.items.append(a + "/>")

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=5, ang=0):
        """An ellipse; a turned one (ang degrees) is drawn as a 72-point polygon."""
        if ang:
            self.poly(rot(arc(cx, cy, rx, ry, 0, 360, 72)[:-1], ang, cx, cy), fill, stroke, sw)
            return
        a = f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{fill}"'
        a += f' stroke="{stroke}" stroke-width="{num(sw)}"' if stroke != "none" else ' stroke="none"'
        self.items.append(a + "/>")

    def rect(self, x, y, w, h, fill, stroke=INK, sw=5, r=0):
        """A rectangle with its top-left corner at (x, y); r rounds the corners."""
        a = f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"'
        if r:
            a += f' rx="{num(r)}" ry="{num(r)}"'
        a += f' fill="{fill}"'
        a += f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round"' if stroke != "none" \
            else ' stroke="none"'
        self.items.append(a + "/>")

    def tube(self, pts, w, fill, stroke=INK, sw=8, shine=None, shade=None, side=-1):
        """A tube along the axis pts, w wide (a number, (w0, w1) or a function of the length
        fraction), with an optional shade strip and shine strip on opposite sides (side picks which
        side the shine is on)."""
        self.poly(tube(pts, w), fill, stroke, sw)
        if shade:
            self.poly(streak(pts, w, -side, 0.3, 0.22), shade, "none")
        if shine:
            self.poly(streak(pts, w, side, 0.22, 0.17), shine, "none")

    def place(self, k, tx, ty):
        """Shrinks everything drawn so far by k and moves it by (tx, ty), to keep part of the box free."""
        self.items = [f'<g transform="translate({num(tx)} {num(ty)}) scale({k:.4f})">'] + self.items + ["</g>"]

    def text(self):
        """The drawing as an SVG file."""
        body = "\n  ".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {num(self.w)} {num(self.h)}">\n'
                f"  {body}\n</svg>\n")


def annulus(p, cx, cy, r_out, r_in, fill, stroke=INK, sw=8):
    """A flat ring (coiled tube seen from the side) that lets the background show through."""
    def sub(r):
        pts = arc(cx, cy, r, r, 0, 360, 120)[:-1]
        return "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"
    p.path(sub(r_out) + " " + sub(r_in), fill, stroke, sw, evenodd=True)


def ring_band(p, cx, y0, y1, h0, h1, fill, stroke=INK, sw=6):
    """A short cylindrical band (joint ring, ferrule) on an upright tube."""
    p.poly([(cx - h0, y0), (cx + h0, y0), (cx + h1, y1), (cx - h1, y1)], fill, stroke, sw)


# ---------------------------------------------------------------- woodwinds

def fluit():
    """Recorder (blokfluit): head with beak and window, body with finger holes, foot."""
    W, H = 115.2, 1000
    p = Pic(W, H)
    cx = W / 2
    head = smooth_prof([(14, 21), (40, 29), (80, 36), (120, 40), (200, 39), (292, 38)])
    p.poly(revolve(cx, head), WOOD_L)
    # beak: the slanted mouth end
    p.poly([(cx - 21, 14), (cx + 21, 14), (cx + 26, 30), (cx - 26, 30)], WOOD, INK, 5)
    p.rect(cx - 11, 18, 22, 5, HOLE, "none")
    # window and labium
    p.rect(cx - 14, 150, 28, 24, HOLE, INK, 5)
    p.poly([(cx - 14, 174), (cx + 14, 174), (cx + 10, 204), (cx - 10, 204)], SPRUCE, INK, 4)
    # decorative turnings on the head
    for y in (246, 262):
        p.seg(cx - 37, y, cx + 37, y, WOOD_D, 5)
    # joint ring
    p.rect(cx - 44, 290, 88, 26, WOOD_D, INK, 8, 6)
    body = [(316, 34), (500, 32), (760, 28)]
    p.poly(revolve(cx, body), WOOD_L)
    p.rect(cx - 38, 756, 76, 24, WOOD_D, INK, 8, 6)
    foot = smooth_prof([(780, 31), (830, 27), (880, 29), (930, 38), (972, 47), (986, 48)])
    p.poly(revolve(cx, foot), WOOD_L)
    p.seg(cx - 45, 962, cx + 45, 962, WOOD_D, 5)
    # highlights
    p.rect(cx - 27, 60, 8, 180, "#f4c47c", "none", r=4)
    p.rect(cx - 24, 330, 7, 415, "#f4c47c", "none", r=3)
    p.rect(cx - 24, 800, 7, 110, "#f4c47c", "none", r=3)
    # finger holes: three for the left hand, four for the right (the last two doubled)
    for y in (380, 440, 500, 585, 645):
        p.circle(cx, y, 9.5, HOLE, INK, 4)
    for y in (708, 842):
        p.circle(cx - 9, y, 6.5, HOLE, INK, 3)
        p.circle(cx + 8, y + 2, 5, HOLE, INK, 3)
    return p


def _flute_key(p, x, y, r, open_hole=True):
    p.circle(x, y, r, SILVER, INK, 4)
    p.circle(x - r * 0.25, y - r * 0.3, r * 0.35, SILVER_L, "none")
    if open_hole:
        p.circle(x, y, r * 0.45, SILVER_D, INK, 3)
        p.circle(x, y, r * 0.25, HOLE, "none")


def dwarsfluit():
    """Concert flute lying flat: crown, lip plate, body and foot with keys."""
    W, H = 1000, 117.4
    p = Pic(W, H)
    yc, k = 54, 1.2      # k: the tube is drawn a little thick so the thin strip is filled
    p.ellipse(500, 106, 470, 8, SHADOW, "none")
    # head joint, slightly narrowing towards the crown
    p.poly([(30, yc - 16 * k), (300, yc - 18 * k), (300, yc + 18 * k), (30, yc + 16 * k)], SILVER, INK, 8)
    p.rect(10, yc - 17 * k, 24, 34 * k, SILVER_D, INK, 6, 6)           # crown
    p.rect(296, yc - 20 * k, 18, 40 * k, SILVER_D, INK, 6, 3)          # tenon ring
    p.rect(314, yc - 18 * k, 490, 36 * k, SILVER, INK, 8)              # body
    p.rect(800, yc - 20 * k, 16, 40 * k, SILVER_D, INK, 6, 3)
    p.rect(816, yc - 17 * k, 170, 34 * k, SILVER, INK, 8)              # foot joint
    # shine along the tube
    for x0, x1 in ((36, 292), (320, 796), (822, 980)):
        p.rect(x0, yc - 12 * k, x1 - x0, 6, SILVER_L, "none", r=2)
    # lip plate with embouchure hole
    p.poly(arc(130, yc, 44, 38, 0, 360, 48)[:-1], SILVER, INK, 6)
    p.ellipse(130, yc + 1, 19, 12, HOLE, INK, 3)
    p.ellipse(116, yc - 21, 12, 5, SILVER_L, "none")
    # key rod along the body and foot with posts
    p.rect(330, yc - 36, 648, 8, SILVER_D, INK, 3, 3)
    for x in (335, 420, 560, 700, 790, 830, 930, 975):
        p.rect(x - 4, yc - 30, 8, 10, SILVER_D, INK, 3)
    # keys: open-hole cups for the fingers, closed cups elsewhere
    for x, r, o in ((372, 11, False), (430, 18, True), (482, 15, False), (534, 18, True), (590, 18, True),
                    (640, 13, False), (694, 18, True), (746, 18, True), (790, 13, False)):
        _flute_key(p, x, yc, r, o)
    for x in (860, 905, 950):
        _flute_key(p, x, yc, 16, False)
    p.rect(834, yc + 6, 20, 11, SILVER_D, INK, 3, 4)   # rollers of the foot keys
    return p


def piccolo():
    """Piccolo: short wooden body with a silver head joint and small keys."""
    W, H = 1000, 164.2
    p = Pic(W, H)
    yc = 72
    p.ellipse(500, 148, 460, 11, SHADOW, "none")
    p.poly([(40, yc - 26), (330, yc - 27), (330, yc + 27), (40, yc + 26)], SILVER, INK, 9)
    p.rect(14, yc - 27, 32, 54, SILVER_D, INK, 7, 9)             # crown
    p.rect(40, yc - 16, 286, 7, SILVER_L, "none", r=3)
    p.rect(326, yc - 31, 30, 62, SILVER_D, INK, 7, 4)           # ring
    # conical wooden body, narrowing towards the end
    p.poly([(356, yc - 28), (960, yc - 21), (960, yc + 21), (356, yc + 28)], EBONY, INK, 9)
    p.poly([(362, yc - 18), (955, yc - 13), (955, yc - 8), (362, yc - 12)], EBONY_L, "none")
    p.rect(955, yc - 24, 30, 48, SILVER_D, INK, 7, 5)           # end ring
    # lip plate
    p.poly(arc(170, yc, 62, 54, 0, 360, 48)[:-1], SILVER, INK, 7)
    p.ellipse(170, yc + 2, 26, 16, HOLE, INK, 4)
    p.ellipse(150, yc - 30, 17, 6, SILVER_L, "none")
    # key rod and cups
    p.rect(390, yc - 46, 540, 9, SILVER_D, INK, 4, 4)
    for x in (395, 520, 660, 800, 925):
        p.rect(x - 5, yc - 40, 10, 14, SILVER_D, INK, 3)
    for x, r in ((440, 16), (500, 22), (570, 22), (625, 14), (690, 22), (760, 22), (830, 22), (890, 16)):
        p.circle(x, yc - 2, r, SILVER, INK, 5)
        p.circle(x - r * 0.25, yc - 2 - r * 0.3, r * 0.35, SILVER_L, "none")
    p.rect(900, yc + 14, 50, 14, SILVER, INK, 4, 6)             # little-finger lever
    return p


def pansfluit():
    """Pan pipes: a row of bamboo pipes, tops in line, tied with two cross strips."""
    W, H = 1000, 909.6
    p = Pic(W, H)
    n = 13
    pitch = 70
    x0 = (W - n * pitch) / 2
    top = 60
    pw = 62
    lens = [820 * 0.9 ** i for i in range(n)]
    for i, ln in enumerate(lens):
        x = x0 + i * pitch + (pitch - pw) / 2
        p.rect(x, top, pw, ln, CANE, INK, 8, 10)
        p.rect(x + pw - 16, top + 18, 10, ln - 36, CANE_D, "none", r=4)
        p.rect(x + 9, top + 18, 9, ln - 36, CANE_L, "none", r=4)
        p.seg(x + 4, top + ln - 16, x + pw - 4, top + ln - 16, CANE_D, 5)  # the closing node
        p.ellipse(x + pw / 2, top + 8, pw / 2 - 3, 10, HOLE, INK, 4)
    # cross strips and their cord
    for yb in (150, 235):
        p.rect(x0 - 8, yb, n * pitch + 16, 34, WOOD_D, INK, 8, 8)
        p.rect(x0, yb + 6, n * pitch, 6, WOOD, "none", r=3)
        for i in range(n + 1):
            x = x0 + i * pitch
            p.pline([(x - 9, yb - 6), (x + 9, yb + 40)], RED, 7)
            p.pline([(x + 9, yb - 6), (x - 9, yb + 40)], RED, 7)
    return p


def klarinet():
    """Clarinet: black body, mouthpiece with reed, barrel, silver rings and keys, bell."""
    W, H = 141.6, 1000
    p = Pic(W, H)
    cx = W / 2
    # mouthpiece with reed and ligature
    mp = smooth_prof([(12, 9), (30, 14), (60, 19), (118, 21)])
    p.poly(revolve(cx, mp), EBONY)
    p.poly([(cx + 10, 16), (cx + 17, 16), (cx + 23, 118), (cx + 16, 118)], CANE, INK, 4)
    p.rect(cx - 23, 78, 49, 26, SILVER, INK, 5, 4)
    p.circle(cx + 31, 84, 5, SILVER_D, INK, 3)
    p.circle(cx + 31, 98, 5, SILVER_D, INK, 3)
    # barrel
    p.poly(revolve(cx, smooth_prof([(118, 23), (150, 27), (192, 23)])), EBONY)
    p.rect(cx - 7, 128, 6, 52, EBONY_L, "none", r=3)
    ring_band(p, cx, 186, 198, 26, 26, SILVER)
    # upper joint
    p.poly(revolve(cx, [(198, 21), (560, 22)]), EBONY)
    ring_band(p, cx, 556, 574, 26, 26, SILVER)
    # lower joint
    p.poly(revolve(cx, [(574, 22), (840, 23)]), EBONY)
    ring_band(p, cx, 836, 852, 27, 27, SILVER)
    # bell
    bell = smooth_prof([(852, 24), (900, 28), (940, 40), (968, 54), (984, 62)])
    p.poly(revolve(cx, bell), EBONY)
    ring_band(p, cx, 974, 988, 61, 62, SILVER)
    for y0, y1 in ((206, 548), (582, 832)):
        p.rect(cx - 12, y0, 6, y1 - y0, EBONY_L, "none", r=3)
    p.poly([(cx - 16, 870), (cx - 11, 870), (cx - 26, 966), (cx - 34, 966)], EBONY_L, "none")
    # key rods along the left side
    p.rect(cx - 27, 230, 7, 300, SILVER_D, INK, 3, 3)
    p.rect(cx - 27, 600, 7, 220, SILVER_D, INK, 3, 3)
    # ring keys over the tone holes
    for y in (300, 360, 420, 640, 700, 760):
        p.circle(cx, y, 13, SILVER, INK, 4)
        p.circle(cx, y, 7, HOLE, "none")
    # A and G-sharp keys at the top, trill keys on the right
    p.poly([(cx - 6, 212), (cx + 22, 206), (cx + 24, 216), (cx - 4, 224)], SILVER, INK, 4)
    p.ellipse(cx - 2, 250, 9, 12, SILVER, INK, 4)
    for y in (300, 330, 360, 390):
        p.rect(cx + 17, y, 16, 20, SILVER, INK, 4, 5)
    p.rect(cx + 14, 450, 12, 60, SILVER, INK, 4, 5)
    # cups and little-finger keys on the lower joint
    p.ellipse(cx + 8, 470, 12, 12, SILVER, INK, 4)
    p.ellipse(cx - 8, 530, 12, 12, SILVER, INK, 4)
    for i, y in enumerate((790, 812)):
        p.rect(cx - 32, y, 26, 16, SILVER, INK, 4, 6)
        p.rect(cx + 6, y, 26, 16, SILVER, INK, 4, 6)
    return p


def hobo():
    """Oboe: a slim conical body with its keywork lying along it (long rods, ring keys, small
    touch plates), a bell that barely widens, and a double reed on a cork staple. Nothing sticks
    out sideways, so the outline stays that of a thin black cone, unlike the clarinet's."""
    W, H = 159.5, 1000
    p = Pic(W, H)
    cx = W / 2

    def hw(y):
        """Half width of the wooden body: narrow at the top, slowly wider towards the bell."""
        return lerp(11, 18, (y - 150) / (830 - 150))

    # double reed: the back blade shows beside the front one, the tip is open between them
    p.poly([(cx - 10, 14), (cx + 19, 14), (cx + 9, 84), (cx - 2, 84)], CANE_D, INK, 4)
    p.poly([(cx - 16, 10), (cx + 14, 10), (cx + 5, 84), (cx - 6, 84)], CANE, INK, 5)
    p.poly([(cx - 8, 28), (cx - 4, 28), (cx - 1, 78), (cx - 3, 78)], CANE_L, "none")
    p.ellipse(cx, 11, 14, 5.5, HOLE, INK, 3)
    # thread binding and cork on the staple
    p.poly([(cx - 7, 82), (cx + 8, 82), (cx + 9, 112), (cx - 8, 112)], GREEN, INK, 5)
    for y in (90, 98, 106):
        p.seg(cx - 7, y, cx + 8, y + 3, GREEN_D, 3)
    p.poly([(cx - 9, 110), (cx + 10, 110), (cx + 11, 140), (cx - 10, 140)], "#d8a868", INK, 5)
    # top joint, lower joint, bell (each joint starts with a silver ring)
    ring_band(p, cx, 138, 152, hw(150) + 2, hw(150) + 2, SILVER)
    p.poly(revolve(cx, [(152, hw(152)), (520, hw(520))]), EBONY)
    ring_band(p, cx, 516, 532, hw(524) + 3, hw(524) + 3, SILVER)
    p.poly(revolve(cx, [(532, hw(532)), (826, hw(826))]), EBONY)
    ring_band(p, cx, 822, 838, hw(830) + 3, hw(830) + 3, SILVER)
    bell = smooth_prof([(838, 19), (880, 21), (930, 25), (966, 28), (986, 27)])
    p.poly(revolve(cx, bell), EBONY)
    ring_band(p, cx, 976, 988, 29, 29, SILVER)
    for y0, y1 in ((160, 512), (540, 816)):
        p.poly([(cx - hw(y0) + 4, y0), (cx - hw(y0) + 8, y0), (cx - hw(y1) + 9, y1), (cx - hw(y1) + 4, y1)],
               EBONY_L, "none")
    p.poly([(cx - 14, 850), (cx - 9, 850), (cx - 14, 968), (cx - 21, 968)], EBONY_L, "none")
    # long rods lying along both sides of the body, held by small posts
    for y0, y1 in ((176, 500), (552, 806)):
        for side in (-1, 1):
            x0, x1 = cx + side * (hw(y0) - 3), cx + side * (hw(y1) - 3)
            p.poly([(x0 - 3.5, y0), (x0 + 3.5, y0), (x1 + 3.5, y1), (x1 - 3.5, y1)], SILVER, INK, 2.5)
            for y in (y0, (y0 + y1) / 2, y1):
                p.circle(lerp(x0, x1, (y - y0) / (y1 - y0)), y, 5, SILVER_D, INK, 2.5)
    # octave keys: small plates lying on the top of the body
    for y in (190, 232):
        p.ellipse(cx - 4, y, 6, 9, SILVER, INK, 3)
    # ring keys round the six finger holes, with a pad cup between the groups
    for y in (300, 358, 416, 620, 680, 740):
        p.rect(cx - hw(y) + 3, y - 2.5, 2 * hw(y) - 6, 5, SILVER, INK, 2)     # arms to the rods
        p.circle(cx, y, hw(y) * 0.62, SILVER, INK, 3)
        p.circle(cx, y, hw(y) * 0.3, HOLE, "none")
    for y in (262, 470, 580):
        p.ellipse(cx + 2, y, hw(y) * 0.5, 7, SILVER, INK, 3)
    # little-finger keys near the foot of the lower joint, close to the body
    for y in (778, 800):
        p.rect(cx - hw(y) + 1, y - 5, hw(y) - 3, 10, SILVER, INK, 2.5, 4)
        p.rect(cx + 2, y - 5, hw(y) - 3, 10, SILVER, INK, 2.5, 4)
    return p


def fagot():
    """Bassoon: wing and long joints side by side on the boot, bell on top, bocal with reed."""
    W, H = 169.6, 1000
    p = Pic(W, H)
    # long joint with the bell (right)
    lx = 122
    p.poly(revolve(lx, [(150, 21), (800, 25)]), WOOD)
    p.rect(lx - 9, 160, 7, 620, WOOD_L, "none", r=3)
    p.poly(revolve(lx, smooth_prof([(30, 27), (80, 26), (140, 25), (150, 25)])), WOOD)
    p.rect(lx - 10, 44, 7, 96, WOOD_L, "none", r=3)
    ring_band(p, lx, 14, 34, 29, 29, IVORY)
    ring_band(p, lx, 140, 152, 27, 27, SILVER)
    # wing (tenor) joint (left), thicker at the finger holes
    wx = 74
    wing = [(362, 18), (560, 19), (620, 24), (700, 26), (790, 26)]
    p.poly(revolve(wx, smooth_prof(wing)), WOOD)
    p.rect(wx - 8, 380, 6, 400, WOOD_L, "none", r=3)
    ring_band(p, wx, 354, 368, 21, 21, SILVER)
    for y in (640, 690, 740):
        p.circle(wx - 4, y, 7, HOLE, INK, 3)
    # boot joint
    p.rect(44, 786, 108, 196, WOOD, INK, 10, 26)
    p.rect(54, 800, 10, 150, WOOD_L, "none", r=4)
    p.rect(40, 780, 116, 16, SILVER, INK, 6, 5)
    p.rect(46, 948, 104, 36, SILVER, INK, 7, 14)
    for y in (830, 870, 910):
        p.circle(70, y, 7, HOLE, INK, 3)
    # keys: long rods on the long joint, thumb keys on the wing and boot
    p.rect(lx + 16, 210, 6, 560, SILVER_D, INK, 3, 3)
    for y in (220, 260, 300):
        p.ellipse(lx + 4, y, 11, 9, SILVER, INK, 4)
    for y in (560, 600, 640, 690):
        p.rect(lx + 8, y, 26, 13, SILVER, INK, 4, 6)
    p.rect(wx - 24, 420, 6, 150, SILVER_D, INK, 3, 3)
    p.ellipse(wx - 3, 470, 9, 11, SILVER, INK, 4)
    for y in (820, 860, 900):
        p.rect(104, y, 34, 14, SILVER, INK, 4, 6)
    p.rect(20, 640, 24, 14, SILVER, INK, 4, 6)
    p.rect(20, 668, 24, 14, SILVER, INK, 4, 6)
    # bocal: thin metal crook rising from the wing joint and bending towards the player
    boc = chain(line((wx, 362), (wx, 320)), bez((wx, 320), (wx, 230), (26, 205), (18, 262)))
    p.tube(boc, (11, 7), SILVER, INK, 4)
    p.circle(wx - 6, 300, 5, SILVER_D, INK, 3)   # whisper-key pad
    # reed: thread wrapping and the wide cane blade
    p.poly([(13, 258), (24, 260), (24, 282), (12, 280)], RED, INK, 4)
    p.poly([(12, 280), (24, 282), (28, 330), (6, 330)], CANE, INK, 4)
    p.seg(8, 326, 26, 326, CANE_D, 3)
    return p


def saxofoon():
    """Alto saxophone: mouthpiece, curved neck, keyed body, U-bow and flared bell."""
    W, H = 410.1, 1000
    p = Pic(W, H)
    bx = 150
    body = line((bx, 200), (bx, 790), 20)
    bow = bez((bx, 790), (bx, 945), (305, 945), (305, 790), 30)
    bell_t = line((305, 790), (312, 560), 12)
    path = chain(body, bow, bell_t)
    total = _lengths(path)[-1]
    lb = _lengths(body)[-1]
    lw = _lengths(chain(body, bow))[-1]

    def wf(t):
        s = t * total
        if s <= lb:
            return lerp(44, 100, s / lb)
        if s <= lw:
            return lerp(100, 114, (s - lb) / (lw - lb))
        return lerp(114, 128, (s - lw) / (total - lw))

    # bell flare drawn first so the tube end tucks under it
    ltop, rtop = (215, 418), (402, 418)
    flare = chain(bez((248, 566), (246, 500), (232, 450), ltop), [rtop],
                  bez(rtop, (392, 460), (376, 520), (376, 566)))
    p.poly(flare, BRASS, INK, 10)
    p.poly(chain(bez((366, 560), (366, 520), (378, 470), (388, 432)), [(396, 440)],
                 bez((396, 440), (386, 480), (378, 530), (378, 560))), BRASS_D, "none")
    p.poly(tube(path, wf), BRASS, INK, 10)
    p.poly(streak(path, wf, -1, 0.22, 0.16, 0.02, 0.98), BRASS_L, "none")
    p.poly(streak(path, wf, 1, 0.3, 0.18, 0.02, 0.98), BRASS_D, "none")
    p.ellipse(308, 418, 94, 24, BRASS_L, INK, 9)
    p.ellipse(308, 420, 74, 15, BRASS_DD, INK, 4)
    # neck and mouthpiece
    neck = chain(line((bx, 214), (bx, 160)), bez((bx, 160), (bx, 95), (118, 62), (74, 82)))
    p.tube(neck, (30, 20), BRASS, INK, 8, BRASS_L)
    p.rect(bx - 27, 192, 54, 26, BRASS_D, INK, 7, 6)              # neck receiver
    p.circle(bx + 30, 205, 7, BRASS_D, INK, 4)
    mp = [(74, 82), (60, 89), (40, 100), (18, 110)]
    p.tube(mp, (26, 18), EBONY, INK, 6)
    p.tube(offset(mp[1:], -10), 6, CANE, INK, 3)
    p.tube([(62, 88), (52, 93)], 30, SILVER, INK, 4)              # ligature
    # octave key along the neck
    p.pline([(bx + 14, 232), (bx + 16, 150), (bx + 4, 110), (108, 84)], SILVER_D, 6)
    p.ellipse(104, 78, 8, 6, BRASS, INK, 3)
    # keys: rods along the body, cups on the left, pearl buttons in front
    p.rect(bx - 52, 250, 7, 470, BRASS_D, INK, 3, 3)
    for y, r in ((270, 16), (340, 18), (410, 20), (490, 22), (570, 24), (650, 26), (730, 28)):
        hw = lerp(22, 50, (y - 200) / 590)
        p.ellipse(bx - hw - 4, y, 14, r, BRASS, INK, 5)
        p.ellipse(bx - hw - 8, y, 5, r * 0.7, BRASS_D, "none")
    for y in (300, 350, 400, 540, 590, 640):
        p.circle(bx + 4, y, 15, BRASS_D, INK, 4)
        p.circle(bx + 4, y, 10, IVORY, "none")
    # palm keys and side keys
    for i in range(3):
        p.rect(bx + 18, 236 + i * 22, 28, 14, BRASS, INK, 4, 6)
    for y in (460, 500):
        p.rect(bx + 26, y, 32, 16, BRASS, INK, 4, 7)
    # bell keys and the key guard on the bell tube
    for y in (640, 700, 760):
        p.ellipse(262, y, 16, 20, BRASS, INK, 5)
    p.pline([(250, 620), (236, 700), (246, 790)], BRASS_D, 6)
    p.rect(bx + 18, 690, 40, 16, BRASS, INK, 4, 7)      # little-finger table
    return p


def didgeridoo():
    """Didgeridoo: a long hollow branch with a beeswax mouthpiece and painted dots."""
    W, H = 169.1, 1000
    p = Pic(W, H)
    n = 60
    ys = [lerp(30, 986, i / n) for i in range(n + 1)]

    def cxf(y):
        return W / 2 + 5 * math.sin(y / 160) - 2

    def hwf(y):
        t = (y - 30) / 956
        return 34 + 10 * t + 30 * t ** 4 + 2 * math.sin(y / 47)

    left = [(cxf(y) - hwf(y), y) for y in ys]
    right = [(cxf(y) + hwf(y), y) for y in ys]
    p.poly(left + right[::-1], WOOD_D)
    p.poly([(cxf(y) - hwf(y) * 0.55, y) for y in ys[2:-2]] +
           [(cxf(y) - hwf(y) * 0.35, y) for y in ys[2:-2]][::-1], "#b0652c", "none")
    p.ellipse(cxf(986), 986, hwf(986), 8, WOOD_DD, INK, 6)
    # beeswax mouthpiece
    p.rect(cxf(30) - 38, 12, 76, 28, EBONY, INK, 7, 12)
    p.ellipse(cxf(30) - 14, 22, 10, 4, EBONY_L, "none")

    def dot(x, y, r, c):
        p.circle(x, y, r, c, "none")

    def band(y, c):
        cx, hw = cxf(y), hwf(y)
        p.rect(cx - hw + 2, y - 9, 2 * hw - 4, 18, c, INK, 4)

    def dotted_ring(y, rs):
        cx = cxf(y)
        p.circle(cx, y, 9, BRASS, "none")
        for r, c in rs:
            k = max(6, int(2 * math.pi * r / 13))
            for i in range(k):
                a = 2 * math.pi * i / k
                dot(cx + r * math.cos(a), y + r * math.sin(a), 4, c)

    # painted bands, dot rows, rings of dots and a dotted zig-zag
    band(70, RED)
    for i in range(6):
        dot(cxf(90) - 25 + i * 10, 92, 3.5, IVORY)
    dotted_ring(170, [(20, IVORY)])
    for i in range(9):
        y = 230 + i * 22
        x = cxf(y) + (-18 if i % 2 else 18)
        dot(x, y, 5, BRASS)
    for i in range(8):
        y = 236 + i * 22
        dot(cxf(y) + (-18 if i % 2 == 0 else 18) * 0.2, y + 11, 3.5, IVORY)
    band(450, BRASS)
    dotted_ring(530, [(22, IVORY), (34, RED)])
    for i in range(10):
        y = 610 + i * 20
        dot(cxf(y) - 24 + (i % 4) * 16, y, 4.5, IVORY)
        dot(cxf(y) + 24 - (i % 4) * 16, y + 8, 4, BRASS)
    band(830, RED)
    for k in range(7):
        x = cxf(860) - 45 + k * 15
        dot(x, 862, 4, IVORY)
    dotted_ring(920, [(18, IVORY), (30, BRASS)])
    return p


# ---------------------------------------------------------------- brass

def _bell_flare(axis_pts, hw0, hw1, power=3.0):
    """Outline of a bell around an axis; the half width grows like t**power."""
    return tube(axis_pts, lambda t: 2 * (hw0 + (hw1 - hw0) * t ** power))


def _pearl_button(p, x, y, rx=22, ry=9):
    p.rect(x - rx + 4, y, 2 * rx - 8, 12, BRASS_D, INK, 4)
    p.ellipse(x, y, rx, ry, IVORY, INK, 5)
    p.ellipse(x - rx * 0.35, y - ry * 0.3, rx * 0.3, ry * 0.3, "#ffffff", "none")


def _piston(p, x, y0, y1, w=46, stem=40):
    """Piston valve casing with caps, stem and pearl finger button."""
    p.rect(x - 5, y0 - stem, 10, stem, SILVER_D, INK, 4)
    _pearl_button(p, x, y0 - stem, w / 2 - 1, 9)
    p.rect(x - w / 2, y0, w, y1 - y0, BRASS, INK, 8)
    p.rect(x - w / 2 + 7, y0 + 16, 8, y1 - y0 - 32, BRASS_L, "none", r=3)
    p.rect(x + w / 2 - 12, y0 + 16, 6, y1 - y0 - 32, BRASS_D, "none", r=3)
    p.rect(x - w / 2 - 5, y0 - 10, w + 10, 18, BRASS_D, INK, 6, 4)
    p.rect(x - w / 2 - 5, y1 - 8, w + 10, 18, BRASS_D, INK, 6, 4)


def _mouthpiece(p, tip, direction, length, cup=22, shank=9, colour=SILVER):
    """Brass-instrument mouthpiece; tip = centre of the cup rim, direction = unit vector into the pipe."""
    dx, dy = direction
    ax = [(tip[0] + dx * length * t, tip[1] + dy * length * t) for t in (0, 0.12, 0.3, 1.0)]
    p.tube(ax, lambda t: 2 * (cup if t < 0.12 else lerp(cup * 0.8, shank, min(1, (t - 0.12) / 0.3))), colour, INK, 6)
    p.tube(ax[:2], 2 * cup + 4, colour, INK, 6)


def trompet():
    """Trumpet: mouthpiece, lead pipe, three piston valves, slides and a flared bell."""
    W, H = 1000, 394.6
    p = Pic(W, H)
    yb = 130     # bell pipe
    # bell pipe with its bow, running into the first valve
    bellpipe = chain(line((700, yb), (205, yb), 10), arc(205, yb + 46, 46, 46, 270, 90, 30),
                     line((205, yb + 92), (380, yb + 92), 6))
    # lead pipe from the mouthpiece to the main tuning slide and back into the third valve
    lead = chain(line((118, 274), (690, 274), 10), arc(690, 237, 37, 37, 90, -90, 24),
                 line((690, 200), (520, 200), 6))
    p.tube(lead, (16, 24), BRASS, INK, 7, BRASS_L)
    # third-valve slide with its finger ring
    s3 = chain(line((520, 326), (310, 326), 6), arc(310, 344, 18, 18, 270, 90, 16), line((310, 362), (470, 362), 6))
    p.tube(s3, 18, BRASS, INK, 6, BRASS_L)
    p.circle(336, 376, 9, BRASS_D, INK, 4)
    # second-valve slide
    p.tube(chain(line((452, 312), (452, 345)), arc(436, 345, 16, 16, 0, 180, 12), line((420, 345), (420, 312))),
           14, BRASS, INK, 5)
    p.tube(bellpipe, 26, BRASS, INK, 8, BRASS_L)
    # bell
    ax = line((700, yb), (975, yb), 40)
    p.poly(_bell_flare(ax, 14, 118, 3.2), BRASS, INK, 10)
    p.poly(streak(ax, lambda t: 2 * (14 + 104 * t ** 3.2), -1, 0.3, 0.16, 0.05, 0.97), BRASS_L, "none")
    p.poly(streak(ax, lambda t: 2 * (14 + 104 * t ** 3.2), 1, 0.36, 0.14, 0.2, 0.97), BRASS_D, "none")
    p.ellipse(975, yb, 16, 118, BRASS_L, INK, 8)
    # braces and finger hook
    p.rect(262, yb + 10, 10, 130, BRASS_D, INK, 4)
    p.rect(610, 200, 10, 62, BRASS_D, INK, 4)
    p.pline([(560, 262), (560, 246), (590, 246), (590, 262)], BRASS_D, 7)
    # valves
    for x in (400, 458, 516):
        _piston(p, x, 100, 318, 48, 42)
    _mouthpiece(p, (22, 274), (1, 0), 110, 24, 9)
    return p


def trombone():
    """Trombone held upright: bell on top, long slide beside it, tuning slide at the bottom.

    The whole instrument stays left of x = 270: on the wind gallery the horn's rectangle covers
    the right part of this one, and the two brass drawings must not tangle there."""
    W, H = 466.7, 1000
    p = Pic(W, H)
    bx, s1, s2 = 104, 186, 242
    # slide: inner tubes, outer tubes, crook
    for x in (s1, s2):
        p.rect(x - 9, 470, 18, 170, SILVER, INK, 6)
        p.rect(x - 4, 478, 4, 154, SILVER_L, "none")
    crook = chain(line((s1, 470), (s1, 110), 10), arc((s1 + s2) / 2, 110, (s2 - s1) / 2, (s2 - s1) / 2, 180, 360, 24),
                  line((s2, 110), (s2, 470), 10))
    p.tube(crook, 22, BRASS, INK, 8, BRASS_L, side=1)
    p.rect(s1 - 14, 462, s2 - s1 + 28, 18, BRASS_D, INK, 6, 6)      # outer-slide stay
    p.rect(s1 + 10, 420, s2 - s1 - 20, 12, BRASS_D, INK, 4, 4)
    p.rect(s1 - 14, 200, s2 - s1 + 28, 14, BRASS_D, INK, 5, 5)
    p.rect(s1 - 14, 612, s2 - s1 + 28, 16, BRASS_D, INK, 6, 6)      # inner-slide stay
    p.ellipse((s1 + s2) / 2, 62, 10, 8, BRASS_D, INK, 4)          # bumper
    _mouthpiece(p, (s2, 745), (0, -1), 110, 19, 8)
    # braces between bell pipe and slide
    p.rect(bx, 600, s1 - bx, 14, BRASS_D, INK, 5, 5)
    p.rect(bx, 330, s1 - bx - 14, 12, BRASS_D, INK, 4, 4)
    # bell section in one piece: pipe from the slide, tuning-slide bow, bell pipe and bell
    bend = chain(line((s1, 640), (s1, 860), 8), arc((bx + s1) / 2, 860, (s1 - bx) / 2, (s1 - bx) / 2 * 0.85, 0, 180, 40),
                 line((bx, 860), (bx, 470), 10), line((bx, 470), (bx, 44), 40)[1:])
    total = _lengths(bend)[-1]
    fl_len = 426

    def fl(t):
        s = t * total - (total - fl_len)
        return 26 if s <= 0 else 2 * (13 + 80 * (s / fl_len) ** 3.4)

    p.poly(tube(bend, fl), BRASS, INK, 10)
    p.poly(streak(bend, fl, -1, 0.3, 0.2, 0.02, 0.99), BRASS_L, "none")
    p.poly(streak(bend, fl, 1, 0.36, 0.14, 0.88, 0.99), BRASS_D, "none")
    p.ellipse(bx, 44, 93, 22, BRASS_L, INK, 9)
    p.ellipse(bx, 46, 76, 13, BRASS_DD, INK, 4)
    return p


def tuba():
    """Tuba: huge upward bell, wide bottom bow, four piston valves, big tuning slide."""
    W, H = 627, 1000
    p = Pic(W, H)
    p.ellipse(330, 962, 250, 24, SHADOW, "none")
    # main tuning slide sticking out on the left
    ts = chain(line((150, 500), (84, 500), 6), arc(84, 545, 45, 45, 270, 90, 24), line((84, 590), (150, 590), 6))
    p.tube(ts, 30, BRASS, INK, 8, BRASS_L, side=1)
    # left branch, bottom bow and bell branch as one widening pipe
    pipe = chain(arc(238, 400, 52, 52, 0, -180, 24), line((186, 400), (186, 770), 12),
                 arc(298, 770, 112, 112, 180, 0, 40)[1:], line((410, 770), (412, 330), 12))
    wf = lambda t: lerp(52, 160, t ** 1.3)
    p.tube(pipe, wf, BRASS, INK, 10)
    p.poly(streak(pipe, wf, -1, 0.25, 0.18, 0.03, 0.99), BRASS_L, "none")
    p.poly(streak(pipe, wf, 1, 0.3, 0.14, 0.03, 0.99), BRASS_D, "none")
    # bell
    ax = line((412, 340), (405, 72), 30)
    fl = lambda t: 2 * (80 + 118 * t ** 2.4)
    p.poly(tube(ax, fl), BRASS, INK, 10)
    p.poly(streak(ax, fl, -1, 0.3, 0.16, 0.0, 0.97), BRASS_L, "none")
    p.poly(streak(ax, fl, 1, 0.36, 0.14, 0.0, 0.97), BRASS_D, "none")
    p.ellipse(405, 72, 200, 43, BRASS_L, INK, 10)
    p.ellipse(405, 76, 170, 29, BRASS_DD, INK, 5)
    # valve slides hanging below the valves
    for i, (x, drop) in enumerate(((262, 110), (300, 80), (338, 130), (376, 60))):
        u = chain(line((x - 9, 600), (x - 9, 600 + drop), 4), arc(x, 600 + drop, 9, 9, 180, 0, 8),
                  line((x + 9, 600 + drop), (x + 9, 600), 4))
        p.tube(u, 13, BRASS, INK, 5)
    # lead pipe and mouthpiece
    lead = bez((250, 480), (170, 470), (110, 420), (76, 330), 30)
    p.tube(lead, (26, 16), BRASS, INK, 7, BRASS_L)
    _mouthpiece(p, (52, 262), (0.33, 0.94), 76, 22, 9)
    # four piston valves
    for x in (262, 300, 338, 376):
        _piston(p, x, 430, 606, 36, 36)
    p.rect(240, 505, 160, 14, BRASS_D, INK, 5, 5)
    return p


def hoorn():
    """French horn: round coils, rotary valves with levers, wide bell at the lower right."""
    W, H = 851, 1000
    p = Pic(W, H)
    cx, cy, R = 350, 440, 280
    # slides sticking out of the coils at the top
    for a, ln, w in ((-62, 130, 24), (-38, 110, 20), (-16, 100, 20)):
        g = 22
        local = chain(line((0, g), (ln, g), 4), arc(ln, 0, g, g, 90, -90, 12), line((ln, -g), (0, -g), 4))
        base = (cx + (R - 40) * math.cos(math.radians(a)), cy + (R - 40) * math.sin(math.radians(a)))
        p.tube(move(rot(local, a), *base), w, BRASS, INK, 7, BRASS_L)
    # the coils, as rings with see-through middles
    for r, w in ((R, 34), (R - 44, 26), (R - 82, 22)):
        annulus(p, cx, cy, r + w / 2, r - w / 2, BRASS, INK, 8)
        annulus(p, cx, cy, r - w * 0.1, r - w * 0.3, BRASS_L, "none")
    # braces across the coils
    for a in (20, 160, 250):
        x0, y0 = cx + (R - 82) * math.cos(math.radians(a)), cy + (R - 82) * math.sin(math.radians(a))
        x1, y1 = cx + R * math.cos(math.radians(a)), cy + R * math.sin(math.radians(a))
        p.pline([(x0, y0), (x1, y1)], BRASS_D, 9)
    # bell: leaves the outer coil at the bottom and opens to the lower right
    ax = chain(arc(cx, cy, R, R, 120, 90, 10), bez((cx, cy + R), (cx + 140, cy + R), (cx + 260, cy + R - 10), (700, 690), 30))
    fl = lambda t: 2 * (17 + 205 * t ** 3.6)
    p.poly(tube(ax, fl), BRASS, INK, 10)
    p.poly(streak(ax, fl, 1, 0.3, 0.16, 0.3, 0.97), BRASS_L, "none")
    p.poly(streak(ax, fl, -1, 0.36, 0.14, 0.4, 0.97), BRASS_D, "none")
    (ex, ey), (qx, qy) = ax[-1], ax[-2]
    ang = math.degrees(math.atan2(ey - qy, ex - qx))
    p.ellipse(ex, ey, 44, 222, BRASS_L, INK, 10, ang)
    p.ellipse(ex + 4, ey, 30, 196, BRASS_DD, INK, 4, ang)
    # lead pipe from the mouthpiece into the valve section
    lead = bez((240, 270), (170, 220), (110, 140), (90, 60), 30)
    p.tube(lead, (22, 14), BRASS, INK, 7, BRASS_L)
    _mouthpiece(p, (84, 14), (0.13, 0.99), 56, 17, 8)
    # rotary valves with their levers
    for i in range(4):
        vx, vy = 220 + i * 44, 360 - i * 34
        p.circle(vx, vy, 27, BRASS_D, INK, 7)
        p.circle(vx, vy, 17, BRASS, INK, 4)
        p.circle(vx - 5, vy - 5, 5, BRASS_L, "none")
    for i in range(3):
        x0, y0 = 232 + i * 44, 344 - i * 34
        p.pline([(x0, y0), (x0 - 70, y0 - 62), (x0 - 90, y0 - 64)], SILVER_D, 9)
        p.ellipse(x0 - 96, y0 - 66, 16, 9, SILVER, INK, 4)
    return p


# ---------------------------------------------------------------- reeds, bags and organs

def _keys_horizontal(p, x0, x1, y0, y1, n_white, black_len=0.62, first=0, sw=3):
    """A row of piano keys seen from the front: ivory naturals, ebony sharps."""
    kw = (x1 - x0) / n_white
    for i in range(n_white):
        p.rect(x0 + i * kw, y0, kw, y1 - y0, IVORY, INK, sw)
    for i in range(n_white - 1):
        if (first + i) % 7 in (0, 1, 3, 4, 5):
            p.rect(x0 + (i + 1) * kw - kw * 0.3, y0, kw * 0.6, (y1 - y0) * black_len, EBONY, INK, sw)


def accordeon():
    """Piano accordion: treble side with keyboard and grille, folded bellows, bass side with buttons."""
    W, H = 1000, 900.6
    p = Pic(W, H)
    top, bot = 60, 840
    # bellows: folds with dark cloth and light tape, metal corners
    bx0, bx1, nf = 372, 648, 12
    fw = (bx1 - bx0) / nf
    zig_t = [(bx0 + i * fw / 2, top + 28 + (10 if i % 2 else 0)) for i in range(2 * nf + 1)]
    zig_b = [(bx0 + i * fw / 2, bot - 28 - (10 if i % 2 else 0)) for i in range(2 * nf + 1)]
    p.poly(zig_t + zig_b[::-1], EBONY, INK, 8)
    for i in range(nf):
        x = bx0 + i * fw
        p.poly([(x + fw / 2, top + 38), (x + fw, top + 28), (x + fw, bot - 28), (x + fw / 2, bot - 38)],
               "#463c36", "none")
        p.seg(x + fw / 2, top + 40, x + fw / 2, bot - 40, IVORY, 4)
        for y, s in ((top + 28, 1), (bot - 28, -1)):
            p.poly([(x + 3, y), (x + fw - 3, y), (x + fw / 2, y + s * 26)], SILVER, INK, 3)
    # treble body
    p.rect(30, top, 350, bot - top, RED, INK, 10, 14)
    p.rect(44, top + 14, 12, bot - top - 28, "#e87060", "none", r=5)
    # keyboard along the outer edge: low notes at the top
    _keys_horizontal_v(p, 52, 172, top + 36, bot - 36, 22)
    # treble grille with register switches above it
    p.rect(196, top + 56, 164, 250, SILVER, INK, 8, 10)
    for r in range(7):
        for c in range(4):
            p.rect(214 + c * 36, top + 76 + r * 32, 22, 14, SILVER_D, INK, 3, 5)
    for i in range(6):
        p.rect(200 + i * 27, top + 14, 20, 30, IVORY, INK, 4, 5)
    p.rect(196, top + 330, 164, 12, "#f0d060", INK, 4, 4)
    p.rect(196, bot - 60, 164, 12, "#f0d060", INK, 4, 4)
    # bass body with its grille and air button
    p.rect(640, top, 300, bot - top, RED, INK, 10, 14)
    p.rect(656, top + 14, 12, bot - top - 28, "#e87060", "none", r=5)
    p.rect(672, top + 56, 244, 230, SILVER, INK, 8, 10)
    for r in range(6):
        for c in range(6):
            p.circle(700 + c * 38, top + 88 + r * 34, 9, SILVER_D, INK, 3)
    p.rect(672, top + 310, 244, 12, "#f0d060", INK, 4, 4)
    p.circle(880, bot - 100, 18, IVORY, INK, 5)
    # bass buttons on the side face, seen at a slant
    p.poly([(940, top + 10), (990, top + 40), (990, bot - 40), (940, bot - 10)], RED_D, INK, 8)
    for r in range(17):
        for c in range(2):
            p.circle(956 + c * 20, top + 70 + r * 40 + c * 12, 7, IVORY, INK, 3)
    # bellows strap across the top
    p.rect(330, top - 30, 360, 34, WOOD_D, INK, 7, 8)
    p.rect(650, top - 36, 36, 46, SILVER, INK, 5, 6)
    return p


def _keys_horizontal_v(p, x0, x1, y0, y1, n_white):
    """Vertical keyboard (accordion): naturals stacked top to bottom, sharps on the inner side."""
    kh = (y1 - y0) / n_white
    for i in range(n_white):
        p.rect(x0, y0 + i * kh, x1 - x0, kh, IVORY, INK, 4)
    for i in range(n_white - 1):
        if i % 7 in (0, 1, 3, 4, 5):
            p.rect(x0 + (x1 - x0) * 0.42, y0 + (i + 1) * kh - kh * 0.32, (x1 - x0) * 0.58, kh * 0.64, EBONY, INK, 4)


def doedelzak():
    """Highland bagpipe: tartan bag, three drones with cords, blowpipe and chanter."""
    W, H = 807.2, 1000
    p = Pic(W, H)

    def axis(base, ang):
        a = math.radians(ang)
        return lambda d: (base[0] + math.sin(a) * d, base[1] - math.cos(a) * d)

    def pipe(base, ang, parts, wood=EBONY):
        """A turned pipe from base along ang (degrees from straight up, clockwise)."""
        at = axis(base, ang)
        s = 0
        for ln, h0, h1, c in parts:
            pts = [at(s), at(s + ln)]
            col = wood if c is None else c
            p.poly(tube(pts, (2 * h0, 2 * h1)), col, INK, 7)
            if col == wood and ln > 40:
                p.poly(streak(pts, (2 * h0, 2 * h1), -1, 0.35, 0.2, 0.05, 0.95), EBONY_L, "none")
            s += ln
        return at

    # drones behind the bag: tenor, tenor, bass (the longest, outermost)
    tenor = [(60, 21, 21, IVORY), (140, 11, 11, None), (18, 17, 17, IVORY), (118, 14, 13, None),
             (14, 19, 19, SILVER), (44, 18, 27, None), (14, 29, 29, IVORY)]
    bass = [(60, 23, 23, IVORY), (124, 12, 12, None), (18, 18, 18, IVORY), (104, 14, 14, None),
            (18, 19, 19, IVORY), (104, 16, 15, None), (14, 21, 21, SILVER), (46, 20, 31, None),
            (16, 33, 33, IVORY)]
    a1 = pipe((412, 468), 5, tenor)
    a2 = pipe((474, 476), 15, tenor)
    a3 = pipe((534, 500), 25, bass)
    # cord tying the drones together, with tassels
    c0, c1, c2 = a1(290), a2(270), a3(280)
    cord = chain(bez(c0, (c0[0] + 20, c0[1] + 60), (c1[0] - 20, c1[1] + 60), c1, 16),
                 bez(c1, (c1[0] + 20, c1[1] + 60), (c2[0] - 20, c2[1] + 60), c2, 16))
    p.pline(cord, INK, 13)
    p.pline(cord, GREEN, 7)
    for x, y in (c0, c2):
        p.pline([(x, y), (x, y + 30)], INK, 6)
        p.poly([(x - 5, y + 40), (x + 5, y + 40), (x + 17, y + 96), (x - 17, y + 96)], RED, INK, 5)
        p.rect(x - 9, y + 28, 18, 16, BRASS, INK, 4, 4)
    # blowpipe from the top of the bag
    # (short enough to stay clear of the accordion's rectangle on the wind gallery)
    pipe((290, 478), -36, [(50, 21, 21, IVORY), (170, 12, 14, None), (16, 17, 17, IVORY), (56, 10, 6, None)])
    # bag: an ellipse covered with tartan (red ground, green and blue sets, fine yellow and white lines)
    bcx, bcy, ang = 388, 628, -14
    bag = move(rot(arc(0, 0, 262, 182, 0, 360, 90)[:-1], ang), bcx, bcy)
    p.poly(bag, RED, INK, 10)
    ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    axes = {"v": (ca, sa), "h": (-sa, ca)}

    def band(shape, key, u0, u1):
        nx, ny = axes[key]
        c = nx * bcx + ny * bcy
        shape = clip_convex(shape, nx, ny, c + u1)
        return clip_convex(shape, -nx, -ny, -(c + u0))

    period = 120
    ks = range(-4, 5)
    for k in ks:
        u = k * period
        for key, col in (("v", GREEN_D), ("h", BLUE_D)):
            s = band(bag, key, u - 20, u + 20)
            if len(s) > 2:
                p.poly(s, col, "none")
    for k in ks:
        for j in ks:
            s = band(band(bag, "v", k * period - 20, k * period + 20), "h", j * period - 20, j * period + 20)
            if len(s) > 2:
                p.poly(s, "#1f3a3c", "none")
    for k in ks:
        u = k * period + period / 2
        for key, col in (("v", BRASS), ("h", IVORY)):
            s = band(bag, key, u - 3, u + 3)
            if len(s) > 2:
                p.poly(s, col, "none")
    p.poly(bag, "none", INK, 10)
    # chanter hanging below the bag, with finger holes and an ivory sole
    sx, sy, ang_c = 206, 706, 190
    at = pipe((sx, sy), ang_c, [(46, 23, 23, IVORY), (226, 14, 20, None), (16, 27, 27, IVORY)])
    for i in range(7):
        x, y = at(84 + i * 25)
        p.circle(x, y, 4.5, "#9a8a7e", "none")
    return p


def mondharmonica():
    """Harmonica seen from above and in front: chrome cover plate, wooden comb with ten holes."""
    W, H = 1000, 505.2
    p = Pic(W, H)
    p.ellipse(500, 470, 480, 24, SHADOW, "none")
    # top cover plate in perspective, rounded ends
    p.poly(chain(bez((40, 250), (20, 180), (40, 90), (80, 60)), line((80, 60), (920, 60)),
                 bez((920, 60), (960, 90), (980, 180), (960, 250))), SILVER, INK, 10)
    p.poly([(120, 88), (880, 88), (888, 104), (112, 104)], SILVER_L, "none")
    for y in (150, 200):
        p.seg(110 - (y - 150) * 0.15, y, 890 + (y - 150) * 0.15, y, SILVER_D, 5)
    p.ellipse(500, 175, 150, 34, SILVER_D, INK, 4)
    p.ellipse(500, 175, 128, 22, SILVER, "none")
    for x in (80, 920):
        p.circle(x, 160, 10, SILVER_D, INK, 4)
    # front face: cover lip, comb with holes, bottom lip
    p.rect(40, 244, 920, 40, SILVER, INK, 8, 10)
    p.rect(36, 278, 928, 112, WOOD_L, INK, 8, 10)
    p.rect(40, 384, 920, 44, SILVER, INK, 8, 10)
    p.rect(60, 290, 880, 8, "#f0c070", "none", r=3)
    hole_w, gap = 56, 24
    x0 = (W - (10 * hole_w + 9 * gap)) / 2
    for i in range(10):
        p.rect(x0 + i * (hole_w + gap), 302, hole_w, 68, HOLE, INK, 4, 5)
    p.rect(60, 394, 880, 8, SILVER_L, "none", r=3)
    return p


def harmonium():
    """Pump organ: tall wooden case, stop knobs over the keyboard, two treadles below."""
    W, H = 1000, 897
    p = Pic(W, H)
    p.ellipse(500, 866, 470, 22, SHADOW, "none")
    # upper back with crest and fretwork panel
    p.poly(chain([(110, 340), (110, 90)], bez((110, 90), (300, 90), (380, 20), (500, 20)),
                 bez((500, 20), (620, 20), (700, 90), (890, 90)), [(890, 340)]), WOOD, INK, 10)
    p.rect(96, 80, 808, 22, WOOD_D, INK, 8, 6)
    p.poly([(420, 56), (500, 28), (580, 56)], WOOD_D, INK, 6)
    p.rect(250, 120, 500, 200, RED, INK, 8, 8)
    for i in range(5):
        x = 300 + i * 100
        p.poly(chain(line((x - 40, 310), (x - 40, 200)), arc(x, 200, 40, 60, 180, 360, 16), line((x + 40, 200), (x + 40, 310))),
               "none", WOOD_DD, 10)
        p.circle(x, 180, 10, WOOD_DD, "none")
    for x in (150, 850):
        p.rect(x - 30, 150, 60, 14, WOOD_D, INK, 6, 4)                 # candle shelves
        p.rect(x - 8, 164, 16, 150, WOOD_D, INK, 5, 6)
    # stop rail with knobs
    p.rect(100, 336, 800, 52, WOOD_D, INK, 8, 6)
    for i in range(12):
        x = 170 + i * 60
        p.circle(x, 362, 17, EBONY, INK, 5)
        p.circle(x, 362, 11, IVORY, "none")
    # keyboard between cheeks
    p.rect(100, 388, 80, 100, WOOD_D, INK, 8, 6)
    p.rect(820, 388, 80, 100, WOOD_D, INK, 8, 6)
    _keys_horizontal(p, 180, 820, 388, 470, 28, 0.6)
    p.rect(90, 468, 820, 30, WOOD_D, INK, 8, 6)
    # lower case with side pillars and a carved front panel
    p.rect(80, 498, 840, 300, WOOD, INK, 10, 6)
    p.rect(170, 520, 660, 150, WOOD_D, INK, 6, 8)
    p.rect(190, 536, 620, 118, RED, INK, 5, 6)
    for i in range(7):
        x = 235 + i * 88
        p.ellipse(x, 595, 28, 40, "none", WOOD_DD, 8)
    for x in (320, 680):
        p.rect(x - 12, 520, 24, 60, WOOD_DD, INK, 5, 6)                  # knee swells
    # recess with the two treadles
    p.rect(170, 688, 660, 110, WOOD_DD, INK, 6, 6)
    for x0 in (210, 520):
        p.poly([(x0 + 16, 700), (x0 + 254, 700), (x0 + 270, 786), (x0, 786)], WOOD_D, INK, 7)
        p.poly([(x0 + 30, 710), (x0 + 240, 710), (x0 + 252, 776), (x0 + 18, 776)], RED, INK, 4)
        for k in range(4):
            y = 722 + k * 16
            p.seg(x0 + 30 + (y - 710) * 0.2, y, x0 + 240 - (y - 710) * 0.2 + 2 * (y - 710) * 0.18, y, RED_D, 4)
    for x in (80, 858):
        p.rect(x, 790, 62, 56, WOOD_D, INK, 8, 8)
    for x in (110, 890):
        p.circle(x, 850, 12, EBONY, INK, 4)
    p.rect(96, 520, 10, 260, WOOD_L, "none", r=4)
    p.rect(126, 110, 10, 220, WOOD_L, "none", r=4)
    # On the wind gallery the organ's rectangle covers this one's left sixth and the bagpipe's
    # its top eighth: the harmonium keeps to the rest, so the drawings never tangle.
    k = 810 / 940
    p.place(k, 1000 - 970 * k, H * (1 - k))
    return p


def _organ_pipe(p, x, top, foot_y, w, foot=58):
    """Front pipe: open top, cylinder, mouth, conical foot standing at foot_y."""
    mouth = foot_y - foot
    p.poly([(x - w / 2, mouth), (x + w / 2, mouth), (x + w * 0.14, foot_y), (x - w * 0.14, foot_y)],
           SILVER_D, INK, 5)
    p.rect(x - w / 2, top, w, mouth - top, SILVER, INK, 5)
    p.rect(x - w / 2 + w * 0.18, top + 8, w * 0.16, mouth - top - 16, SILVER_L, "none")
    p.rect(x + w / 2 - w * 0.24, top + 8, w * 0.14, mouth - top - 16, SILVER_D, "none")
    p.ellipse(x, top + 2, w / 2 - 2, 4, HOLE, "none")
    mw = w * 0.34
    p.poly([(x - mw, mouth - 2), (x - mw, mouth - w * 0.55), (x, mouth - w * 0.72), (x + mw, mouth - w * 0.55),
            (x + mw, mouth - 2)], HOLE, INK, 3)


def orgel():
    """Pipe organ front: towers and flats of pipes above a console with two manuals and pedals."""
    W, H = 1000, 846.9
    p = Pic(W, H)
    p.ellipse(500, 826, 470, 18, SHADOW, "none")
    impost = 470
    # case back and tower hoods
    p.rect(50, 150, 900, 650, WOOD, INK, 10, 6)
    p.rect(60, 90, 190, impost - 90, WOOD_DD, INK, 8)
    p.rect(750, 90, 190, impost - 90, WOOD_DD, INK, 8)
    p.rect(385, 36, 230, impost - 36, WOOD_DD, INK, 8)
    p.rect(250, 150, 135, impost - 150, WOOD_DD, INK, 8)
    p.rect(615, 150, 135, impost - 150, WOOD_DD, INK, 8)
    # pipes: centre tower, side towers, flats falling towards the middle
    fields = [
        (397, 603, 7, lambda k: 62 + abs(k - 3) * 20, 28),
        (68, 242, 6, lambda k: 108 + k * 12, 27),
        (758, 932, 6, lambda k: 108 + (5 - k) * 12, 27),
        (258, 378, 6, lambda k: 172 + k * 14, 19),
        (622, 742, 6, lambda k: 172 + (5 - k) * 14, 19),
    ]
    for x0, x1, n, topf, w in fields:
        step = (x1 - x0) / n
        for k in range(n):
            _organ_pipe(p, x0 + step * (k + 0.5), topf(k), impost, w - 3, 60 if w > 20 else 44)
    # cornices on the towers
    for x0, x1, y in ((54, 256, 74), (744, 946, 74), (375, 625, 22), (246, 389, 136), (611, 754, 136)):
        p.rect(x0, y, x1 - x0, 20, WOOD_D, INK, 7, 4)
    p.rect(40, impost - 6, 920, 22, WOOD_D, INK, 8, 4)
    # console: music desk, stop jambs, two manuals, knee panel, pedals
    p.rect(372, 496, 256, 40, WOOD_D, INK, 7, 4)
    for x0 in (110, 680):
        p.rect(x0, 500, 210, 170, WOOD_D, INK, 7, 6)
        for r in range(3):
            for c in range(4):
                x, y = x0 + 32 + c * 49, 536 + r * 50
                p.circle(x, y, 17, EBONY, INK, 4)
                p.circle(x, y, 11, IVORY if (r + c) % 3 else RED, "none")
    _keys_horizontal(p, 340, 660, 552, 594, 15, 0.6)
    p.rect(334, 590, 332, 12, WOOD_D, INK, 5, 3)
    _keys_horizontal(p, 340, 660, 606, 648, 15, 0.6)
    p.rect(334, 646, 332, 14, WOOD_D, INK, 5, 3)
    p.rect(330, 660, 340, 70, WOOD_D, INK, 7, 4)
    # pedalboard in perspective
    p.poly([(300, 742), (700, 742), (740, 800), (260, 800)], WOOD_DD, INK, 7)
    n = 17
    for i in range(n):
        xa0, xa1 = lerp(304, 696, i / n), lerp(304, 696, (i + 1) / n)
        xb0, xb1 = lerp(266, 734, i / n), lerp(266, 734, (i + 1) / n)
        p.poly([(xa0 + 2, 746), (xa1 - 2, 746), (xb1 - 3, 796), (xb0 + 3, 796)], WOOD_L, INK, 3)
    for i in range(n - 1):
        if i % 7 in (0, 1, 3, 4, 5):
            xa, xb = lerp(304, 696, (i + 1) / n), lerp(266, 734, (i + 1) / n)
            xm = lerp(xa, xb, 0.3)
            p.rect(xm - 8, 744, 16, 22, EBONY, INK, 3, 3)
    return p


def sheng():
    """Sheng: bamboo pipes standing in a circle on a bowl, with a ring band and a side mouthpiece."""
    W, H = 483.9, 1000
    p = Pic(W, H)
    cx, by, ra, rb = 215, 792, 132, 34
    # mouthpiece spout, then the bowl with its lid; the pipes stand on the lid
    spout = bez((320, 860), (380, 862), (420, 850), (452, 838), 12)
    p.tube(spout, (46, 30), BRASS, INK, 8, BRASS_L)
    p.ellipse(454, 838, 12, 16, BRASS_D, INK, 6)
    bw, bd = ra + 32, 128
    p.ellipse(cx, by + bd - 4, 74, 16, BRASS_D, INK, 7)                  # foot ring
    bowl = arc(cx, by, bw, bd, 0, 180, 40)
    p.poly(bowl, BRASS, INK, 10)
    p.poly(tube(arc(cx, by, bw - 24, bd - 24, 160, 105, 14), 16), BRASS_L, "none")
    deco = clip_convex(clip_convex(bowl, 0, 1, by + 66), 0, -1, -(by + 42))
    p.poly(deco, RED, INK, 5)
    for t in range(-60, 61, 20):
        p.circle(cx + bw * 0.8 * math.sin(math.radians(t)), by + 54, 5, BRASS, "none")
    p.ellipse(cx, by, bw, rb + 8, BRASS_D, INK, 8)
    p.ellipse(cx, by, bw - 14, rb - 2, "#7a5216", "none")
    # seventeen pipes on a circle; the outer ones are tallest, like folded wings
    n = 17
    pipes = []
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        x = cx + ra * math.cos(a)
        y = by + rb * math.sin(a)
        c = abs(math.cos(a))
        back = math.sin(a) < 0
        ln = 330 + 430 * c ** 0.8 if back else 250 + 300 * c ** 0.9
        if i in (4, 12):
            ln -= 40
        pipes.append((y, x, ln, back))
    band_y = 560
    for y, x, ln, back in sorted(pipes):
        w = 26
        col, side = (CANE_D, "#a8782c") if back else (CANE, CANE_D)
        p.rect(x - w / 2, y - ln, w, ln, col, INK, 6, 3)
        p.rect(x + w / 2 - 9, y - ln + 10, 5, ln - 20, side, "none", r=2)
        if not back:
            p.rect(x - w / 2 + 5, y - ln + 10, 5, ln - 20, CANE_L, "none", r=2)
            p.circle(x, y - 70, 5, HOLE, "none")
        p.ellipse(x, y - ln, w / 2 - 2, 4, "#7a5620", "none")
        if back:
            p.seg(x - w / 2 + 3, band_y - rb * 0.6, x + w / 2 - 3, band_y - rb * 0.6, BRASS_D, 8)
    # metal band round the pipes (front half)
    front_band = [(cx + (ra + 14) * math.cos(math.radians(t)), band_y + rb * math.sin(math.radians(t)))
                  for t in range(0, 181, 6)]
    p.poly(front_band + [(x, y + 24) for x, y in front_band[::-1]], BRASS, INK, 6)
    p.poly(front_band[3:-3] + [(x, y + 8) for x, y in front_band[3:-3][::-1]], BRASS_L, "none")
    # On the wind gallery the didgeridoo's rectangle covers this one's left third: the sheng keeps
    # to the right of it, so the didgeridoo's mouthpiece stays in sight.
    k = (480 - 158) / 415
    p.place(k, 158 - 51 * k, 985 - 932 * k)
    return p


GHOST_FILL, GHOST_LINE = "#aee3b4", "#86bf90"
LABEL_GREY, LABEL_SIZE = "#8a8a8a", 46
LENGTH_CM = {"dwarsfluit": 67, "piccolo": 32}


def ghostly(items):
    """The same drawing in two pale greens and without its shadow: a neighbour for scale only."""
    out = []
    for it in items:
        if f'fill="{SHADOW}"' in it:
            continue
        it = re.sub(r'fill="#[0-9a-fA-F]{6}"', f'fill="{GHOST_FILL}"', it)
        out.append(re.sub(r'stroke="#[0-9a-fA-F]{6}"', f'stroke="{GHOST_LINE}"', it))
    return out


def with_neighbour(key, other):
    """Detail picture of a flute: the instrument above a faint drawing of the other flute, both at
    one scale and with their crowns in line, so the child sees how long each one is."""
    longest = max(LENGTH_CM.values())
    p = Pic(1000, 0)
    y = 0
    for k, pale in ((key, False), (other, True)):
        pic = {"piccolo": piccolo, "dwarsfluit": dwarsfluit}[k]()
        s = LENGTH_CM[k] / longest
        p.items.append(f'<g transform="translate(0 {num(y)}) scale({s:.4f})">')
        p.items += ghostly(pic.items) if pale else pic.items
        p.items.append("</g>")
        if pale:
            # the pale neighbour says what it is, small and grey: after its end if it is the
            # short one, else just above its far end, where the short one leaves room
            if s < 0.7:
                name = glyphs.text_d(k, pic.w * s + 30, y + pic.h * s / 2 + LABEL_SIZE * 0.35, LABEL_SIZE, "start")
            else:
                name = glyphs.text_d(k, p.w, y - 6, LABEL_SIZE, "end")
            p.items.append(f'<path d="{name}" fill="{LABEL_GREY}" stroke="none"/>')
        y += pic.h * s + 12
    p.h = y - 12
    return p


def piccolo_in_gallery():
    """The piccolo as its gallery shows it: at its true length beside the concert flute, which fills
    its own rectangle (4215 twips wide for 67 cm), so it takes only part of its 3015-twip rectangle,
    centred and lying on the same floor."""
    p = piccolo()
    k = LENGTH_CM["piccolo"] / LENGTH_CM["dwarsfluit"] * 4215 / 3015
    p.place(k, p.w * (1 - k) / 2, p.h * (1 - k))
    return p


DRAWINGS = {
    "fluit": fluit,
    "piccolo": piccolo_in_gallery,
    "dwarsfluit": dwarsfluit,
    "pansfluit": pansfluit,
    "saxofoon": saxofoon,
    "klarinet": klarinet,
    "hobo": hobo,
    "fagot": fagot,
    "didgeridoo": didgeridoo,
    "trompet": trompet,
    "trombone": trombone,
    "tuba": tuba,
    "hoorn": hoorn,
    "accordeon": accordeon,
    "doedelzak": doedelzak,
    "mondharmonica": mondharmonica,
    "harmonium": harmonium,
    "orgel": orgel,
    "sheng": sheng,
}


DETAILS = {
    "piccolo-detail": lambda: with_neighbour("piccolo", "dwarsfluit"),
    "dwarsfluit-detail": lambda: with_neighbour("dwarsfluit", "piccolo"),
}


def main(keys):
    """Writes the named drawings (every drawing and detail if keys is empty) to
    art/pictures/instruments/<key>.svg."""
    os.makedirs(OUTDIR, exist_ok=True)
    every = dict(DRAWINGS, **DETAILS)
    for key in keys or every:
        pic = every[key]()
        with open(os.path.join(OUTDIR, key + ".svg"), "w", encoding="utf-8") as f:
            f.write(pic.text())


if __name__ == "__main__":
    main(sys.argv[1:])
