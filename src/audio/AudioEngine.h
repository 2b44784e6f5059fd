// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound engine behind the media players: one SDL audio device whose callback mixes every player.
// A player plays an MP3 that mpg123 decoded into memory when its file name was set, or a MIDI file that
// was read into a timed event list then and is played on a FluidSynth synthesizer by the callback itself.
// All synthesizers share one loaded soundfont. With no sound device the engine runs on SDL's dummy
// driver, so the players keep the same states and timing as if the child could hear them.
//
// Rooms, one job each: Player (what the screens call, on the UI thread), Mixer (the real-time callback on
// SDL's audio thread), SoundfontLoader (the loader thread: soundfont, synthesizers, instruments'
// samples), Device (the SDL device and the watch on it), Mp3Decoder and Channels. EngineImpl puts them
// together with the UI thread's books.
//
// The callback never waits for the UI thread, nor the UI thread for it: the players hand it commands
// through a lock-free queue (audio/CommandQueue.h) and offer it each new media through one atomic slot
// per player, keeping ownership of everything it reads and freeing it only once the callback has let
// go. The engine's own code in the callback never allocates or frees.
//
// Samples: the soundfont is loaded with dynamic sample loading, so only the instruments a file uses
// are in memory. When a MIDI file's name is set (or it is played again after a stop), the loader
// thread pins the presets its program changes choose: it reads their samples from the soundfont
// then, and the player reports Waiting meanwhile. The callback starts the file only once they are in;
// its program changes then only count one more user of samples already in memory, and it never reads
// the soundfont. When the player stops or gets another file, the callback cuts the file's notes and
// drops its instruments from the channels (again only counting); once it has let go, the UI thread
// hands the file's presets back to the loader thread, which unpins them, and FluidSynth frees their
// samples there.
//
// Threads: the engine is made and destroyed on one thread and its players called on the UI thread;
// framesMixed(), recentBuffers() and soundfontReads() may be read from any thread.
//
// The first player made is the background-tune player; every later one is a sound player, whose MIDI is
// lifted to the loudness of the MP3 sounds (the tunes are meant to sit below them).

#include "audio/MediaPlayer.h"
#include "audio/Mp3Decoder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace audio {

class AudioEngine {
public:
    // players: how many players will be made (each gets its own synthesizer on the shared soundfont,
    // a sound player's once it is first given a MIDI file).
    // soundfont: a soundfont file to use instead of the system's General MIDI one (tests use it).
    explicit AudioEngine(int players = 2, const QString& soundfont = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    std::unique_ptr<MediaPlayer> createPlayer();
    // Which SDL driver is in use ("dummy" when there is no device, "none" when it did not open in time);
    // "" until the engine is ready.
    const char* driverName() const;
    // Blocks until the soundfont is loaded (the benchmarks and tests use it).
    void waitUntilReady();
    // Blocks until every file handed to the engine so far is decoded (the tests and benchmarks use it).
    void waitUntilIdle();
    // Frames mixed since the device opened (lets tests and benchmarks wait on the audio clock).
    long long framesMixed() const;
    // The most recent device buffers, oldest first: when the callback began each one (steady clock,
    // ns), how long it took, and how much of that it ran on the processor (the rest it waited or was
    // put aside). A late buffer is a drop-out on a real device; the benchmarks read it.
    struct BufferTime {
        std::int64_t beganNs = 0, tookNs = 0, cpuNs = 0;
    };
    std::vector<BufferTime> recentBuffers() const;
    // How often the soundfont file was read so far, on the audio thread and on any other.
    struct FontReads {
        long long audioThread = 0, elsewhere = 0;
    };
    FontReads soundfontReads() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

} // namespace audio
