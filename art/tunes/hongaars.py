# SPDX-License-Identifier: GPL-3.0-or-later
"""Brahms, Hungarian Dance No. 5 (1869), in G minor (the key of the orchestral
version) -- our arrangement for woodwinds: flute, oboe, clarinets, bassoon.

Form: A (the main tune, then its running answer) | B (the second strain) |
C (G major: quick repeated notes, then the slow-fast "rit. / a tempo" bars) |
A | B with an accelerando | two short closing chords.
"""
import sys

from tunelib import E, S, Score, bass_note, chord, close

BAR = 8 * S          # 2/4

# --- melody, in sixteenths -------------------------------------------------
A1 = ("D5:6 G5:2 | Bb5:6 G5:2 | F#5:6 G5 A5 | G5:8 | Eb5:6 F5 G5 | D5:8 |"
      " C5 Bb4 Bb4 A4 A4:3 D5 | G4:8")
A2 = ("D5:3 G4 Bb4 D5 G5 Bb5 | D6:6 Bb5:2 | A5:6 Bb5 C6 | Bb5:8 |"
      " Eb5 F5 G5 Eb5 D5 Eb5 F5 D5 | C5 D5 Eb5 C5 Bb4 C5 D5 Bb4 |"
      " C5 Bb4 Bb4 A4 A4:3 D5 | G4:4 G5:2 r:2")
B = ("D6:4 D6:4 | Eb6:6 D6:2 | r:2 C6:4 B5 C6 | D6 C6 B5 D6 C6:2 r:2 |"
     " C6:4 C6:4 | D6:6 C6:2 | r:2 Bb5:4 A5 Bb5 | C6 Bb5 A5 C6 Bb5:2 r:2 |"
     " A5:4 A5:4 | C6:2 Bb5:4 A5:4 | G5:4 F#5 G5 | A5 G5 F#5 A5 G5:4 |"
     " D6:2 r:5 D5 | E5:2 r:2 F#5:2 r:2 | G5:2 G5:4 F#5 G5 |"
     " A5:4/5 G5:4/5 F#5:4/5 G5:4/5 A5:4/5 G5:2 r:2")
# C section, in eighths: the tune and a second voice under it.
C_TOP = "B5 B5 B5 B5 | B5 A5 G5 A5 | B5 B5 B5 B5 | B5 B5 B5 B5 | B5 A5 G5 F#5 | G5 G5 G5 r"
C_LOW = "G5 D5 D5 D5 | D5 C5 B4 C5 | D5 D5 D5 D5 | G5 D5 D5 D5 | D5 C5 B4 A4 | B4 B4 B4 r"
D_TOP = ("B5 B5 C6 C6 | B5 B5 A5 A5 | B5 B5 C6 C6 | B5 B5 B5:2 |"
         " B5 B5 C6 C6 | D6 D6 D6 D6 | D6 C6 B5 A5 | G5 D6 G5 r")
D_LOW = ("G5 G5 A5 A5 | G5 G5 F#5 F#5 | G5 G5 A5 A5 | G5 G5 G5:2 |"
         " G5 G5 A5 A5 | A5 A5 C6 C6 | B5 A5 G5 F#5 | B4 B5 B4 r")

# --- harmony: one chord per bar, or two per bar separated by '/';
#     'X@B' puts bass note B under chord X -------------------------------------
H_A1 = "Gm Gm D7 Gm Cm Gm D7 Gm"
H_A2 = "Gm Gm F7 Bb Cm/Bb Cm/Gm D7 Gm"
H_B = "G7@B G7@B/G7 Cm Cm F7 F Bb Bb D7@F# D7@F#/D7 Gm D7/Gm D7 C/D7 Gm D7/Gm"
H_C = "G G/D7 G G D7 G"
H_D = "G/Am G/D7 G/Am G G/Am D7 D7 G"


def bars(text):
    """Melody text with its bar lines (|) turned into spaces, so a tune can be written bar by
    bar."""
    return text.replace("|", " ")


