# SPDX-License-Identifier: GPL-3.0-or-later
"""Building blocks for the synthesised instruments.

Plucked strings are Karplus-Strong loops (Jaffe-Smith extensions: loop
low-pass, fractional delay, pick position); bodies and rooms are impulse
responses built from damped modes and decaying noise. Every random source is
seeded so each rebuild gives the same samples.
"""
import numpy as np

from audio import SR, biquad_coeffs, fft_convolve, fft_filter


def rng(seed):
    """A numpy random generator seeded from a string, so every render of the same sound is
    identical."""
    return np.random.default_rng(abs(hash_str(seed)) % (2 ** 32))


def hash_str(s):
    """A 32-bit FNV-1a hash of the string, the same in every process."""
    # Python's hash() of a str changes per process; this one does not.
    h = 2166136261
    for ch in s.encode():
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


def add_at(out, sig, t, gain=1.0):
    """Mix sig into out starting at t seconds, growing out when needed."""
    i = int(round(t * SR))
    end = i + len(sig)
    if end > len(out):
        out = np.concatenate([out, np.zeros(end - len(out))])
    out[i:end] += gain * sig
    return out


# ------------------------------------------------------------------ strings

def ks_string(f0, seconds, excitations, t60=2.0, bright=0.08):
    """A Karplus-Strong string.

    excitations: list of (time_s, amplitude, excitation_signal); each is fed
    into the loop, so re-plucking a sounding string adds to its vibration
    (tremolo). t60 is the decay time of the fundamental; bright in [0, 0.25]
    sets how much faster the upper partials die (small = steel, large = gut).
    """
    n_total = int(seconds * SR)
    period = SR / f0
    # Loop = N samples + symmetric 3-tap low-pass (1 sample) + linear fractional delay.
    n = int(np.floor(period - 1.0))
    frac = period - 1.0 - n
    lp = np.array([bright, 1 - 2 * bright, bright])
    taps = np.convolve(lp, [1 - frac, frac])
    g = 10 ** (-3.0 / (t60 * f0))
    taps = taps * g
    x = np.zeros(n_total)
    for t, amp, exc in excitations:
        i = int(t * SR)
        e = exc[: max(0, n_total - i)]
        x[i:i + len(e)] += amp * e
    y = np.zeros(n_total + n + 4)
    x = np.concatenate([np.zeros(n + 4), x])
    h0, h1, h2, h3 = taps
    s = n + 4
    while s < len(y):
        e = min(s + n, len(y))
        m = e - s
        y[s:e] = (x[s:e] + h0 * y[s - n:s - n + m] + h1 * y[s - n - 1:s - n - 1 + m]
                  + h2 * y[s - n - 2:s - n - 2 + m] + h3 * y[s - n - 3:s - n - 3 + m])
        s = e
    return y[n + 4:]


def pluck_excitation(f0, pick=0.15, hardness=0.5, seed="p"):
    """Initial shape of a plucked string over one period.

    A string pulled aside at one point is a triangle, whose harmonics fall as
    1/k^2 and vanish at multiples of 1/pick. A little noise keeps repeated
    plucks from sounding identical; a harder plectrum leaves a sharper corner
    (less smoothing) than a fingertip.
    """
    n = max(4, int(SR / f0))
    k = max(1, min(n - 1, int(round(pick * n))))
    shape = np.concatenate([np.linspace(0, 1, k, endpoint=False), np.linspace(1, 0, n - k)])
    r = rng(seed)
    shape = shape + 0.03 * r.uniform(-1, 1, n)
    # Smooth the corner: a wide fingertip rounds it more than a plectrum.
    width = max(2, int(round((1.0 - hardness) * 0.08 * n)))
    ker = np.hanning(2 * width + 1)
    shape = np.convolve(shape, ker / ker.sum(), mode="same")
    # Start and end at rest so feeding it into the loop makes no click.
    shape -= np.linspace(shape[0], shape[-1], n)
    return shape / (np.max(np.abs(shape)) + 1e-12)


def strike_excitation(ms=1.0):
    """A short raised-cosine force pulse: a stick or hammer hitting a wire."""
    n = max(2, int(ms * 1e-3 * SR))
    return 0.5 - 0.5 * np.cos(2 * np.pi * np.arange(n) / n)


