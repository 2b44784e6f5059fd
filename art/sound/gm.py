# SPDX-License-Identifier: GPL-3.0-or-later
"""Phrases played on the FluidR3 General MIDI bank.

Each function returns a midi.Song; the build renders it with FluidSynth.
All melodies and rhythms here are our own.
"""
from midi import DRUM_CHANNEL, Song

ORCHESTRA_KIT = 48
STANDARD_KIT = 0


# ------------------------------------------------------------------ strings

def viool():
    """Violin (GM 40): a G major phrase climbing from the open G string to C6, swelling and fading
    with expression (CC 11). Returns (song, beat where it ends)."""
    s = Song(96, "viool", human_ms=8)
    t = s.track(0, 40, reverb=60)
    b = t.seq(0, "G3:0.5@78 D4:0.5@82 B4:0.5@86 G5:1.5@96 "
                 "F#5:0.5 E5:0.5 D5:0.5 E5:0.5 C6:1@98 A5:1 "
                 "B5:0.5 A5:0.5 G5:0.5 F#5:0.5 G5:2@90", vel=88, legato=1.0)
    t.ramp(1.5, 3.0, 11, 100, 127)
    t.ramp(b - 2, b, 11, 120, 70)
    return s, b


def altviool():
    """Viola (GM 41): a C minor phrase in the viola's middle range, swelling in and fading out.
    Returns (song, end beat)."""
    s = Song(88, "altviool", human_ms=8)
    t = s.track(0, 41, reverb=60)
    b = t.seq(0, "C3:0.5 G3:0.5 Eb4:1@92 D4:0.5 C4:0.5 "
                 "Bb3:0.5 Ab3:0.5 G3:1 C4:0.5 D4:0.5 "
                 "Eb4:1@94 F4:0.5 D4:0.5 C4:2", vel=86, legato=1.0)
    t.ramp(0, 1.5, 11, 90, 127)
    t.ramp(b - 2, b, 11, 120, 75)
    return s, b


def cello():
    """Cello (GM 42): a C major phrase from the open C string up to A3, swelling in and fading out.
    Returns (song, end beat)."""
    s = Song(84, "cello", human_ms=8)
    t = s.track(0, 42, reverb=60)
    b = t.seq(0, "C2:1@92 G2:0.5 E3:0.5 "
                 "G3:1.5@96 F3:0.5 E3:0.5 D3:0.5 "
                 "C3:0.5 E3:0.5 A3:1@98 G3:2", vel=88, legato=1.0)
    t.ramp(0, 1, 11, 95, 127)
    t.ramp(b - 2, b, 11, 120, 75)
    return s, b


def contrabas():
    """Double bass (GM 43): a slow E minor line down to the low E1, fading at the end. Returns
    (song, end beat)."""
    s = Song(84, "contrabas", human_ms=8)
    t = s.track(0, 43, reverb=55)
    b = t.seq(0, "E1:1@100 G1:0.5 B1:0.5 E2:1@100 D2:0.5 C2:0.5 "
                 "B1:1 A1:0.5 F#1:0.5 E1:2@104", vel=96, legato=1.0)
    t.ramp(b - 2, b, 11, 127, 85)
    return s, b


def banjo():
    """Banjo (GM 105): forward rolls over G, C, D and G, the notes ringing on like open strings, and
    a final strummed G. Returns (song, end beat)."""
    s = Song(100, "banjo", human_ms=5)
    t = s.track(0, 105, reverb=35)
    # Forward rolls over G, C, D and G; notes ring into each other like open strings.
    rolls = [["G3", "B3", "D4", "G3", "B3", "G4", "D4", "G4"],
             ["C4", "E4", "G4", "C4", "E4", "G4", "C4", "G4"],
             ["D3", "F#4", "A4", "D4", "F#4", "G4", "D4", "A4"],
             ["G3", "B3", "D4", "G3", "B3", "G4", "D4", "B3"]]
    b = 0.0
    for roll in rolls:
        for i, n in enumerate(roll):
            t.note(b, 0.9, n, 92 if i % 3 == 0 else 74)
            b += 0.25
    for i, n in enumerate(["G3", "B3", "D4", "G4"]):
        t.note(b + i * 0.03, 3.0, n, 100)
    return s, b + 3.0


def harp():
    """Harp (GM 46): a rolled C chord, a glissando up the white strings and a rolled F chord
    resolving to C. Returns (song, end beat)."""
    s = Song(80, "harp", human_ms=4)
    t = s.track(0, 46, reverb=70)
    chord = ["C2", "G2", "C3", "E3", "G3", "C4", "E4", "G4", "C5"]
    for i, n in enumerate(chord):
        t.note(i * 0.09, 4.0, n, 70 + i * 3)
    # Glissando up over the white strings, then a rolled F chord that resolves to C.
    scale = ["C", "D", "E", "F", "G", "A", "B"]
    gl = [f"{scale[k % 7]}{4 + k // 7}" for k in range(22)]
    b0 = 2.5
    for i, n in enumerate(gl):
        t.note(b0 + i * 0.07, 2.0, n, 60 + i)
    b = b0 + len(gl) * 0.07 + 0.6
    for i, n in enumerate(["F2", "C3", "F3", "A3", "C4", "F4", "A4"]):
        t.note(b + i * 0.08, 2.0, n, 78)
    b += 1.5
    for i, n in enumerate(["C2", "C3", "G3", "C4", "E4", "G4", "C5", "E5"]):
        t.note(b + i * 0.08, 4.0, n, 82)
    return s, b + 3


