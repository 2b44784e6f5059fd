#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Converts our small SVG subset into a placeable Windows metafile.

    svg2wmf.py IN.svg OUT.wmf [--aspect W:H] [--twips W H]
    svg2wmf.py --check IN.svg...

The gallery shows its pictures stretched to a fixed rectangle, so --aspect pads
the drawing (centred) to that rectangle's shape instead of letting it stretch.
--twips sets the metafile's nominal size to the rectangle (it only feeds the
"inch" field of the placeable header).

Only the records the program's own reader knows are written: placeable header,
standard header, SETMAPMODE, SETWINDOWORG, SETWINDOWEXT, SETBKMODE,
SETPOLYFILLMODE, CREATEPENINDIRECT, CREATEBRUSHINDIRECT, SELECTOBJECT,
DELETEOBJECT, POLYGON, POLYPOLYGON, POLYLINE, ELLIPSE, RECTANGLE and EOF.
Curves and arcs are flattened; the output is a pure function of the input.
"""
import math
import re
import struct
import sys
import xml.etree.ElementTree as ET

LOGICAL = 8000      # long side of the logical window; coordinates must fit in int16
TOLERANCE = 1.5     # max flattening error, logical units
SVG_NS = "{http://www.w3.org/2000/svg}"

# --- the subset -------------------------------------------------------------------------

SHAPES = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"}
CONTAINERS = {"svg", "g"}
IGNORED = {"title", "desc"}
PAINT_PROPS = {"fill", "stroke", "stroke-width", "fill-rule", "stroke-linecap", "stroke-linejoin"}
GEOMETRY = {
    "svg": {"viewBox", "width", "height", "version"},
    "g": set(),
    "path": {"d"},
    "rect": {"x", "y", "width", "height", "rx", "ry"},
    "circle": {"cx", "cy", "r"},
    "ellipse": {"cx", "cy", "rx", "ry"},
    "line": {"x1", "y1", "x2", "y2"},
    "polyline": {"points"},
    "polygon": {"points"},
}
COMMON = {"id", "style", "transform"}
NAMED = {"black": (0, 0, 0), "white": (255, 255, 255)}


class SvgError(ValueError):
    """The SVG uses something outside the subset, or cannot be read; the message says where."""
    pass


def parse_colour(value, where):
    """An (r, g, b) tuple from #rrggbb, #rgb, black or white; None for "none"."""
    v = value.strip()
    if v == "none":
        return None
    if v in NAMED:
        return NAMED[v]
    m = re.fullmatch(r"#([0-9a-fA-F]{6})", v)
    if m:
        h = m.group(1)
        return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
    m = re.fullmatch(r"#([0-9a-fA-F]{3})", v)
    if m:
        return tuple(int(c * 2, 16) for c in m.group(1))
    raise SvgError(f"{where}: colour {value!r} is not #rrggbb or none")


def parse_length(value, where):
    """A length as a float; only plain numbers (optionally with px) are allowed, no other units."""
    v = value.strip()
    if v.endswith("px"):
        v = v[:-2]
    try:
        return float(v)
    except ValueError:
        raise SvgError(f"{where}: {value!r} is not a plain number") from None


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def numbers(text, where):
    """All the numbers in text, separated by spaces or commas ("1-2" reads as 1 and -2)."""
    text = text.strip()
    out, pos = [], 0
    while pos < len(text):
        if text[pos] in " \t\r\n,":
            pos += 1
            continue
        m = NUMBER.match(text, pos)
        if not m:
            raise SvgError(f"{where}: cannot read numbers in {text!r}")
        out.append(float(m.group(0)))
        pos = m.end()
    return out


# --- affine transforms as (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f ----

IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def mul(m, n):
    """m after n."""
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
            a * E + c * F + e, b * E + d * F + f)


def apply(m, x, y):
    """The point (x, y) transformed by the SVG matrix m = (a, b, c, d, e, f)."""
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


