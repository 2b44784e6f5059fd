#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of the picture pipeline: the SVG -> WMF converter, its strict reader, the GIF writer.

    /usr/bin/python3 -m unittest discover -s art/pictures -p 'test_*.py'
    /usr/bin/python3 art/pictures/test_pictures.py      (as the test suite runs it)

The converter is checked by drawing its metafile back (wmfview, which accepts only
the records the program reads) and comparing with cairosvg's rendering of the same SVG.
"""
import glob
import io
import math
import os
import re
import struct
import sys
import unittest

try:
    import cairosvg
    import numpy as np
    from PIL import Image
except ImportError as missing:
    if __name__ == "__main__":
        # the test suite runs this file directly: 77 tells ctest the packages are absent, not broken
        print(f"skipped: Python package {missing.name} is not installed")
        sys.exit(77)
    raise

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import raster   # noqa: E402
import svg2wmf  # noqa: E402
import wmfview  # noqa: E402

GREEN = (0xC0, 0xFF, 0xC0)


def svg(body, vb="0 0 200 200"):
    """A whole SVG document around body."""
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vb}">{body}</svg>'


def on_green(rgba):
    """The image over the gallery's green, as signed RGB pixels ready to subtract."""
    bg = Image.new("RGBA", rgba.size, GREEN + (255,))
    bg.alpha_composite(rgba.convert("RGBA"))
    return np.asarray(bg.convert("RGB"), dtype=np.int16)


def reference(text, w, h):
    """The SVG drawn by cairosvg, stretched exactly to w x h as the metafile is drawn, on green."""
    text = text.replace("<svg ", '<svg preserveAspectRatio="none" ', 1)
    png = cairosvg.svg2png(bytestring=text.encode(), output_width=w, output_height=h)
    return on_green(Image.open(io.BytesIO(png)))


def via_wmf(text, w, h, aspect=None):
    """The SVG converted to a metafile and drawn by wmfview at w x h, on green."""
    return on_green(wmfview.Metafile(svg2wmf.convert(text, aspect=aspect)).render(w, h))


def difference(a, b):
    """(mean abs difference, share of pixels off by more than a quarter of the range)."""
    d = np.abs(a - b)
    return d.mean(), (d.max(axis=2) > 64).mean()


# Each case draws the same thing a different way; the metafile must look like the SVG.
CASES = {
    "absolute and relative commands, compact arc flags": (
        '<path d="M10 10 L60 10 H90 V40 h-20 v20 l-30 0 Z" fill="#d9473b" stroke="#3b2a1a" stroke-width="4"/>'
        '<path d="M110 20 C130 0 170 0 180 30 S150 80 120 60 Q100 50 110 20 Z" fill="#3f7fcf"/>'
        '<path d="m20 120 q20 -30 40 0 t40 0 t40 0" fill="none" stroke="#4f9f4f" stroke-width="8"/>'
        '<path d="M120 150a30 20 0 1010 10a15 15 0 01-20 20z" fill="#f2c230" stroke="#3b2a1a" stroke-width="3"/>'),
    "nested transforms, rotated and upright ellipses, rounded rect": (
        '<g transform="translate(100 100) rotate(30)"><g transform="scale(1.5 0.8)">'
        '<ellipse cx="0" cy="0" rx="40" ry="20" fill="#c8782e" stroke="#3b2a1a" stroke-width="5"/></g></g>'
        '<circle cx="40" cy="40" r="25" fill="#f6e8c8" stroke="#3b2a1a" stroke-width="6"/>'
        '<rect x="130" y="20" width="50" height="70" rx="12" fill="#9aa6b0" stroke="#3b2a1a" stroke-width="4"/>'
        '<rect x="20" y="140" width="60" height="40" fill="#2b2623" '
        'transform="matrix(0.9 0.2 -0.2 0.9 10 -10)"/>'
        '<rect x="120" y="140" width="60" height="40" fill="#fbe38a" stroke="#3b2a1a" stroke-width="8"/>'),
    "even-odd hole and non-zero overlap": (
        '<path d="M20 20 H120 V120 H20 Z M50 50 H90 V90 H50 Z" fill="#6e3a16" fill-rule="evenodd" '
        'stroke="#3b2a1a" stroke-width="3"/>'
        '<path d="M100 100 H190 V190 H100 Z M120 120 H170 V170 H120 Z" fill="#e0a050"/>'),
    "open shapes: filled polyline, lines with caps, inherited style": (
        '<g style="fill:#d4dbe0;stroke:#3b2a1a;stroke-width:6">'
        '<polyline points="20,20 100,40 40,100"/>'
        '<polygon points="120,20 190,60 150,110"/></g>'
        '<line x1="20" y1="150" x2="180" y2="150" stroke="#d9473b" stroke-width="16" stroke-linecap="butt"/>'
        '<line x1="20" y1="180" x2="180" y2="180" stroke="#3f7fcf" stroke-width="16" stroke-linecap="round"/>'
        '<path d="M110 120 L150 135 L110 140" fill="none" stroke="#4f9f4f" stroke-width="10" '
        'stroke-linejoin="miter"/>'),
}


