# SPDX-License-Identifier: GPL-3.0-or-later
"""Instruments the GM bank has no fitting sound for, synthesised here.

Each function returns (signal, notes): the mono signal at 44.1 kHz and the
written notes as (start s, length s, MIDI number) so the build can check
every pitch in the finished file. All phrases are our own.
"""
import numpy as np

import dsp
from audio import SR, biquad_coeffs, fft_filter, midi_hz, svf_bandpass
from dsp import add_at, hz, midi_of


# ================================================================== plucked strings

class Fretboard:
    """Plays notes on a set of courses of Karplus-Strong strings.

    A course is one or two strings: a unison pair a few cents apart or a
    string with its octave. A new note on a course stops the previous one,
    as a finger or the plectrum does.
    """

    def __init__(self, name, courses, t60=1.5, bright=0.08, pick=0.15, hardness=0.6,
                 pair_cents=2.5, octave_gain=0.5, high_t60=None, octave_cents=0.0):
        self.name = name
        self.courses = [(midi_of(c.split("/")[0]), "/" in c, c.endswith("/8")) for c in courses]
        self.t60, self.bright, self.pick, self.hardness = t60, bright, pick, hardness
        self.high_t60 = high_t60 if high_t60 is not None else t60
        self.pair_cents, self.octave_gain, self.octave_cents = pair_cents, octave_gain, octave_cents
        self.out = np.zeros(SR)
        self.notes = []
        self.busy = {}          # course -> (onset, signal) of the note sounding on it
        self.count = 0

    def course_for(self, m, taken):
        """The course to play MIDI note m on: the highest-tuned one at or below m that is not in
        taken. Raises ValueError if none is left."""
        cands = [i for i, (o, _, _) in enumerate(self.courses) if o <= m and i not in taken]
        if not cands:
            raise ValueError(f"{self.name}: no course for MIDI {m}")
        return max(cands, key=lambda i: self.courses[i][0])

    def strokes(self, t, dur, tremolo, vel):
        """The strokes of one note as [(seconds after onset, velocity)]: one stroke, or for a
        tremolo (strokes a second) alternate down and up strokes, the up strokes softer and slightly
        uneven."""
        if not tremolo:
            return [(0.0, vel)]
        r = dsp.rng(f"{self.name}-trem-{t:.3f}")
        period = 1.0 / tremolo
        k = int(dur / period)
        out = []
        for i in range(max(1, k)):
            # Down strokes a little stronger than up strokes; small human unevenness.
            v = vel * (1.0 if i % 2 == 0 else 0.8) * r.uniform(0.88, 1.05)
            out.append((i * period + r.uniform(-0.006, 0.006) * (i > 0), v))
        return out

    def play(self, t, notes, dur, vel=0.8, tremolo=None, ring=None, course=None, strum=0.0,
             bend=None, written=True, strokes=None):
        """Play one note or a chord (list of names). ring: seconds to let it sound after dur.

        strum: seconds between strings of a chord (positive = low to high).
        bend: function(time array in s from onset) -> cents, applied to the strings.
        strokes: explicit re-strikes [(seconds after t, velocity)] instead of a tremolo.
        """
        names = notes if isinstance(notes, (list, tuple)) else [notes]
        ms = [midi_of(n) for n in names]
        taken = set()
        order = sorted(range(len(ms)), key=lambda i: ms[i], reverse=strum < 0)
        for j, i in enumerate(order):
            m = ms[i]
            c = course if course is not None else self.course_for(m, taken)
            taken.add(c)
            onset = t + abs(strum) * j
            self._string(onset, m, c, dur - abs(strum) * j, vel, tremolo, ring, bend, strokes)
            if written:
                self.notes.append((onset, dur, m))

    def _string(self, t, m, c, dur, vel, tremolo, ring, bend, strokes=None):
        self.count += 1
        f0 = midi_hz(m)
        _, doubled, octave = self.courses[c]
        ring = 1.2 if ring is None else ring
        seconds = dur + ring + 0.05
        # Higher strings die sooner.
        w = np.clip((m - 45) / 40.0, 0, 1)
        t60 = self.t60 * (1 - w) + self.high_t60 * w
        strings = [(f0, 1.0)]
        if doubled:
            strings.append((f0 * 2 ** (1 + self.octave_cents / 1200) if octave else f0 * 2 ** (self.pair_cents / 1200),
                            self.octave_gain if octave else 0.9))
        sig = np.zeros(int(seconds * SR))
        for k, (f, g) in enumerate(strings):
            exc = []
            for dt, v in (strokes if strokes is not None else self.strokes(t, dur, tremolo, vel)):
                e = dsp.pluck_excitation(f, self.pick, min(0.95, self.hardness * (0.7 + 0.4 * v)),
                                         seed=f"{self.name}-{self.count}-{k}-{dt:.3f}")
                # Paired strings are never struck at exactly the same instant.
                exc.append((dt + 0.0012 * k, v, e))
            s = dsp.ks_string(f, seconds, exc, t60=t60 * (0.5 if f > 2500 else 1.0), bright=self.bright)
            sig[: len(s)] += g * s
        if bend is not None:
            sig = dsp.warp_pitch(sig, bend(np.arange(len(sig)) / SR))
        # Stop whatever still sounds on this course.
        if c in self.busy:
            prev_t, prev_sig = self.busy[c]
            stop = t - prev_t
            if stop < len(prev_sig) / SR:
                self._remove(prev_t, prev_sig)
                self._mix(prev_t, dsp.damp_tail(prev_sig, stop, 0.02))
        sig = dsp.damp_tail(sig, dur + ring, 0.08)
        self.busy[c] = (t, sig)
        self._mix(t, sig)

    def _mix(self, t, sig):
        self.out = add_at(self.out, sig, t)

    def _remove(self, t, sig):
        self.out = add_at(self.out, -sig, t)


def _finish_plucked(fb, body_modes, room_s=1.0, room_mix=0.15, body_mix=0.65, bridge_hp=80.0):
    # The bridge feels the slope of the string, not its displacement.
    x = np.concatenate([[0.0], np.diff(fb.out)])
    x = fft_filter(x, biquad_coeffs("highpass", bridge_hp, 0.7))
    x = dsp.body(x, body_modes, mix=body_mix, seed=fb.name + "-body")
    x = dsp.room(x, seconds=room_s, mix=room_mix, seed=fb.name + "-room")
    return x, fb.notes


