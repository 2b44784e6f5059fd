#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Frame-by-frame character of a sound: how bright it is and how its low end moves.

usage: character.py FILE ...

Per file, over the frames that are not silent (46 ms frames, hop 23 ms):
  centroid   mean spectral centroid (Hz)
  roll85     mean frequency under which 85 % of a frame's energy lies (Hz)
  <500 %     share of the energy below 500 Hz
  low mod    how much the level below 500 Hz moves: the range between the 10th and
             90th percentile of its frame levels (dB), and its strongest modulation
             rate between 1 and 12 Hz
  low move   how much the shape below 1 kHz moves: standard deviation over time
             of the centroid of the 100-1000 Hz band (Hz) -- a formant that moves
"""
import sys

import numpy as np

from measure import decode
from audio import SR

N, HOP = 2048, 1024


def frames(x):
    w = np.hanning(N)
    count = 1 + (len(x) - N) // HOP
    power = np.array([np.abs(np.fft.rfft(w * x[i * HOP:i * HOP + N])) ** 2 for i in range(count)])
    return power, np.fft.rfftfreq(N, 1 / SR)


def character(path):
    x = decode(path)
    power, f = frames(x)
    energy = power.sum(axis=1)
    on = energy > energy.max() * 10 ** (-40 / 10)
    s, e = power[on], energy[on]
    centroid = (s * f).sum(axis=1) / e
    cum = np.cumsum(s, axis=1) / e[:, None]
    roll = f[np.argmax(cum >= 0.85, axis=1)]
    low = s[:, f < 500].sum(axis=1)
    low_db = 10 * np.log10(low + 1e-20)
    env = low_db - low_db.mean()
    rate = np.fft.rfftfreq(len(env), HOP / SR)
    amp = np.abs(np.fft.rfft(env * np.hanning(len(env))))
    band = (rate >= 1) & (rate <= 12)
    mod_rate = rate[band][np.argmax(amp[band])]
    mid = (f >= 100) & (f < 1000)
    mid_c = (s[:, mid] * f[mid]).sum(axis=1) / (s[:, mid].sum(axis=1) + 1e-20)
    return dict(centroid=centroid.mean(), roll85=roll.mean(), low_share=100 * low.sum() / e.sum(),
                low_std=np.percentile(env, 90) - np.percentile(env, 10), mod_rate=mod_rate, move=mid_c.std())


def main(paths):
    print(f"{'file':22s} {'centroid':>8s} {'roll85':>7s} {'<500 %':>7s} {'low mod dB':>10s} {'at Hz':>6s}"
          f" {'low move Hz':>11s}")
    for p in paths:
        c = character(p)
        print(f"{p.split('/')[-1]:22s} {c['centroid']:8.0f} {c['roll85']:7.0f} {c['low_share']:7.1f}"
              f" {c['low_std']:10.1f} {c['mod_rate']:6.1f} {c['move']:11.0f}")


if __name__ == "__main__":
    main(sys.argv[1:])