def build():
    """The Score of our arrangement for woodwind in 2/4: flute, oboe, two clarinets and bassoon,
    with an oom-pa accompaniment."""
    sc = Score("Ungarischer Tanz Nr. 5")
    sc.meter(0, 2, 4)
    fl = sc.part("Fluit", 0, 73, volume=116, pan=76, reverb=38, lift=2)
    ob = sc.part("Hobo", 1, 68, volume=114, pan=52, reverb=36, lift=2)
    cl = sc.part("Klarinet 1", 2, 71, volume=124, pan=60, reverb=36, lift=2)
    cl2 = sc.part("Klarinet 2", 3, 71, volume=108, pan=84, reverb=32)
    bn = sc.part("Fagot", 4, 70, volume=124, pan=44, reverb=32, lift=2)

    def accomp(t, harmony, vel=72, bass_vel=84, light=False):
        """Bassoon on the beats, second clarinet on the off-beats ("oom-pa")."""
        for sym in harmony.split():
            halves = sym.split("/")
            for h, sym_h in enumerate(halves * (2 // len(halves))):
                name, _, over = sym_h.partition("@")   # 'X@B': bass B under X
                root, pcs = chord(name)
                beat = t + h * (BAR // 2)
                if not light or h == 0:
                    # root (or the given bass) on beat 1; on beat 2 the fifth
                    # when the chord holds
                    if over:
                        pc = chord(over)[0]
                    else:
                        pc = root if (h == 0 or len(halves) == 2) else pcs[2]
                    bn.note(beat, E - 20, bass_note(pc, "G2"), bass_vel)
                for p in close(pcs, "D4", "D5"):
                    cl2.note(beat + E, E - 30, p, vel)
            t += BAR
        return t

    t = 0
    # -- A: the held first note and a free start, then up to speed.
    def a_part(t, first_time):
        sc.tempo(t, 88 if first_time else 100)
        sc.tempo(t + 6 * S, 126)          # up to speed after the long first note
        cl.play(t, bars(A1), S, 96, legato=0.95)
        accomp(t, H_A1)
        t += 8 * BAR
        sc.tempo(t, 110)
        sc.tempo(t + 2 * S, 128)
        fl.play(t, bars(A2), S, 92, legato=0.9)
        cl.play(t, bars(A2), S, 70, legato=0.9, transpose=-12)
        accomp(t, H_A2)
        return t + 8 * BAR

    def b_part(t, last):
        ob.play(t, bars(B), S, 98, legato=0.92)
        cl.play(t, bars(B), S, 72, legato=0.92, transpose=-12)
        if last:
            # the flute joins the oboe for the second half
            fl.play(t + 8 * BAR, " ".join(B.split("|")[8:]), S, 80, legato=0.9)
            sc.ramp(t, t + 12 * BAR, 126, 148, steps=12)
            sc.ramp(t + 14 * BAR, t + 16 * BAR, 148, 112, steps=6)
        else:
            sc.ramp(t, t + 8 * BAR, 124, 134, steps=6)
            sc.ramp(t + 14 * BAR, t + 16 * BAR, 134, 104, steps=6)
        accomp(t, H_B, vel=76, bass_vel=88)
        return t + 16 * BAR

    def c_part(t):
        for _ in range(2):
            sc.tempo(t, 138)
            fl.play(t, bars(C_TOP), E, 88, legato=0.6)
            cl.play(t, bars(C_LOW), E, 78, legato=0.6)
            accomp(t, H_C, vel=62, bass_vel=78, light=True)
            t += 6 * BAR
        # rit. bars held back, a tempo bars quick again
        for rep in range(2):
            for i in range(8):
                slow = i in (0, 1, 4, 5)
                if slow:
                    sc.ramp(t + i * BAR, t + (i + 1) * BAR, 100, 64, steps=4)
                else:
                    sc.tempo(t + i * BAR, 138)
            ob.play(t, bars(D_TOP), E, 90, legato=0.75)
            cl.play(t, bars(D_LOW), E, 80, legato=0.75)
            accomp(t, H_D, vel=60, bass_vel=76, light=True)
            t += 8 * BAR
        return t

    t = a_part(t, True)
    t = b_part(t, False)
    t = c_part(t)
    t = a_part(t, False)
    t = b_part(t, True)
    # Two short closing chords: D major, then G minor.
    sc.tempo(t, 112)
    for i, (bass, chord_notes) in enumerate((("D3", ("F#4", "A4", "D5")),
                                             ("G2", ("G4", "Bb4", "D5")))):
        at = t + i * (BAR // 2)
        bn.note(at, E, bass, 100)
        for p in chord_notes:
            cl2.note(at, E, p, 92)
        ob.note(at, E, chord_notes[-1], 96)
        fl.note(at, E, {"D5": "D6"}[chord_notes[-1]], 90)
        cl.note(at, E, chord_notes[1], 92)
    return sc


if __name__ == "__main__":
    # After the closing chords a bar's silence with their echo, as before a new performance.
    build().write(sys.argv[1] if len(sys.argv) > 1 else "hongaars.mid", release_s=0.3, ring_s=1.2)
