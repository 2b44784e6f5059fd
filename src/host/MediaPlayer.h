// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player the screens drive: a file name, Play, Stop and the play state, plus the two designed
// settings. Every call returns at once; the sound goes on in the background.

#include <QString>
#include <QStringList>

namespace host {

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

// Records every call so screen tests can assert what the child would have heard; its state is set by the
// test (a real player would move from Playing to Stopped by itself when the sound ends).
class RecordingMediaPlayer final : public MediaPlayer {
public:
    void setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    void play() override;
    void stop() override;
    int playState() const override;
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

} // namespace host
