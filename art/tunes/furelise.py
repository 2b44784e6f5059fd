# SPDX-License-Identifier: GPL-3.0-or-later
"""Beethoven, "Für Elise" (WoO 59, 1810), A minor, 3/8 -- our arrangement for
piano with tuned-percussion colours (celesta, vibraphone, glockenspiel). The
last round's low shadow of the tune is the vibraphone again, not a marimba: one
preset fewer to load (1.7 MB).

Form: A (first ending) | A (second ending) | B (C major episode + the D#-E
transition) | A + celesta | B + glockenspiel | A, slowing to a quiet final chord.
It begins softly, as the piece does, so a new round follows the quiet ending
like the piece played once more.
"""
import sys

from tunelib import S, Score, seq

BAR = 6 * S          # 3/8

# Right hand, in sixteenths.
PICK = "E5 D#5"
A_RH = [
    "E5 D#5 E5 B4 D5 C5",
    "A4:2 r C4 E4 A4",
    "B4:2 r E4 G#4 B4",
    "C5:2 r E4 E5 D#5",
    "E5 D#5 E5 B4 D5 C5",
    "A4:2 r C4 E4 A4",
    "B4:2 r E4 C5 B4",
]
END1 = "A4:2 r:2 E5 D#5"       # back to the start
END2 = "A4:2 r B4 C5 D5"        # on to the episode
ENDF = "r:6"        # the final chord is laid separately

# Left hand: a broken chord on the first three sixteenths.
AM, EM = "A2 E3 A3 r:3", "E2 E3 G#3 r:3"
A_LH = ["r:6", AM, EM, AM, "r:6", AM, EM]
END_LH = AM

B_RH = [
    "E5:3 G4 F5 E5",
    "D5:3 F4 E5 D5",
    "C5:3 E4 D5 C5",
    "B4:2 r E4 E5 r",
    "r E5 E6 r r D#5",
    "E5 r r D#5 E5 D#5",
]
B_LH = ["C3 G3 C4 r:3", "G2 G3 B3 r:3", "A2 E3 A3 r:3", "E2 E3 r:4", "r:6", "r:6"]


def build():
    """The Score of our arrangement in 3/8 at quarter = 60: piano right and left hand, with celesta,
    vibraphone and glockenspiel."""
    sc = Score("Für Elise")
    sc.meter(0, 3, 8)
    # A ground tempo of quarter = 60 (eighth = 120), a gentle "poco moto".
    sc.tempo(0, 60)
    rh = sc.part("Piano rechts", 0, 0, volume=127, pan=70, reverb=40, lift=3)
    lh = sc.part("Piano links", 1, 0, volume=124, pan=56, reverb=40, lift=3)
    cel = sc.part("Celesta", 2, 8, volume=110, pan=84, reverb=50)
    vib = sc.part("Vibrafoon", 3, 11, volume=105, pan=40, reverb=50)
    low = sc.part("Vibrafoon laag", 4, 11, volume=110, pan=90, reverb=35)
    glk = sc.part("Klokkenspel", 5, 9, volume=96, pan=30, reverb=50)

    # Melody notes a touch louder than the broken-chord notes under them.
    def shape(i, t):
        return 8 if t % BAR == 0 else 0

    t = 2 * S                      # the pickup is two sixteenths
    rh.play(0, PICK, S, 74, legato=1.0)

    def a_section(t, ending, colour=None, soft=0):
        for bar_rh, bar_lh in zip(A_RH, A_LH):
            rh.play(t, bar_rh, S, 96 - soft, legato=1.0, accent=shape)
            lh.play(t, bar_lh, S, 76 - soft, legato=3.0)
            if colour is not None:
                colour(t, bar_rh)
            t += BAR
        rh.play(t, ending, S, 90 - soft, legato=1.0, accent=shape)
        lh.play(t, END_LH, S, 74 - soft, legato=3.0)
        if colour is not None:
            colour(t, ending)
        return t + BAR

    def b_section(t, colour=None):
        for bar_rh, bar_lh in zip(B_RH, B_LH):
            rh.play(t, bar_rh, S, 96, legato=1.0, accent=shape)
            lh.play(t, bar_lh, S, 76, legato=3.0)
            if colour is not None:
                colour(t, bar_rh)
            t += BAR
        return t

    # Colours double the melody's long notes only, so the texture stays clear.
    def long_notes(part, vel, transpose=0):
        def add(t, text):
            pos = t
            for pitches, length in seq(text, S):
                if pitches and length >= 2 * S:
                    for p in pitches:
                        part.note(pos, length, p + transpose, vel)
                pos += length
        return add

    def all_notes(part, vel, transpose=0):
        def add(t, text):
            part.play(t, text, S, vel, legato=0.9, transpose=transpose)
        return add

    # Softly at first (the piece opens pianissimo), a little fuller the second time.
    t = a_section(t, END1, soft=16)
    t = a_section(t, END2, soft=6)
    t = b_section(t, colour=all_notes(vib, 62))
    t = a_section(t, END2, colour=all_notes(cel, 66))
    t = b_section(t, colour=long_notes(glk, 62))
    # Last time: the vibraphone shadows the melody an octave down, and we slow down.
    last = t
    t = a_section(t, ENDF, colour=long_notes(low, 70, -12), soft=6)
    sc.ramp(last + 5 * BAR, last + 8 * BAR, 60, 46, steps=10)
    # The final chord: a soft A minor, held for a bar, then left to die away.
    end = last + 7 * BAR
    for p in ("A2", "E3", "A3"):
        lh.note(end, BAR, p, 72)
    for p in ("C4", "E4", "A4"):
        rh.note(end + S // 4, BAR, p, 76)
    cel.note(end + S // 2, BAR, "A5", 60)
    return sc


if __name__ == "__main__":
    # The piano's release and the reverb end the piece; a short breath, then the soft opening again.
    build().write(sys.argv[1] if len(sys.argv) > 1 else "furelise.mid", release_s=0.3, ring_s=0.9)