def damp_tail(y, t_off, fade=0.03):
    """Stop a string at t_off (finger lifted or the next note on the same string)."""
    i = int(t_off * SR)
    if i >= len(y):
        return y
    f = int(fade * SR)
    y = y.copy()
    end = min(len(y), i + f)
    y[i:end] *= np.linspace(1, 0, end - i) ** 2
    y[end:] = 0
    return y


def warp_pitch(y, cents):
    """Bend a rendered note: cents is a per-sample pitch offset curve (vibrato, slides)."""
    cents = np.broadcast_to(np.asarray(cents, dtype=float), y.shape)
    pos = np.cumsum(2 ** (cents / 1200.0)) - 1
    pos = pos[pos < len(y) - 1]
    return np.interp(pos, np.arange(len(y)), y)


# ------------------------------------------------------------------ bodies and rooms

def modal_ir(modes, seconds=0.6, seed="body", noise=0.0, noise_decay=0.05):
    """Impulse response of a resonating body: modes = [(Hz, Q, gain)]."""
    t = np.arange(int(seconds * SR)) / SR
    ir = np.zeros_like(t)
    r = rng(seed)
    for f, q, gain in modes:
        decay = np.pi * f / q
        ir += gain * np.exp(-decay * t) * np.sin(2 * np.pi * f * t + r.uniform(0, 2 * np.pi))
    if noise:
        ir += noise * r.standard_normal(len(t)) * np.exp(-t / noise_decay)
    ir[0] += 1.0
    return ir / np.max(np.abs(ir))


def body(x, modes, mix=0.6, seed="body", **kw):
    """x coloured by a resonating body: mixed (mix) with its convolution with modal_ir(modes), the
    wet part at the dry part's level."""
    ir = modal_ir(modes, seed=seed, **kw)
    wet = fft_convolve(x, ir)[: len(x)]
    wet *= np.std(x) / (np.std(wet) + 1e-12)
    return (1 - mix) * x + mix * wet


def room(x, seconds=1.2, mix=0.18, seed="room", bright=6000.0, predelay=0.012):
    """Mono room: a few early reflections and a noise tail whose highs die first."""
    r = rng(seed)
    n = int(seconds * SR)
    t = np.arange(n) / SR
    tail = r.standard_normal(n) * np.exp(-6.9 * t / seconds)
    # Darken the tail over time by blending towards a low-passed copy.
    dark = fft_filter(tail, biquad_coeffs("lowpass", 1800.0, 0.7))
    w = np.clip(t / seconds * 2, 0, 1)
    tail = (1 - w) * tail + w * dark
    tail = fft_filter(tail, biquad_coeffs("lowpass", bright, 0.7), biquad_coeffs("highpass", 120.0, 0.7))
    ir = np.zeros(n + int(predelay * SR))
    ir[int(predelay * SR):] = tail
    for d, g in ((0.007, 0.5), (0.013, 0.35), (0.019, 0.3), (0.027, 0.22), (0.034, 0.15)):
        ir[int((predelay + d) * SR)] += g * np.sign(r.standard_normal())
    ir /= np.sqrt(np.sum(ir * ir))
    wet = fft_convolve(x, ir)
    wet = wet[: len(x) + int(0.5 * seconds * SR)]
    dry = np.concatenate([x, np.zeros(len(wet) - len(x))])
    wet *= np.std(dry) / (np.std(wet) + 1e-12)
    return (1 - mix) * dry + mix * wet


# ------------------------------------------------------------------ additive helpers

def phase_from_freq(freq):
    """Running phase (radians) of a per-sample frequency curve."""
    return 2 * np.pi * np.cumsum(freq) / SR


def noise_band(n, lo, hi, seed="n"):
    """n samples of seeded white noise band-passed between lo and hi Hz."""
    r = rng(seed)
    w = r.standard_normal(n)
    return fft_filter(w, biquad_coeffs("highpass", lo, 0.7), biquad_coeffs("lowpass", hi, 0.7))


def hz(name):
    """The frequency in Hz of a note name such as "A4" (440 Hz)."""
    from midi import pitch
    return 440.0 * 2 ** ((pitch(name) - 69) / 12)


def midi_of(name):
    """The MIDI number of a note name such as "C4" (60)."""
    from midi import pitch
    return pitch(name)