def gitaar():
    """Classical guitar (GM 24): the cadence Am-G-F-E fingerpicked, ending on a rolled E chord.
    Returns (song, end beat)."""
    s = Song(92, "gitaar", human_ms=6)
    t = s.track(0, 24, reverb=50)
    # Spanish cadence Am - G - F - E, fingerpicked p i m a m i.
    shapes = [["A2", "E3", "A3", "C4", "E4", "C4"],
              ["G2", "D3", "G3", "B3", "D4", "B3"],
              ["F2", "C3", "F3", "A3", "C4", "A3"],
              ["E2", "B2", "E3", "G#3", "B3", "G#3"]]
    b = 0.0
    for shape in shapes:
        for i, n in enumerate(shape):
            t.note(b, 1.6 if i == 0 else 0.9, n, 84 if i == 0 else 70)
            b += 1 / 3
    for i, n in enumerate(["E2", "B2", "E3", "G#3", "B3", "E4"]):
        t.note(b + i * 0.06, 4, n, 92)
    return s, b + 3


def piano():
    """Piano (GM 0) with the sustain pedal: the lowest A, a sweep up to the treble, a falling line
    and a cadence in A with both hands. The pedal is changed at each new harmony. Returns (song, end
    beat)."""
    s = Song(96, "piano", human_ms=5)
    t = s.track(0, 0, reverb=50)
    t.cc(0, 64, 127)
    # The lowest A, then a sweep up to the treble, a falling line and a cadence with both hands.
    t.note(0, 3, "A0", 96)
    t.note(0, 3, "A1", 90)
    arp = ["E2", "A2", "C#3", "E3", "A3", "C#4", "E4", "A4", "C#5", "E5", "A5", "C#6", "E6", "A6"]
    for i, n in enumerate(arp):
        t.note(1 + i * 0.125, 2.5, n, 66 + i)
    b = 1 + len(arp) * 0.125
    t.cc(b - 0.02, 64, 0)
    t.cc(b + 0.02, 64, 127)
    top = t.seq(b, "C#7:0.5@88 B6:0.25 A6:0.25 G#6:0.25 F#6:0.25 E6:0.5 "
                   "D6:0.5 C#6:0.5 B5:0.5", vel=76, legato=1.0)
    t.seq(b, "A2+E3+A3:1@70 D2+A2+F#3:1@70 E2+B2+G#3:1@72", vel=70)
    t.cc(top - 0.03, 64, 0)
    t.cc(top + 0.03, 64, 127)
    for n in ["A1", "A2", "E3", "A3", "C#4", "E4", "A4", "C#5", "E5"]:
        t.note(top, 3, n, 84)
    return s, top + 3


def klavecimbel():
    """Harpsichord (GM 6, bank 8): broken D minor figures in sixteenths over a bass line, ending on
    a rolled D minor chord. Returns (song, end beat)."""
    s = Song(100, "klavecimbel", human_ms=3)
    t = s.track(0, 6, bank=8, reverb=45)
    rh = ("D5:0.25 A4:0.25 F4:0.25 A4:0.25 D5:0.25 A4:0.25 F4:0.25 A4:0.25 "
          "E5:0.25 A4:0.25 G4:0.25 A4:0.25 E5:0.25 A4:0.25 G4:0.25 A4:0.25 "
          "F5:0.25 D5:0.25 A4:0.25 D5:0.25 F5:0.25 D5:0.25 A4:0.25 D5:0.25 "
          "E5:0.25 C#5:0.25 A4:0.25 C#5:0.25 G5:0.25 E5:0.25 C#5:0.25 E5:0.25 ")
    b = t.seq(0, rh, vel=80, legato=0.9)
    t.seq(0, "D3:1 D2:1 C#3:1 A2:1 D3:1 F2:1 A2:1 A1:1", vel=80, legato=0.9)
    for i, n in enumerate(["D2", "A2", "D3", "F3", "A3", "D4", "F4", "A4", "D5"]):
        t.note(b + i * 0.06, 3, n, 84)
    return s, b + 3


