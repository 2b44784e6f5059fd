# SPDX-License-Identifier: GPL-3.0-or-later
"""claves.mid: son clave 3-2 on GM drum key 75 (claves), channel 10.

The program plays this file itself, so it is written as MIDI only, not rendered.
"""
import mido

KEY = 75
CHANNEL = 9                     # channel 10 counted from one
PPQ = 480
QUARTER_BPM = 190               # son feel: half note at 95
PULSE = PPQ // 2                # one eighth note
PATTERN_3_2 = [0, 3, 6, 10, 12]  # pulses of the 16-pulse cycle: three side, then two side
CYCLES = 2


def onsets():
    """The strokes in eighth-note pulses from the start: the 3-2 son clave CYCLES times, and a
    closing stroke on the next downbeat."""
    hits = [c * 16 + p for c in range(CYCLES) for p in PATTERN_3_2]
    return hits + [CYCLES * 16]            # land on the next downbeat to close


def build(path):
    """Writes the claves MIDI file (GM drum key 75 on channel 10), accenting each cycle's first
    stroke and the last one; returns check()'s line for the table."""
    mid = mido.MidiFile(type=0, ticks_per_beat=PPQ)
    tr = mido.MidiTrack()
    mid.tracks.append(tr)
    tr.append(mido.MetaMessage("track_name", name="claves son 3-2", time=0))
    tr.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(QUARTER_BPM), time=0))
    tr.append(mido.MetaMessage("time_signature", numerator=2, denominator=2, time=0))
    tr.append(mido.Message("control_change", channel=CHANNEL, control=7, value=110, time=0))
    now = 0
    hits = onsets()
    for i, p in enumerate(hits):
        on = p * PULSE
        vel = 112 if i == len(hits) - 1 or p % 16 == 0 else 100
        tr.append(mido.Message("note_on", channel=CHANNEL, note=KEY, velocity=vel, time=on - now))
        tr.append(mido.Message("note_off", channel=CHANNEL, note=KEY, velocity=0, time=PULSE))
        now = on + PULSE
    # A short breath after the last stroke so a player does not cut its ring.
    tr.append(mido.MetaMessage("end_of_track", time=PPQ))
    mid.save(path)
    return check(path)


def check(path):
    """Reads the MIDI file back and checks key, channel, rhythm and length (4-6 s); returns one
    table line ending in OK or WRONG."""
    mid = mido.MidiFile(path)
    notes, t = [], 0.0
    tempo = 500000
    for msg in mid.tracks[0]:
        t += mido.tick2second(msg.time, mid.ticks_per_beat, tempo)
        if msg.type == "set_tempo":
            tempo = msg.tempo
        if msg.type == "note_on" and msg.velocity > 0:
            notes.append((t, msg.note, msg.channel))
    ok = (all(n == KEY and c == CHANNEL for _, n, c in notes)
          and [round(s / (60 / QUARTER_BPM / 2)) for s, _, _ in notes] == onsets()
          and 4.0 <= mid.length <= 6.0)
    return (f"{'claves.mid':20} {mid.length:6.2f} s, {len(notes)} strokes on key {KEY}, channel {CHANNEL + 1}, "
            f"son clave 3-2 x{CYCLES}: {'OK' if ok else 'WRONG'}")


def table_row(path):
    """The claves row of the README's sound table."""
    return ("| claves.mid | claves | MIDI only: GM drum key 75 on channel 10 (the program plays it) | "
            "son clave 3-2, two cycles and a closing stroke, half note = 95 | – | unpitched | – | "
            f"{mido.MidiFile(path).length:.2f} s |")
