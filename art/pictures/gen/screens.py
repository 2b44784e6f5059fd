#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the maker's logo art/pictures/screens/dolmix.svg and the pictures of the
browsing and glossary screens, art/pictures/screens/<screen>/<control>.svg.

    screens.py [<screen>/<control> ...]     (no arguments: all of them)

The logo's letters are built from thick round strokes: a dark stroke first, then a
narrower coloured one on top, which gives each letter its outline without
needing fonts (the picture subset has no <text>).

The screen pictures become PNG files (art/pictures/make-screen-pictures), so
they may carry <text> labels; they keep the flat look of the instrument
drawings and borrow those drawings wherever an instrument appears.
"""
import io
import math
import os
import re
import sys

import cairosvg
from PIL import Image, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "screens", "dolmix.svg")

INK = "#3b2a1a"
CORE = 64          # coloured part of a letter stroke
RIM = CORE + 26    # dark rim around it

T, B = 600, 830    # letter tops and bottoms (stroke centre lines)
MID = (T + B) / 2


def letter_paths(x):
    """Centre-line paths of D O L M I X starting at x; returns [(d, colour)] and the end x."""
    out = []
    h = B - T
    # D
    out.append((f"M {x} {T} L {x} {B} L {x + 55} {B} C {x + 190} {B} {x + 190} {T} {x + 55} {T} Z",
                "#d9473b"))
    x += 160 + 120
    # O
    rx, ry = 82, h / 2
    out.append((f"M {x} {MID - ry} C {x + rx * 1.33} {MID - ry} {x + rx * 1.33} {MID + ry} {x} {MID + ry} "
                f"C {x - rx * 1.33} {MID + ry} {x - rx * 1.33} {MID - ry} {x} {MID - ry} Z", "#f28a1e"))
    x += rx + 115
    # L
    out.append((f"M {x} {T} L {x} {B} L {x + 110} {B}", "#f2c230"))
    x += 110 + 110
    # M
    out.append((f"M {x} {B} L {x + 8} {T} L {x + 90} {B - 80} L {x + 172} {T} L {x + 180} {B}",
                "#4f9f4f"))
    x += 180 + 105
    # I
    out.append((f"M {x} {T} L {x} {B}", "#3f7fcf"))
    x += 105
    # X
    out.append((f"M {x} {T} L {x + 150} {B} M {x + 150} {T} L {x} {B}", "#8a5cc0"))
    x += 150
    return out, x


def note(x, y, s, colour, angle=0):
    """An eighth note whose head centre is at (x, y)."""
    return (f'<g transform="translate({x} {y}) rotate({angle}) scale({s})">'
            f'<ellipse cx="0" cy="0" rx="30" ry="22" transform="rotate(-22)" fill="{colour}" '
            f'stroke="{INK}" stroke-width="8"/>'
            f'<path d="M 24 -6 L 24 -120 C 44 -100 74 -96 70 -60 C 66 -80 50 -86 34 -90 L 34 -6 Z" '
            f'fill="{colour}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/></g>')


def dolphin():
    """A jumping dolphin, snout to the right, in its own coordinates (about 570 x 220)."""
    body = ("M 310 0 C 292 -8 272 -14 250 -22 C 230 -70 172 -96 92 -94 C 0 -90 -100 -52 -172 -6 "
            "C -190 -22 -222 -44 -262 -46 C -242 -26 -232 -6 -222 10 C -232 26 -240 46 -256 64 "
            "C -222 60 -200 46 -186 30 C -120 40 0 66 120 50 C 180 40 230 24 262 12 "
            "C 284 8 300 6 310 0 Z")
    belly = ("M -150 26 C -80 36 0 56 120 44 C 180 34 226 20 256 8 C 230 4 200 6 170 10 "
             "C 100 18 0 20 -150 26 Z")
    fin = "M 70 -88 C 56 -132 32 -154 -4 -164 C 18 -130 20 -108 6 -82 Z"
    flipper = "M 160 26 C 140 58 116 74 82 84 C 104 58 114 42 118 30 Z"
    return (f'<path d="{fin}" fill="#2f6fbf" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'
            f'<path d="{body}" fill="#3f8fdf" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'
            f'<path d="{belly}" fill="#bfe0ff"/>'
            f'<path d="M 60 -70 C 0 -66 -60 -44 -120 -14" fill="none" stroke="#8cc4f4" stroke-width="12" '
            f'stroke-linecap="round"/>'
            f'<path d="{flipper}" fill="#2f6fbf" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
            f'<circle cx="222" cy="-36" r="14" fill="{INK}"/>'
            f'<circle cx="226" cy="-41" r="5" fill="#ffffff"/>'
            f'<path d="M 262 10 C 276 10 292 6 306 1" fill="none" stroke="{INK}" stroke-width="6" '
            f'stroke-linecap="round"/>')


def main():
    """Writes the maker's logo, dolmix.svg: the name in outlined coloured strokes over a wave, a
    dolphin leaping over it and notes in its wake."""
    paths, end = letter_paths(0)
    width, height = 1600, 1150
    shift = (width - end) / 2
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}">',
             "<!-- DOLMIX: a dolphin leaping over the name, notes in its wake -->"]
    # the wave the dolphin jumps from, under the name
    parts.append(f'<path d="M 90 990 C 300 900 500 1080 800 990 C 1100 900 1300 1080 1510 990 '
                 f'L 1510 1040 C 1300 1130 1100 950 800 1040 C 500 1130 300 950 90 1040 Z" '
                 f'fill="#3f8fdf" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>')
    parts.append('<path d="M 170 985 C 330 940 500 1040 800 1000 C 1000 970 1150 950 1300 990" fill="none" '
                 'stroke="#bfe0ff" stroke-width="12" stroke-linecap="round"/>')
    parts.append(f'<g transform="translate({shift} 0)">')
    for d, colour in paths:
        parts.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{RIM}" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
        parts.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{CORE}" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
    parts.append("</g>")
    # the dolphin arcs over the letters, nose up to the right
    parts.append(f'<g transform="translate(740 330) rotate(-16) scale(1.55)">{dolphin()}</g>')
    parts.append(note(1300, 300, 1.4, "#d9473b", 10))
    parts.append(note(1430, 190, 1.15, "#f2c230", -8))
    parts.append(note(1470, 450, 1.0, "#4f9f4f", 14))
    parts.append(note(260, 420, 1.1, "#3f7fcf", -12))
    parts.append("</svg>")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


# =======================================================================================
# Pictures of the browsing and glossary screens
#
# Every picture is drawn at 5 units per screen pixel, so an outline of 10 units is
# 2 pixels on the screen in every picture, whatever its size. The <svg> element
# states the PNG size: twice the rectangle the screen stretches it into.

SCREENS = os.path.join(HERE, "..", "screens")
INSTRUMENTS = os.path.join(HERE, "..", "instruments")
FONT_FILE = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
UNITS = 5                    # drawing units per screen pixel
# Smallest caption: Liberation Sans Bold's tall letters (l, k, capitals) reach 0.725 of the font
# size, so 84 units = 16.8 px font size = 12.2 px tall letters on the screen.
MIN_CAPTION = 84
TWIPS_PER_PX = 15
PICTURES = {}                # "<screen>/<control>" -> the function that draws it


def picture(name):
    """Registers a function as the drawing of one screen picture."""
    def register(fn):
        PICTURES[name] = fn
        return fn
    return register

BG = "#c0ffc0"
SHADOW = "#a3d9a3"
STAGE_SHADOW = "#c48a44"
W_OUT = 10
W_IN = 5
WOOD = "#c8782e"
WOOD_L = "#e0a050"
WOOD_D = "#9a5424"
WOOD_DD = "#6e3a16"
SPRUCE = "#f0c070"
BRASS = "#f2c230"
BRASS_L = "#fbe38a"
BRASS_D = "#c9951a"
SILVER = "#d4dbe0"
SILVER_D = "#9aa6b0"
SILVER_L = "#eef2f4"
EBONY = "#2b2623"
IVORY = "#fff6df"
SKIN = "#f6e8c8"
RED = "#d9473b"
RED_D = "#a8352b"
BLUE = "#3f7fcf"
GREEN = "#4f9f4f"
CANE = "#f0d890"
CANE_D = "#d2b060"
FUR = "#f0a040"            # Minou the cat
FUR_D = "#c96f1e"
PINK = "#f4a0a0"
CHEEK = "#f59a8c"
PEOPLE = "#f5c9a0"          # a child's skin
PEOPLE_D = "#d9a070"
AIR = "#5aa8e8"
PAPER = "#fffaf0"


def num(v):
    """A coordinate for SVG text: rounded to one decimal, without a trailing .0."""
    r = round(v, 1)
    return str(int(r)) if r == int(r) else str(r)


def pts_d(points, closed=True):
    """SVG path data for straight lines through points, closed with Z unless closed=False."""
    return "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in points) + (" Z" if closed else "")


def smooth_d(points, closed=True, k=0.5):
    """A smooth curve through points (Catmull-Rom as cubic Beziers)."""
    n = len(points)
    segs = [f"M {num(points[0][0])} {num(points[0][1])}"]
    for i in range(n if closed else n - 1):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        segs.append(f"C {num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    return " ".join(segs) + (" Z" if closed else "")


def arc_pts(cx, cy, rx, ry, a0, a1, n=24, rot=0.0):
    """Points on an ellipse from angle a0 to a1 (degrees, clockwise on screen)."""
    out = []
    cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return out


_font_cache = {}


def text_width(s, size):
    """Width of bold Liberation Sans text in drawing units."""
    if "f" not in _font_cache:
        _font_cache["f"] = ImageFont.truetype(FONT_FILE, 200)
    return _font_cache["f"].getlength(s) * size / 200


class Svg:
    """A list of SVG elements with small helpers; every helper returns self."""

    def __init__(self):
        self.items = []

    def add(self, s):
        """Appends one raw SVG element (or an opening/closing tag) as text."""
        self.items.append(s)
        return self

    @staticmethod
    def _paint(fill, stroke, sw, extra=""):
        a = f' fill="{fill}"'
        if stroke and stroke != "none":
            a += f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        else:
            a += ' stroke="none"'
        return a + extra

    def path(self, d, fill="none", stroke=INK, sw=W_OUT, evenodd=False, tf=None):
        """A path from SVG path data d; stroke=None leaves it unstroked, sw is the stroke width in
        drawing units."""
        extra = (' fill-rule="evenodd"' if evenodd else "") + (f' transform="{tf}"' if tf else "")
        return self.add(f'<path d="{d}"{self._paint(fill, stroke, sw, extra)}/>')

    def poly(self, points, fill="none", stroke=INK, sw=W_OUT, closed=True, **kw):
        """A polygon (or, closed=False, a polyline) through points."""
        return self.path(pts_d(points, closed), fill, stroke, sw, **kw)

    def smooth(self, points, fill="none", stroke=INK, sw=W_OUT, closed=True, k=0.5, **kw):
        """A smooth curve through points; k scales the tangents (0.5 is plain Catmull-Rom, more is
        rounder)."""
        return self.path(smooth_d(points, closed, k), fill, stroke, sw, **kw)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=W_IN, cap="round"):
        """A straight line; cap is the SVG line cap (round, butt or square)."""
        return self.add(f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
                        f'stroke="{stroke}" stroke-width="{num(sw)}" stroke-linecap="{cap}"/>')

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=W_OUT):
        """A circle around (cx, cy) with radius r."""
        return self.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{self._paint(fill, stroke, sw)}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=W_OUT, rot=0):
        """An ellipse around (cx, cy), turned by rot degrees clockwise about its centre."""
        tf = f' transform="rotate({num(rot)} {num(cx)} {num(cy)})"' if rot else ""
        return self.add(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"'
                        f'{self._paint(fill, stroke, sw, tf)}/>')

    def rect(self, x, y, w, h, fill="none", stroke=INK, sw=W_OUT, r=0):
        """A rectangle with its top-left corner at (x, y); r rounds the corners."""
        rr = f' rx="{num(r)}"' if r else ""
        return self.add(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{rr}'
                        f'{self._paint(fill, stroke, sw)}/>')

    def group(self, tf):
        """Opens a <g> with transform tf; every group must be closed with end()."""
        return self.add(f'<g transform="{tf}">')

    def end(self):
        """Closes the group the last group() opened."""
        return self.add("</g>")

    def text(self, x, y, s, size, anchor="middle", fill=INK, rot=0, caption=True):
        """Bold Liberation Sans; y is the baseline. A caption is never smaller than MIN_CAPTION, so
        its tall letters stand at least 12 pixels high on the screen; the figures of a time signature
        (caption=False) take the size of their staff instead."""
        if caption:
            size = max(size, MIN_CAPTION)
        tf = f' transform="rotate({num(rot)} {num(x)} {num(y)})"' if rot else ""
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        return self.add(f'<text x="{num(x)}" y="{num(y)}" font-family="Liberation Sans" font-weight="bold" '
                        f'font-size="{num(size)}" text-anchor="{anchor}" fill="{fill}"{tf}>{s}</text>')

    def label(self, x, y, s, size, max_w=None, anchor="middle", fill=INK, up=True):
        """Text that shrinks to max_w if it would be wider, but not below MIN_CAPTION: then it
        breaks at a space or at a "|" (which shows as a hyphen) into more lines. y is the baseline
        of the last line (up=True, the lines stack upwards) or of the first one (up=False)."""
        size = max(size, MIN_CAPTION)
        words = []
        for word in s.split(" "):
            parts = word.split("|")
            words += [w if w.endswith("-") else w + "-" for w in parts[:-1]] + [parts[-1] + " "]
        if max_w and text_width(s.replace("|", ""), size) > max_w:
            size = max(MIN_CAPTION, size * max_w / text_width(s.replace("|", ""), size))
        lines = [""]
        for w in words:
            if lines[-1] and max_w and text_width((lines[-1] + w).strip(), size) > max_w:
                lines.append("")
            lines[-1] += w
        lines = [ln.strip() for ln in lines]
        if len(lines) == 1:
            lines = [s.replace("|", "")]
        step = size * 1.08
        y0 = y - step * (len(lines) - 1) if up else y
        for i, ln in enumerate(lines):
            self.text(x, y0 + i * step, ln, size, anchor, fill)
        return self

    def leader(self, x1, y1, x2, y2, sw=5):
        """A leader line from a label (x1, y1) to the part it names, ending in a dot."""
        self.line(x1, y1, x2, y2, INK, sw)
        return self.circle(x2, y2, sw * 1.6, INK, None)

    def callout(self, x, y, name, size, anchor, target, sw=6):
        """A label at (x, y) with a leader line from the end of its text to target."""
        self.text(x, y, name, size, anchor)
        w = text_width(name, size)
        lx = x + w + 14 if anchor == "start" else x - w - 14
        return self.leader(lx, y - size * 0.33, target[0], target[1], sw)

    def body(self):
        """The elements added so far as SVG text, one per line."""
        return "\n".join(self.items)


def measure(body, box=(-3000, -3000, 6000, 6000), px=1500):
    """Bounding box (x, y, w, h) of drawn SVG content in its own units, by rendering it."""
    x0, y0, w, h = box
    s = px / max(w, h)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{num(x0)} {num(y0)} {num(w)} {num(h)}">'
            f"{body}</svg>")
    png = cairosvg.svg2png(bytestring=text.encode("utf-8"), output_width=round(w * s),
                           output_height=round(h * s))
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    bb = img.getchannel("A").point(lambda a: 255 if a > 24 else 0).getbbox()
    if not bb:
        raise ValueError("nothing drawn")
    return (x0 + bb[0] / s, y0 + bb[1] / s, (bb[2] - bb[0]) / s, (bb[3] - bb[1]) / s)


class Art:
    """One instrument drawing from art/pictures/instruments, ready to be placed in a scene."""
    _cache = {}

    def __init__(self, body, bbox):
        self.body, self.bbox = body, bbox

    @classmethod
    def load(cls, key, shadow=True):
        """The drawing art/pictures/instruments/<key>.svg, read once and cached. shadow=False leaves
        out its ground shadow (the shapes filled with SHADOW), for an instrument that is held rather
        than standing."""
        if (key, shadow) in cls._cache:
            return cls._cache[(key, shadow)]
        text = open(os.path.join(INSTRUMENTS, key + ".svg"), encoding="utf-8").read()
        vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).replace(",", " ").split()]
        body = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
        body = body[: body.rindex("</svg>")]
        body = re.sub(r"<!--.*?-->", "", body, flags=re.S).strip()
        if not shadow:
            body = re.sub(r'<(ellipse|path|circle|rect)\b[^>]*fill="' + SHADOW + r'"[^>]*/>', "", body,
                          flags=re.I)
        art = cls(body, measure(body, (vb[0], vb[1], vb[2], vb[3]), 1200))
        cls._cache[(key, shadow)] = art
        return art

    @classmethod
    def drawn(cls, body, box=(-3000, -3000, 6000, 6000)):
        """Wraps SVG drawn here in code; its bounding box is found by rendering inside box (x, y, w,
        h), so everything must lie within it."""
        return cls(body, measure(body, box))

    def end_point(self, side="left"):
        """The middle of the drawing's extreme edge on one side, in its own units (for instance
        where a trumpet's mouthpiece is)."""
        bx, by, bw, bh = self.bbox
        s = 600 / max(bw, bh)
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{num(bx)} {num(by)} {num(bw)} {num(bh)}">'
                f"{self.body}</svg>")
        png = cairosvg.svg2png(bytestring=text.encode("utf-8"), output_width=round(bw * s),
                               output_height=round(bh * s))
        alpha = Image.open(io.BytesIO(png)).convert("RGBA").getchannel("A")
        w, h = alpha.size
        cols = range(w) if side == "left" else range(w - 1, -1, -1)
        for x in cols:
            ys = [y for y in range(h) if alpha.getpixel((x, y)) > 128]
            if ys:
                return bx + x / s, by + (ys[0] + ys[-1]) / 2 / s
        raise ValueError("empty drawing")

    def place_at(self, svg, local, scene, scale, rot=0):
        """Puts the point local of the drawing on the point scene, scaled and turned about it."""
        svg.add(f'<g transform="translate({num(scene[0])} {num(scene[1])}) rotate({num(rot)}) '
                f'scale({scale:.4f}) translate({num(-local[0])} {num(-local[1])})">')
        svg.add(self.body)
        svg.end()
        return Placed((0, 0, 0, 0), (scene[0], scene[1], rot, scale, local[0], local[1]))

    def place(self, svg, x, y, w=None, h=None, scale=None, ax=0.5, ay=1.0, rot=0):
        """Puts the drawing so that its bounding box fits (x, y, w, h), aligned by ax, ay
        (0 = left/top, 1 = right/bottom). rot turns it about its centre first.
        Returns the box it really takes (x, y, w, h)."""
        bx, by, bw, bh = self.bbox
        cx, cy = bx + bw / 2, by + bh / 2
        if rot:
            c, s_ = abs(math.cos(math.radians(rot))), abs(math.sin(math.radians(rot)))
            bw, bh = bw * c + bh * s_, bw * s_ + bh * c
        if scale is None:
            scale = min(w / bw if w else 1e9, h / bh if h else 1e9)
        rw, rh = bw * scale, bh * scale
        px = x + ((w or rw) - rw) * ax
        py = y + ((h or rh) - rh) * ay
        tx, ty = px + rw / 2, py + rh / 2
        rot_s = f" rotate({num(rot)})" if rot else ""
        svg.add(f'<g transform="translate({num(tx)} {num(ty)}){rot_s} scale({scale:.4f}) '
                f'translate({num(-cx)} {num(-cy)})">')
        svg.add(self.body)
        svg.end()
        return Placed((px, py, rw, rh), (tx, ty, rot, scale, cx, cy))