def folkgitaar():
    """Steel-string guitar (GM 25): strummed G-Em-C-D, down and up strokes, ending on a ringing G.
    Returns (song, end beat)."""
    s = Song(112, "folkgitaar", human_ms=4)
    t = s.track(0, 25, reverb=45)
    chords = {"G": ["G2", "B2", "D3", "G3", "B3", "G4"],
              "C": ["C3", "E3", "G3", "C4", "E4"],
              "D": ["D3", "A3", "D4", "F#4"],
              "Em": ["E2", "B2", "E3", "G3", "B3", "E4"]}

    def strum(beat, name, down, vel, length):
        notes = chords[name] if down else list(reversed(chords[name][-4:]))
        for i, n in enumerate(notes):
            t.note(beat + i * 0.035, length, n, vel - (i * 2 if down else 0))

    b = 0.0
    for name in ["G", "Em", "C", "D"]:
        # down, down-up, up-down per two beats
        strum(b, name, True, 96, 1.0)
        strum(b + 1.0, name, True, 84, 0.5)
        strum(b + 1.5, name, False, 72, 0.5)
        b += 2
    strum(b, "G", True, 100, 4)
    return s, b + 3


def cymbalom():
    """Cimbalom (GM 15, the dulcimer): a glissando up an A minor scale with a raised fourth, a
    hammered tremolo and a run back down to a rolled A minor chord. Returns (song, end beat)."""
    s = Song(100, "cymbalom", human_ms=3)
    t = s.track(0, 15, reverb=55)
    # A minor with the raised fourth: a glissando up, a hammered tremolo, a run back down.
    scale = ["A", "B", "C", "D#", "E", "F", "G#"]
    up = [f"{scale[k % 7]}{2 + (k + 5) // 7}" for k in range(22)]
    for i, n in enumerate(up):
        t.note(i * 0.09, 0.8, n, 62 + i * 2)
    b = len(up) * 0.09
    for i in range(18):
        t.note(b + i * 0.11, 0.3, "E5" if i % 2 else "A5", 70 + (i % 4) * 4)
        t.note(b + i * 0.11 + 0.05, 0.3, "C5", 60)
    b += 18 * 0.11
    down = list(reversed(up))[::2]
    for i, n in enumerate(down):
        t.note(b + i * 0.1, 0.9, n, 90 - i * 2)
    b += len(down) * 0.1
    for i, n in enumerate(["A2", "E3", "A3", "C4", "E4"]):
        t.note(b + 0.1 + i * 0.04, 3, n, 92)
    return s, b + 3


def koto():
    """Koto (GM 107): a sweep down the strings, then a melody in the Japanese in scale with one
    note pressed up a tone behind the bridge (pitch bend, range 2 semitones). Returns (song, end
    beat)."""
    s = Song(80, "koto", human_ms=6)
    t = s.track(0, 107, reverb=55)
    t.bend_range(2)
    # Sweep down the strings, then a melody in the in-scale with one pressed-up note.
    strings = ["A5", "G5", "Eb5", "D5", "Bb4", "A4", "G4", "Eb4", "D4", "Bb3", "A3", "G3"]
    for i, n in enumerate(strings):
        t.note(i * 0.08, 1.6, n, 70)
    b = len(strings) * 0.08 + 0.6
    b = t.seq(b, "D4:0.5 Eb4:0.5 G4:1 A4:0.5 Bb4:0.5 A4:1", vel=86, legato=1.1)
    t.note(b, 1.6, "G4", 90)
    t.bend(b + 0.35, 0)
    t.glide(b + 0.4, b + 0.75, 0, 2, 12)        # oshide: press behind the bridge
    t.glide(b + 1.1, b + 1.4, 2, 0, 12)
    b += 1.6
    t.note(b, 3, "D4", 88)
    t.note(b, 3, "D5", 72)
    return s, b + 2.5


# ------------------------------------------------------------------ wind

def fluit():
    """Recorder (GM 74): a light tune in C, fairly detached. Returns (song, end beat)."""
    s = Song(104, "fluit", human_ms=6)
    t = s.track(0, 74, reverb=45)
    b = t.seq(0, "G5:0.5 E5:0.5 G5:0.5 A5:0.5 G5:1 E5:1 "
                 "F5:0.5 D5:0.5 F5:0.5 G5:0.5 E5:0.5 C5:0.5 D5:1 "
                 "C6:0.5 B5:0.5 A5:0.5 G5:0.5 C6:2", vel=84, legato=0.9)
    return s, b + 1


def piccolo():
    """Piccolo (GM 72): a quick D major tune high up with a trill. Returns (song, end beat)."""
    s = Song(116, "piccolo", human_ms=5)
    t = s.track(0, 72, reverb=45)
    b = t.seq(0, "D6:0.25 E6:0.25 F#6:0.25 G6:0.25 A6:0.5 D7:0.5 r:0.25 "
                 "A6:0.25 B6:0.25 A6:0.25 G6:0.25 F#6:0.25 E6:0.5 A6:0.5 ", vel=86, legato=0.8)
    for i in range(12):        # trill
        t.note(b + i * 0.0833, 0.08, "F#6" if i % 2 == 0 else "G6", 82)
    b += 1.0
    b = t.seq(b, "E6:0.25 F#6:0.25 D6:0.5 A5:0.5 D6:1.5", vel=88, legato=0.9)
    return s, b + 1