def mandoline():
    """Mandolin: a Neapolitan-style song in D major on steel pairs, the long notes in tremolo thirds
    and sixths. Returns (signal, notes)."""
    # Bright: steel pairs picked hard close to the bridge, so the upper partials
    # ring nearly as long as the fundamental; a small, high-tuned body.
    fb = Fretboard("mandoline", ["G3/", "D4/", "A4/", "E5/"], t60=1.8, high_t60=1.1,
                   bright=0.008, pick=0.06, hardness=0.97, pair_cents=3.5)
    beat = 0.55
    tr = 16.0           # the continuous tremolo: sixteen strokes a second
    # A Neapolitan-style song in D major: the long notes are all tremolo, most
    # of them in thirds or sixths, only the pick-ups are single strokes.
    fb.play(0.0 * beat, "A4", 0.5 * beat, 0.8)
    fb.play(0.5 * beat, ["F#5", "A5"], 2.0 * beat, 0.7, tremolo=tr, ring=0.05)
    fb.play(2.5 * beat, "G5", 0.25 * beat, 0.75)
    fb.play(2.75 * beat, "A5", 0.25 * beat, 0.75)
    fb.play(3.0 * beat, ["B5", "D6"], 1.5 * beat, 0.7, tremolo=tr, ring=0.05)
    fb.play(4.5 * beat, ["A5", "C#6"], 0.5 * beat, 0.75, tremolo=tr, ring=0.05)
    fb.play(5.0 * beat, ["G5", "B5"], 1.5 * beat, 0.7, tremolo=tr, ring=0.05)
    fb.play(6.5 * beat, "F#5", 0.25 * beat, 0.75)
    fb.play(6.75 * beat, "E5", 0.25 * beat, 0.75)
    fb.play(7.0 * beat, ["C#5", "E5"], 1.5 * beat, 0.7, tremolo=tr, ring=0.05)
    fb.play(8.5 * beat, ["D5", "F#5"], 2.0 * beat, 0.75, tremolo=tr, ring=0.05)
    fb.play(10.5 * beat, ["D4", "A4", "D5", "F#5"], 1.2, 0.95, strum=0.02, ring=0.8)
    return _finish_plucked(fb, [(320, 8, 0.8), (560, 10, 0.9), (900, 12, 0.6), (1500, 14, 0.5),
                                (2500, 16, 0.5), (3800, 18, 0.4), (5500, 20, 0.3)],
                           room_s=1.1, room_mix=0.14, bridge_hp=150.0)


def bouzouki():
    """Bouzouki: a taksim-like opening in D hijaz, plectrum runs over the ringing open D, ending on
    the octave-paired low D. Returns (signal, notes)."""
    # Steel courses; the two low ones pair each string with its octave, and the
    # pairs are a few cents apart, so every note shimmers and rings long.
    fb = Fretboard("bouzouki", ["C3/8", "F3/8", "A3/", "D4/"], t60=4.0, high_t60=3.0,
                   bright=0.006, pick=0.07, hardness=0.95, pair_cents=4.0, octave_gain=0.85,
                   octave_cents=3.0)
    beat = 0.5
    s16 = 0.25 * beat
    # A taksim-like opening in D hijaz: the open D course rings, plectrum runs go
    # up and down the scale, a quick double pick on the long notes.
    fb.play(0.0, ["D3", "A3"], 2.0 * beat, 0.9, course=None, ring=0.6)
    run_up = ["D4", "Eb4", "F#4", "G4", "A4"]
    for i, n in enumerate(run_up):
        fb.play(1.0 * beat + i * s16, n, s16 * 1.5, 0.8, ring=0.25)
    t = 1.0 * beat + len(run_up) * s16
    fb.play(t, "Bb4", 3 * s16, 0.85, strokes=[(0.0, 0.85), (s16, 0.6), (1.5 * s16, 0.7)], ring=0.3)
    t += 3 * s16
    for n in ["A4", "G4", "F#4", "G4"]:
        fb.play(t, n, s16 * 1.5, 0.8, ring=0.25)
        t += s16
    fb.play(t, "A4", 4 * s16, 0.85, strokes=[(0.0, 0.85), (0.5 * s16, 0.6), (s16, 0.75)], ring=0.4)
    t += 4 * s16
    for n in ["G4", "F#4", "Eb4", "D4", "C4", "Eb4", "D4"]:
        fb.play(t, n, s16 * 1.5, 0.8, ring=0.25)
        t += s16
    t += s16
    # Closing: low D on the octave-paired course, the fifth and the open D, left to ring.
    fb.play(t, ["D3", "A3", "D4"], 2.0, 1.0, strum=0.03, ring=1.2)
    return _finish_plucked(fb, [(140, 7, 0.8), (280, 10, 0.9), (480, 12, 0.6), (850, 14, 0.5),
                                (1500, 18, 0.5), (2600, 30, 0.6), (3700, 40, 0.5), (5200, 40, 0.35)],
                           room_s=1.4, room_mix=0.18)


def balalaika():
    """Balalaika (E-E-A): a Russian-style dance in A minor strummed across all three strings,
    strummed tremolo on the long notes and a closing flourish. Returns (signal, notes)."""
    # Three strings, E-E-A: the two E strings (gut or nylon) sound together, the
    # steel A string carries the tune. Every stroke is a strum across all three
    # with the index finger: down strokes from the E strings to the A string,
    # up strokes back, a few milliseconds from string to string.
    fb = Fretboard("balalaika", ["E4", "E4", "A4"], t60=0.9, high_t60=0.6,
                   bright=0.055, pick=0.17, hardness=0.75)
    beat = 0.5
    spread = 0.009
    tr = 10.0           # strummed tremolo (drobnaya): ten strokes a second

    def strum(t, mel, low, length, pattern, vel=0.8, written=True):
        """pattern: list of (beat offset, 'd' or 'u', accent)."""
        strokes = {0: [], 1: [], 2: []}
        for off, way, acc in pattern:
            order = (0, 1, 2) if way == "d" else (2, 1, 0)
            for k, c in enumerate(order):
                strokes[c].append((off * beat + k * spread, vel * acc * (1.0 if way == "d" else 0.8)))
        fb.play(t, mel, length * beat, vel, course=2, strokes=strokes[2], ring=0.15, written=written)
        for c in (0, 1):
            fb.play(t, low, length * beat, vel * 0.7, course=c,
                    strokes=[(dt, v * 0.7) for dt, v in strokes[c]], ring=0.15, written=written and c == 0)

    def tremolo(n_beats):
        k = int(n_beats * beat * tr)
        return [(i / (tr * beat), "d" if i % 2 == 0 else "u", 0.85 + 0.15 * (i % 4 == 0)) for i in range(k)]

    # A Russian-style dance in A minor: strummed rhythm (down, down-up) on the
    # short notes, strummed tremolo on the long ones, and a final flourish.
    tune = [("C5", "E4", 1.0, [(0, "d", 1.0), (0.5, "d", 0.8), (0.75, "u", 0.7)]),
            ("B4", "E4", 0.5, [(0, "d", 0.9), (0.25, "u", 0.7)]),
            ("A4", "E4", 0.5, [(0, "d", 0.9), (0.25, "u", 0.7)]),
            ("B4", "E4", 0.5, [(0, "d", 0.9)]),
            ("C5", "E4", 0.5, [(0, "d", 0.9)]),
            ("D5", "F4", 0.5, [(0, "d", 0.9), (0.25, "u", 0.7)]),
            ("E5", "G#4", 2.0, tremolo(2.0)),
            ("D5", "F4", 1.0, tremolo(1.0)),
            ("C5", "E4", 0.5, [(0, "d", 0.9), (0.25, "u", 0.7)]),
            ("B4", "E4", 0.5, [(0, "d", 0.9), (0.25, "u", 0.7)]),
            ("A4", "E4", 1.5, tremolo(1.5))]
    t = 0.05
    for mel, low, length, pattern in tune:
        strum(t, mel, low, length, pattern)
        t += length * beat
    # Down-up-down and a last full stroke on the open strings.
    strum(t, "A4", "E4", 2.0, [(0, "d", 0.8), (0.25, "u", 0.7), (0.5, "d", 1.0)], vel=0.9, written=False)
    return _finish_plucked(fb, [(280, 7, 0.9), (520, 10, 0.7), (1100, 8, 0.7), (1800, 9, 0.8),
                                (2600, 12, 0.6), (3600, 16, 0.3)], room_s=0.9, room_mix=0.15,
                           body_mix=0.75)


