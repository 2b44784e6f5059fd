// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/MediaPlayer.h"

namespace host {

void RecordingMediaPlayer::setFileName(const QString& path)
{
    calls << QStringLiteral("FileName=") + path;
    fileName_ = path;
    state_ = Stopped;
}

void RecordingMediaPlayer::play()
{
    calls << QStringLiteral("Play");
    if (!fileName_.isEmpty()) state_ = Playing;
}

void RecordingMediaPlayer::stop()
{
    calls << QStringLiteral("Stop");
    state_ = Stopped;
}

int RecordingMediaPlayer::playState() const
{
    calls << QStringLiteral("PlayState");
    return state_;
}

} // namespace host
