# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared audio helpers: finishing, loudness, pitch measurement, file I/O.

Everything is plain numpy so the sounds rebuild on a stock Debian box.
"""
import wave

import numpy as np

SR = 44100
TARGET_LUFS = -19.0
PEAK_CEILING_DB = -2.0      # leave room for MP3 overshoot; the check demands <= -1 dBFS


# ---------------------------------------------------------------- file I/O

def read_raw_float(path, channels=2):
    """A raw file of little-endian 32-bit floats as an array of frames x channels (FluidSynth's -O
    float output)."""
    data = np.fromfile(path, dtype="<f4")
    return data.reshape(-1, channels).astype(np.float64)


def write_wav16(path, x):
    """Mono 16-bit WAV; rounding instead of dither keeps rebuilds identical."""
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def read_wav16(path):
    """A 16-bit WAV as mono floats in -1..1 (channels averaged) and its sample rate."""
    with wave.open(str(path), "rb") as w:
        n, ch, sr = w.getnframes(), w.getnchannels(), w.getframerate()
        pcm = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float64) / 32768.0
    if ch > 1:
        pcm = pcm.reshape(-1, ch).mean(axis=1)
    return pcm, sr


# ---------------------------------------------------------------- filters

def biquad_coeffs(kind, f0, q=0.7071, gain_db=0.0, sr=SR):
    """RBJ cookbook biquads, returned as (b, a) with a[0] == 1."""
    w = 2 * np.pi * f0 / sr
    cw, sw = np.cos(w), np.sin(w)
    alpha = sw / (2 * q)
    A = 10 ** (gain_db / 40)
    if kind == "lowpass":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == "highpass":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == "bandpass":          # peak gain 1
        b = [alpha, 0, -alpha]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == "peak":
        b = [1 + alpha * A, -2 * cw, 1 - alpha * A]
        a = [1 + alpha / A, -2 * cw, 1 - alpha / A]
    elif kind == "highshelf":
        sq = 2 * np.sqrt(A) * alpha
        b = [A * ((A + 1) + (A - 1) * cw + sq), -2 * A * ((A - 1) + (A + 1) * cw),
             A * ((A + 1) + (A - 1) * cw - sq)]
        a = [(A + 1) - (A - 1) * cw + sq, 2 * ((A - 1) - (A + 1) * cw),
             (A + 1) - (A - 1) * cw - sq]
    elif kind == "lowshelf":
        sq = 2 * np.sqrt(A) * alpha
        b = [A * ((A + 1) - (A - 1) * cw + sq), 2 * A * ((A - 1) - (A + 1) * cw),
             A * ((A + 1) - (A - 1) * cw - sq)]
        a = [(A + 1) + (A - 1) * cw + sq, -2 * ((A - 1) + (A + 1) * cw),
             (A + 1) + (A - 1) * cw - sq]
    else:
        raise ValueError(kind)
    b = np.array(b) / a[0]
    a = np.array(a) / a[0]
    return b, a


def freq_response(b, a, freqs, sr=SR):
    """The complex response of the biquad (b, a) at the frequencies freqs (Hz)."""
    z = np.exp(-1j * 2 * np.pi * np.asarray(freqs) / sr)
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def fft_filter(x, *biquads, sr=SR):
    """Apply a cascade of biquads by their magnitude response (zero phase).

    Zero phase is fine for colouring a whole note or measuring loudness and it
    runs in one FFT instead of a per-sample loop.
    """
    n = 1 << int(np.ceil(np.log2(len(x) + 4096)))
    X = np.fft.rfft(x, n)
    f = np.fft.rfftfreq(n, 1 / sr)
    H = np.ones_like(f)
    for b, a in biquads:
        H = H * np.abs(freq_response(b, a, f, sr))
    return np.fft.irfft(X * H, n)[: len(x)]


def fft_convolve(x, h):
    """The full linear convolution of x with h, done with one FFT."""
    n = 1 << int(np.ceil(np.log2(len(x) + len(h))))
    y = np.fft.irfft(np.fft.rfft(x, n) * np.fft.rfft(h, n), n)
    return y[: len(x) + len(h) - 1]


def svf_bandpass(x, fc, q, sr=SR):
    """State-variable band-pass with a per-sample centre frequency (for wah and gourd moves)."""
    fc = np.broadcast_to(np.asarray(fc, dtype=float), x.shape)
    f = (2 * np.sin(np.pi * np.minimum(fc, sr / 6) / sr)).tolist()
    damp = 1.0 / q
    low = band = 0.0
    out = np.empty_like(x)
    for i, xi in enumerate(x.tolist()):
        fi = f[i]
        low += fi * band
        high = xi - low - damp * band
        band += fi * high
        out[i] = band
    return out


# ---------------------------------------------------------------- loudness

def _k_weighting(sr=SR):
    # Two stages of the BS.1770 K filter: a high shelf near 1.7 kHz and a high-pass near 38 Hz.
    return [biquad_coeffs("highshelf", 1681.97, 0.7072, 3.99985, sr),
            biquad_coeffs("highpass", 38.135, 0.5003, 0.0, sr)]


def loudness_lufs(x, sr=SR):
    """Integrated loudness (BS.1770 style, mono) with absolute and relative gates."""
    y = fft_filter(x, *_k_weighting(sr), sr=sr)
    block, hop = int(0.4 * sr), int(0.1 * sr)
    if len(y) < block:
        y = np.pad(y, (0, block - len(y)))
    starts = np.arange(0, len(y) - block + 1, hop)
    cs = np.concatenate([[0.0], np.cumsum(y * y)])
    ms = (cs[starts + block] - cs[starts]) / block
    lk = -0.691 + 10 * np.log10(ms + 1e-20)
    ms = ms[lk > -70]
    if len(ms) == 0:
        return -120.0
    rel = -0.691 + 10 * np.log10(ms.mean()) - 10
    lk = -0.691 + 10 * np.log10(ms)
    gated = ms[lk > rel]
    return -0.691 + 10 * np.log10(gated.mean())


def rms_db(x):
    """RMS level of x in dB relative to full scale 1.0."""
    return 20 * np.log10(np.sqrt(np.mean(x * x)) + 1e-20)


def peak_db(x):
    """Peak level of x in dB relative to full scale 1.0."""
    return 20 * np.log10(np.max(np.abs(x)) + 1e-20)


def limiter(x, ceiling_db=PEAK_CEILING_DB, lookahead=0.003, release=0.08, sr=SR):
    """Look-ahead peak limiter: gain never lets |x| above the ceiling, recovers smoothly."""
    ceiling = 10 ** (ceiling_db / 20)
    la = max(1, int(lookahead * sr))
    env = np.abs(x)
    # Peak hold over the look-ahead window, so gain is already down when the peak arrives.
    padded = np.concatenate([env, np.zeros(la)])
    held = np.max(np.lib.stride_tricks.sliding_window_view(padded, la + 1), axis=1)[: len(x)]
    need = np.minimum(1.0, ceiling / np.maximum(held, 1e-12))
    if need.min() >= 1.0:
        return x
    # Instant attack, exponential release.
    g = np.empty_like(need)
    rel = np.exp(-1.0 / (release * sr))
    cur = 1.0
    for i, n in enumerate(need.tolist()):
        cur = n if n < cur else n + (cur - n) * rel
        g[i] = cur
    # Short smoothing of the gain curve to avoid clicks; min() keeps the guarantee.
    k = np.hanning(2 * la + 1)
    k /= k.sum()
    smooth = np.convolve(g, k, mode="same")
    g = np.minimum(g, smooth)
    return x * g


# ---------------------------------------------------------------- finishing

def finish(x, max_len=7.5, min_len=3.0, sr=SR):
    """Trim silence, cap the length, fade out, normalise loudness, keep peaks down.

    Returns the finished signal and how many seconds were trimmed at the start.
    """
    x = np.asarray(x, dtype=np.float64)
    if x.ndim == 2:
        x = x.mean(axis=1)
    x = x - np.mean(x)
    a = np.abs(x)
    thr = a.max() * 10 ** (-50 / 20)
    idx = np.nonzero(a > thr)[0]
    start = max(0, idx[0] - int(0.005 * sr))
    end = min(len(x), idx[-1] + 1)          # drop the tail once it is 50 dB down
    cut = end - start > max_len * sr
    x = x[start:end][: int(max_len * sr)].copy()
    if len(x) < min_len * sr:
        x = np.pad(x, (0, int(min_len * sr) - len(x)))
    # A tiny fade-in hides any click from the trim; a longer fade-out when a ring is cut short.
    fi = int(0.003 * sr)
    x[:fi] *= np.linspace(0, 1, fi)
    fo = int((0.8 if cut else 0.2) * sr)
    x[-fo:] *= np.cos(np.linspace(0, np.pi / 2, fo)) ** 2
    # The limiter takes some loudness off very spiky sounds; a few passes bring it back.
    for _ in range(10):
        miss = TARGET_LUFS - loudness_lufs(x)
        if abs(miss) < 0.2:
            break
        x = limiter(x * 10 ** (miss / 20))
    return x, start / sr


# ---------------------------------------------------------------- measurement

def yin_track(x, sr=SR, fmin=30.0, fmax=4200.0, frame=4096, hop=512, thresh=0.12):
    """Fundamental per frame (YIN, cumulative mean normalised difference).

    Returns (times, f0) with f0 = 0 where the frame is unvoiced or too quiet.
    """
    tau_min = int(sr / fmax)
    tau_max = min(int(sr / fmin), frame // 2)
    n = len(x)
    level = np.sqrt(np.mean(x * x)) + 1e-12
    times, out = [], []
    for s in range(0, n - frame, hop):
        w = x[s:s + frame]
        if np.sqrt(np.mean(w * w)) < level * 0.12:
            times.append(s / sr)
            out.append(0.0)
            continue
        W = frame // 2
        # Difference function via FFT autocorrelation.
        seg = w
        # r(tau) = sum over the first W samples of x[j] * x[j + tau]
        acf = np.fft.irfft(np.conj(np.fft.rfft(seg[:W], 2 * frame)) * np.fft.rfft(seg, 2 * frame))[: W + 1]
        cs = np.concatenate([[0.0], np.cumsum(seg * seg)])
        taus = np.arange(W + 1)
        e0 = cs[W] - cs[0]
        e_tau = cs[taus + W] - cs[taus]
        d = e0 + e_tau - 2 * acf
        d[0] = 0
        cm = np.cumsum(d[1:])
        dn = np.ones_like(d)
        dn[1:] = d[1:] * np.arange(1, W + 1) / np.maximum(cm, 1e-12)
        lo, hi = tau_min, min(tau_max, W - 1)
        region = dn[lo:hi]
        cand = np.nonzero(region < thresh)[0]
        if len(cand) == 0:
            times.append(s / sr)
            out.append(0.0)
            continue
        t = cand[0] + lo
        while t + 1 < hi and dn[t + 1] < dn[t]:
            t += 1
        # Parabolic interpolation for sub-sample period.
        if 1 <= t < W:
            y0, y1, y2 = dn[t - 1], dn[t], dn[t + 1]
            den = y0 - 2 * y1 + y2
            t = t + 0.5 * (y0 - y2) / den if den != 0 else t
        times.append(s / sr)
        out.append(sr / t)
    return np.array(times), np.array(out)


def lift_octave_errors(x, times, f0, sr=SR, nfft=8192, floor_db=-42.0):
    """Move an f0 that is only a chord's common period up to the lowest real note.

    C2 and G2 together repeat at C1, which YIN reports. Such a period has no
    energy at 1, 5 or 7 times its frequency, while a single low note with a weak
    fundamental still has its 5th and 7th harmonics, so it is left alone.
    """
    out = f0.copy()
    win = np.hanning(nfft)
    freqs = np.fft.rfftfreq(nfft, 1 / sr)
    for i, (t, f) in enumerate(zip(times, f0)):
        if f <= 0:
            continue
        s = int(t * sr) + 2048 - nfft // 2
        seg = x[max(0, s): max(0, s) + nfft]
        if len(seg) < nfft:
            seg = np.pad(seg, (0, nfft - len(seg)))
        mag = np.abs(np.fft.rfft(seg * win))
        ref = mag.max() + 1e-12

        def present(k):
            band = (freqs > k * f * 0.985) & (freqs < k * f * 1.015)
            return band.any() and 20 * np.log10(mag[band].max() / ref) > floor_db

        if present(1) or present(5) or present(7):
            continue
        for k in range(2, 9):
            if present(k):
                out[i] = k * f
                break
    return out


def pitch_summary(x, sr=SR, **kw):
    """Lowest, median and highest fundamental over steady voiced frames.

    A frame counts when it agrees within 2 % with both neighbours, so a note
    must last about 35 ms to show up; stray octave jumps do not.
    """
    times, f0 = yin_track(x, sr, **kw)
    f0 = lift_octave_errors(x, times, f0, sr)
    steady = np.zeros(len(f0), dtype=bool)
    for i in range(1, len(f0) - 1):
        a, b, c = f0[i - 1], f0[i], f0[i + 1]
        steady[i] = b > 0 and a > 0 and c > 0 and abs(a / b - 1) < 0.02 and abs(c / b - 1) < 0.02
    v = f0[steady]
    if len(v) < 4:
        return None
    return float(v.min()), float(np.median(v)), float(v.max()), len(v) / len(f0)


def note_pitch(x, t0, dur, f_written, sr=SR, floor_db=-40.0, bell=False):
    """Measure the pitch of one written note in the first part of the note.

    Subharmonic summation over the first six partials, searched within 60 cents
    of the written pitch, so chords and ringing neighbours do not pull it away.
    The note counts as sounding when its fundamental is among the partials, or
    both its 2nd and 3rd partials are (bells and low drums have a virtual
    pitch); an octave-too-high sound has neither and fails.
    A bell's strike note has no partial of its own: bell=True reads it as half
    the "nominal", the partial an octave above.
    Returns the measured Hz, or None.
    """
    a = int((t0 + 0.03) * sr)
    # Long enough to resolve low notes (about 20 periods), short enough to stay on this note.
    b = int((t0 + max(0.12, min(dur, max(0.4, 20 / f_written)))) * sr)
    seg = x[max(0, a):max(0, b)]
    if len(seg) < 1024:
        return None
    n = 1 << 17
    mag = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), n))
    db = 20 * np.log10(mag / (mag.max() + 1e-12) + 1e-9)
    bin_hz = sr / n

    def partial_db(f):
        lo, hi = int(f * 0.995 / bin_hz), int(np.ceil(f * 1.005 / bin_hz)) + 1
        return db[lo:hi].max() if hi < len(db) else -180.0

    if bell:
        lo, hi = int(2 * f_written * 2 ** (-0.6 / 12) / bin_hz), int(2 * f_written * 2 ** (0.6 / 12) / bin_hz)
        c = lo + int(np.argmax(mag[lo:hi]))
        if c in (lo, hi - 1) or db[c] < floor_db:
            return None
        y0, y1, y2 = np.log(mag[c - 1:c + 2] + 1e-12)
        den = y0 - 2 * y1 + y2
        d = float(np.clip(0.5 * (y0 - y2) / den, -1, 1)) if den != 0 else 0.0
        return float((c + d) * bin_hz / 2)

    cands = f_written * 2 ** (np.arange(-60, 61) / 1200)
    score = [sum(0.85 ** (k - 1) * max(0.0, 60 + partial_db(k * f)) for k in range(1, 7)) for f in cands]
    best = int(np.argmax(score))
    if best in (0, len(cands) - 1):
        return None
    # Refine on the strongest partial that supports the pitch.
    f = cands[best]
    present = [partial_db(k * f) > floor_db for k in range(1, 4)]
    if not (present[0] or (present[1] and present[2])):
        return None
    k = next(k for k in (1, 2, 3) if present[k - 1])
    c = int(round(k * f / bin_hz))
    w = max(1, int(0.005 * k * f / bin_hz))
    c = c - w + int(np.argmax(mag[c - w:c + w + 1]))
    y0, y1, y2 = np.log(mag[c - 1:c + 2] + 1e-12)
    den = y0 - 2 * y1 + y2
    d = float(np.clip(0.5 * (y0 - y2) / den, -1, 1)) if den != 0 else 0.0
    return float((c + d) * bin_hz / k)


def brightness_centroid(x, sr=SR):
    """The spectral centroid of x in Hz (Hann-windowed), a measure of how bright it sounds."""
    X = np.abs(np.fft.rfft(x * np.hanning(len(x))))
    f = np.fft.rfftfreq(len(x), 1 / sr)
    return float((X * f).sum() / (X.sum() + 1e-12))


def note_name(f):
    """The nearest note name of frequency f, like "A4" (A4 = 440 Hz); "-" for 0 or below."""
    if f <= 0:
        return "-"
    m = 69 + 12 * np.log2(f / 440.0)
    mi = int(round(m))
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    return f"{names[mi % 12]}{mi // 12 - 1}"


def midi_hz(m):
    """The frequency in Hz of MIDI note m (69 = A4 = 440 Hz); m may be fractional."""
    return 440.0 * 2 ** ((m - 69) / 12)