def luit():
    """Lute: the chords Dm-C-Bb-A picked as arpeggios, each note ringing until the chord changes,
    ending on a strummed D major chord. Returns (signal, notes)."""
    fb = Fretboard("luit", ["G2/8", "C3/8", "F3/8", "A3/", "D4/", "G4"], t60=2.0, high_t60=1.2,
                   bright=0.13, pick=0.11, hardness=0.35, pair_cents=1.5, octave_gain=0.45)
    step = 0.18
    chords = [["D3", "A3", "D4", "F4", "A4", "F4"],
              ["C3", "G3", "C4", "E4", "G4", "E4"],
              ["Bb2", "F3", "Bb3", "D4", "F4", "D4"],
              ["A2", "E3", "A3", "C#4", "E4", "C#4"]]
    t = 0.0
    for chord in chords:
        start = t
        length = step * len(chord)
        for i, n in enumerate(chord):
            # Each note rings until the chord changes; repeated notes re-pluck their string.
            fb.play(t, n, max(0.1, start + length - t), 0.8 if i == 0 else 0.62, ring=0.12)
            t += step
    fb.play(t, ["D3", "A3", "D4", "F#4", "A4"], 1.6, 0.85, strum=0.045, ring=0.9)
    return _finish_plucked(fb, [(105, 6, 0.8), (210, 10, 1.0), (300, 12, 0.7), (470, 14, 0.6),
                                (700, 15, 0.5), (1100, 18, 0.35), (1800, 20, 0.2)],
                           room_s=1.3, room_mix=0.2)


def pipa():
    """Pipa: a pentatonic phrase with lunzhi tremolo, vibrato (yin) and a pushed-up bend (tui),
    closing with all four strings swept (sao). Returns (signal, notes)."""
    fb = Fretboard("pipa", ["A2", "D3", "E3", "A3"], t60=1.1, high_t60=0.8,
                   bright=0.05, pick=0.08, hardness=0.92)
    beat = 0.75
    lunzhi = 17.0

    def yin(depth=25, rate=5.5, delay=0.25):
        return lambda t: depth * np.sin(2 * np.pi * rate * np.maximum(0, t - delay)) * np.clip((t - delay) / 0.3, 0, 1)

    def tui(t):
        # Push the string sideways: up a whole tone, then let it back.
        return 200 * np.clip((t - 0.3) / 0.15, 0, 1) * (1 - np.clip((t - 0.75) / 0.2, 0, 1))

    fb.play(0.0, "A4", 1.5 * beat, 0.7, tremolo=lunzhi, ring=0.15, bend=yin())
    fb.play(1.5 * beat, "B4", 0.25 * beat, 0.85)
    fb.play(1.75 * beat, "A4", 0.25 * beat, 0.85)
    fb.play(2.0 * beat, "F#4", 0.5 * beat, 0.85)
    fb.play(2.5 * beat, "E4", 0.5 * beat, 0.85)
    fb.play(3.0 * beat, "D4", 1.0 * beat, 0.9, ring=0.3, bend=tui)
    fb.play(4.0 * beat, "A4", 0.25 * beat, 0.85)
    fb.play(4.25 * beat, "B4", 0.25 * beat, 0.85)
    fb.play(4.5 * beat, "D5", 0.5 * beat, 0.85)
    fb.play(5.0 * beat, "E5", 1.0 * beat, 0.7, tremolo=lunzhi, ring=0.1, bend=yin(20, 6, 0.2))
    # Sao: all four strings swept with the whole hand.
    fb.play(6.0 * beat, ["A2", "D3", "E3", "A3"], 1.2, 1.0, strum=0.012, ring=0.8)
    return _finish_plucked(fb, [(240, 8, 0.8), (430, 10, 0.8), (700, 12, 0.6), (1150, 14, 0.5),
                                (2000, 18, 0.4), (3200, 20, 0.3)], room_mix=0.2)


def berimbau():
    """Berimbau: the wire struck open (dong), with the stone pressed on (ding) and buzzing (chi),
    with the caxixi rattle, the gourd opening and closing against the belly. Returns (signal,
    notes)."""
    beat = 60 / 104.0
    f_open, f_stone = hz("A2"), hz("B2")
    out = np.zeros(int(8 * SR))
    gourd_fc = np.full(len(out), 650.0)
    notes = []
    last = []           # the stroke still ringing on the wire: [onset, signal]

    def wire(t, f, kind, vel):
        nonlocal out
        if kind == "chi":
            # Stone resting lightly on the wire: a dull buzzing click.
            exc = dsp.strike_excitation(0.8)
            y = dsp.ks_string(f * 1.9, 0.25, [(0, vel, exc)], t60=0.12, bright=0.2)
            y += 0.5 * vel * dsp.noise_band(len(y), 1500, 6000, seed=f"chi{t:.3f}") * np.exp(-np.arange(len(y)) / (0.018 * SR))
        else:
            exc = dsp.strike_excitation(0.6)
            y = dsp.ks_string(f, 1.6, [(0, vel, np.concatenate([np.zeros(3), exc]))], t60=1.8, bright=0.015)
            if kind == "ding":
                # The stone pressed on the wire rattles a little against it.
                rattle = np.clip(y * 4, -1, 1) - y * 4
                y = y + 0.08 * rattle
            notes.append((t, 0.5, midi_of("A2" if kind == "dong" else "B2")))
        # Whatever the stone does next, it stops the old vibration of the wire.
        if last:
            t0, y0 = last
            out = add_at(out, dsp.damp_tail(y0, t - t0, 0.025) - y0, t0)
        last[:] = [t, y]
        out = add_at(out, y, t)

    def caxixi(t, vel, length=0.05):
        nonlocal out
        n = int(0.12 * SR)
        env = np.exp(-np.arange(n) / (length * SR / 3))
        grains = dsp.rng(f"cax{t:.3f}").random(n) < 0.02
        s = dsp.noise_band(n, 3500, 10000, seed=f"caxn{t:.3f}") * env * (0.4 + grains * 2.0)
        out = add_at(out, s, t, 0.35 * vel)

    t = 0.0
    for _ in range(3):
        wire(t, f_open, "chi", 0.8)
        caxixi(t, 1.0)
        wire(t + 0.5 * beat, f_open, "chi", 0.7)
        caxixi(t + 0.5 * beat, 0.7)
        wire(t + beat, f_open, "dong", 1.0)
        caxixi(t + beat, 1.0)
        caxixi(t + 1.25 * beat, 0.5)
        wire(t + 1.5 * beat, f_stone, "ding", 0.9)
        caxixi(t + 1.5 * beat, 0.8)
        caxixi(t + 1.75 * beat, 0.5)
        t += 2 * beat
    # Ending: dong with the gourd opened and closed against the belly ("wow").
    wire(t, f_open, "chi", 0.8)
    caxixi(t, 1.0)
    wire(t + 0.5 * beat, f_stone, "ding", 0.9)
    caxixi(t + 0.5 * beat, 0.7)
    end = t + beat
    wire(end, f_open, "dong", 1.1)
    caxixi(end, 1.0)
    i0 = int(end * SR)
    tt = np.arange(len(out) - i0) / SR
    gourd_fc[i0:] = 650 + 350 * np.sin(2 * np.pi * 1.6 * tt) * np.exp(-tt / 1.2)
    out = out[: int((end + 1.5) * SR)]
    gourd_fc = gourd_fc[: len(out)]
    # The gourd is a resonator: a band-pass that follows its opening, over a thin direct wire.
    thin = fft_filter(out, biquad_coeffs("highpass", 250, 0.7))
    sound = 0.35 * thin + 1.6 * svf_bandpass(out, gourd_fc, 3.0) + \
        0.5 * svf_bandpass(out, gourd_fc * 2.3, 4.0)
    sound = dsp.room(sound, seconds=0.9, mix=0.12, seed="berimbau-room")
    return sound, notes


