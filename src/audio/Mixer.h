// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real-time mixer: SDL's audio callback, which plays every player's media into the device buffer.
//
// Threads: callback() and everything private run on the audio thread alone (SDL's, or the silent clock
// that stands in for a device that is not there). The public atomics are
// the whole surface the UI thread touches: it pushes commands into `queue` and offers media through
// `offered`; the mixer answers through `ended`, `inUse`, `callbacks` and `frames`. In the callback
// nothing waits on a lock another thread can hold (the soundfont's lock is only tried), nothing is
// allocated or freed, and no file is read.

#include "audio/CommandQueue.h"
#include "audio/Media.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;

namespace audio {

class SoundfontLoader;

struct Command {
    enum Type : std::uint8_t { Play, Stop, Gain } type;
    std::uint8_t voice;
    std::uint32_t token;
    int count;
    float gain;
    std::uint32_t generation; // Play: the media it is for
};

class Mixer {
public:
    // The first slot of every group of `synthCount` plays the tune; the others play sounds.
    Mixer(SoundfontLoader& fonts, int synthCount);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // SDL's callback; `self` is the Mixer.
    static void callback(void* self, std::uint8_t* stream, int len);

    static constexpr unsigned kQueueSize = 1024; // commands in flight; a power of two
    CommandQueue<Command, kQueueSize> queue;
    // Each player's newest media, taken at the next buffer. A newer one replaces an offer not yet
    // taken, and the UI frees that one at once.
    std::array<std::atomic<Media*>, kMaxVoices> offered{};
    Media nothing;                           // offered when a player has nothing to play; never freed before the engine
    std::atomic<std::uint32_t> callbacks{0}; // buffers finished, each after publishing `inUse`
    std::array<std::atomic<const Media*>, kMaxVoices * 3> inUse{};
    std::array<std::atomic<std::uint32_t>, kMaxVoices> ended{}; // the token of each slot's last ended Play
    std::atomic<long long> frames{0};
    // The last buffers' timing, written by the callback only.
    static constexpr std::uint32_t kTimedBuffers = 1024; // 24 s
    std::array<std::atomic<std::int64_t>, kTimedBuffers> bufferBegan{}, bufferTook{}, bufferCpu{};
    std::atomic<std::uint32_t> buffersTimed{0};

private:
    // What the callback knows of one player.
    struct Track {
        // Worked on in place in `tracks_`: a copy would be a second player nobody hears.
        Track() = default;
        Track(const Track&) = delete;
        Track& operator=(const Track&) = delete;

        enum class Phase { Idle, Playing, Stopping } phase = Phase::Idle;
        const Media* media = nullptr;
        const Media* next = nullptr;
        // The MIDI file whose instruments the synthesizer's channels hold (or whose notes may still
        // sound): its samples stay pinned until the callback has let go of it.
        const Media* held = nullptr;
        bool hasNext = false;
        bool restart = false;    // start again once the fade-out is done
        bool waiting = false;    // a start waits for its file to be decoded (and a MIDI file for its samples)
        bool sequencing = false; // MIDI events still to send (false: only the tails ring)
        std::uint32_t token = 0, nextToken = 0;
        std::uint32_t generation = 0; // of the media loaded last (playing, or waiting for the fade)
        int count = 1, nextCount = 1, playsLeft = 0;
        size_t pos = 0;   // PCM: float index; MIDI: frame in the file
        size_t event = 0; // MIDI: next event to send
        float env = 0, envStep = 0;
        float gain = 1, limit = 1;
        fluid_synth_t* synth = nullptr;
        float midiGain = 1;
        bool limited = false; // a sound player's lifted MIDI goes through the limiter
        int flushBlocks = 0;  // blocks of silence the synthesizer still renders to empty its reverb
    };

    int slotOf(const Track& t) const { return int(&t - tracks_.data()); }
    void drain();
    void takeOffer(Track& t);
    void publish();
    void apply(const Command& c);
    void start(Track& t);
    void beginStop(Track& t);
    void finishStop(Track& t);
    void report(const Track& t);
    void mix(float* out, int n);
    bool stillDecoding(Track& t);
    void mixPcm(Track& t, float* out, int n);
    void mixMidi(Track& t, float* out, int n);
    void flushEffects(Track& t, int blocks);
    bool setUp(Track& t, std::unique_lock<std::mutex>& font);
    void release(Track& t);
    void limit(float* out, int n);

    SoundfontLoader& fonts_;
    std::array<Track, kMaxVoices> tracks_{};
    std::vector<float> left_, right_;
    float outGain_ = 1; // the output limiter's gain
};

} // namespace audio
