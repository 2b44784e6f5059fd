// SPDX-License-Identifier: GPL-3.0-or-later
// The real engine, heard through SDL's disk driver: what it writes is what a child would hear.

#include "audio/AudioEngine.h"
#include "support/ProcessMemory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using audio::MediaPlayer;

namespace {

const QString kMedia = QStringLiteral(MUSIVERO_SOURCE_DIR "/media");
const QString kMidi = kMedia + QStringLiteral("/Geluid/radetsky.mid");
const QString kClaves = kMedia + QStringLiteral("/Geluid2/claves.mid");
const QString kWoodblock = kMedia + QStringLiteral("/Geluid2/woodblock.mp3");
const QString kViolin = kMedia + QStringLiteral("/Geluid2/viool.mp3");
const QString kTone = QStringLiteral(MUSIVERO_SOURCE_DIR "/tests/fixtures/tone.mp3");
constexpr double kRate = 44100;

using Capture = std::vector<float>; // interleaved stereo, as the disk driver writes it

double rms(const Capture& s, long long from, long long to) // frames
{
    from = std::max(0LL, from);
    to = std::min<long long>(to, static_cast<long long>(s.size() / 2));
    if (to <= from) return 0;
    double sum = 0;
    for (long long i = 2 * from; i < 2 * to; ++i) sum += double(s[size_t(i)]) * s[size_t(i)];
    return std::sqrt(sum / double(2 * (to - from)));
}

// The largest jump from one sample to the next in a stretch of the capture: a hard cut shows as a jump
// far larger than anything the music itself makes.
double largestStep(const Capture& s, long long from, long long to)
{
    from = std::max(1LL, from);
    to = std::min<long long>(to, static_cast<long long>(s.size() / 2));
    double step = 0;
    for (long long i = from; i < to; ++i)
        for (int c = 0; c < 2; ++c)
            step = std::max(step, double(std::fabs(s[size_t(2 * i + c)] - s[size_t(2 * (i - 1) + c)])));
    return step;
}

// How long something is heard between two frames: from the first sample above the threshold to the
// last, in seconds of the capture (stream time: what a busy machine does to the test's own clock does
// not count).
double heardFor(const Capture& s, long long from, long long to, float threshold = 1e-3f)
{
    from = std::max(0LL, from);
    to = std::min<long long>(to, static_cast<long long>(s.size() / 2));
    const auto loud = [&](long long i) {
        return std::fabs(s[size_t(2 * i)]) > threshold || std::fabs(s[size_t(2 * i + 1)]) > threshold;
    };
    long long first = from, last = to - 1;
    while (first < to && !loud(first)) ++first;
    while (last > first && !loud(last)) --last;
    return first < to ? double(last + 1 - first) / kRate : 0.0;
}

double peak(const Capture& s, long long from, long long to)
{
    double p = 0;
    for (long long i = 2 * std::max(0LL, from); i < std::min<long long>(2 * to, (long long)s.size()); ++i)
        p = std::max(p, double(std::fabs(s[size_t(i)])));
    return p;
}

// Integrated loudness (ITU-R BS.1770: K-weighting, 400 ms blocks, absolute and relative gates), LUFS.
double loudness(const Capture& s, long long from, long long to)
{
    from = std::max(0LL, from);
    to = std::min<long long>(to, static_cast<long long>(s.size() / 2));
    struct Biquad {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
        double run(double x)
        {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    auto shelf = [] {
        const double k = std::tan(M_PI * 1681.974450955533 / kRate), q = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        return Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                      2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    };
    auto highPass = [] {
        const double k = std::tan(M_PI * 38.13547087602444 / kRate), q = 0.5003270373238773;
        const double a0 = 1 + k / q + k * k;
        return Biquad{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    };
    std::vector<double> power(size_t(std::max(0LL, to - from)));
    for (int c = 0; c < 2; ++c) {
        Biquad f1 = shelf(), f2 = highPass();
        for (long long i = from; i < to; ++i) {
            const double y = f2.run(f1.run(s[size_t(2 * i + c)]));
            power[size_t(i - from)] += y * y;
        }
    }
    const size_t block = size_t(0.4 * kRate), hop = block / 4;
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= power.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += power[i];
        blocks.push_back(sum / double(block));
    }
    auto gated = [&](double threshold) {
        double sum = 0;
        int n = 0;
        for (double z : blocks)
            if (-0.691 + 10 * std::log10(z + 1e-30) > threshold) {
                sum += z;
                ++n;
            }
        return n ? -0.691 + 10 * std::log10(sum / n) : -200.0;
    };
    return gated(gated(-70) - 10);
}

// A small MIDI file written here: one short claves hit per bar of `beatSeconds`, `bars` times, with the
// end of the track exactly where the last bar ends.
QByteArray clickFile(int bars, double beatSeconds)
{
    const int ppq = 480;
    QByteArray track;
    auto varLen = [&](quint32 v) {
        QByteArray b;
        b.prepend(char(v & 0x7F));
        while (v >>= 7) b.prepend(char(0x80 | (v & 0x7F)));
        track += b;
    };
    const quint32 tempo = quint32(std::lround(beatSeconds * 1e6));
    varLen(0);
    track += QByteArray("\xFF\x51\x03", 3) + char(tempo >> 16) + char(tempo >> 8) + char(tempo);
    for (int i = 0; i < bars; ++i) {
        varLen(0);
        track += QByteArray("\x99\x4B\x7F", 3); // claves, loud
        varLen(ppq / 8);
        track += QByteArray("\x89\x4B\x00", 3);
        varLen(ppq - ppq / 8);
        if (i + 1 < bars) track += QByteArray("\x89\x4B\x00", 3); // a silent filler keeps the timing
    }
    track += QByteArray("\xFF\x2F\x00", 3);
    QByteArray file("MThd\0\0\0\x06\0\0\0\x01", 12);
    file += char(ppq >> 8);
    file += char(ppq & 0xFF);
    file += "MTrk";
    const quint32 n = quint32(track.size());
    file += char(n >> 24);
    file += char(n >> 16);
    file += char(n >> 8);
    file += char(n);
    return file + track;
}

// Frames where the sound rises out of silence (5 ms windows).
std::vector<long long> onsets(const Capture& s)
{
    const long long w = 220;
    std::vector<long long> at;
    bool quiet = true;
    for (long long i = 0; i + w <= (long long)s.size() / 2; i += w) {
        const double level = rms(s, i, i + w);
        if (quiet && level > 0.02) {
            at.push_back(i);
            quiet = false;
        } else if (!quiet && level < 0.002) {
            quiet = true;
        }
    }
    return at;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return f.fileName();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Level above 2 kHz (two cascaded high-pass biquads, 24 dB an octave), dBFS of the RMS.
double highLevel(const Capture& s, long long from, long long to)
{
    const double w = 2 * M_PI * 2000 / kRate, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    const double a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    double sum = 0;
    long long n = 0;
    for (int ch = 0; ch < 2; ++ch) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, u1 = 0, u2 = 0, z1 = 0, z2 = 0;
        for (long long i = std::max(0LL, from); i < std::min<long long>(to, (long long)s.size() / 2); ++i) {
            const double x = s[size_t(2 * i + ch)];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            const double z = b0 * y + b1 * u1 + b2 * u2 - a1 * z1 - a2 * z2;
            u2 = u1, u1 = y, z2 = z1, z1 = z;
            sum += z * z;
            ++n;
        }
    }
    return 10 * std::log10(sum / std::max(1LL, n) + 1e-20);
}

// Warnings of the audio category, caught while a session runs.
QStringList* caught = nullptr;
QtMessageHandler previousHandler = nullptr;
void catchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (caught && type >= QtWarningMsg && qstrcmp(context.category, "musivero.audio") == 0) caught->append(message);
    else previousHandler(type, context, message);
}

} // namespace

class TestAudio : public QObject {
    Q_OBJECT

