// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player the screens drive: a file name, Play, Stop and the play state, plus the two designed
// settings. Every call returns at once; the sound goes on in the background. It needs only Qt Core, so
// the tune logic in sound/ builds on it without the widget toolkit.

#include <QString>

namespace audio {

class MediaPlayer {
public:
    enum State { Stopped = 0, Playing = 2, Waiting = 3 };

    virtual ~MediaPlayer() = default;
    // Opens the file for the next Play; the player reports Stopped right after.
    virtual void setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual int playState() const = 0;
    virtual void setPlayCount(int count) = 0;
    // Hundredths of a decibel, 0 is full volume.
    virtual void setVolume(int hundredthsDb) = 0;
};

} // namespace audio
