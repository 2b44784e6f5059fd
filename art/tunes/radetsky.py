# SPDX-License-Identifier: GPL-3.0-or-later
"""Johann Strauss I, Radetzky March, Op. 228 (1848), D major, 2/4 -- our
arrangement for a light festive orchestra: strings, flute, clarinet, trumpet,
trombones, tuba, timpani, a bass drum and the audience's claps. No General MIDI
drum kit: the synthesizer would load all of its samples (some 11 MB) for four
sounds, so the bass drum is the taiko preset and the claps and the snare's
off-beats are short bursts of the applause preset. For the same reason the
off-beat chords are the strings' own samples played short, not the pizzicato
preset (2.8 MB), and the inner chords are trombones (0.5 MB), not horns (3 MB).

Form: intro (tutti) | main theme, soft with quiet claps | main theme, loud |
second strain | main theme with claps, back to the second strain | second
strain | main theme with loud claps, the final "ta-ta-ta" and a short chord.
"""
import sys

from tunelib import ATTACK, E, Q, RELEASE, S, Score, bass_note, chord, close

BAR = 8 * S          # 2/4

# Melody per bar in sixteenths, at sounding pitch.
M = {
    1: "D5 D5 D5 r D5 D5 D5 r", 2: "F#5:2 E5:2 D5:3 C#5", 3: "B4 A#4 B4 C#5 D5:2 E5:2",
    4: "A4:2 r:4 F#5 E#5",
    5: "F#5:2 F#5 E#5 F#5:2 F#5 E#5", 6: "F#5 r E5 r D5 r F#5 E#5",
    7: "F#5:2 F#5 E#5 F#5:2 F#5 E#5", 8: "F#5 r B5 r A5 r A5 F#5",
    9: "G5 r B5 r A5 r A5 E5", 10: "F#5 r B5 r A5 r A5 F#5",
    11: "E5 r C#6:2 D5 r B5:2", 12: "A5 r A5 G#5 A5 B5 A5 G5",
    13: "G#5 r F#6 r E6:4", 14: "F#5 r E6 r D6:4", 15: "C#6:3 B5 A5 G5 F#5 E5",
    16: "D5:2 D5:2 D5:2 D6 C#6",
    17: "D6 r D6 C#6 D6 r D6 C#6", 18: "D6 r G6 r B5 r D6 C#6",
    19: "D6 r D6 C#6 D6 r D6 C#6", 20: "D6 r F#6 r A5 r A5 r",
    21: "A5:4 G5 r B5 r", 22: "B5:4 A5 r D6 r", 23: "C#6 r C#6 B5 A5 r G5 r",
    24: "B5 r B5 A5 G5 r F#5 r", 25: "A5:4 G5 r B5 r", 26: "B5:4 A5 r D6 r",
    27: "C#6 r C#6 A#5 B5 r D6 r", 28: "C#6 r C#6 A#5 B5 r D6 r",
    29: "D6:2 D6 D6 D6:2 D6 D6", 30: "D6:2 F#5 F#5 F#5:2 F#5 F#5",
    31: "F#5:2 F#5 E#5 F#5:2 F#5 E#5", 32: "F#5 r F#5 E#5 F#5:2 F#5 E#5",
    33: "F#5 r F#5 E#5 F#5 r F#5 E#5", 34: "F#5 r E5 r D5 r F#5 E#5",
    35: "F#5 r F#5 E#5 F#5:2 F#5 E#5", 36: "F#5 r B5 r A5 r A5 F#5",
    99: "D5:2 D5:2 D5:2 r:2",      # the closing "ta - ta - ta"
}
# Harmony: one or two chords per bar; 'X@B' puts bass B under chord X.
HARM = {
    4: "A", 5: "D", 6: "D", 7: "D", 8: "D", 9: "A7", 10: "D", 11: "A@E E7", 12: "A A7",
    13: "E7", 14: "D@A", 15: "A7", 16: "D", 17: "G@D", 18: "G@D", 19: "D", 20: "D",
    21: "A7", 22: "D@A", 23: "A7", 24: "D", 25: "A7", 26: "D", 27: "F#7 Bm",
    28: "F#7 Bm", 29: "D Bm", 30: "D Bm", 31: "D", 32: "D", 33: "D", 34: "D",
    35: "D", 36: "D", 99: "D",
}

INTRO = [1, 2, 3, 4]
THEME_1 = [5, 6, 7, 8, 9, 10, 11, 12]
THEME_2 = [5, 6, 7, 8, 13, 14, 15, 16]
STRAIN = list(range(17, 33))
RETURN_TO_STRAIN = [33, 34, 35, 36, 13, 14, 15, 16]
FINALE = [33, 34, 35, 36, 9, 10, 11, 12, 33, 34, 35, 36, 13, 14, 15, 99]


