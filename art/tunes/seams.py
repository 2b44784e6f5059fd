# SPDX-License-Identifier: GPL-3.0-or-later
"""How a tune sounds where it starts over: the level in the 2 s before and after
the seam, the quietest moment around it and the jump into the new round.

    python3 seams.py tune.mid                  # renders it with fluidsynth at the tunes' gain
    python3 seams.py tune.mid capture.raw      # a capture of the program (float32 stereo 44.1 kHz)

A render is played twice the way the program loops: the second round starts at
the end of the track while the first round's reverb tail rings on over it.
"""
import os
import subprocess
import sys
import tempfile

import mido
import numpy as np

from tunelib import TUNE_GAIN

SR = 44100
FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
WIN, HOP = 0.4, 0.05


def render(mid):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "out.raw")
        subprocess.run(["fluidsynth", "-ni", "-g", str(0.2 * TUNE_GAIN), "-r", str(SR), "-O", "float",
                        "-T", "raw", "-F", raw, FONT, mid], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        x = np.fromfile(raw, dtype="<f4").reshape(-1, 2)
    end = int(round(mido.MidiFile(mid).length * SR))
    looped = np.concatenate([x[:end], x[:end], np.zeros((SR * 3, 2), "f4")])
    tail = x[end:]
    looped[end:end + len(tail)] += tail
    return looped, 0.0


def capture(path, mid):
    x = np.fromfile(path, dtype="<f4")
    x = x[:len(x) // 2 * 2].reshape(-1, 2)
    loud = np.nonzero(np.abs(x).max(axis=1) > 1e-4)[0]
    return x, loud[0] / SR


def levels(x, t0, t1):
    """Short-term RMS (dBFS, 0.4 s windows every 50 ms) between t0 and t1 seconds."""
    mono = x.mean(axis=1)
    out = []
    t = t0
    while t + WIN <= t1:
        seg = mono[int(t * SR):int((t + WIN) * SR)]
        out.append((t + WIN / 2, 10 * np.log10(np.mean(seg ** 2) + 1e-12)))
        t += HOP
    return out


def report(mid, x, start):
    length = mido.MidiFile(mid).length
    seam = start + length
    mono = x.mean(axis=1)
    whole = 10 * np.log10(np.mean(mono[int(start * SR):int(seam * SR)] ** 2) + 1e-12)
    before = mono[int((seam - 2) * SR):int(seam * SR)]
    after = mono[int(seam * SR):int((seam + 2) * SR)]
    db = lambda s: 10 * np.log10(np.mean(s ** 2) + 1e-12)
    lv = levels(x, seam - 2, seam + 2)
    # The lull: the stretch around the seam where the level stays 20 dB under the tune's average.
    wide = levels(x, seam - 8, seam + 4)
    quiet = [t for t, v in wide if v < whole - 20]
    lull = 0.0
    if quiet:
        near = min(quiet, key=lambda t: abs(t - seam))
        lo = hi = near
        while lo - HOP in quiet or round(lo - HOP, 6) in [round(q, 6) for q in quiet]:
            lo -= HOP
        while round(hi + HOP, 6) in [round(q, 6) for q in quiet]:
            hi += HOP
        lull = hi - lo + HOP
    # How loud the new round comes in: its loudest 0.4 s in the first second against the tune.
    first = max(v for t, v in lv if seam <= t <= seam + 1)
    print(f"{os.path.basename(mid):14s} seam {seam:6.2f} s  tune {whole:6.1f} dB  2 s before {db(before):6.1f}"
          f"  2 s after {db(after):6.1f}  lull {lull:4.2f} s  new round peaks at {first - whole:+5.1f} dB"
          " against the tune")
    return lv


def main(argv):
    curve = "--curve" in argv
    argv = [a for a in argv if a != "--curve"]
    mid = argv[0]
    if len(argv) > 1:
        x, start = capture(argv[1], mid)
    else:
        x, start = render(mid)
    lv = report(mid, x, start)
    if curve:
        for t, v in lv[::4]:
            print(f"  {t - start - mido.MidiFile(mid).length:+5.2f} s {v:6.1f}")


if __name__ == "__main__":
    main(sys.argv[1:])
