# SPDX-License-Identifier: GPL-3.0-or-later
"""Small helpers shared by the tune scripts: note names, a score of timed notes
per channel, and a deterministic Standard MIDI (type 1) writer built on mido.

Times are in ticks (TPQ per quarter note). Nothing here depends on the clock,
the environment or dict ordering, so every run writes the same bytes.
"""
from fractions import Fraction

import mido

TPQ = 480
Q = TPQ            # quarter
E = TPQ // 2       # eighth
S = TPQ // 4       # sixteenth
H = TPQ * 2        # half

# The program plays the tunes at three times FluidSynth's default gain (0.2), so
# a part can sound up to three times (+9.5 dB) as loud as one channel at full
# volume would there. Render them the same way: fluidsynth -g 0.6.
TUNE_GAIN = 3

# SoundFont generators a part may offset (Part(gens=...)).
ATTACK, DECAY, RELEASE = 34, 36, 38
ENVELOPE_TIMES = (ATTACK, DECAY, RELEASE)

_STEP = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58; an int is passed through."""
    if isinstance(name, int):
        return name
    step = _STEP[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def seq(text, unit):
    """Parse 'F#5:2 E#5 r:2 D5' into [(pitch|None, length_in_ticks)].

    Each token is a note name (or r for a rest), optionally ':k' = k units;
    k may be a fraction for tuplets ('4/5' = a quintuplet sixteenth);
    a chord is written with '+', e.g. 'D5+F#5:2'.
    """
    out = []
    for tok in text.split():
        name, _, k = tok.partition(":")
        # k may be a fraction ('4/5': one of five notes in the time of four)
        length = int(unit * Fraction(k)) if k else unit
        if name == "r":
            out.append((None, length))
        else:
            out.append(([n(p) for p in name.split("+")], length))
    return out


CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
          "dim7": (0, 3, 6, 9), "m7b5": (0, 3, 6, 10), "6": (0, 4, 7, 9)}


def chord(symbol):
    """'F#7' -> (root pitch class, [pitch classes])."""
    root = symbol[0]
    rest = symbol[1:]
    pc = _STEP[root]
    while rest and rest[:1] in ("#", "b") and not rest.startswith("b5"):
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    pc %= 12
    return pc, [(pc + i) % 12 for i in CHORDS[rest]]


def voice(pcs, low, high):
    """Every pitch of the given classes within [low, high)."""
    return [p for p in range(n(low), n(high)) if p % 12 in pcs]


def close(pcs, low, high, k=3):
    """A k-note chord within [low, high): third and seventh first, then root
    and fifth, one pitch per class, so a seventh chord keeps its colour."""
    order = [pcs[1]] + ([pcs[3]] if len(pcs) > 3 else []) + [pcs[0], pcs[2]]
    out = []
    for pc in order[:k]:
        cands = [p for p in range(n(low), n(high)) if p % 12 == pc]
        if cands:
            out.append(cands[0])
    return sorted(out)


def bass_note(pc, low="E2"):
    """The lowest pitch of class pc at or above low."""
    p = n(low)
    while p % 12 != pc:
        p += 1
    return p


class Part:
    """One instrument of a Score on one MIDI channel, with its GM program and mix settings; unison
    lists extra channels that play the same notes to make it louder."""
    def __init__(self, name, channel, program, volume=100, pan=64, reverb=30,
                 chorus=0, bank=0, lift=1, gens=None):
        self.name, self.channel, self.program = name, channel, program
        # How many times louder (in amplitude) than one channel at this volume
        # the part plays, up to TUNE_GAIN: the leading parts are lifted above
        # the rest. The written volume is scaled down by the difference.
        assert 1 <= lift <= TUNE_GAIN, lift
        self.lift = lift
        # SoundFont generator offsets for the channel (NRPN 120): e.g. a
        # faster attack or release than the preset's own.
        self.gens = dict(gens or {})
        self.volume, self.pan, self.reverb, self.chorus = volume, pan, reverb, chorus
        self.bank = bank
        self.notes = []      # (start, length, pitch, velocity)
        self.programs = []   # (tick, program) changes after the first

    def note(self, start, length, pitch, vel):
        """A note from tick start lasting length ticks; pitch is a name or MIDI number, vel is
        clamped to 1..127. A note of length 0 or less is dropped."""
        pitch = n(pitch)
        assert 0 <= pitch <= 127, pitch
        vel = max(1, min(127, int(round(vel))))
        if length > 0:
            self.notes.append((int(start), int(length), pitch, vel))

    def play(self, start, text, unit, vel, legato=0.92, transpose=0, accent=None):
        """Lay a seq() string from start; returns the tick after it.

        accent: optional function(index, tick_in_phrase) -> velocity offset.
        """
        t = start
        for i, (pitches, length) in enumerate(seq(text, unit)):
            if pitches is not None:
                v = vel + (accent(i, t - start) if accent else 0)
                for p in pitches:
                    self.note(t, max(1, int(length * legato)), p + transpose, v)
            t += length
        return t

    def set_program(self, tick, program):
        """Changes the part's program from tick on."""
        self.programs.append((int(tick), program))


