// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MIDI file's messages on a FluidSynth synthesizer's sixteen channels.
//
// Threads: instrumentsOf() runs wherever a file is read; the others touch a synthesizer and so run only
// on the audio thread, which alone plays the synthesizers.

#include "audio/MidiFile.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;

namespace audio {

// Every preset the file's program changes choose, as (bank, program), in the bank the channel has
// then. Each file starts with bank 0 on every channel; the drum channel always plays from the
// percussion bank (128).
std::vector<std::pair<int, int>> instrumentsOf(const MidiSong& song);

// Keeps a file to the first `most` presets it chooses: a program change to any other is dropped (its
// channel keeps the instrument it had). True if any was dropped.
bool capInstruments(MidiSong& song, std::size_t most);

// Whether a message chooses another instrument than its channel has: the same one again (a tune that
// starts over) is left as it is, without touching the soundfont.
bool changesInstrument(fluid_synth_t* s, const MidiEvent& e);

void sendMidi(fluid_synth_t* s, const MidiEvent& e);

// Every file starts on channels as a GM device would have them, whatever the last file left behind.
void resetChannels(fluid_synth_t* s, std::uint16_t used);

} // namespace audio
