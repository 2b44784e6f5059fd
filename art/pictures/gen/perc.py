#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the percussion drawings art/pictures/instruments/<key>.svg.

Each instrument is a function returning (width, height, elements). The long
side of every viewBox is about 1000 units and its shape matches the gallery
rectangle the picture is stretched into, so nothing gets squashed there.
Repeated parts (bars, tubes, lugs, jingles, keys, stave lines) are computed.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "..", "instruments")

INK = "#3b2a1a"
WOOD, WOOD_LIGHT, WOOD_DARK, WOOD_DEEP = "#c8782e", "#e0a050", "#9a5424", "#6e3a16"
BRASS, BRASS_LIGHT, BRASS_SHADE = "#f2c230", "#fbe38a", "#c9951a"
SILVER, SILVER_LIGHT, SILVER_SHADE = "#d4dbe0", "#f2f5f7", "#9aa6b0"
COPPER, COPPER_LIGHT, COPPER_SHADE = "#d4793a", "#f2a66a", "#9a5424"
EBONY, IVORY, SKIN = "#2b2623", "#fff6df", "#f6e8c8"
RED, RED_LIGHT, BLUE, BLUE_LIGHT, GREEN = "#d9473b", "#ee7c6f", "#3f7fcf", "#7fb0e8", "#4f9f4f"
SHADOW = "#a3d9a3"


# --- tiny SVG writer ---------------------------------------------------------------------

def num(v):
    """A number for SVG text: floats rounded to one decimal, without a trailing .0."""
    if isinstance(v, float):
        v = round(v, 1)
        if v == int(v):
            v = int(v)
    return str(v)


def attrs(a):
    """SVG attributes from a dict, leaving out None values; a trailing _ is dropped and _ becomes -
    (stroke_width -> stroke-width)."""
    out = []
    for k, v in a.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{num(v)}"')
    return " ".join(out)


def paint(fill, stroke, sw):
    """Fill and stroke attributes; no stroke width when stroke is "none"."""
    a = {"fill": fill, "stroke": stroke}
    if stroke != "none":
        a["stroke_width"] = sw
    return a


def path(d, fill="none", stroke=INK, sw=10, **kw):
    """A <path> element from path data d; extra keyword arguments become attributes."""
    return f'<path d="{d}" {attrs({**paint(fill, stroke, sw), **kw})}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=10, **kw):
    """An <ellipse> element; extra keyword arguments become attributes."""
    return f'<ellipse {attrs(dict(cx=cx, cy=cy, rx=rx, ry=ry, **paint(fill, stroke, sw), **kw))}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=10, **kw):
    """A <circle> element; extra keyword arguments become attributes."""
    return f'<circle {attrs(dict(cx=cx, cy=cy, r=r, **paint(fill, stroke, sw), **kw))}/>'


def rect(x, y, w, h, fill, stroke=INK, sw=10, rx=None, **kw):
    """A <rect> element; rx rounds the corners."""
    return f'<rect {attrs(dict(x=x, y=y, width=w, height=h, rx=rx, **paint(fill, stroke, sw), **kw))}/>'


def pts(points):
    """Points as the text of an SVG points attribute."""
    return " ".join(f"{num(float(x))},{num(float(y))}" for x, y in points)


def polygon(points, fill, stroke=INK, sw=10, **kw):
    """A closed <polygon> element."""
    return f'<polygon points="{pts(points)}" {attrs({**paint(fill, stroke, sw), **kw})}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=6, cap="round"):
    """A <line> element; cap is the SVG line cap."""
    return (f'<line {attrs(dict(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw))} '
            f'stroke-linecap="{cap}"/>')


def polyline(points, stroke=INK, sw=6, cap="round"):
    """An open <polyline> element with round joins."""
    return (f'<polyline points="{pts(points)}" fill="none" stroke="{stroke}" stroke-width="{num(sw)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"/>')


def group(items, transform=None):
    """A <g> around the elements items, with an optional transform."""
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>" + "".join(items) + "</g>"


def rod(x1, y1, x2, y2, width, fill, cap="round"):
    """A stick or tube seen from the side: a dark line with a narrower coloured one on top."""
    return [line(x1, y1, x2, y2, INK, width, cap), line(x1, y1, x2, y2, fill, inner(width), cap)]


def inner(width):
    """The width of a rod's coloured core inside its dark outline of the given width."""
    # thin rods get a thinner outline so some colour is left
    return width - (20 if width >= 34 else 10)


def rod_path(d, width, fill):
    """A rod along path data d: a dark stroke width wide with a coloured stroke of inner(width) on
    top."""
    return [path(d, "none", INK, width, stroke_linecap="round", stroke_linejoin="round"),
            path(d, "none", fill, inner(width), stroke_linecap="round", stroke_linejoin="round")]


def shadow(cx, cy, rx, ry):
    """A flat ground-shadow ellipse (SHADOW, unstroked) for an instrument to stand on."""
    return ellipse(cx, cy, rx, ry, SHADOW, "none")


def cylinder(cx, ytop, ybot, rx, ry, fill, rxb=None):
    """Side of an upright cylinder (or cone when rxb differs) seen a little from above."""
    rxb = rx if rxb is None else rxb
    ryb = ry * rxb / rx
    return path(f"M {num(cx - rx)} {num(ytop)} L {num(cx - rxb)} {num(ybot)} "
                f"A {num(rxb)} {num(ryb)} 0 0 0 {num(cx + rxb)} {num(ybot)} "
                f"L {num(cx + rx)} {num(ytop)} Z", fill, stroke_linejoin="round")


def band(cx, y1, y2, rx, ry, fill, stroke=INK, sw=10):
    """A ring around an upright cylinder between heights y1 and y2 (front half only)."""
    return path(f"M {num(cx - rx)} {num(y1)} A {num(rx)} {num(ry)} 0 0 0 {num(cx + rx)} {num(y1)} "
                f"L {num(cx + rx)} {num(y2)} A {num(rx)} {num(ry)} 0 0 1 {num(cx - rx)} {num(y2)} Z",
                fill, stroke, sw, stroke_linejoin="round")


def front_arc(cx, cy, rx, ry, colour=INK, sw=6):
    """The front (lower) half of an ellipse as a line, for rims and seams."""
    return path(f"M {num(cx - rx)} {num(cy)} A {num(rx)} {num(ry)} 0 0 0 {num(cx + rx)} {num(cy)}",
                "none", colour, sw)


def on_ellipse(cx, cy, rx, ry, deg):
    """The point at deg degrees on the ellipse around (cx, cy); y is down, so angles run clockwise
    on screen."""
    t = math.radians(deg)
    return cx + rx * math.cos(t), cy + ry * math.sin(t)


# --- the instruments ---------------------------------------------------------------------

def bekkens():
    """A pair of crash cymbals as a player holds them just before the crash: upright, one in each
    hand by its leather strap, their inner faces opened towards us like a book."""
    w, h = 690, 1000
    out = [shadow(345, 962, 270, 26)]
    SKIN_HAND, SKIN_SHADE = "#f1c49c", "#d9a47a"

    def cymbal(cx, cy, side):
        """side -1: the left hand's cymbal (strap to the left), +1: the right one."""
        rx, ry = 84, 290
        g = []
        # strap from the bell (behind the plate) out to the hand
        g += rod_path(f"M {side * 20} -28 C {side * 70} -40 {side * 110} -30 {side * 135} -14", 30, WOOD_DEEP)
        g += rod_path(f"M {side * 20} 28 C {side * 70} 40 {side * 110} 30 {side * 135} 14", 30, WOOD_DEEP)
        # the plate's edge, then its inner face with lathe rings and the hollow of the bell
        g.append(ellipse(side * 12, 0, rx, ry, BRASS_SHADE))
        g.append(ellipse(0, 0, rx, ry, BRASS))
        for f in (0.8, 0.6, 0.42):
            g.append(ellipse(0, 0, rx * f, ry * f, "none", BRASS_SHADE, 4))
        g.append(path(f"M {-side * rx * 0.62} {-ry * 0.62} A {rx * 0.86} {ry * 0.86} 0 0 {1 if side < 0 else 0} "
                      f"{-side * rx * 0.12} {-ry * 0.84} L {-side * rx * 0.1} {-ry * 0.7} "
                      f"A {rx * 0.72} {ry * 0.72} 0 0 {0 if side < 0 else 1} {-side * rx * 0.52} {-ry * 0.52} Z",
                      BRASS_LIGHT, "none"))
        g.append(ellipse(0, 0, rx * 0.27, ry * 0.27, BRASS_SHADE))
        g.append(ellipse(side * 4, 0, rx * 0.15, ry * 0.15, "#a87a12", "none"))
        g.append(ellipse(0, 0, 9, 20, WOOD_DEEP, INK, 5))                 # the strap's knot
        # the hand round the strap: fist, knuckles towards the plate, thumb on top
        fx = side * 160
        g.append(rect(fx - 40, -58, 80, 116, SKIN_HAND, INK, 8, rx=32))
        for y in (-30, 0, 30):
            g.append(line(fx - side * 44, y, fx - side * 8, y, SKIN_SHADE, 6))
        g.append(path(f"M {fx - side * 40} -58 C {fx - side * 30} -84 {fx + side * 26} -80 {fx + side * 30} -52",
                      SKIN_HAND, INK, 8))
        g.append(rect(fx + side * 30 - 26, -40, 52, 80, SKIN_HAND, INK, 8, rx=12))    # wrist
        return group(g, f"translate({cx} {cy}) rotate({side * -5})")

    out.append(cymbal(240, 490, -1))
    out.append(cymbal(450, 490, 1))
    return w, h, out


