#!/usr/bin/python3
"""Writes the maker's logo art/pictures/screens/dolmix.svg.

The letters are built from thick round strokes: a dark stroke first, then a
narrower coloured one on top, which gives each letter its outline without
needing fonts (the picture subset has no <text>).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "screens", "dolmix.svg")

INK = "#3b2a1a"
CORE = 64          # coloured part of a letter stroke
RIM = CORE + 26    # dark rim around it

T, B = 600, 830    # letter tops and bottoms (stroke centre lines)
MID = (T + B) / 2


def letter_paths(x):
    """Centre-line paths of D O L M I X starting at x; returns [(d, colour)], end x."""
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
    i_x = x
    x += 105
    # X
    out.append((f"M {x} {T} L {x + 150} {B} M {x + 150} {T} L {x} {B}", "#8a5cc0"))
    x += 150
    return out, x, i_x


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
    paths, end, i_x = letter_paths(0)
    width, height = 1600, 1150
    shift = (width - end) / 2
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}">',
             "<!-- DOLMIX: a dolphin leaping over the name, notes in its wake -->"]
    # the wave the dolphin jumps from, under the name
    parts.append(f'<path d="M 90 990 C 300 900 500 1080 800 990 C 1100 900 1300 1080 1510 990 '
                 f'L 1510 1040 C 1300 1130 1100 950 800 1040 C 500 1130 300 950 90 1040 Z" '
                 f'fill="#3f8fdf" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>')
    parts.append(f'<path d="M 170 985 C 330 940 500 1040 800 1000 C 1000 970 1150 950 1300 990" fill="none" '
                 f'stroke="#bfe0ff" stroke-width="12" stroke-linecap="round"/>')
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


if __name__ == "__main__":
    main()
