#!/usr/bin/python3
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
TWIPS_PER_PX = 15

BG = "#c0ffc0"
SHADOW = "#a3d9a3"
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
    r = round(v, 1)
    return str(int(r)) if r == int(r) else str(r)


def pts_d(points, closed=True):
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
        extra = (' fill-rule="evenodd"' if evenodd else "") + (f' transform="{tf}"' if tf else "")
        return self.add(f'<path d="{d}"{self._paint(fill, stroke, sw, extra)}/>')

    def poly(self, points, fill="none", stroke=INK, sw=W_OUT, closed=True, **kw):
        return self.path(pts_d(points, closed), fill, stroke, sw, **kw)

    def smooth(self, points, fill="none", stroke=INK, sw=W_OUT, closed=True, k=0.5, **kw):
        return self.path(smooth_d(points, closed, k), fill, stroke, sw, **kw)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=W_IN, cap="round"):
        return self.add(f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
                        f'stroke="{stroke}" stroke-width="{num(sw)}" stroke-linecap="{cap}"/>')

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=W_OUT):
        return self.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{self._paint(fill, stroke, sw)}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=W_OUT, rot=0):
        tf = f' transform="rotate({num(rot)} {num(cx)} {num(cy)})"' if rot else ""
        return self.add(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"'
                        f'{self._paint(fill, stroke, sw, tf)}/>')

    def rect(self, x, y, w, h, fill="none", stroke=INK, sw=W_OUT, r=0):
        rr = f' rx="{num(r)}"' if r else ""
        return self.add(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{rr}'
                        f'{self._paint(fill, stroke, sw)}/>')

    def group(self, tf):
        return self.add(f'<g transform="{tf}">')

    def end(self):
        return self.add("</g>")

    def text(self, x, y, s, size, anchor="middle", fill=INK, rot=0):
        """Bold Liberation Sans; y is the baseline."""
        tf = f' transform="rotate({num(rot)} {num(x)} {num(y)})"' if rot else ""
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        return self.add(f'<text x="{num(x)}" y="{num(y)}" font-family="Liberation Sans" font-weight="bold" '
                        f'font-size="{num(size)}" text-anchor="{anchor}" fill="{fill}"{tf}>{s}</text>')

    def label(self, x, y, s, size, max_w=None, anchor="middle", fill=INK):
        """Text that shrinks to max_w if it would be wider."""
        if max_w and text_width(s, size) > max_w:
            size = size * max_w / text_width(s, size)
        return self.text(x, y, s, size, anchor, fill)

    def leader(self, x1, y1, x2, y2, sw=5):
        """A leader line from a label (x1, y1) to the part it names, ending in a dot."""
        self.line(x1, y1, x2, y2, INK, sw)
        return self.circle(x2, y2, sw * 1.6, INK, None)

    def body(self):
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
        return cls(body, measure(body, box))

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
        return px, py, rw, rh


def art(key, shadow=True):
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


def pic_violin_family():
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
    xs = [215, 475, 830, 1235]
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
    for (a, rh, name, sub), w in zip(arts, widths):
        w *= f
        bx, by, bw, bh = a.place(p, x, top, w, avail_h * rh * f + (avail_h - avail_h * rh * f), ax=0.5, ay=1.0)
        cx = x + w / 2
        p.label(cx, base + label_size * 1.15, name, label_size, max_w=w + gap)
        if sub:
            p.label(cx, base + label_size * 1.15 + (sub_size or label_size * 0.8) * 1.2, sub,
                    sub_size or label_size * 0.8, max_w=w + gap, fill=WOOD_DD)
        x += w + gap
    return p


def pic_world_strings():
    p = Pic("frmMusivero6a2", "Image1", 4455, 2895, "string instruments from other countries: "
            "balalaika (Russia), sitar (India), koto (Japan), names below")
    row_with_names(p, [("balalaika", 0.78, "balalaika", "Rusland"), ("sitar", 1.0, "sitar", "India"),
                       ("koto", 0.96, "koto", "Japan")], 30, p.H - 150, 58, 90)
    p.write()


def pic_free_reeds():
    p = Pic("frmMusivero6b2", "Image1", 4455, 3015, "free-reed instruments: accordion, mouth harmonica "
            "and sheng, names below")
    row_with_names(p, [("accordeon", 0.8, "accordeon", None), ("mondharmonica", 0.32, "mondharmonica", None),
                       ("sheng", 1.0, "sheng", None)], 40, p.H - 110, 58, 70)
    p.write()


def put(p, key, box, name=None, size=58, shadow=True, gap=1.15, ay=1.0, ax=0.5, rot=0):
    """One instrument drawing in box (x, y, w, h), bottom-aligned, its name centred below."""
    x, y, w, h = box
    bx, by, bw, bh = art(key, shadow).place(p, x, y, w, h, ax=ax, ay=ay, rot=rot)
    if name:
        p.label(bx + bw / 2, y + h + size * gap, name, size, max_w=max(w, bw) + 20)
    return bx, by, bw, bh


def pic_world_percussion():
    p = Pic("frmMusivero6c3", "Image1", 4455, 2895, "percussion from around the world: djembe, congas, "
            "claves, castanets, labelled")
    base = p.H - 110
    put(p, "djembe", (50, base - 650, 400, 650), "djembé")
    put(p, "conga", (490, 40, 480, base - 40), "conga's")
    put(p, "claves", (1030, 60, 400, 300), "claves")
    put(p, "castagnetten", (1050, 480, 360, base - 480), "castagnetten")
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