def dwarsfluit():
    """Flute (GM 73): an A minor phrase from the low C4 up to A5, swelling and fading. Returns
    (song, end beat)."""
    s = Song(100, "dwarsfluit", human_ms=6)
    t = s.track(0, 73, reverb=60)
    b = t.seq(0, "C4:0.5@80 E4:0.5 A4:0.5 C5:0.5 E5:1.5@90 D5:0.5 "
                 "C5:0.5 B4:0.5 C5:0.5 A5:0.5 G5:1 E5:1 "
                 "F5:0.5 E5:0.5 D5:0.5 B4:0.5 C5:2", vel=84, legato=1.0)
    t.ramp(2, 3.5, 11, 100, 127)
    t.ramp(b - 2, b, 11, 120, 80)
    return s, b + 1


def pansfluit():
    """Pan flute (GM 75): a slow A minor tune that leaps to a long E6, with vibrato (CC 1) growing
    on the last note. Returns (song, end beat)."""
    s = Song(80, "pansfluit", human_ms=8)
    t = s.track(0, 75, reverb=70)
    b = t.seq(0, "A4:1.5@86 C5:0.25 D5:0.25 E5:1 D5:0.5 C5:0.5 "
                 "B4:0.25 C5:0.25 B4:0.25 G#4:0.25 A4:1 r:0.25 "
                 "A5:0.25 E6:2@92", vel=82, legato=1.0)
    t.cc(0, 1, 0)
    t.ramp(b - 1.8, b - 0.5, 1, 0, 50, 8)
    t.ramp(b - 1.5, b, 11, 127, 80)
    return s, b + 1


def saxofoon():
    """Alto saxophone (GM 65): a swung blues lick in F; the last note scoops up from a semitone
    below and gets vibrato. Returns (song, end beat)."""
    s = Song(112, "saxofoon", human_ms=6)
    t = s.track(0, 65, reverb=45)
    t.bend_range(2)
    # Swung blues lick in F: long notes on the beat, short ones after it.
    b = t.seq(0, "F3:0.667 A3:0.333 C4:0.667 Eb4:0.333 F4:0.667 Ab4:0.333 A4:0.667 C5:0.333 "
                 "Eb5:1 D5:0.667 C5:0.333 Bb4:0.667 G4:0.333 F4:0.667 D4:0.333 "
                 "F4:0.667 Ab4:0.333 A4:0.667 C5:0.333 F5:2.5", vel=90, legato=0.95)
    t.bend(b - 2.55, -1)
    t.glide(b - 2.5, b - 2.25, -1, 0, 8)
    t.ramp(b - 1.8, b - 0.4, 1, 0, 40, 8)
    t.ramp(b - 1.2, b, 11, 127, 85)
    return s, b + 1


def klarinet():
    """Clarinet (GM 71): a D minor arpeggio from the low D3 and a falling scale. Returns (song, end
    beat)."""
    s = Song(98, "klarinet", human_ms=6)
    t = s.track(0, 71, reverb=50)
    b = t.seq(0, "D3:0.5@84 F3:0.5 A3:0.5 D4:0.5 F4:0.5 A4:0.5 D5:1@92 "
                 "C5:0.5 Bb4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:0.5 "
                 "F4:0.5 A4:0.5 F5:1 D5:2", vel=84, legato=0.98)
    t.ramp(b - 2, b, 11, 120, 80)
    return s, b + 1


def hobo():
    """Oboe (GM 68): a singing G major tune in three-four. Returns (song, end beat)."""
    s = Song(120, "hobo", human_ms=6)
    t = s.track(0, 68, reverb=55)
    b = t.seq(0, "G4:1.5 A4:0.5 B4:1 D5:1.5 C5:0.5 B4:1 "
                 "A4:0.5 B4:0.5 C5:0.5 E5:0.5 D5:1 B4:0.5 A4:0.5 G4:3", vel=84, legato=1.0)
    t.ramp(b - 3, b, 11, 120, 80)
    return s, b + 1


def fagot():
    """Bassoon (GM 70): a staccato B-flat figure, then a legato close on the low Bb1. Returns (song,
    end beat)."""
    s = Song(112, "fagot", human_ms=6)
    t = s.track(0, 70, reverb=45)
    b = t.seq(0, "Bb2:0.5 F3:0.5 D3:0.5 Bb2:0.5 F2:0.5 A2:0.5 C3:0.5 Eb3:0.5 "
                 "D3:0.5 C3:0.5 Bb2:0.5 A2:0.5 ", vel=90, legato=0.55)
    b = t.seq(b, "Bb2:1 F2:0.5 D2:0.5 Bb1:2.5@96", vel=90, legato=1.0)
    return s, b + 1


def trompet():
    """Trumpet (GM 56): a fanfare in C, triplets up to a long C6. Returns (song, end beat)."""
    s = Song(112, "trompet", human_ms=5)
    t = s.track(0, 56, reverb=50)
    b = t.seq(0, "C4:0.333 C4:0.333 C4:0.333 G4:1 r:0.5 "
                 "E4:0.333 E4:0.333 E4:0.333 C5:1 r:0.5 "
                 "G4:0.5 C5:0.5 E5:0.5 G5:0.5 C6:2@104", vel=96, legato=0.8)
    t.ramp(b - 2, b, 11, 127, 90)
    return s, b + 1