# ================================================================== additive and modal instruments

# ------------------------------------------------------------------ sitar

def _sitar_string(freq, vel, seconds, jawari=1.0, tau=1.6, pluck=0.08, seed="sitar"):
    """One plucked sitar string: harmonic partials plus the jawari bridge.

    The curved bridge lets the string buzz against it, which keeps pushing
    energy into upper partials; heard as a bright formant that slides down
    through the harmonics while the note rings. freq is a per-sample curve
    so glides (meend) bend every partial together.
    """
    n = int(seconds * SR)
    freq = np.broadcast_to(np.asarray(freq, dtype=float), (n,)).copy()
    t = np.arange(n) / SR
    phase = dsp.phase_from_freq(freq)
    kmax = int(min(48, 11000 / freq.max()))
    centre = 5 + 28 * np.exp(-t / 0.45)
    width = 2.5 + 0.15 * centre
    r = dsp.rng(seed)
    out = np.zeros(n)
    for k in range(1, kmax + 1):
        base = abs(np.sin(np.pi * k * pluck)) / k
        decay = np.exp(-t * (1 + 0.035 * k) / tau)
        formant = 1 + jawari * 6 * np.exp(-((k - centre) / width) ** 2)
        out += vel * base * decay * formant * np.sin(k * phase + r.uniform(0, 2 * np.pi))
    attack = np.clip(t / 0.002, 0, 1)
    return out * attack


def _glide(n, points):
    """Per-sample frequency from (seconds, Hz) points with smooth (cosine) moves."""
    out = np.empty(n)
    t = np.arange(n) / SR
    out[:] = points[0][1]
    for (t0, f0), (t1, f1) in zip(points, points[1:]):
        m = (t >= t0) & (t < t1)
        x = (t[m] - t0) / max(t1 - t0, 1e-9)
        out[m] = f0 * (f1 / f0) ** (0.5 - 0.5 * np.cos(np.pi * x))
        out[t >= t1] = f1
    return out


def sitar():
    """Sitar: a phrase in a raga on C#, with meend slides, a tanpura-like drone and sympathetic
    strings, ending on Sa left to ring. Returns (signal, notes)."""
    total = 7.9
    out = np.zeros(int(total * SR))
    notes = []
    sa = hz("C#4")
    # Sympathetic strings tuned to the notes of the raga.
    tarab = [hz(n) for n in ("C#4", "D#4", "F4", "F#4", "G#4", "A#4", "C5", "C#5", "D#5", "F5", "G#5")]

    def melody(t, points, seconds, vel=1.0, written=None, tau=1.6, ring=1.4):
        nonlocal out
        n = int(seconds * SR)
        freq = _glide(n, [(p - t, f) for p, f in points])
        s = _sitar_string(freq, vel, seconds, tau=tau, seed=f"sitar-{t:.2f}")
        # The buzzing bridge keeps feeding the partials it brightens, but the string
        # as a whole still loses its energy, about 8 dB a second; at the end of the
        # rendered note it dies away instead of stopping.
        tt = np.arange(n) / SR
        s *= np.exp(-tt / 1.1) * np.clip((seconds - tt) / 0.25, 0, 1)
        out = add_at(out, s, t)
        notes.append((t, min(0.6, seconds), midi_of(written)))
        # Each sympathetic string whose pitch matches a partial of the plucked note
        # is set swinging by it: it swells in a moment later and rings on.
        f = points[0][1]
        for ft in tarab:
            for k in range(1, 6):
                if abs(k * f / ft - 1) < 0.006 or abs(f / (k * ft) - 1) < 0.006:
                    m = int(min(ring * 2.2, total - t) * SR)
                    tt = np.arange(m) / SR
                    env = (1 - np.exp(-tt / 0.12)) * np.exp(-tt / ring)
                    shimmer = sum(np.sin(2 * np.pi * j * ft * tt + j) / j ** 1.5 for j in (1, 2, 3, 4))
                    out = add_at(out, env * shimmer, t + 0.02, 0.07 * vel / k)
                    break

    def chikari(t, vel=0.45):
        nonlocal out
        for i, name in enumerate(("C#5", "C#6")):
            s = _sitar_string(hz(name), vel, 1.2, jawari=0.7, tau=0.35, seed=f"chik-{t:.2f}-{i}")
            out = add_at(out, s, t + 0.012 * i)

    # Drone behind the sitar: Pa, Sa, Sa, low Sa, as a tanpura plays it. It stops
    # before the last note so that note can be heard dying away on its own.
    cycle = [hz("G#3"), hz("C#4"), hz("C#4"), hz("C#3")]
    t = 0.0
    i = 0
    while t < 4.2:
        s = _sitar_string(cycle[i % 4], 0.22, 2.6, jawari=1.4, tau=1.2, pluck=0.15, seed=f"tanpura-{i}")
        s *= np.clip((2.6 - np.arange(len(s)) / SR) / 0.4, 0, 1)
        out = add_at(out, s, t)
        t += 0.55 if i % 4 != 3 else 0.85
        i += 1
    notes.append((0.0 + 3 * 0.55, 0.85, midi_of("C#3")))

    chikari(0.0, 0.5)
    melody(0.15, [(0.15, sa)], 1.3, written="C#4")
    chikari(1.05)
    melody(1.35, [(1.35, hz("D#4")), (1.65, hz("D#4")), (1.95, hz("F4"))], 1.3, written="D#4")
    chikari(2.5)
    melody(2.7, [(2.7, hz("G#4"))], 1.2, written="G#4")
    # Meend: one pluck of Ma pulled down through Ga and Re.
    melody(3.9, [(3.9, hz("F#4")), (4.25, hz("F#4")), (4.55, hz("F4")), (4.8, hz("F4")),
                 (5.05, hz("D#4"))], 1.4, written="F#4")
    # The last Sa, struck with the drone strings, rings out with its sympathetic strings.
    chikari(5.3, 0.3)
    melody(5.3, [(5.3, sa)], 2.6, vel=1.1, written="C#4", tau=1.3, ring=1.2)
    out = fft_filter(out, biquad_coeffs("highpass", 70, 0.7))
    out = dsp.body(out, [(180, 6, 0.7), (330, 8, 0.8), (600, 10, 0.6), (1100, 12, 0.5),
                         (2200, 14, 0.35), (3600, 16, 0.2)], mix=0.4, seed="sitar-body")
    out = dsp.room(out, seconds=1.6, mix=0.2, seed="sitar-room")
    return out, notes


