// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Muziek.h"
#include "support/RecordingMediaPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using support::RecordingMediaPlayer;

// Checks the tune switch and the tune start against a player that records its calls, so both the
// calls made and their order count, with no sound needed. The switch cases set a state by hand and
// compare the calls and the state afterwards; the start cases build a folder with or without the
// tune and run from inside it.
class TestSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wissel_data()
    {
        QTest::addColumn<QString>("txtMuziek");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("after");
        // Columns: setting, state before, calls expected, state after. Only exactly "1" counts as
        // on.
        QTest::newRow("off, playing: stop without asking") << "2" << 2 << QStringList{"Stop"} << 0;
        QTest::newRow("off, stopped: stop again") << "2" << 0 << QStringList{"Stop"} << 0;
        QTest::newRow("empty counts as off") << "" << 2 << QStringList{"Stop"} << 0;
        QTest::newRow("' 1' counts as off") << " 1" << 0 << QStringList{"Stop"} << 0;
        QTest::newRow("on, playing: stop") << "1" << 2 << QStringList{"PlayState", "Stop"} << 0;
        // Two questions: the first finds 0, not playing (2), so the second asks whether it is
        // stopped, and Play follows. States 1 and 3 fail both and stay as they are.
        QTest::newRow("on, stopped: play") << "1" << 0 << QStringList{"PlayState", "PlayState", "Play"} << 2;
        QTest::newRow("on, opening: nothing") << "1" << 3 << QStringList{"PlayState", "PlayState"} << 3;
        QTest::newRow("on, paused: nothing") << "1" << 1 << QStringList{"PlayState", "PlayState"} << 1;
    }
    void wissel()
    {
        QFETCH(QString, txtMuziek);
        QFETCH(int, state);
        RecordingMediaPlayer player;
        player.setFileName(QStringLiteral("/x\\Geluid\\radetsky.mid"));
        // Setting the file name is itself recorded, so it is dropped before the switch runs.
        player.calls.clear();
        player.setState(state);
        sound::WisselMuziek(txtMuziek, player);
        // Compared before the state is read below, since playState() adds an entry of its own.
        QTEST(player.calls, "calls");
        QTEST(player.playState(), "after");
    }

    void start_data()
    {
        QTest::addColumn<QString>("stored"); // the tune file as stored, or "" for none
        QTest::addColumn<bool>("started");
        QTest::newRow("exact name") << "radetsky.mid" << true;
        QTest::newRow("capitals count as missing") << "RADETSKY.MID" << false;
        QTest::newRow("one capital counts as missing") << "Radetsky.mid" << false;
        QTest::newRow("absent") << "" << false;
    }
    void start()
    {
        QFETCH(QString, stored);
        QFETCH(bool, started);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Geluid")));
        if (!stored.isEmpty()) {
            // Closed at the end of this block, so the file is complete before the start looks for
            // it.
            QFile f(dir.filePath(QStringLiteral("Geluid/") + stored));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MThd");
        }
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        RecordingMediaPlayer player;
        const bool result = sound::StartMuziek(player);
        // Put back before the checks: a failing QCOMPARE returns at once and would leave later
        // cases in a deleted folder.
        QDir::setCurrent(before);
        QCOMPARE(result, started);
        if (started) {
            QCOMPARE(player.calls,
                     (QStringList{QStringLiteral("FileName=") + dir.path() + QStringLiteral("\\Geluid\\radetsky.mid"),
                                  QStringLiteral("Play")}));
        } else {
            // Without the tune not even a file name is set.
            QVERIFY(player.calls.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestSound)
#include "test_sound.moc"
