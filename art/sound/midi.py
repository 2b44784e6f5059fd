# SPDX-License-Identifier: GPL-3.0-or-later
"""A small phrase writer on top of mido.

Phrases are written as text, one token per note:  NOTE:BEATS[@VELOCITY]
NOTE is a pitch name (C4 = middle C, sharps '#', flats 'b'), a chord joined
with '+' (C3+E3+G3) or 'r' for a rest.
"""
import random

import mido

PPQ = 480
DRUM_CHANNEL = 9
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """The MIDI number of a note name like "C4", "F#3" or "Bb2" (C4 = 60); an int is returned as it
    is."""
    if isinstance(name, int):
        return name
    step = _STEPS[name[0].upper()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


class Track:
    """One MIDI channel of a Song: its program and controller setup, its events and the notes
    written on it."""
    def __init__(self, song, channel, program=0, bank=0, volume=100, reverb=40,
                 chorus=0, pan=64):
        self.song = song
        self.channel = channel
        self.events = []        # (tick, order, message)
        self.notes = []         # (start_beat, dur_beats, midi_note, velocity)
        self.bend_semis = 2
        self.setup = [("control_change", dict(control=0, value=bank)),
                      ("program_change", dict(program=program)),
                      ("control_change", dict(control=7, value=volume)),
                      ("control_change", dict(control=10, value=pan)),
                      ("control_change", dict(control=91, value=reverb)),
                      ("control_change", dict(control=93, value=chorus)),
                      ("control_change", dict(control=11, value=127))]

    def _tick(self, beat):
        return max(0, int(round(beat * PPQ)))

    def note(self, beat, dur, note, vel=80, jitter=True):
        """A note at beat lasting dur beats; note is a name or a MIDI number. With the song's
        human_ms set (and jitter), the start moves by up to that many milliseconds and the velocity
        by up to 4."""
        rng = self.song.rng
        if jitter and self.song.human:
            beat += rng.uniform(-1, 1) * self.song.human * self.song.bpm / 60000.0
            vel += rng.randint(-4, 4)
        beat = max(0.0, beat)
        vel = max(1, min(127, int(vel)))
        n = pitch(note)
        on, off = self._tick(beat), self._tick(beat + dur)
        off = max(off, on + 1)
        self.events.append((on, 2, mido.Message("note_on", note=n, velocity=vel, channel=self.channel)))
        self.events.append((off, 0, mido.Message("note_off", note=n, velocity=0, channel=self.channel)))
        self.notes.append((beat, dur, n, vel))

    def cc(self, beat, control, value):
        """A controller change at beat; value is clamped to 0..127."""
        self.events.append((self._tick(beat), 1, mido.Message(
            "control_change", control=control, value=int(max(0, min(127, value))), channel=self.channel)))

    def ramp(self, beat0, beat1, control, v0, v1, steps=16):
        """Controller control moving from v0 to v1 between beat0 and beat1 in steps steps."""
        for i in range(steps + 1):
            t = i / steps
            self.cc(beat0 + (beat1 - beat0) * t, control, v0 + (v1 - v0) * t)

    def bend_range(self, semitones):
        """Sets the pitch-bend range to this many semitones (RPN 0 at the start of the track, then
        the RPN is closed again); bend() values are in semitones of it."""
        for c, v in ((101, 0), (100, 0), (6, semitones), (38, 0), (101, 127), (100, 127)):
            self.setup.append(("control_change", dict(control=c, value=v)))
        self.bend_semis = semitones

    def bend(self, beat, semis):
        """The pitch wheel at beat, in semitones within the bend range."""
        v = int(round(semis / self.bend_semis * 8191))
        self.events.append((self._tick(beat), 1, mido.Message(
            "pitchwheel", pitch=max(-8192, min(8191, v)), channel=self.channel)))

    def glide(self, beat0, beat1, s0, s1, steps=24):
        """The pitch wheel moving from s0 to s1 semitones between beat0 and beat1 in steps steps."""
        for i in range(steps + 1):
            t = i / steps
            self.bend(beat0 + (beat1 - beat0) * t, s0 + (s1 - s0) * t)

    def seq(self, beat, text, vel=80, legato=0.95, accent=None):
        """Play a phrase written as text; returns the beat after its last token."""
        for tok in text.split():
            v = vel
            if "@" in tok:
                tok, vs = tok.split("@")
                v = int(vs)
            name, dur = tok.split(":")
            dur = float(dur)
            if name != "r":
                for part in name.split("+"):
                    self.note(beat, dur * legato, part, v)
            beat += dur
        return beat


class Song:
    """A type 0 MIDI phrase at bpm; seed makes the human timing jitter repeatable."""
    def __init__(self, bpm, seed, human_ms=0.0):
        self.bpm = bpm
        self.tracks = []
        self.rng = random.Random(seed)
        self.human = human_ms
        self.end_beat = 0.0

    def track(self, channel, program=0, **kw):
        """A new Track on channel with GM program program (0-based); see Track for the other
        settings."""
        t = Track(self, channel, program, **kw)
        self.tracks.append(t)
        return t

    def seconds(self, beat):
        """The time in seconds of beat at the song's tempo."""
        return beat * 60.0 / self.bpm

    def notes(self):
        """Every note (start beat, length beats, MIDI number, velocity) of the pitched tracks,
        leaving out the drum channel."""
        return [n for t in self.tracks if t.channel != DRUM_CHANNEL for n in t.notes]

    def save(self, path, tail_beats=None, name=None):
        """Type 0 file; a last controller event keeps the renderer going through the ring-out."""
        events = []
        for t in self.tracks:
            for i, (kind, kw) in enumerate(t.setup):
                events.append((0, -1, mido.Message(kind, channel=t.channel, **kw)))
            events.extend(t.events)
        last = max(e[0] for e in events)
        end = max(last, int(round(self.end_beat * PPQ)))
        if tail_beats is not None:
            end = max(end, last + int(round(tail_beats * PPQ)))
            events.append((end, 3, mido.Message("control_change", control=110, value=0,
                                                channel=self.tracks[0].channel)))
        events.sort(key=lambda e: (e[0], e[1]))
        mid = mido.MidiFile(type=0, ticks_per_beat=PPQ)
        tr = mido.MidiTrack()
        mid.tracks.append(tr)
        if name:
            tr.append(mido.MetaMessage("track_name", name=name, time=0))
        tr.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        tr.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
        now = 0
        for tick, _, msg in events:
            tr.append(msg.copy(time=tick - now))
            now = tick
        tr.append(mido.MetaMessage("end_of_track", time=0))
        mid.save(path)