# ------------------------------------------------------------------ pianoforte

def _fortepiano_note(m, dur, vel, seed):
    f0 = midi_hz(m)
    seconds = dur + 1.2
    n = int(seconds * SR)
    t = np.arange(n) / SR
    inharm = 1.2e-4 * 2 ** ((m - 60) / 12 * 0.9)
    detunes = [0.0, 0.9] if m < 55 else [0.0, 0.9, -0.7]
    kmax = int(min(36, 11000 / f0))
    # Leather hammers are light: quick decay, a fairly bright but short-lived top.
    tau_prompt = 0.22 * (261.6 / f0) ** 0.5
    tau_after = min(3.0, 1.4 * (261.6 / f0) ** 0.6)
    damp = np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.11))
    r = dsp.rng(seed)
    out = np.zeros(n)
    cutoff = 1400 + 2600 * vel
    for s, cents in enumerate(detunes):
        for k in range(1, kmax + 1):
            fk = k * f0 * np.sqrt(1 + inharm * k * k) * 2 ** (cents / 1200)
            if fk > 15000:
                break
            a = abs(np.sin(np.pi * k / 8.5)) / k ** (1.1 - 0.3 * vel) * np.exp(-fk / cutoff)
            scale = 1 + fk / 2500
            env = 0.65 * np.exp(-t * scale / tau_prompt) + 0.35 * np.exp(-t * scale / tau_after)
            out += a * env * np.sin(2 * np.pi * fk * t + r.uniform(0, 2 * np.pi))
    out *= damp / len(detunes)
    # Hammer knock and the wooden thump of the case.
    knock_n = int(0.05 * SR)
    tk = np.arange(knock_n) / SR
    knock = dsp.noise_band(knock_n, 200, 2500, seed=seed + "k") * np.exp(-tk / 0.008)
    knock += 0.3 * np.sin(2 * np.pi * 140 * tk) * np.exp(-tk / 0.02)
    out[:knock_n] += 0.05 * vel * knock / (np.max(np.abs(knock)) + 1e-12)
    out *= np.clip(t / 0.0015, 0, 1)
    return out * vel


def pianoforte():
    """Fortepiano: a classical tune in C over an Alberti bass, ending on a wide C chord, with a
    wooden body resonance and a small room. Returns (signal, notes)."""
    eighth = 60 / 138 / 2
    out = np.zeros(int(8 * SR))
    notes = []

    def play(step, name, steps, vel):
        nonlocal out
        m = midi_of(name)
        s = _fortepiano_note(m, steps * eighth, vel, seed=f"fp-{step}-{name}")
        out = add_at(out, s, step * eighth)
        notes.append((step * eighth, steps * eighth, m))

    alberti = [("C3", "G3", "E3", "G3"), ("C3", "G3", "E3", "G3"),
               ("D3", "A3", "F3", "A3"), ("B2", "G3", "F3", "G3"),
               ("C3", "G3", "E3", "G3"), ("B2", "G3", "D3", "G3")]
    step = 0
    for group in alberti:
        for name in group:
            play(step, name, 1, 0.45)
            step += 1
    tune = [("E5", 2), ("G5", 1), ("C6", 1), ("B5", 2), ("A5", 1), ("G5", 1),
            ("F5", 1), ("A5", 1), ("D6", 2), ("B5", 1), ("G5", 1), ("F5", 1), ("D5", 1),
            ("E5", 1), ("G5", 1), ("C6", 1), ("E5", 1), ("D5", 2), ("B4", 2)]
    step = 0
    for name, steps in tune:
        play(step, name, steps, 0.72)
        step += steps
    for name in ("C2", "C3", "G3", "C4", "E4", "G4", "C5"):
        play(step, name, 6, {"C2": 0.5, "C5": 0.72}.get(name, 0.55))
    out = out[: int((step + 8) * eighth * SR)]
    out = dsp.body(out, [(110, 5, 0.35), (180, 7, 0.7), (320, 9, 0.6), (540, 11, 0.5),
                         (900, 13, 0.4), (1500, 15, 0.3), (2400, 18, 0.2)], mix=0.35, seed="fp-body")
    out = dsp.room(out, seconds=1.4, mix=0.2, seed="fp-room")
    return out, notes


# ------------------------------------------------------------------ sheng

def _reed_pipe(f0, seconds, vel, flutter=False, cents=0.0, seed="reed"):
    """A free reed over its tuned bamboo pipe: a bright, buzzing tone (the thin brass tongue swings
    through its slot and chops the air, so the harmonics fall off slowly and reach past 10 kHz),
    a reedy bump near 2.5 kHz and another near 5 kHz, a soft tongued attack and breath noise.
    cents detunes the reed: reeds of a chord are never tuned exactly alike, and their common
    partials beat."""
    n = int(seconds * SR) + int(0.08 * SR)
    t = np.arange(n) / SR
    kmax = int(min(80, 17000 / f0))
    # A free reed speaks a little late and grows into its tone.
    env = np.clip(t / 0.04, 0, 1) ** 2 * (1 + 0.12 * np.exp(-t / 0.06))
    env *= np.where(t < seconds, 1.0, np.exp(-(t - seconds) / 0.03))
    if flutter:
        env *= 1 + 0.12 * np.sin(2 * np.pi * 6.0 * np.maximum(0, t - 0.3)) * np.clip((t - 0.3) / 0.4, 0, 1)
    # The tone opens up over the first 80 ms: the reed's upper harmonics need a moment to build.
    opening = np.clip(t / 0.08, 0, 1)
    r = dsp.rng(seed)
    cents = cents + r.uniform(-1, 1)
    out = np.zeros(n)
    for k in range(1, kmax + 1):
        fk = k * f0 * 2 ** (cents / 1200)
        # Slow fall (k^-0.62): the bright, reedy buzz. The pipe lifts the harmonics near its
        # resonances, and the very top rolls off gently above 9 kHz.
        a = k ** -0.62 * (1 + 1.8 * np.exp(-((fk - 2500) / 1100) ** 2) + 0.6 * np.exp(-((fk - 5200) / 1500) ** 2))
        a /= np.sqrt(1 + (fk / 9000) ** 4)
        # The even harmonics a little weaker: the reed closes the slot for part of each swing.
        if k % 2 == 0:
            a *= 0.75
        grow = 1.0 if fk < 1500 else opening
        out += a * grow * np.sin(2 * np.pi * fk * t + r.uniform(0, 2 * np.pi))
    out *= 0.55
    breath = (dsp.noise_band(n, 1500, 9000, seed=seed + "b") * 0.02 +
              dsp.noise_band(n, 6000, 12000, seed=seed + "h") * 0.006)
    return vel * env * (out + breath)


