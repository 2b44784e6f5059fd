// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background tune: start it when the main menu loads, and switch it by the child's wish
// (txtMuziek) and the player's state.

#include <QString>

namespace audio {
class MediaPlayer;
}

namespace sound {

// Starts current folder + "\Geluid\radetsky.mid" when the file is stored under exactly that name.
// Returns false when it is not (the tune stays off).
bool StartMuziek(audio::MediaPlayer& player);

// "1" means the tune is wanted: a playing tune stops, a stopped one starts, any other state is left
// alone. Anything else only makes sure it is stopped. The flip is intended: the pages that play sounds
// of their own call it once on the way in and once on the way out.
void WisselMuziek(const QString& txtMuziek, audio::MediaPlayer& player);

} // namespace sound
