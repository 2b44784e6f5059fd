# SPDX-License-Identifier: GPL-3.0-or-later
"""A German dance ("Deutscher Tanz") in 3/4: Franz Schubert, the first of the
"12 Wiener Deutsche" D 128 (1812), F major -- our arrangement for a string
orchestra: the string-section preset plays the violins, violas and cellos, with
a double bass, pizzicato and a soft string pad. The solo violin, viola and cello
presets would each bring their own samples (13 MB together); the section's
cover the whole range in 5.6 MB.

Form: two bars of "oom-pa-pa" | A | A | B + A | B + A (fuller) | A sung by
the cellos | B + A with everybody, slowing down into a final F major chord.
"""
import sys

from tunelib import ATTACK, E, Q, RELEASE, Score, bass_note, chord, close, voice

BAR = 3 * Q          # 3/4

# Melody in eighths.
A = ["F5 A5 C5:4", "B4 C5 D5 C5 F5 A5", "G5 Bb5 C5:4", "B4 C5 D5 C5 G5 Bb5",
     "A5 C6 C5:4", "D5 Bb5 D6:4", "C6 D6 C6 A5 Bb5 G5"]
END_1 = "F5:4 r:2"
END_2 = "F5:4 C5+C6:3/2 C5+C6:1/2"   # with the lilting pick-up into B
B = ["C5+C6:6", "B4+B5:2 C5+C6:2 D5+D6:2", "E5+E6:2 E5+E6 D#5+D#6 E5+E6:2", "C5+C6:4 E5:2"]

# Harmony per beat (three per bar); 'X@B' puts bass B under chord X.
H_A = ["F F F", "F F F", "C7@E C7@E C7@E", "C7@E C7@E C7@E", "F F F",
       "Gm@Bb Gm@Bb Gm@Bb", "F@C F@C C7@C"]
H_END = "F F F"
H_B = ["C C C", "Fm@C C G7@C", "C C C", "C7 C7 C7"]


def build():
    """The Score of our arrangement for string orchestra in 3/4, starting at 152 a minute: first
    violins, second violins, violas and cellos (all on the string-section preset), double bass,
    string pad and pizzicato."""
    sc = Score("Deutscher Tanz")
    sc.meter(0, 3, 4)
    sc.tempo(0, 152)
    # The accompanying chords are short: they get a quicker attack and release than the section's
    # sustained sound.
    short = {ATTACK: -2400, RELEASE: -2400}
    v1 = sc.part("Violen 1", 0, 48, volume=118, pan=44, reverb=44, lift=3)
    ens = sc.part("Strijkorkest", 1, 48, volume=96, pan=64, reverb=50)
    v2 = sc.part("Violen 2", 2, 48, volume=114, pan=60, reverb=40, gens=short)
    va = sc.part("Altviolen", 3, 48, volume=116, pan=76, reverb=40, gens=short)
    vc = sc.part("Celli", 4, 48, volume=112, pan=84, reverb=40, lift=2)
    cb = sc.part("Contrabas", 5, 43, volume=120, pan=92, reverb=36)
    pad = sc.part("Strijkers zacht", 6, 49, volume=80, pan=64, reverb=50)
    pz = sc.part("Pizzicato", 7, 45, volume=116, pan=56, reverb=40)

    def beats(text):
        out = []
        for sym in text.split():
            name, _, over = sym.partition("@")
            root, pcs = chord(name)
            out.append((root, pcs, chord(over)[0] if over else root))
        return out

    def accompany(t, harmony, level=0, pizz=False, with_pad=False):
        """Bass on beat one, the inner strings on beats two and three."""
        for i, (root, pcs, bass) in enumerate(beats(harmony)):
            at = t + i * Q
            if i == 0:
                vc.note(at, Q - 30, bass_note(bass, "C3"), 78 + level)
                cb.note(at, Q - 30, bass_note(bass, "C2"), 80 + level)
            else:
                upper = close(pcs, "F4", "F5", 2)
                lower = voice(pcs, "A3", "F4")[-1:]
                if pizz:
                    for p in upper + lower:
                        pz.note(at, Q - 60, p, 64 + level)
                else:
                    for p in upper:
                        v2.note(at, Q - 150, p, 58 + level)
                    for p in lower:
                        va.note(at, Q - 150, p, 60 + level)
        if with_pad:
            root, pcs, bass = beats(harmony)[0]
            for p in voice(pcs, "A3", "A4"):
                pad.note(t, BAR - 20, p, 48 + level)

    def phrase(t, bars, harmonies, tune, level=0, pizz=False, with_pad=False):
        for text, harm in zip(bars, harmonies):
            for part, vel, shift in tune:
                part.play(t, text, E, vel + level, legato=0.9, transpose=shift)
            accompany(t, harm, level, pizz, with_pad)
            t += BAR
        return t

    violin = [(v1, 84, 0)]
    full = [(v1, 88, 0), (ens, 70, 0)]
    cello = [(vc, 90, -12)]

    t = 0
    for _ in range(2):                       # vamp: oom-pa-pa on F
        accompany(t, "F F F", 6)
        t += BAR
    t = phrase(t, A + [END_1], H_A + [H_END], violin)
    t = phrase(t, A + [END_2], H_A + [H_END], violin, level=4)
    t = phrase(t, B + A + [END_2], H_B + H_A + [H_END], violin, level=2)
    t = phrase(t, B + A + [END_1], H_B + H_A + [H_END], full, level=6, with_pad=True)
    # The cellos take the tune, the others answer in pizzicato.
    t = phrase(t, A + [END_2], H_A + [H_END], cello, pizz=True)
    last_b = t
    t = phrase(t, B + A, H_B + H_A, full, level=10, with_pad=True)
    sc.ramp(t - 2 * BAR, t, 146, 112, steps=6)
    # Final chord: F major, held a little.
    sc.tempo(t, 108)
    v1.note(t, 2 * BAR, "F5", 90)
    ens.note(t, 2 * BAR, "F5", 72)
    ens.note(t, 2 * BAR, "C5", 66)
    for p in ("A4", "C5"):
        v2.note(t, 2 * BAR, p, 70)
    va.note(t, 2 * BAR, "F4", 70)
    vc.note(t, 2 * BAR, "F3", 84)
    cb.note(t, 2 * BAR, "F2", 84)
    for p in ("A3", "C4", "F4"):
        pad.note(t, 2 * BAR, p, 56)
    sc.tempo(last_b, 150)               # the last round a shade broader
    return sc


if __name__ == "__main__":
    # The held chord dies away with the strings' release, then a breath before the new round.
    build().write(sys.argv[1] if len(sys.argv) > 1 else "duits.mid", release_s=0.3, ring_s=1.1)