def trombone():
    """Trombone (GM 57): a B-flat arpeggio from the pedal note, then one long note slid down a fifth
    and back (pitch bend, range 12 semitones). The pedal note is bent up because the sample sounds
    flat. Returns (song, end beat)."""
    s = Song(96, "trombone", human_ms=6)
    t = s.track(0, 57, reverb=55)
    t.bend_range(12)
    t.bend(0, 0.4)              # the pedal-note sample is flat; lift it to pitch
    t.bend(0.99, 0)
    b = t.seq(0, "Bb1:1@96 F2:0.5 Bb2:0.5 D3:0.5 F3:0.5 Bb3:1", vel=90, legato=0.97)
    # Slide: one long note pulled down a fifth and back up.
    t.note(b, 3.0, "F3", 94)
    t.bend(b - 0.05, 0)
    t.glide(b + 0.5, b + 1.4, 0, -7, 24)
    t.glide(b + 1.6, b + 2.3, -7, 0, 24)
    t.bend(b + 3.2, 0)
    b += 3.0
    b = t.seq(b, "Bb2:2@92", legato=1.0)
    return s, b + 1


def tuba():
    """Tuba (GM 58): an oom-pah bass in F, a scale up and a close on the low F1. Returns (song, end
    beat)."""
    s = Song(116, "tuba", human_ms=6)
    t = s.track(0, 58, reverb=45)
    b = t.seq(0, "F1:1@100 C2:1 F1:1 C2:1 "
                 "F1:0.5 G1:0.5 A1:0.5 Bb1:0.5 C2:0.5 D2:0.5 E2:0.5 F2:0.5 "
                 "C3:1 A2:1 F2:1 F1:2@104", vel=94, legato=0.85)
    return s, b + 1


def hoorn():
    """French horn (GM 60): a broad hunting-call tune in F in six-eight (written at 224 beats a
    minute, in eighths). Returns (song, end beat)."""
    s = Song(224, "hoorn", human_ms=6)
    t = s.track(0, 60, reverb=65)
    b = t.seq(0, "C4:2 F4:1 A4:2 F4:1 C5:3 A4:3 "
                 "F4:2 A4:1 G4:2 E4:1 F4:3 r:1 F3:5", vel=92, legato=1.0)
    t.ramp(b - 5, b, 11, 110, 80)
    return s, b + 1


def accordeon():
    """Accordion (GM 21, bank 8): a waltz tune in C in the right hand over bass-chord-chord in the
    left. Returns (song, end beat)."""
    s = Song(160, "accordeon", human_ms=5)
    rh = s.track(0, 21, bank=8, reverb=40)
    lh = s.track(1, 21, bank=8, reverb=40, volume=80)
    b = rh.seq(0, "E5:1 G5:1 C6:1 B5:1.5 A5:0.5 G5:1 F5:1 A5:1 D6:1 "
                  "C6:1.5 B5:0.5 A5:1 G5:1 E5:1 G5:1 C6:3", vel=88, legato=0.95)
    bars = [("C3", "C4+E4+G4"), ("G2", "B3+D4+F4+G4"), ("D3", "D4+F4+A4"),
            ("G2", "B3+D4+F4+G4"), ("C3", "C4+E4+G4"), ("C3", None)]
    for i, (bass, chord) in enumerate(bars):
        lh.note(i * 3, 0.8, bass, 86)
        if chord:
            for k in (1, 2):
                for n in chord.split("+"):
                    lh.note(i * 3 + k, 0.6, n, 70)
        else:
            for n in ["C4", "E4", "G4"]:
                lh.note(i * 3 + 1, 2, n, 70)
    return s, b + 1


def doedelzak():
    """Bagpipe chanter (GM 109): a tune in A with grace notes, after the chanter sounds as the bag
    fills. The drones are not here: synth.bagpipe_drones adds them. Returns (song, end beat)."""
    s = Song(88, "doedelzak", human_ms=4)
    ch = s.track(0, 109, reverb=45)
    # The chanter plays the tune with grace notes; the drones are added by synth.bagpipe_drones,
    # since the GM bagpipe is a chanter sample that wobbles when pulled down two octaves.
    melody = [("A4", 0.75), ("B4", 0.25), ("C#5", 0.5), ("E5", 0.5), ("F#5", 0.5), ("E5", 0.5),
              ("C#5", 0.5), ("A4", 0.5), ("B4", 0.75), ("C#5", 0.25), ("B4", 0.5), ("A4", 0.5),
              ("A4", 2.0)]
    start = 1.0
    b = start
    for i, (n, d) in enumerate(melody):
        grace = "G5" if n not in ("G5", "A5") else "A5"
        if i % 2 == 0 or d >= 0.75:
            ch.note(b - 0.06, 0.06, grace, 86, jitter=False)
        ch.note(b, d, n, 92, jitter=False)
        b += d
    ch.note(0.45, start - 0.51, "A4", 88, jitter=False)   # the chanter sounds as the bag fills
    return s, b + 1.0


