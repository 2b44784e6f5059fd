// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Muziek.h"

#include "platform/Folders.h"
#include "audio/MediaPlayer.h"

namespace sound {

bool StartMuziek(host::MediaPlayer& player)
{
    const QString found = host::dirLookup(host::mediaFile(u"\\Geluid\\radetsky.mid"));
    if (found != QStringLiteral("radetsky.mid")) return false;
    player.setFileName(host::mediaFile(u"\\Geluid\\radetsky.mid"));
    player.play();
    return true;
}

void WisselMuziek(const QString& txtMuziek, host::MediaPlayer& player)
{
    if (txtMuziek != QStringLiteral("1")) {
        player.stop();
        return;
    }
    if (player.playState() == host::MediaPlayer::Playing) {
        player.stop();
        return;
    }
    if (player.playState() == host::MediaPlayer::Stopped) player.play();
}

} // namespace sound
