// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loader thread: everything that reads a file or takes long. It reads the soundfont once for the
// process, makes the synthesizers that borrow it, decodes the files the players are given and pins and
// unpins the instruments of their MIDI files, in the order the players asked.
//
// Threads: made, started and stopped by the engine's owner; prepare() and unpin() come from the UI
// thread; everything that decodes or reads the soundfont runs on the loader thread. The audio callback
// only reads ready(), synth() and Content::state, and only ever *tries* fontLock(): the loader holds it
// while it pins or unpins, the callback while it chooses or drops instruments, because both change the
// soundfont's counts of who uses a sample. A note ending in the callback reads such a count without it;
// that count never falls to zero meanwhile, because the file that played the note keeps its presets
// pinned until it is let go.

#include "audio/Media.h"

#include <QSet>
#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_sfont_t fluid_sfont_t;

namespace audio {

class SoundfontLoader {
public:
    // synthCount: one synthesizer per group of player slots (the tune's first, then the sounds').
    // soundfont: a file to use instead of the system's General MIDI one ("" for that).
    SoundfontLoader(int synthCount, const QString& soundfont);
    ~SoundfontLoader();
    SoundfontLoader(const SoundfontLoader&) = delete;
    SoundfontLoader& operator=(const SoundfontLoader&) = delete;

    // Starts the thread: it runs `first`, reads the soundfont, runs `beforeReady`, and is ready.
    void start(std::function<void()> first = {}, std::function<void()> beforeReady = {});
    // Ends the thread and frees the synthesizers: only once the callback no longer runs. A thread that
    // has not ended `within` (blocked in a read) is let go and nothing is freed; false then.
    bool stop(std::chrono::milliseconds within);
    // stop() has begun (the loader's own steps may ask).
    bool stopping() const;

    // UI thread. The loader decodes the content and, for a MIDI file, reads its instruments' samples
    // (making the synthesizer `synth` first if it is not there yet), then sets its state; unpin lets
    // the samples go again.
    void prepare(std::shared_ptr<Content> content, int synth);
    void unpin(std::shared_ptr<Content> content);

    bool ready() const { return ready_.load(std::memory_order_acquire); }
    void waitUntilReady();
    // Until everything asked so far is done (tests and benchmarks).
    void waitUntilIdle();
    // The synthesizer of a group of slots, nullptr until made (or with no soundfont).
    fluid_synth_t* synth(int index) const;
    int synthCount() const { return synthCount_; }
    std::mutex& fontLock() { return fontMutex_; }

    // How often the soundfont file was read so far, on the audio thread and on any other.
    struct Reads {
        long long audioThread = 0, elsewhere = 0;
    };
    static Reads reads();
    // Called by the audio thread once per buffer, so its reads (there should be none) are told apart.
    static void markAudioThread();

private:
    struct Job {
        bool prepare;
        std::shared_ptr<Content> content;
        int synth = -1; // prepare: the synthesizer that will play it, made first if need be
    };
    struct SettingsDeleter {
        void operator()(fluid_settings_t* s) const;
    };
    struct SynthDeleter {
        void operator()(fluid_synth_t* s) const;
    };
    using Settings = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
    using Synth = std::unique_ptr<fluid_synth_t, SynthDeleter>;

    void ask(Job job);
    void serve();
    void loadSoundfont();
    void makeSynth(int index);
    void prepareNow(const Job& job);
    void pinNow(Content& in);
    void unpinNow(Content& in);
    std::optional<std::pair<int, int>> presetFor(int bank, int program) const;

    const int synthCount_;
    const QString soundfont_;
    std::mutex jobMutex_;
    std::condition_variable jobCv_, idleCv_;
    bool busy_ = false;
    QSet<QString> said_; // loader thread only: files whose fault is in the log already
    std::deque<Job> jobs_;
    bool quitting_ = false, finished_ = false;
    std::atomic<bool> stopping_{false};
    std::map<std::pair<int, int>, int> pinCount_; // loader thread only: players that want each preset
    std::mutex fontMutex_;
    std::mutex readyMutex_;
    std::condition_variable readyCv_;
    std::atomic<bool> ready_{false};
    std::thread thread_;

    // Built by the loader thread before `ready`; read-only afterwards except by the callback.
    Settings settings_, pinSettings_;
    fluid_sfont_t* sharedFont_ = nullptr;
    // Owns the soundfont and never plays: the loader thread pins instruments through it, so it never
    // touches a synthesizer the callback is playing.
    Synth pinSynth_;
    int fontId_ = -1; // in pinSynth_
    // Each borrows the soundfont. The tune's is made with the soundfont; a sound's only when a MIDI sound
    // is first asked for, and handed to the callback through `made_`.
    std::vector<Synth> synths_;
    std::array<std::atomic<fluid_synth_t*>, kMaxVoices> made_{};
};

} // namespace audio