def mondharmonica():
    """Harmonica (GM 22): train-like chord chugs, a bent note and a tune in G with vibrato at the
    end. Returns (song, end beat)."""
    s = Song(100, "mondharmonica", human_ms=6)
    t = s.track(0, 22, reverb=40)
    t.bend_range(2)
    b = 0.0
    for i in range(6):      # train-like chord chugs
        for n in ("G4", "B4", "D5"):
            t.note(b, 0.4, n, 90 if i % 2 == 0 else 70)
        b += 0.5
    t.bend(b - 0.01, -1)
    t.note(b, 1.0, "D5", 94)
    t.glide(b + 0.05, b + 0.45, -1, 0, 10)
    b += 1.0
    b = t.seq(b, "C5:0.5 B4:0.5 G4:0.5 A4:0.5 B4:0.5 D5:0.5 G5:2", vel=90, legato=0.95)
    t.ramp(b - 1.5, b, 1, 0, 60, 8)
    t.note(b, 1.5, "G4", 84)
    t.note(b, 1.5, "B4", 84)
    t.note(b, 1.5, "D5", 84)
    return s, b + 2


def harmonium():
    """Reed organ (GM 20): a slow four-part hymn cadence in C, swelling in and fading out. Returns
    (song, end beat)."""
    s = Song(60, "harmonium", human_ms=5)
    t = s.track(0, 20, reverb=55)
    voices = ["E5:1 E5:0.5 D5:0.5 C5:1 B4:1 C5:2",
              "C5:1 C5:1 A4:1 G4:1 G4:2",
              "G4:1 A4:1 F4:1 F4:1 E4:2",
              "C3:1 A2:1 F2:1 G2:1 C2+C3:2"]
    for v in voices:
        b = t.seq(0, v, vel=80, legato=1.0)
    t.ramp(0, 1.0, 11, 80, 120)
    t.ramp(b - 2, b, 11, 120, 70)
    return s, b + 1


def orgel():
    """Church organ (GM 19) with pedals on a second channel: a falling run in D minor and full
    chords over a deep pedal. Returns (song, end beat)."""
    s = Song(84, "orgel", human_ms=3)
    t = s.track(0, 19, reverb=90)
    ped = s.track(1, 19, reverb=90, volume=110)
    run = "D6 C6 Bb5 A5 G5 F5 E5 D5 C#5 E5 G5 Bb5 A5 F5 D5 A4".split()
    b = 0.0
    for n in run:
        t.note(b, 0.25, n, 90)
        b += 0.25
    for n in ["D4", "F4", "A4", "D5"]:
        t.note(b, 1.5, n, 92)
    ped.note(b, 1.5, "D2", 96)
    ped.note(b, 1.5, "D1", 96)
    b += 1.5
    for n in ["C#4", "E4", "G4", "A4", "C#5"]:
        t.note(b, 1.0, n, 92)
    ped.note(b, 1.0, "A1", 96)
    ped.note(b, 1.0, "A2", 96)
    b += 1.0
    for n in ["D4", "F#4", "A4", "D5"]:
        t.note(b, 2.5, n, 96)
    ped.note(b, 2.5, "D1", 100)
    ped.note(b, 2.5, "D2", 100)
    return s, b + 3.5


# ------------------------------------------------------------------ tuned percussion

def xylofoon():
    """Xylophone (GM 13): a quick tune in C and a roll on the final chord. Returns (song, end
    beat)."""
    s = Song(120, "xylofoon", human_ms=4)
    t = s.track(0, 13, reverb=40)
    b = t.seq(0, "C5:0.25 D5:0.25 E5:0.25 F5:0.25 G5:0.25 A5:0.25 B5:0.25 C6:0.25 "
                 "E6:0.25 D6:0.25 C6:0.25 G5:0.25 E5:0.25 G5:0.25 C6:0.5 "
                 "G5:0.25 G5:0.25 A5:0.25 G5:0.25 E6:0.5 C6:0.5 ", vel=90, legato=0.7)
    for i in range(16):          # roll on the final chord
        t.note(b + i * 0.125, 0.12, ("C6", "G5", "E6", "C5")[i % 4], 60 + i * 2)
    t.note(b + 2.0, 1.0, "C7", 100)
    t.note(b + 2.0, 1.0, "C6", 100)
    return s, b + 3


def buisklokken():
    """Tubular bells (GM 14): a slow chime tune in C, every bell left ringing. Returns (song, end
    beat)."""
    s = Song(96, "buisklokken", human_ms=5)
    t = s.track(0, 14, reverb=60)
    b = t.seq(0, "E5:1 D5:1 C5:1 G4:2 C5:1 E5:1 D5:1 C4:3", vel=96, legato=4.0)
    return s, b