def parse_transform(text, where):
    """The matrix of an SVG transform list (translate, scale, rotate and matrix are read); raises
    SvgError on anything else."""
    m = IDENTITY
    pos = 0
    for item in re.finditer(r"\s*,?\s*([a-zA-Z]+)\s*\(([^)]*)\)\s*", text):
        if item.start() != pos:
            break
        pos = item.end()
        name, args = item.group(1), numbers(item.group(2), where)
        if name == "translate" and len(args) in (1, 2):
            t = (1, 0, 0, 1, args[0], args[1] if len(args) == 2 else 0)
        elif name == "scale" and len(args) in (1, 2):
            t = (args[0], 0, 0, args[1] if len(args) == 2 else args[0], 0, 0)
        elif name == "rotate" and len(args) in (1, 3):
            r = math.radians(args[0])
            t = (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0)
            if len(args) == 3:
                cx, cy = args[1], args[2]
                t = mul(mul((1, 0, 0, 1, cx, cy), t), (1, 0, 0, 1, -cx, -cy))
        elif name == "matrix" and len(args) == 6:
            t = tuple(args)
        else:
            raise SvgError(f"{where}: transform {item.group(0).strip()!r} is not allowed")
        m = mul(m, t)
    if text[pos:].strip():
        raise SvgError(f"{where}: cannot read transform {text!r}")
    return m


def scale_of(m):
    """How much the matrix m scales lengths on average (the square root of its determinant); stroke
    widths are scaled by it."""
    return math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))


# --- path data ----------------------------------------------------------------------------

ARGS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


def tokenize_path(d, where):
    """Yields (command, [numbers]) with implicit repeats split out."""
    pos, n = 0, len(d)
    cmd = None
    out = []

    def skip():
        nonlocal pos
        while pos < n and d[pos] in " \t\r\n,":
            pos += 1

    def number():
        nonlocal pos
        skip()
        m = NUMBER.match(d, pos)
        if not m:
            raise SvgError(f"{where}: bad path data near {d[pos:pos + 20]!r}")
        pos = m.end()
        return float(m.group(0))

    def flag():
        nonlocal pos
        skip()
        if pos < n and d[pos] in "01":
            pos += 1
            return float(d[pos - 1])
        raise SvgError(f"{where}: bad arc flag near {d[pos:pos + 20]!r}")

    while True:
        skip()
        if pos >= n:
            break
        ch = d[pos]
        if ch.isalpha():
            if ch.upper() not in ARGS:
                raise SvgError(f"{where}: path command {ch!r} is not allowed")
            cmd = ch
            pos += 1
            if cmd in "Zz":
                out.append((cmd, []))
                continue
        elif cmd is None or cmd in "Zz":
            raise SvgError(f"{where}: path data must start with a command")
        up = cmd.upper()
        if up == "A":
            args = [number(), number(), number(), flag(), flag(), number(), number()]
        else:
            args = [number() for _ in range(ARGS[up])]
        out.append((cmd, args))
        if cmd == "M":
            cmd = "L"
        elif cmd == "m":
            cmd = "l"
    return out


