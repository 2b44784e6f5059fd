#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A strict reader for the metafiles svg2wmf writes, and a cairo renderer for them.

It accepts exactly the records the program's reader accepts and checks the
headers, so the contact sheet shows what the program will get, and a record the
program would not understand fails here first.

    wmfview.py IN.wmf OUT.png WIDTH HEIGHT     (stretched to WIDTH x HEIGHT on #c0ffc0)
"""
import math
import struct
import sys

import cairocffi as cairo
from PIL import Image

KNOWN = {
    0x0102: "SETBKMODE", 0x0103: "SETMAPMODE", 0x0106: "SETPOLYFILLMODE",
    0x020B: "SETWINDOWORG", 0x020C: "SETWINDOWEXT", 0x012D: "SELECTOBJECT",
    0x01F0: "DELETEOBJECT", 0x02FA: "CREATEPENINDIRECT", 0x02FC: "CREATEBRUSHINDIRECT",
    0x0324: "POLYGON", 0x0325: "POLYLINE", 0x0418: "ELLIPSE", 0x041B: "RECTANGLE",
    0x0538: "POLYPOLYGON", 0x0000: "EOF",
}


class WmfError(ValueError):
    """The metafile breaks a rule the program's reader enforces; the message says which."""
    pass


class Metafile:
    """A metafile read and checked: its placeable and standard headers and its records, which
    render() draws with cairo."""
    def __init__(self, data):
        if len(data) < 40:
            raise WmfError("too short")
        key, hwmf, l, t, r, b, inch, reserved, checksum = struct.unpack_from("<IhhhhhHIH", data, 0)
        if key != 0x9AC6CDD7:
            raise WmfError("no placeable header")
        x = 0
        for v in struct.unpack_from("<10H", data, 0):
            x ^= v
        if x != checksum:
            raise WmfError("placeable header checksum is wrong")
        if inch == 0 or r <= l or b <= t:
            raise WmfError("placeable header has no size")
        self.bbox, self.inch = (l, t, r, b), inch
        typ, hsize, ver, size, nobj, maxrec, nmembers = struct.unpack_from("<HHHIHIH", data, 22)
        if (typ, hsize, ver) != (1, 9, 0x0300):
            raise WmfError(f"unexpected standard header {typ} {hsize} {ver:#x}")
        if size * 2 != len(data) - 22:
            raise WmfError(f"header size {size} words, file holds {(len(data) - 22) // 2}")
        self.records = []
        pos, biggest = 40, 0
        while True:
            if pos + 6 > len(data):
                raise WmfError("no EOF record")
            rsize, func = struct.unpack_from("<IH", data, pos)
            if rsize < 3 or pos + rsize * 2 > len(data):
                raise WmfError(f"bad record size {rsize} at {pos}")
            if func not in KNOWN:
                raise WmfError(f"record {func:#06x} at {pos} is not one the program reads")
            self.records.append((func, data[pos + 6:pos + rsize * 2]))
            biggest = max(biggest, rsize)
            pos += rsize * 2
            if func == 0:
                break
        if pos != len(data):
            raise WmfError("data after EOF")
        if biggest != maxrec:
            raise WmfError(f"max record {maxrec} in header, {biggest} in file")
        self.max_objects = nobj
        self.org, self.ext, self.mapmode = (0, 0), None, None

    def counts(self):
        """How many records of each kind the file has, by record name."""
        out = {}
        for func, _ in self.records:
            out[KNOWN[func]] = out.get(KNOWN[func], 0) + 1
        return out

    def render(self, width, height):
        """RGBA image of the picture stretched to width x height (as the gallery shows it)."""
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        cr = cairo.Context(surface)
        table = [None] * self.max_objects
        pen = brush = None
        fill_rule = cairo.FILL_RULE_EVEN_ODD       # GDI starts in ALTERNATE mode
        org, ext = (0, 0), None

        def words(body, fmt="h"):
            return struct.unpack(f"<{len(body) // 2}{fmt}", body)

        def points(vals, n, at=0):
            return [(vals[at + 2 * i], vals[at + 2 * i + 1]) for i in range(n)]

        def setup():
            if ext is None:
                raise WmfError("drawing before SETWINDOWEXT")
            cr.identity_matrix()
            cr.scale(width / ext[0], height / ext[1])
            cr.translate(-org[0], -org[1])

        def paint(closed):
            if closed and brush is not None:
                cr.set_source_rgb(*brush)
                cr.set_fill_rule(fill_rule)
                cr.fill_preserve()
            if pen is not None:
                rgb, w, cap, join = pen
                cr.set_source_rgb(*rgb)
                cr.set_line_width(max(w, 1))
                cr.set_line_cap(cap)
                cr.set_line_join(join)
                cr.set_miter_limit(10)
                cr.stroke_preserve()
            cr.new_path()

        for func, body in self.records:
            name = KNOWN[func]
            if name == "SETMAPMODE":
                if words(body)[0] != 8:
                    raise WmfError("map mode is not MM_ANISOTROPIC")
            elif name == "SETWINDOWORG":
                y, x = words(body)
                org = (x, y)
            elif name == "SETWINDOWEXT":
                y, x = words(body)
                ext = (x, y)
            elif name == "SETBKMODE":
                pass
            elif name == "SETPOLYFILLMODE":
                mode = words(body)[0]
                if mode not in (1, 2):
                    raise WmfError(f"fill mode {mode}")
                fill_rule = cairo.FILL_RULE_EVEN_ODD if mode == 1 else cairo.FILL_RULE_WINDING
            elif name in ("CREATEPENINDIRECT", "CREATEBRUSHINDIRECT"):
                if None not in table:
                    raise WmfError("object table overflows its size in the header")
                slot = table.index(None)
                if name == "CREATEPENINDIRECT":
                    style, w, _, cref = struct.unpack("<HhhI", body)
                    kind = style & 0x0F
                    if kind == 5:
                        obj = ("pen", None)
                    elif kind == 0:
                        cap = {0: cairo.LINE_CAP_ROUND, 0x100: cairo.LINE_CAP_SQUARE,
                               0x200: cairo.LINE_CAP_BUTT}[style & 0x0F00]
                        join = {0: cairo.LINE_JOIN_ROUND, 0x1000: cairo.LINE_JOIN_BEVEL,
                                0x2000: cairo.LINE_JOIN_MITER}[style & 0xF000]
                        obj = ("pen", (rgb_of(cref), w, cap, join))
                    else:
                        raise WmfError(f"pen style {style:#x}")
                else:
                    style, cref, _ = struct.unpack("<HIH", body)
                    if style not in (0, 1):
                        raise WmfError(f"brush style {style}")
                    obj = ("brush", rgb_of(cref) if style == 0 else None)
                table[slot] = obj
            elif name == "SELECTOBJECT":
                slot = words(body, "H")[0]
                if slot >= len(table) or table[slot] is None:
                    raise WmfError(f"select of empty object {slot}")
                kind, value = table[slot]
                if kind == "pen":
                    pen = value
                else:
                    brush = value
            elif name == "DELETEOBJECT":
                slot = words(body, "H")[0]
                if slot >= len(table) or table[slot] is None:
                    raise WmfError(f"delete of empty object {slot}")
                table[slot] = None
            elif name in ("POLYGON", "POLYLINE"):
                vals = words(body)
                n = vals[0]
                if len(vals) != 1 + 2 * n or n < 2:
                    raise WmfError(f"{name} with {n} points in {len(vals)} words")
                setup()
                pts = points(vals, n, 1)
                cr.move_to(*pts[0])
                for p in pts[1:]:
                    cr.line_to(*p)
                if name == "POLYGON":
                    cr.close_path()
                paint(name == "POLYGON")
            elif name == "POLYPOLYGON":
                vals = words(body)
                k = vals[0]
                counts = vals[1:1 + k]
                if len(vals) != 1 + k + 2 * sum(counts):
                    raise WmfError("POLYPOLYGON sizes do not add up")
                setup()
                at = 1 + k
                for n in counts:
                    pts = points(vals, n, at)
                    at += 2 * n
                    cr.move_to(*pts[0])
                    for p in pts[1:]:
                        cr.line_to(*p)
                    cr.close_path()
                paint(True)
            elif name in ("ELLIPSE", "RECTANGLE"):
                b, r, t, l = words(body)
                setup()
                if name == "RECTANGLE":
                    cr.rectangle(l, t, r - l, b - t)
                else:
                    cr.save()
                    cr.translate((l + r) / 2, (t + b) / 2)
                    cr.scale(max((r - l) / 2, 0.01), max((b - t) / 2, 0.01))
                    cr.arc(0, 0, 1, 0, 2 * math.pi)
                    cr.restore()
                paint(True)
        surface.flush()
        img = Image.frombuffer("RGBA", (width, height), bytes(surface.get_data()), "raw", "BGRa", 0, 1)
        return img.copy()


def rgb_of(cref):
    """A Windows COLORREF (0x00bbggrr) as cairo's (r, g, b) in 0..1."""
    return ((cref & 0xFF) / 255, ((cref >> 8) & 0xFF) / 255, ((cref >> 16) & 0xFF) / 255)


def load(path):
    """The Metafile in the file at path."""
    with open(path, "rb") as f:
        return Metafile(f.read())


def main(argv):
    """wmfview.py IN.wmf OUT.png WIDTH HEIGHT: renders the metafile stretched to that size on the
    light green background. Returns the exit status."""
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    mf = load(argv[0])
    img = mf.render(int(argv[2]), int(argv[3]))
    bg = Image.new("RGBA", img.size, (0xC0, 0xFF, 0xC0, 255))
    bg.alpha_composite(img)
    bg.convert("RGB").save(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