def celesta():
    """Celesta (GM 8): a music-box tune in E minor over soft chords. Returns (song, end beat)."""
    s = Song(96, "celesta", human_ms=5)
    t = s.track(0, 8, reverb=60)
    b = t.seq(0, "E6:0.5 B5:0.5 G5:0.5 B5:0.5 E6:0.5 F#6:0.5 G6:1 "
                 "F#6:0.5 D#6:0.5 E6:0.5 B5:0.5 G5:0.5 F#5:0.5 E5:1 "
                 "B6:0.25 G6:0.25 E6:0.25 B5:0.25 E6:1.5", vel=84, legato=1.2)
    t.seq(0, "E4+B4:2 r:2 C4+G4:2 D#4+A4:2 E4+G4+B4:2", vel=62, legato=1.0)
    return s, b + 1.5


def pauk():
    """Timpani (GM 47), bent down 30 cents because the samples sound sharp: strokes on D and A, a
    growing roll on A and a final D. Returns (song, end beat)."""
    s = Song(100, "pauk", human_ms=5)
    t = s.track(0, 47, reverb=60)
    t.bend(0, -0.3)             # the timpani samples sound about 30 cents sharp
    b = t.seq(0, "D3:1@100 A2:1@92 D3:0.5 D3:0.5 A2:1@96", vel=92, legato=1.5)
    for i in range(24):         # roll on A, growing louder
        t.note(b + i * 0.0625, 0.2, "A2", 50 + i * 2)
    b += 1.5
    t.note(b, 3, "D3", 116)
    t.note(b, 3, "D2", 100)
    return s, b + 2.5


# ------------------------------------------------------------------ drums (channel 10)

def _drums(bpm, seed, kit=STANDARD_KIT, reverb=40, human_ms=4):
    s = Song(bpm, seed, human_ms=human_ms)
    return s, s.track(DRUM_CHANNEL, kit, reverb=reverb)


def bekkens():
    """Orchestral cymbals (drum kit 48, keys 57 and 59): single crashes and a last crash left
    ringing. Returns (song, end beat)."""
    s, d = _drums(96, "bekkens", ORCHESTRA_KIT, reverb=55)
    d.note(0, 1, 57, 110)
    d.note(2, 1, 59, 96)
    d.note(3, 0.5, 57, 80)
    d.note(3.5, 0.5, 59, 100)
    d.note(4, 4, 57, 127)
    d.note(4.02, 4, 59, 120)
    return s, 9


def bongo():
    """Bongos (keys 60 high, 61 low): a steady pattern three times, a fill and a closing pair.
    Returns (song, end beat)."""
    s, d = _drums(100, "bongo")
    hi, lo = 60, 61
    bar = [(hi, 100), (hi, 60), (hi, 80), (lo, 96), (hi, 100), (hi, 60), (lo, 80), (lo, 100)]
    b = 0.0
    for _ in range(3):
        for k, v in bar:
            d.note(b, 0.25, k, v)
            b += 0.25
    for i in range(6):     # fill
        d.note(b + i * 0.1667, 0.15, hi if i % 2 else lo, 80 + i * 6)
    b += 1.0
    d.note(b, 1, lo, 110)
    d.note(b, 1, hi, 100)
    return s, b + 1.5


def woodblock():
    """Woodblocks (keys 76 high, 77 low): hoof beats, triplets and a closing figure. Returns (song,
    end beat)."""
    s, d = _drums(108, "woodblock", reverb=55)
    hi, lo = 76, 77
    b = 0.0
    for i in range(8):      # hoof beats
        d.note(b, 0.2, hi if i % 2 == 0 else lo, 96 if i % 2 == 0 else 82)
        b += 0.5
    for i in range(6):      # triplets
        d.note(b, 0.2, hi if i < 3 else lo, 90)
        b += 1 / 3
    for k, v in ((hi, 100), (lo, 84), (lo, 84), (hi, 110)):
        d.note(b, 0.2, k, v)
        b += 0.5
    return s, b + 1


def grotetrom():
    """Bass drum (orchestra kit): four beats, a soft roll growing into a last loud stroke. Returns
    (song, end beat)."""
    s, d = _drums(92, "grotetrom", ORCHESTRA_KIT, reverb=60)
    for i, v in enumerate([110, 70, 100, 70]):
        d.note(i, 0.9, 36, v)
    b = 4.0
    for i in range(20):     # soft roll growing into the last stroke
        d.note(b + i * 0.1, 0.1, 35, 40 + i * 3)
    b += 2.0
    d.note(b, 2, 36, 127)
    return s, b + 3