def bongo():
    """Two small drums fixed together by a wooden block, the small one on the left."""
    w, h = 1000, 477
    out = [shadow(505, 445, 470, 26)]
    out.append(rect(410, 190, 180, 90, WOOD_DARK, rx=12))
    out.append(line(420, 236, 580, 236, WOOD_DEEP, 5))

    def drum(cx, ytop, ybot, rx, ry, rxb):
        g = [cylinder(cx, ytop, ybot, rx, ry, WOOD, rxb)]
        # light streak and a painted band
        g.append(polygon([(cx - rx + 40, ytop + 40), (cx - rx + 78, ytop + 48),
                          (cx - rxb + 66, ybot - 12), (cx - rxb + 32, ybot - 16)], WOOD_LIGHT, "none"))
        yb = ybot - 70
        rb = rx + (rxb - rx) * (yb - ytop) / (ybot - ytop)
        g.append(band(cx, yb, yb + 26, rb, ry * rb / rx, WOOD_DEEP))
        # metal hoop and head
        g.append(cylinder(cx, ytop, ytop + 28, rx + 12, ry + 4, SILVER))
        g.append(ellipse(cx, ytop, rx + 12, ry + 4, SILVER))
        g.append(ellipse(cx, ytop, rx - 6, ry - 8, SKIN, INK, 6))
        g.append(path(f"M {cx - rx * 0.6} {ytop - ry * 0.25} A {rx * 0.7} {ry * 0.55} 0 0 1 {cx + rx * 0.1} "
                      f"{ytop - ry * 0.6}", "none", IVORY, 12, stroke_linecap="round"))
        # tuning lugs: rods from the hoop down to brackets on the shell
        for deg in (150, 118, 90, 62, 30):
            x, y = on_ellipse(cx, ytop + 28, rx + 6, ry + 4, deg)
            xs = cx + (x - cx) * 0.97
            g += rod(x, y - 4, xs, y + 86, 20, SILVER, "butt")
            g.append(rect(xs - 14, y + 78, 28, 34, SILVER, INK, 6, rx=6))
        return g

    out += drum(250, 120, 400, 185, 52, 160)
    out += drum(740, 100, 405, 215, 60, 188)
    return w, h, out


def woodblock():
    """An orchestral wood block with its slit, and a stick to strike it."""
    w, h = 1000, 471
    out = [shadow(430, 420, 400, 26)]
    x0, x1, y0, y1, dx, dy = 60, 700, 170, 390, 110, 90
    out.append(polygon([(x0, y0), (x1, y0), (x1 + dx, y0 - dy), (x0 + dx, y0 - dy)], WOOD_LIGHT,
                       stroke_linejoin="round"))
    out.append(polygon([(x1, y0), (x1 + dx, y0 - dy), (x1 + dx, y1 - dy), (x1, y1)], WOOD_DARK,
                       stroke_linejoin="round"))
    out.append(rect(x0, y0, x1 - x0, y1 - y0, WOOD, stroke_linejoin="round"))
    # grain on the front and the top
    for y, a, b in ((310, 110, 420), (345, 300, 650), (275, 480, 680)):
        out.append(path(f"M {a} {y} C {a + 80} {y - 12} {b - 80} {y + 12} {b} {y}", "none", WOOD_DARK, 4))
    out.append(line(x0 + 60, y0 - 30, x1 - 40, y0 - 30, WOOD, 4))
    # the deep slit and its shadowed lip
    out.append(rect(x0 + 45, y0 + 42, x1 - x0 - 90, 34, EBONY, rx=6))
    out.append(rect(x0 + 45, y0 + 76, x1 - x0 - 90, 16, WOOD_DARK, "none"))
    # the slit ends show on the side face as a dark notch
    out.append(polygon([(x1, y0 + 42), (x1 + 40, y0 + 8), (x1 + 40, y0 + 40), (x1, y0 + 76)], EBONY, INK, 6))
    # drumstick lying in front, tapering to its tip on the right
    out.append(polygon([(520, 432), (530, 462), (905, 336), (897, 318)], WOOD_LIGHT, stroke_linejoin="round"))
    out.append(line(540, 438, 880, 326, IVORY, 5))
    out.append(ellipse(918, 320, 30, 20, WOOD_LIGHT, transform="rotate(-18 918 320)"))
    return w, h, out


