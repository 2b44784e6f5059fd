// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound engine behind the media players: one SDL audio device whose callback mixes every player.
// A player plays MIDI through its own FluidSynth synthesizer or an MP3 that mpg123 decoded into memory
// when its file name was set. With no sound device the engine runs on SDL's dummy driver, so the players
// keep the same states and timing as if the child could hear them.

#include "host/MediaPlayer.h"

#include <memory>
#include <vector>

namespace host {

class AudioEngine {
public:
    // players: how many players will be made (each gets its own synthesizer, loaded in the background).
    explicit AudioEngine(int players = 2);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    std::unique_ptr<MediaPlayer> createPlayer();
    // Which SDL driver is in use ("dummy" when there is no device).
    const char* driverName() const;
    // Blocks until the soundfonts are loaded (the benchmarks and tests use it).
    void waitUntilReady();
    // Frames mixed since the device opened (lets tests and benchmarks wait on the audio clock).
    long long framesMixed() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Decodes a whole MP3 file as the players do: interleaved stereo float at 44.1 kHz, empty on failure.
std::vector<float> decodeMp3(const QString& localPath);

} // namespace host