class Score:
    """A piece as timed notes per part, with its tempo and meter changes, written as a type 1 MIDI
    file."""
    def __init__(self, title):
        self.title = title
        self.parts = []
        self.tempi = [(0, 120.0)]
        self.meters = {}     # tick -> (numerator, denominator); 4/4 when none is set

    def part(self, *args, **kw):
        """A new Part (same arguments as Part) added to the score."""
        p = Part(*args, **kw)
        self.parts.append(p)
        return p

    def tempo(self, tick, bpm):
        """A tempo change at tick, in quarter notes a minute."""
        self.tempi.append((int(tick), float(bpm)))

    def meter(self, tick, num, den):
        """The time signature num/den from tick on."""
        # One meter per tick: a second one at the same tick would override the first.
        self.meters[int(tick)] = (num, den)

    def ramp(self, start, end, bpm_from, bpm_to, steps=8):
        """Gradual tempo change (accelerando / ritardando) in equal steps."""
        for i in range(steps):
            t = start + (end - start) * i // steps
            self.tempo(t, bpm_from + (bpm_to - bpm_from) * i / max(1, steps - 1))

    def end_tick(self):
        """The tick at which the last note of any part ends."""
        return max(s + l for p in self.parts for (s, l, _, _) in p.notes)

    def write(self, path, release_s=0.6, ring_s=0.0):
        """Save the score; the file ends ring_s + release_s seconds after the last note-off.

        For ring_s the last notes die away by themselves (their release and the
        reverb); over release_s every channel then fades out (expression, CC11)
        and is silenced (all sound off), so nothing rings past the end of the
        track. The player starts the next round right there: ring_s is the
        breath between the end of the piece and its new beginning.
        """
        mid = mido.MidiFile(type=1, ticks_per_beat=TPQ)
        last = self.end_tick()
        tempi = {}
        for t, bpm in self.tempi:          # a later entry at the same tick wins
            tempi[t] = bpm
        bpm = tempi[max(t for t in tempi if t <= last)]
        fade = last + int(round(ring_s * bpm / 60 * TPQ))
        end = fade + int(round(release_s * bpm / 60 * TPQ))

        # Conductor track: name, meter and tempo map.
        cond = []
        for t, (num, den) in sorted((self.meters or {0: (4, 4)}).items()):
            cond.append((t, 0, mido.MetaMessage("time_signature", numerator=num,
                                                denominator=den, time=0)))
        for t in sorted(tempi):
            cond.append((t, 1, mido.MetaMessage("set_tempo",
                                                tempo=mido.bpm2tempo(tempi[t]), time=0)))
        head = [mido.MetaMessage("track_name", name=self.title, time=0)]
        mid.tracks.append(self._track(head, cond, end))

        for p in self.parts:
            mid.tracks.append(self._part_track(p, p.channel, fade, end))
        mid.save(path)
        return mid

    @staticmethod
    def _generator(ch, gen, offset):
        """SoundFont NRPN: select generator gen, then send the offset (in the
        generator's units, halved for the envelope times) as 14-bit data, LSB
        first: the synthesizer applies it when the MSB arrives."""
        scale = 2 if gen in ENVELOPE_TIMES else 1
        data = 8192 + offset // scale
        assert 0 <= data < 16384, (gen, offset)
        cc = lambda c, v: mido.Message("control_change", channel=ch, control=c, value=v)
        return [cc(99, 120), cc(98, gen), cc(38, data & 127), cc(6, data >> 7)]

    @staticmethod
    def _volume(p):
        """CC7 for the part: the synthesizer's volume curve is (v / 127) ** 2
        in amplitude, so lift / TUNE_GAIN scales v by its square root."""
        return max(1, min(127, int(round(p.volume * (p.lift / TUNE_GAIN) ** 0.5))))

    @staticmethod
    def _fade_out(ch, start, end, steps=32):
        """Expression from full to nothing between start and end, then all sound off."""
        ev = []
        for i in range(1, steps + 1):
            t = start + (end - start) * i // steps
            value = int(round(127 * (1 - i / steps)))
            ev.append((t, 1, mido.Message("control_change", channel=ch, control=11, value=value)))
        ev.append((end, 1, mido.Message("control_change", channel=ch, control=120, value=0)))
        return ev

    def _part_track(self, p, ch, last, end):
        head = [mido.MetaMessage("track_name", name=p.name, time=0)]
        setup = [
            mido.Message("control_change", channel=ch, control=121, value=0),
            mido.Message("control_change", channel=ch, control=0, value=p.bank),
            mido.Message("control_change", channel=ch, control=32, value=0),
            mido.Message("program_change", channel=ch, program=p.program),
            mido.Message("control_change", channel=ch, control=7, value=self._volume(p)),
            # Full expression at the start: the previous round faded it out.
            mido.Message("control_change", channel=ch, control=11, value=127),
            mido.Message("control_change", channel=ch, control=10, value=p.pan),
            mido.Message("control_change", channel=ch, control=91, value=p.reverb),
            mido.Message("control_change", channel=ch, control=93, value=p.chorus),
        ]
        for gen, offset in sorted(p.gens.items()):
            setup += self._generator(ch, gen, offset)
        ev = self._fade_out(ch, last, end)
        for t, prog in p.programs:
            ev.append((t, 1, mido.Message("program_change", channel=ch, program=prog)))
        # A re-struck pitch must not be cut by the previous note's off:
        # offs sort before ons at the same tick, and overlaps are trimmed.
        last = {}
        for s, l, pitch, vel in sorted(p.notes):
            prev = last.get(pitch)
            if prev is not None and prev[0] > s:
                _, pstart, pon, poff = prev
                ev.remove(poff)
                if pstart == s:        # same onset: the later entry wins
                    ev.remove(pon)
                else:
                    ev.append((s, 0, mido.Message("note_off", channel=ch,
                                                  note=pitch, velocity=0)))
            on = (s, 2, mido.Message("note_on", channel=ch, note=pitch,
                                     velocity=vel))
            off = (s + l, 0, mido.Message("note_off", channel=ch, note=pitch,
                                          velocity=0))
            ev += [on, off]
            last[pitch] = (s + l, s, on, off)
        return self._track(head + setup, ev, end)

    @staticmethod
    def _track(head, events, end):
        tr = mido.MidiTrack()
        for m in head:
            tr.append(m.copy(time=0))
        now = 0
        key = lambda e: (e[0], e[1], getattr(e[2], "note", 0), str(e[2]))
        for t, _, msg in sorted(events, key=key):
            tr.append(msg.copy(time=t - now))
            now = t
        tr.append(mido.MetaMessage("end_of_track", time=max(0, end - now)))
        return tr