def xylofoon():
    """Concert xylophone seen from the front and a little above, everything in one oblique view:
    the bars lie flat on the frame (top face and front edge), the sharps a step higher behind the
    naturals, resonator tubes hanging below, legs on wheels, two mallets lying on the bars."""
    w, h = 885, 1000
    kx, kz = 0.24, 0.5                       # depth runs up and a little to the right
    base, floor = 0.0, 360.0                 # bar level and floor (world height, downwards)

    def P(X, Z, Y=0.0):
        return X + kx * Z, Y - kz * Z

    def quad(X0, X1, Z0, Z1, Y, fill, sw=6):
        return polygon([P(X0, Z0, Y), P(X1, Z0, Y), P(X1, Z1, Y), P(X0, Z1, Y)], fill, INK, sw)

    def face(X0, X1, Z, Y0, Y1, fill, sw=6):
        return polygon([P(X0, Z, Y0), P(X1, Z, Y0), P(X1, Z, Y1), P(X0, Z, Y1)], fill, INK, sw)

    n = 15
    naturals = "CDEFGABCDEFGABC"
    x_left, pitch = 0.0, 46.0
    bw, t = pitch - 7, 13                    # bar width, bar thickness

    def L(i):                                # bars get shorter towards the top notes
        return 300 - 140 * i / (n - 1)

    def cx(i):
        return x_left + pitch * (i + 0.5)

    sharps = [i for i in range(n - 1) if naturals[i] in "CDFGA"]
    s_gap, s_rise = 22, -18                  # the sharps row: behind the naturals and higher
    z_back = [L(i) + s_gap + 0.82 * L(i + 0.5) for i in (0, n - 1)]
    x0, x1 = x_left - 26, x_left + n * pitch + 26
    out = []
    items = []
    # floor shadow under the whole frame
    sx0, sy0 = P(x0, 0, floor)
    sx1, sy1 = P(x1, z_back[1], floor)
    items.append(shadow((sx0 + sx1) / 2 - 10, (sy0 + sy1) / 2, (sx1 - sx0) / 2 + 40, (sy0 - sy1) / 2 + 30))
    # back legs with wheels, and the back rail between them
    for X, zb in ((x0 + 14, z_back[0]), (x1 - 14, z_back[1])):
        items.append(face(X - 14, X + 14, zb, base + 30, floor - 20, WOOD_DEEP))
        wx, wy = P(X, zb, floor)
        items.append(circle(wx, wy - 8, 20, EBONY, INK, 6))
    items.append(polygon([P(x0, z_back[0], base + 30), P(x1, z_back[1], base + 30),
                          P(x1, z_back[1], base + 58), P(x0, z_back[0], base + 58)], WOOD_DEEP, INK, 6))
    # resonator tubes hanging under the naturals (those of the sharps hide behind them)
    for i in range(n):
        X, Z, length = cx(i), 0.5 * L(i), 250 - 160 * i / (n - 1)
        ax, ay = P(X, Z, base + 40)
        items.append(rect(ax - 13, ay, 26, length, SILVER, INK, 5))
        items.append(line(ax - 6, ay + 10, ax - 6, ay + length - 10, SILVER_LIGHT, 5, "butt"))
        items.append(ellipse(ax, ay + length, 13, 5, SILVER_SHADE, INK, 4))
    # side rails at both ends, from the front beam to the back rail
    for X, zb in ((x0, z_back[0]), (x1 - 20, z_back[1])):
        items.append(quad(X, X + 20, 0, zb, base + 30, WOOD_DARK))
    # the sharps, then the naturals in front of them: flat bars with their front edge showing
    for i in sharps:
        X, z0 = cx(i) + pitch / 2, L(i + 0.5) + s_gap
        ln = 0.82 * L(i + 0.5)
        items.append(face(X - bw / 2, X + bw / 2, z0, s_rise, s_rise + t, WOOD_DEEP, 5))
        items.append(quad(X - bw / 2, X + bw / 2, z0, z0 + ln, s_rise, WOOD_DARK, 5))
        items.append(polygon([P(X - bw / 2 + 6, z0 + 12, s_rise), P(X - bw / 2 + 12, z0 + 12, s_rise),
                              P(X - bw / 2 + 12, z0 + ln - 12, s_rise), P(X - bw / 2 + 6, z0 + ln - 12, s_rise)],
                             WOOD, "none"))
    items.append(face(x0, x1, 0, base + 18, base + 56, WOOD_DEEP))          # front beam
    for i in range(n):
        X = cx(i)
        items.append(face(X - bw / 2, X + bw / 2, 0, base, base + t, WOOD_DARK, 5))
        items.append(quad(X - bw / 2, X + bw / 2, 0, L(i), base, WOOD, 5))
        items.append(polygon([P(X - bw / 2 + 6, 14, base), P(X - bw / 2 + 13, 14, base),
                              P(X - bw / 2 + 13, L(i) - 14, base), P(X - bw / 2 + 6, L(i) - 14, base)],
                             WOOD_LIGHT, "none"))
        for z in (0.22 * L(i), 0.78 * L(i)):                     # the cord over the nodes
            px, py = P(X, z, base)
            items.append(ellipse(px, py, bw / 2 - 3, 3, WOOD_DEEP, "none"))
    # front legs with a stretcher and wheels
    for X in (x0 + 14, x1 - 14):
        items.append(face(X - 15, X + 15, 0, base + 56, floor - 20, WOOD_DEEP))
        wx, wy = P(X, 0, floor)
        items.append(circle(wx, wy - 8, 22, EBONY, INK, 6))
        items.append(circle(wx, wy - 8, 7, SILVER, INK, 4))
    items.append(face(x0 + 14, x1 - 14, 0, floor - 70, floor - 46, WOOD_DEEP))
    # two mallets lying on the bars
    for (Xa, Za, Xb, Zb) in ((150, 20, 330, 250), (360, 10, 560, 210)):
        (ax, ay), (bx, by) = P(Xa, Za, -14), P(Xb, Zb, -14)
        items += rod(ax, ay, bx, by, 18, WOOD_LIGHT)
        items.append(circle(bx, by, 26, RED))
        items.append(circle(bx - 8, by - 8, 8, RED_LIGHT, "none"))
    # fit the drawing into the gallery rectangle's shape, centred
    xs0, ys0 = P(x0, 0, 0)[0] - 30, P(x0, z_back[0] + 20, s_rise)[1] - 30
    xs1, ys1 = P(x1, z_back[1], 0)[0] + 30, P(x1, 0, floor)[1] + 40
    k = min(w / (xs1 - xs0), h / (ys1 - ys0))
    tx = (w - k * (xs1 - xs0)) / 2 - k * xs0
    ty = (h - k * (ys1 - ys0)) / 2 - k * ys0
    out.append(group(items, f"translate({num(round(tx, 1))} {num(round(ty, 1))}) scale({k:.4f})"))
    return w, h, out


def gong():
    """A tam-tam, the orchestra's flat gong, hanging by cords in a wooden frame, with its soft
    beater: a flat hammered face with a turned-over rim and no boss in the middle."""
    w, h = 809, 1000
    out = [shadow(405, 955, 380, 24)]
    # frame: posts, feet, top beam with up-turned ends
    for x in (50, 709):
        out.append(rect(x, 70, 50, 850, WOOD_DARK))
        out.append(rect(x - 45, 905, 140, 40, WOOD_DEEP, rx=14))
        out.append(line(x + 16, 110, x + 16, 880, WOOD, 6, "butt"))
    out.append(path("M 10 40 C 40 70 90 78 150 78 L 659 78 C 719 78 769 70 799 40 L 790 120 "
                    "C 760 122 720 124 680 124 L 129 124 C 89 124 49 122 19 120 Z", WOOD_DARK,
                    stroke_linejoin="round"))
    out.append(line(150, 98, 659, 98, WOOD, 6))
    # cords
    cx, cy, r = 405, 480, 290
    for deg in (-118, -62):
        x, y = on_ellipse(cx, cy, r - 18, r - 18, deg)
        tx = 250 if x < cx else 560
        out += rod(x, y, tx, 122, 22, RED)
    # the tam-tam: turned-over rim, a flat face with the lathe's fine rings, no boss
    out.append(circle(cx, cy, r, BRASS_SHADE))
    out.append(circle(cx, cy, r - 22, BRASS, INK, 6))
    out.append(path(f"M {cx - 220} {cy - 40} A 230 230 0 0 1 {cx - 40} {cy - 220} L {cx - 30} {cy - 180} "
                    f"A 190 190 0 0 0 {cx - 180} {cy - 30} Z", BRASS_LIGHT, "none"))
    for rr in (225, 185, 145, 105, 65):
        out.append(circle(cx, cy, rr, "none", BRASS_SHADE, 3))
    out.append(circle(cx, cy, 25, "none", BRASS_SHADE, 3))
    # beater lying on the floor between the feet
    out += rod(170, 946, 520, 926, 30, WOOD_LIGHT)
    out.append(ellipse(572, 928, 62, 56, RED))
    out.append(ellipse(554, 910, 22, 16, RED_LIGHT, "none"))
    return w, h, out


def grotetrom():
    """Bass drum on its side in a stand, seen at an angle, with its soft beater."""
    w, h = 705, 1000
    out = [shadow(360, 958, 330, 26)]
    cx, cy, rx, ry, depth = 250, 380, 212, 320, 195
    bx = cx + depth
    # stand: two splayed legs with wheels and a cradle
    out += rod(190, 640, 110, 915, 36, SILVER_SHADE)
    out += rod(480, 640, 560, 915, 36, SILVER_SHADE)
    out += rod(140, 830, 530, 830, 30, SILVER_SHADE)
    for x in (110, 560):
        out.append(circle(x, 928, 26, EBONY))
    # shell with the far hoop
    out.append(path(f"M {cx} {cy - ry} L {bx} {cy - ry} A {rx} {ry} 0 0 1 {bx} {cy + ry} L {cx} {cy + ry} Z",
                    RED, stroke_linejoin="round"))
    out.append(path(f"M {cx + 20} {cy - ry + 30} L {bx - 20} {cy - ry + 30} L {bx} {cy - ry + 58} "
                    f"L {cx + 40} {cy - ry + 58} Z", RED_LIGHT, "none"))
    hx1, hy1 = on_ellipse(bx, cy, rx, ry, -92)
    hx2, hy2 = on_ellipse(bx, cy, rx, ry, 92)
    hoop = f"M {num(hx1)} {num(hy1)} A {rx} {ry} 0 0 1 {num(hx2)} {num(hy2)}"
    out.append(path(hoop, "none", INK, 44, stroke_linecap="round"))
    out.append(path(hoop, "none", WOOD_DARK, 24, stroke_linecap="round"))
    # tension rods across the shell with claws on both hoops
    for deg in (-62, -34, -8, 18, 44, 68):
        x, y = on_ellipse(cx, cy, rx - 4, ry - 4, deg)
        out += rod(x, y, x + depth, y, 16, SILVER)
        for xx in (x + 8, x + depth - 8):
            out.append(rect(xx - 13, y - 14, 26, 28, SILVER, INK, 5, rx=5))
    # near hoop and head
    out.append(ellipse(cx, cy, rx, ry, WOOD_DARK))
    out.append(ellipse(cx, cy, rx - 24, ry - 26, SKIN, INK, 6))
    out.append(path(f"M {cx - 140} {cy - 120} A 170 260 0 0 1 {cx - 20} {cy - 270}", "none", IVORY, 16,
                    stroke_linecap="round"))
    # beater with a woolly head, leaning against the drum
    out += rod(660, 950, 610, 600, 28, WOOD_LIGHT)
    out.append(circle(606, 568, 62, IVORY))
    out.append(circle(590, 550, 18, "#ffffff", "none"))
    return w, h, out


