#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds every instrument sound into media/Geluid2 and checks the results.

usage: build.py OUTDIR [--only stem,stem] [--keep-wav DIR] [--readme PATH]
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np

import audio
import claves
import gm
import synth
from instruments import BELLS, INSTRUMENTS, SYNTHESISED

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
# Sounds that ring out by themselves get longer than the usual 7.5 s, so their
# tail dies naturally instead of being faded.
MAX_SECONDS = {"gong": 9.8, "sitar": 8.0}
LAME = ["lame", "--quiet", "--noreplaygain", "--cbr", "-b", "80", "-m", "m", "-q", "2"]


def render_gm(stem, work):
    """Renders gm.<stem>() with FluidSynth into a mono float signal, cut after the phrase and 0.6 s
    of ring-out. Returns (signal, notes) with notes as (start s, length s, MIDI); the bagpipe gets
    its drones added here."""
    song, end_beat = getattr(gm, stem)()
    mid = os.path.join(work, stem + ".mid")
    raw = os.path.join(work, stem + ".raw")
    song.end_beat = end_beat
    song.save(mid, tail_beats=0)
    subprocess.run(["fluidsynth", "-ni", "-q", "-r", str(audio.SR), "-O", "float", "-T", "raw",
                    "-F", raw, "-g", "0.4", "-o", "synth.chorus.active=0",
                    "-o", "synth.reverb.active=1", "-o", "synth.cpu-cores=1",
                    SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    x = audio.read_raw_float(raw).mean(axis=1)
    # Only the phrase plus its ring-out: FluidSynth keeps rendering silence for a while.
    x = x[: int((song.seconds(end_beat) + 0.6) * audio.SR)]
    notes = [(song.seconds(b), song.seconds(d), n) for b, d, n, _ in song.notes()]
    if stem == "doedelzak":
        x = synth.bagpipe_drones(x, song.seconds(end_beat) - 0.3)
        notes += [(0.5, 0.6, 45), (0.5, 0.6, 57)]
    return x, notes


def make_one(stem, outdir, work, keep_wav=None):
    """Make one MP3; returns its written notes (seconds, seconds, MIDI) on the file's time line."""
    x, notes = getattr(synth, stem)() if stem in SYNTHESISED else render_gm(stem, work)
    y, offset = audio.finish(x, max_len=MAX_SECONDS.get(stem, 7.5))
    wav = os.path.join(work, stem + ".wav")
    audio.write_wav16(wav, y)
    if keep_wav:
        shutil.copy(wav, os.path.join(keep_wav, stem + ".wav"))
    subprocess.run(LAME + [wav, os.path.join(outdir, stem + ".mp3")], check=True)
    length = len(y) / audio.SR
    return [(max(0.0, t - offset), d, n) for t, d, n in notes if -0.05 <= t - offset < length - 0.15]


def decode(mp3, work):
    """Decodes an MP3 with sox; returns (mono signal, sample rate)."""
    wav = os.path.join(work, os.path.basename(mp3) + ".dec.wav")
    subprocess.run(["sox", mp3, "-b", "16", wav], check=True)
    x, sr = audio.read_wav16(wav)
    return x, sr


def soxi(path, flag):
    """One property of a sound file from soxi (flag such as -D duration, -r rate, -c channels), as
    text."""
    return subprocess.run(["soxi", flag, path], check=True, capture_output=True, text=True).stdout.strip()


def measure_notes(x, notes, bell=False):
    """Measure each written pitch once, where it sounds longest before the next onset.

    Returns [(midi, Hz or None)]; grace notes are left out.
    """
    onsets = sorted(t for t, _, _ in notes)
    best = {}
    for t, d, m in notes:
        if d < 0.08:
            continue
        nxt = next((o for o in onsets if o > t + 0.02), t + d)
        room = min(d, nxt - t)
        if m not in best or room > best[m][0]:
            best[m] = (room, t)
    return [(m, audio.note_pitch(x, t, max(room, 0.12), audio.midi_hz(m), bell=bell))
            for m, (room, t) in sorted(best.items())]


def check_all(outdir, work, stems, notes_by_stem):
    """Checks each finished MP3: length 2-10 s, not silent, not clipping, format, not identical to
    another, and every written pitch (with the lowest and highest) found in it and within the
    instrument's real range. Returns (table rows, problems)."""
    rows, problems, digests = [], [], {}
    for stem in stems:
        path = os.path.join(outdir, stem + ".mp3")
        if not os.path.exists(path):
            problems.append(f"{stem}.mp3 missing")
            continue
        dur = float(soxi(path, "-D"))
        rate, chans = int(soxi(path, "-r")), int(soxi(path, "-c"))
        x, _ = decode(path, work)
        pk, rms, lufs = audio.peak_db(x), audio.rms_db(x), audio.loudness_lufs(x)
        digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
        name, how, phrase, rng = INSTRUMENTS[stem]
        bad = []
        if not 2.0 <= dur <= 10.0:
            bad.append("duration")
        if rms < -40:
            bad.append("silent")
        if pk > -1.0:
            bad.append("clipping")
        if rate != 44100 or chans != 1:
            bad.append("format")
        if digest in digests:
            bad.append(f"same as {digests[digest]}")
        digests[digest] = stem
        row = dict(stem=stem, name=name, how=how, phrase=phrase, rng=rng, dur=dur,
                   size=os.path.getsize(path), peak=pk, rms=rms, lufs=lufs,
                   centroid=audio.brightness_centroid(x), yin=None, ends=None, in_range="–")
        if rng:
            lo_ok, hi_ok = rng[0] * 0.97, rng[1] * 1.03
            seq = sorted(notes_by_stem[stem])
            mono = all(b[0] >= a[0] + a[1] - 0.03 for a, b in zip(seq, seq[1:]))
            # YIN follows one line; on chords and ringing strings it reports their common period.
            row["yin"] = audio.pitch_summary(x) if mono else None
            row["notes"] = measure_notes(x, notes_by_stem[stem], bell=stem in BELLS)
            found = [(m, f) for m, f in row["notes"] if f is not None]
            off = [(m, f) for m, f in found if abs(1200 * np.log2(f / audio.midi_hz(m))) > 50]
            missing = sorted({audio.note_name(audio.midi_hz(m)) for m, f in row["notes"] if f is None})
            if missing:
                bad.append(f"only {len(found)}/{len(row['notes'])} pitches found (missing {' '.join(missing)})")
            if off:
                bad.append("off pitch: " + " ".join(
                    f"{audio.note_name(audio.midi_hz(m))} {1200 * np.log2(f / audio.midi_hz(m)):+.0f} ct" for m, f in off))
            inside = bool(found) and all(lo_ok <= f <= hi_ok for _, f in found)
            if row["yin"] is not None:
                inside = inside and lo_ok <= row["yin"][1] <= hi_ok
            lowest, highest = min(m for m, _ in row["notes"]), max(m for m, _ in row["notes"])
            row["ends"] = [(lowest, next((f for m, f in found if m == lowest), None)),
                           (highest, next((f for m, f in found if m == highest), None))]
            row["found"] = (len(found), len(row["notes"]))
            if row["ends"][0][1] is None or row["ends"][1][1] is None:
                bad.append("lowest or highest note not found")
            row["in_range"] = "yes" if inside else "NO"
            if not inside:
                bad.append("pitch outside range")
        row["problems"] = bad
        rows.append(row)
        problems += [f"{stem}.mp3: {p}" for p in bad]
    return rows, problems


def fmt_pitch(r):
    """The table's pitch column for one row: the notes found at both ends of the range and the
    median fundamental, or the brightness for an unpitched instrument."""
    if r["rng"] is None:
        return f"unpitched (brightness centroid {r['centroid']:.0f} Hz)"
    parts = []
    for label, (m, hit) in zip(("low", "high"), r["ends"]):
        parts.append(f"{label} {audio.note_name(audio.midi_hz(m))} {hit:.1f} Hz" if hit else
                     f"{label} {audio.note_name(audio.midi_hz(m))} ?")
    med = f"; YIN median {r['yin'][1]:.0f} Hz" if r["yin"] else ""
    return ", ".join(parts) + f"; {r['found'][0]}/{r['found'][1]} pitches found" + med


def print_table(rows, claves_row):
    """Prints the measurement table, one line per file, and the claves line."""
    print(f"{'file':20} {'dur s':>6} {'kB':>4} {'peak':>6} {'RMS':>6} {'LUFS':>6}  {'fundamental':54} range")
    for r in rows:
        print(f"{r['stem'] + '.mp3':20} {r['dur']:6.2f} {r['size'] / 1024:4.0f} {r['peak']:6.1f} "
              f"{r['rms']:6.1f} {r['lufs']:6.1f}  {fmt_pitch(r):54} "
              f"{r['in_range']:3} {'OK' if not r['problems'] else '; '.join(r['problems'])}")
    print(claves_row)


def readme_table(rows, claves_row):
    """The measurement table as Markdown for the sound README."""
    out = ["| file | instrument | made with | phrase | measured: lowest and highest note, median f0 | real range | in range | duration |",
           "|---|---|---|---|---|---|---|---|"]
    for r in rows:
        rng = f"{r['rng'][2]} ({r['rng'][0]:.0f}–{r['rng'][1]:.0f} Hz)" if r["rng"] else "unpitched"
        out.append(f"| {r['stem']}.mp3 | {r['name']} | {r['how']} | {r['phrase']} | {fmt_pitch(r)} | "
                   f"{rng} | {r['in_range']} | {r['dur']:.2f} s |")
    out.append(claves_row)
    return "\n".join(out) + "\n"


def update_readme(path, table):
    """Replaces the text between the sound-table markers in the README at path with table."""
    begin, end = "<!-- sound table: begin -->", "<!-- sound table: end -->"
    text = open(path, encoding="utf-8").read()
    a, b = text.index(begin) + len(begin), text.index(end)
    open(path, "w", encoding="utf-8").write(text[:a] + "\n" + table + text[b:])


def main():
    """Makes the MP3s (all, or --only a,b) in parallel, writes claves.mid, checks everything and
    prints the table; exits 1 if any check fails."""
    ap = argparse.ArgumentParser()
    ap.add_argument("outdir")
    ap.add_argument("--only", default="")
    ap.add_argument("--keep-wav")
    ap.add_argument("--readme")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    stems = [s for s in INSTRUMENTS if not args.only or s in args.only.split(",")]
    with tempfile.TemporaryDirectory(prefix="sounds-") as work:
        if args.jobs > 1 and len(stems) > 1:
            from concurrent.futures import ProcessPoolExecutor
            with ProcessPoolExecutor(args.jobs) as ex:
                notes = list(ex.map(make_one, stems, [args.outdir] * len(stems), [work] * len(stems),
                                    [args.keep_wav] * len(stems)))
        else:
            notes = [make_one(s, args.outdir, work, args.keep_wav) for s in stems]
        claves_row = claves.build(os.path.join(args.outdir, "claves.mid")) if not args.only else ""
        rows, problems = check_all(args.outdir, work, stems, dict(zip(stems, notes)))
    print_table(rows, claves_row)
    if args.readme and not args.only:
        update_readme(args.readme, readme_table(rows, claves.table_row(os.path.join(args.outdir, "claves.mid"))))
    if problems:
        print("\n".join(["PROBLEMS:"] + problems), file=sys.stderr)
        sys.exit(1)
    print(f"all {len(rows)} MP3 files and claves.mid pass the checks" if not args.only else "checked")


if __name__ == "__main__":
    main()