class Flattener:
    """Turns path commands into polylines in logical coordinates."""

    def __init__(self, m):
        self.m = m
        self.s = scale_of(m)
        self.subpaths = []       # [(points, closed)]
        self.cur = None

    def out(self, x, y):
        """The point (x, y) in logical coordinates."""
        return apply(self.m, x, y)

    def start(self, x, y):
        """Ends the current subpath (open) and starts a new one at (x, y)."""
        self.finish(False)
        self.cur = [self.out(x, y)]

    def finish(self, closed):
        """Ends the current subpath and keeps it, closed or open."""
        if self.cur and len(self.cur) >= 1:
            self.subpaths.append((self.cur, closed))
        self.cur = None

    def line(self, x, y):
        """A straight line from the current point to (x, y)."""
        self.cur.append(self.out(x, y))

    def cubic(self, p0, p1, p2, p3):
        """A cubic Bezier from p0 (the current point) to p3, in enough straight pieces that none
        strays more than TOLERANCE logical units from the curve."""
        q = [self.out(*p) for p in (p0, p1, p2, p3)]
        dd = max(math.hypot(q[0][0] - 2 * q[1][0] + q[2][0], q[0][1] - 2 * q[1][1] + q[2][1]),
                 math.hypot(q[1][0] - 2 * q[2][0] + q[3][0], q[1][1] - 2 * q[2][1] + q[3][1]))
        steps = max(1, min(200, math.ceil(math.sqrt(0.75 * dd / TOLERANCE))))
        for i in range(1, steps + 1):
            t = i / steps
            u = 1 - t
            self.cur.append((u * u * u * q[0][0] + 3 * u * u * t * q[1][0] + 3 * u * t * t * q[2][0] + t * t * t * q[3][0],
                             u * u * u * q[0][1] + 3 * u * u * t * q[1][1] + 3 * u * t * t * q[2][1] + t * t * t * q[3][1]))

    def quad(self, p0, p1, p2):
        """A quadratic Bezier from p0 (the current point) to p2, flattened like cubic()."""
        q = [self.out(*p) for p in (p0, p1, p2)]
        dd = math.hypot(q[0][0] - 2 * q[1][0] + q[2][0], q[0][1] - 2 * q[1][1] + q[2][1])
        steps = max(1, min(200, math.ceil(math.sqrt(dd / (4 * TOLERANCE)))))
        for i in range(1, steps + 1):
            t = i / steps
            u = 1 - t
            self.cur.append((u * u * q[0][0] + 2 * u * t * q[1][0] + t * t * q[2][0],
                             u * u * q[0][1] + 2 * u * t * q[1][1] + t * t * q[2][1]))

    def arc(self, p0, rx, ry, phi, large, sweep, p1):
        """Elliptical arc, from SVG endpoint form to centre form, then sampled."""
        x1, y1 = p0
        x2, y2 = p1
        if (x1, y1) == (x2, y2):
            return
        rx, ry = abs(rx), abs(ry)
        if rx == 0 or ry == 0:
            self.line(x2, y2)
            return
        ph = math.radians(phi)
        cp, sp = math.cos(ph), math.sin(ph)
        dx, dy = (x1 - x2) / 2, (y1 - y2) / 2
        x1p, y1p = cp * dx + sp * dy, -sp * dx + cp * dy
        lam = (x1p / rx) ** 2 + (y1p / ry) ** 2
        if lam > 1:
            rx, ry = rx * math.sqrt(lam), ry * math.sqrt(lam)
        num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p
        den = rx * rx * y1p * y1p + ry * ry * x1p * x1p
        co = math.sqrt(max(0.0, num / den)) if den else 0.0
        if large == sweep:
            co = -co
        cxp, cyp = co * rx * y1p / ry, -co * ry * x1p / rx
        cx = cp * cxp - sp * cyp + (x1 + x2) / 2
        cy = sp * cxp + cp * cyp + (y1 + y2) / 2

        def angle(ux, uy, vx, vy):
            return math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)

        t1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry)
        dt = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry)
        if not sweep and dt > 0:
            dt -= 2 * math.pi
        elif sweep and dt < 0:
            dt += 2 * math.pi
        r_out = max(rx, ry) * self.s
        step = 2 * math.acos(max(-1.0, 1 - TOLERANCE / r_out)) if r_out > TOLERANCE else math.pi / 2
        steps = max(2, min(720, math.ceil(abs(dt) / max(step, 1e-3))))
        for i in range(1, steps + 1):
            t = t1 + dt * i / steps
            ex, ey = rx * math.cos(t), ry * math.sin(t)
            self.cur.append(self.out(cp * ex - sp * ey + cx, sp * ex + cp * ey + cy))
        self.cur[-1] = self.out(x2, y2)


def flatten_path(d, m, where):
    """The subpaths [(points, closed)] of SVG path data d in logical coordinates, after the matrix
    m; arcs and curves become polylines."""
    f = Flattener(m)
    x = y = 0.0
    sx = sy = 0.0
    last_c = last_q = None        # reflected control points for S and T
    for cmd, a in tokenize_path(d, where):
        up, rel = cmd.upper(), cmd.islower()
        ox, oy = (x, y) if rel else (0.0, 0.0)
        if up != "M" and up != "Z" and f.cur is None:
            f.start(x, y)         # drawing on after a Z starts at the closed subpath's start
        if up == "M":
            x, y = a[0] + ox, a[1] + oy
            sx, sy = x, y
            f.start(x, y)
            last_c = last_q = None
        elif up == "L":
            x, y = a[0] + ox, a[1] + oy
            f.line(x, y)
            last_c = last_q = None
        elif up == "H":
            x = a[0] + ox
            f.line(x, y)
            last_c = last_q = None
        elif up == "V":
            y = a[0] + oy
            f.line(x, y)
            last_c = last_q = None
        elif up == "C":
            p1 = (a[0] + ox, a[1] + oy)
            p2 = (a[2] + ox, a[3] + oy)
            p3 = (a[4] + ox, a[5] + oy)
            f.cubic((x, y), p1, p2, p3)
            last_c, last_q = p2, None
            x, y = p3
        elif up == "S":
            p1 = (2 * x - last_c[0], 2 * y - last_c[1]) if last_c else (x, y)
            p2 = (a[0] + ox, a[1] + oy)
            p3 = (a[2] + ox, a[3] + oy)
            f.cubic((x, y), p1, p2, p3)
            last_c, last_q = p2, None
            x, y = p3
        elif up == "Q":
            p1 = (a[0] + ox, a[1] + oy)
            p2 = (a[2] + ox, a[3] + oy)
            f.quad((x, y), p1, p2)
            last_c, last_q = None, p1
            x, y = p2
        elif up == "T":
            p1 = (2 * x - last_q[0], 2 * y - last_q[1]) if last_q else (x, y)
            p2 = (a[0] + ox, a[1] + oy)
            f.quad((x, y), p1, p2)
            last_c, last_q = None, p1
            x, y = p2
        elif up == "A":
            p2 = (a[5] + ox, a[6] + oy)
            f.arc((x, y), a[0], a[1], a[2], a[3], a[4], p2)
            last_c = last_q = None
            x, y = p2
        elif up == "Z":
            if f.cur is not None:
                f.finish(True)
            x, y = sx, sy
            last_c = last_q = None
    f.finish(False)
    return f.subpaths


