# SPDX-License-Identifier: GPL-3.0-or-later
"""Text as outlines: the drawings may hold only paths (the metafile converter takes no text), so a
name written into a drawing is the font's glyph outlines, placed and scaled here.

Needs Debian's python3-fonttools and fonts-liberation2.
"""
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
_font = None


def _load():
    global _font
    if _font is None:
        _font = TTFont(FONT)
    return _font


def _fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def text_d(s, x, y, size, anchor="middle"):
    """The outline path of s in Liberation Sans, size units high (the em), baseline at y, starting
    at x (anchor "start"), centred on x ("middle") or ending at x ("end"). Fill it even-odd."""
    font = _load()
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    names = [cmap.get(ord(c), ".notdef") for c in s]
    width = sum(glyphs[n].width for n in names) * scale
    x0 = x - {"start": 0, "middle": width / 2, "end": width}[anchor]
    pen = SVGPathPen(glyphs, ntos=_fmt)
    advance = 0.0
    for n in names:
        glyphs[n].draw(TransformPen(pen, (scale, 0, 0, -scale, x0 + advance, y)))
        advance += glyphs[n].width * scale
    return pen.getCommands()