def pic_wood_brass():
    p = Pic("frmMusivero6b", "Image1", 3255, 2895, "woodwind and brass side by side: a clarinet and a flute, "
            "a trumpet and a horn, with their group names")
    (lx, ly, lw, lh), (rx, ry, rw, rh) = two_panels(p, "#f8e2b8", "#fdf0a8")
    cap = p.H - 70
    art("dwarsfluit", False).place(p, lx + 20, ly + 90, lw - 40, 600, rot=-62, ax=0.5, ay=0.5)
    art("klarinet").place(p, lx + 40, ly + 40, lw - 80, cap - 90 - ly - 40, ax=0.5)
    art("hoorn").place(p, rx + 60, ry + 320, rw - 120, cap - 90 - ry - 320)
    art("trompet", False).place(p, rx + 20, ry + 60, rw - 40, 260, rot=-12, ax=0.5, ay=0.5)
    p.label(lx + lw / 2, cap, "houtblazers", 60, max_w=lw - 30)
    p.label(rx + rw / 2, cap, "koperblazers", 60, max_w=rw - 30)
    p.write()


def pic_pitched():
    p = Pic("frmMusivero6c", "Image1", 4455, 2895, "pitched percussion (timpani, xylophone) and unpitched "
            "percussion (snare drum, cymbals), with their group names")
    (lx, ly, lw, lh), (rx, ry, rw, rh) = two_panels(p, "#fdf0a8", "#fbd6d0")
    cap = p.H - 70
    base = cap - 85
    put(p, "pauk", (lx + 25, base - 420, 360, 420))
    put(p, "xylofoon", (lx + 370, base - 560, 330, 560))
    put(p, "kleinetrom", (rx + 30, base - 560, 330, 560))
    put(p, "bekkens", (rx + 380, base - 520, 300, 520))
    # notes you can sing along with over the pitched ones
    eighth(p, lx + 120, ly + 150, 0.9, RED, -10)
    beamed(p, lx + 240, ly + 200, 0.8, BLUE, 6)
    eighth(p, lx + 520, ly + 130, 0.85, GREEN, 12)
    p.label(lx + lw / 2, cap, "stemhebbend", 60, max_w=lw - 30)
    p.label(rx + rw / 2, cap, "niet-stemhebbend", 60, max_w=rw - 30)
    p.write()


def pic_skin_or_self():
    p = Pic("frmMusivero6c2", "Image1", 4455, 2895, "membranophone and idiophone: on a drum the skin "
            "vibrates, cymbals and a woodblock vibrate themselves")
    (lx, ly, lw, lh), (rx, ry, rw, rh) = two_panels(p, "#f8e2b8", "#fdf0a8")
    p.label(lx + lw / 2, ly + 75, "membranofoon", 56, max_w=lw - 40)
    p.label(rx + rw / 2, ry + 75, "idiofoon", 56, max_w=rw - 40)
    base = p.H - 150
    bx, by, bw, bh = put(p, "grotetrom", (lx + 150, ly + 120, 420, base - ly - 120))
    # the skin faces us: ripples on it and the word "vel"
    skin_cx, skin_cy = bx + bw * 0.36, by + bh * 0.35
    for r in (40, 80):
        p.poly(arc_pts(skin_cx, skin_cy, r * 0.75, r, 120, 240, 10), "none", WOOD_D, 6, closed=False)
        p.poly(arc_pts(skin_cx, skin_cy, r * 0.75, r, -60, 60, 10), "none", WOOD_D, 6, closed=False)
    p.text(lx + 70, by + 110, "vel", 60, "start")
    p.leader(lx + 110, by + 125, skin_cx - 20, skin_cy - 30)
    p.label(lx + lw / 2, p.H - 70, "het vel trilt", 52, max_w=lw - 40)
    cx0 = rx + 40
    cb = put(p, "bekkens", (cx0, ry + 130, 300, base - 280 - ry - 130 + 200))
    wb = put(p, "woodblock", (rx + 330, base - 200, 370, 200))
    shake_lines(p, cb[0] + cb[2] * 0.5, cb[1] + cb[3] * 0.45, cb[2] * 0.62, 1, 3, 26, 30, 7)
    shake_lines(p, cb[0] + cb[2] * 0.5, cb[1] + cb[3] * 0.45, cb[2] * 0.62, -1, 3, 26, 30, 7)
    shake_lines(p, wb[0] + wb[2] * 0.45, wb[1] + wb[3] * 0.4, wb[2] * 0.3, 1, 2, 24, 24, 7)
    p.label(rx + rw / 2, p.H - 70, "het instrument zelf trilt", 52, max_w=rw - 40)
    p.write()

# ---------------------------------------------------------------------------------------
# the list of pictures

PICTURES = {
    "frmMusivero6a/Image1": pic_violin_family,
    "frmMusivero6a2/Image1": pic_world_strings,
    "frmMusivero6b2/Image1": pic_free_reeds,
    "frmMusivero6c3/Image1": pic_world_percussion,
    "frmMusivero6b/Image1": pic_wood_brass,
    "frmMusivero6c/Image1": pic_pitched,
    "frmMusivero6c2/Image1": pic_skin_or_self,
}


def screen_pictures(names):
    for name in names or PICTURES:
        if name not in PICTURES:
            raise SystemExit(f"unknown picture {name}")
        PICTURES[name]()


if __name__ == "__main__":
    main()                          # the logo
    screen_pictures(sys.argv[1:])