# --- elements -> shapes ------------------------------------------------------------------

class Shape:
    """One painted element, flattened: subpaths in logical units plus its paint."""

    def __init__(self, subpaths, paint, pen_scale, ellipse=None, rect=None):
        self.subpaths = subpaths
        self.fill = paint["fill"]
        self.stroke = paint["stroke"]
        self.width = paint["stroke-width"] * pen_scale
        self.rule = paint["fill-rule"]
        self.cap = paint["stroke-linecap"]
        self.join = paint["stroke-linejoin"]
        self.ellipse = ellipse      # (l, t, r, b) when it is an axis-aligned ellipse
        self.rect = rect            # (l, t, r, b) when it is an axis-aligned rectangle


def paint_props(el, inherited, where):
    """The paint properties of an element: those it inherits, overridden by its attributes and then
    by its style attribute. A property or value outside the subset raises SvgError."""
    props = dict(inherited)
    given = {}
    for k in PAINT_PROPS:
        if k in el.attrib:
            given[k] = el.attrib[k]
    style = el.attrib.get("style")
    if style:
        for decl in style.split(";"):
            if not decl.strip():
                continue
            if ":" not in decl:
                raise SvgError(f"{where}: cannot read style {decl!r}")
            k, v = (s.strip() for s in decl.split(":", 1))
            if k not in PAINT_PROPS:
                raise SvgError(f"{where}: style property {k!r} is not allowed")
            given[k] = v
    for k, v in given.items():
        if k in ("fill", "stroke"):
            props[k] = parse_colour(v, where)
        elif k == "stroke-width":
            props[k] = parse_length(v, where)
        elif k == "fill-rule":
            if v not in ("nonzero", "evenodd"):
                raise SvgError(f"{where}: fill-rule {v!r}")
            props[k] = v
        elif k == "stroke-linecap":
            if v not in ("butt", "round", "square"):
                raise SvgError(f"{where}: stroke-linecap {v!r}")
            props[k] = v
        elif k == "stroke-linejoin":
            if v not in ("miter", "round", "bevel"):
                raise SvgError(f"{where}: stroke-linejoin {v!r}")
            props[k] = v
    return props


def local_name(tag):
    """The tag name without the SVG namespace; None for an element in another namespace."""
    if tag.startswith(SVG_NS):
        return tag[len(SVG_NS):]
    if tag.startswith("{"):
        return None
    return tag


def rect_path(x, y, w, h, rx, ry):
    """Path data for a rectangle, with corners rounded by rx, ry if both are positive."""
    if rx <= 0 or ry <= 0:
        return f"M {x} {y} H {x + w} V {y + h} H {x} Z"
    rx, ry = min(rx, w / 2), min(ry, h / 2)
    return (f"M {x + rx} {y} H {x + w - rx} A {rx} {ry} 0 0 1 {x + w} {y + ry} "
            f"V {y + h - ry} A {rx} {ry} 0 0 1 {x + w - rx} {y + h} H {x + rx} "
            f"A {rx} {ry} 0 0 1 {x} {y + h - ry} V {y + ry} A {rx} {ry} 0 0 1 {x + rx} {y} Z")


