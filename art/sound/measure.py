#!/usr/bin/python3
"""Measures finished sound files the way a listener would compare them.

usage: measure.py FILE.mp3 ... [--compare]

Per file: integrated loudness, loudness range (EBU Tech 3342: 3 s short-term
loudness, gated, 10th to 95th percentile), peak, spectral centroid, the
frequency below which 99 % of the energy lies, how much energy lies above
5 kHz and whether the spectrum above 5 kHz falls smoothly or stops at a wall,
the top of the spectrum (highest 1/6-octave band within 60 dB of the
strongest), how far the sound decays (short-term level at its loudest against the last
0.5 s before the fade), and the strongest amplitude modulation between 3 and
25 Hz (tremolo or beating rate) with its depth.
--compare also prints the distance between the long-term spectra of every
pair of files (mean absolute difference of the 1/6-octave band levels, dB).
"""
import os
import subprocess
import sys
import tempfile

import numpy as np

import audio
from audio import SR


def decode(path):
    """A sound file decoded with sox to mono at SR, as floats."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        subprocess.run(["sox", path, "-b", "16", "-c", "1", "-r", str(SR), wav], check=True)
        x, _ = audio.read_wav16(wav)
    return x


def short_term(x, window=3.0, hop=0.1):
    """K-weighted loudness of sliding windows (LUFS)."""
    y = audio.fft_filter(x, *audio._k_weighting())
    w, h = int(window * SR), int(hop * SR)
    if len(y) < w:
        y = np.pad(y, (0, w - len(y)))
    cs = np.concatenate([[0.0], np.cumsum(y * y)])
    starts = np.arange(0, len(y) - w + 1, h)
    return -0.691 + 10 * np.log10((cs[starts + w] - cs[starts]) / w + 1e-20)


def loudness_range(x):
    """Loudness range in LU (EBU Tech 3342): short-term levels gated at -70 LUFS and 20 LU below
    their mean, 95th minus 10th percentile."""
    st = short_term(x)
    st = st[st > -70]
    rel = -0.691 + 10 * np.log10(np.mean(10 ** ((st + 0.691) / 10))) - 20
    st = st[st > rel]
    return float(np.percentile(st, 95) - np.percentile(st, 10))


def spectrum(x):
    """Long-term power spectrum (Welch, 8192-point Hann frames), in dB."""
    n = 8192
    win = np.hanning(n)
    frames = [x[i:i + n] * win for i in range(0, len(x) - n, n // 2)]
    p = np.mean([np.abs(np.fft.rfft(f)) ** 2 for f in frames], axis=0)
    return np.fft.rfftfreq(n, 1 / SR), p


def band_levels(f, p):
    """1/6-octave band levels from 60 Hz to 16 kHz, dB relative to the total."""
    edges = 60 * 2 ** (np.arange(0, 49) / 6)
    total = p.sum()
    return np.array([10 * np.log10(p[(f >= a) & (f < b)].sum() / total + 1e-15)
                     for a, b in zip(edges, edges[1:])])


def modulation(x, lo=3.0, hi=25.0):
    """Strongest envelope modulation between lo and hi Hz: (rate Hz, depth dB)."""
    env = np.abs(x)
    k = int(0.004 * SR)
    env = np.convolve(env, np.ones(k) / k, mode="same")[::k]        # 250 Hz envelope
    rate = SR / k
    env = env[env > 0.05 * env.max()]                          # voiced part only
    if len(env) < rate:
        return 0.0, 0.0
    e = np.log(env + 1e-9)
    e = e - np.convolve(e, np.ones(int(rate / 2)) / int(rate / 2), mode="same")   # no slow swells
    power = np.abs(np.fft.rfft(e * np.hanning(len(e)))) / len(e) * 4
    freqs = np.fft.rfftfreq(len(e), 1 / rate)
    band = (freqs >= lo) & (freqs <= hi)
    i = np.argmax(power[band])
    depth_np = power[band][i]
    return float(freqs[band][i]), float(20 * np.log10(np.e) * depth_np)


def _top(f, p):
    """Upper edge of the highest 1/6-octave band within 60 dB of the strongest band."""
    edges = 60 * 2 ** (np.arange(0, 49) / 6)
    lv = np.array([10 * np.log10(p[(f >= a) & (f < b)].mean() + 1e-30) for a, b in zip(edges, edges[1:])])
    return float(edges[1:][np.nonzero(lv > lv.max() - 60)[0][-1]])


def measure(path):
    """All the measures of one file as a dict (see the module docstring)."""
    x = decode(path)
    f, p = spectrum(x)
    total = p.sum()
    cum = np.cumsum(p) / total
    above5 = p[f >= 5000].sum() / total
    # Slope of the spectrum between 3-5 kHz and 5-7 kHz: a wall shows as a cliff.
    lvl = lambda a, b: 10 * np.log10(p[(f >= a) & (f < b)].mean() + 1e-30)
    cliff = lvl(4000, 5000) - lvl(5000, 6000)
    st = short_term(x, window=0.4, hop=0.05)
    tail = st[-int(0.5 / 0.05) - 8:-8] if len(st) > 20 else st[-3:]
    rate, depth = modulation(x)
    return dict(
        file=os.path.basename(path), seconds=len(x) / SR, lufs=audio.loudness_lufs(x),
        lra=loudness_range(x), peak=audio.peak_db(x), centroid=audio.brightness_centroid(x),
        rolloff99=float(f[np.searchsorted(cum, 0.99)]), above5k=10 * np.log10(above5 + 1e-15),
        top60=_top(f, p), cliff5k=cliff, decay=float(st.max() - np.mean(tail)), mod_rate=rate, mod_depth=depth,
        bands=band_levels(f, p))


def main(argv):
    """Prints one line of measures per file and, with --compare, the mean band-level distance in dB
    between each pair."""
    compare = "--compare" in argv
    files = [a for a in argv if a != "--compare"]
    rows = [measure(p) for p in files]
    print(f"{'file':18} {'s':>5} {'LUFS':>6} {'LRA':>5} {'peak':>6} {'centr':>6} {'99%':>6} "
          f"{'>5k dB':>7} {'top-60':>6} {'4-5/5-6k':>8} {'decay':>6} {'AM Hz':>6} {'AM dB':>6}")
    for r in rows:
        print(f"{r['file']:18} {r['seconds']:5.2f} {r['lufs']:6.1f} {r['lra']:5.1f} {r['peak']:6.1f} "
              f"{r['centroid']:6.0f} {r['rolloff99']:6.0f} {r['above5k']:7.1f} {r['top60']:6.0f} {r['cliff5k']:8.1f} "
              f"{r['decay']:6.1f} {r['mod_rate']:6.1f} {r['mod_depth']:6.1f}")
    if compare:
        for i, a in enumerate(rows):
            for b in rows[i + 1:]:
                d = np.mean(np.abs(a["bands"] - b["bands"]))
                print(f"spectral distance {a['file']} - {b['file']}: {d:.1f} dB")


if __name__ == "__main__":
    main(sys.argv[1:])
