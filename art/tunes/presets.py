# SPDX-License-Identifier: GPL-3.0-or-later
"""How much sample data each tune makes the synthesizer load.

With dynamic sample loading FluidSynth reads a preset's samples when a channel
selects it, all of them, whichever notes are played. This reads the soundfont's
preset, instrument and sample headers and, for each MIDI file given, lists the
presets its channels select and the megabytes of samples they pull in (a sample
shared by two presets counts once).

    python3 presets.py [--font FILE.sf2] tune.mid ...
    python3 presets.py --list [--font FILE.sf2]     # every preset, by size
"""
import struct
import sys

import mido

FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
GEN_INSTRUMENT, GEN_SAMPLE = 41, 53


def _chunks(data, start, end):
    pos = start
    while pos + 8 <= end:
        cid, size = struct.unpack_from("<4sI", data, pos)
        yield cid, pos + 8, size
        pos += 8 + size + (size & 1)


def read_font(path):
    """{(bank, program): (name, set of sample indices)}, [sample bytes]."""
    with open(path, "rb") as f:
        data = f.read()
    pdta = {}
    for cid, pos, size in _chunks(data, 12, len(data)):
        if cid == b"LIST" and data[pos:pos + 4] == b"pdta":
            for sub, p2, s2 in _chunks(data, pos + 4, pos + size):
                pdta[sub.decode()] = data[p2:p2 + s2]
    rec = lambda name, fmt: list(struct.iter_unpack(fmt, pdta[name]))
    phdr = rec("phdr", "<20sHHHIII")
    pbag = rec("pbag", "<HH")
    pgen = rec("pgen", "<HH")
    inst = rec("inst", "<20sH")
    ibag = rec("ibag", "<HH")
    igen = rec("igen", "<HH")
    shdr = rec("shdr", "<20sIIIIIBbHH")
    sample_bytes = [2 * max(0, s[2] - s[1]) for s in shdr]

    def gens(bags, genlist, first, last, wanted):
        out = []
        for b in range(first, last):
            for g in range(bags[b][0], bags[b + 1][0]):
                if genlist[g][0] == wanted:
                    out.append(genlist[g][1])
        return out

    inst_samples = {}
    for i in range(len(inst) - 1):
        inst_samples[i] = set(gens(ibag, igen, inst[i][1], inst[i + 1][1], GEN_SAMPLE))
    presets = {}
    for i in range(len(phdr) - 1):
        name, prog, bank = phdr[i][0].split(b"\0")[0].decode("latin-1"), phdr[i][1], phdr[i][2]
        samples = set()
        for ins in gens(pbag, pgen, phdr[i][3], phdr[i + 1][3], GEN_INSTRUMENT):
            samples |= inst_samples.get(ins, set())
        presets[(bank, prog)] = (name, samples)
    return presets, sample_bytes


def tune_presets(path):
    """The (bank, program) each channel of the file selects, in order of appearance."""
    bank = {}
    used = []
    for msg in mido.MidiFile(path):
        if msg.type == "control_change" and msg.control == 0:
            bank[msg.channel] = msg.value
        elif msg.type == "program_change":
            b = 128 if msg.channel == 9 else bank.get(msg.channel, 0)
            if (b, msg.program) not in used:
                used.append((b, msg.program))
    return used


def lookup(presets, key):
    # FluidSynth falls back to bank 0 when a melodic bank lacks the program.
    return presets.get(key) or presets.get((0 if key[0] != 128 else 128, key[1]))


def main(argv):
    font = FONT
    if "--font" in argv:
        i = argv.index("--font")
        font = argv[i + 1]
        del argv[i:i + 2]
    presets, size = read_font(font)
    mb = lambda samples: sum(size[s] for s in samples) / 1e6
    if "--list" in argv:
        for key, (name, samples) in sorted(presets.items(), key=lambda kv: mb(kv[1][1])):
            print(f"{key[0]:3d}:{key[1]:3d} {name:20s} {mb(samples):6.2f} MB")
        return
    for path in argv:
        total = set()
        print(path)
        for key in tune_presets(path):
            name, samples = lookup(presets, key)
            total |= samples
            print(f"  {key[0]:3d}:{key[1]:3d} {name:20s} {mb(samples):6.2f} MB")
        print(f"  together {mb(total):.2f} MB")


if __name__ == "__main__":
    main(sys.argv[1:])