def kleinetrom():
    """Snare drum (orchestra kit, key 38): a march rhythm with flams, a closed roll growing louder
    and two closing strokes. Returns (song, end beat)."""
    s, d = _drums(104, "kleinetrom", ORCHESTRA_KIT, reverb=45)
    b = 0.0

    def hit(beat, vel, flam=False):
        if flam:
            d.note(beat - 0.06, 0.1, 38, 50, jitter=False)
        d.note(beat, 0.1, 38, vel)

    hit(0, 110, True)
    for i in range(3):
        hit(1 + i * 0.25, 70)
    hit(1.75, 100, True)
    hit(2.5, 90)
    hit(3, 110, True)
    b = 4.0
    for i in range(40):      # closed roll, crescendo
        d.note(b + i * 0.05, 0.05, 38, 45 + i * 2, jitter=False)
    b += 2.0
    hit(b, 120, True)
    hit(b + 0.5, 110)
    return s, b + 2


def tamboerijn():
    """Tambourine (key 54): beats, a shake and a final loud stroke. Returns (song, end beat)."""
    s, d = _drums(108, "tamboerijn")
    b = 0.0
    for i in range(8):
        d.note(b, 0.2, 54, 110 if i % 2 == 0 else 70)
        b += 0.5
    for i in range(16):      # shake
        d.note(b + i * 0.0625, 0.06, 54, 50 + (i % 2) * 10 + i * 2, jitter=False)
    b += 1.0
    for v in (100, 80, 100, 80):
        d.note(b, 0.2, 54, v)
        b += 0.25
    d.note(b, 1, 54, 120)
    return s, b + 1.5


def triangel():
    """Triangle (keys 81 open, 80 muted): open and muted strokes, a roll and a last stroke left
    ringing. Returns (song, end beat)."""
    s, d = _drums(100, "triangel")
    b = 0.0
    for i in range(4):
        d.note(b, 0.2, 81, 96)
        d.note(b + 0.5, 0.2, 80, 80)
        b += 1.0
    for i in range(24):      # roll between two sides
        d.note(b + i * 0.05, 0.05, 81, 50 + i, jitter=False)
    b += 1.2
    d.note(b, 2, 81, 112)
    return s, b + 3


def conga():
    """Congas (keys 62 muted, 63 open, 64 low): a steady pattern twice, a fill and a low close.
    Returns (song, end beat)."""
    s, d = _drums(100, "conga")
    mute, open_hi, low = 62, 63, 64
    bar = [(mute, 60), (mute, 50), (mute, 100), (mute, 50), (mute, 60), (mute, 50), (open_hi, 100), (open_hi, 96)]
    b = 0.0
    for _ in range(2):
        for k, v in bar:
            d.note(b, 0.3, k, v)
            b += 0.5
    for k, v in [(open_hi, 90), (open_hi, 80), (low, 96), (low, 96), (open_hi, 90), (low, 110)]:
        d.note(b, 0.3, k, v)
        b += 0.333
    d.note(b, 1, low, 110)
    return s, b + 1.5


def timbales():
    """Timbales (keys 65 high, 66 low): a roll into the beat, a groove twice, a fill and a closing
    stroke. Returns (song, end beat)."""
    s, d = _drums(104, "timbales")
    hi, lo = 65, 66
    b = 0.0
    for i in range(10):       # abanico roll into the beat
        d.note(b + i * 0.05, 0.05, hi, 45 + i * 4, jitter=False)
    b += 0.5
    d.note(b, 0.3, hi, 120)
    b += 1.0
    groove = [(hi, 100), (hi, 60), (lo, 90), (hi, 60), (hi, 100), (lo, 70), (lo, 100), (hi, 60)]
    for _ in range(2):
        for k, v in groove:
            d.note(b, 0.3, k, v)
            b += 0.5
    for i in range(8):        # fill
        d.note(b + i * 0.125, 0.1, hi if i < 4 else lo, 80 + i * 4)
    b += 1.0
    d.note(b - 0.05, 0.1, lo, 60, jitter=False)
    d.note(b, 1, hi, 120)
    return s, b + 1.5


def castagnetten():
    """Castanets (key 85): quick four-finger rolls with single strokes, a long roll and a last
    click. Returns (song, end beat)."""
    s, d = _drums(96, "castagnetten", reverb=60)
    c = 85
    b = 0.0
    for rep in range(3):
        for i in range(4):          # riá: four fingers in a quick roll
            d.note(b + i * 0.09, 0.05, c, 70 + i * 10, jitter=False)
        b += 0.5
        d.note(b, 0.05, c, 100)     # pi
        d.note(b + 0.5, 0.05, c, 110)   # tá
        b += 1.0
    for i in range(12):             # long carretilla
        d.note(b + i * 0.07, 0.05, c, 60 + i * 4, jitter=False)
    b += 12 * 0.07
    d.note(b, 0.5, c, 120)
    return s, b + 1


def maracas():
    """Maracas (key 70): steady eighths with accents and a closing shake. Returns (song, end
    beat)."""
    s, d = _drums(112, "maracas")
    b = 0.0
    for bar in range(3):
        for i in range(8):
            d.note(b, 0.1, 70, 100 if i % 2 == 0 else (70 if i % 4 == 1 else 60))
            b += 0.25
    for i in range(4):
        d.note(b, 0.1, 70, 90)
        b += 0.5 if i < 2 else 0.25
    d.note(b, 0.3, 70, 115)
    return s, b + 1
