# SPDX-License-Identifier: GPL-3.0-or-later
"""Check the generated tunes: file type, programs, volumes, no hanging notes,
and optionally the opening of a melody track; with --render, play each file
through fluidsynth (FluidR3 GM) and report length, peak and RMS from sox.

usage: check.py [--render] [--melody TRACKNAME] file.mid ...
"""
import os
import re
import subprocess
import sys
import tempfile

import mido

from tunelib import TUNE_GAIN

SF2 = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
NAMES = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]


def name(p):
    """The note name of MIDI number p, such as "C4" for 60."""
    return f"{NAMES[p % 12]}{p // 12 - 1}"


def examine(path, melody=None, count=40):
    """Checks one MIDI file (type 1, a tempo, one meter at tick 0, the track ending at the music, no
    note struck again while held, none left hanging) and prints its tracks; with melody, the first
    count notes of that track. Returns the problems found."""
    mid = mido.MidiFile(path)
    problems = []
    if mid.type != 1:
        problems.append(f"type {mid.type}, not 1")
    tempos = sum(1 for m in mid.tracks[0] if m.type == "set_tempo")
    if tempos == 0:
        problems.append("no tempo event")
    meters = [(t, m) for t, m in _timed(mid) if m.type == "time_signature"]
    if len(meters) != 1 or meters[0][0] != 0:
        problems.append("time signatures " + ", ".join(
            f"{m.numerator}/{m.denominator} at tick {t}" for t, m in meters) + " (want one, at tick 0)")
    # The player repeats at the end of the track: after the last note the piece has a moment to
    # die away and breathe (0.5-2.5 s), no more, so a new round follows like the piece played again.
    last_off = max((t for t, m in _timed(mid) if m.type in ("note_off", "note_on")), default=0)
    end = max(t for t, m in _timed(mid))
    seconds = mido.tick2second(end - last_off, mid.ticks_per_beat, _tempo_at(mid, last_off))
    if not 0.5 <= seconds <= 2.5:
        problems.append(f"end of track {seconds:.1f} s after the last note")
    print(f"{os.path.basename(path)}: type {mid.type}, {len(mid.tracks)} tracks, "
          f"{tempos} tempo events, {mid.length:.1f} s by the tempo map, "
          f"meter {'/'.join(str(v) for v in (meters[0][1].numerator, meters[0][1].denominator)) if meters else '-'}")
    for tr in mid.tracks[1:]:
        tname = next((m.name for m in tr if m.type == "track_name"), "?")
        prog = [m.program for m in tr if m.type == "program_change"]
        cc = {m.control: m.value for m in tr if m.type == "control_change"}
        chans = {m.channel for m in tr if hasattr(m, "channel")}
        down, notes, t = {}, [], 0
        for m in tr:
            t += m.time
            if m.type == "note_on" and m.velocity > 0:
                if down.get((m.channel, m.note)):
                    problems.append(f"{tname}: {name(m.note)} struck again while held")
                down[(m.channel, m.note)] = True
                notes.append((t, m.note))
            elif m.type in ("note_off", "note_on"):
                down[(m.channel, m.note)] = False
        hanging = [name(k[1]) for k, v in down.items() if v]
        if hanging:
            problems.append(f"{tname}: notes left hanging {hanging}")
        print(f"  {tname:16} ch {sorted(chans)} prog {prog} vol {cc.get(7)} "
              f"rev {cc.get(91)} notes {len(notes)}")
        if melody and tname == melody:
            print("   opening:", " ".join(name(p) for _, p in notes[:count]))
    return problems


def _timed(mid):
    """Every message of every track with its absolute tick."""
    for tr in mid.tracks:
        t = 0
        for m in tr:
            t += m.time
            yield t, m


def _tempo_at(mid, tick):
    """The tempo (microseconds a beat) in force at tick."""
    tempo = 500000
    for t, m in sorted(((t, m) for t, m in _timed(mid) if m.type == "set_tempo"), key=lambda e: e[0]):
        if t > tick:
            break
        tempo = m.tempo
    return tempo


# After the last voice has stopped, FluidSynth's player waits this long before it reports the end.
PLAYER_GRACE_S = 2.0


def render(path):
    """Renders the file with FluidSynth, prints length, peak and RMS, and returns problems: silence
    before the end of the track, voices ringing past it, a length outside 60-120 s, clipping or too
    quiet."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        subprocess.run(["fluidsynth", "-ni", "-g", str(0.2 * TUNE_GAIN), "-F", wav, "-r", "44100",
                        SF2, path],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        stat = subprocess.run(["sox", wav, "-n", "stat"], capture_output=True,
                              text=True).stderr
        # Where the sound last rises above -60 dBFS (100 ms windows).
        env = subprocess.run(["sox", wav, "-t", "f32", "-c", "1", "-"], capture_output=True).stdout
    import array
    x = array.array("f", env)
    hop = 4410
    audible = [i / 10 for i in range(0, len(x) // hop)
               if max(abs(v) for v in x[i * hop:(i + 1) * hop]) > 0.001]
    last_sound = audible[-1] + 0.1 if audible else 0.0
    by_map = mido.MidiFile(path).length
    val = {k: float(v) for k, v in re.findall(r"^(.+?):\s+(-?[\d.]+)\s*$", stat, re.M)}
    length = val["Length (seconds)"]
    peak = max(val["Maximum amplitude"], -val["Minimum amplitude"])
    rms = val["RMS     amplitude"]
    print(f"  rendered: {length:.1f} s, peak {peak:.3f}, RMS {rms:.4f}; sound until {last_sound:.1f} s, "
          f"end of track {by_map:.1f} s, voices silent {length - PLAYER_GRACE_S - by_map:+.1f} s after it")
    problems = []
    if by_map - last_sound > 1.5:
        problems.append(f"{by_map - last_sound:.1f} s of silence before the end of the track")
    if length - PLAYER_GRACE_S - by_map > 0.3:
        problems.append(f"voices ring {length - PLAYER_GRACE_S - by_map:.1f} s past the end of the track")
    if not 60 <= length <= 120:
        problems.append(f"length {length:.1f} s")
    if peak >= 1.0:
        problems.append(f"clipping (peak {peak:.3f})")
    if rms < 0.01:
        problems.append(f"too quiet (RMS {rms:.4f})")
    return problems


def main(argv):
    """Checks each file given (see the module docstring); returns 1 if any has a problem."""
    do_render = "--render" in argv
    melody = None
    files = []
    it = iter(a for a in argv if a != "--render")
    for a in it:
        if a == "--melody":
            melody = next(it)
        else:
            files.append(a)
    bad = 0
    for f in files:
        problems = examine(f, melody)
        if do_render:
            problems += render(f)
        for p in problems:
            print("  PROBLEM:", p)
        bad += bool(problems)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
