// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Muziek.h"

#include "platform/Folders.h"
#include "audio/MediaPlayer.h"

namespace sound {

bool StartMuziek(audio::MediaPlayer& player)
{
    const QString found = platform::dirLookup(platform::mediaFile(u"\\Geluid\\radetsky.mid"));
    // The comparison is case-sensitive: a file found as "Radetsky.mid" is refused, and the player
    // is left untouched.
    if (found != QStringLiteral("radetsky.mid")) return false;
    player.setFileName(platform::mediaFile(u"\\Geluid\\radetsky.mid"));
    player.play();
    return true;
}

void WisselMuziek(const QString& txtMuziek, audio::MediaPlayer& player)
{
    if (txtMuziek != QStringLiteral("1")) {
        player.stop();
        return;
    }
    if (player.playState() == audio::MediaPlayer::Playing) {
        player.stop();
        // Without this return the test below could find the player just stopped and start the tune
        // again at once.
        return;
    }
    if (player.playState() == audio::MediaPlayer::Stopped) player.play();
}

} // namespace sound
