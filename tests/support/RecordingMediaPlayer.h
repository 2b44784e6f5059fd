// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player that records every call so tests can assert what the child would have heard. Its state is
// set by the test (a real player would move from Playing to Stopped by itself when the sound ends).
// Header only and Qt Core only, so the unit tests of the tune logic use it without the widget library.

#include "audio/MediaPlayer.h"

#include <QStringList>

namespace support {

class RecordingMediaPlayer final : public audio::MediaPlayer {
public:
    void setFileName(const QString& path) override
    {
        calls << QStringLiteral("FileName=") + path;
        fileName_ = path;
        state_ = Stopped;
    }
    QString fileName() const override { return fileName_; }
    void play() override
    {
        calls << QStringLiteral("Play");
        if (!fileName_.isEmpty()) state_ = Playing;
    }
    void stop() override
    {
        calls << QStringLiteral("Stop");
        state_ = Stopped;
    }
    int playState() const override
    {
        calls << QStringLiteral("PlayState");
        return state_;
    }
    void setPlayCount(int count) override { playCount_ = count; }
    void setVolume(int hundredthsDb) override { volume_ = hundredthsDb; }

    // What happened, in order: "FileName=<path>", "Play", "Stop", "PlayState".
    mutable QStringList calls;
    void setState(int state) { state_ = state; }
    int playCount() const { return playCount_; }
    int volume() const { return volume_; }

private:
    QString fileName_;
    int state_ = Stopped;
    int playCount_ = 1;
    int volume_ = 0;
};

} // namespace support