def kleinetrom():
    """Snare drum on its stand, with two sticks; the snare wires show under the drum."""
    w, h = 579, 1000
    out = [shadow(290, 962, 260, 22)]
    cx, top, bot, rx, ry = 290, 380, 530, 248, 78
    # stand: tripod legs and post
    out += rod(290, 620, 60, 935, 28, SILVER_SHADE)
    out += rod(290, 620, 520, 935, 28, SILVER_SHADE)
    out += rod(290, 620, 300, 880, 24, SILVER_SHADE)
    out += rod(290, 540, 290, 760, 34, SILVER)
    out.append(rect(270, 740, 40, 40, EBONY, rx=6))
    # snare wires across the bottom head, peeking out under the drum, with their end plates
    wy = bot + ry - 10
    out.append(rect(cx - 160, wy, 320, 42, SILVER, INK, 6, rx=4))
    for i in range(1, 32):
        x = cx - 160 + i * 10
        out.append(line(x, wy + 4, x, wy + 38, SILVER_SHADE, 3, "butt"))
    for x in (cx - 186, cx + 160):
        out.append(rect(x, wy + 4, 26, 40, SILVER, INK, 5, rx=4))
    # basket arms holding the drum
    for x in (120, 460):
        out += rod(x, bot + 40, 290, 600, 18, SILVER)
    # shell and hoops
    out.append(cylinder(cx, top, bot, rx, ry, BLUE))
    out.append(polygon([(cx - rx + 30, top + 60), (cx - rx + 60, top + 66), (cx - rx + 60, bot + 40),
                        (cx - rx + 30, bot + 30)], BLUE_LIGHT, "none"))
    out.append(band(cx, bot - 16, bot + 14, rx + 8, ry + 2, SILVER))
    # lugs with tension rods to both hoops
    for deg in (160, 128, 90, 52, 20):
        x, y = on_ellipse(cx, top, rx + 2, ry, deg)
        yb = on_ellipse(cx, bot, rx + 2, ry, deg)[1]
        mid = (y + yb) / 2
        out.append(line(x, y + 10, x, yb - 10, INK, 6))
        out.append(rect(x - 13, mid - 26, 26, 52, SILVER, INK, 6, rx=10))
    # throw-off lever for the snares
    x, y = on_ellipse(cx, (top + bot) / 2, rx, ry, 70)
    out.append(rect(x + 24, y - 34, 34, 70, SILVER, INK, 6, rx=6))
    out.append(line(x + 41, y - 28, x + 62, y - 70, INK, 12))
    out.append(line(x + 41, bot + 20, x + 41, bot + ry + 10, INK, 6))
    out.append(cylinder(cx, top - 14, top + 16, rx + 8, ry + 2, SILVER))
    out.append(ellipse(cx, top - 14, rx + 8, ry + 2, SILVER))
    out.append(ellipse(cx, top - 14, rx - 8, ry - 8, IVORY, INK, 6))
    out.append(path(f"M {cx - 170} {top - 30} A 200 60 0 0 1 {cx - 10} {top - 76}", "none", "#ffffff", 12,
                    stroke_linecap="round"))
    # two sticks crossed above the drum
    for x1, y1, x2, y2 in ((70, 330, 470, 50), (510, 330, 110, 50)):
        out += rod(x1, y1, x2, y2, 28, WOOD_LIGHT)
        out.append(ellipse(x2, y2, 22, 16, WOOD_LIGHT,
                           transform=f"rotate({num(math.degrees(math.atan2(y2 - y1, x2 - x1)))} {x2} {y2})"))
    return w, h, out


def pauk():
    """Timpani: copper kettle with tuning handles, base with pedal, two felt mallets."""
    w, h = 1000, 910
    out = [shadow(500, 872, 430, 28)]
    cx, cy, rx, ry = 500, 250, 400, 105
    # legs and wheels
    for x1, x2 in ((330, 250), (670, 750)):
        out += rod(x1, 620, x2, 830, 40, SILVER_SHADE)
        out.append(circle(x2, 848, 28, EBONY))
    # kettle
    kettle = (f"M {cx - rx} {cy + 10} C {cx - rx} {cy + 240} {cx - 230} {cy + 430} {cx} {cy + 440} "
              f"C {cx + 230} {cy + 430} {cx + rx} {cy + 240} {cx + rx} {cy + 10} Z")
    out.append(path(kettle, COPPER, stroke_linejoin="round"))
    out.append(path(f"M {cx - rx + 40} {cy + 70} C {cx - rx + 40} {cy + 230} {cx - 250} {cy + 360} "
                    f"{cx - 150} {cy + 400} C {cx - 260} {cy + 300} {cx - rx + 90} {cy + 200} "
                    f"{cx - rx + 80} {cy + 90} Z", COPPER_LIGHT, "none"))
    out.append(path(f"M {cx + rx - 30} {cy + 90} C {cx + rx - 40} {cy + 250} {cx + 260} {cy + 370} "
                    f"{cx + 120} {cy + 420} C {cx + 230} {cy + 390} {cx + rx} {cy + 250} {cx + rx - 5} "
                    f"{cy + 90} Z", COPPER_SHADE, "none"))
    # base ring, pedal
    out.append(cylinder(cx, 650, 680, 200, 40, SILVER))
    out.append(ellipse(cx, 650, 200, 40, SILVER_SHADE))
    out.append(path(kettle, "none", INK, 10))
    out += rod(cx, 690, cx, 790, 40, SILVER_SHADE)
    out.append(polygon([(cx - 70, 790), (cx + 70, 790), (cx + 95, 870), (cx - 95, 870)], EBONY,
                       stroke_linejoin="round"))
    for y in (815, 840):
        out.append(line(cx - 70, y, cx + 70, y, SILVER_SHADE, 5))
    # tuning handles around the rim
    handles = []
    for deg in (172, 145, 118, 90, 62, 35, 8):
        x, y = on_ellipse(cx, cy + 16, rx + 8, ry + 4, deg)
        xk = cx + (x - cx) * 0.93
        yk = y + 130 - 40 * abs(math.cos(math.radians(deg)))
        out += rod(x, y, xk, yk, 18, SILVER, "butt")
        out.append(rect(xk - 15, yk - 10, 30, 40, SILVER, INK, 6, rx=6))
        handles.append((x, y))
    # counter hoop and head
    out.append(cylinder(cx, cy, cy + 26, rx + 12, ry + 4, SILVER))
    out.append(ellipse(cx, cy, rx + 12, ry + 4, SILVER))
    out.append(ellipse(cx, cy, rx - 8, ry - 10, SKIN, INK, 6))
    out.append(path(f"M {cx - 300} {cy - 40} A 330 85 0 0 1 {cx - 60} {cy - 86}", "none", IVORY, 14,
                    stroke_linecap="round"))
    for x, y in handles:
        out += rod(x, y - 40, x, y + 6, 16, SILVER, "butt")
        out += rod(x - 22, y - 42, x + 22, y - 42, 18, SILVER)
    # felt mallets resting on the head
    for x1, y1, x2, y2 in ((520, 290, 910, 110), (440, 270, 840, 60)):
        out += rod(x1, y1, x2, y2, 20, WOOD_LIGHT)
        out.append(ellipse(x1, y1, 44, 36, "#a88c6c"))
        out.append(ellipse(x1 - 12, y1 - 10, 14, 10, "#c8b090", "none"))
    return w, h, out