    // One engine writing into a fresh capture file; finish() closes it and reads what was heard.
    struct Session {
        std::unique_ptr<audio::AudioEngine> engine;
        std::vector<std::unique_ptr<MediaPlayer>> players;
        QString path;
        explicit Session(const QString& rawPath, const QString& soundfont = {})
            : engine(std::make_unique<audio::AudioEngine>(2, soundfont)), path(rawPath)
        {
            engine->waitUntilReady();
        }
        MediaPlayer& player() { return *players.emplace_back(engine->createPlayer()); }
        long long now() const { return engine->framesMixed(); }
        void wait(double seconds) const
        {
            const long long target = now() + (long long)(seconds * kRate);
            QElapsedTimer t;
            t.start();
            while (now() < target && t.elapsed() < 20000) QTest::qWait(2);
        }
        // A MIDI file waits while its instruments are read from the soundfont; it begins after that.
        long long started(const MediaPlayer& p) const
        {
            QElapsedTimer t;
            t.start();
            while (p.playState() == MediaPlayer::Waiting && t.elapsed() < 20000) QTest::qWait(1);
            return now();
        }
        bool waitStopped(const MediaPlayer& p, double seconds) const
        {
            const long long until = now() + (long long)(seconds * kRate);
            while (p.playState() != MediaPlayer::Stopped && now() < until) QTest::qWait(2);
            return p.playState() == MediaPlayer::Stopped;
        }
        Capture finish()
        {
            players.clear();
            engine.reset();
            const QByteArray bytes = readAll(path);
            Capture s(size_t(bytes.size()) / sizeof(float));
            std::memcpy(s.data(), bytes.constData(), s.size() * sizeof(float));
            return s;
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        if (qEnvironmentVariableIsSet("MUSIVERO_AUDIO_CHILD")) return;
        rawPath = dir.filePath(QStringLiteral("out.raw"));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rawPath));
        // The disk driver waits a buffer's length (23 ms) after each buffer; every check here waits on
        // the audio clock, not the wall clock, so a shorter pause only makes the suite faster.
        if (!qEnvironmentVariableIsSet("SDL_DISKAUDIODELAY")) qputenv("SDL_DISKAUDIODELAY", "6");
        previousHandler = qInstallMessageHandler(catchWarnings);
    }

