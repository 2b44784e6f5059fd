// SPDX-License-Identifier: GPL-3.0-or-later
// The real engine, heard through SDL's disk driver: what it writes is what a child would hear.

#include "host/AudioEngine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using host::MediaPlayer;

namespace {

const QString kMidi = QStringLiteral(MUSIVERO_SOURCE_DIR "/media/Geluid/radetsky.mid");
const QString kMp3 = QStringLiteral(MUSIVERO_SOURCE_DIR "/tests/fixtures/tone.mp3");

double rms(const std::vector<float>& s, long long from, long long to) // frames, stereo interleaved
{
    from = std::max(0LL, from);
    to = std::min<long long>(to, static_cast<long long>(s.size() / 2));
    if (to <= from) return 0;
    double sum = 0;
    for (long long i = 2 * from; i < 2 * to; ++i) sum += double(s[size_t(i)]) * s[size_t(i)];
    return std::sqrt(sum / double(2 * (to - from)));
}

} // namespace

class TestAudio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        rawPath = dir.filePath(QStringLiteral("out.raw"));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rawPath));
    }

    void playsStopsAndEnds()
    {
        long long midiStart, midiStop, mp3Start, mp3End, quietEnd;
        {
            host::AudioEngine engine;
            QCOMPARE(QByteArray(engine.driverName()), QByteArray("disk"));
            engine.waitUntilReady();
            auto tune = engine.createPlayer();
            auto sound = engine.createPlayer();
            auto waitFrames = [&](long long frames) {
                const long long target = engine.framesMixed() + frames;
                QElapsedTimer t;
                t.start();
                while (engine.framesMixed() < target && t.elapsed() < 10000) QTest::qWait(5);
            };

            // Play without a file, and Stop on a silent player, do nothing.
            tune->play();
            tune->stop();
            QCOMPARE(tune->playState(), int(MediaPlayer::Stopped));

            tune->setFileName(kMidi);
            QCOMPARE(tune->playState(), int(MediaPlayer::Stopped));
            midiStart = engine.framesMixed();
            tune->play();
            QCOMPARE(tune->playState(), int(MediaPlayer::Playing));
            waitFrames(44100);
            tune->stop();
            midiStop = engine.framesMixed();
            QCOMPARE(tune->playState(), int(MediaPlayer::Stopped));
            waitFrames(22050);
            quietEnd = engine.framesMixed();

            sound->setFileName(kMp3);
            sound->setPlayCount(2);
            mp3Start = engine.framesMixed();
            sound->play();
            QCOMPARE(sound->playState(), int(MediaPlayer::Playing));
            QElapsedTimer t;
            t.start();
            while (sound->playState() == MediaPlayer::Playing && t.elapsed() < 10000) QTest::qWait(5);
            mp3End = engine.framesMixed();
            QCOMPARE(sound->playState(), int(MediaPlayer::Stopped)); // it ended by itself

            // A missing file leaves the player silent and stopped.
            sound->setFileName(dir.filePath(QStringLiteral("nergens.mp3")));
            sound->play();
            QCOMPARE(sound->playState(), int(MediaPlayer::Stopped));
        } // closing the engine flushes the capture

        QFile f(rawPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        std::vector<float> s(size_t(bytes.size()) / sizeof(float));
        std::memcpy(s.data(), bytes.constData(), s.size() * sizeof(float));

        const double tuneLevel = rms(s, midiStart + 4410, midiStop);
        const double afterStop = rms(s, midiStop + 4096, quietEnd);
        const double toneLevel = rms(s, mp3Start + 2048, mp3Start + 2048 + 8820);
        QVERIFY2(tuneLevel > 0.005, qPrintable(QString::number(tuneLevel)));
        QVERIFY2(afterStop < 1e-4, qPrintable(QString::number(afterStop)));
        QVERIFY2(toneLevel > 0.05, qPrintable(QString::number(toneLevel)));
        // Played twice: about twice the file's 0.44 s, allowing for the callback's buffering.
        const double seconds = double(mp3End - mp3Start) / 44100.0;
        QVERIFY2(seconds > 0.8 && seconds < 1.2, qPrintable(QString::number(seconds)));
    }

private:
    QTemporaryDir dir;
    QString rawPath;
};

QTEST_GUILESS_MAIN(TestAudio)
#include "test_audio.moc"