def tamboerijn():
    """Tambourine: skin on a wooden hoop with pairs of jingles in slots."""
    w, h = 1000, 646
    out = [shadow(500, 580, 450, 34)]
    cx, top, depth, rx, ry = 500, 222, 140, 455, 196
    out.append(cylinder(cx, top, top + depth, rx, ry, WOOD))
    out.append(path(f"M {cx - rx + 30} {top + 40} A {rx - 10} {ry} 0 0 0 {cx - 120} {top + ry + 40} "
                    f"L {cx - 130} {top + ry + 64} A {rx - 10} {ry} 0 0 1 {cx - rx + 24} {top + 70} Z",
                    WOOD_LIGHT, "none"))
    # slots with jingle pairs on their pins
    for deg in (18, 46, 72, 98, 124, 152):
        x, y = on_ellipse(cx, top + depth / 2 + 2, rx, ry, deg)
        sw = 96 * math.sin(math.radians(deg)) + 18
        out.append(rect(x - sw / 2, y - 44, sw, 88, EBONY, INK, 6, rx=6))
        jw = sw / 2 + 30
        for dy in (-17, 15):
            out.append(ellipse(x, y + dy, jw, 15, BRASS, INK, 5))
            out.append(line(x - jw + 12, y + dy - 4, x + jw - 18, y + dy - 4, BRASS_LIGHT, 5))
        out.append(line(x, y - 44, x, y + 44, SILVER_SHADE, 6, "butt"))
    # rim and skin with tacks
    out.append(ellipse(cx, top, rx, ry, WOOD_LIGHT))
    out.append(ellipse(cx, top, rx - 26, ry - 20, SKIN, INK, 6))
    out.append(path(f"M {cx - 330} {top - 40} A 360 150 0 0 1 {cx - 60} {top - 150}", "none", IVORY, 18,
                    stroke_linecap="round"))
    for deg in range(0, 360, 30):
        x, y = on_ellipse(cx, top, rx - 13, ry - 10, deg + 15)
        out.append(circle(x, y, 6, SILVER_SHADE, INK, 3))
    return w, h, out


def triangel():
    """Steel triangle on its holder with the beater; one corner is left open."""
    w, h = 752, 1000
    out = []
    apex = (376, 265)
    s = 620
    bl = (apex[0] - s / 2, apex[1] + s * math.sqrt(3) / 2)
    br = (apex[0] + s / 2, bl[1])
    # holder clip and loop of string
    out.append(rect(330, 40, 92, 120, RED, rx=16))
    out.append(rect(346, 56, 24, 88, RED_LIGHT, "none", rx=8))
    out += rod(376, 160, 376, 196, 24, SILVER_SHADE, "butt")
    out += rod_path("M 376 188 C 330 210 330 250 376 262 C 422 250 422 210 376 188", 18, IVORY)
    # the bent bar: from the open corner on the left side, over the top, down, along the bottom
    gap = 48
    ux, uy = (apex[0] - bl[0]) / s, (apex[1] - bl[1]) / s
    start = (bl[0] + ux * gap, bl[1] + uy * gap)
    end = (bl[0] + 26, bl[1])
    d = (f"M {num(start[0])} {num(start[1])} L {apex[0] - 14} {apex[1] + 24} "
         f"Q {apex[0]} {apex[1]} {apex[0] + 14} {apex[1] + 24} L {num(br[0] - 15)} {num(br[1] - 26)} "
         f"Q {num(br[0])} {num(br[1])} {num(br[0] - 30)} {num(br[1])} L {num(end[0])} {num(end[1])}")
    out += rod_path(d, 44, SILVER)
    out.append(path(f"M {num(start[0] + 14)} {num(start[1] - 30)} L {apex[0] - 20} {apex[1] + 40}", "none",
                    SILVER_LIGHT, 6, stroke_linecap="round"))
    out.append(path(f"M {br[0] - 60} {br[1] - 8} L {bl[0] + 60} {bl[1] - 8}", "none", SILVER_LIGHT, 6,
                    stroke_linecap="round"))
    # beater
    out += rod(480, 960, 720, 640, 24, SILVER)
    out += rod(480, 960, 540, 880, 34, EBONY)
    return w, h, out


def buisklokken():
    """Tubular bells hanging in their frame in two rows, eighteen tubes laid out like a piano's
    keys (the sharps behind), with the damper pedal and a hammer."""
    w, h = 876, 1000
    out = [shadow(438, 962, 420, 22)]
    # frame
    for x in (40, 796):
        out.append(rect(x, 80, 40, 840, EBONY))
        out.append(line(x + 12, 100, x + 12, 900, "#5a514a", 6, "butt"))
        out.append(rect(x - 40, 905, 120, 30, EBONY, rx=10))
        for wx in (x - 20, x + 60):
            out.append(circle(wx, 948, 18, EBONY))
            out.append(circle(wx, 948, 6, SILVER, INK, 3))
    out.append(rect(18, 60, 840, 50, EBONY, rx=10))
    out.append(line(40, 74, 836, 74, "#5a514a", 6))
    out.append(rect(80, 880, 716, 24, EBONY, rx=6))
    # damper bar and pedal
    out.append(rect(100, 170, 676, 26, RED, rx=12))
    out.append(polygon([(390, 880), (486, 880), (500, 930), (376, 930)], EBONY, stroke_linejoin="round"))
    out.append(line(398, 906, 478, 906, SILVER_SHADE, 5))
    # tubes: C to F an octave and a half higher; the naturals hang in front, the sharps behind
    # them and a little higher, each tube shorter by the square root of its pitch ratio
    naturals = (0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17)
    sharps = {1: 0, 3: 1, 6: 3, 8: 4, 10: 5, 13: 7, 15: 8}     # semitone: natural it follows
    step = 62

    def tube(cx, top, semitone, front):
        length = 700 * 2 ** (-semitone / 24)
        body, light, shade = (BRASS, BRASS_LIGHT, BRASS_SHADE) if front else (BRASS_SHADE, BRASS, BRASS_SHADE)
        out.append(line(cx - 9, 110, cx - 9, top + 6, INK, 4))
        out.append(line(cx + 9, 110, cx + 9, top + 6, INK, 4))
        out.append(rect(cx - 18, top, 36, length, body, INK, 7, rx=7))
        out.append(rect(cx - 11, top + 28, 8, length - 46, light, "none", rx=4))
        if front:
            out.append(rect(cx + 7, top + 28, 6, length - 46, shade, "none", rx=3))
        out.append(rect(cx - 22, top, 44, 26, BRASS_SHADE, INK, 6, rx=7))

    for semitone, after in sharps.items():
        tube(129 + (after + 0.5) * step, 118, semitone, False)
    for i, semitone in enumerate(naturals):
        tube(129 + i * step, 150, semitone, True)
    out.append(rect(100, 170, 676, 26, RED, rx=12))
    out.append(line(120, 178, 756, 178, RED_LIGHT, 6))
    # hammer with a barrel head, leaning in the free space under the short tubes
    out += rod(470, 860, 700, 650, 26, WOOD_LIGHT)
    out.append(group([rect(-70, -36, 140, 72, IVORY, rx=28),
                      line(-40, -32, -40, 32, "#e6d6b8", 6), line(40, -32, 40, 32, "#e6d6b8", 6)],
                     "translate(718 634) rotate(48)"))
    return w, h, out