def ellipse_path(cx, cy, rx, ry):
    """Path data for an ellipse as four arcs, starting at its rightmost point."""
    return (f"M {cx + rx} {cy} A {rx} {ry} 0 0 1 {cx} {cy + ry} A {rx} {ry} 0 0 1 {cx - rx} {cy} "
            f"A {rx} {ry} 0 0 1 {cx} {cy - ry} A {rx} {ry} 0 0 1 {cx + rx} {cy} Z")


def axis_aligned(m):
    """Whether the matrix m neither turns nor skews, so a rectangle stays a rectangle."""
    return abs(m[1]) < 1e-9 and abs(m[2]) < 1e-9


def shape_of(el, name, m, paint, where):
    """The Shape of one drawing element (path, polyline, polygon, line, rect, circle, ellipse), or
    None for one with no area. An unrotated circle, ellipse or square-cornered rectangle also keeps
    its box, so it can be written as one ELLIPSE or RECTANGLE record."""
    g = {}
    for k in GEOMETRY[name]:
        if k in el.attrib and k != "d" and k != "points":
            g[k] = parse_length(el.attrib[k], where)
    pen_scale = scale_of(m)
    if name == "path":
        d = el.attrib.get("d", "")
        return Shape(flatten_path(d, m, where), paint, pen_scale)
    if name in ("polyline", "polygon"):
        pts = numbers(el.attrib.get("points", ""), where)
        if len(pts) % 2 or len(pts) < 4:
            raise SvgError(f"{where}: points needs pairs")
        d = "M " + " ".join(f"{v}" for v in pts) + (" Z" if name == "polygon" else "")
        return Shape(flatten_path(d, m, where), paint, pen_scale)
    if name == "line":
        d = f"M {g.get('x1', 0)} {g.get('y1', 0)} L {g.get('x2', 0)} {g.get('y2', 0)}"
        paint = dict(paint, fill=None)
        return Shape(flatten_path(d, m, where), paint, pen_scale)
    if name == "rect":
        x, y, w, h = g.get("x", 0), g.get("y", 0), g.get("width", 0), g.get("height", 0)
        if w <= 0 or h <= 0:
            return None
        rx, ry = g.get("rx"), g.get("ry")
        if rx is None:
            rx = ry or 0
        if ry is None:
            ry = rx
        box = None
        if rx <= 0 and axis_aligned(m):
            (x0, y0), (x1, y1) = apply(m, x, y), apply(m, x + w, y + h)
            box = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))
        return Shape(flatten_path(rect_path(x, y, w, h, rx, ry), m, where), paint, pen_scale, rect=box)
    if name in ("circle", "ellipse"):
        cx, cy = g.get("cx", 0), g.get("cy", 0)
        if name == "circle":
            rx = ry = g.get("r", 0)
        else:
            rx, ry = g.get("rx", 0), g.get("ry", 0)
        if rx <= 0 or ry <= 0:
            return None
        box = None
        if axis_aligned(m):
            (x0, y0), (x1, y1) = apply(m, cx - rx, cy - ry), apply(m, cx + rx, cy + ry)
            box = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))
        return Shape(flatten_path(ellipse_path(cx, cy, rx, ry), m, where), paint, pen_scale, ellipse=box)
    raise SvgError(f"{where}: <{name}> is not allowed")