def _breath_curve(n, points):
    """Gain of the player's breath over time from (seconds, dB) points, smoothed."""
    t = np.arange(n) / SR
    ts, db = zip(*points)
    g = 10 ** (np.interp(t, ts, db) / 20)
    k = int(0.05 * SR)
    return np.convolve(g, np.hanning(k) / np.hanning(k).sum(), mode="same")


def sheng():
    """Sheng: a tune in G played the way the mouth organ plays it, in chords: the melody with the
    fourth or fifth below and the octave, on free reeds that beat a little, in breaths that swell
    and fade, ending on a full cluster chord. Returns (signal, notes)."""
    beat = 0.6
    out = np.zeros(int(8 * SR))
    notes = []
    # Melody, the fourth (or third) below it, and the melody's lower octave: the sheng's open
    # chords of fourths, fifths and octaves.
    tune = [("D5", "A4", 0.5), ("E5", "B4", 0.5), ("G5", "D5", 1), ("E5", "B4", 0.5), ("D5", "A4", 0.5),
            ("B4", "G4", 1), ("A4", "E4", 0.5), ("B4", "G4", 0.5), ("D5", "A4", 0.5), ("E5", "B4", 0.5),
            ("D5", "A4", 1), ("B4", "G4", 0.5), ("A4", "E4", 0.5)]
    t = 0.05
    for i, (top, low, d) in enumerate(tune):
        length = d * beat * 0.94
        octave = midi_of(top) - 12
        # The melody pipe sounds with a second reed a few cents sharp (it beats against it, the
        # free reed's shimmer), the harmony pipe a little flat, the octave pipe softly under both.
        voices = ((hz(top), 0.8, 0.0), (hz(top), 0.35, 7.0), (hz(low), 0.55, -4.0))
        if octave >= midi_of("G3"):
            voices += ((440.0 * 2 ** ((octave - 69) / 12), 0.35, 3.0),)
        for j, (f, vel, cents) in enumerate(voices):
            s = _reed_pipe(f, length, vel, flutter=d >= 1, cents=cents, seed=f"sheng-{i}-{j}-{cents}")
            out = add_at(out, s, t)
        for name in (top, low):
            notes.append((t, length, midi_of(name)))
        t += d * beat
    end = t
    # The closing chord: G, D, G, A, D -- the sheng's bright cluster of fifths with the second.
    for name, vel, cents in (("G4", 0.75, 0.0), ("G4", 0.3, 6.0), ("D5", 0.55, -3.0), ("G5", 0.5, 4.0),
                             ("A5", 0.3, -2.0), ("D4", 0.45, -2.0)):
        s = _reed_pipe(hz(name), 1.5, vel, flutter=True, cents=cents, seed=f"sheng-end-{name}-{cents}")
        out = add_at(out, s, t)
        if cents <= 0 or name != "G4":
            notes.append((t, 1.5, midi_of(name)))
    out = out[: int((t + 1.7) * SR)]
    # Two breaths (out, then in: the sheng sounds both ways) and a last one for
    # the closing chord. Each swells up and falls away as the air runs out; the
    # first phrase is played softly, the answer and the chord fully.
    p1, p2 = 0.05 + 4 * beat, 0.05 + 8 * beat
    out *= _breath_curve(len(out), [(0.0, -20), (0.9, -8), (1.6, -6), (p1 - 0.15, -13), (p1 + 0.05, -15),
                                    (p1 + 0.9, -2), (p1 + 1.6, 0), (p2 - 0.15, -7), (p2 + 0.05, -12),
                                    (end + 0.7, 0), (end + 1.4, -10), (end + 1.7, -16)])
    # A small bright room: the reeds' top should not drown in a dull tail.
    out = dsp.room(out, seconds=1.1, mix=0.15, seed="sheng-room", bright=11000.0)
    return out, notes


# ------------------------------------------------------------------ didgeridoo

