// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player as the screens see it: it reads its file, hands the mixer commands and media, and answers
// its state from what the mixer reports.
//
// Threads: made, called and destroyed on the UI thread only. It never waits on the audio thread: a
// command the queue will not take waits in the engine for the next call.

#include "audio/AudioEngine.h"

#include <memory>

namespace audio {

// slot: the player's place in the mixer; below 0 a player that stays silent (too many players).
std::unique_ptr<MediaPlayer> makePlayer(AudioEngine::Impl& engine, int slot);

} // namespace audio