def load(svg_text, aspect=None):
    """Parses the SVG; returns (shapes in logical units, (width, height) of the logical window)."""
    try:
        root = ET.fromstring(svg_text)
    except ET.ParseError as e:
        raise SvgError(f"not well-formed XML: {e}") from None
    if local_name(root.tag) != "svg":
        raise SvgError("root element is not <svg>")
    vb = root.attrib.get("viewBox")
    if not vb:
        raise SvgError("<svg> has no viewBox")
    vx, vy, vw, vh = numbers(vb, "viewBox")
    if vw <= 0 or vh <= 0:
        raise SvgError("viewBox has no area")
    if aspect:
        want = aspect[0] / aspect[1]
        if vw / vh < want:
            nw = vh * want
            vx -= (nw - vw) / 2
            vw = nw
        else:
            nh = vw / want
            vy -= (nh - vh) / 2
            vh = nh
    s = LOGICAL / max(vw, vh)
    ext = (max(1, round(vw * s)), max(1, round(vh * s)))
    base = (s, 0.0, 0.0, s, -vx * s, -vy * s)
    shapes = []
    start = {"fill": (0, 0, 0), "stroke": None, "stroke-width": 1.0, "fill-rule": "nonzero",
             "stroke-linecap": "butt", "stroke-linejoin": "miter"}

    def walk(el, m, inherited, depth, path):
        name = local_name(el.tag)
        where = f"{path}/{name}"
        if "id" in el.attrib:
            where += f"#{el.attrib['id']}"
        if name in IGNORED:
            return
        if name is None or (name not in CONTAINERS and name not in SHAPES) or (name == "svg" and depth):
            raise SvgError(f"{where}: element <{name or el.tag}> is not allowed")
        for k in el.attrib:
            if k.startswith("{"):
                raise SvgError(f"{where}: attribute {k} is not allowed")
            if k not in COMMON and k not in PAINT_PROPS and k not in GEOMETRY[name] and k != "xmlns":
                raise SvgError(f"{where}: attribute {k!r} is not allowed")
        if "transform" in el.attrib:
            m = mul(m, parse_transform(el.attrib["transform"], where))
        paint = paint_props(el, inherited, where)
        if name in CONTAINERS:
            for child in el:
                walk(child, m, paint, depth + 1, where)
            return
        if (el.text or "").strip():
            raise SvgError(f"{where}: has text")
        shape = shape_of(el, name, m, paint, where)
        if shape:
            shapes.append(shape)

    walk(root, base, start, 0, "")
    return shapes, ext


# --- WMF writing --------------------------------------------------------------------------

META_SETBKMODE = 0x0102
META_SETMAPMODE = 0x0103
META_SETPOLYFILLMODE = 0x0106
META_SETWINDOWORG = 0x020B
META_SETWINDOWEXT = 0x020C
META_SELECTOBJECT = 0x012D
META_DELETEOBJECT = 0x01F0
META_CREATEPENINDIRECT = 0x02FA
META_CREATEBRUSHINDIRECT = 0x02FC
META_POLYGON = 0x0324
META_POLYLINE = 0x0325
META_ELLIPSE = 0x0418
META_RECTANGLE = 0x041B
META_POLYPOLYGON = 0x0538
META_EOF = 0x0000

MM_ANISOTROPIC = 8
TRANSPARENT = 1
ALTERNATE, WINDING = 1, 2
PS_SOLID, PS_NULL = 0, 5
CAPS = {"round": 0x0000, "square": 0x0100, "butt": 0x0200}
JOINS = {"round": 0x0000, "bevel": 0x1000, "miter": 0x2000}
BS_SOLID, BS_NULL = 0, 1
MITER_LIMIT = 4.0   # SVG's default; GDI would allow 10, so sharper corners are bevelled


def colorref(rgb):
    """An (r, g, b) tuple as a Windows COLORREF (0x00bbggrr)."""
    r, g, b = rgb
    return r | (g << 8) | (b << 16)


def clamp16(v):
    """v rounded and clamped to a signed 16-bit metafile coordinate."""
    return max(-32768, min(32767, int(round(v))))


def ipoints(pts, closed):
    """The points rounded to 16-bit integers, without repeats in a row; a closed one also loses a
    last point equal to its first."""
    out = []
    for x, y in pts:
        p = (clamp16(x), clamp16(y))
        if not out or out[-1] != p:
            out.append(p)
    if closed and len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def too_sharp(polys):
    """True when a corner is sharper than SVG's miter limit (GDI would draw a long spike)."""
    limit = 2 * math.asin(1 / MITER_LIMIT)
    for pts, closed in polys:
        n = len(pts)
        rng = range(n) if closed else range(1, n - 1)
        for i in rng:
            ax, ay = pts[i - 1]
            bx, by = pts[i]
            cx, cy = pts[(i + 1) % n]
            u, v = (ax - bx, ay - by), (cx - bx, cy - by)
            lu, lv = math.hypot(*u), math.hypot(*v)
            if lu == 0 or lv == 0:
                continue
            cos = max(-1.0, min(1.0, (u[0] * v[0] + u[1] * v[1]) / (lu * lv)))
            if math.acos(cos) < limit:
                return True
    return False