def build():
    """The Score of our arrangement in 2/4 at 112: strings, flute, clarinet, trumpet, trombones,
    tuba, short strings, timpani and percussion."""
    sc = Score("Radetzky-Marsch")
    sc.meter(0, 2, 4)
    sc.tempo(0, 112)
    vn = sc.part("Strijkers", 0, 48, volume=124, pan=58, reverb=40, lift=3)
    fl = sc.part("Fluit", 1, 73, volume=96, pan=80, reverb=40)
    cl = sc.part("Klarinet", 2, 71, volume=100, pan=70, reverb=36)
    tp = sc.part("Trompet", 3, 56, volume=92, pan=50, reverb=40)
    hn = sc.part("Trombones", 4, 57, volume=96, pan=40, reverb=42)
    tb = sc.part("Tuba", 5, 58, volume=120, pan=60, reverb=30)
    # Light off-beat chords: the strings with a quick attack and a short release.
    pz = sc.part("Strijkers kort", 6, 48, volume=104, pan=74, reverb=34,
                 gens={ATTACK: -3000, RELEASE: -3000})
    tim = sc.part("Pauken", 7, 47, volume=100, pan=64, reverb=40)
    # A march's bass drum is damped after each stroke: a 0.15 s release.
    bd = sc.part("Grote trom", 8, 116, volume=70, pan=64, reverb=34,
                 gens={RELEASE: -7300})
    # The applause sample swells in slowly; with an instant attack and a 30 ms
    # release a short note of it is one crisp clap of many hands.
    kl = sc.part("Klappen", 10, 126, volume=127, pan=64, reverb=30,
                 gens={ATTACK: -16000, RELEASE: -8800})
    KICK = "C2"
    CLAP, SNARE = "C5", "C6"      # the higher burst is a little brighter
    BURST = S // 3

    def harmony(b):
        syms = HARM[b].split()
        single = len(syms) == 1
        out = []
        for sym in syms * 2 if single else syms:
            name, _, over = sym.partition("@")
            root, pcs = chord(name)
            out.append((root, pcs, chord(over)[0] if over else root, single))
        return out

    def accompany(t, b, level, offbeat):
        """Tuba on the beats, a light chord on each off-beat."""
        for h, (root, pcs, bass, single) in enumerate(harmony(b)):
            beat = t + h * Q
            # beat 2 of a one-chord bar: the fifth (unless a pedal is asked for)
            pc = bass if (h == 0 or not single or bass != root) else pcs[2]
            tb.note(beat, E - 40, bass_note(pc, "A1"), 74 + level)
            for p in close(pcs, "D4", "D5"):
                offbeat.note(beat + E, E - 60, p, 58 + level)

    def melody(t, b, parts):
        for part, vel, shift in parts:
            part.play(t, M[b], S, vel, legato=0.85, transpose=shift)

    def drums(t, b, loud, claps):
        bd.note(t, S, KICK, 70 + loud)
        kl.note(t + E, BURST, SNARE, 47 + loud)
        kl.note(t + Q + E, BURST, SNARE, 47 + loud)
        if claps:
            kl.note(t, BURST, CLAP, claps)
            kl.note(t + Q, BURST, CLAP, claps)

    def section(t, bar_list, parts, level, offbeat, loud=None, claps=0, cymbal=False):
        if cymbal:  # the accent that opens a loud section: a big drum stroke
            bd.note(t, Q, "G1", 96 + level // 2)
        for b in bar_list:
            melody(t, b, parts)
            accompany(t, b, level, offbeat)
            if loud is not None:
                drums(t, b, loud, claps)
            t += BAR
        return t

    t = 0
    # Intro: a drum roll to start, then the whole band in octaves.
    for i in range(8):
        bd.note(i * S // 2, S // 2, "D2", 50 + 6 * i)
    t = 4 * S
    sc.tempo(0, 96)
    sc.tempo(t, 112)
    tutti = [(vn, 100, 0), (fl, 84, 12), (cl, 82, 0), (tp, 86, -12), (tb, 90, -24),
             (hn, 78, -12)]
    for b in INTRO[:3]:
        melody(t, b, tutti)
        bd.note(t, E, KICK, 84)
        t += BAR
    # bar 4: an A major chord on the downbeat, then the strings' pick-up
    for p in ("A2", "A3"):
        tb.note(t, Q, p, 96)
    for p in ("C#4", "E4", "A4"):
        hn.note(t, Q, p, 86)
    vn.play(t, M[4], S, 96, legato=0.85)
    tim.note(t, E, "A2", 96)
    bd.note(t, Q, "G1", 100)
    t += BAR

    soft = [(vn, 78, 0)]
    loud = [(vn, 104, 0), (fl, 80, 12), (tp, 78, -12)]
    middle = [(vn, 92, 0), (cl, 78, 0)]

    t = section(t, THEME_1, soft, 0, pz, loud=-28, claps=40)
    t = section(t, THEME_2, loud, 22, hn, loud=8, cymbal=True)
    for b0 in range(0, 8, 2):
        tim.note(t - 8 * BAR + b0 * BAR, E, "D3", 90)
    for rep in range(2):
        t = section(t, STRAIN, middle, 10, hn, loud=-6)
        if rep == 0:
            t = section(t, RETURN_TO_STRAIN, loud, 22, hn, loud=8, claps=64,
                        cymbal=True)
    finale_start = t
    t = section(t, FINALE, loud, 24, hn, loud=10, claps=72, cymbal=True)
    for i in range(0, len(FINALE), 2):
        tim.note(finale_start + i * BAR, E, "D3", 92)
    sc.ramp(t - 2 * BAR, t, 112, 100, steps=4)

    # The closing chord on the third "ta": D major, short and bright.
    end = t - BAR + 4 * S
    for p in ("D2", "D3"):
        tb.note(end, Q, p, 94)
    for p in ("F#4", "A4", "D5"):
        hn.note(end, Q, p, 86)
    for p in ("D5", "F#5", "A5", "D6"):
        vn.note(end, Q, p, 90)
    fl.note(end, Q, "D6", 80)
    tp.note(end, Q, "A4", 84)
    tim.note(end, E, "D3", 94)
    bd.note(end, Q, "G1", 104)
    kl.note(end, BURST, CLAP, 80)
    return sc


if __name__ == "__main__":
    # The closing chord rings out, and after a breath the march starts again.
    build().write(sys.argv[1] if len(sys.argv) > 1 else "radetsky.mid", release_s=0.3, ring_s=1.3)