def didjeridoo():
    """Didgeridoo: a D2 drone whose mouth shapes change all the time (vowels move the formants
    through the low and middle harmonics), pulsed by the player's breath (a push from the belly on
    each main beat lifts the fundamental and its first harmonics), with circular-breathing sniffs
    and an overblown toot near the end. Returns (signal, notes)."""
    seconds = 6.8
    n = int(seconds * SR)
    ctl = 200                      # control points per second
    nc = int(seconds * ctl) + 1
    tc = np.arange(nc) / ctl
    f_drone = hz("D2")
    f_toot = hz("F#3")
    r = dsp.rng("didjeridoo")

    # Rhythm of the mouth: (length s, first formant Hz, second formant Hz, accent). "oo" keeps the
    # first formant low (300 Hz), "aw" and "a" open it (500-650 Hz), "ee" and "i" push the second
    # one high; the accents are the breath pushes.
    syll = []
    t = 0.0
    pattern = [(0.36, 620, 1100, 1.0), (0.18, 300, 2000, 0.55), (0.18, 450, 1500, 0.75),
               (0.36, 650, 1000, 1.0), (0.18, 280, 1900, 0.5), (0.18, 380, 800, 0.65)]
    while t < seconds:
        for d, f1, f2, a in pattern:
            syll.append((t, d, f1, f2, a))
            t += d
    form1 = np.full(nc, 500.0)
    form2 = np.full(nc, 1300.0)
    accent = np.ones(nc)
    for s0, d, f1, f2, a in syll:
        m = (tc >= s0) & (tc < s0 + d)
        x = (tc[m] - s0) / d
        form1[m] = f1
        form2[m] = f2
        # A push of breath at the start of each syllable that dies down, a dip at its end.
        accent[m] = a * (0.7 + 0.5 * np.exp(-x / 0.18)) * (1 - 0.35 * np.clip((x - 0.8) / 0.2, 0, 1))
    # The tongue and lips glide between vowels (about 40 ms), they do not jump.
    k = np.hanning(17) / np.hanning(17).sum()
    form1 = np.convolve(np.pad(form1, 8, mode="edge"), k, mode="valid")
    form2 = np.convolve(np.pad(form2, 8, mode="edge"), k, mode="valid")
    accent = np.convolve(np.pad(accent, 4, mode="edge"), np.ones(9) / 9, mode="valid")
    # Circular breathing, twice: the cheeks push the air out while the nose sniffs in, so the drone
    # sags and thins for a moment, then comes back with a push.
    for sniff in (2.2, 4.3):
        accent *= 1 - 0.7 * np.exp(-((tc - sniff) / 0.07) ** 2)
        accent *= 1 + 0.4 * np.exp(-((tc - sniff - 0.18) / 0.08) ** 2)
    # Overblown toot near the end, then back to the drone.
    toot = np.clip((tc - 4.9) / 0.06, 0, 1) * np.clip((5.6 - tc) / 0.06, 0, 1)
    f0c = f_drone * (1 + 0.003 * np.sin(2 * np.pi * 0.7 * tc)) * (1 + 0.012 * (accent - 1))
    f0c = f0c * (1 - toot) + f_toot * toot

    f0 = np.interp(np.arange(n) / SR, tc, f0c)
    phase = dsp.phase_from_freq(f0)
    out = np.zeros(n)
    tube = np.array([1.0, 2.55, 4.1, 5.6, 7.1, 8.6])
    for h in range(1, int(16000 / f_drone)):
        fk = h * f0c
        if np.min(fk) > 16000:
            break
        # Tube resonances shape the buzz; the mouth's two formants move across the harmonics, the
        # first through the low ones (the drone's "wah"), the second through the middle.
        res = 0.25 + sum(np.exp(-((fk - tr * f_drone) / (0.12 * tr * f_drone)) ** 2) for tr in tube)
        # The fundamental and its octave stay strong under every vowel: the drone itself.
        vocal = ((1.2 if h <= 2 else 0.35) + 3.5 * np.exp(-((fk - form1) / 110) ** 2) + 4.0 * np.exp(-((fk - form2) / 220) ** 2)
                 + 1.5 * np.exp(-((fk - 2.6 * form2) / 500) ** 2))
        # The breath push drives the lips harder: the whole buzz rises with it and the low harmonics
        # most, so the beat is felt in the bass.
        push = accent ** (2.2 if h <= 3 else 1.3)
        # The lips close sharply each cycle, so the buzz reaches high; the long
        # tube takes the top away steadily (about 10 dB per octave above 3.5 kHz).
        amp = h ** -0.7 * res * vocal * push / np.sqrt(1 + (fk / 3500) ** 2)
        amp = amp * np.clip((16000 - fk) / 4000, 0, 1)
        out += np.interp(np.arange(n) / SR, tc, amp) * np.sin(h * phase + r.uniform(0, 2 * np.pi))
    # Breath and lip noise, strongest in the mid range but with a soft hiss on top.
    breath = (dsp.noise_band(n, 300, 3000, seed="didj-breath") +
              0.3 * dsp.noise_band(n, 3000, 12000, seed="didj-hiss")) * 0.02 * np.interp(np.arange(n) / SR, tc, accent)
    ts = np.arange(n) / SR
    # Breath starts the drone and runs out at the end.
    out = (out + breath * np.std(out) / 0.02 * 0.02) * np.clip(ts / 0.08, 0, 1) * np.clip((seconds - ts) / 0.35, 0, 1)
    out = dsp.room(out, seconds=1.0, mix=0.12, seed="didj-room", bright=12000.0)
    notes = [(0.05, 0.6, midi_of("D2")), (4.92, 0.6, midi_of("F#3"))]
    return out, notes


# ------------------------------------------------------------------ glass harmonica

def _glass(f0, seconds, vel, seed):
    """A rubbed glass bowl: nearly pure, a slow bloom, a little beating and
    finger flutter while it is rubbed, then the glass rings on."""
    ring = 2.6
    n = int((seconds + ring) * SR)
    t = np.arange(n) / SR
    r = dsp.rng(seed)
    rub = np.clip(t / 0.28, 0, 1) ** 2
    rub = np.where(t < seconds, rub, rub * np.exp(-(t - seconds) / 0.6))
    rub *= np.clip((seconds + ring - t) / 0.3, 0, 1)
    rub *= 1 + 0.04 * np.sin(2 * np.pi * r.uniform(5, 7) * t + r.uniform(0, 6))
    out = np.zeros(n)
    for k, a in ((1, 1.0), (2, 0.1), (3, 0.035), (4, 0.012)):
        beat = r.uniform(0.4, 1.2)
        for side in (-0.5, 0.5):
            out += 0.5 * a * np.sin(2 * np.pi * (k * f0 + side * beat) * t + r.uniform(0, 2 * np.pi))
    noise = dsp.noise_band(n, 2500, 8000, seed=seed + "n") * 0.004
    return vel * rub * (out + noise * np.clip(seconds - t, 0, 1))


def glasharmonica():
    """Glass harmonica: a slow two-part tune in C on rubbed glass bowls. Returns (signal, notes)."""
    beat = 0.95
    out = np.zeros(int(9 * SR))
    notes = []
    top = [("E5", 1.5), ("D5", 0.5), ("C5", 1), ("G5", 1.5), ("F5", 0.5), ("E5", 2)]
    low = [("C4", 2), ("A3", 1), ("B3", 1.5), ("G4", 0.5), ("C4", 2)]
    for voice, vel in ((top, 0.8), (low, 0.55)):
        t = 0.0
        for name, d in voice:
            s = _glass(hz(name), d * beat * 0.97 + 0.05, vel, seed=f"glass-{t:.2f}-{name}")
            out = add_at(out, s, t)
            notes.append((t, d * beat, midi_of(name)))
            t += d * beat
    out = dsp.room(out, seconds=2.4, mix=0.28, seed="glass-room")
    return out, notes


# ------------------------------------------------------------------ gong

def _gong_stroke(seconds, seed="gong"):
    """A tam-tam: hundreds of close, inharmonic modes. The low ones speak at
    once; the high ones swell in over the first second (the bloom), then all
    shimmer and slowly die."""
    n = int(seconds * SR)
    t = np.arange(n) / SR
    r = dsp.rng(seed)
    freqs = np.sort(45 * (9000 / 45) ** r.random(260))
    out = np.zeros(n)
    for f in freqs:
        a = (f / 200) ** -0.4 * r.lognormal(0, 0.5)
        # A hand gong of this size rings for several seconds, the highs shortest:
        # the whole sound is gone within about nine seconds of the full stroke.
        t60 = float(np.clip(10 * (f / 100) ** -0.25, 3.0, 9.5))
        pos = np.log(f / 400) / np.log(9000 / 400)
        rise = 0.004 if f < 400 else 0.2 + 0.9 * pos * r.uniform(0.6, 1.2)
        grow = 1.0 if f < 400 else 1.0 + 4.0 * pos
        env = grow * (1 - np.exp(-t / rise)) * np.exp(-6.9 * t / t60)
        split = r.uniform(0.3, 2.5)
        ph = r.uniform(0, 2 * np.pi, 2)
        out += a * env * (np.sin(2 * np.pi * (f - split / 2) * t + ph[0]) +
                          np.sin(2 * np.pi * (f + split / 2) * t + ph[1]))
    # The soft felt beater: a dull thud under the first instant.
    thud_n = int(0.08 * SR)
    tt = np.arange(thud_n) / SR
    thud = dsp.noise_band(thud_n, 30, 300, seed=seed + "t") * np.exp(-tt / 0.02)
    out[:thud_n] += 0.6 * np.max(np.abs(out[:SR])) * thud / (np.max(np.abs(thud)) + 1e-12)
    return out