class Writer:
    """Collects metafile records and keeps the object table: at most one pen and one brush are
    alive, and each is reused while it stays the same."""
    def __init__(self):
        self.records = []
        self.slots = []          # object table: None for free
        self.max_objects = 0
        self.pen = None          # (key, slot)
        self.brush = None
        self.fill_mode = None

    def rec(self, func, *words, raw=b""):
        """Appends one record: function number func, 16-bit words, then raw bytes."""
        body = struct.pack(f"<{len(words)}h", *words) if words else b""
        body += raw
        assert len(body) % 2 == 0
        size = 3 + len(body) // 2
        self.records.append(struct.pack("<IH", size, func) + body)

    def new_object(self, func, body):
        """Creates a pen or brush in the first free slot of the object table and selects it; returns
        the slot."""
        slot = self.slots.index(None) if None in self.slots else len(self.slots)
        if slot == len(self.slots):
            self.slots.append(None)
        self.slots[slot] = func
        self.max_objects = max(self.max_objects, len(self.slots))
        self.rec(func, raw=body)
        self.rec(META_SELECTOBJECT, slot)
        return slot

    def drop(self, slot):
        """Deletes the object in slot and frees the slot."""
        self.rec(META_DELETEOBJECT, slot)
        self.slots[slot] = None

    def use_pen(self, rgb, width, cap, join):
        """Selects a pen of this colour, width (logical units), cap and join; rgb None selects a
        null pen. Does nothing if that pen is already selected."""
        key = ("null",) if rgb is None else (rgb, width, cap, join)
        if self.pen and self.pen[0] == key:
            return
        if rgb is None:
            body = struct.pack("<HhhI", PS_NULL, 0, 0, 0)
        else:
            style = PS_SOLID | CAPS[cap] | JOINS[join]
            body = struct.pack("<HhhI", style, width, 0, colorref(rgb))
        slot = self.new_object(META_CREATEPENINDIRECT, body)
        if self.pen:
            self.drop(self.pen[1])
        self.pen = (key, slot)

    def use_brush(self, rgb):
        """Selects a solid brush of this colour, or a null brush for None; does nothing if it is
        already selected."""
        key = rgb
        if self.brush and self.brush[0] == key:
            return
        if rgb is None:
            body = struct.pack("<HIH", BS_NULL, 0, 0)
        else:
            body = struct.pack("<HIH", BS_SOLID, colorref(rgb), 0)
        slot = self.new_object(META_CREATEBRUSHINDIRECT, body)
        if self.brush:
            self.drop(self.brush[1])
        self.brush = (key, slot)

    def use_fill_mode(self, rule):
        """Sets the polygon fill mode for SVG fill-rule rule (evenodd: ALTERNATE, else WINDING) if
        it changes."""
        mode = ALTERNATE if rule == "evenodd" else WINDING
        if self.fill_mode != mode:
            self.rec(META_SETPOLYFILLMODE, mode)
            self.fill_mode = mode

    @staticmethod
    def pts_words(pts):
        """The points as a flat list x0, y0, x1, y1, ..."""
        return [v for p in pts for v in p]

    def polygon(self, pts):
        """A POLYGON record."""
        self.rec(META_POLYGON, len(pts), *self.pts_words(pts))

    def polyline(self, pts):
        """A POLYLINE record."""
        self.rec(META_POLYLINE, len(pts), *self.pts_words(pts))

    def polypolygon(self, polys):
        """A POLYPOLYGON record: several closed outlines filled as one, so holes stay open."""
        words = [len(polys)] + [len(p) for p in polys]
        for p in polys:
            words += self.pts_words(p)
        self.rec(META_POLYPOLYGON, *words)

    def box(self, func, box):
        """An ELLIPSE or RECTANGLE record for box (left, top, right, bottom); the words go in the
        record reversed, bottom first."""
        l, t, r, b = (clamp16(v) for v in box)
        self.rec(func, b, r, t, l)

    def finish(self):
        """Deletes every object still in the table and ends with the EOF record."""
        for slot, used in enumerate(self.slots):
            if used is not None:
                self.rec(META_DELETEOBJECT, slot)
        self.rec(META_EOF)