    void playsStopsAndEnds()
    {
        Session session(rawPath);
        QCOMPARE(QByteArray(session.engine->driverName()), QByteArray("disk"));
        MediaPlayer& tune = session.player();
        MediaPlayer& sound = session.player();

        // Play without a file, and Stop on a silent player, do nothing.
        tune.play();
        tune.stop();
        QCOMPARE(tune.playState(), int(MediaPlayer::Stopped));

        tune.setFileName(kMidi);
        QCOMPARE(tune.playState(), int(MediaPlayer::Stopped));
        tune.play();
        // Opening while its instruments are read, then playing.
        QVERIFY(tune.playState() == MediaPlayer::Waiting || tune.playState() == MediaPlayer::Playing);
        const long long midiStart = session.started(tune);
        QCOMPARE(tune.playState(), int(MediaPlayer::Playing));
        session.wait(1.0);
        tune.stop();
        const long long midiStop = session.now();
        QCOMPARE(tune.playState(), int(MediaPlayer::Stopped));
        session.wait(0.5);
        const long long quietEnd = session.now();

        sound.setFileName(kTone);
        sound.setPlayCount(2);
        const long long mp3Start = session.now();
        sound.play();
        // Opening while the loader decodes it, then playing.
        QVERIFY(sound.playState() == MediaPlayer::Waiting || sound.playState() == MediaPlayer::Playing);
        session.started(sound);
        QCOMPARE(sound.playState(), int(MediaPlayer::Playing));
        QVERIFY(session.waitStopped(sound, 5)); // it ended by itself
        session.wait(0.1);
        const long long mp3End = session.now();

        // A missing file leaves the player silent and stopped.
        sound.setFileName(dir.filePath(QStringLiteral("nergens.mp3")));
        sound.play();
        QCOMPARE(sound.playState(), int(MediaPlayer::Stopped));

        const Capture s = session.finish();
        const double tuneLevel = rms(s, midiStart + 4410, midiStop);
        const double afterStop = rms(s, midiStop + 4096, quietEnd);
        const double toneLevel = rms(s, mp3Start + 2048, mp3Start + 2048 + 8820);
        QVERIFY2(tuneLevel > 0.005, qPrintable(QString::number(tuneLevel)));
        QVERIFY2(afterStop < 1e-4, qPrintable(QString::number(afterStop)));
        QVERIFY2(toneLevel > 0.05, qPrintable(QString::number(toneLevel)));
        // Played twice, back to back: the whole file, then its sound once more.
        const Capture tone = audio::decodeMp3(kTone);
        const double twice = double(tone.size() / 2) / kRate + heardFor(tone, 0, (long long)tone.size() / 2);
        const double seconds = heardFor(s, mp3Start, mp3End);
        QVERIFY2(std::fabs(seconds - twice) < 0.01, qPrintable(QStringLiteral("%1 vs %2").arg(seconds).arg(twice)));
    }

    // Stops, restarts and switches land wherever the child clicks; none may leave a step in the sound.
    void noStepAtStopRestartOrSwitch()
    {
        Session session(rawPath);
        MediaPlayer& tune = session.player();
        MediaPlayer& sound = session.player();
        sound.setFileName(kTone);
        sound.play();
        session.wait(0.25);
        const long long steadyFrom = 0, steadyTo = session.now();
        QRandomGenerator random(13);
        for (int i = 0; i < 6; ++i) { // at six unrelated places in the tone
            sound.stop();
            session.wait(0.02);
            sound.play();
            session.wait(0.05 + random.bounded(0.1));
            sound.stop();
            sound.play(); // a restart while it sounds
            session.wait(0.05 + random.bounded(0.1));
            sound.setFileName(i % 2 ? kTone : kViolin); // a switch while it sounds
            sound.play();
            session.wait(0.05 + random.bounded(0.1));
        }
        sound.stop();
        session.wait(0.05);
        const long long mp3End = session.now();

        tune.setFileName(kMidi);
        tune.play();
        session.started(tune);
        session.wait(1.5);
        const long long tuneSteadyTo = session.now();
        tune.stop();
        session.wait(0.05);
        tune.setFileName(kMedia + QStringLiteral("/Geluid/furelise.mid"));
        tune.play();
        session.wait(0.8);
        tune.setFileName(kMidi); // a switch of tune while it plays
        tune.play();
        session.wait(0.8);
        tune.stop();
        session.wait(0.05);
        const long long end = session.now();

        const Capture s = session.finish();
        // The violin is louder than the tone; its own largest step bounds what music may do.
        const double natural = std::max(largestStep(s, steadyFrom, steadyTo), 0.05);
        const double mp3Steps = largestStep(s, steadyTo, mp3End);
        QVERIFY2(mp3Steps < 1.5 * natural, qPrintable(QStringLiteral("%1 vs %2").arg(mp3Steps).arg(natural)));
        const double tuneNatural = largestStep(s, tuneSteadyTo - (long long)kRate, tuneSteadyTo);
        const double tuneSteps = largestStep(s, tuneSteadyTo, end);
        QVERIFY2(tuneSteps < 1.5 * tuneNatural + 0.01,
                 qPrintable(QStringLiteral("%1 vs %2").arg(tuneSteps).arg(tuneNatural)));
    }

