// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Walking the real program offscreen: a runtime whose players record what they were told, whose
// message boxes are answered from a queue and whose End is recorded instead of quitting.

#include "ui/Runtime.h"
#include "ui/Screen.h"
#include "support/RecordingMediaPlayer.h"

#include <QStringList>
#include <deque>
#include <memory>

namespace walk {

// A recording player that also notes, in a log shared with the test, that it was destroyed.
class SpyPlayer final : public audio::MediaPlayer {
public:
    SpyPlayer(std::shared_ptr<QStringList> log, QString name) : log_(std::move(log)), name_(std::move(name)) {}
    ~SpyPlayer() override { *log_ << name_ + QStringLiteral(":gone"); }
    void setFileName(const QString& path) override;
    QString fileName() const override { return inner.fileName(); }
    void play() override;
    void stop() override;
    int playState() const override { return inner.playState(); }
    void setPlayCount(int n) override { inner.setPlayCount(n); }
    void setVolume(int v) override { inner.setVolume(v); }

    support::RecordingMediaPlayer inner;

private:
    std::shared_ptr<QStringList> log_;
    QString name_;
};

class Harness {
public:
    Harness();
    ~Harness();

    ui::Runtime runtime;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>(); // "MediaPlayer1:Play" …
    std::deque<int> answers;                                            // message-box answers, in order
    QStringList prompts; // "title|prompt|buttons" of every message box shown
    bool ended = false;

    SpyPlayer& player1();
    SpyPlayer& player2();
    // Splash, its tick, the introduction and "Verder": the main menu on screen.
    void startToMainMenu();
};

// The calls one player ("MediaPlayer1" or "MediaPlayer2") received, as logged since the log was cleared.
QStringList callsOf(const QStringList& log, const QString& player);
// Names of the screens on screen, sorted.
QStringList visible();
ui::Screen* visibleScreen();
void click(ui::Screen& screen, const QString& control);
// Fires a screen's timer now instead of waiting for it.
void tick(ui::Screen& screen, const QString& timer);
// Lets unloaded screens go.
void settle();

} // namespace walk
