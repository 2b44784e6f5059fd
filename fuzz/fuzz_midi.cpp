// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a MIDI file: reading never crashes, and what is read keeps the order and bounds the
// callback relies on.
#include "audio/MidiFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    audio::MidiSong song;
    const audio::MidiRead how = audio::readMidi(data, size, song);
    if (how != audio::MidiRead::Whole && how != audio::MidiRead::CutShort) {
        if (!song.events.empty()) std::abort();
        return 0;
    }
    if (song.frames < 1 || song.frames > std::uint64_t(audio::kMaxMidiSeconds * audio::kMidiRate) + 1) std::abort();
    if (song.events.size() > audio::kMaxMidiEvents + 16) std::abort();
    for (size_t i = 0; i < song.events.size(); ++i) {
        if (song.events[i].frame > song.frames) std::abort();
        if (i > 0 && song.events[i].frame < song.events[i - 1].frame) std::abort();
    }
    return 0;
}