def celesta():
    """Celesta: a small cabinet on legs with a keyboard and one pedal; its front stands open on the
    row of steel bars over their wooden resonators, which hammers strike to make the bell tone."""
    w, h = 1000, 1000
    out = [shadow(500, 958, 450, 26)]
    x0, x1, top, kb = 70, 860, 140, 520
    dx, dy = 70, 50
    # legs, lyre and pedal (behind the cabinet's front edge)
    for x in (110, 810):
        out.append(path(f"M {x - 22} 600 L {x + 22} 600 C {x + 28} 700 {x + 6} 800 {x + 16} 920 "
                        f"L {x - 16} 920 C {x - 6} 800 {x - 28} 700 {x - 22} 600 Z", WOOD_DARK,
                        stroke_linejoin="round"))
        out.append(rect(x - 28, 912, 56, 22, WOOD_DEEP, rx=8))
    out.append(path("M 430 610 C 380 700 410 800 460 860 M 570 610 C 620 700 590 800 540 860", "none",
                    INK, 30, stroke_linecap="round"))
    out.append(path("M 430 610 C 380 700 410 800 460 860 M 570 610 C 620 700 590 800 540 860", "none",
                    WOOD_DARK, 12, stroke_linecap="round"))
    out.append(rect(420, 850, 160, 36, WOOD_DEEP, rx=8))
    out.append(polygon([(480, 880), (520, 880), (530, 935), (470, 935)], BRASS, stroke_linejoin="round"))
    # side and top of the cabinet
    out.append(polygon([(x1, top), (x1 + dx, top - dy), (x1 + dx, kb - dy + 60), (x1, kb + 60)], WOOD_DEEP,
                       stroke_linejoin="round"))
    out.append(polygon([(x0, top), (x0 + dx, top - dy), (x1 + dx, top - dy), (x1, top)], WOOD_LIGHT,
                       stroke_linejoin="round"))
    out.append(rect(x0, top, x1 - x0, kb - top, WOOD_DARK))
    # the open front: in the dark inside stand the steel bars, long and low-pitched on the left,
    # short and high on the right, each over the small wooden box that makes its tone ring louder
    wx0, wx1, wy0, wy1 = x0 + 36, x1 - 36, top + 34, top + 356
    out.append(rect(wx0, wy0, wx1 - wx0, wy1 - wy0, "#4a2a14", INK, 8, rx=10))
    n = 14
    pitch = (wx1 - wx0 - 40) / n
    box_top = wy1 - 104
    for i in range(n):
        cx = wx0 + 20 + (i + 0.5) * pitch
        length = 180 * 2 ** (-i / 14)
        bw = pitch * 0.74
        out.append(rect(cx - pitch * 0.44, box_top, pitch * 0.88, 88, WOOD, INK, 5, rx=3))
        out.append(ellipse(cx, box_top + 34, pitch * 0.2, 12, WOOD_DEEP, "none"))
        y1 = box_top - 6
        y0 = y1 - length
        out.append(rect(cx - bw / 2, y0, bw, length, SILVER, INK, 6, rx=5))
        out.append(line(cx - bw / 2 + 9, y0 + 12, cx - bw / 2 + 9, y1 - 12, SILVER_LIGHT, 6))
        out.append(line(cx + bw / 2 - 7, y0 + 12, cx + bw / 2 - 7, y1 - 12, SILVER_SHADE, 5))
        for f in (0.22, 0.78):
            out.append(circle(cx, y0 + f * length, 6, EBONY, "none"))
    out.append(rect(x0 + 30, top + 372, x1 - x0 - 60, 20, WOOD_DEEP, rx=6))
    # keyboard (four octaves): cheeks, white keys, black keys, key slip
    out.append(rect(x0 - 20, kb, x1 - x0 + 40, 70, WOOD_DEEP))
    white = 29
    kx0, kx1 = x0 + 30, x1 - 30
    kw = (kx1 - kx0) / white
    out.append(rect(kx0, kb + 4, kx1 - kx0, 60, IVORY, INK, 6))
    for i in range(1, white):
        out.append(line(kx0 + i * kw, kb + 6, kx0 + i * kw, kb + 62, "#b9aa90", 3, "butt"))
    for i in range(white - 1):
        if "CDEFGAB"[i % 7] in "CDFGA":
            bx = kx0 + (i + 1) * kw
            out.append(rect(bx - kw * 0.3, kb + 4, kw * 0.6, 36, EBONY, INK, 3))
    out.append(rect(x0 - 30, kb + 64, x1 - x0 + 60, 40, WOOD_DARK))
    out.append(line(x0 - 20, kb + 72, x1 + 20, kb + 72, WOOD, 5))
    out.append(polygon([(x1 + 30, kb + 64), (x1 + dx, kb + 30), (x1 + dx, kb + 70), (x1 + 30, kb + 104)],
                       WOOD_DEEP, stroke_linejoin="round"))
    return w, h, out


def barrel(cx, ytop, ybot, rtop, rmax, rbot, ry, fill, light, dark):
    """A conga shell: a tall barrel of staves with a metal hoop, lugs and a skin."""
    ryb = ry * rbot / rtop
    hgt = ybot - ytop

    def side(f):
        return (cx + f * rtop, cx + f * rmax * 1.12, cx + f * rmax * 1.05, cx + f * rbot)

    a = side(-1)
    b = side(1)
    d = (f"M {num(a[0])} {num(ytop)} C {num(a[1])} {num(ytop + hgt * 0.3)} {num(a[2])} {num(ytop + hgt * 0.7)} "
         f"{num(a[3])} {num(ybot)} A {num(rbot)} {num(ryb)} 0 0 0 {num(b[3])} {num(ybot)} "
         f"C {num(b[2])} {num(ytop + hgt * 0.7)} {num(b[1])} {num(ytop + hgt * 0.3)} {num(b[0])} {num(ytop)} Z")
    g = [path(d, fill, stroke_linejoin="round")]
    # light streak and stave seams follow the barrel's bulge
    for f, colour, sw in ((-0.62, light, 30), (-0.3, dark, 5), (0.05, dark, 5), (0.4, dark, 5), (0.72, dark, 5)):
        s = side(f)
        dy = ry * math.sqrt(1 - f * f)
        g.append(path(f"M {num(s[0])} {num(ytop + dy)} C {num(s[1])} {num(ytop + hgt * 0.3 + dy)} "
                      f"{num(s[2])} {num(ytop + hgt * 0.7 + dy)} {num(s[3])} {num(ybot + dy * rbot / rtop - 6)}",
                      "none", colour, sw))
    # a painted band low on the shell
    # find where the side curve passes the band's height
    yb = ytop + hgt * 0.8
    sx = side(1)
    t = 0.5
    for _ in range(40):
        yt = hgt * (3 * t * (1 - t) ** 2 * 0.3 + 3 * t * t * (1 - t) * 0.7 + t ** 3)
        t += (hgt * 0.8 - yt) / hgt
    rb = ((1 - t) ** 3 * sx[0] + 3 * t * (1 - t) ** 2 * sx[1] + 3 * t * t * (1 - t) * sx[2]
          + t ** 3 * sx[3]) - cx - 10
    g.append(path(f"M {num(cx - rb)} {num(yb)} A {num(rb)} {num(ry * rb / rtop)} 0 0 0 {num(cx + rb)} {num(yb)}",
                  "none", INK, 34))
    g.append(path(f"M {num(cx - rb)} {num(yb)} A {num(rb)} {num(ry * rb / rtop)} 0 0 0 {num(cx + rb)} {num(yb)}",
                  "none", RED, 16))
    # lugs: rods from the hoop down to brackets
    for deg in (155, 118, 80, 42):
        x, y = on_ellipse(cx, ytop + 30, rtop + 10, ry, deg)
        xs = cx + (x - cx) * 1.1
        g += rod(x, y, xs, y + 150, 18, SILVER, "butt")
        g.append(rect(xs - 14, y + 140, 28, 40, SILVER, INK, 6, rx=6))
    g.append(cylinder(cx, ytop, ytop + 30, rtop + 14, ry + 4, SILVER))
    g.append(ellipse(cx, ytop, rtop + 14, ry + 4, SILVER))
    g.append(ellipse(cx, ytop, rtop - 4, ry - 8, SKIN, INK, 6))
    g.append(path(f"M {num(cx - rtop * 0.65)} {num(ytop - ry * 0.3)} A {num(rtop * 0.7)} {num(ry * 0.6)} 0 0 1 "
                  f"{num(cx)} {num(ytop - ry * 0.68)}", "none", IVORY, 10, stroke_linecap="round"))
    return g


def conga():
    """A pair of congas: tall barrel drums, the narrower one standing behind."""
    w, h = 834, 1000
    out = [shadow(430, 962, 400, 28)]
    out += barrel(270, 70, 880, 140, 175, 125, 44, WOOD_DARK, WOOD, WOOD_DEEP)
    out += barrel(575, 150, 950, 160, 195, 140, 50, WOOD, WOOD_LIGHT, WOOD_DARK)
    return w, h, out


