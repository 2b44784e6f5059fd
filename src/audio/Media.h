// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player plays, and the few figures every room of the engine shares.
//
// Threads: a Media is made and freed on the UI thread only. The audio callback reads it between the
// moment the player offers it and the moment the engine sees the callback let go of it; it never
// writes to it. Its Content is shared with the loader thread, which fills it (see there).

#include "audio/MidiFile.h"

#include <QByteArray>
#include <QString>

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

// A file's sound as the loader thread makes it ready: the UI thread hands over the file's bytes, the
// loader decodes them (an MP3 into samples; a MIDI file into timed events, then it reads the samples
// of the instruments the file chooses) and then sets `state`. The callback reads nothing of it before
// `state` has left Pending, and never writes to it.
struct Content {
    enum State { Pending, Ready, Failed };
    // From the UI thread; the loader lets go of the bytes once decoded.
    QByteArray bytes;
    QString name; // for the log
    bool midi = false;
    // Written by the loader thread before `state` leaves Pending.
    std::vector<float> pcm; // interleaved stereo
    MidiSong song;
    std::vector<std::pair<int, int>> asked; // the presets the file's program changes choose
    std::vector<std::pair<int, int>> found; // loader thread only: the presets the soundfont gave for them
    std::atomic<int> state{Pending};
    // Set by the UI thread when the player has moved on before the loader came to it: it is then not
    // decoded at all, so a storm of clicks costs the loader one file, not all of them.
    std::atomic<bool> unwanted{false};
};

// What a player plays. Made and freed on the UI thread only.
struct Media {
    Media() = default;
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    ~Media(); // a MIDI file's instruments are let go with it
    bool midi = false;
    std::uint32_t generation = 0; // which setFileName made it; a Play names the one it is for
    std::shared_ptr<Content> content;
    SoundfontLoader* preparedBy = nullptr; // the loader that was asked to make it ready
    int state() const { return content->state.load(std::memory_order_acquire); }
};

} // namespace audio
