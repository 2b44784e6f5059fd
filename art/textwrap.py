#!/usr/bin/python3
"""Re-breaks the lines of texts so that every line fits the text panel it is shown in.

    art/textwrap.py [--px 700] [--chars 85] [--size 19] FILE...

Paragraphs (separated by a blank line) are joined and broken again greedily so that no line is wider than
--px pixels in Liberation Sans Bold at --size pixels (Arial 14.25 pt bold is 19 px) and no longer than
--chars characters. A panel that wraps a line itself leaves a short stub on the next line; text broken
here does not. Files whose lines are whole paragraphs on purpose should not be passed.
"""
import argparse

from PIL import ImageFont

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"


def wrap(paragraph, font, px, chars):
    words = paragraph.split()
    lines, line = [], ""
    for word in words:
        candidate = word if not line else line + " " + word
        if line and (font.getlength(candidate) > px or len(candidate) > chars):
            lines.append(line)
            line = word
        else:
            line = candidate
    if line:
        lines.append(line)
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--px", type=int, default=700)
    ap.add_argument("--chars", type=int, default=85)
    ap.add_argument("--size", type=int, default=19)
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    font = ImageFont.truetype(FONT, args.size)
    for path in args.files:
        text = open(path, encoding="utf-8").read().rstrip("\n")
        paragraphs = [p for p in text.split("\n\n")]
        out = []
        for p in paragraphs:
            out.append("\n".join(wrap(" ".join(p.split("\n")), font, args.px, args.chars)))
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n\n".join(out) + "\n")


if __name__ == "__main__":
    main()