def glasharmonica():
    """Glass harmonica: nested glass bowls on an iron rod in a case on legs, turned by a treadle."""
    w, h = 1000, 960
    out = [shadow(470, 930, 450, 22)]
    x0, x1 = 60, 830
    axis = 420
    ctop, cbot = axis + 45, axis + 175
    wheel = (905, axis)
    pin = (905, axis + 52)
    # legs (back pair first) and treadle
    for x in (130, 760):
        out.append(rect(x - 8, cbot, 26, 880 - cbot, WOOD_DEEP, rx=6))
    for x in (90, 800):
        out.append(rect(x - 16, cbot, 36, 920 - cbot, WOOD_DARK, rx=6))
        out.append(rect(x - 26, 900, 56, 26, WOOD_DEEP, rx=8))
    out.append(rect(100, 870, 700, 20, WOOD_DEEP, rx=6))
    out.append(polygon([(330, 850), (620, 850), (640, 890), (310, 890)], WOOD, stroke_linejoin="round"))
    out += rod(600, 862, pin[0], pin[1], 18, SILVER_SHADE)
    # lid standing open behind the bowls
    out.append(polygon([(x0 + 10, axis - 10), (x1 - 10, axis - 10), (x1 + 20, 110), (x0 + 40, 110)],
                       WOOD_DARK, stroke_linejoin="round"))
    out.append(polygon([(x0 + 50, axis - 30), (x1 - 50, axis - 30), (x1 - 20, 140), (x0 + 80, 140)],
                       "#7a1f1a", INK, 6, stroke_linejoin="round"))
    out.append(rect(x0, axis - 40, x1 - x0, ctop - axis + 40, WOOD_DEEP))
    # iron spindle through the side walls
    out += rod(x0 - 10, axis, wheel[0], axis, 22, SILVER_SHADE)
    # the bowls nest inside each other, biggest on the left; each rim stands out past the next bowl,
    # and the rims are painted in colours so the player can find the notes
    rims = [RED, "#f28a1e", BRASS, GREEN, BLUE, "#8a5cc0", "#ffffff"]
    glass, glass_in = "#dcefff", "#b9dcf6"
    n = 18
    xs = [x0 + 120 + i * (x1 - x0 - 190) / (n - 1) for i in range(n)]
    rs = [150 - 95 * i / (n - 1) for i in range(n)]
    r0 = rs[0]
    out.append(path(f"M {num(xs[0])} {num(axis - r0)} L {num(xs[0] - 50)} {num(axis - r0)} "
                    f"A {num(r0 * 0.5)} {num(r0)} 0 0 0 {num(xs[0] - 50)} {num(axis + r0)} "
                    f"L {num(xs[0])} {num(axis + r0)} Z", glass, INK, 6))
    out.append(path(f"M {num(xs[0] - 60)} {num(axis - r0 + 18)} A {num(r0 * 0.4)} {num(r0 - 30)} 0 0 0 "
                    f"{num(xs[0] - 110)} {num(axis - 20)}", "none", "#ffffff", 10, stroke_linecap="round"))
    for i, (x, r) in enumerate(zip(xs, rs)):
        if i:
            px = xs[i - 1]
            out.append(rect(px - 6, axis - r, x - px + 6, 2 * r, glass, INK, 6))
            out.append(line(px + 4, axis - r + 16, x - 6, axis - r + 16, "#ffffff", 7, "butt"))
        out.append(ellipse(x, axis, r * 0.26, r, glass_in, rims[i % len(rims)], 10))
    # wheel and crank at the right end
    out.append(circle(wheel[0], axis, 80, WOOD_DARK))
    out.append(circle(wheel[0], axis, 52, "none", WOOD_DEEP, 6))
    for deg in (0, 60, 120):
        a = math.radians(deg)
        out.append(line(wheel[0] - 78 * math.cos(a), axis - 78 * math.sin(a), wheel[0] + 78 * math.cos(a),
                        axis + 78 * math.sin(a), WOOD_DEEP, 8))
    out.append(circle(wheel[0], axis, 16, SILVER))
    out.append(circle(pin[0], pin[1], 10, SILVER, INK, 5))
    # front of the case hides the lower parts of the bowls
    out.append(rect(x0, ctop, x1 - x0, cbot - ctop, WOOD))
    out.append(rect(x0 + 30, ctop + 28, x1 - x0 - 60, cbot - ctop - 56, WOOD_LIGHT, INK, 6, rx=10))
    out.append(rect(x0 - 14, ctop - 10, x1 - x0 + 28, 24, WOOD_DARK, rx=8))
    out.append(rect(x0 - 14, cbot - 6, x1 - x0 + 28, 24, WOOD_DARK, rx=8))
    return w, h, out


def claves():
    """Two round hardwood sticks, one lying across the other."""
    w, h = 1000, 628
    out = [shadow(500, 545, 430, 30)]

    def stick(cx, cy, angle, fill, light):
        L, r = 820, 50
        g = [rect(-L / 2, -r, L, 2 * r, fill, rx=r * 0.45),
             rect(-L / 2 + 40, -r + 14, L - 110, 16, light, "none", rx=8),
             line(-L / 2 + 120, r - 22, L / 2 - 160, r - 22, WOOD_DEEP, 5),
             ellipse(L / 2 - 20, 0, 20, r - 4, light, INK, 6),
             ellipse(L / 2 - 20, 0, 8, r - 24, "none", WOOD_DARK, 4)]
        return group(g, f"translate({cx} {cy}) rotate({angle})")

    out.append(stick(500, 330, 16, WOOD_DARK, WOOD))
    out.append(stick(500, 290, -18, WOOD_DEEP, WOOD_DARK))
    return w, h, out


def timbales():
    """Timbales: two shallow metal drums on a stand with a cowbell, and two thin sticks."""
    w, h = 710, 1000
    out = [shadow(355, 962, 320, 22)]
    # stand
    out += rod(355, 520, 80, 930, 28, SILVER_SHADE)
    out += rod(355, 520, 630, 930, 28, SILVER_SHADE)
    out += rod(355, 520, 365, 870, 24, SILVER_SHADE)
    out += rod(355, 400, 355, 720, 34, SILVER)
    out.append(rect(335, 700, 40, 40, EBONY, rx=6))
    out += rod(170, 430, 540, 430, 28, SILVER)
    # cowbell on a short arm above the drums
    out += rod(355, 420, 355, 200, 22, SILVER)
    out.append(rect(335, 190, 40, 36, SILVER_SHADE, rx=6))
    # the bell: flat-sided, narrow closed end on the left, its mouth turned towards us on the right
    out.append(polygon([(236, 128), (258, 110), (476, 58), (436, 82)], "#4a423d", stroke_linejoin="round"))
    out.append(polygon([(236, 128), (436, 82), (436, 232), (236, 192)], EBONY, stroke_linejoin="round"))
    out.append(polygon([(256, 140), (420, 104), (420, 124), (256, 156)], "#5a514a", "none"))
    out.append(polygon([(436, 82), (476, 58), (476, 206), (436, 232)], "#141110", SILVER_SHADE, 12,
                       stroke_linejoin="round"))
    out.append(polygon([(436, 82), (476, 58), (476, 206), (436, 232)], "none", INK, 4, stroke_linejoin="round"))
    def drum(cx, top, depth, rx, ry):
        g = [cylinder(cx, top, top + depth, rx, ry, SILVER)]
        g.append(polygon([(cx - rx + 26, top + 30), (cx - rx + 60, top + 34), (cx - rx + 60, top + depth + 22),
                          (cx - rx + 26, top + depth + 14)], SILVER_LIGHT, "none"))
        g.append(polygon([(cx + rx - 60, top + 34), (cx + rx - 26, top + 30), (cx + rx - 26, top + depth + 14),
                          (cx + rx - 60, top + depth + 22)], SILVER_SHADE, "none"))
        for deg in (150, 115, 80, 45):
            x, y = on_ellipse(cx, top + 20, rx + 4, ry, deg)
            g += rod(x, y, x, y + depth - 20, 16, SILVER_SHADE, "butt")
            g.append(rect(x - 12, y + depth - 34, 24, 30, SILVER, INK, 5, rx=5))
        g.append(cylinder(cx, top, top + 22, rx + 8, ry + 3, SILVER))
        g.append(ellipse(cx, top, rx + 8, ry + 3, SILVER))
        g.append(ellipse(cx, top, rx - 8, ry - 8, IVORY, INK, 6))
        g.append(path(f"M {cx - rx * 0.6} {top - ry * 0.3} A {rx * 0.7} {ry * 0.6} 0 0 1 {cx} {top - ry * 0.66}",
                      "none", "#ffffff", 9, stroke_linecap="round"))
        return g

    out += drum(180, 300, 140, 150, 46)
    out += drum(535, 318, 150, 165, 50)
    # two thin sticks lying across the heads
    out += rod(60, 262, 470, 338, 20, WOOD_LIGHT)
    out += rod(250, 340, 680, 270, 20, WOOD_LIGHT)
    return w, h, out


