// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player plays, and the few figures every room of the engine shares.
//
// Threads: a Media is made and freed on the UI thread only. The audio callback reads it between the
// moment the player offers it and the moment the engine sees the callback let go of it; it never
// writes to it. Instruments::pinned is the one field another thread (the loader) writes.

#include "audio/MidiFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace audio {

class SoundfontLoader;

constexpr int kRate = 44100;
// One device buffer (23 ms): the synthesizer renders a tune in fewer, larger calls and the audio thread
// wakes half as often as with 512 frames (figures in bench/RESULTS.md), while a sound still starts
// within a buffer of the click.
constexpr int kBlockFrames = 1024;
constexpr int kMaxVoices = 8;
constexpr int kMaxSoundSeconds = 60;
constexpr int kDrumChannel = 9;

// The instruments a MIDI file chooses, as (bank, program), and whether their samples are in memory.
// Made on the UI thread; the loader thread pins them and then sets `pinned`, which is all the callback
// reads of it.
struct Instruments {
    std::vector<std::pair<int, int>> asked;
    std::vector<std::pair<int, int>> found; // loader thread only: the presets the soundfont gave for them
    std::atomic<bool> pinned{false};
};

// A decoded MP3 or a MIDI file's events.
struct Media {
    Media() = default;
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    ~Media();               // a MIDI file's instruments are let go with it
    std::vector<float> pcm; // interleaved stereo
    MidiSong song;
    bool midi = false;
    std::uint32_t generation = 0;             // which setFileName made it; a Play names the one it is for
    std::shared_ptr<Instruments> instruments; // MIDI only
    SoundfontLoader* pinnedBy = nullptr;      // the loader that was asked to pin them
};

} // namespace audio