    // The one MIDI among the instrument sounds sounds as loud as the MP3s around it; the tune stays
    // under them.
    void midiSoundAsLoudAsMp3()
    {
        Session session(rawPath);
        MediaPlayer& tune = session.player();
        MediaPlayer& sound = session.player();
        tune.setVolume(-200);
        tune.setPlayCount(10);
        const auto playAlone = [&](MediaPlayer& p, const QString& file, double maxSeconds) {
            p.setFileName(file);
            const long long from = session.now();
            p.play();
            session.waitStopped(p, maxSeconds);
            p.stop();
            session.wait(0.1);
            return std::pair(from, session.now());
        };
        const auto claves = playAlone(sound, kClaves, 20);
        const auto woodblock = playAlone(sound, kWoodblock, 10);
        const auto violin = playAlone(sound, kViolin, 10);
        const auto tuneSpan = playAlone(tune, kMidi, 6);
        const Capture s = session.finish();

        const double lClaves = loudness(s, claves.first, claves.second);
        const double lWood = loudness(s, woodblock.first, woodblock.second);
        const double lViolin = loudness(s, violin.first, violin.second);
        const double lTune = loudness(s, tuneSpan.first, tuneSpan.second);
        const QString figures = QStringLiteral("claves %1, woodblock %2, violin %3, tune %4 LUFS")
                                    .arg(lClaves, 0, 'f', 1)
                                    .arg(lWood, 0, 'f', 1)
                                    .arg(lViolin, 0, 'f', 1)
                                    .arg(lTune, 0, 'f', 1);
        qInfo().noquote() << figures;
        QVERIFY2(std::fabs(lClaves - lWood) <= 2 && std::fabs(lClaves - lViolin) <= 2, qPrintable(figures));
        QVERIFY2(peak(s, claves.first, claves.second) < 1.0, qPrintable(figures));
        QVERIFY2(lTune < lViolin - 4, qPrintable(figures));
    }