def djembe():
    """Djembe: carved goblet drum with a goat skin tightened by ropes."""
    w, h = 579, 1000
    out = [shadow(290, 965, 230, 22)]
    cx, top, rx, ry = 290, 130, 250, 62
    body = (f"M {cx - rx} {top} C {cx - rx} {top + 180} {cx - 140} {top + 360} {cx - 92} {top + 440} "
            f"C {cx - 120} {top + 560} {cx - 170} {top + 700} {cx - 175} {top + 790} "
            f"A 175 40 0 0 0 {cx + 175} {top + 790} "
            f"C {cx + 170} {top + 700} {cx + 120} {top + 560} {cx + 92} {top + 440} "
            f"C {cx + 140} {top + 360} {cx + rx} {top + 180} {cx + rx} {top} Z")
    out.append(path(body, WOOD_DARK, stroke_linejoin="round"))
    out.append(path(f"M {cx - rx + 40} {top + 90} C {cx - rx + 44} {top + 220} {cx - 150} {top + 340} "
                    f"{cx - 110} {top + 400} L {cx - 90} {top + 380} C {cx - 130} {top + 320} {cx - rx + 80} "
                    f"{top + 210} {cx - rx + 76} {top + 96} Z", WOOD, "none"))
    # carved zigzag band on the foot
    fy = top + 640
    zig = [(cx - 142 + i * 284 / 8, fy + (0 if i % 2 else 50)) for i in range(9)]
    out.append(polyline(zig, WOOD_DEEP, 10))
    out.append(front_arc(cx, fy - 14, 142, 24, WOOD_DEEP, 8))
    out.append(front_arc(cx, fy + 66, 160, 30, WOOD_DEEP, 8))
    out.append(front_arc(cx, top + 455, 98, 20, INK, 26))
    out.append(front_arc(cx, top + 455, 98, 20, BLUE, 12))
    # ropes: pairs of verticals from the top ring down to the lower ring, twisted into diamonds
    low = top + 400

    def bowl_x(f, y):
        t = (y - top) / (low - top)
        half = rx - (rx - 118) * (t ** 1.4)
        return cx + f * half

    ropes = []
    fs = [-0.92, -0.7, -0.45, -0.18, 0.1, 0.37, 0.63, 0.88]
    ys = [top + 60 + i * (low - top - 60) / 6 for i in range(7)]
    for k, f in enumerate(fs):
        zig = []
        for j, y in enumerate(ys):
            shift = 0.11 if (j + k) % 2 else -0.11
            zig.append((bowl_x(f + (shift if 0 < j < 6 else 0), y), y + 40 * math.sqrt(max(0, 1 - f * f))))
        ropes.append(zig)
    for zig in ropes:
        out.append(polyline(zig, INK, 16))
    for zig in ropes:
        out.append(polyline(zig, BLUE, 7))
    out.append(front_arc(cx, low + 20, 120, 26, INK, 26))
    out.append(front_arc(cx, low + 20, 120, 26, BLUE, 12))
    # skin pulled over the rim with a rough edge, top ring of rope
    edge = [(cx - rx - 6, top)]
    for i in range(21):
        deg = 180 - i * 9
        x, y = on_ellipse(cx, top + 42, rx + 4, ry, deg)
        edge.append((x, y + (10 if i % 2 else -2)))
    edge.append((cx + rx + 6, top))
    out.append(polygon(edge, SKIN, INK, 6, stroke_linejoin="round"))
    out.append(front_arc(cx, top + 26, rx + 2, ry, INK, 22))
    out.append(front_arc(cx, top + 26, rx + 2, ry, BLUE, 10))
    out.append(ellipse(cx, top, rx, ry, SKIN))
    out.append(ellipse(cx, top, rx - 34, ry - 14, "#f9eed6", "none"))
    out.append(path(f"M {cx - 160} {top - 20} A 200 48 0 0 1 {cx - 10} {top - 48}", "none", IVORY, 12,
                    stroke_linecap="round"))
    return w, h, out


def castagnetten():
    """A pair of castanets joined by their cord: one shows its hollow, the other its back."""
    w, h = 1000, 918
    out = [shadow(500, 880, 430, 26)]

    def shell(cx, cy, angle, inside):
        r, cyo = 250, 40
        ex = 78
        ey = cyo - math.sqrt(r * r - ex * ex)
        d = (f"M {ex} {num(ey)} A {r} {r} 0 1 1 {-ex} {num(ey)} L {-ex} {-250} "
             f"C {-ex} {-296} {ex} {-296} {ex} {-250} Z")
        g = [path(d, WOOD_DARK, stroke_linejoin="round")]
        if inside:
            g.append(ellipse(0, cyo + 10, r - 48, r - 58, WOOD_DEEP, INK, 6))
            g.append(ellipse(-30, cyo + 30, r - 110, r - 120, "#5a2c10", "none"))
            g.append(path(f"M -60 {ey + 20} C -30 {ey + 40} 30 {ey + 40} 60 {ey + 20}", "none", WOOD_DEEP, 6))
        else:
            g.append(path(f"M {-r + 50} {cyo - 20} A {r - 40} {r - 40} 0 0 1 -40 {cyo - r + 50} "
                          f"L -30 {cyo - r + 90} A {r - 80} {r - 80} 0 0 0 {-r + 90} {cyo - 10} Z",
                          WOOD, "none"))
            g.append(circle(0, cyo, r - 60, "none", WOOD_DEEP, 5))
            g.append(circle(0, cyo, 60, "none", WOOD_DEEP, 4))
        for hx in (-34, 34):
            g.append(circle(hx, -252, 15, EBONY, INK, 4))
        return group(g, f"translate({cx} {cy}) rotate({angle})")

    out.append(shell(285, 560, -14, True))
    out.append(shell(715, 560, 14, False))
    # cord through the ears, tied in a loop with a knot on top
    lx, ly = 285 + 252 * math.sin(math.radians(-14)), 560 - 252 * math.cos(math.radians(-14))
    rx_, ry_ = 715 + 252 * math.sin(math.radians(14)), 560 - 252 * math.cos(math.radians(14))
    cord = (f"M {num(lx + 10)} {num(ly)} C {num(lx + 60)} 250 440 230 500 200 "
            f"M {num(rx_ - 10)} {num(ry_)} C {num(rx_ - 60)} 250 560 230 500 200 "
            f"M 500 200 C 380 140 400 40 500 40 C 600 40 620 140 500 200")
    out += rod_path(cord, 30, RED)
    out.append(ellipse(500, 200, 32, 26, RED))
    return w, h, out


def maracas():
    """A pair of maracas with painted heads, handles crossed."""
    w, h = 1000, 690
    out = [shadow(500, 630, 420, 28)]

    def maraca(transform, base, band, dots):
        rx, ry = 175, 140
        g = [rect(rx - 40, -26, 330, 52, WOOD_LIGHT, rx=24),
             rect(rx + 250, -34, 46, 68, WOOD, rx=18),
             line(rx - 20, -10, rx + 230, -10, IVORY, 8, "butt"),
             ellipse(0, 0, rx, ry, base)]
        # two painted bands that follow the round head
        for x0 in (-70, 40):
            x1 = x0 + 46
            top = [(x, -ry * math.sqrt(max(0, 1 - (x / rx) ** 2)) + 5) for x in (x0, (x0 + x1) / 2, x1)]
            bot = [(x, ry * math.sqrt(max(0, 1 - (x / rx) ** 2)) - 5) for x in (x1, (x0 + x1) / 2, x0)]
            g.append(polygon(top + bot, band, INK, 5))
        for x, y in ((-125, -20), (-122, 50), (105, -50), (110, 30), (-15, -85), (-15, 90)):
            g.append(circle(x, y, 14, dots, INK, 4))
        g.append(path(f"M {-rx + 40} {-30} A {rx - 30} {ry - 30} 0 0 1 -40 {-ry + 28}", "none", "#ffffff",
                      14, stroke_linecap="round"))
        g.append(ellipse(0, 0, rx, ry, "none"))
        return group(g, transform)

    # the second one is the mirror image of the first, so both catch the light from above
    out.append(maraca("translate(250 290) rotate(32)", RED, BRASS, GREEN))
    out.append(maraca("translate(750 290) scale(-1 1) rotate(32)", BRASS, RED, BLUE))
    return w, h, out


INSTRUMENTS = {
    "bekkens": bekkens, "bongo": bongo, "woodblock": woodblock, "xylofoon": xylofoon, "gong": gong,
    "grotetrom": grotetrom, "kleinetrom": kleinetrom, "pauk": pauk, "tamboerijn": tamboerijn,
    "triangel": triangel, "buisklokken": buisklokken, "celesta": celesta, "conga": conga,
    "glasharmonica": glasharmonica, "claves": claves, "timbales": timbales, "djembe": djembe,
    "castagnetten": castagnetten, "maracas": maracas,
}


def render(key):
    """The SVG text of drawing key, its comment taken from the first line of the drawing function's
    docstring."""
    w, h, items = INSTRUMENTS[key]()
    body = "\n  ".join(items)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {INSTRUMENTS[key].__doc__.strip().splitlines()[0]} -->\n  {body}\n</svg>\n")


def main():
    """Writes every percussion drawing to art/pictures/instruments/<key>.svg."""
    os.makedirs(OUT_DIR, exist_ok=True)
    for key in INSTRUMENTS:
        with open(os.path.join(OUT_DIR, key + ".svg"), "w", encoding="utf-8") as f:
            f.write(render(key))


if __name__ == "__main__":
    main()
