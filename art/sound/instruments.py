# SPDX-License-Identifier: GPL-3.0-or-later
"""What each sound file is, how it is made and the instrument's real range.

range: lowest and highest fundamental the real instrument plays (Hz), or None
for unpitched percussion. The build measures every file and checks that the
measured fundamentals stay inside this range.
"""
from audio import midi_hz as _hz
from midi import pitch as _p


def R(lo, hi):
    """A real playing range from its lowest and highest note name: (low Hz, high Hz, "low–high")."""
    return (round(_hz(_p(lo)), 1), round(_hz(_p(hi)), 1), f"{lo}–{hi}")


# stem: (instrument, made with, phrase, real range)
INSTRUMENTS = {
    # strings
    "altviool": ("altviool", "GM 41 Viola", "bowed phrase in C minor from the open C string up to F4", R("C3", "E6")),
    "cello": ("cello", "GM 42 Cello", "bowed melody from the open C string, singing up to A3", R("C2", "A5")),
    "contrabas": ("contrabas", "GM 43 Contrabass", "slow bowed line in E minor down to the open E string", R("E1", "G4")),
    "viool": ("viool", "GM 40 Violin", "open-G arpeggio into a singing G-major melody up to C6", R("G3", "E7")),
    "banjo": ("banjo", "GM 105 Banjo", "three-finger forward rolls over G, C, D and G, closing G chord", R("C3", "C6")),
    "harp": ("harp", "GM 46 Orchestral Harp", "rolled C chord, glissando over three octaves, rolled F and C chords", R("C1", "G#7")),
    "gitaar": ("gitaar", "GM 24 Nylon Guitar", "fingerpicked Am-G-F-E cadence, E-major strum", R("E2", "B5")),
    "piano": ("piano", "GM 0 Grand Piano", "low A0 octave, a sweep up to A6, a falling line from C#7, a full A-major chord", R("A0", "C8")),
    "luit": ("luit", "synthesis: Karplus-Strong, paired gut courses, lute body resonances", "broken chords D minor, C, B-flat, A in the Renaissance manner, a rolled D-major chord", R("D2", "E5")),
    "balalaika": ("balalaika", "synthesis: Karplus-Strong, three strings (two E in unison, A) strummed together by the finger, down and up, short nasal ring from a small body", "Russian-style dance in A minor: down and down-up strums, strummed tremolo on the long notes, a closing flourish", R("E4", "A6")),
    "berimbau": ("berimbau", "synthesis: struck steel wire (Karplus-Strong) with stone-pressed and buzz strokes, moving gourd band-pass, caxixi rattle", "Angola rhythm: chi chi, open 'dong', pressed 'ding'", R("G2", "D3")),
    "bouzouki": ("bouzouki", "synthesis: Karplus-Strong, metallic steel double courses (octave pairs on the low ones, pairs a few cents apart), long ring, bright body", "plectrum runs in D hijaz over the ringing open D, double picks, low D chord left to ring", R("C3", "E6")),
    "sitar": ("sitar", "synthesis: additive plucked strings with moving jawari formant, meend glides, chikari and sympathetic strings over a drone that stops before the last note", "slow alap on Sa-Re-Ga-Ma-Pa with glides and chikari, the last Sa left to die away", R("C2", "C6")),
    "koto": ("koto", "GM 107 Koto", "sweep down the strings, an in-scale melody with a pressed (oshide) note", R("G3", "C6")),
    "cymbalom": ("cymbalom", "GM 15 Dulcimer (hammered)", "glissando up in A minor with raised fourth, hammer tremolo, run down, chord", R("E2", "A6")),
    "pipa": ("pipa", "synthesis: Karplus-Strong, bright short decay, lunzhi tremolo, pear-body resonances", "pentatonic melody with tremolo and a four-string sweep", R("A2", "D6")),
    "mandoline": ("mandoline", "synthesis: Karplus-Strong, paired steel strings picked hard near the bridge, continuous fast tremolo (16 strokes/s), small bright body", "Neapolitan-style song in D major, tremolo in thirds and sixths up to D6", R("G3", "A6")),
    "klavecimbel": ("klavecimbel", "GM variation 8/6 Coupled Harpsichord", "baroque broken-chord figuration in D minor over a walking bass", R("F1", "F6")),
    "folkgitaar": ("folkgitaar", "GM 25 Steel Guitar", "strummed G-Em-C-D (down, down-up), G chord", R("E2", "C6")),
    "pianoforte": ("pianoforte", "synthesis: additive strings with inharmonicity, paired detuned strings, leather-hammer tone, knock and soundboard", "Classical-style melody over an Alberti bass in C major", R("F1", "F6")),
    # wind
    "fluit": ("fluit (blokfluit)", "GM 74 Recorder", "simple dance tune in C from C5 up to C6", R("C5", "D7")),
    "piccolo": ("piccolo", "GM 72 Piccolo", "bright scale, trill and fanfare in D around D6-D7", R("D5", "C8")),
    "dwarsfluit": ("dwarsfluit", "GM 73 Flute", "lyrical A-minor phrase from low C4 up to A5", R("C4", "D7")),
    "pansfluit": ("pansfluit", "GM 75 Pan Flute", "doina-like phrase on A with turns and a high E6 with vibrato", R("G3", "G6")),
    "saxofoon": ("saxofoon", "GM 65 Alto Sax", "swung blues lick in F with a scoop and vibrato", R("C#3", "G#5")),
    "klarinet": ("klarinet", "GM 71 Clarinet", "D-minor arpeggio from the low register to the clarion, falling line", R("D3", "A#6")),
    "hobo": ("hobo", "GM 68 Oboe", "pastoral melody in G", R("A#3", "A6")),
    "fagot": ("fagot", "GM 70 Bassoon", "staccato leaps in B-flat, ending on the lowest B-flat", R("A#1", "D#5")),
    "trompet": ("trompet", "GM 56 Trumpet", "triple-tongued fanfare in C up to C6", R("E3", "D6")),
    "trombone": ("trombone", "GM 57 Trombone", "pedal B-flat, arpeggio and a slide glissando down a fifth and back", R("A#1", "F5")),
    "tuba": ("tuba", "GM 58 Tuba", "oom-pah on F, scale up and a low F1", R("D1", "F4")),
    "hoorn": ("hoorn", "GM 60 French Horn", "hunting call in F ending on low F3", R("B1", "F5")),
    "accordeon": ("accordeon", "GM variation 8/21 Italian Accordion (musette)", "musette waltz in C with bass and chord buttons", R("E2", "A6")),
    "doedelzak": ("doedelzak", "GM 109 Bagpipe for the chanter; drones synthesised (additive A2 + two A3, odd-harmonic reed tone, filling groan)", "drones start, chanter march tune with grace notes", R("A2", "A5")),
    "mondharmonica": ("mondharmonica", "GM 22 Harmonica", "train chugs on a G chord, bent note and blues lick", R("C4", "C7")),
    "harmonium": ("harmonium", "GM 20 Reed Organ", "four-part hymn cadence in C with pedal swell", R("C2", "C7")),
    "orgel": ("orgel", "GM 19 Church Organ", "toccata-like run in D minor, pedal D1 chords ending in D major", R("C1", "C7")),
    "sheng": ("sheng", "synthesis: additive free-reed tones, bright and buzzing (harmonics past 10 kHz, reedy bumps near 2.5 and 5 kHz), with pipe resonance and breath noise; reeds a few cents apart beat, each breath swells and fades", "pentatonic melody in chords of fourth and octave, a soft phrase and a full answer, swelling cluster chord G-D-G-A", R("G3", "D6")),
    "didjeridoo": ("didgeridoo", "synthesis: lip-buzz harmonics up to 16 kHz through tube resonances, two moving mouth formants (the first through the low harmonics), breath pushes that swell the fundamental, breath and lip noise", "rhythmic drone on D2 with vowel changes, breath pulses, two circular-breathing sniffs and an overblown toot", R("A1", "C4")),
    # percussion
    "bekkens": ("bekkens", "GM Orchestra Kit, keys 57/59 concert cymbals", "clashes: one, two, three-and, big clash left to ring", None),
    "bongo": ("bongo's", "GM drum keys 60/61 hi and low bongo", "martillo pattern, triplet fill, double stroke", None),
    "woodblock": ("woodblock", "GM drum keys 76/77 hi and low wood block", "hoof beats, triplets, closing pattern", None),
    "xylofoon": ("xylofoon", "GM 13 Xylophone", "scale run, repeated notes and a roll up to C7", R("F4", "C8")),
    "gong": ("gong", "synthesis: ~260 inharmonic modes, high modes swelling in after the stroke (bloom), all gone within 9 s", "soft stroke and a full stroke left to bloom and ring out", None),
    "grotetrom": ("grote trom", "GM Orchestra Kit, keys 35/36 concert bass drum", "march beats, soft roll growing to a big stroke", None),
    "kleinetrom": ("kleine trom", "GM Orchestra Kit, key 38 concert snare", "flams and taps, crescendo roll, two accents", None),
    "pauk": ("pauk", "GM 47 Timpani", "D and A strokes, roll on A, big D", R("D2", "C4")),
    "tamboerijn": ("tamboerijn", "GM drum key 54 tambourine", "beat with accents, shake roll, closing hits", None),
    "triangel": ("triangel", "GM drum keys 80/81 mute and open triangle", "open-muted pattern, roll, open ring", None),
    "buisklokken": ("buisklokken", "GM 14 Tubular Bells", "eight-note peal in C falling to C4", R("C4", "F5")),
    "celesta": ("celesta", "GM 8 Celesta", "twinkling E-minor melody over soft chords", R("C4", "C8")),
    "conga": ("conga's", "GM drum keys 62/63/64 mute, open and low conga", "tumbao with open tones on four, fill", None),
    "glasharmonica": ("glasharmonica", "synthesis: additive rubbed-glass tones (few partials, slow onset, beating, rub noise)", "slow melody with sustained two-note chords in C", R("G3", "G6")),
    "timbales": ("timbales", "GM drum keys 65/66 high and low timbale", "abanico roll, groove, fill and flam", None),
    "djembe": ("djembé", "synthesis: modal membrane (bass, tone, slap) with body resonance and slap noise", "bass-tone-slap accompaniment pattern with flams", None),
    "castagnetten": ("castagnetten", "GM drum key 85 castanets", "ria-pi-ta strokes and a carretilla roll", None),
    "maracas": ("maracas", "GM drum key 70 maracas", "shaken eighths with accents, closing pattern", None),
}

SYNTHESISED = {"luit", "balalaika", "berimbau", "bouzouki", "sitar", "pipa", "mandoline",
               "pianoforte", "sheng", "didjeridoo", "gong", "glasharmonica", "djembe"}

# Pitch read from the octave partial: a bell's strike note has no partial of its own.
BELLS = {"buisklokken"}
