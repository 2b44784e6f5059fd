#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws a contact sheet: every gallery and detail picture at the size the child sees it.

    art/contact-sheet.py OUTPUT.png

Gallery pictures are shown stretched to their rectangle (WMF files through our own
strict reader, so the sheet shows what the program gets); detail pictures as they are.
Each is labelled with its file name; a missing file shows as a grey box.
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ART = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(ART)
sys.path.insert(0, os.path.join(ART, "pictures"))

import wmfview  # noqa: E402

GREEN = (0xC0, 0xFF, 0xC0)
PAPER = (255, 255, 255)
INK = (40, 40, 40)
WIDTH = 1700
GAP = 14
LABEL_H = 18
FAMILIES = {"a": "strings (snaarinstrumenten)", "b": "wind (blaasinstrumenten)",
            "c": "percussion (slaginstrumenten)"}
SCREENS = ["media/Beeld/kat1.gif", "content/pictures/frmIntro/imgDolmix.png",
           "content/pictures/frmGebruik/imgDolmix.png"]


def font(size, bold=False):
    """DejaVu Sans (bold if asked) at size pixels, or Pillow's default font where DejaVu is
    missing."""
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    path = os.path.join("/usr/share/fonts/truetype/dejavu", name)
    if os.path.exists(path):
        return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def read_table():
    """The rows of content/instruments.tsv as dicts keyed by its header, without comments and
    empty lines."""
    path = os.path.join(ROOT, "content", "instruments.tsv")
    with open(path, encoding="utf-8") as f:
        lines = [ln.rstrip("\n") for ln in f if ln.strip() and not ln.startswith("#")]
    head = lines[0].split("\t")
    return [dict(zip(head, ln.split("\t"))) for ln in lines[1:]]


def placeholder(size, text):
    """A grey box of size with text in its corner, for a picture that is missing or cannot be
    read."""
    img = Image.new("RGB", size, (200, 200, 200))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, size[0] - 1, size[1] - 1], outline=(150, 150, 150))
    d.text((4, 4), text, fill=(90, 90, 90), font=font(11))
    return img


def gallery_image(row):
    """The gallery picture of an instrument row at the size its control has on screen (twips / 15);
    a metafile is drawn by wmfview on the gallery's green."""
    size = (round(int(row["pic_w"]) / 15), round(int(row["pic_h"]) / 15))
    path = os.path.join(ROOT, "media", "Beeld2", row["gallery_file"])
    if not os.path.exists(path):
        return placeholder(size, "missing")
    if path.lower().endswith(".wmf"):
        try:
            rgba = wmfview.load(path).render(*size)
        except wmfview.WmfError as e:
            return placeholder(size, f"BAD: {e}"[:40])
        bg = Image.new("RGBA", size, GREEN + (255,))
        bg.alpha_composite(rgba)
        return bg.convert("RGB")
    img = Image.open(path).convert("RGB")
    return img if img.size == size else img.resize(size)


def picture(path, size_if_missing):
    """The image at path, or a placeholder of size_if_missing if there is none."""
    if not os.path.exists(path):
        return placeholder(size_if_missing, "missing")
    return Image.open(path).convert("RGB")


def flow(items, width):
    """Lays (label, image) items out in rows; returns [(x, y, label, img)], total height."""
    placed, x, y, row_h = [], GAP, 0, 0
    for label, img in items:
        w = max(img.width, 8 * len(label) // 1)
        if x + w > width - GAP and x > GAP:
            x, y = GAP, y + row_h + GAP
            row_h = 0
        placed.append((x, y, label, img))
        x += w + GAP
        row_h = max(row_h, img.height + LABEL_H)
    return placed, y + row_h


def main(argv=None):
    """Draws the contact sheet: the screen pictures, then each family's gallery and instrument
    pictures, written to the PNG given."""
    args = argparse.ArgumentParser(description="Draws the contact sheet of all instrument pictures.")
    args.add_argument("output", help="PNG file to write, e.g. art/contact-sheet.png")
    out = args.parse_args(argv).output
    rows = read_table()
    blocks = []   # (title, placed, height)
    screens = [(os.path.relpath(p, "."), picture(os.path.join(ROOT, p), (200, 150))) for p in SCREENS]
    blocks.append(("screens",) + flow(screens, WIDTH))
    for fam, title in FAMILIES.items():
        fam_rows = [r for r in rows if r["family"] == fam]
        seen, gal = set(), []
        for r in fam_rows:
            if r["gallery_file"] in seen:
                continue
            seen.add(r["gallery_file"])
            gal.append((r["gallery_file"], gallery_image(r)))
        blocks.append((f"{title}: gallery, stretched to its rectangle",) + flow(gal, WIDTH))
        det = [(r["detail_file"], picture(os.path.join(ROOT, "media", "Beeld3", r["detail_file"]),
                                          (300, 200))) for r in fam_rows]
        blocks.append((f"{title}: detail pictures",) + flow(det, WIDTH))

    title_h = 30
    total = sum(title_h + h + GAP for _, _, h in blocks) + GAP
    sheet = Image.new("RGB", (WIDTH, total), PAPER)
    d = ImageDraw.Draw(sheet)
    y = GAP
    f_title, f_label = font(18, True), font(12)
    for title, placed, h in blocks:
        d.text((GAP, y), title, fill=INK, font=f_title)
        y += title_h
        for x, yy, label, img in placed:
            sheet.paste(img, (x, y + yy))
            d.text((x, y + yy + img.height + 2), label, fill=INK, font=f_label)
        y += h + GAP
    # a palette keeps the file small; the pictures on it have few colours anyway
    sheet = sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    sheet.save(out, format="PNG", optimize=True)


if __name__ == "__main__":
    main()