class ConverterMatchesSvg(unittest.TestCase):
    def test_cases_look_like_the_svg(self):
        for name, body in CASES.items():
            with self.subTest(name):
                text = svg(body)
                mean, off = difference(via_wmf(text, 200, 200), reference(text, 200, 200))
                self.assertLess(mean, 2.0, name)
                self.assertLess(off, 0.01, name)

    def test_every_drawing_converts_and_looks_right(self):
        files = sorted(glob.glob(os.path.join(HERE, "instruments", "*.svg")) +
                       glob.glob(os.path.join(HERE, "screens", "*.svg")))
        self.assertTrue(files)
        for path in files:
            with self.subTest(os.path.basename(path)):
                text = open(path, encoding="utf-8").read()
                _, _, vw, vh = raster.viewbox(text)
                w, h = raster.fit(vw, vh, 240, 240)
                mean, off = difference(via_wmf(text, w, h), reference(text, w, h))
                self.assertLess(mean, 3.0)
                self.assertLess(off, 0.02)


class MetafileStructure(unittest.TestCase):
    TEXT = svg(CASES["nested transforms, rotated and upright ellipses, rounded rect"] +
               CASES["even-odd hole and non-zero overlap"])

    def test_headers_records_and_object_table(self):
        data = svg2wmf.convert(self.TEXT, aspect=(1215, 3255), twips=(1215, 3255))
        mf = wmfview.Metafile(data)          # strict: known records, sizes, checksum, EOF
        self.assertLessEqual(set(mf.counts()), set(wmfview.KNOWN.values()))
        for needed in ("SETMAPMODE", "SETWINDOWORG", "SETWINDOWEXT", "POLYGON", "POLYPOLYGON", "ELLIPSE",
                       "RECTANGLE", "CREATEPENINDIRECT", "CREATEBRUSHINDIRECT", "EOF"):
            self.assertIn(needed, mf.counts())
        # placeable box = logical window; window has the gallery rectangle's shape
        ext_y, ext_x = struct.unpack_from("<hh", next(b for f, b in mf.records if f == 0x020C))
        self.assertEqual(mf.bbox, (0, 0, ext_x, ext_y))
        self.assertEqual(max(ext_x, ext_y), svg2wmf.LOGICAL)
        self.assertAlmostEqual(ext_x / ext_y, 1215 / 3255, places=3)
        # nominal size is the gallery rectangle: bbox / inch * 1440 twips
        self.assertAlmostEqual(ext_x / mf.inch * 1440, 1215, delta=2)
        # pens and brushes are swapped in place, never more than three alive
        self.assertLessEqual(mf.max_objects, 3)

    def test_same_input_same_bytes(self):
        self.assertEqual(svg2wmf.convert(self.TEXT), svg2wmf.convert(self.TEXT))

    def test_aspect_pads_and_centres_instead_of_stretching(self):
        text = svg('<circle cx="50" cy="50" r="45" fill="#d9473b"/>', vb="0 0 100 100")
        img = wmfview.Metafile(svg2wmf.convert(text, aspect=(1, 3))).render(100, 300)
        l, t, r, b = img.getchannel("A").point(lambda a: 255 if a > 128 else 0).getbbox()
        self.assertAlmostEqual((r - l) / (b - t), 1.0, delta=0.05)     # still a circle
        self.assertAlmostEqual((t + b) / 2, 150, delta=2)              # in the middle
        self.assertAlmostEqual((l + r) / 2, 50, delta=2)

    def test_reader_refuses_what_the_program_cannot_read(self):
        good = svg2wmf.convert(self.TEXT)
        bad_checksum = good[:20] + bytes([good[20] ^ 1]) + good[21:]
        # a META_ARC record (0x0817) slipped in before EOF
        arc = struct.pack("<IH", 11, 0x0817) + b"\0" * 16
        foreign = good[:-6] + arc + good[-6:]
        foreign = foreign[:22] + foreign[22:28] + struct.pack("<I", (len(foreign) - 22) // 2) + foreign[32:]
        for name, data in (("checksum", bad_checksum), ("foreign record", foreign), ("truncated", good[:-6])):
            with self.subTest(name):
                with self.assertRaises(wmfview.WmfError):
                    wmfview.Metafile(data)


class SubsetIsEnforced(unittest.TestCase):
    def test_rejected_with_the_reason(self):
        cases = [
            ('<linearGradient id="g"/><rect width="5" height="5" fill="#ffffff"/>', "linearGradient"),
            ('<rect width="5" height="5" opacity="0.5"/>', "opacity"),
            ('<rect width="5" height="5" style="fill-opacity:0.5"/>', "fill-opacity"),
            ('<text x="1" y="1">A</text>', "text"),
            ('<use href="#a"/>', "use"),
            ('<rect class="a" width="5" height="5"/>', "class"),
            ('<rect width="5" height="5" transform="skewX(10)"/>', "skewX"),
            ('<rect width="5" height="5" fill="red"/>', "red"),
            ('<path d="M 0 0 B 10 10"/>', "'B'"),
        ]
        for body, word in cases:
            with self.subTest(word):
                problems = svg2wmf.check(svg(body))
                self.assertEqual(len(problems), 1)
                self.assertIn(word, problems[0])
        self.assertIn("viewBox", svg2wmf.check('<svg xmlns="http://www.w3.org/2000/svg"/>')[0])


class GifWriter(unittest.TestCase):
    def test_background_exact_palette_small_and_stable(self):
        text = open(os.path.join(HERE, "screens", "kat1.svg"), encoding="utf-8").read()
        img = raster.whole(text, (160, 158), raster.GREEN)
        outs = []
        for _ in range(2):
            buf = io.BytesIO()
            raster.save_gif(img, buf)
            outs.append(buf.getvalue())
        self.assertEqual(outs[0], outs[1])
        gif = Image.open(io.BytesIO(outs[0]))
        self.assertEqual(gif.format, "GIF")
        self.assertEqual(gif.convert("RGB").getpixel((0, 0)), raster.GREEN)
        back = np.asarray(gif.convert("RGB"), dtype=np.int16)
        self.assertLess(np.abs(back - np.asarray(img, dtype=np.int16)).mean(), 1.5)


    def test_cut_out_gif_is_clear_around_the_drawing_without_a_green_fringe(self):
        # a dark ring and a fill one step off the screen green: the first must keep its own
        # colour right up to its edge, the second must stay drawn, not turn clear
        text = svg('<circle cx="100" cy="100" r="70" fill="#c1ffc1" stroke="#3b2a1a" stroke-width="9"/>')
        buf = io.BytesIO()
        raster.save_transparent_gif(raster.cutout(text, (61, 47)), buf)
        gif = Image.open(io.BytesIO(buf.getvalue()))
        key = gif.info["transparency"]
        self.assertEqual(tuple(gif.getpalette()[3 * key:3 * key + 3]), raster.GREEN)
        idx = np.asarray(gif)
        clear = idx == key
        self.assertTrue(clear[0, 0] and clear[-1, -1])
        self.assertFalse(clear[23, 30])                       # the near-green centre is drawn
        rgb = np.asarray(gif.convert("RGB"), dtype=np.int16)
        edge = ~clear & (np.roll(clear, 1, 0) | np.roll(clear, -1, 0) | np.roll(clear, 1, 1) | np.roll(clear, -1, 1))
        self.assertGreater(edge.sum(), 50)
        ink = np.array([0x3B, 0x2A, 0x1A])
        self.assertLess(np.abs(rgb[edge] - ink).max(), 24)   # no edge pixel mixed with green


class ShippedGalleries(unittest.TestCase):
    """The gallery pictures as the galleries place them (content/instruments.tsv)."""
    ROOT = os.path.dirname(os.path.dirname(HERE))
    # Where each gallery's buttons lie, in twips: "Sluiten" on all, "Nog meer" on three.
    CLOSE = (5400, 7440, 1455, 615)
    MORE = {"frmMusivero7a": (7920, 7440, 1575, 615), "frmMusivero10a": (9360, 7440, 1575, 615),
            "frmMusivero7c": (7920, 7440, 1575, 615)}

    def galleries(self):
        """{gallery: [(file, x, y, w, h) in screen pixels]}, from the instrument table."""
        with open(os.path.join(self.ROOT, "content", "instruments.tsv"), encoding="utf-8") as f:
            lines = [ln.rstrip("\n") for ln in f if ln.strip() and not ln.startswith("#")]
        head = lines[0].split("\t")
        found = {}
        for ln in lines[1:]:
            r = dict(zip(head, ln.split("\t")))
            found.setdefault(r["gallery"], []).append(
                (r["gallery_file"], *(round(int(r[k]) / 15) for k in ("pic_x", "pic_y", "pic_w", "pic_h"))))
        self.assertEqual(len(found), 6)
        return found

    def drawn(self, name, w, h):
        """Where the picture draws, as the program shows it in a w x h rectangle."""
        path = os.path.join(self.ROOT, "media", "Beeld2", name)
        if name.lower().endswith(".wmf"):
            return np.asarray(wmfview.load(path).render(w, h))[..., 3] > 0
        gif = Image.open(path)
        self.assertIn("transparency", gif.info, name)
        self.assertEqual(gif.size, (w, h), name)
        return np.asarray(gif) != gif.info["transparency"]

    def test_gallery_gifs_are_clear_where_the_screen_shows(self):
        for gallery, pics in self.galleries().items():
            for name, _, _, w, h in pics:
                if name.lower().endswith(".gif"):
                    with self.subTest(name):
                        mask = self.drawn(name, w, h)
                        self.assertFalse(mask[0, 0] or mask[-1, 0] or mask[0, -1] or mask[-1, -1])
                        self.assertGreater(mask.mean(), 0.08)

    def test_no_drawing_lies_under_a_gallery_button(self):
        for gallery, pics in self.galleries().items():
            buttons = [self.CLOSE] + ([self.MORE[gallery]] if gallery in self.MORE else [])
            for name, x, y, w, h in pics:
                mask = self.drawn(name, w, h)
                for bx, by, bw, bh in ([round(v / 15) for v in b] for b in buttons):
                    with self.subTest(gallery=gallery, picture=name, button=(bx, by)):
                        part = mask[max(0, by - y):max(0, by + bh - y), max(0, bx - x):max(0, bx + bw - x)]
                        self.assertEqual(int(part.sum()), 0)

    def test_no_two_drawings_of_a_gallery_share_a_pixel(self):
        for gallery, pics in self.galleries().items():
            placed = []
            for name, x, y, w, h in pics:
                screen = np.zeros((600, 800), bool)
                screen[y:y + h, x:x + w] = self.drawn(name, w, h)[:600 - y, :800 - x]
                placed.append((name, screen))
            for i, (a, ma) in enumerate(placed):
                for b, mb in placed[i + 1:]:
                    with self.subTest(gallery=gallery, pair=f"{a} {b}"):
                        self.assertEqual(int((ma & mb).sum()), 0)


    def test_instruments_drawn_to_scale_keep_their_order_of_size(self):
        # a few drawings stand at their true sizes beside a neighbour; measured as the gallery shows
        # them, so a drawing redrawn to fill its rectangle again fails here
        rects = {name: (w, h) for pics in self.galleries().values() for name, _, _, w, h in pics}

        def extent(name):
            ys, xs = np.nonzero(self.drawn(name, *rects[name]))
            return xs.max() - xs.min() + 1, ys.max() - ys.min() + 1

        heights = [extent(n)[1] for n in ("viool.WMF", "altviool.WMF", "cello.WMF", "contrabas.WMF")]
        self.assertTrue(all(a < b for a, b in zip(heights, heights[1:])), heights)
        koto, pipa = extent("koto2.gif"), extent("pipa2.gif")
        self.assertLess(math.hypot(*pipa), math.hypot(*koto))          # about 1 m against 1.8 m
        ratio = extent("piccolo.WMF")[0] / extent("dwarsfluit.WMF")[0]
        self.assertAlmostEqual(ratio, 32 / 67, delta=0.08)              # piccolo 32 cm, flute 67 cm


class ScreenCaptions(unittest.TestCase):
    def test_words_in_screen_pictures_stand_at_least_12_pixels_tall(self):
        # tall letters (l, k, capitals) of the bold sans reach 0.725 of the font size; single
        # figures and letters (a time signature, letters printed on a book page) are drawing, not captions
        files = sorted(glob.glob(os.path.join(HERE, "screens", "*", "*.svg")))
        self.assertTrue(files)
        for path in files:
            text = open(path, encoding="utf-8").read()
            m = re.search(r'<svg[^>]*\bwidth="(\d+)"[^>]*viewBox="0 0 ([\d.]+) ', text)
            px_per_unit = int(m.group(1)) / 2 / float(m.group(2))     # the PNG is twice the screen size
            for size, words in re.findall(r'<text [^>]*font-size="([\d.]+)"[^>]*>([^<]*)</text>', text):
                if len(words.strip()) > 1:
                    with self.subTest(f"{os.path.basename(os.path.dirname(path))}: {words}"):
                        self.assertGreaterEqual(float(size) * 0.725 * px_per_unit, 12.0)


if __name__ == "__main__":
    unittest.main()