class Placed(tuple):
    """The box (x, y, w, h) a placed drawing takes; map() turns its own coordinates into the scene's."""

    def __new__(cls, box, how):
        obj = super().__new__(cls, box)
        obj.how = how
        return obj

    def map(self, x, y):
        """Where the point (x, y) of the placed drawing's own coordinates lands in the scene."""
        tx, ty, rot, scale, cx, cy = self.how
        x, y = (x - cx) * scale, (y - cy) * scale
        c, s_ = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        return tx + x * c - y * s_, ty + x * s_ + y * c


def art(key, shadow=True):
    """The instrument drawing <key>, with or without its ground shadow (see Art.load)."""
    return Art.load(key, shadow)


class Pic(Svg):
    """One screen picture: <screen>/<control>, for a rectangle of tw x th twips."""

    def __init__(self, screen, control, tw, th, comment):
        super().__init__()
        assert tw % TWIPS_PER_PX == 0 and th % TWIPS_PER_PX == 0
        self.name = f"{screen}/{control}"
        self.comment = comment
        self.px = (2 * tw // TWIPS_PER_PX, 2 * th // TWIPS_PER_PX)
        self.W, self.H = tw // TWIPS_PER_PX * UNITS, th // TWIPS_PER_PX * UNITS

    def write(self):
        """Writes the picture to art/pictures/screens/<screen>/<control>.svg on the light green
        background; its pixel size is twice the control's, so it stays sharp when scaled down."""
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.px[0]}" height="{self.px[1]}" '
                f'viewBox="0 0 {self.W} {self.H}">\n<!-- {self.comment} -->\n'
                f'<rect x="0" y="0" width="{self.W}" height="{self.H}" fill="{BG}"/>\n'
                f"{self.body()}\n</svg>\n")
        out = os.path.join(SCREENS, self.name + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as fh:
            fh.write(text)


# ---------------------------------------------------------------------------------------
# shared little pictures

def eighth(svg, x, y, s, colour, angle=0):
    """A coloured eighth note (the one the cat and the logo use), head centre at (x, y)."""
    return svg.add(note(x, y, s, colour, angle))


def beamed(svg, x, y, s, colour, angle=0):
    """Two eighths joined by a beam, first head centre at (x, y)."""
    return svg.add(
        f'<g transform="translate({num(x)} {num(y)}) rotate({num(angle)}) scale({s})">'
        f'<ellipse cx="0" cy="0" rx="26" ry="19" transform="rotate(-22)" fill="{colour}" stroke="{INK}" '
        f'stroke-width="8"/>'
        f'<ellipse cx="90" cy="-18" rx="26" ry="19" transform="rotate(-22 90 -18)" fill="{colour}" '
        f'stroke="{INK}" stroke-width="8"/>'
        f'<path d="M 20 -6 L 20 -110 L 112 -128 L 112 -24 L 102 -22 L 102 -104 L 30 -90 L 30 -6 Z" '
        f'fill="{colour}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/></g>')


def ground(svg, cx, cy, rx, ry):
    """A flat shadow ellipse for something to stand on, centred at (cx, cy)."""
    return svg.ellipse(cx, cy, rx, ry, SHADOW, None)


def motion_arcs(svg, cx, cy, r0, n, a0, a1, gap=26, sw=8, colour=INK):
    """Concentric arc strokes, like the lines of a cartoon vibration."""
    for i in range(n):
        r = r0 + i * gap
        svg.poly(arc_pts(cx, cy, r, r, a0, a1, 12), "none", colour, sw, closed=False)
    return svg


def panel(svg, x, y, w, h, fill, r=40):
    """A flat rounded panel behind a group, to tie a caption to it."""
    return svg.rect(x, y, w, h, fill, INK, 6, r)


def _strings_module():
    """The strings family's own generator, for its violin-family shapes (so the family
    pictures here look exactly like the gallery)."""
    if HERE not in sys.path:
        sys.path.insert(0, HERE)
    import strings  # noqa: E402  (art/pictures/gen/strings.py)
    return strings


def violin_kind(kind, shadow=False):
    """An upright member of the violin family drawn by the strings generator.
    Returns (Art, body length in drawing units)."""
    st = _strings_module()
    doc = st.Doc(kind)
    st.violin_family(doc, kind)
    body = "\n".join(doc.items[1:])
    spec_B = {"viool": 560, "altviool": 560, "cello": 520, "contrabas": 520}[kind]
    return Art.drawn(body), spec_B


# body lengths in cm, which set the real proportions of the four
BODY_CM = {"viool": 35.5, "altviool": 41.0, "cello": 75.5, "contrabas": 112.0}


@picture("frmMusivero6a/Image1")
def pic_violin_family():
    """Draws frmMusivero6a/Image1: violin, viola, cello and double bass side by side at one scale in
    centimetres, so their real sizes compare, each named below."""
    p = Pic("frmMusivero6a", "Image1", 4455, 3135,
            "the violin family side by side in real proportion, names below")
    label_size = 62
    base = p.H - 125                    # where the instruments stand
    kinds = ["viool", "altviool", "cello", "contrabas"]
    arts = {k: violin_kind(k) for k in kinds}
    # one scale (units per cm) for all four, so that the double bass fills the height
    a_bass, B_bass = arts["contrabas"]
    cm_per_unit = BODY_CM["contrabas"] / B_bass
    tallest = a_bass.bbox[3] * cm_per_unit
    k = (base - 40) / tallest           # drawing units per cm
    xs = [160, 480, 830, 1235]
    for kind, x in zip(kinds, xs):
        a, B = arts[kind]
        s = k * BODY_CM[kind] / B
        w, h = a.bbox[2] * s, a.bbox[3] * s
        ground(p, x, base - 4, w * 0.62, 16)
        a.place(p, x - w / 2, base - h, scale=s)
        p.label(x, base + 85, kind, label_size, max_w=330)
    p.write()


def row_with_names(p, items, top, base, label_size=58, gap=40, sub_size=None):
    """Instruments standing side by side on one ground line, each with its name below.
    items: (key, relative height, name, second line or None). The row is centred."""
    arts = [(art(k), rh, name, sub) for k, rh, name, sub in items]
    avail_h = base - top
    # widths at full height, then one factor so that the row fits the width too
    widths = [a.bbox[2] / a.bbox[3] * avail_h * rh for a, rh, _, _ in arts]
    room = p.W - 80 - gap * (len(arts) - 1)
    f = min(1.0, room / sum(widths))
    x = (p.W - (sum(widths) * f + gap * (len(arts) - 1))) / 2
    label_size = max(label_size, MIN_CAPTION)
    sub_size = max(sub_size or 0, MIN_CAPTION)
    for (a, rh, name, sub), w in zip(arts, widths):
        w *= f
        a.place(p, x, top, w, avail_h, ax=0.5, ay=1.0)
        cx = x + w / 2
        p.label(cx, base + label_size * 1.05, name, label_size, max_w=w + gap, up=False)
        if sub:
            p.label(cx, base + label_size * 1.15 + (sub_size or label_size * 0.8) * 1.2, sub,
                    sub_size or label_size * 0.8, max_w=w + gap, fill=WOOD_DD)
        x += w + gap
    return p


@picture("frmMusivero6a2/Image1")
def pic_world_strings():
    """Draws frmMusivero6a2/Image1: balalaika, sitar and koto in a row, each with its name and its
    country."""
    p = Pic("frmMusivero6a2", "Image1", 4455, 2895, "string instruments from other countries: "
            "balalaika (Russia), sitar (India), koto (Japan), names below")
    row_with_names(p, [("balalaika", 0.78, "balalaika", "Rusland"), ("sitar", 1.0, "sitar", "India"),
                       ("koto", 0.96, "koto", "Japan")], 30, p.H - 235, 58, 90)
    p.write()


@picture("frmMusivero6b2/Image1")
def pic_free_reeds():
    """Draws frmMusivero6b2/Image1: accordion, mouth harmonica and sheng in a row, named."""
    p = Pic("frmMusivero6b2", "Image1", 4455, 3015, "free-reed instruments: accordion, mouth harmonica "
            "and sheng, names below")
    row_with_names(p, [("accordeon", 0.8, "accordeon", None), ("mondharmonica", 0.32, "mond|harmonica", None),
                       ("sheng", 1.0, "sheng", None)], 40, p.H - 200, 58, 70)
    p.write()


def put(p, key, box, name=None, size=58, shadow=True, gap=1.15, ay=1.0, ax=0.5, rot=0):
    """One instrument drawing in box (x, y, w, h), bottom-aligned, its name centred below."""
    x, y, w, h = box
    bx, by, bw, bh = art(key, shadow).place(p, x, y, w, h, ax=ax, ay=ay, rot=rot)
    if name:
        p.label(bx + bw / 2, y + h + size * gap, name, size, max_w=max(w, bw) + 20)
    return bx, by, bw, bh


@picture("frmMusivero6c3/Image1")
def pic_world_percussion():
    """Draws frmMusivero6c3/Image1: djembe, congas, claves and castanets, named."""
    p = Pic("frmMusivero6c3", "Image1", 4455, 2895, "percussion from around the world: djembe, congas, "
            "claves, castanets, labelled")
    base = p.H - 110
    put(p, "djembe", (50, base - 650, 400, 650), "djembé")
    put(p, "conga", (490, 40, 480, base - 40), "conga's")
    put(p, "claves", (1030, 60, 400, 300), "claves")
    put(p, "castagnetten", (1010, 480, 360, base - 480), "castagnetten")
    p.write()


def two_panels(p, left_fill, right_fill, top=25, bottom=None, gap=30):
    """Two rounded panels side by side; returns their boxes."""
    bottom = p.H - 25 if bottom is None else bottom
    w = (p.W - 2 * 25 - gap) / 2
    boxes = [(25, top, w, bottom - top), (25 + w + gap, top, w, bottom - top)]
    for (x, y, bw, bh), fill in zip(boxes, (left_fill, right_fill)):
        panel(p, x, y, bw, bh, fill)
    return boxes


def shake_lines(p, cx, cy, r, side, n=3, gap=28, spread=40, sw=8):
    """Cartoon vibration marks beside a thing: arcs opening away from it (side -1 left, 1 right)."""
    a0, a1 = (-spread, spread) if side > 0 else (180 - spread, 180 + spread)
    return motion_arcs(p, cx, cy, r, n, a0, a1, gap, sw)


@picture("frmMusivero6b/Image1")
def pic_wood_brass():
    """Draws frmMusivero6b/Image1: two panels, flute and clarinet as woodwind, horn and trumpet as
    brass, with the group names."""
    p = Pic("frmMusivero6b", "Image1", 3255, 2895, "woodwind and brass side by side: a clarinet and a flute, "
            "a trumpet and a horn, with their group names")
    (lx, ly, lw, lh), (rx, ry, rw, rh) = two_panels(p, "#f8e2b8", "#fdf0a8")
    cap = p.H - 55
    art("dwarsfluit", False).place(p, lx + 20, ly + 90, lw - 40, 560, rot=-62, ax=0.5, ay=0.5)
    art("klarinet").place(p, lx + 40, ly + 40, lw - 80, cap - 190 - ly - 40, ax=0.5)
    art("hoorn").place(p, rx + 60, ry + 320, rw - 120, cap - 190 - ry - 320)
    art("trompet", False).place(p, rx + 20, ry + 60, rw - 40, 260, rot=-12, ax=0.5, ay=0.5)
    p.label(lx + lw / 2, cap, "hout|blazers", 60, max_w=lw - 24)
    p.label(rx + rw / 2, cap, "koper|blazers", 60, max_w=rw - 24)
    p.write()


@picture("frmMusivero6c/Image1")
def pic_pitched():
    """Draws frmMusivero6c/Image1: timpani and xylophone with notes above them beside snare drum and
    cymbals, named as pitched and unpitched percussion."""
    p = Pic("frmMusivero6c", "Image1", 4455, 2895, "pitched percussion (timpani, xylophone) and unpitched "
            "percussion (snare drum, cymbals), with their group names")
    (lx, ly, lw, lh), (rx, ry, rw, rh) = two_panels(p, "#fdf0a8", "#fbd6d0")
    cap = p.H - 60
    base = cap - 190
    put(p, "pauk", (lx + 25, base - 420, 360, 420))
    put(p, "xylofoon", (lx + 370, base - 560, 330, 560))
    put(p, "kleinetrom", (rx + 30, base - 560, 330, 560))
    put(p, "bekkens", (rx + 380, base - 520, 300, 520))
    # notes you can sing along with over the pitched ones
    eighth(p, lx + 120, ly + 150, 0.9, RED, -10)
    beamed(p, lx + 240, ly + 200, 0.8, BLUE, 6)
    eighth(p, lx + 520, ly + 130, 0.85, GREEN, 12)
    p.label(lx + lw / 2, cap, "met vaste toonhoogte", 60, max_w=lw - 30)
    p.label(rx + rw / 2, cap, "zonder vaste toonhoogte", 60, max_w=rw - 24)
    p.write()


@picture("frmMusivero6c2/Image1")
def pic_skin_or_self():
    """Draws frmMusivero6c2/Image1: a bass drum whose skin vibrates beside cymbals and a woodblock
    that vibrate themselves, with ripples, shake lines and captions."""
    p = Pic("frmMusivero6c2", "Image1", 4455, 2895, "membranophone and idiophone: on a drum the skin "
            "vibrates, cymbals and a woodblock vibrate themselves")
    (lx, ly, lw, lh), (rx, ry, rw, rh) = two_panels(p, "#f8e2b8", "#fdf0a8")
    p.label(lx + lw / 2, ly + 88, "membranofoon", 56, max_w=lw - 30)
    p.label(rx + rw / 2, ry + 88, "idiofoon", 56, max_w=rw - 30)
    base = p.H - 230
    bx, by, bw, bh = put(p, "grotetrom", (lx + 150, ly + 120, 420, base - ly - 120))
    # the skin faces us: ripples on it and the word "vel"
    skin_cx, skin_cy = bx + bw * 0.36, by + bh * 0.35
    for r in (40, 80):
        p.poly(arc_pts(skin_cx, skin_cy, r * 0.75, r, 120, 240, 10), "none", WOOD_D, 6, closed=False)
        p.poly(arc_pts(skin_cx, skin_cy, r * 0.75, r, -60, 60, 10), "none", WOOD_D, 6, closed=False)
    p.callout(lx + 50, by + 110, "vel", MIN_CAPTION, "start", (skin_cx - 20, skin_cy - 30))
    p.label(lx + lw / 2, p.H - 60, "het vel trilt", 52, max_w=lw - 40)
    cb = put(p, "bekkens", (rx + 110, ry + 150, 250, base - 230 - ry - 150))
    wb = put(p, "woodblock", (rx + 330, base - 205, 300, 170))
    for side in (-1, 1):
        shake_lines(p, cb[0] + cb[2] * 0.5, cb[1] + cb[3] * 0.42, cb[2] * 0.6, side, 2, 26, 28, 7)
    shake_lines(p, wb[0] + wb[2] * 0.4, wb[1] + wb[3] * 0.45, wb[2] * 0.5, -1, 2, 24, 22, 7)
    motion_arcs(p, wb[0] + wb[2] * 0.4, wb[1] + wb[3] * 0.5, wb[2] * 0.42, 2, -120, -60, 24, 7)
    p.label(rx + rw / 2, p.H - 70, "het instrument zelf trilt", 52, max_w=rw - 40)
    p.write()

# ---------------------------------------------------------------------------------------
# the four kinds of mouthpiece (page 6b3 and its two close-ups)

def flute_head(air=True):
    """A flute's head joint from above, crown on the left, lip plate with its oval blow hole."""
    s = Svg()
    r = 46
    # tube: crown, head joint, tenon end
    s.rect(-60, -r + 6, 70, 2 * r - 12, SILVER_D, INK, W_OUT, 14)          # crown
    s.rect(0, -r, 760, 2 * r, SILVER, INK, W_OUT)
    s.rect(10, -r + 10, 740, 16, SILVER_L, None)                          # shine
    s.rect(10, r - 26, 740, 14, SILVER_D, None)                           # shade
    s.rect(740, -r - 6, 40, 2 * r + 12, SILVER_D, INK, W_IN + 2, 6)        # ring at the joint
    s.rect(780, -r + 8, 60, 2 * r - 16, SILVER, INK, W_IN + 2)             # tenon
    s.line(20, -r + 3, 740, -r + 3, SILVER_L, 4)
    # lip plate, wider than the tube, curved to the lip
    lp = smooth_d([(215, -68), (300, -76), (392, -66), (400, 0), (388, 86), (300, 102), (205, 88),
                   (196, 0)], True, 0.6)
    s.path(lp, SILVER, INK, W_OUT)
    s.path(smooth_d([(228, -52), (300, -60), (372, -50), (350, -44), (300, -48), (246, -44)], True),
           SILVER_L, None)
    # the blow hole: a riser ring round an oval opening
    s.ellipse(298, 12, 64, 44, SILVER_D, INK, W_IN + 1)
    s.ellipse(298, 14, 50, 32, EBONY, INK, W_IN)
    s.ellipse(292, 24, 30, 12, "#4a423c", None)
    if air:
        # breath from the player's lip (below) across the hole, against its far edge
        s.path("M 60 330 C 120 250 200 170 250 110 C 300 50 330 0 380 -90", "none", AIR, 16)
        s.path("M 340 -86 L 386 -100 L 392 -52", "none", AIR, 16)
        s.path("M 300 40 C 320 20 340 30 330 54 C 322 70 300 66 300 50", "none", AIR, 10)
    return Art.drawn(s.body())


def clarinet_mouthpiece():
    """A clarinet mouthpiece, tip up, turned a little so that both its sloping beak (left)
    and the face of the reed (right) show; the metal ligature with its two screws holds
    the reed, and the corked tenon is at the bottom."""
    s = Svg()
    # tenon with cork
    s.rect(-50, 590, 150, 190, "#c99a62", INK, W_OUT, 8)
    for i, (x, y) in enumerate([(-24, 630), (16, 660), (-8, 710), (40, 690), (70, 640), (76, 740),
                                (-30, 750), (30, 740), (10, 615), (56, 710), (-36, 680)]):
        s.circle(x, y, 5 + (i % 3), "#a0703e", None)
    s.rect(-62, 580, 174, 26, EBONY, INK, W_IN + 1, 4)
    # the black mouthpiece: its side with the beak sloping down to the tip
    side = "M 40 0 L 40 600 L -72 600 L -72 300 C -72 200 -34 80 18 10 C 24 2 32 -2 40 0 Z"
    s.path(side, EBONY, INK, W_OUT)
    s.path("M -56 560 L -56 310 C -56 230 -28 124 10 56", "none", "#5a514a", 10)      # shine
    # the rail of the mouthpiece round the reed face
    s.path("M 40 0 C 80 -8 120 -4 140 8 L 132 600 L 40 600 Z", "#3d3631", INK, W_OUT)
    # the reed: cane, its thin shaved tip lighter, the bark at the heel darker
    reed = "M 48 18 C 80 10 112 12 128 22 L 122 560 C 122 590 50 590 48 560 Z"
    s.path(reed, CANE, INK, W_IN + 1)
    s.path("M 50 24 C 80 16 110 18 126 28 L 124 200 C 110 270 66 270 50 200 Z", "#fbf0c8", None)
    s.path("M 50 200 C 66 270 110 270 124 200", "none", CANE_D, 4)
    s.path("M 50 330 L 123 330 L 122 560 C 122 586 50 586 48 560 Z", CANE_D, None)
    s.path(reed, "none", INK, W_IN + 1)
    # ligature: two bands joined at the back, screws on the reed side
    for y in (340, 450):
        s.path(f"M -84 {y} L 144 {y - 6} L 144 {y + 48} L -84 {y + 54} Z", SILVER, INK, W_IN + 2)
        s.path(f"M -76 {y + 10} L 136 {y + 4} L 136 {y + 14} L -76 {y + 20} Z", SILVER_L, None)
        s.rect(144, y, 26, 44, SILVER_D, INK, W_IN)
        s.rect(170, y + 10, 40, 24, SILVER_D, INK, W_IN)
        for x in (178, 188, 198):
            s.line(x, y + 12, x, y + 32, INK, 3)
        s.circle(228, y + 22, 26, SILVER, INK, W_IN + 1)
        s.line(218, y + 22, 238, y + 22, INK, 5)
    s.rect(-94, 360, 22, 130, SILVER_D, INK, W_IN)
    return Art.drawn(s.body())


def double_reed():
    """An oboe reed lying down: cork on the left, thread, and the two cane blades
    whose thin scraped tip is on the right."""
    s = Svg()
    # cork on the staple, a little conical
    s.path("M 0 -42 L 260 -36 L 260 36 L 0 42 Z", "#c99a62", INK, W_OUT)
    for i, (x, y) in enumerate([(30, -20), (70, 14), (110, -8), (150, 22), (190, -24), (230, 6), (50, 28),
                                (130, -30), (210, 28), (95, -34), (170, 0), (20, 10)]):
        s.circle(x, y, 4 + (i % 3), "#a0703e", None)
    # brass staple showing between cork and thread
    s.rect(258, -22, 40, 44, BRASS, INK, W_IN + 1)
    # thread wound round staple and cane
    s.path("M 296 -26 L 430 -22 L 430 22 L 296 26 Z", RED, INK, W_IN + 2)
    for x in range(306, 428, 14):
        s.line(x, -24, x + 8, 24, RED_D, 4)
    s.rect(400, -23, 14, 46, GREEN, None)
    s.line(296, -26, 430, -22, INK, W_IN + 2)
    s.line(296, 26, 430, 22, INK, W_IN + 2)
    # the blades: flat face widening to the tip
    blades = "M 430 -22 L 600 -36 L 780 -46 L 780 46 L 600 36 L 430 22 Z"
    s.path(blades, CANE, INK, W_OUT)
    s.path("M 440 -18 L 560 -30 L 560 30 L 440 18 Z", CANE_D, None)          # bark left on
    s.path("M 600 -34 C 640 -10 640 10 600 34 L 776 44 L 776 -44 Z", "#fbf1d0", None)   # thin scraped tip
    s.path("M 600 -34 C 640 -10 640 10 600 34", "none", CANE_D, 4)
    s.path(blades, "none", INK, W_OUT)
    # the tip seen a little from the end: the narrow opening between the two blades
    s.path("M 780 -46 C 800 -20 800 20 780 46 C 764 20 764 -20 780 -46 Z", CANE, INK, W_IN + 1)
    s.path("M 781 -34 C 788 -12 788 12 781 34 C 776 12 776 -12 781 -34 Z", EBONY, None)
    return Art.drawn(s.body())


def cup_mouthpiece():
    """A trumpet mouthpiece lying down, its rim turned a little towards us so the cup shows."""
    s = Svg()
    # shank, tapering to the end that goes into the trumpet
    shank = "M 120 -58 C 220 -52 420 -44 720 -34 L 720 34 C 420 44 220 52 120 58 Z"
    s.path(shank, SILVER, INK, W_OUT)
    s.path("M 150 -40 C 300 -36 500 -30 700 -24 L 700 -14 C 500 -18 300 -24 150 -26 Z", SILVER_L, None)
    s.path("M 150 40 C 300 38 500 32 700 26 L 700 20 C 500 24 300 30 150 32 Z", SILVER_D, None)
    s.rect(700, -40, 30, 80, SILVER_D, INK, W_IN + 1, 6)
    s.rect(730, -30, 40, 60, SILVER, INK, W_IN + 1)
    # the outside of the cup, narrowing from the rim to the throat
    cup = "M 20 -112 C 70 -112 100 -70 140 -60 L 140 60 C 100 70 70 112 20 112 Z"
    s.path(cup, SILVER, INK, W_OUT)
    s.path("M 40 -96 C 80 -94 100 -66 136 -54 L 136 -40 C 96 -52 74 -80 40 -80 Z", SILVER_L, None)
    # the rim, seen at a slant, with the cup inside and the little hole in its bottom
    s.ellipse(20, 0, 58, 116, SILVER, INK, W_OUT)
    s.ellipse(20, 0, 40, 90, "#7f8a93", INK, W_IN + 1)
    s.path("M 0 -70 C 14 -86 40 -82 52 -50 C 40 -66 20 -70 0 -60 Z", SILVER_L, None)
    s.ellipse(28, 6, 13, 26, EBONY, None)
    s.path("M -24 -60 C -34 -20 -34 20 -24 60", "none", SILVER_L, 8)
    return Art.drawn(s.body())


@picture("frmMusivero6b3/Image2")
def pic_mouthpieces():
    """Draws frmMusivero6b3/Image2: the four kinds of mouthpiece (blow hole, single reed, double
    reed, cup) in a two-by-two grid, labelled."""
    p = Pic("frmMusivero6b3", "Image2", 3255, 2895, "the four kinds of mouthpiece, labelled")
    cw, ch = (p.W - 60) / 2, (p.H - 60) / 2
    cells = [(20, 20), (40 + cw, 20), (20, 40 + ch), (40 + cw, 40 + ch)]
    drawings = [(flute_head(air=False), "blaasgat", 0), (clarinet_mouthpiece(), "enkel riet", -90),
                (double_reed(), "dubbelriet", 0), (cup_mouthpiece(), "ketel|mondstuk", 0)]
    for (x, y), (a, name, rot) in zip(cells, drawings):
        panel(p, x, y, cw, ch, "#f8eed8", 30)
        a.place(p, x + 30, y + 30, cw - 60, ch - 150, rot=rot, ax=0.5, ay=0.5)
        p.label(x + cw / 2, y + ch - 30, name, 56, max_w=cw - 24)
    p.write()


@picture("frmMusivero6b4/Image2")
def pic_blow_hole():
    """Draws frmMusivero6b4/Image2: a flute's head joint close up, with the breath across the blow
    hole."""
    p = Pic("frmMusivero6b4", "Image2", 2625, 1335, "close-up: the blow hole and lip plate of a flute's "
            "head joint, with the breath going across it")
    flute_head().place(p, 20, 20, p.W - 40, p.H - 40, ax=0.5, ay=0.5)
    p.write()


@picture("frmMusivero6b4/Image3")
def pic_single_reed():
    """Draws frmMusivero6b4/Image3: a clarinet mouthpiece with reed and ligature, upright."""
    p = Pic("frmMusivero6b4", "Image3", 1545, 2295, "close-up: a clarinet mouthpiece with its single reed "
            "and ligature, upright")
    clarinet_mouthpiece().place(p, 40, 30, p.W - 80, p.H - 60, ax=0.5, ay=0.5)
    p.write()


@picture("frmMusivero6b5/Image2")
def pic_double_reed():
    """Draws frmMusivero6b5/Image2: an oboe's double reed close up."""
    p = Pic("frmMusivero6b5", "Image2", 2625, 1335, "close-up: an oboe's double reed, two blades tied with "
            "thread on a corked staple")
    double_reed().place(p, 30, 20, p.W - 60, p.H - 40, ax=0.5, ay=0.5)
    p.write()


@picture("frmMusivero6b5/Image3")
def pic_cup_mouthpiece():
    """Draws frmMusivero6b5/Image3: a trumpet's cup mouthpiece from the side."""
    p = Pic("frmMusivero6b5", "Image3", 2505, 1335, "close-up: a trumpet's cup mouthpiece from the side, "
            "showing the cup")
    cup_mouthpiece().place(p, 30, 30, p.W - 60, p.H - 60, ax=0.5, ay=0.5)
    p.write()

# ---------------------------------------------------------------------------------------
# the family chooser: the orchestra on its stage, seen from the hall

FAMILY_COLOURS = {"strijkers": "#ff8080", "houtblazers": "#ffff00", "koperblazers": "#00ff00",
                  "slagwerkers": "#ffc0ff"}      # the colours of the four buttons beside the picture


def sign(p, cx, cy, name, size=58):
    """A little name board in the colour of the family's button."""
    size = max(size, MIN_CAPTION)
    w = text_width(name, size) + 50
    h = size * 1.45
    p.rect(cx - w / 2, cy - h / 2 + 8, w, h, "#6e3a16", None, 0, 16)
    p.rect(cx - w / 2, cy - h / 2, w, h, FAMILY_COLOURS[name], INK, 6, 16)
    p.text(cx, cy + size * 0.36, name, size)


def organ_front(p, cx, top, bottom, n=13):
    """The organ on the back wall of the hall: a wooden case with silver pipes, tall in the middle."""
    w = 70 * n + 80
    x0 = cx - w / 2
    p.rect(x0, bottom - 60, w, 60, WOOD_D, INK, 6)
    p.rect(x0 + 20, top - 10, w - 40, 22, WOOD_D, INK, 6)
    for i in range(n):
        d = abs(i - (n - 1) / 2)
        h = (bottom - 60 - top - 30) * (1 - 0.09 * d)
        x = x0 + 40 + i * 70
        y = bottom - 60 - h
        p.rect(x + 8, y, 54, h, SILVER, INK, 5)
        p.rect(x + 14, y + 6, 12, h - 12, SILVER_L, None)
        p.path(f"M {num(x + 14)} {num(bottom - 110)} L {num(x + 56)} {num(bottom - 110)} "
               f"L {num(x + 35)} {num(bottom - 88)} Z", EBONY, None)


def curtain(p, x0, x1, top, bottom, side):
    """A red stage curtain gathered at the side, with its folds."""
    p.rect(x0, top, x1 - x0, bottom - top, RED, INK, 8)
    n = 4
    for i in range(1, n):
        x = x0 + (x1 - x0) * i / n
        sway = 18 * side
        p.path(f"M {num(x)} {num(top)} C {num(x + sway)} {num(top + (bottom - top) * 0.4)} "
               f"{num(x - sway)} {num(top + (bottom - top) * 0.7)} {num(x)} {num(bottom)}", "none", RED_D, 12)
    p.rect(x0, bottom - 30, x1 - x0, 30, RED_D, INK, 6)


@picture("frmMusivero5/Image9")
def pic_orchestra():
    """Draws frmMusivero5/Image9: the orchestra on stage from the hall, strings in front, then
    woodwind, brass and percussion on risers, each group with a name board in its button's
    colour."""
    p = Pic("frmMusivero5", "Image9", 7860, 5940, "the orchestra on the stage seen from the hall: strings "
            "in front, woodwind behind them, then brass, percussion at the back, each group with a name board "
            "in the colour of its button")
    W = p.W
    WALL, FLOOR, FLOOR_D = "#f7e2b5", "#eab56a", "#d79a4c"
    RISER, RISER_FACE = "#e6a85a", "#b86a2a"
    p.rect(0, 0, W, 460, WALL, None)
    for x in range(120, W, 240):
        p.rect(x, 100, 14, 360, "#ecd09a", None)
    organ_front(p, W / 2, 120, 440)
    # risers, back to front: (top of its surface, front edge)
    risers = [(430, 500), (555, 800), (855, 1075)]
    for top, edge in risers:
        p.rect(-10, top, W + 20, edge - top, RISER, INK, 6)
        p.rect(-10, edge, W + 20, 55, RISER_FACE, INK, 6)
    p.rect(-10, 1130, W + 20, 740, FLOOR, INK, 6)
    for y in range(1200, 1870, 95):
        p.line(0, y, W, y, FLOOR_D, 5)
    p.rect(-10, 1870, W + 20, 120, "#8a4a22", INK, 6)
    p.line(-10, 1890, W + 10, 1890, "#a85c2a", 8)

    # percussion at the back
    b = 492
    put(p, "buisklokken", (250, b - 300, 260, 300))
    put(p, "pauk", (530, b - 230, 270, 230))
    put(p, "pauk", (790, b - 210, 250, 210))
    put(p, "grotetrom", (1070, b - 260, 230, 260))
    put(p, "xylofoon", (1320, b - 260, 270, 260))
    put(p, "bekkens", (1610, b - 190, 150, 190))
    put(p, "gong", (1780, b - 310, 270, 310))
    put(p, "triangel", (2080, b - 160, 130, 160))
    # brass
    b = 790
    put(p, "hoorn", (430, b - 220, 200, 220))
    put(p, "hoorn", (640, b - 220, 200, 220))
    put(p, "trompet", (860, b - 170, 300, 130), shadow=False)
    put(p, "trompet", (1180, b - 170, 300, 130), shadow=False)
    put(p, "trombone", (1500, b - 260, 130, 260))
    put(p, "trombone", (1650, b - 260, 130, 260))
    put(p, "tuba", (1810, b - 270, 200, 270))
    # woodwind
    b = 1062
    put(p, "dwarsfluit", (470, b - 110, 360, 66), shadow=False)
    put(p, "dwarsfluit", (830, b - 110, 360, 66), shadow=False)
    put(p, "hobo", (1230, b - 270, 66, 270))
    put(p, "hobo", (1320, b - 270, 66, 270))
    put(p, "klarinet", (1430, b - 260, 66, 260))
    put(p, "klarinet", (1520, b - 260, 66, 260))
    put(p, "fagot", (1640, b - 310, 74, 310))
    put(p, "fagot", (1740, b - 310, 74, 310))
    # strings in front, round the conductor's podium (a little larger than life next to the others)
    put(p, "harp", (150, 1840 - 540, 370, 540))
    vk = {k: violin_kind(k) for k in ("viool", "altviool", "cello", "contrabas")}
    height = {"viool": 250, "altviool": 280, "cello": 430, "contrabas": 560}

    def fam(kind, x, b):
        a, _ = vk[kind]
        s = height[kind] / a.bbox[3]
        w = a.bbox[2] * s
        ground(p, x, b - 4, w * 0.6, 12)
        a.place(p, x - w / 2, b - height[kind], scale=s)

    for x in (640, 800, 960):
        fam("viool", x, 1560)
    for x in (1640, 1800):
        fam("altviool", x, 1560)
    for x in (580, 740, 900, 1060):
        fam("viool", x, 1840)
    # podium with the conductor's stand
    b = 1840
    p.rect(1200, b - 60, 200, 80, RED, INK, 8, 8)
    p.rect(1210, b - 52, 180, 14, "#f07a6e", None)
    p.line(1300, b - 60, 1300, b - 250, EBONY, 12)
    p.line(1250, b - 70, 1350, b - 70, EBONY, 10)
    p.poly([(1200, b - 340), (1400, b - 340), (1380, b - 250), (1220, b - 250)], EBONY, INK, 6)
    p.poly([(1220, b - 330), (1300, b - 324), (1380, b - 330), (1366, b - 262), (1234, b - 262)], PAPER, INK, 4)
    for i in range(4):
        y = b - 312 + i * 14
        p.line(1240, y, 1290, y + 2, "#9a8a78", 3)
        p.line(1310, y + 2, 1360, y, "#9a8a78", 3)
    for x in (1560, 1720):
        fam("altviool", x, 1840)
    for x in (1880, 2030):
        fam("cello", x, 1840)
    fam("contrabas", 2200, 1750)
    fam("contrabas", 2350, 1840)

    # curtains and the valance over the stage
    curtain(p, -10, 130, 60, 1870, 1)
    curtain(p, W - 130, W + 10, 60, 1870, -1)
    p.rect(-10, -10, W + 20, 90, RED, INK, 8)
    scallops = "M -10 80 " + " ".join(f"Q {num(x + 65)} 150 {num(x + 130)} 80" for x in range(-10, W, 130))
    p.path(scallops + f" L {W + 10} 60 L -10 60 Z", RED, INK, 8)
    p.path(scallops, "none", BRASS, 12)

    # the name boards
    # (each board where it hides no instrument of the row behind it)
    sign(p, 1150, 527, "slagwerkers")
    sign(p, 830, 827, "koperblazers")
    sign(p, 1310, 1102, "houtblazers")
    sign(p, 1310, 1905, "strijkers")
    # on the wooden stage a shadow is a darker wood, not the green of the screens' grass
    p.items = [it.replace(SHADOW, STAGE_SHADOW) for it in p.items]
    p.write()


# ---------------------------------------------------------------------------------------
# Minou, the cat of the main menu (media/Beeld/kat1.gif), in her own coordinates:
# head centre (470, 335)

def cat_ears(s):
    """Draws Minou's two ears, in the coordinates of the cat drawing."""
    s.path("M 292 268 L 286 112 C 286 96 300 92 312 100 L 420 186 Z", FUR, INK, W_OUT)
    s.path("M 310 230 L 308 134 L 378 190 Z", PINK, None)
    s.path("M 648 268 L 654 112 C 654 96 640 92 628 100 L 520 186 Z", FUR, INK, W_OUT)
    s.path("M 630 230 L 632 134 L 562 190 Z", PINK, None)


def cat_head(s, look=(0, 0)):
    """Ears, head, eyes (pupils moved by look), cheeks, nose, smile and whiskers."""
    cat_ears(s)
    s.ellipse(470, 335, 205, 168, FUR, INK, W_OUT)
    s.path("M 470 170 L 455 220 L 485 220 Z M 420 175 L 418 215 L 440 212 Z M 520 175 L 522 215 L 500 212 Z",
           FUR_D, None)
    s.path("M 268 330 L 315 338 L 268 350 Z M 672 330 L 625 338 L 672 350 Z", FUR_D, None)
    s.ellipse(425, 415, 72, 52, IVORY, None)
    s.ellipse(515, 415, 72, 52, IVORY, None)
    lx, ly = look
    for ex in (395, 545):
        s.ellipse(ex, 315, 50, 60, "#ffffff", INK, 8)
        s.ellipse(ex + 13 + lx, 305 + ly, 34, 44, GREEN, None)
        s.ellipse(ex + 15 + lx, 305 + ly, 20, 32, EBONY, None)
        s.circle(ex + 25 + lx, 288 + ly, 12, "#ffffff", None)
        s.circle(ex + 5 + lx, 325 + ly, 5, "#ffffff", None)
    s.ellipse(345, 400, 32, 19, CHEEK, None)
    s.ellipse(595, 400, 32, 19, CHEEK, None)
    s.path("M 446 372 C 460 364 480 364 494 372 C 490 388 478 396 470 398 C 462 396 450 388 446 372 Z",
           "#e8707a", INK, 6)
    s.path("M 436 418 C 446 450 494 450 504 418 C 490 424 450 424 436 418 Z", RED, INK, 6)
    s.path("M 452 436 C 462 430 478 430 488 436 C 480 446 460 446 452 436 Z", PINK, None)
    s.path("M 470 398 L 470 416 M 420 410 C 436 424 456 422 470 416 C 484 422 504 424 520 410", "none", INK, 7)
    s.path("M 360 420 L 230 400 M 362 436 L 236 446 M 580 420 L 710 400 M 578 436 L 704 446", "none", INK, 5)


def cat_violin(s):
    """The cat's violin, under the chin, scroll down to the right (as on the main menu)."""
    s.add('<g transform="translate(548 492) rotate(115) scale(1.08)">')
    s.path("M 0 -262 C 34 -262 60 -254 62 -222 C 64 -196 52 -184 46 -170 L 52 -162 C 40 -150 36 -128 40 -112 "
           "L 52 -104 C 70 -94 80 -70 78 -44 C 75 -10 42 0 0 0 C -42 0 -75 -10 -78 -44 C -80 -70 -70 -94 -52 -104 "
           "L -40 -112 C -36 -128 -40 -150 -52 -162 L -46 -170 C -52 -184 -64 -196 -62 -222 "
           "C -60 -254 -34 -262 0 -262 Z", WOOD, INK, W_OUT)
    s.path("M -30 -240 C -10 -250 20 -248 40 -236 C 28 -238 0 -240 -30 -232 Z "
           "M -58 -80 C -56 -50 -44 -28 -20 -16 C -40 -30 -50 -52 -52 -80 Z", WOOD_L, None)
    s.path("M -30 -150 C -40 -140 -22 -125 -30 -115 C -36 -108 -30 -95 -24 -92 "
           "M 30 -150 C 20 -140 38 -125 30 -115 C 24 -108 30 -95 36 -92", "none", INK, 6)
    s.path("M -38 -40 C -40 -10 -20 -6 -6 -8 C -4 -18 -10 -34 -38 -40 Z", EBONY, INK, 6)
    s.path("M -13 -88 L 13 -88 L 9 -22 L -9 -22 Z", EBONY, INK, 6)
    s.path("M -11 -262 L 11 -262 L 9 -352 L -9 -352 Z", WOOD_D, INK, 8)
    s.path("M -14 -118 L 14 -118 L 9 -356 L -9 -356 Z", EBONY, INK, 6)
    s.path("M -10 -352 L 10 -352 L 11 -398 L -11 -398 Z", WOOD_D, INK, 8)
    s.path("M -22 -370 L -11 -370 M -22 -388 L -11 -388 M 11 -362 L 22 -362 M 11 -380 L 22 -380", "none", INK, 10)
    s.circle(0, -412, 16, WOOD_D, INK, 8)
    s.path("M -6 -412 A 6 6 0 1 1 0 -406", "none", INK, 5)
    s.path("M -24 -92 L 24 -92 L 20 -84 L -20 -84 Z", SPRUCE, INK, 5)
    s.path("M -6 -352 L -12 -92 M -2 -352 L -4 -92 M 2 -352 L 4 -92 M 6 -352 L 12 -92", "none", "#f4efe0", 3)
    s.end()


def cat_bow(s):
    """Draws the violin bow in Minou's paw, in the coordinates of the cat drawing."""
    s.add('<g transform="translate(492 664) rotate(-35)">')
    s.line(-10, 8, 440, 8, IVORY, 7, "butt")
    s.line(-30, -8, 456, -8, WOOD_DD, 9)
    s.path("M 444 -14 L 462 -14 L 462 14 L 438 10 Z", IVORY, INK, 5)
    s.path("M -28 -6 L 14 -6 L 14 14 L -22 14 Z", EBONY, INK, 5)
    s.end()


def paw(s, x, y, rx=42, ry=36):
    """Draws one of Minou's paws, an ellipse with two toe lines, centred at (x, y)."""
    s.ellipse(x, y, rx, ry, FUR, INK, W_OUT)
    s.path(f"M {x - 14} {y - 32} L {x - 20} {y - 12} M {x + 8} {y - 34} L {x + 6} {y - 14}", "none", INK, 6)


def limb(s, d, colour, w=64):
    """An arm or leg as a thick round stroke with a dark rim."""
    s.path(d, "none", INK, w + 20)
    s.path(d, "none", colour, w)


def top_hat(s, cx, brim_y, tilt=-8):
    """Draws a top hat with a red band whose brim is centred at (cx, brim_y), tilted by tilt
    degrees."""
    s.add(f'<g transform="rotate({tilt} {cx} {brim_y})">')
    s.path(f"M {cx - 105} {brim_y} L {cx - 112} {brim_y - 280} C {cx - 60} {brim_y - 296} {cx + 60} "
           f"{brim_y - 296} {cx + 112} {brim_y - 280} L {cx + 105} {brim_y} Z", EBONY, INK, W_OUT)
    s.ellipse(cx, brim_y - 282, 112, 18, "#4a423c", INK, 8)
    s.path(f"M {cx - 106} {brim_y - 30} L {cx - 108} {brim_y - 80} L {cx + 108} {brim_y - 80} "
           f"L {cx + 106} {brim_y - 30} Z", RED, INK, 6)
    s.path(f"M {cx - 80} {brim_y - 100} L {cx - 84} {brim_y - 260}", "none", "#5a514a", 14)
    s.path(f"M {cx - 165} {brim_y - 6} C {cx - 120} {brim_y + 26} {cx + 120} {brim_y + 26} {cx + 165} "
           f"{brim_y - 6} C {cx + 150} {brim_y - 30} {cx - 150} {brim_y - 30} {cx - 165} {brim_y - 6} Z",
           EBONY, INK, W_OUT)
    s.end()


def bow_tie(s, x, y, colour=RED):
    """Draws a bow tie centred at (x, y)."""
    s.path(f"M {x} {y} L {x - 60} {y - 34} C {x - 72} {y - 10} {x - 72} {y + 10} {x - 60} {y + 34} Z "
           f"M {x} {y} L {x + 60} {y - 34} C {x + 72} {y - 10} {x + 72} {y + 10} {x + 60} {y + 34} Z",
           colour, INK, 8)
    s.ellipse(x, y, 18, 22, colour, INK, 8)


def cat_in_tails():
    """Minou standing in top hat and tailcoat, fiddling."""
    s = Svg()
    s.ellipse(470, 1205, 330, 40, SHADOW, None)
    # tail, curling up behind on the left
    limb(s, "M 380 820 C 250 860 140 800 150 690 C 158 610 110 570 80 590", FUR, 54)
    s.path("M 138 650 L 180 662 M 148 720 L 190 720 M 90 580 L 110 612", "none", FUR_D, 16)
    # the coat's two tails hanging behind the legs
    s.path("M 460 780 L 330 770 C 312 870 300 980 306 1100 C 370 1040 430 930 460 800 Z", EBONY, INK, W_OUT)
    s.path("M 480 780 L 610 770 C 628 870 640 980 634 1100 C 570 1040 510 930 480 800 Z", EBONY, INK, W_OUT)
    s.path("M 334 810 C 324 880 318 960 318 1050", "none", "#4a423c", 12)
    # legs and feet
    limb(s, "M 420 800 L 410 1150", FUR, 84)
    limb(s, "M 520 800 L 530 1150", FUR, 84)
    for x in (400, 540):
        s.ellipse(x, 1178, 82, 40, FUR, INK, W_OUT)
        s.path(f"M {x - 26} 1194 L {x - 24} 1164 M {x + 2} 1198 L {x + 2} 1164 M {x + 30} 1194 L {x + 28} 1164",
               "none", INK, 6)
    # the coat: short in front, lapels, white shirt
    s.path("M 470 470 C 370 470 300 520 296 600 C 292 680 310 760 330 800 L 610 800 C 630 760 648 680 644 600 "
           "C 640 520 570 470 470 470 Z", EBONY, INK, W_OUT)
    s.path("M 410 480 L 470 700 L 530 480 Z", "#ffffff", INK, 6)
    s.path("M 410 480 L 440 600 L 470 700 L 400 610 L 380 500 Z M 530 480 L 500 600 L 470 700 L 540 610 "
           "L 560 500 Z", "#4a423c", INK, 6)
    for y in (560, 610, 655):
        s.circle(470, y, 7, EBONY, None)
    s.path("M 320 640 C 318 700 326 760 340 790", "none", "#4a423c", 14)
    # left arm to the violin's neck
    limb(s, "M 610 575 C 700 640 780 660 850 648", EBONY, 64)
    s.path("M 800 622 L 812 676", "none", "#ffffff", 22)
    cat_violin(s)
    paw(s, 858, 640, 40, 34)
    cat_head(s)
    bow_tie(s, 470, 520)
    top_hat(s, 470, 196)
    # right arm with the bow
    limb(s, "M 330 590 C 360 660 420 690 478 676", EBONY, 64)
    s.path("M 448 652 L 446 704", "none", "#ffffff", 22)
    cat_bow(s)
    paw(s, 490, 668)
    return Art.drawn(s.body())


@picture("frmMusivero9a/Image1")
def pic_cat_in_tails():
    """Draws frmMusivero9a/Image1: Minou the cat in top hat and tails playing the violin, with notes
    around her."""
    p = Pic("frmMusivero9a", "Image1", 2970, 4980, "Minou the cat in top hat and tailcoat, playing the violin")
    cat = cat_in_tails()
    cat.place(p, 30, 170, p.W - 60, p.H - 200, ax=0.5, ay=1.0)
    eighth(p, 130, 190, 1.0, BLUE, -12)
    beamed(p, 700, 170, 0.9, RED, 8)
    eighth(p, 880, 420, 0.8, GREEN, 14)
    p.write()

# ---------------------------------------------------------------------------------------
# the glossary screen

@picture("frmLijst/Image2")
def pic_dictionary():
    """Draws frmLijst/Image2: an open dictionary with notes flying out of it."""
    p = Pic("frmLijst", "Image2", 3255, 2055, "an open dictionary with music notes flying out of it")
    s = Svg()
    # cover under the pages, then two pages curving up from the spine
    s.path("M 60 520 L 520 560 L 980 520 L 1000 580 L 520 624 L 40 580 Z", RED, INK, W_OUT)
    s.path("M 80 250 C 220 210 400 220 520 290 L 520 570 C 400 500 220 500 70 530 Z", PAPER, INK, W_OUT)
    s.path("M 960 250 C 820 210 640 220 520 290 L 520 570 C 640 500 820 500 970 530 Z", PAPER, INK, W_OUT)
    s.path("M 70 530 C 220 500 400 500 520 570 L 520 590 C 400 522 220 522 62 552 Z", "#e8dcc0", INK, 6)
    s.path("M 970 530 C 820 500 640 500 520 570 L 520 590 C 640 522 820 522 978 552 Z", "#e8dcc0", INK, 6)
    # a head word and lines of text on each page
    s.text(165, 320, "A", 64, "start", RED, caption=False)      # letters printed on the page
    s.text(860, 318, "B", 64, "end", BLUE, caption=False)
    for i in range(5):
        y = 330 + i * 40
        lx0, lx1 = (240 if i == 0 else 120), 470
        s.path(f"M {lx0} {y} C {lx0 + 120} {y - 14 + i * 2} {lx1 - 120} {y - 6 + i * 3} {lx1} {y + 26 - i * 2}",
               "none", "#b8a890", 10)
        rx0, rx1 = 570, (780 if i == 0 else 920)
        s.path(f"M {rx0} {y + 26 - i * 2} C {rx0 + 120} {y - 6 + i * 3} {rx1 - 120} {y - 14 + i * 2} {rx1} {y}",
               "none", "#b8a890", 10)
    s.line(520, 290, 520, 580, "#c8b898", 6)
    s.line(520, 560, 520, 622, INK, 6)
    book = Art.drawn(s.body())
    book.place(p, 20, 230, p.W - 40, p.H - 250, ax=0.5, ay=1.0)
    # notes rising out of the book
    eighth(p, 360, 300, 0.95, BLUE, -14)
    beamed(p, 470, 170, 0.85, RED, 6)
    eighth(p, 700, 250, 1.0, GREEN, 12)
    eighth(p, 840, 140, 0.8, "#f2c230", -6)
    for x, y, r in ((300, 180, 26), (620, 120, 20), (960, 260, 24), (560, 330, 16)):
        p.path(f"M {x} {y - r} Q {x} {y} {x + r} {y} Q {x} {y} {x} {y + r} Q {x} {y} {x - r} {y} "
               f"Q {x} {y} {x} {y - r} Z", "#fbe38a", INK, 4)
    p.write()


def magnifier(s, cx, cy, r, angle=40, word=None, word_size=80):
    """A magnifying glass: the lens circle at (cx, cy), the handle pointing down at angle (degrees)."""
    a = math.radians(angle)
    hx0, hy0 = cx + (r + 10) * math.sin(a), cy + (r + 10) * math.cos(a)
    hx1, hy1 = cx + (r + 190) * math.sin(a), cy + (r + 190) * math.cos(a)
    s.line(hx0, hy0, hx1, hy1, INK, 74)
    s.line(hx0, hy0, hx1, hy1, WOOD_DD, 56)
    s.line(cx + (r + 4) * math.sin(a), cy + (r + 4) * math.cos(a), cx + (r + 40) * math.sin(a),
           cy + (r + 40) * math.cos(a), BRASS_D, 46)
    s.circle(cx, cy, r, "#e8f6ff", None)
    if word:
        s.text(cx, cy + word_size * 0.35, word, word_size)
    s.path(f"M {num(cx - r * 0.62)} {num(cy - r * 0.2)} A {num(r * 0.66)} {num(r * 0.66)} 0 0 1 "
           f"{num(cx - r * 0.1)} {num(cy - r * 0.64)}", "none", "#ffffff", 14)
    s.circle(cx, cy, r, "none", INK, 44)
    s.circle(cx, cy, r, "none", BRASS, 28)
    s.circle(cx, cy, r - 14, "none", BRASS_D, 4)


@picture("frmLijst/Image1")
def pic_cat_magnifier():
    """Draws frmLijst/Image1: Minou looking at a card of words through a magnifying glass."""
    p = Pic("frmLijst", "Image1", 3495, 2055, "Minou the cat looking at a word through a magnifying glass")
    s = Svg()
    # a card with lines of words lying in front of her
    s.path("M 600 700 L 1300 660 L 1340 960 L 630 1000 Z", PAPER, INK, W_OUT)
    for i, (x0, x1, y) in enumerate([(660, 840, 740), (880, 1120, 728), (680, 900, 820), (1180, 1270, 808),
                                     (700, 1000, 900), (1060, 1260, 888)]):
        s.line(x0, y, x1, y - 6, "#b8a890", 14)
    # the cat: body, head looking down to the right at the lens
    s.path("M 470 470 C 330 470 285 600 285 725 C 285 840 350 892 470 892 C 590 892 655 840 655 725 "
           "C 655 600 610 470 470 470 Z", FUR, INK, W_OUT)
    s.path("M 470 600 C 400 600 365 680 365 760 C 365 840 410 880 470 880 C 530 880 575 840 575 760 "
           "C 575 680 540 600 470 600 Z", IVORY, None)
    cat_head(s, look=(14, 20))
    magnifier(s, 1000, 790, 150, 225, "viool", 84)
    # paw round the handle
    limb(s, "M 600 640 C 660 640 700 620 740 600", FUR, 64)
    paw(s, 770, 588, 44, 38)
    cat = Art.drawn(s.body())
    cat.place(p, 20, 20, p.W - 40, p.H - 40, ax=0.5, ay=0.5)
    p.write()

# ---------------------------------------------------------------------------------------
# strings pages

def big_bow(L=1300):
    """A violin bow lying along +x, frog at x=0, tip at x=L; the hair runs below the stick."""
    s = Svg()
    hy0, hy1 = 74, 54             # hair centre line at the frog and at the head
    # hair: a flat ribbon from the frog's ferrule to the head
    s.path(f"M 130 {hy0 - 12} L {L - 30} {hy1 - 10} L {L - 30} {hy1 + 10} L 130 {hy0 + 12} Z", IVORY, INK, W_IN)
    s.line(134, hy0 - 3, L - 34, hy1 - 3, "#e4d6b4", 4)
    s.line(134, hy0 + 5, L - 34, hy1 + 4, "#ffffff", 4)
    # stick, cambered towards the hair in the middle, thinner to the tip
    f = L / 1300
    top = [(-40, -14), (300 * f, -5), (650 * f, 8), (1000 * f, 2), (L - 40, -10)]
    bot = [(L - 40, 4), (1000 * f, 16), (650 * f, 26), (300 * f, 13), (-40, 14)]
    s.smooth(top + bot, WOOD_DD, INK, W_IN + 1, closed=True, k=0.4)
    s.path(f"M {num(200 * f)} -5 C {num(400 * f)} 2 {num(700 * f)} 12 {num(1000 * f)} 4", "none", "#a0622e", 5)
    # grip: leather and silver winding near the frog
    s.rect(140, -16, 70, 32, "#8a6a4a", INK, 4, 5)
    s.rect(210, -15, 100, 30, SILVER, INK, 4, 3)
    for x in range(220, 310, 11):
        s.line(x, -12, x, 12, SILVER_D, 3)
    # head, with its ivory face at the very tip
    s.path(f"M {L - 80} -8 C {L - 40} -18 {L - 10} -26 {L + 4} -16 L {L + 8} {hy1 + 12} L {L - 40} "
           f"{hy1 + 12} C {L - 44} 24 {L - 60} 8 {L - 80} 6 Z", WOOD_DD, INK, W_IN + 1)
    s.path(f"M {L + 4} -16 L {L + 22} -10 L {L + 24} {hy1 + 12} L {L + 8} {hy1 + 12} Z", IVORY, INK, 4)
    # frog: ebony with a pearl eye, silver ferrule where the hair comes out, and the slide
    s.path(f"M 10 10 L 126 10 L 134 {hy0 + 18} L 34 {hy0 + 18} C 10 {hy0 + 14} 2 36 10 10 Z", EBONY, INK,
           W_IN + 1)
    s.circle(66, 38, 13, "#f4f0ff", INK, 3)
    s.rect(122, hy0 - 20, 20, 40, SILVER, INK, 4, 3)
    s.rect(34, hy0 + 4, 96, 12, "#e8e4f4", INK, 3)
    # screw button at the end of the stick
    s.rect(-70, -16, 60, 32, EBONY, INK, 4, 8)
    s.rect(-54, -16, 14, 32, SILVER, INK, 3)
    s.rect(-30, -16, 14, 32, SILVER, INK, 3)
    return Art.drawn(s.body())


def rosin_block():
    """A block of rosin: an amber cake in a little wooden holder, worn by the bow."""
    s = Svg()
    # the holder, in three-quarter view
    s.poly([(0, 80), (300, 40), (420, 100), (120, 150)], WOOD_L, INK, W_OUT)
    s.poly([(0, 80), (120, 150), (120, 230), (0, 160)], WOOD, INK, W_OUT)
    s.poly([(120, 150), (420, 100), (420, 180), (120, 230)], WOOD_D, INK, W_OUT)
    # the amber cake and the groove the bow hair wore into it
    s.poly([(50, 84), (290, 52), (380, 100), (140, 136)], "#c9801e", INK, W_IN + 1)
    s.poly([(80, 86), (270, 60), (300, 74), (112, 102)], "#e0a040", None)
    s.path("M 120 118 C 180 104 260 92 330 88", "none", "#f0c070", 12)
    # a little white dust of rosin
    for x, y in ((150, 40), (190, 30), (360, 70), (60, 60), (230, 24)):
        s.circle(x, y, 6, "#fffdf5", INK, 2)
    return Art.drawn(s.body())


@picture("frmMusivero6a2/Image2")
def pic_bow_and_rosin():
    """Draws frmMusivero6a2/Image2: a bow and a block of rosin, with the bow, its horsehair and the
    rosin named."""
    p = Pic("frmMusivero6a2", "Image2", 3255, 2895, "a bow (strijkstok) with its horsehair, and a block of "
            "rosin (hars)")
    bow = big_bow().place(p, 30, 170, p.W - 60, 560, rot=-30, ax=0.5, ay=0.5)
    rosin = rosin_block().place(p, 640, 610, 400, 210, ax=0.5, ay=1.0)
    p.label(rosin[0] + rosin[2] / 2, p.H - 30, "hars", 56)
    p.callout(40, 110, "strijkstok", MIN_CAPTION, "start", bow.map(520, 10))
    p.callout(30, p.H - 30, "paardenhaar", MIN_CAPTION, "start", bow.map(700, 62))
    p.write()


def finger_hand(s, tip_x, tip_y):
    """A hand from the upper left whose index finger ends at (tip_x, tip_y), about to pluck."""
    s.add(f'<g transform="translate({tip_x} {tip_y})">')
    limb(s, "M -420 -520 C -330 -430 -250 -340 -200 -270", "#3f7fcf", 130)
    s.rect(-262, -330, 120, 70, "#ffffff", INK, W_OUT, 20)
    # fist
    s.smooth([(-230, -260), (-140, -290), (-60, -250), (-40, -170), (-80, -110), (-170, -100), (-240, -150)],
             PEOPLE, INK, W_OUT)
    # folded fingers
    s.path("M -170 -100 C -150 -130 -120 -130 -110 -104 M -120 -108 C -100 -140 -70 -134 -66 -112", "none",
           INK, 6)
    # index finger pointing down to the string
    s.path("M -70 -220 C -40 -160 -20 -80 -12 -10 C -8 12 22 14 24 -8 C 22 -90 0 -180 -30 -250 Z", PEOPLE,
           INK, W_OUT)
    s.path("M -6 -36 C 0 -20 14 -20 16 -36", "none", PEOPLE_D, 5)
    # thumb
    s.path("M -140 -290 C -110 -330 -60 -320 -40 -280 C -60 -270 -90 -268 -110 -262 Z", PEOPLE, INK, W_OUT)
    s.end()


@picture("frmMusivero6a/Image2")
def pic_vibrating_string():
    """Draws frmMusivero6a/Image2: a string stretched between two bridges on a board, shown swinging
    after a pluck."""
    p = Pic("frmMusivero6a", "Image2", 3135, 3135, "a string stretched between two fixed points, vibrating "
            "after a finger plucked it")
    W = p.W
    y = 660
    base = 830
    x0, x1 = 130, W - 130
    # the board and the two fixed points
    p.rect(40, base, W - 80, 90, WOOD, INK, W_OUT, 12)
    p.rect(56, base + 12, W - 112, 18, WOOD_L, None)
    p.rect(40, base + 90, W - 80, 40, WOOD_D, INK, W_OUT, 8)
    for x in (x0, x1):
        p.poly([(x - 50, base + 2), (x - 12, y - 6), (x + 12, y - 6), (x + 50, base + 2)], SPRUCE, INK, W_OUT)
    # the string blurred into its swing, then the string itself in the middle
    n = 24
    for amp, colour, sw in ((110, "#a8c8e8", 10), (-110, "#a8c8e8", 10), (60, "#7fb0e0", 8), (-60, "#7fb0e0", 8)):
        pts = [(x0 + (x1 - x0) * i / n, y - amp * math.sin(math.pi * i / n)) for i in range(n + 1)]
        p.smooth(pts, "none", colour, sw, closed=False)
    pts = [(x0 + (x1 - x0) * i / n, y - 110 * math.sin(math.pi * i / n)) for i in range(n + 1)]
    p.smooth(pts, "none", INK, 8, closed=False)
    p.circle(x0, y - 4, 10, SILVER_D, INK, 4)
    p.circle(x1, y - 4, 10, SILVER_D, INK, 4)
    # little motion lines above and below the middle
    mx = (x0 + x1) / 2
    for dx in (-70, 0, 70):
        p.line(mx + dx - 16, y - 170 - abs(dx) * 0.3, mx + dx + 16, y - 170 - abs(dx) * 0.3, INK, 8)
        p.line(mx + dx - 16, y + 80 + abs(dx) * 0.3 - 10, mx + dx + 16, y + 80 + abs(dx) * 0.3 - 10, INK, 8)
    # sound going out into the air
    motion_arcs(p, mx + 200, y - 200, 90, 3, -75, -15, 40, 9, BLUE)
    finger_hand(p, mx - 150, y - 150)
    p.write()

# ---------------------------------------------------------------------------------------
# percussion pages

def drum_3q(s, cx, cy, rx, ry, h, shell=RED, shell_d=RED_D, lugs=6, skin=SKIN):
    """A drum seen a little from above: skin ellipse centred at (cx, cy), shell h deep below it."""
    s.path(f"M {num(cx - rx)} {num(cy)} L {num(cx - rx)} {num(cy + h)} A {num(rx)} {num(ry)} 0 0 0 "
           f"{num(cx + rx)} {num(cy + h)} L {num(cx + rx)} {num(cy)} Z", shell, INK, W_OUT)
    s.path(f"M {num(cx - rx * 0.78)} {num(cy + ry * 0.7)} L {num(cx - rx * 0.78)} {num(cy + h + ry * 0.6)} "
           f"L {num(cx - rx * 0.6)} {num(cy + h + ry * 0.8)} L {num(cx - rx * 0.6)} {num(cy + ry * 0.85)} Z",
           "#ffffff" if shell != RED else "#f07a6e", None)
    s.path(f"M {num(cx + rx * 0.55)} {num(cy + ry * 0.85)} L {num(cx + rx * 0.55)} {num(cy + h + ry * 0.8)} "
           f"L {num(cx + rx)} {num(cy + h)} L {num(cx + rx)} {num(cy)} Z", shell_d, None)
    # bottom hoop
    s.path(f"M {num(cx - rx - 6)} {num(cy + h - 16)} A {num(rx + 6)} {num(ry + 4)} 0 0 0 "
           f"{num(cx + rx + 6)} {num(cy + h - 16)} L {num(cx + rx + 6)} {num(cy + h + 4)} A {num(rx + 6)} "
           f"{num(ry + 4)} 0 0 1 {num(cx - rx - 6)} {num(cy + h + 4)} Z", SILVER, INK, W_IN + 1)
    # tension rods and lugs round the shell (the front half)
    for i in range(lugs):
        a = math.pi * (i + 0.5) / lugs
        x = cx - rx * math.cos(a)
        yb = cy + ry * math.sin(a)
        s.line(x, yb + 14, x, yb + h - 20, SILVER_D, 6)
        s.rect(x - 9, yb + h * 0.35, 18, h * 0.22, SILVER, INK, 4, 5)
    # top hoop and skin
    s.ellipse(cx, cy, rx + 8, ry + 6, SILVER, INK, W_OUT)
    s.ellipse(cx, cy, rx - 6, ry - 6, skin, INK, W_IN)


@picture("frmMusivero6c/Image2")
def pic_drum_struck():
    """Draws frmMusivero6c/Image2: a stick striking a drum, with ripples on the skin, a star where
    it lands, shake lines and "BOEM!"."""
    p = Pic("frmMusivero6c", "Image2", 3255, 2895, "a drum being struck: a stick hits the skin, which "
            "swings, and the sound bounces out")
    cx, cy, rx, ry = 470, 560, 300, 110
    ground(p, cx, cy + 300, 340, 30)
    drum_3q(p, cx, cy, rx, ry, 240)
    # ripples on the skin round the spot the stick hits
    hx, hy = cx + 40, cy - 6
    for r in (50, 95, 140):
        p.ellipse(hx, hy, r * 1.4, r * 0.5, "none", "#c8a878", 6)
    # the stick, with swoosh lines above it: it has just come down
    p.line(hx + 10, hy - 20, hx + 560, hy - 250, INK, 40)
    p.line(hx + 10, hy - 20, hx + 560, hy - 250, WOOD_L, 24)
    p.ellipse(hx + 8, hy - 18, 22, 16, WOOD_L, INK, 8, rot=-22)
    ux, uy = 230 / 596, -550 / 596            # perpendicular to the stick, upwards
    for k, (a, b) in enumerate(((150, 420), (220, 470), (300, 500))):
        off = 60 + k * 45
        p.line(hx + a + ux * off * 0.2 - uy * 0 + ux * 0, hy - a * 0.418 + uy * off,
               hx + b + ux * 0.2 * off, hy - b * 0.418 + uy * off, INK, 8)
    # the bang: a little star where the stick lands
    star = []
    for i in range(16):
        r = 70 if i % 2 == 0 else 34
        a = math.pi * i / 8
        star.append((hx - 70 + r * math.cos(a), hy - 70 + r * math.sin(a) * 0.8))
    p.poly(star, BRASS_L, INK, 6)
    # boing: the drum trembles, the sound goes out
    for side in (-1, 1):
        x = cx + side * (rx + 40)
        p.poly([(x, cy + 20), (x + side * 24, cy + 60), (x, cy + 100), (x + side * 24, cy + 140),
                (x, cy + 180)], "none", INK, 8, closed=False)
    motion_arcs(p, cx - 40, cy - 70, 200, 3, 200, 250, 46, 9, BLUE)
    p.text(cx - 280, 170, "BOEM!", 96, "middle", RED)
    p.write()


def drumsticks():
    """Two crossed drumsticks, as an Art to place."""
    s = Svg()
    for ang in (-12, 12):
        s.add(f'<g transform="rotate({ang})">')
        s.path("M -400 -14 L 300 -10 C 340 -9 360 -8 372 -6 L 372 6 C 360 8 340 9 300 10 L -400 14 Z", WOOD_L,
               INK, W_OUT)
        s.ellipse(386, 0, 22, 14, WOOD_L, INK, W_IN + 2)
        s.line(-380, -4, 280, -4, "#f0c080", 6)
        s.end()
    return Art.drawn(s.body())


def felt_mallets():
    """Two crossed felt timpani mallets, as an Art to place."""
    s = Svg()
    for ang, dy in ((-14, 0), (14, 0)):
        s.add(f'<g transform="rotate({ang})">')
        s.rect(-420, -10, 700, 20, WOOD, INK, W_IN + 1, 8)
        s.line(-410, -3, 260, -3, WOOD_L, 5)
        s.ellipse(320, 0, 64, 56, IVORY, INK, W_OUT)
        s.path("M 270 -30 C 300 -48 350 -46 370 -24", "none", "#ffffff", 10)
        s.path("M 300 30 C 320 40 350 34 366 20", "none", "#e0d4b8", 8)
        s.end()
    return Art.drawn(s.body())


def wire_brush():
    """A wire brush: fan of steel wires, rod and rubber grip, as an Art to place."""
    s = Svg()
    # the fan of thin steel wires
    for i in range(15):
        a = math.radians(-22 + i * 44 / 14)
        s.line(120, 0, 120 + 380 * math.cos(a), 380 * math.sin(a), SILVER_D, 4)
    s.path("M 120 -12 L 470 -150 M 120 12 L 470 150", "none", INK, 3)
    # rod and rubber grip
    s.rect(-120, -14, 260, 28, SILVER, INK, W_IN + 1, 6)
    s.rect(-420, -24, 320, 48, EBONY, INK, W_OUT, 20)
    for x in range(-390, -120, 40):
        s.line(x, -18, x, 18, "#4a423c", 6)
    s.rect(-440, -14, 30, 28, SILVER, INK, W_IN, 6)
    return Art.drawn(s.body())


def triangle_beater():
    """A triangle beater with a small triangle beside it, as an Art to place."""
    s = Svg()
    s.rect(-420, -22, 220, 44, RED, INK, W_OUT, 16)
    s.line(-410, -8, -210, -8, "#f07a6e", 6)
    s.rect(-200, -9, 600, 18, SILVER, INK, W_IN + 1, 8)
    s.line(-190, -3, 390, -3, SILVER_L, 4)
    # a little triangle beside it, so it is clear what it strikes
    s.poly([(120, -330), (270, -70), (-30, -70)], "none", INK, 24)
    s.poly([(120, -330), (270, -70), (-30, -70)], "none", SILVER, 12)
    return Art.drawn(s.body())


@picture("frmMusivero6c2/Image2")
def pic_beaters():
    """Draws frmMusivero6c2/Image2: drumsticks, felt mallets, wire brush and triangle beater in a
    two-by-two grid, labelled."""
    p = Pic("frmMusivero6c2", "Image2", 3255, 2895, "beaters: drumsticks, felt timpani mallets, a wire "
            "brush and a triangle beater, labelled")
    cw, ch = (p.W - 60) / 2, (p.H - 60) / 2
    cells = [(20, 20), (40 + cw, 20), (20, 40 + ch), (40 + cw, 40 + ch)]
    items = [(drumsticks(), "trommel|stokken", -20), (felt_mallets(), "pauken|stokken", -20),
             (wire_brush(), "borstels", -25), (triangle_beater(), "triangel|stokje", -15)]
    for (x, y), (a, name, rot) in zip(cells, items):
        panel(p, x, y, cw, ch, "#f8eed8", 30)
        a.place(p, x + 24, y + 20, cw - 48, ch - 200, rot=rot, ax=0.5, ay=0.5)
        p.label(x + cw / 2, y + ch - 26, name, 52, max_w=cw - 24)
    p.write()


def cymbal(s, cx, cy, r, tilt=0, stand_to=None):
    """A cymbal seen from the front, a little tilted, on a stand reaching down to stand_to (y)."""
    if stand_to:
        s.line(cx, cy, cx, stand_to, SILVER_D, 14)
        s.line(cx, cy, cx, stand_to, INK, 3)
        s.poly([(cx, stand_to - 90), (cx - 70, stand_to), (cx, stand_to - 90), (cx + 70, stand_to)], "none",
               SILVER_D, 10, closed=False)
    s.add(f'<g transform="rotate({tilt} {cx} {cy})">')
    s.ellipse(cx, cy, r, r * 0.26, BRASS, INK, W_OUT)
    s.ellipse(cx, cy - r * 0.02, r * 0.7, r * 0.15, "none", BRASS_D, 4)
    s.ellipse(cx, cy - r * 0.05, r * 0.24, r * 0.09, BRASS_D, INK, 5)
    s.path(f"M {num(cx - r * 0.8)} {num(cy - r * 0.07)} C {num(cx - r * 0.5)} {num(cy - r * 0.18)} "
           f"{num(cx - r * 0.2)} {num(cy - r * 0.2)} {num(cx)} {num(cy - r * 0.2)}", "none", BRASS_L, 10)
    s.end()


@picture("frmMusivero6c3/Image2")
def pic_drum_kit():
    """Draws frmMusivero6c3/Image2: a drum kit from the front, bass drum with pedal, snare, toms,
    floor tom, hi-hat and two cymbals."""
    p = Pic("frmMusivero6c3", "Image2", 3255, 2895, "a drum kit seen from the front: bass drum with pedal, "
            "snare, toms, floor tom, hi-hat, crash and ride cymbals")
    s = Svg()
    ground(s, 540, 900, 500, 40)
    # cymbals on their stands, behind the drums
    cymbal(s, 290, 240, 160, -12, 890)
    cymbal(s, 860, 300, 190, 10, 890)
    # hi-hat: two cymbals on one stand, with its pedal
    s.line(130, 420, 130, 880, SILVER_D, 14)
    s.poly([(130, 790), (70, 890), (130, 790), (190, 890)], "none", SILVER_D, 10, closed=False)
    s.rect(100, 860, 70, 30, EBONY, INK, 5, 6)
    cymbal(s, 130, 440, 100)
    cymbal(s, 130, 410, 100)
    # floor tom on its legs
    for x in (780, 960):
        s.line(x, 660, x + (x - 870) * 0.3, 890, SILVER_D, 12)
    drum_3q(s, 870, 600, 120, 40, 230)
    # bass drum: the front head faces us
    s.circle(540, 640, 230, RED, INK, W_OUT)
    s.circle(540, 640, 200, SILVER, INK, W_IN + 2)
    s.circle(540, 640, 186, "#fff0d8", INK, W_IN)
    s.circle(540, 640, 90, RED, INK, W_IN)
    for i in range(10):
        a = 2 * math.pi * i / 10
        s.rect(540 + 214 * math.cos(a) - 9, 640 + 214 * math.sin(a) - 9, 18, 18, SILVER, INK, 4, 4)
    s.line(330, 780, 280, 890, SILVER_D, 12)
    s.line(750, 780, 800, 890, SILVER_D, 12)
    # pedal under the bass drum
    s.poly([(500, 900), (580, 900), (570, 840), (510, 840)], SILVER, INK, W_IN + 1)
    # two toms on top of the bass drum
    s.line(540, 420, 540, 300, SILVER_D, 14)
    drum_3q(s, 440, 340, 95, 34, 130)
    drum_3q(s, 650, 350, 105, 36, 140)
    # snare on its stand
    s.line(230, 700, 230, 850, SILVER_D, 12)
    s.poly([(230, 820), (160, 890), (230, 820), (300, 890)], "none", SILVER_D, 10, closed=False)
    drum_3q(s, 230, 600, 120, 40, 90, SILVER, SILVER_D, 6)
    # sticks resting on the snare
    for x0, x1 in ((130, 330), (150, 350)):
        s.line(x0, 560, x1, 610, INK, 20)
        s.line(x0, 560, x1, 610, WOOD_L, 10)
    Art.drawn(s.body()).place(p, 20, 20, p.W - 40, p.H - 40, ax=0.5, ay=0.5)
    p.write()

# ---------------------------------------------------------------------------------------
# wind pages

def air_curl(s, x0, y0, x1, y1, loops, r, colour=AIR, sw=9):
    """A looping line of breath from (x0, y0) to (x1, y1)."""
    L = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / L, (y1 - y0) / L
    nx, ny = -uy, ux
    n = loops * 16
    pts = []
    for i in range(n + 1):
        t = i / n
        th = 2 * math.pi * loops * t
        along = t * L - r * math.sin(th) * 0.9
        across = r * (1 - math.cos(th)) * 0.8 - r * 0.8
        pts.append((x0 + ux * along + nx * across, y0 + uy * along + ny * across))
    s.smooth(pts, "none", colour, sw, closed=False)
    # a small arrow head at the end
    ax, ay = pts[-1]
    s.poly([(ax - ux * 34 + nx * 20, ay - uy * 34 + ny * 20), (ax + ux * 8, ay + uy * 8),
            (ax - ux * 34 - nx * 20, ay - uy * 34 - ny * 20)], "none", colour, sw, closed=False)


def recorder_cutaway(L=760, r=34):
    """A recorder lying along +x from its beak (x=0), cut open so the air inside shows."""
    s = Svg()
    s.path(f"M 0 {-r + 8} C 20 {-r - 4} 80 {-r} 110 {-r} L {L} {-r - 4} C {L + 30} {-r - 22} {L + 56} {-r - 26} "
           f"{L + 60} {-r - 26} L {L + 60} {r + 26} C {L + 56} {r + 26} {L + 30} {r + 22} {L} {r + 4} L 110 {r} "
           f"C 80 {r} 20 {r + 8} 0 {r - 12} Z", WOOD_L, INK, W_OUT)
    # joints and the window with its sharp edge (labium)
    for x in (150, 470):
        s.rect(x - 14, -r - 6, 28, 2 * r + 12, WOOD, INK, W_IN + 1, 4)
    s.path(f"M 74 {-r} L 118 {-r} L 110 {-r + 20} L 82 {-r + 20} Z", EBONY, INK, W_IN)
    # the cut: the inside of the tube, light, from the window to the end
    s.rect(130, -r + 14, L - 140, 2 * r - 28, "#fff6df", None)
    s.rect(190, -r + 14, 20, 2 * r - 28, WOOD, None)
    # finger holes along the top edge
    for x in (260, 330, 400, 540, 610, 680):
        s.ellipse(x, -r + 2, 14, 7, EBONY, None)
    return s


def child_with_recorder():
    """A child in profile blowing a recorder, with the air curling through and out of it, as an Svg
    in its own coordinates."""
    s = Svg()
    # body: shoulders in a green T-shirt
    s.path("M 285 460 L 290 600 L 380 600 L 375 460 Z", PEOPLE_D, INK, W_OUT)          # neck
    s.path("M 90 980 C 90 720 150 570 330 560 C 490 570 570 680 590 980 Z", GREEN, INK, W_OUT)
    s.path("M 270 568 C 290 620 370 620 392 568", "none", "#3d7f3d", 10)
    # ponytail behind the head
    s.path("M 170 250 C 80 250 40 330 60 440 C 90 400 110 380 150 370 Z", WOOD_DD, INK, W_OUT)
    s.ellipse(162, 262, 26, 34, RED, INK, 6)
    # head in profile, facing right
    s.circle(330, 340, 175, PEOPLE, INK, W_OUT)
    s.path("M 490 300 C 530 318 536 344 500 356", PEOPLE, INK, W_OUT)     # nose
    # hair: a cap over the top and back with a fringe
    s.path("M 160 360 C 130 220 230 140 340 150 C 440 156 500 210 506 280 C 460 250 420 240 380 250 "
           "C 380 230 360 216 340 214 C 330 250 280 280 240 300 C 230 330 220 360 210 400 Z", WOOD_DD, INK,
           W_OUT)
    s.path("M 250 200 C 300 170 380 168 440 200", "none", "#9a5a2a", 12)
    # ear, eye, brow, cheek
    s.ellipse(250, 370, 34, 46, PEOPLE, INK, W_IN + 2)
    s.path("M 244 352 C 260 360 260 384 246 392", "none", PEOPLE_D, 5)
    s.ellipse(420, 318, 16, 24, EBONY, None)
    s.circle(425, 310, 6, "#ffffff", None)
    s.path("M 396 278 C 412 268 434 268 448 278", "none", WOOD_DD, 9)
    s.ellipse(400, 400, 40, 22, CHEEK, None)
    # the recorder, from the lips down to the right, with the air curling through it
    rec = recorder_cutaway()
    s.add('<g transform="translate(478 432) rotate(32)">')
    s.add(rec.body())
    air_curl(s, 20, 0, 200, 0, 2, 12, AIR, 8)
    air_curl(s, 210, 0, 720, 0, 6, 13, AIR, 8)
    air_curl(s, 760, 0, 940, 0, 2, 16, AIR, 9)
    air_curl(s, 96, -40, 160, -150, 1, 16, AIR, 8)
    s.end()
    # lips closing round the beak
    s.path("M 470 410 C 486 404 500 412 498 424 C 500 440 486 448 470 442", PEOPLE, INK, W_IN + 2)
    # two hands round the tube: fingers curled over the top
    for hx, hy, rot in ((660, 560, 32), (820, 664, 32)):
        s.add(f'<g transform="translate({hx} {hy}) rotate({rot})">')
        s.path("M -60 30 C -70 -10 -40 -44 0 -44 C 40 -44 70 -10 62 30 C 40 60 -40 60 -60 30 Z", PEOPLE, INK,
               W_OUT)
        for fx in (-34, -6, 22):
            s.path(f"M {fx} -44 C {fx} -64 {fx + 26} -64 {fx + 26} -44", PEOPLE, INK, W_IN + 1)
        s.end()
    limb(s, "M 470 660 C 530 650 600 620 640 590", GREEN, 70)
    limb(s, "M 520 800 C 640 790 740 740 800 690", GREEN, 70)
    return Art.drawn(s.body())


@picture("frmMusivero6b/Image2")
def pic_recorder_child():
    """Draws frmMusivero6b/Image2: the child with the recorder and two notes."""
    p = Pic("frmMusivero6b", "Image2", 3255, 2895, "a child blowing into a recorder; the air curls through "
            "the tube and out of it")
    child_with_recorder().place(p, 20, 40, p.W - 40, p.H - 40, ax=0.5, ay=1.0)
    eighth(p, p.W - 150, 170, 0.95, RED, 12)
    eighth(p, p.W - 300, 110, 0.75, BLUE, -8)
    p.write()

def clarinet_keys():
    """A piece of a clarinet's body, upright and close: tone holes with rings, pad cups on levers,
    rods on posts along the side."""
    s = Svg()
    s.rect(-90, 0, 180, 900, EBONY, INK, W_OUT)
    s.rect(-70, 10, 26, 880, "#4a423c", None)
    s.rect(-100, 420, 200, 46, SILVER, INK, W_IN + 2, 4)                 # joint ring
    # open tone holes with rings round them (the ring keys)
    for y in (120, 250, 620, 760):
        s.circle(0, y, 40, "none", SILVER, 12)
        s.circle(0, y, 40, "none", INK, 3)
        s.circle(0, y, 24, "#0e0c0b", INK, 3)
    # a long rod on posts along the right side
    s.rect(60, 80, 18, 720, SILVER, INK, W_IN)
    for y in (90, 400, 790):
        s.rect(52, y - 10, 40, 24, SILVER_D, INK, W_IN)
    s.path("M 78 200 L 0 190", "none", SILVER_D, 10)
    s.path("M 78 700 L 0 690", "none", SILVER_D, 10)
    # closed keys: pad cups held down on their holes by springs
    for y in (340, 530):
        s.path(f"M 70 {y} L 10 {y}", "none", SILVER, 16)
        s.circle(-10, y, 46, SILVER, INK, W_IN + 2)
        s.circle(-16, y - 8, 24, SILVER_L, None)
    # a lever key for the little finger, sticking out to the left
    s.path("M -40 860 C -90 840 -140 800 -150 760 L -110 740 C -100 780 -70 810 -30 822 Z", SILVER, INK, W_IN + 1)
    return Art.drawn(s.body())


def trumpet_valves():
    """A trumpet's three piston valves from the front, with the tubes round them."""
    s = Svg()
    xs = (120, 260, 400)
    # tubes behind the valves: leadpipe in from the left, slides looping below
    s.path("M -160 300 L 100 300", "none", INK, 56)
    s.path("M -160 300 L 100 300", "none", BRASS, 40)
    s.rect(-200, 282, 50, 36, SILVER, INK, W_IN, 6)
    for x0, x1, depth in ((120, 260, 200), (260, 400, 120), (400, 520, 260)):
        d = f"M {x0} 540 L {x0} {540 + depth} C {x0} {600 + depth} {x1} {600 + depth} {x1} {540 + depth} L {x1} 540"
        s.path(d, "none", INK, 48)
        s.path(d, "none", BRASS, 32)
    s.path("M 430 380 L 620 380", "none", INK, 56)
    s.path("M 430 380 L 620 380", "none", BRASS, 40)
    for x in xs:
        # finger button on its stem
        s.rect(x - 8, 90, 16, 90, SILVER, INK, W_IN)
        s.path(f"M {x - 56} 90 C {x - 56} 50 {x + 56} 50 {x + 56} 90 Z", "#fffaf0", INK, W_IN + 2)
        s.path(f"M {x - 40} 78 C {x - 30} 66 {x + 10} 62 {x + 28} 68", "none", "#ffffff", 8)
        # top cap, casing, bottom cap
        s.rect(x - 50, 170, 100, 40, BRASS_D, INK, W_IN + 2, 6)
        s.rect(x - 44, 206, 88, 350, BRASS, INK, W_OUT)
        s.rect(x - 36, 220, 20, 320, BRASS_L, None)
        s.rect(x + 18, 220, 14, 320, BRASS_D, None)
        s.rect(x - 50, 550, 100, 40, BRASS_D, INK, W_IN + 2, 6)
    return Art.drawn(s.body())


@picture("frmMusivero6b2/Image2")
def pic_keys_valves():
    """Draws frmMusivero6b2/Image2: a clarinet's keys and a trumpet's three valves close up,
    named."""
    p = Pic("frmMusivero6b2", "Image2", 3255, 2895, "close-up of a clarinet's keys and a trumpet's three "
            "valves, named")
    (lx, ly, lw, lh), (rx, ry, rw, rh) = two_panels(p, "#f8e2b8", "#fdf0a8")
    cap = p.H - 70
    clarinet_keys().place(p, lx + 30, ly + 30, lw - 60, cap - 80 - ly - 30, ax=0.5, ay=0.5)
    trumpet_valves().place(p, rx + 20, ry + 40, rw - 40, cap - 80 - ry - 40, ax=0.5, ay=0.5)
    p.label(lx + lw / 2, cap, "kleppen", 60, max_w=lw - 30)
    p.label(rx + rw / 2, cap, "ventielen", 60, max_w=rw - 30)
    p.write()


def monkey_with_trumpet():
    """A seated monkey with its lips ready to blow, as an Svg in its own coordinates; the trumpet
    and the arms holding it are added by pic_monkey."""
    s = Svg()
    FURM, FURM_D, FACE = "#8a5028", "#6a3a1a", "#f2c79a"
    # tail curling up behind
    limb(s, "M 330 760 C 180 780 120 700 150 620 C 180 540 260 560 250 620", FURM, 40)
    # legs and feet
    limb(s, "M 380 740 C 360 800 330 850 300 880", FURM, 76)
    limb(s, "M 520 740 C 560 800 600 850 630 880", FURM, 76)
    s.ellipse(290, 890, 62, 30, FACE, INK, W_OUT)
    s.ellipse(640, 890, 62, 30, FACE, INK, W_OUT)
    # body with a light belly
    s.ellipse(450, 650, 150, 170, FURM, INK, W_OUT)
    s.ellipse(450, 680, 95, 120, FACE, None)
    # ears
    for ex in (250, 650):
        s.circle(ex, 300, 70, FURM, INK, W_OUT)
        s.circle(ex, 300, 42, FACE, None)
    # head and the face mask
    s.ellipse(450, 300, 200, 185, FURM, INK, W_OUT)
    s.path("M 450 250 C 400 180 300 190 300 280 C 300 330 320 360 330 380 C 340 460 400 480 450 480 "
           "C 500 480 560 460 570 380 C 580 360 600 330 600 280 C 600 190 500 180 450 250 Z", FACE, INK, W_IN + 2)
    s.path("M 390 150 C 420 120 470 120 500 150", "none", FURM_D, 10)
    # eyes, happily wide open
    for ex in (390, 510):
        s.ellipse(ex, 285, 36, 44, "#ffffff", INK, 7)
        s.ellipse(ex + 8, 292, 20, 26, EBONY, None)
        s.circle(ex + 14, 282, 8, "#ffffff", None)
    s.path("M 356 226 C 376 214 404 214 420 226 M 480 226 C 496 214 524 214 544 226", "none", FURM_D, 9)
    # nostrils and puffed cheeks
    s.circle(438, 360, 7, FURM_D, None)
    s.circle(462, 360, 7, FURM_D, None)
    s.circle(370, 420, 46, FACE, INK, W_IN + 2)
    s.circle(530, 420, 46, FACE, INK, W_IN + 2)
    s.ellipse(362, 414, 22, 13, CHEEK, None)
    s.ellipse(538, 414, 22, 13, CHEEK, None)
    s.ellipse(450, 440, 30, 22, "#e89a88", INK, W_IN + 1)
    return s


@picture("frmMusivero6b3/Image1")
def pic_monkey():
    """Draws frmMusivero6b3/Image1: a round button with a monkey blowing a trumpet, its mouthpiece
    put at the monkey's lips and its paws on the pipe and valves."""
    p = Pic("frmMusivero6b3", "Image1", 3855, 2895, "a cheerful monkey blowing a trumpet on a big round "
            "button: click it to see the mouthpieces")
    cx, cy, r = 520, 500, 420
    # the button: a raised disc with its edge
    p.circle(cx + 14, cy + 24, r, "#6a9a6a", None)
    p.circle(cx, cy, r, "#fbe38a", INK, W_OUT)
    p.circle(cx, cy, r - 40, "none", "#f2c230", 24)
    monkey = Art.drawn(monkey_with_trumpet().body())
    box = monkey.place(p, cx - 330, cy - 350, 520, 760, ax=0.5, ay=0.5)
    lips = box.map(450, 446)
    # the trumpet at the monkey's lips, its bell up to the right
    t = art("trompet", False)
    mouth = t.end_point("left")
    scale = 560 / t.bbox[2]
    tp = t.place_at(p, (mouth[0] + 8, mouth[1]), lips, scale, -14)
    bx, by, bw, bh = t.bbox
    # paws holding it: one under the leadpipe, one on the valves
    for shoulder, grip in (((340, 560), (bx + bw * 0.2, mouth[1] + bh * 0.08)),
                           ((560, 560), (bx + bw * 0.42, by + bh * 0.62))):
        sx, sy = box.map(*shoulder)
        gx, gy = tp.map(*grip)
        limb(p, f"M {num(sx)} {num(sy)} C {num(sx + 20)} {num(sy - 60)} {num(gx - 60)} {num(gy + 40)} "
                f"{num(gx)} {num(gy + 20)}", "#8a5028", 50)
        p.circle(gx, gy + 16, 32, "#f2c79a", INK, W_OUT)
        p.path(f"M {num(gx - 20)} {num(gy - 6)} L {num(gx - 14)} {num(gy + 18)} M {num(gx + 4)} {num(gy - 12)} "
               f"L {num(gx + 6)} {num(gy + 14)}", "none", INK, 5)
    # the lips round the mouthpiece
    p.ellipse(lips[0] - 4, lips[1] + 2, 26, 20, "#e89a88", INK, W_IN + 1)
    # notes flying out of the bell
    bell = tp.map(bx + bw, by + bh * 0.3)
    eighth(p, bell[0] + 60, bell[1] - 40, 0.95, RED, 12)
    beamed(p, bell[0] + 20, bell[1] + 170, 0.75, BLUE, -6)
    eighth(p, bell[0] - 150, bell[1] - 110, 0.7, GREEN, -10)
    # a pointing hand, as on a button you can press
    p.add('<g transform="translate(1040 780) rotate(-30)">')
    p.path("M 0 0 L 0 -120 C 0 -140 30 -140 30 -120 L 30 -60 C 34 -74 60 -74 62 -58 C 66 -70 92 -70 94 -54 "
           "C 98 -64 124 -62 124 -44 L 124 30 C 124 70 100 90 60 90 L 30 90 C 10 90 0 60 -20 40 L -50 0 "
           "C -60 -14 -40 -30 -24 -16 Z", "#ffffff", INK, W_OUT)
    p.end()
    p.write()


# ---------------------------------------------------------------------------------------
# decorative music strips over the description pages

G_CLEF = [(0.12, -0.08), (0.62, 0.22), (0.38, 0.88), (-0.25, 0.98), (-0.82, 0.4), (-0.75, -0.5), (-0.2, -1.12),
          (0.35, -1.8), (0.6, -2.75), (0.42, -3.75), (0.18, -4.35), (-0.1, -4.05), (-0.2, -3.25), (-0.05, -1.8),
          (0.1, -0.4), (0.22, 1.0), (0.18, 2.0), (-0.1, 2.42), (-0.42, 2.18)]
NOTE_COLOURS = (RED, BLUE, GREEN, "#f2c230", "#8a5cc0")


class Staff:
    """Five lines across a strip; notes by staff position (0 = bottom line, 2 = the G line, 8 = top line)."""

    def __init__(self, svg, x0, x1, mid_y, sp):
        self.s, self.x0, self.x1, self.sp = svg, x0, x1, sp
        self.bottom = mid_y + 2 * sp
        self.colour = 0
        for i in range(5):
            svg.line(x0, self.bottom - i * sp, x1, self.bottom - i * sp, INK, max(2, sp * 0.12), "butt")

    def y(self, pos):
        """The y of a staff position: 0 is the bottom line, each step half a line space up."""
        return self.bottom - pos * self.sp / 2

    def clef(self, x):
        """A treble clef at x, curled around the G line."""
        sp = self.sp
        gy = self.y(2)
        self.s.smooth([(x + px * sp, gy + py * sp) for px, py in G_CLEF], "none", INK, sp * 0.26,
                      closed=False, k=0.7)
        self.s.circle(x - 0.32 * sp, gy + 2.0 * sp, 0.3 * sp, INK, None)

    def time(self, x, top=4, bottom=4):
        """A time signature at x, the figures as tall as the staff (not caption-sized)."""
        size = self.sp * 2.5
        self.s.text(x, self.y(8) + size * 0.72 - 2, str(top), size, caption=False)
        self.s.text(x, self.y(4) + size * 0.72 - 2, str(bottom), size, caption=False)

    def sharp(self, x, pos):
        """A sharp sign centred at x on staff position pos."""
        sp, y = self.sp, self.y(pos)
        w = max(2, sp * 0.14)
        self.s.line(x - sp * 0.18, y - sp * 1.1, x - sp * 0.18, y + sp * 1.0, INK, w)
        self.s.line(x + sp * 0.18, y - sp * 1.0, x + sp * 0.18, y + sp * 1.1, INK, w)
        self.s.line(x - sp * 0.4, y - sp * 0.2, x + sp * 0.4, y - sp * 0.42, INK, w * 2.2, "butt")
        self.s.line(x - sp * 0.4, y + sp * 0.42, x + sp * 0.4, y + sp * 0.2, INK, w * 2.2, "butt")

    def _head(self, x, pos, filled=True):
        sp = self.sp
        y = self.y(pos)
        for lp in range(-2, pos - 1, -2) if pos <= -2 else range(10, pos + 1, 2):
            self.s.line(x - sp * 0.85, self.y(lp), x + sp * 0.85, self.y(lp), INK, max(2, sp * 0.12))
        colour = NOTE_COLOURS[self.colour % len(NOTE_COLOURS)] if filled else PAPER
        self.colour += 1
        self.s.ellipse(x, y, sp * 0.62, sp * 0.44, colour, INK, max(2, sp * 0.14), rot=-22)
        return y

    def note(self, x, pos, kind="q"):
        """A quarter (q), half (h) or eighth with a flag (e)."""
        sp = self.sp
        y = self._head(x, pos, kind != "h")
        up = pos < 4
        sx = x + (sp * 0.52 if up else -sp * 0.52)
        ey = y - 3.3 * sp if up else y + 3.3 * sp
        self.s.line(sx, y, sx, ey, INK, max(2, sp * 0.14), "butt")
        if kind == "e":
            d = 1 if up else -1
            self.s.path(f"M {num(sx)} {num(ey)} C {num(sx + sp * 0.2)} {num(ey + d * sp * 0.9)} "
                        f"{num(sx + sp * 1.0)} {num(ey + d * sp * 1.2)} {num(sx + sp * 0.7)} {num(ey + d * sp * 2.2)}",
                        "none", INK, max(2, sp * 0.2))

    def beamed(self, xs, positions):
        """Eighths joined by one beam, stems all the same way."""
        sp = self.sp
        ys = [self._head(x, p_) for x, p_ in zip(xs, positions)]
        up = sum(positions) / len(positions) < 4
        off = sp * 0.52 if up else -sp * 0.52
        ends = [(y - 3.3 * sp if up else y + 3.3 * sp) for y in ys]
        e0, e1 = ends[0], ends[-1]
        # a gentle slope, and every stem at least its normal length
        slope = max(-sp, min(sp, e1 - e0)) * 0.5
        base = min(ends) if up else max(ends)
        line = [base + slope * (i / (len(xs) - 1) - 0.5) * (1 if e1 > e0 else -1) * -1 for i in range(len(xs))]
        for x, y, ly in zip(xs, ys, line):
            self.s.line(x + off, y, x + off, ly, INK, max(2, sp * 0.14), "butt")
        h = sp * 0.5 if up else -sp * 0.5
        self.s.poly([(xs[0] + off - 1, line[0]), (xs[-1] + off + 1, line[-1]), (xs[-1] + off + 1, line[-1] + h),
                     (xs[0] + off - 1, line[0] + h)], INK, None)

    def bar(self, x, double=False):
        """A bar line at x; double=True adds the thick final line after it."""
        w = max(2, self.sp * 0.14)
        self.s.line(x, self.y(8), x, self.y(0), INK, w, "butt")
        if double:
            self.s.line(x + self.sp * 0.5, self.y(8), x + self.sp * 0.5, self.y(0), INK, w * 3, "butt")


def engrave(staff, x, bars, bar_w):
    """bars: lists of events (positions and kinds): ("q", pos), ("h", pos), ("e", pos), ("b", [p, p])."""
    units = {"q": 1, "h": 2, "e": 0.5, "b": 1}
    for i, events in enumerate(bars):
        step = (bar_w - staff.sp * 1.5) / sum(units[k] for k, _ in events)
        cx = x + staff.sp * 1.2
        for kind, pos in events:
            if kind == "b":
                staff.beamed([cx + step * 0.25, cx + step * 0.75], pos)
            else:
                staff.note(cx + step * 0.25, pos, kind)
            cx += units[kind] * step
        x += bar_w
        staff.bar(x, double=(i == len(bars) - 1))
    return x


# the strings strip: a singing tune that climbs and comes home; the wind strip: a tune in
# thirds and long breaths (positions: 0 = E, 2 = G, 4 = B, 6 = D, 8 = F on the top line)
STRIP_TUNES = {
    "frmMusivero8a": [[("q", 2), ("q", 4), ("b", [6, 5]), ("q", 4)], [("q", 3), ("b", [5, 4]), ("h", 2)],
                      [("q", 6), ("q", 8), ("b", [7, 6]), ("q", 5)], [("b", [4, 3]), ("q", 2), ("h", 4)],
                      [("q", 4), ("q", 6), ("b", [8, 9]), ("q", 8)], [("q", 7), ("b", [6, 5]), ("h", 6)],
                      [("b", [5, 4]), ("b", [3, 2]), ("q", 1), ("q", 3)], [("q", 1), ("q", 0), ("h", -2)]],
    "frmMusivero8b": [[("h", 4), ("q", 6), ("q", 4)], [("b", [2, 4]), ("b", [6, 8]), ("h", 7)],
                      [("q", 5), ("q", 7), ("q", 5), ("q", 3)], [("h", 4), ("h", 2)],
                      [("q", 2), ("b", [3, 4]), ("q", 5), ("q", 6)], [("b", [7, 6]), ("b", [5, 4]), ("h", 3)],
                      [("q", 1), ("q", 3), ("b", [5, 3]), ("q", 1)], [("h", 0), ("h", 2)]],
}


def staff_strip(screen, comment):
    """Writes <screen>/Image1: the long staff strip with treble clef, 4/4 and the screen's tune from
    STRIP_TUNES."""
    p = Pic(screen, "Image1", 11145, 435, comment)
    sp = 19
    st = Staff(p, 10, p.W - 10, p.H / 2 + 2, sp)
    st.clef(58)
    st.time(138)
    engrave(st, 180, STRIP_TUNES[screen], (p.W - 40 - 180) / len(STRIP_TUNES[screen]))
    p.write()


@picture("frmMusivero8a/Image1")
def pic_strip_strings():
    """Writes the staff strip of the strings page."""
    staff_strip("frmMusivero8a", "a music staff with a treble clef and a singing tune, for the strings page")


@picture("frmMusivero8b/Image1")
def pic_strip_wind():
    """Writes the staff strip of the wind page."""
    staff_strip("frmMusivero8b", "a music staff with a treble clef and a breathing tune, for the wind page")

class RhythmLine(Staff):
    """One line for unpitched percussion: every note sits on it."""

    def __init__(self, svg, x0, x1, y, sp):
        self.s, self.x0, self.x1, self.sp = svg, x0, x1, sp
        self.bottom = y
        self.colour = 0
        svg.line(x0, y, x1, y, INK, max(2, sp * 0.14), "butt")

    def clef(self, x):
        """The percussion clef at x: two upright bars across the line."""
        for dx in (0, self.sp * 0.7):
            self.s.rect(x + dx, self.bottom - self.sp * 1.2, self.sp * 0.38, self.sp * 2.4, INK, None)

    def y(self, pos):
        """Every position lies on the one line."""
        return self.bottom

    def time(self, x, top=4, bottom=4):
        """A time signature at x, the upper figure above the line and the lower one below it."""
        size = self.sp * 2.2
        self.s.text(x, self.bottom - size * 0.1, str(top), size, caption=False)
        self.s.text(x, self.bottom + size * 0.78, str(bottom), size, caption=False)

    def bar(self, x, double=False):
        """A bar line at x, reaching a little above and below the line; double=True adds a thick
        final line."""
        w = max(2, self.sp * 0.14)
        self.s.line(x, self.bottom - self.sp * 1.3, x, self.bottom + self.sp * 1.3, INK, w, "butt")
        if double:
            self.s.line(x + self.sp * 0.5, self.bottom - self.sp * 1.3, x + self.sp * 0.5,
                        self.bottom + self.sp * 1.3, INK, w * 3, "butt")


def mini_drum(s, cx, base, shell=RED, shell_d=RED_D):
    """A small drum with two crossed sticks on it, standing on base."""
    drum_3q(s, cx, base - 78, 62, 20, 66, shell, shell_d, 4)
    for a in (-1, 1):
        s.line(cx - a * 70, base - 150, cx + a * 26, base - 88, INK, 16)
        s.line(cx - a * 70, base - 150, cx + a * 26, base - 88, WOOD_L, 8)


@picture("frmMusivero8c/Image3")
def pic_strip_percussion():
    """Draws frmMusivero8c/Image3: a marching-drum rhythm on a single line between two small
    drums."""
    p = Pic("frmMusivero8c", "Image3", 11145, 675, "a rhythm on a single line between small drums with "
            "their sticks, for the percussion page")
    sp = 24
    line_y = 140
    mini_drum(p, 90, p.H - 14, SILVER, SILVER_D)
    mini_drum(p, p.W - 90, p.H - 14)
    st = RhythmLine(p, 190, p.W - 190, line_y, sp)
    st.clef(206)
    st.time(262)
    # the beat: the rhythm of a marching drum, twice round and an ending
    bars = [[("q", 0), ("q", 0), ("b", [0, 0]), ("q", 0)], [("b", [0, 0]), ("b", [0, 0]), ("h", 0)],
            [("q", 0), ("b", [0, 0]), ("q", 0), ("b", [0, 0])], [("b", [0, 0]), ("q", 0), ("h", 0)],
            [("q", 0), ("q", 0), ("b", [0, 0]), ("q", 0)], [("b", [0, 0]), ("b", [0, 0]), ("h", 0)],
            [("b", [0, 0]), ("b", [0, 0]), ("b", [0, 0]), ("q", 0)], [("q", 0), ("q", 0), ("h", 0)]]
    engrave(st, 310, bars, (p.W - 200 - 310 - 20) / len(bars))
    p.write()

# ---------------------------------------------------------------------------------------
# the inside of an upright piano

def upright_piano_inside():
    """An upright piano with its front panels taken off. Returns the drawing and the points
    its labels name."""
    s = Svg()
    X0, X1 = 420, 1780                 # outside of the case
    I0, I1 = 480, 1720                 # inside
    TOP, PIN_Y, HAM_Y, KEY_Y, KEY_B, BOTTOM = 100, 190, 760, 1010, 1140, 1760
    ground(s, (X0 + X1) / 2, 1890, 760, 34)
    # soundboard: the back of the case, spruce with its grain
    s.rect(I0, TOP, I1 - I0, BOTTOM - TOP, SPRUCE, INK, W_OUT)
    for x in range(I0 + 40, I1, 70):
        s.line(x, TOP + 10, x - 20, BOTTOM - 10, "#e2ad5a", 5)
    # iron frame: the top band that holds the tuning pins, ribs and the bottom rail
    s.rect(I0 + 10, TOP + 20, I1 - I0 - 20, 190, "#d9b44a", INK, W_OUT, 14)
    s.rect(I0 + 10, BOTTOM - 90, I1 - I0 - 20, 70, "#d9b44a", INK, W_OUT, 10)
    s.path(f"M {I0 + 30} {TOP + 200} L {I0 + 30} {BOTTOM - 80} L {I0 + 80} {BOTTOM - 80} "
           f"L {I0 + 80} {TOP + 200} Z", "#d9b44a", INK, W_IN + 1)
    s.path(f"M {I1 - 30} {TOP + 200} L {I1 - 30} {BOTTOM - 80} L {I1 - 80} {BOTTOM - 80} "
           f"L {I1 - 80} {TOP + 200} Z", "#d9b44a", INK, W_IN + 1)
    s.path(f"M 860 {TOP + 200} C 900 500 900 1300 880 {BOTTOM - 80}", "none", INK, 40)
    s.path(f"M 860 {TOP + 200} C 900 500 900 1300 880 {BOTTOM - 80}", "none", "#d9b44a", 26)
    # strings: steel treble strings, and copper bass strings crossing over them
    pins = []
    n = 40
    for i in range(n):
        x = 600 + i * (1600 - 600) / (n - 1)
        pins.append((x, PIN_Y + (18 if i % 2 else -18)))
    treble = pins[12:]
    bass = pins[:12]
    for i, (x, y) in enumerate(treble):
        bx = x - 60 + i * 2
        s.line(x, y, bx, BOTTOM - 60, "#7f8a93", 5)
    for i, (x, y) in enumerate(bass):
        bx = 640 + i * 26
        s.line(x - 60, y, bx + 180, BOTTOM - 60, INK, 11)
        s.line(x - 60, y, bx + 180, BOTTOM - 60, "#c87533", 7)
    # tuning pins over the strings
    for x, y in treble:
        s.circle(x, y, 11, SILVER, INK, 4)
    for x, y in bass:
        s.circle(x - 60, y, 11, SILVER, INK, 4)
    # the action: dampers, then hammers on their shanks, on a rail across the piano
    s.rect(I0 + 20, HAM_Y + 120, I1 - I0 - 40, 40, WOOD_D, INK, W_IN + 1, 6)
    s.rect(I0 + 20, HAM_Y - 150, I1 - I0 - 40, 24, WOOD_D, INK, W_IN + 1, 6)
    m = 46
    for i in range(m):
        x = I0 + 40 + i * (I1 - I0 - 80) / (m - 1)
        s.rect(x - 9, HAM_Y - 126, 18, 44, "#4a423c", INK, 3, 3)            # damper felt
        s.line(x, HAM_Y + 24, x, HAM_Y + 122, WOOD_L, 6)                      # shank
        s.rect(x - 11, HAM_Y - 34, 22, 60, "#f4efe0", INK, 4, 8)              # hammer felt
        s.rect(x - 11, HAM_Y + 12, 22, 16, RED, INK, 3, 2)                    # hammer's wooden moulding
    for x in (I0 + 20, (I0 + I1) / 2 - 14, I1 - 48):
        s.rect(x, HAM_Y - 170, 28, 340, SILVER_D, INK, W_IN, 6)               # action brackets
    # pedal rods going down to the pedals
    for x in (1020, 1100, 1180):
        s.rect(x - 8, KEY_B + 80, 16, BOTTOM - KEY_B - 60, WOOD_L, INK, 4)
    # the case: top, cheeks, key bed, plinth
    s.rect(X0 - 20, TOP - 60, X1 - X0 + 40, 70, WOOD_D, INK, W_OUT, 10)
    s.rect(X0 - 10, TOP + 6, X1 - X0 + 20, 16, WOOD_DD, None)
    for x in (X0, I1):
        s.rect(x, TOP, 60, 1780, WOOD_D, INK, W_OUT)
        s.rect(x + 10, TOP + 20, 14, 1740, "#b8703a", None)
    # keyboard on its key bed
    s.rect(X0 - 40, KEY_B, X1 - X0 + 80, 70, WOOD_D, INK, W_OUT, 6)
    s.rect(I0, KEY_Y - 30, I1 - I0, 34, WOOD_DD, INK, W_IN + 1)
    whites = 52
    kw = (I1 - I0) / whites
    for i in range(whites):
        s.rect(I0 + i * kw, KEY_Y, kw, KEY_B - KEY_Y, IVORY, INK, 3)
    for i in range(whites - 1):
        if (i + 5) % 7 in (0, 1, 3, 4, 5):
            s.rect(I0 + (i + 1) * kw - kw * 0.3, KEY_Y, kw * 0.6, (KEY_B - KEY_Y) * 0.6, EBONY, INK, 2)
    # plinth with the three pedals
    s.rect(X0 - 20, 1840, X1 - X0 + 40, 60, WOOD_DD, INK, W_OUT, 6)
    s.rect(X0 - 20, BOTTOM, X1 - X0 + 40, 90, WOOD_D, INK, W_OUT)
    for x in (1020, 1100, 1180):
        s.path(f"M {x - 22} 1800 L {x + 22} 1800 L {x + 30} 1880 C {x + 30} 1900 {x - 30} 1900 {x - 30} 1880 Z",
               BRASS, INK, W_IN + 2)
        s.line(x - 8, 1812, x - 12, 1872, BRASS_L, 6)
    points = {"stempennen": treble[3], "hamers": (I0 + 40 + 8 * (I1 - I0 - 80) / (m - 1), HAM_Y - 10),
              "klavier": (I0 + 6.5 * kw, KEY_Y + 95), "snaren": (1560, 560),
              "klankkast": (1660, 1450), "pedalen": (1180, 1870)}
    return s, points


@picture("frmMusivero9a/imgPiano2")
def pic_piano_inside():
    """Draws frmMusivero9a/imgPiano2: an upright piano with its front off, six parts named with
    leader lines from both sides."""
    p = Pic("frmMusivero9a", "imgPiano2", 6615, 5925, "the inside of an upright piano with its front "
            "taken off, parts named: hammers, tuning pins, keyboard, strings, sound box, pedals")
    s, points = upright_piano_inside()
    a = Art.drawn(s.body())
    box = a.place(p, 575, 30, 1190, p.H - 60, ax=0.5, ay=0.5)
    size = MIN_CAPTION
    left = {"stempennen": 230, "hamers": 760, "klavier": 1130}
    right = {"snaren": 520, "klankkast": 1400, "pedalen": 1840}
    for name, y in left.items():
        p.text(30, y, name, size, "start")
        tx, ty = box.map(*points[name])
        p.leader(30 + text_width(name, size) + 14, y - size * 0.33, tx, ty, 6)
    for name, y in right.items():
        p.text(p.W - 30, y, name, size, "end")
        tx, ty = box.map(*points[name])
        p.leader(p.W - 30 - text_width(name, size) - 14, y - size * 0.33, tx, ty, 6)
    p.write()

# ---------------------------------------------------------------------------------------
# the three old instruments with a page of their own

def hurdy_gurdy():
    """A hurdy-gurdy seen from above, head up: pegbox, key box with its keys, drone strings
    beside it, the wheel under its cover, bridge, tailpiece and the crank at the tail."""
    s = Svg()
    # crank at the tail: axle, arm and handle
    s.rect(-20, 1290, 40, 80, SILVER_D, INK, W_IN + 1, 6)
    s.path("M 0 1360 C 40 1350 90 1380 170 1380 L 176 1408 C 90 1410 40 1390 0 1392 Z", SILVER, INK, W_IN + 2)
    s.rect(150, 1392, 52, 120, WOOD_D, INK, W_OUT, 24)
    s.rect(162, 1404, 12, 90, "#b8703a", None)
    # body: a guitar-like outline
    right = [(0, 480), (120, 500), (200, 560), (215, 660), (175, 780), (180, 860), (245, 960), (255, 1090),
             (205, 1220), (110, 1290), (0, 1305)]
    left = [(-x, y) for x, y in reversed(right[1:-1])]
    s.smooth(right + left, WOOD, INK, W_OUT)
    s.smooth([(-170, 600), (-140, 560), (-110, 600), (-150, 760), (-190, 700)], WOOD_L, None)
    s.smooth([(-220, 1000), (-190, 940), (-160, 1000), (-190, 1180), (-225, 1100)], WOOD_L, None)
    # two C-shaped sound holes in the upper bouts
    for sx in (-1, 1):
        s.path(f"M {sx * 150} 600 C {sx * 190} 640 {sx * 190} 720 {sx * 150} 760", "none", INK, 16)
    # pegbox, pegs and a carved scroll
    s.rect(-64, 190, 128, 300, WOOD_D, INK, W_OUT, 12)
    s.rect(-40, 210, 80, 250, WOOD_DD, None)
    for i, y in enumerate((230, 300, 370, 440)):
        for sx in (-1, 1):
            if i == 3 and sx < 0:
                continue
            s.rect(sx * 64 - (60 if sx < 0 else 0), y - 10, 60, 20, EBONY, INK, W_IN)
            s.ellipse(sx * 138, y, 20, 30, EBONY, INK, W_IN)
    s.circle(0, 150, 62, WOOD_D, INK, W_OUT)
    s.path("M 0 100 A 46 46 0 1 1 -40 170 A 28 28 0 1 1 10 140", "none", INK, W_IN + 1)
    # drone strings beside the key box, from pegbox to tailpiece
    def string(x0, y0, x1, y1):
        s.line(x0, y0, x1, y1, INK, 9)
        s.line(x0, y0, x1, y1, "#f4efe0", 5)

    for x in (96, 118, 140):
        string(x - 40, 300 + (x - 96) * 2, x, 1250)
    string(-110, 460, -104, 1250)
    # the melody strings show only between the key box and the wheel
    for x in (-18, 18):
        string(x, 900, x, 1250)
    # wheel cover, bridge, tailpiece
    s.rect(-150, 960, 300, 150, WOOD_D, INK, W_OUT, 60)
    s.rect(-130, 975, 260, 30, "#b8703a", None)
    s.path("M -90 1040 C -40 1010 40 1010 90 1040", "none", WOOD_DD, 8)
    s.rect(-140, 1150, 290, 24, SPRUCE, INK, W_IN + 1, 6)
    s.path("M -130 1240 L 150 1240 L 120 1280 L -100 1280 Z", EBONY, INK, W_IN + 1)
    # key box with its lid, the keys coming out of its side
    s.rect(-76, 440, 152, 470, WOOD_DD, INK, W_OUT, 10)
    s.rect(-60, 456, 120, 438, WOOD_D, INK, W_IN, 8)
    s.line(-40, 470, -40, 880, "#b8703a", 8)
    for i in range(13):
        y = 490 + i * 31
        s.rect(-168, y - 10, 96, 22, IVORY, INK, W_IN, 6)
        if i % 7 not in (2, 6) and i < 12:
            s.rect(-126, y + 8, 54, 18, EBONY, INK, 4, 5)
    points = {"slinger": (190, 1470), "wiel": (-120, 1040), "toetsen": (-160, 640), "bourdons": (124, 800)}
    return s, points


@picture("frmMusivero6d2/Image1")
def pic_hurdy_gurdy():
    """Draws frmMusivero6d2/Image1: a hurdy-gurdy upright with keys, wheel, drones and crank
    named."""
    p = Pic("frmMusivero6d2", "Image1", 3375, 5055, "the hurdy-gurdy (draailier) upright: pegbox, key box "
            "with keys, drone strings, wheel under its cover and the crank, parts named")
    s, points = hurdy_gurdy()
    box = Art.drawn(s.body()).place(p, 200, 30, p.W - 400, p.H - 60, ax=0.5, ay=0.5)
    labels = {"toetsen": (20, 300, "start"), "wiel": (20, 1380, "start"),
              "bourdons": (p.W - 20, 120, "end"), "slinger": (p.W - 20, 1420, "end")}
    for name, (x, y, anchor) in labels.items():
        p.callout(x, y, name, MIN_CAPTION, anchor, box.map(*points[name]))
    p.write()


def underhand_bow_hand(s, x, y):
    """A hand from the right, palm up under a bow's frog at (x, y)."""
    limb(s, f"M {x + 330} {y + 200} C {x + 260} {y + 160} {x + 200} {y + 110} {x + 130} {y + 70}", RED, 110)
    s.path(f"M {x + 150} {y + 10} C {x + 170} {y + 60} {x + 170} {y + 110} {x + 150} {y + 150} "
           f"L {x + 110} {y + 140} C {x + 124} {y + 100} {x + 124} {y + 60} {x + 110} {y + 20} Z", "#ffffff", INK,
           W_IN + 1)
    s.path(f"M {x + 120} {y + 30} C {x + 60} {y + 20} {x - 20} {y + 30} {x - 50} {y + 60} "
           f"C {x - 70} {y + 90} {x - 40} {y + 120} {x} {y + 116} C {x + 50} {y + 130} {x + 100} {y + 130} "
           f"{x + 120} {y + 120} Z", PEOPLE, INK, W_OUT)
    # fingers curled up round the frog from below, the thumb over the stick
    for k in range(3):
        fx = x - 30 + k * 40
        s.path(f"M {fx} {y + 50} C {fx - 6} {y + 20} {fx + 30} {y + 10} {fx + 34} {y + 40}", PEOPLE, INK, W_IN + 1)
    s.path(f"M {x + 40} {y + 30} C {x + 20} {y - 10} {x - 30} {y - 30} {x - 60} {y - 20} "
           f"C {x - 70} {y - 4} {x - 40} {y + 10} {x} {y + 24}", PEOPLE, INK, W_IN + 1)


def viola_da_gamba():
    """A bass viol upright: sloping shoulders, C-holes, six strings, tied frets, carved scroll,
    and its bow held from below."""
    st = _strings_module()
    s = Svg()
    B = 700
    BODY, BODY_L = "#a8562a", "#cc7a3e"
    nut = -0.62 * B
    # neck edge under the fingerboard
    s.poly([(-0.05 * B, nut), (0.05 * B, nut), (0.065 * B, 0.02 * B), (-0.065 * B, 0.02 * B)], WOOD_D, INK, W_IN + 2)
    body = st.violin_body_d(B, 0.22, 0.17, 0.3, True)
    s.path(body, BODY, INK, W_OUT)
    s.smooth([(-0.22 * B, 0.7 * B), (-0.17 * B, 0.68 * B), (-0.16 * B, 0.8 * B), (-0.13 * B, 0.9 * B),
              (-0.22 * B, 0.84 * B)], BODY_L, None)
    s.smooth([(-0.15 * B, 0.2 * B), (-0.11 * B, 0.16 * B), (-0.12 * B, 0.3 * B), (-0.2 * B, 0.33 * B)], BODY_L, None)
    s.path(body, "none", INK, W_OUT)
    # C-shaped sound holes
    for sx in (-1, 1):
        x = sx * 0.12 * B
        s.path(f"M {num(x + sx * 0.03 * B)} {num(0.42 * B)} C {num(x - sx * 0.05 * B)} {num(0.48 * B)} "
               f"{num(x - sx * 0.05 * B)} {num(0.6 * B)} {num(x + sx * 0.03 * B)} {num(0.66 * B)}", "none", INK,
               0.018 * B)
    # tailpiece and the button at the bottom
    s.path(f"M {num(-0.07 * B)} {num(0.74 * B)} Q 0 {num(0.7 * B)} {num(0.07 * B)} {num(0.74 * B)} "
           f"L {num(0.035 * B)} {num(0.96 * B)} Q 0 {num(0.975 * B)} {num(-0.035 * B)} {num(0.96 * B)} Z", EBONY,
           INK, W_IN + 1)
    s.circle(0, 0.99 * B, 0.02 * B, EBONY, INK, W_IN)
    # fingerboard with seven tied gut frets
    fb_end = 0.36 * B
    s.poly([(-0.045 * B, nut), (0.045 * B, nut), (0.075 * B, fb_end), (-0.075 * B, fb_end)], EBONY, INK, W_IN + 1)
    scale = 0.6 * B + abs(nut)
    for k in range(1, 8):
        y = nut + scale * (1 - 2 ** (-k / 12)) * 1.0
        half = 0.045 * B + (0.03 * B) * (y - nut) / (fb_end - nut) + 0.012 * B
        s.line(-half, y, half, y, "#e8d8b0", 7)
        s.circle(half + 4, y, 5, "#e8d8b0", INK, 2)
    # bridge and six strings
    s.path(f"M {num(-0.12 * B)} {num(0.6 * B)} L {num(-0.1 * B)} {num(0.565 * B)} Q 0 {num(0.545 * B)} "
           f"{num(0.1 * B)} {num(0.565 * B)} L {num(0.12 * B)} {num(0.6 * B)} L {num(0.04 * B)} {num(0.6 * B)} "
           f"Q 0 {num(0.58 * B)} {num(-0.04 * B)} {num(0.6 * B)} Z", SPRUCE, INK, W_IN)
    for i in range(6):
        t = (i - 2.5) / 2.5
        xt, xb = t * 0.035 * B, t * 0.095 * B
        s.line(xt, nut, xb, 0.565 * B, "#ece8dc", 4)
        s.line(xb, 0.6 * B, xb * 0.55, 0.75 * B, "#ece8dc", 4)
    # pegbox with six pegs and a scroll
    pb_top = nut - 0.3 * B
    for i in range(3):
        y = nut - 0.06 * B - i * 0.075 * B
        for sx in (-1, 1):
            yy = y + (0.03 * B if sx > 0 else 0)
            s.rect(min(sx * 0.035 * B, sx * 0.1 * B), yy - 0.009 * B, 0.065 * B, 0.018 * B, EBONY, INK, W_IN)
            s.ellipse(sx * 0.115 * B, yy, 0.024 * B, 0.033 * B, EBONY, INK, W_IN)
    s.poly([(-0.045 * B, nut + 0.005 * B), (0.045 * B, nut + 0.005 * B), (0.04 * B, pb_top),
            (-0.04 * B, pb_top)], BODY, INK, W_IN + 2)
    s.poly([(-0.022 * B, nut - 0.01 * B), (0.022 * B, nut - 0.01 * B), (0.018 * B, pb_top + 0.02 * B),
            (-0.018 * B, pb_top + 0.02 * B)], EBONY, None)
    sr = 0.06 * B
    sy = pb_top - sr * 0.75
    s.circle(0, sy, sr, BODY, INK, W_IN + 2)
    s.path(f"M 0 {num(sy - sr * 0.95)} A {num(sr * 0.7)} {num(sr * 0.7)} 0 1 1 {num(-sr * 0.6)} "
           f"{num(sy + sr * 0.2)} A {num(sr * 0.45)} {num(sr * 0.45)} 0 1 1 {num(sr * 0.15)} {num(sy - sr * 0.2)}",
           "none", INK, W_IN)
    # the bow across the strings between bridge and fingerboard, the hand under its frog
    bow_y = 0.5 * B
    s.add(f'<g transform="translate({num(0.5 * B)} {num(bow_y)}) rotate(186)">')
    s.add(big_bow(640).body)
    s.end()
    underhand_bow_hand(s, 0.47 * B, bow_y - 4)
    return s


@picture("frmMusivero6d3/Image1")
def pic_gamba():
    """Draws frmMusivero6d3/Image1: a viola da gamba upright with its bow held from below."""
    p = Pic("frmMusivero6d3", "Image1", 3375, 5055, "a viola da gamba (gambe) upright: six strings, tied "
            "frets, sloping shoulders, C-holes, its bow held from below")
    s = viola_da_gamba()
    Art.drawn(s.body()).place(p, 20, 30, p.W - 40, p.H - 60, ax=0.5, ay=0.5)
    p.write()


def zither():
    """A concert zither from above, tuning pins at the top: fretboard with five melody strings
    on the left, many accompaniment strings over the sound hole on the right."""
    s = Svg()
    ground(s, 230, 1290, 360, 26)
    # the box: straight on the player's side, a rounded bulge on the far side
    s.path("M 0 40 L 200 30 L 420 60 L 440 200 L 430 700 C 450 800 480 900 500 1080 C 510 1180 440 1240 300 1270 "
           "L 0 1260 Z", WOOD, INK, W_OUT)
    s.path("M 16 60 L 16 1240 L 50 1240 L 50 60 Z", WOOD_L, None)
    # pin blocks top and bottom
    s.rect(10, 60, 420, 120, WOOD_D, INK, W_IN + 1, 8)
    s.rect(10, 1150, 420, 70, WOOD_D, INK, W_IN + 1, 8)
    # sound hole with its ring, under the accompaniment strings
    s.circle(300, 620, 80, EBONY, INK, W_OUT)
    s.circle(300, 620, 96, "none", SPRUCE, 14)
    s.circle(300, 620, 104, "none", INK, 4)
    # fretboard with its frets
    s.rect(40, 200, 130, 940, EBONY, INK, W_IN + 1)
    for k in range(29):
        y = 210 + 1200 * (1 - 2 ** (-k / 12)) * 0.95
        if y > 1130:
            break
        s.line(44, y, 166, y, SILVER, 5)
    # bridges across
    s.rect(30, 196, 400, 14, SPRUCE, INK, 4)
    s.rect(30, 1128, 460, 14, SPRUCE, INK, 4)
    # five melody strings, then the accompaniment strings
    for i in range(5):
        x = 60 + i * 22
        s.line(x, 120, x, 1180, "#dfe6ea", 4)
    for i in range(30):
        x = 196 + i * 8.2
        s.line(x, 120, x + 6, 1180, "#ece8dc", 3)
    # tuning pins in two rows, machine heads for the melody strings
    for i in range(30):
        s.circle(200 + i * 8.2, 96 if i % 2 else 136, 5, SILVER, INK, 2)
    for i in range(5):
        s.circle(60 + i * 22, 100, 9, SILVER, INK, 3)
    return s


def thumb_ring():
    """The ring with a hook that the player wears on the right thumb."""
    s = Svg()
    s.ellipse(0, 0, 60, 36, "none", INK, 30)
    s.ellipse(0, 0, 60, 36, "none", SILVER, 18)
    s.path("M 50 -10 C 110 -20 150 10 170 70 C 176 90 160 96 152 82 C 134 40 100 16 56 14 Z", SILVER, INK,
           W_IN + 2)
    s.path("M -40 -20 C -10 -34 20 -34 40 -24", "none", SILVER_L, 6)
    return s


@picture("frmMusivero6d4/Image1")
def pic_zither():
    """Draws frmMusivero6d4/Image1: a zither from above and, apart, the thumb ring, named."""
    p = Pic("frmMusivero6d4", "Image1", 3375, 5055, "a zither (citer) seen from above: flat box with a "
            "fretboard and five melody strings, many accompaniment strings, and the thumb ring with its hook")
    z = Art.drawn(zither().body())
    z.place(p, 40, 40, p.W - 80, p.H - 330, ax=0.5, ay=0.0)
    ring = Art.drawn(thumb_ring().body())
    rb = ring.place(p, p.W - 420, p.H - 260, 300, 160, ax=0.5, ay=0.5)
    p.text(p.W - 450, p.H - 150, "ring", 58, "end")
    p.leader(p.W - 440, p.H - 168, rb[0] + 30, rb[1] + rb[3] * 0.5, 6)
    p.write()


def screen_pictures(names):
    """Writes the named pictures ("<screen>/<control>"), or every registered one if names is empty;
    stops on an unknown name."""
    for name in names or PICTURES:
        if name not in PICTURES:
            raise SystemExit(f"unknown picture {name}")
        PICTURES[name]()


if __name__ == "__main__":
    main()                          # the logo
    screen_pictures(sys.argv[1:])