def emit_shape(w, sh):
    """Writes one shape: the fill, with the outline drawn by the same record when every subpath is
    closed, otherwise the outline separately (open subpaths as polylines). Sharp miter joins become
    bevels."""
    polys = [(ipoints(p, c), c) for p, c in sh.subpaths]
    polys = [(p, c) for p, c in polys if len(p) >= 2]
    if not polys:
        return
    width = max(1, int(round(sh.width)))
    stroke = sh.stroke if sh.width > 0 else None
    join = sh.join
    if stroke and join == "miter" and too_sharp(polys):
        join = "bevel"
    fillable = [p for p, c in polys if len(p) >= 3]
    all_closed = all(c for _, c in polys)

    if sh.ellipse or sh.rect:
        func = META_ELLIPSE if sh.ellipse else META_RECTANGLE
        if sh.fill is None and stroke is None:
            return
        w.use_pen(stroke, width, sh.cap, join)
        w.use_brush(sh.fill)
        w.box(func, sh.ellipse or sh.rect)
        return

    together = stroke is not None and all_closed and len(fillable) == len(polys)
    if sh.fill is not None and fillable:
        w.use_pen(stroke if together else None, width, sh.cap, join)
        w.use_brush(sh.fill)
        w.use_fill_mode(sh.rule)
        if len(fillable) == 1:
            w.polygon(fillable[0])
        else:
            w.polypolygon(fillable)
        if together:
            return
    if stroke is None:
        return
    w.use_pen(stroke, width, sh.cap, join)
    closed = [p for p, c in polys if c and len(p) >= 3]
    if closed:
        w.use_brush(None)
        if len(closed) == 1:
            w.polygon(closed[0])
        else:
            w.polypolygon(closed)
    for p, c in polys:
        if not (c and len(p) >= 3):
            w.polyline(p + [p[0]] if c else p)


def to_wmf(shapes, ext, twips=None):
    """A placeable metafile for shapes in a logical window ext (w, h). twips, the size of the
    rectangle it will be shown in, only sets the header's units per inch (without it the long side
    is a nominal 4 inches)."""
    w = Writer()
    w.rec(META_SETMAPMODE, MM_ANISOTROPIC)
    w.rec(META_SETWINDOWORG, 0, 0)
    w.rec(META_SETWINDOWEXT, ext[1], ext[0])
    w.rec(META_SETBKMODE, TRANSPARENT)
    w.use_fill_mode("nonzero")
    for sh in shapes:
        emit_shape(w, sh)
    w.finish()

    body = b"".join(w.records)
    size_words = 9 + len(body) // 2
    max_record = max(struct.unpack_from("<I", r)[0] for r in w.records)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, w.max_objects, max_record, 0)
    if twips:
        inch = round(ext[0] * 1440 / twips[0])
    else:
        inch = round(max(ext) / 4)        # a nominal 4 inches on the long side
    inch = max(1, min(65535, inch))
    words = struct.unpack("<10H", struct.pack("<IhhhhhHI", 0x9AC6CDD7, 0, 0, 0, ext[0], ext[1], inch, 0))
    checksum = 0
    for v in words:
        checksum ^= v
    placeable = struct.pack("<IhhhhhHIH", 0x9AC6CDD7, 0, 0, 0, ext[0], ext[1], inch, 0, checksum)
    return placeable + header + body


def convert(svg_text, aspect=None, twips=None):
    """The metafile bytes for an SVG text; aspect (w, h) pads the drawing, centred, to that
    shape."""
    shapes, ext = load(svg_text, aspect)
    return to_wmf(shapes, ext, twips)


def check(svg_text):
    """Empty list when the SVG keeps to the subset, else the problems found."""
    try:
        load(svg_text)
    except SvgError as e:
        return [str(e)]
    return []


def main(argv):
    """The command line (see the module docstring); --check only lists what falls outside the
    subset. Returns the exit status."""
    if len(argv) >= 2 and argv[0] == "--check":
        bad = 0
        for p in argv[1:]:
            with open(p, encoding="utf-8") as f:
                for problem in check(f.read()):
                    print(f"{p}: {problem}")
                    bad += 1
        return 1 if bad else 0
    aspect = twips = None
    args = list(argv)
    if "--aspect" in args:
        i = args.index("--aspect")
        aw, ah = args[i + 1].split(":")
        aspect = (float(aw), float(ah))
        del args[i:i + 2]
    if "--twips" in args:
        i = args.index("--twips")
        twips = (int(args[i + 1]), int(args[i + 2]))
        del args[i:i + 3]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2:4], file=sys.stderr)
        return 2
    with open(args[0], encoding="utf-8") as f:
        data = convert(f.read(), aspect, twips)
    with open(args[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except SvgError as e:
        print(f"svg2wmf: {e}", file=sys.stderr)
        sys.exit(1)
