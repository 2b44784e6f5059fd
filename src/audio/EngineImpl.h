// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's rooms put together, and the UI thread's side of them: the commands the queue would not
// take yet, the media waiting to be freed once the callback has let go, and the player slots.
//
// Threads: everything here outside `fonts` and `mixer` belongs to the UI thread (the thread the
// players are called on). `fonts` runs the loader thread, `mixer` the audio callback.

#include "audio/AudioEngine.h"
#include "audio/Device.h"
#include "audio/Mixer.h"
#include "audio/SoundfontLoader.h"

#include <QObject>
#include <QSet>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace audio {

struct AudioEngine::Impl {
    Impl(int synthCount, const QString& soundfont) : fonts(synthCount, soundfont), mixer(fonts, synthCount) {}

    // Declared first, so it outlives every media that asks it to let go of instruments.
    SoundfontLoader fonts;
    Mixer mixer;

    QObject collector; // runs the UI thread's delayed collections; they end with the engine
    bool collectArmed = false;
    std::array<bool, kMaxVoices> slotUsed{};
    std::array<std::uint32_t, kMaxVoices> slotFreedAt{};
    std::uint32_t nextToken = 0, nextGeneration = 0;
    struct Retired {
        std::unique_ptr<Media> media;
        std::uint32_t after; // callbacks finished when the callback had taken it
    };
    std::vector<Retired> retired;
    // A Play or Stop (and a volume) the full queue would not take, one per player, newest kept: a
    // device that stops asking for sound leaves the UI a bounded amount of work and nothing to wait on.
    std::array<std::optional<Command>, kMaxVoices> unsent{}, unsentGain{};
    QSet<QString> refused; // files already said to be no sound, so a click does not say it again
    DeviceWatch watch;
    bool stalled = false;

    Device device;

    void push(const Command& c);
    void flush();
    // Frees what the callback has let go of, and notices a device that stopped.
    void collect();
    // Whether the callback still runs: a working device asks for a buffer every 23 ms.
    bool deviceAnswers() const;
};

} // namespace audio