def gong():
    """Gong: a soft stroke that wakes the metal, then a full stroke swelling and ringing for about
    nine seconds. Returns (signal, []): a gong has no written pitch."""
    stroke = _gong_stroke(9.6)
    out = np.zeros(int(10.5 * SR))
    out = add_at(out, stroke[: int(1.2 * SR)] * np.linspace(1, 0, int(1.2 * SR)) ** 2, 0.0, 0.22)
    # a soft stroke wakes the metal; the full stroke's swell takes over from it
    out = add_at(out, stroke[: int(9.0 * SR)] * np.clip((9.0 - np.arange(int(9.0 * SR)) / SR) / 1.0, 0, 1),
                 0.8, 1.0)
    out = out[: int(9.8 * SR)]
    out = dsp.room(out, seconds=2.5, mix=0.2, seed="gong-room")
    return out, []


# ------------------------------------------------------------------ djembe

_MEMBRANE = [1.0, 1.59, 2.14, 2.30, 2.65, 2.92, 3.16, 3.50]


def _djembe_stroke(kind, vel, seed):
    n = int(0.6 * SR)
    t = np.arange(n) / SR
    r = dsp.rng(seed)
    # Hitting hard stretches the skin: the pitch starts a little high and settles.
    glide = 1 + 0.035 * vel * np.exp(-t / 0.025)
    out = np.zeros(n)
    if kind == "bass":
        # Palm in the centre: the air in the goblet (Helmholtz) booms.
        out += 1.0 * np.sin(dsp.phase_from_freq(72 * glide)) * np.exp(-t / 0.16)
        out += 0.35 * np.sin(dsp.phase_from_freq(190 * glide)) * np.exp(-t / 0.07)
        out += 0.12 * dsp.noise_band(n, 60, 400, seed=seed) * np.exp(-t / 0.012)
    else:
        f01 = 205.0
        weights = {"tone": [0.3, 1.0, 0.7, 0.35, 0.3, 0.2, 0.12, 0.08],
                   "slap": [0.1, 0.45, 0.6, 0.4, 0.6, 0.5, 0.45, 0.4]}[kind]
        decay = 0.13 if kind == "tone" else 0.07
        for ratio, w in zip(_MEMBRANE, weights):
            f = f01 * ratio * r.uniform(0.995, 1.005)
            out += w * np.sin(dsp.phase_from_freq(f * glide) + r.uniform(0, 6)) * np.exp(-t * ratio ** 0.6 / decay)
        crack_band = (500, 3000) if kind == "tone" else (900, 7000)
        crack = dsp.noise_band(n, *crack_band, seed=seed) * np.exp(-t / (0.006 if kind == "tone" else 0.02))
        out += (0.25 if kind == "tone" else 2.0) * crack / (np.std(crack[:200]) + 1e-9) * 0.1
    out *= np.clip(t / 0.0008, 0, 1)
    return vel * out / (np.max(np.abs(out)) + 1e-12)


def djembe():
    """Djembe: bass, tone and slap strokes with soft ghost notes in a 16th-note pattern at 104 bpm,
    ending on a flam. Returns (signal, []): no written pitches."""
    step = 60 / 104 / 4
    out = np.zeros(int(7 * SR))
    # B bass, T tone, S slap; lower case = soft ghost stroke.
    bars = ["B.TTS.TTB.TTSSt.", "B.TTS.TTB.ttSStS", "S.S.SSS.B..."]
    r = dsp.rng("djembe-hands")
    kinds = {"B": "bass", "T": "tone", "S": "slap", "t": "tone", "s": "slap"}
    i = 0
    for bar in bars:
        for ch in bar:
            if ch != ".":
                vel = (0.95 if ch.isupper() else 0.45) * r.uniform(0.9, 1.05)
                # Left and right hand never land exactly on the grid.
                t = i * step + r.uniform(-0.006, 0.006) + (0.006 if i % 2 else 0)
                s = _djembe_stroke(kinds[ch], vel, seed=f"dj-{i}")
                out = add_at(out, s, max(0.0, t))
            i += 1
    # Closing flam: slap with a grace note.
    t = i * step
    out = add_at(out, _djembe_stroke("slap", 0.4, "dj-flam"), t - 0.03)
    out = add_at(out, _djembe_stroke("slap", 1.0, "dj-last"), t)
    out = add_at(out, _djembe_stroke("bass", 0.9, "dj-lastb"), t)
    out = out[: int((t + 0.9) * SR)]
    out = dsp.room(out, seconds=0.9, mix=0.16, seed="dj-room")
    return out, []


# ------------------------------------------------------------------ bagpipe drones

def bagpipe_drones(chanter, end_s):
    """Bass drone on A2 and two tenor drones on A3 under the GM chanter.

    Cylindrical drones with cane reeds: odd harmonics strongest, a buzzy top.
    They groan up to pitch while the bag fills, and stay a few cents apart so
    they beat slowly against each other.
    """
    n = len(chanter)
    t = np.arange(n) / SR
    fill = np.clip(t / 0.45, 0, 1)
    sag = 2 ** (-140 * (1 - fill) ** 2 / 1200)
    stop = np.clip((end_s - t) / 0.25, 0, 1)
    out = np.zeros(n)
    r = dsp.rng("drones")
    for name, cents, gain in (("A2", 0.0, 1.0), ("A3", 1.5, 0.6), ("A3", -1.2, 0.6)):
        f = hz(name) * 2 ** (cents / 1200) * sag
        phase = dsp.phase_from_freq(f)
        for k in range(1, int(9000 / hz(name))):
            a = k ** -0.75 * (1.0 if k % 2 else 0.5) * (1 + 0.8 * np.exp(-((k * hz(name) - 2600) / 900) ** 2))
            out += gain * a * np.sin(k * phase + r.uniform(0, 2 * np.pi))
    out *= fill ** 1.5 * stop
    body_rms = np.sqrt(np.mean(chanter[int(1.2 * SR):int(end_s * SR)] ** 2))
    out *= 0.45 * body_rms / (np.sqrt(np.mean(out[int(1.2 * SR):int(end_s * SR)] ** 2)) + 1e-12)
    return chanter + dsp.room(out, seconds=1.0, mix=0.12, seed="drone-room")[:n]