    // A file that is no sound is refused at its first look, with one line however often it is played,
    // and never reaches the decoder: the player is stopped at once.
    void noSoundRefusedOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("WAV") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(40000, '\x10');
        QTest::newRow("Ogg") << QByteArray("OggS\0\x02\0\0", 8) + QByteArray(40000, '\x7F');
        QTest::newRow("empty") << QByteArray();
    }
    void noSoundRefusedOnce()
    {
        QFETCH(QByteArray, bytes);
        const QString path = writeFile(dir, QStringLiteral("geen.mp3"), bytes);
        QStringList lines;
        caught = &lines;
        Session session(rawPath);
        MediaPlayer& sound = session.player();
        for (int i = 0; i < 5; ++i) {
            sound.stop();
            sound.setFileName(path);
            sound.play();
            QCOMPARE(sound.playState(), int(MediaPlayer::Stopped));
        }
        session.engine->waitUntilIdle();
        caught = nullptr;
        session.finish();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QLatin1String("no MP3")), qPrintable(lines[0]));
    }

    // A storm of clicks, each a new sound: the loader decodes only what is still wanted, and the last
    // click's sound is the one heard, whole, after the storm.
    void clickStormLastHeard()
    {
        Session session(rawPath);
        MediaPlayer& sound = session.player();
        for (int i = 0; i < 300; ++i) {
            sound.stop();
            sound.setFileName(i % 2 ? kTone : kViolin); // the last is the tone
            sound.play();
        }
        const long long lastClick = session.now();
        QVERIFY(session.waitStopped(sound, 5));
        session.wait(0.2);
        const Capture s = session.finish();
        const Capture tone = audio::decodeMp3(kTone);
        const double lasts = heardFor(tone, 0, (long long)tone.size() / 2);
        // The last sound heard (a sound a click began may sound until the next click fades it out).
        long long end = (long long)s.size() / 2 - 1;
        while (end > lastClick && std::fabs(s[size_t(2 * end)]) < 1e-3f && std::fabs(s[size_t(2 * end + 1)]) < 1e-3f)
            --end;
        const long long from = end - (long long)((lasts + 0.002) * kRate);
        QVERIFY2(from >= lastClick, "no whole sound after the storm");
        const double heard = heardFor(s, from, end + 1);
        QVERIFY2(std::fabs(heard - lasts) < 0.005, qPrintable(QStringLiteral("%1 vs %2 s").arg(heard).arg(lasts)));
        // The tone's level, not the louder violin's.
        const double level = peak(s, from, end + 1), own = peak(tone, 0, (long long)tone.size() / 2);
        QVERIFY2(std::fabs(level - own) < 0.05 * own, qPrintable(QStringLiteral("%1 vs %2").arg(level).arg(own)));
    }

    // However many notes a tune strikes at once, no sample of the mix passes full scale; a tune that
    // chooses every instrument there is plays with the first few, said in one line.
    void loudTuneLimited()
    {
        QByteArray track;
        const auto now = [&track](std::initializer_list<int> message) {
            track += '\0'; // at tick 0
            for (int byte : message) track += char(byte);
        };
        for (int ch = 0; ch < 16; ++ch) { // every channel its own instrument, then every key at full force
            now({0xC0 | ch, ch * 8});
            for (int key = 24; key < 108; ++key) now({0x90 | ch, key, 127});
        }
        for (int program = 0; program < 128; ++program) now({0xC0, program}); // every program there is
        track += QByteArray("\x83\x60\xFF\x2F\x00", 5);                       // the end, a second later
        QByteArray file("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk", 18);
        for (int shift : {24, 16, 8, 0}) file += char(track.size() >> shift);
        const QString path = writeFile(dir, QStringLiteral("luid.mid"), file + track);
        QStringList lines;
        caught = &lines;
        Session session(rawPath);
        MediaPlayer& tune = session.player();
        tune.setFileName(path);
        tune.play();
        const long long from = session.started(tune);
        session.wait(1.5);
        caught = nullptr;
        const Capture s = session.finish();
        const double loudest = peak(s, 0, (long long)s.size() / 2);
        QVERIFY2(rms(s, from, from + (long long)kRate) > 0.1, "the tune was not heard");
        QVERIFY2(loudest <= 1.0, qPrintable(QString::number(loudest)));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QLatin1String("more than")), qPrintable(lines[0]));
    }

    // A file whose track ends where its music ends repeats at once, PlayCount times, then stops.
    void repeatsWithoutGap()
    {
        const double beat = 0.4;
        const QString file = writeFile(dir, QStringLiteral("tik.mid"), clickFile(2, beat));
        Session session(rawPath);
        MediaPlayer& tune = session.player();
        tune.setPlayCount(3);
        tune.setFileName(file);
        tune.play();
        QVERIFY(session.waitStopped(tune, 6));
        const long long stoppedAt = session.now();
        // Longer than a beat: a fourth round would have struck again by then.
        session.wait(2 * beat);
        const Capture s = session.finish();

        std::vector<long long> hits = onsets(s);
        QCOMPARE(int(hits.size()), 6);
        // From the first hit: the file's instruments are read before it begins.
        const double playedFor = double(stoppedAt - hits[0]) / kRate;
        for (size_t i = 1; i < hits.size(); ++i) {
            const double gap = double(hits[i] - hits[i - 1]) / kRate;
            QVERIFY2(std::fabs(gap - beat) < 0.02, qPrintable(QStringLiteral("hit %1 after %2 s").arg(i).arg(gap)));
        }
        // Not Stopped before the music ended (a late look at the state only makes this longer; that it
        // stopped at all within 6 s of stream time is waitStopped's check above).
        QVERIFY2(playedFor > 6 * beat - 0.1, qPrintable(QString::number(playedFor)));
    }

    // Many calls from the UI thread while the callback mixes: every state is the one asked for, and at
    // the end one Play gives exactly one sound, neither lost nor doubled.
    void manyCallsWhileMixing()
    {
        const QString tick = writeFile(dir, QStringLiteral("kort.mid"), clickFile(1, 0.2));
        Session session(rawPath);
        MediaPlayer& tune = session.player();
        MediaPlayer& sound = session.player();
        const QStringList files = {kTone, kViolin, tick, kClaves};
        QRandomGenerator random(2026);
        for (int i = 0; i < 4000; ++i) {
            MediaPlayer& p = random.bounded(2) ? tune : sound;
            switch (random.bounded(4)) {
            case 0:
                p.setFileName(files[random.bounded(int(files.size()))]);
                QCOMPARE(p.playState(), int(MediaPlayer::Stopped));
                break;
            case 1:
                p.play();
                QVERIFY(p.playState() == MediaPlayer::Playing || p.playState() == MediaPlayer::Waiting
                        || p.playState() == MediaPlayer::Stopped);
                break;
            case 2:
                p.stop();
                QCOMPARE(p.playState(), int(MediaPlayer::Stopped));
                break;
            default:
                if (random.bounded(8) == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(3000)));
                break;
            }
        }
        // A player still playing must end by itself: a Play lost in the callback would leave it
        // "playing" in silence for ever.
        QVERIFY(session.waitStopped(tune, 12));
        QVERIFY(session.waitStopped(sound, 12));
        tune.stop();
        sound.stop();
        session.wait(0.1);
        const long long quietFrom = session.now();
        session.wait(0.2);
        sound.setFileName(kTone);
        sound.setPlayCount(1);
        const long long start = session.now();
        sound.play();
        QVERIFY(session.waitStopped(sound, 3));
        const long long end = session.now();
        session.wait(0.2);
        const Capture s = session.finish();

        QVERIFY2(rms(s, quietFrom, start) < 1e-5, qPrintable(QString::number(rms(s, quietFrom, start))));
        // The energy of what was heard against the file's own: a doubled sound has twice as much or
        // more, a lost one none, whatever the window around it.
        const std::vector<float> tone = audio::decodeMp3(kTone);
        const auto energy = [](const Capture& c, long long from, long long to) {
            return rms(c, from, to) * rms(c, from, to)
                   * double(std::min<long long>(to, (long long)c.size() / 2) - from);
        };
        const double once = energy(tone, 0, (long long)tone.size() / 2);
        const double heard = energy(s, start, end + (long long)(0.2 * kRate));
        QVERIFY2(std::fabs(heard / once - 1) < 0.1, qPrintable(QStringLiteral("%1 vs %2").arg(heard).arg(once)));
        // Heard for as long as the file lasts: neither cut short nor started twice.
        const double lasts = heardFor(tone, 0, (long long)tone.size() / 2);
        const double heardSeconds = heardFor(s, start, end + (long long)(0.2 * kRate));
        QVERIFY2(std::fabs(heardSeconds - lasts) < 0.01,
                 qPrintable(QStringLiteral("%1 vs %2").arg(heardSeconds).arg(lasts)));
    }

    // Broken files: each fault is one line in the audio log; what could be read still plays.
    void brokenFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("keepBytes");   // -1: garbage instead of the file
        QTest::addColumn<QByteArray>("made"); // written here instead of the file
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("sounds");
        QTest::newRow("mp3 cut in half") << kViolin << int(readAll(kViolin).size() / 2) << QByteArray() << "cut short"
                                         << true;
        QTest::newRow("midi cut in half")
            << kClaves << int(readAll(kClaves).size() / 2) << QByteArray() << "cut short" << true;
        QTest::newRow("garbage mp3") << kViolin << -1 << QByteArray() << "unreadable" << false;
        QTest::newRow("midi header only") << kMidi << 20 << QByteArray() << "unreadable" << false;
        // A start tune damaged into a 13.5-hour delta once crashed the callback 3.25 s in.
        QTest::newRow("midi of 13.5 hours")
            << kMidi << 0
            << QByteArray(
                   "MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x0F\0\x99\x4B\x7F\xFF\xFF\xFF\x7F\x89\x4B\0\0\xFF\x2F\0",
                   37)
            << "too long" << false;
        // Over two minutes: only the first is decoded, and plays.
        QTest::newRow("mp3 of 2 minutes") << kTone << 0 << readAll(kTone).repeated(300) << "longer than 60 s" << true;
        QTest::newRow("missing") << QStringLiteral("nergens.mp3") << 0 << QByteArray() << "not found" << false;
    }
    void brokenFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, keepBytes);
        QFETCH(QByteArray, made);
        QFETCH(QString, line);
        QFETCH(bool, sounds);
        QString path = dir.filePath(QStringLiteral("missing.mp3"));
        if (keepBytes > 0)
            path = writeFile(dir, QStringLiteral("half.") + file.section(QLatin1Char('.'), -1),
                             readAll(file).left(keepBytes));
        if (!made.isEmpty())
            path = writeFile(dir, QStringLiteral("gemaakt.") + file.section(QLatin1Char('.'), -1), made);
        if (keepBytes < 0) {
            QByteArray noise(40000, 0);
            QRandomGenerator random(7);
            for (char& c : noise) c = char(random.bounded(256));
            path = writeFile(dir, QStringLiteral("ruis.mp3"), noise);
        }
        QStringList lines;
        caught = &lines;
        Session session(rawPath);
        MediaPlayer& sound = session.player();
        sound.setFileName(path);
        const long long start = session.now();
        sound.play();
        session.waitStopped(sound, 8); // a cut file ends early, by itself
        sound.stop();
        session.wait(0.1);
        caught = nullptr;
        const Capture s = session.finish();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(line), qPrintable(lines[0]));
        QCOMPARE(rms(s, start, (long long)s.size() / 2) > 0.005, sounds);
        if (sounds) { // what was cut off ends in silence, not a click
            long long last = (long long)s.size() / 2 - 1;
            while (last > start && std::fabs(s[size_t(2 * last)]) < 1e-4) --last;
            const double atEnd = largestStep(s, last - 220, last + 2);
            const double natural = largestStep(s, start, last - 220);
            QVERIFY2(atEnd < natural, qPrintable(QStringLiteral("%1 vs %2").arg(atEnd).arg(natural)));
        }
    }

    // A stopped tune leaves nothing in the synthesizer's effects: a restart, after the tune played and
    // stopped and after the tune ran out by itself, begins exactly like the first start.
    void restartLikeFirstStart()
    {
        // One low tuba note of half a second: next to nothing above 2 kHz of its own.
        const QString tick = writeFile(dir, QStringLiteral("tuba.mid"),
                                       QByteArray("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x0F"
                                                  "\0\xC0\x3A\0\x90\x24\x50\x60\x80\x24\0\0\xFF\x2F\0",
                                                  37));
        Session session(rawPath);
        MediaPlayer& tune = session.player();
        const auto startAndWait = [&](const QString& file, double seconds) {
            tune.setFileName(file);
            const long long at = session.now();
            tune.play();
            session.started(tune);
            session.wait(seconds);
            return at;
        };
        const long long firstPlay = startAndWait(tick, 1.5); // ends by itself after 0.6 s
        startAndWait(kMidi, 1.5);
        tune.stop();
        session.wait(1.0);
        const long long againPlay = startAndWait(tick, 1.0);
        const Capture s = session.finish();
        // Each start is timed from its first sound: the file's instruments are read before it begins,
        // and a frozen reverb would be the first sound of the restart.
        const auto firstSound = [&s](long long from) {
            for (long long i = std::max(0LL, from); i < (long long)s.size() / 2; ++i)
                if (std::fabs(s[size_t(2 * i)]) > 1e-5f || std::fabs(s[size_t(2 * i + 1)]) > 1e-5f) return i;
            return from;
        };
        const long long first = firstSound(firstPlay), again = firstSound(againPlay);
        const long long span = (long long)(0.3 * kRate);
        const double clean = highLevel(s, first, first + span), restart = highLevel(s, again, again + span);
        qInfo().noquote() << QStringLiteral("above 2 kHz, first 300 ms: first start %1, restart %2 dBFS")
                                 .arg(clean, 0, 'f', 1)
                                 .arg(restart, 0, 'f', 1);
        QVERIFY2(restart < clean + 1, qPrintable(QStringLiteral("%1 vs %2 dBFS").arg(restart).arg(clean)));
        // Between the two, only silence: the stopped march's reverb must not ring on at the restart.
        const double before = highLevel(s, again - 4410, again);
        QVERIFY2(before < -90, qPrintable(QString::number(before)));
    }

    // The audio thread never reads the soundfont: a tune's start, a switch of tune and the claves read
    // their instruments beforehand, elsewhere. A stopped tune keeps its samples while its player keeps
    // the file, so switching it on again reads nothing; and each start is heard.
    void instrumentsReadBeforePlaying()
    {
        Session session(rawPath);
        MediaPlayer& tune = session.player();
        MediaPlayer& sound = session.player();
        const auto before = session.engine->soundfontReads();
        struct Step {
            const char* what;
            MediaPlayer* player;
            QString file; // empty: Play again what was stopped
            bool reads = true;
            long long at = 0;
            long long readsElsewhere = 0;
        };
        std::vector<Step> steps{{"tune start", &tune, kMidi},
                                {"tune switch", &tune, kMedia + QStringLiteral("/Geluid/duits.mid")},
                                {"claves start", &sound, kClaves},
                                {"tune again after a stop", &tune, {}, false}};
        for (Step& step : steps) {
            const long long reads = session.engine->soundfontReads().elsewhere;
            if (step.file.isEmpty()) {
                step.player->stop();
                session.wait(0.5);
            } else {
                step.player->setFileName(step.file);
            }
            step.player->play();
            step.at = session.started(*step.player);
            session.wait(1.0);
            step.readsElsewhere = session.engine->soundfontReads().elsewhere - reads;
        }
        const auto after = session.engine->soundfontReads();
        const Capture s = session.finish();
        QCOMPARE(after.audioThread, before.audioThread);
        for (const Step& step : steps) {
            QVERIFY2((step.readsElsewhere > 0) == step.reads, step.what);
            const double level = rms(s, step.at + 4410, step.at + (long long)kRate);
            QVERIFY2(level > 0.005, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.what)).arg(level)));
        }
    }

    // A stop fades out over 8 ms: long enough that no click is heard, short enough to feel instant.
    // Measured on a steady 440 Hz tone from where its peaks fall below 80 % to the last sound.
    void fadeOutAfterStop()
    {
        Session session(rawPath);
        MediaPlayer& sound = session.player();
        sound.setFileName(kTone);
        sound.setPlayCount(20);
        const long long start = session.now();
        sound.play();
        session.wait(0.3);
        sound.stop();
        session.wait(0.2);
        const Capture s = session.finish();
        const long long steadyFrom = start + 4410, total = (long long)s.size() / 2;
        const double steady = peak(s, steadyFrom, steadyFrom + 4410);
        QVERIFY2(steady > 0.1, qPrintable(QString::number(steady)));
        long long falling = steadyFrom;
        while (falling + 100 < total && peak(s, falling, falling + 100) >= 0.8 * steady) falling += 5;
        long long last = total - 1;
        while (last > falling && std::fabs(s[size_t(2 * last)]) < 1e-6 && std::fabs(s[size_t(2 * last + 1)]) < 1e-6)
            --last;
        // A linear 8 ms fade takes 6.4 ms from 80 % to silence; the window finding 80 % adds up to 1.1 ms.
        const double ms = double(last - falling) / kRate * 1000;
        qInfo().noquote() << QStringLiteral("fade from 80 % to silence: %1 ms").arg(ms, 0, 'f', 2);
        QVERIFY2(ms > 5.5 && ms < 8.5, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }

    // A device that stops asking for sound (the disk driver writing into a pipe nobody reads): 500 new
    // sounds later the UI still answers, memory has not grown by their buffers, the fault is one line,
    // and the engine still ends at once.
    void stalledDevice()
    {
        if (qEnvironmentVariableIsSet("MUSIVERO_AUDIO_STALL")) {
            playIntoStalledDevice();
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MUSIVERO_AUDIO_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("MUSIVERO_AUDIO_STALL"), QStringLiteral("1"));
        // Under AddressSanitizer freed memory waits in a quarantine of 256 MB before it is used again,
        // which would hide whether the buffers were freed at all.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=4"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("stalledDevice")});
        QVERIFY(child.waitForFinished(300000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out + err));
        QCOMPARE((out + err).count(QLatin1String("stopped asking for sound")), 1);
    }

    // A device that never opens (the disk driver opening a named pipe nobody reads): one line, the
    // players keep their states and timing in silence, and the engine ends without waiting on it.
    void deviceThatNeverOpens()
    {
        if (qEnvironmentVariableIsSet("MUSIVERO_AUDIO_NEVER_OPENS")) {
            playWithoutOpenDevice();
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MUSIVERO_AUDIO_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("MUSIVERO_AUDIO_NEVER_OPENS"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("deviceThatNeverOpens")});
        // A hang would be the fault: the child is ended by the timeout, and the test fails.
        const bool ended = child.waitForFinished(60000);
        if (!ended) child.kill();
        QVERIFY(ended);
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out + err));
        QCOMPARE((out + err).count(QLatin1String("did not open")), 1);
    }

    // A soundfont that is no soundfont: one line, MIDI stays silent, the player's states go on.
    void unreadableSoundfont()
    {
        const QString font = writeFile(dir, QStringLiteral("kapot.sf2"), QByteArray(5000, 'x'));
        QStringList lines;
        caught = &lines;
        Session session(rawPath, font);
        MediaPlayer& tune = session.player();
        tune.setFileName(kMidi);
        tune.play();
        QVERIFY(session.waitStopped(tune, 2));
        caught = nullptr;
        const Capture s = session.finish();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QLatin1String("soundfont")), qPrintable(lines[0]));
        QCOMPARE(rms(s, 0, (long long)s.size() / 2), 0.0);
    }

    // With no sound device, stderr holds nothing from the sound libraries: our one line is in the log.
    void quietWithoutDevice()
    {
        if (qEnvironmentVariableIsSet("MUSIVERO_AUDIO_CHILD")) {
            audio::AudioEngine engine;
            engine.waitUntilReady();
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("SDL_AUDIODRIVER"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        env.insert(QStringLiteral("MUSIVERO_AUDIO_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("quietWithoutDevice")});
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(err.trimmed().isEmpty(), qPrintable(err));
        QVERIFY2(out.count(QLatin1String("QWARN")) <= 1, qPrintable(out));
    }

private:
    void playWithoutOpenDevice()
    {
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("nobody.raw")));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0); // nobody opens it to read: opening it to write blocks
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", fifo);
        auto engine = std::make_unique<audio::AudioEngine>(2);
        engine->waitUntilReady();
        QCOMPARE(QByteArray(engine->driverName()), QByteArray("none"));
        auto sound = engine->createPlayer();
        sound->setFileName(kTone);
        sound->setPlayCount(2);
        const long long from = engine->framesMixed();
        sound->play();
        QTRY_COMPARE_WITH_TIMEOUT(sound->playState(), int(MediaPlayer::Playing), 5000);
        // Playing for the file's length of the silent clock's time, then stopped by itself.
        QTRY_COMPARE_WITH_TIMEOUT(sound->playState(), int(MediaPlayer::Stopped), 10000);
        const double played = double(engine->framesMixed() - from) / kRate;
        const Capture tone = audio::decodeMp3(kTone);
        QVERIFY2(played > 2 * double(tone.size() / 2) / kRate, qPrintable(QString::number(played)));
        sound.reset();
        engine.reset();
    }

    void playIntoStalledDevice()
    {
        std::signal(SIGPIPE, SIG_IGN);
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("stalled.raw")));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK); // held open, never read
        QVERIFY(reader >= 0);
        // Closed whatever happens: the disk driver's blocked write would otherwise hold up the exit.
        const std::unique_ptr<const int, void (*)(const int*)> closeReader(&reader,
                                                                           [](const int* fd) { ::close(*fd); });
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", fifo);
        auto engine = std::make_unique<audio::AudioEngine>(2);
        engine->waitUntilReady();
        auto tune = engine->createPlayer();
        auto sound = engine->createPlayer();
        // The pipe fills within a few buffers; then the device asks for nothing more.
        long long seen = -1;
        for (int i = 0; i < 200 && engine->framesMixed() != seen; ++i) {
            seen = engine->framesMixed();
            QTest::qWait(300);
        }
        QCOMPARE(engine->framesMixed(), seen);
        const double before = memory::residentMb();
        for (int i = 0; i < 500; ++i) {
            sound->setFileName(i % 5 ? kTone : kViolin); // 100 violins: 250 MB if each were kept
            sound->play();
            if (i % 10 == 0) {
                tune->setFileName(i % 20 ? kMidi : kClaves);
                tune->play();
            }
            tune->setVolume(-100 * (i % 3));
            if (i % 100 == 0) QTest::qWait(600); // lets the stall be seen
        }
        const double grown = memory::residentMb() - before;
        qInfo().noquote()
            << QStringLiteral("500 plays into a stalled device: %1 MB more resident").arg(grown, 0, 'f', 1);
        QVERIFY2(grown < 60, qPrintable(QStringLiteral("%1 MB more").arg(grown)));
        // Nothing can be heard, so nothing plays: a screen waiting for its sound to end goes on.
        QTRY_COMPARE_WITH_TIMEOUT(sound->playState(), int(MediaPlayer::Stopped), 5000);
        QCOMPARE(tune->playState(), int(MediaPlayer::Stopped));
        tune.reset();
        sound.reset();
        engine.reset();
    }

    QTemporaryDir dir;
    QString rawPath;
};

QTEST_GUILESS_MAIN(TestAudio)
#include "test_audio.moc"
