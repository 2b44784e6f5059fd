#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Raster side of the picture pipeline: SVG -> RGBA (cairosvg) -> GIF/PNG (Pillow).

Everything here is deterministic: the same SVG gives the same bytes, so the
committed pictures only change when a drawing changes.
"""
import io
import re

import cairosvg
import numpy as np
from PIL import Image

GREEN = (0xC0, 0xFF, 0xC0)   # the screens' background
GREY = (0xE0, 0xE0, 0xE0)    # background of the maker's logo
SUPERSAMPLE = 3              # rotated pictures are rendered larger, then scaled down
CUT_ALPHA = 80               # coverage from which an edge pixel of a cut-out counts as drawn


def viewbox(svg_text):
    """The viewBox (x, y, w, h) of an SVG text; ValueError if it has none."""
    m = re.search(r'viewBox\s*=\s*"([^"]+)"', svg_text)
    if not m:
        raise ValueError("svg has no viewBox")
    x, y, w, h = (float(v) for v in m.group(1).replace(",", " ").split())
    return x, y, w, h


def render_rgba(svg_text, width, height):
    """Renders the whole viewBox to exactly width x height pixels (the caller keeps the aspect)."""
    png = cairosvg.svg2png(bytestring=svg_text.encode("utf-8"),
                           output_width=int(width), output_height=int(height))
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    if img.size != (width, height):
        img = img.resize((width, height), Image.LANCZOS)
    return img


def fit(src_w, src_h, box_w, box_h):
    """Largest size with the aspect src_w:src_h that fits in box_w x box_h."""
    s = min(box_w / src_w, box_h / src_h)
    return max(1, round(src_w * s)), max(1, round(src_h * s))


def drawing_rgba(svg_text, angle=0.0, scale_hint=1000):
    """The drawing as a tightly cropped RGBA image, turned clockwise by angle degrees.

    scale_hint is roughly the long side in pixels of the result before cropping.
    """
    _, _, vw, vh = viewbox(svg_text)
    s = scale_hint / max(vw, vh)
    img = render_rgba(svg_text, max(1, round(vw * s)), max(1, round(vh * s)))
    if angle:
        # premultiplied alpha so transparent black does not bleed into the edges
        img = img.convert("RGBa").rotate(-angle, resample=Image.BICUBIC, expand=True).convert("RGBA")
    bbox = img.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    if bbox:
        img = img.crop(bbox)
    return img


def scaled(img, size):
    """The RGBA image resized to size with Lanczos on premultiplied alpha, so transparent pixels do
    not bleed a dark fringe into the edges."""
    return img.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def compose(img, size, bg, margin=0):
    """Places img (RGBA) centred and contained in a canvas of size with margin pixels around."""
    w, h = size
    fw, fh = fit(img.width, img.height, w - 2 * margin, h - 2 * margin)
    small = scaled(img, (fw, fh)) if (fw, fh) != img.size else img
    canvas = Image.new("RGBA", size, bg + (255,))
    canvas.alpha_composite(small, ((w - fw) // 2, (h - fh) // 2))
    return canvas.convert("RGB")


def whole(svg_text, size, bg):
    """The whole viewBox, contained and centred in a canvas of size on bg (RGB)."""
    _, _, vw, vh = viewbox(svg_text)
    fw, fh = fit(vw, vh, *size)
    return compose(render_rgba(svg_text, fw, fh), size, bg)


def cutout(svg_text, size, cut=CUT_ALPHA):
    """The whole viewBox contained and centred in size, as RGBA with only fully clear or fully
    opaque pixels.

    A picture with a transparent colour may lie over another drawing, so its edge pixels
    must not carry the screen's green mixed in: each pixel at least cut/255 covered keeps
    the drawing's own colour (un-premultiplied) and becomes opaque, the rest clear.
    """
    _, _, vw, vh = viewbox(svg_text)
    fw, fh = fit(vw, vh, *size)
    img = render_rgba(svg_text, fw, fh)
    canvas = Image.new("RGBA", size, (0, 0, 0, 0))
    canvas.paste(img, ((size[0] - fw) // 2, (size[1] - fh) // 2))
    a = np.asarray(canvas, dtype=np.uint8).copy()
    a[..., 3] = np.where(a[..., 3] >= cut, 255, 0)
    a[a[..., 3] == 0] = 0
    return Image.fromarray(a, "RGBA")


def palette_image(img, bg):
    """Palette of at most 256 colours: the background, the flat colours exactly, the rest by median cut."""
    colours = img.getcolors(maxcolors=img.width * img.height)
    colours.sort(key=lambda c: (-c[0], c[1]))
    if len(colours) <= 255:
        flat = [v for rgb in [bg] + [c[1] for c in colours if c[1] != bg] for v in rgb]
        pal = Image.new("P", (1, 1))
        pal.putpalette(flat + [0] * (768 - len(flat)))
        return pal
    total = img.width * img.height
    exact = [bg]
    for count, rgb in colours:
        if len(exact) >= 160 or count < total * 0.0015:
            break
        if rgb != bg:
            exact.append(rgb)
    rest = 256 - len(exact)
    cut = img.quantize(colors=rest, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    extra = cut.getpalette()[: 3 * rest]
    flat = [v for rgb in exact for v in rgb] + extra
    flat += [0] * (768 - len(flat))
    pal = Image.new("P", (1, 1))
    pal.putpalette(flat)
    return pal


def map_to_palette(img, pal, forbid_first=False):
    """Nearest palette colour for every pixel, exactly (Pillow's own mapping is approximate).

    forbid_first keeps every pixel off entry 0 (the transparent key of a cut-out)."""
    rgb = np.asarray(img, dtype=np.int32).reshape(-1, 3)
    entries = np.asarray(pal.getpalette()[:768], dtype=np.int32).reshape(-1, 3)
    keys = (rgb[:, 0] << 16) | (rgb[:, 1] << 8) | rgb[:, 2]
    uniq, inverse = np.unique(keys, return_inverse=True)
    ucol = np.stack([uniq >> 16, (uniq >> 8) & 255, uniq & 255], axis=1)
    best = np.empty(len(uniq), dtype=np.uint8)
    for start in range(0, len(uniq), 4096):
        part = ucol[start:start + 4096]
        d = ((part[:, None, :] - entries[None, :, :]) ** 2).sum(axis=2)
        if forbid_first:
            d[:, 0] = np.iinfo(d.dtype).max
        best[start:start + 4096] = d.argmin(axis=1)   # ties go to the lowest index
    out = Image.frombytes("P", img.size, best[inverse].astype(np.uint8).tobytes())
    out.putpalette(pal.getpalette()[:768])
    return out


def save_gif(img, path, bg=GREEN, fmt="GIF"):
    """Saves an RGB image as a GIF (or a palette PNG) without dithering noise; bg stays exactly bg."""
    img = img.convert("RGB")
    q = map_to_palette(img, palette_image(img, bg))
    if fmt == "PNG":
        q.save(path, format="PNG", optimize=True)
    else:
        q.save(path, format="GIF", optimize=False)


def save_transparent_gif(img, path, key=GREEN, fmt="GIF"):
    """Saves an RGBA cut-out (see cutout) as a GIF (or a palette PNG) whose transparent colour is key.

    Palette entry 0 is key and is used for the clear pixels only: a drawn pixel never
    maps to it, however close its colour, so the drawing gets no holes.
    """
    rgba = np.asarray(img.convert("RGBA"))
    clear = rgba[..., 3] < 128
    rgb = Image.fromarray(np.where(clear[..., None], np.uint8(key), rgba[..., :3]).astype(np.uint8), "RGB")
    pal = palette_image(rgb, key)
    entries = pal.getpalette()[:768]
    # entry 0 is the key; a second copy of it elsewhere would let drawn pixels turn clear too
    for i in range(1, 256):
        if tuple(entries[3 * i:3 * i + 3]) == tuple(key):
            entries[3 * i:3 * i + 3] = [key[0] - 1, key[1] - 1, key[2] - 1]
    pal.putpalette(entries)
    drawn = map_to_palette(rgb, pal, forbid_first=True)
    idx = np.asarray(drawn, dtype=np.uint8).copy()
    idx[clear] = 0
    out = Image.frombytes("P", img.size, idx.tobytes())
    out.putpalette(entries)
    if fmt == "PNG":
        out.save(path, format="PNG", optimize=True, transparency=0)
    else:
        out.save(path, format="GIF", optimize=False, transparency=0)


def save_png(img, path):
    """Saves the image as an optimised RGB PNG (any alpha is dropped)."""
    img.convert("RGB").save(path, format="PNG", optimize=True)
