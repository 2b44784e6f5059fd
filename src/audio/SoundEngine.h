// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the sound module (musivero-sound.so) gives the program: the engine behind the media players.
// The module holds the engine and every sound library it needs (SDL, FluidSynth, mpg123 and what they
// pull in), so the program can show its first window before any of them is read from disk.
//
// The module exports one C function, kSoundModuleFactory: given kSoundModuleVersion it returns a new
// engine (the caller owns it), given any other version nullptr, so a module left over from another build
// is refused instead of being called with a layout it does not share.

#include "audio/MediaPlayer.h"

#include <memory>

namespace audio {

class SoundEngine {
public:
    virtual ~SoundEngine() = default;
    // The first player made plays the background tune; every later one plays sounds.
    virtual std::unique_ptr<MediaPlayer> createPlayer() = 0;
    // The sound driver in use ("dummy" when there is no sound device).
    virtual const char* driverName() const = 0;
};

inline constexpr char kSoundModuleFactory[] = "musivero_sound_engine";
inline constexpr int kSoundModuleVersion = 1;
using SoundModuleFactory = SoundEngine* (*)(int version);

} // namespace audio
