// SPDX-License-Identifier: GPL-3.0-or-later
// Device buffers around the moments a tune or sound begins: the engine's start with its tune, a switch
// to another tune, and the claves starting beside a tune. SDL's disk driver (into /dev/null) waits a
// buffer's length after each buffer like a device, so a callback that takes long shows as a long period.
// With --cold the soundfont is dropped from the page cache first, as on a PC that has not read it yet.
// Prints a table; asserts nothing. Run: build/bench/bench_audio [--cold] [rounds]
// With --clicks: the UI thread's cost of a MUZIEK click, a storm of clicks, and UIT/AAN in the stream.

#include "audio/AudioEngine.h"
#include "audio/MediaPlayer.h"
#include "support/ProcessMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const QString kMedia = QStringLiteral(MUSIVERO_SOURCE_DIR "/media");
constexpr double kNominalMs = 1024 * 1000.0 / 44100;

long long nanosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void dropSoundfontFromCache()
{
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
        const int fd = ::open(path, O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void waitAudio(const audio::AudioEngine& engine, double seconds)
{
    const long long target = engine.framesMixed() + (long long)(seconds * 44100);
    QElapsedTimer t;
    t.start();
    while (engine.framesMixed() < target && t.elapsed() < 20000) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

struct Figures {
    double longestPeriod = 0, longestCallback = 0, mostCpu = 0;
    int late = 0, buffers = 0; // periods over 1.5 x nominal
    long long audioReads = 0, otherReads = 0;
};

// The buffers that began from `from` (ns) on, for `seconds`.
Figures measure(const audio::AudioEngine& engine, long long from, double seconds, audio::AudioEngine::FontReads before)
{
    Figures f;
    const auto buffers = engine.recentBuffers();
    const long long to = from + (long long)(seconds * 1e9);
    for (size_t i = 0; i < buffers.size(); ++i) {
        const auto& b = buffers[i];
        if (b.beganNs < from || b.beganNs > to) continue;
        ++f.buffers;
        f.longestCallback = std::max(f.longestCallback, double(b.tookNs) / 1e6);
        f.mostCpu = std::max(f.mostCpu, double(b.cpuNs) / 1e6);
        if (i > 0 && buffers[i - 1].beganNs >= from - 100'000'000) {
            const double period = double(b.beganNs - buffers[i - 1].beganNs) / 1e6;
            f.longestPeriod = std::max(f.longestPeriod, period);
            if (period > 1.5 * kNominalMs) ++f.late;
        }
    }
    const auto after = engine.soundfontReads();
    f.audioReads = after.audioThread - before.audioThread;
    f.otherReads = after.elsewhere - before.elsewhere;
    return f;
}

void print(const char* what, const std::vector<Figures>& runs)
{
    for (size_t i = 0; i < runs.size(); ++i) {
        const Figures& f = runs[i];
        std::printf("%-22s %2zu %9.1f %9.1f %9.1f %5d/%-4d %7lld %7lld\n", i == 0 ? what : "", i + 1, f.longestPeriod,
                    f.longestCallback, f.mostCpu, f.late, f.buffers, f.audioReads, f.otherReads);
    }
}

long long threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (long long)t.tv_sec * 1'000'000'000 + t.tv_nsec;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What a MUZIEK click costs the UI thread, how soon a storm of clicks is over, and how soon AAN is
// heard. The disk driver writes into a file at a device's pace, so the stream's frames are its time.
int clicks()
{
    const QString raw = QDir::temp().filePath(QStringLiteral("bench_audio_clicks.raw"));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
    QStringList sounds;
    for (const char* folder : {"/Geluid2"})
        for (const QString& f : QDir(kMedia + QLatin1String(folder)).entryList({QStringLiteral("*.mp3")}))
            sounds << kMedia + QLatin1String(folder) + u'/' + f;
    audio::AudioEngine engine;
    engine.waitUntilReady();
    auto tune = engine.createPlayer();
    auto sound = engine.createPlayer();

    // One click as the picture page makes it: Stop, the file, Play.
    const auto click = [&](const QString& file) {
        sound->stop();
        sound->setFileName(file);
        sound->play();
    };
    std::vector<double> cpu, wall;
    for (int i = 0; i < 2 * int(sounds.size()); ++i) {
        const long long c0 = threadCpuNs(), w0 = nanosecondsNow();
        click(sounds[i % sounds.size()]);
        cpu.push_back(double(threadCpuNs() - c0) / 1e6);
        wall.push_back(double(nanosecondsNow() - w0) / 1e6);
        waitAudio(engine, 0.3);
    }
    std::printf("MUZIEK click, UI thread (%zu clicks over %lld sounds): CPU median %.3f ms, max %.3f ms; "
                "wall median %.3f ms, max %.3f ms\n",
                cpu.size(), (long long)sounds.size(), median(cpu), *std::max_element(cpu.begin(), cpu.end()),
                median(wall), *std::max_element(wall.begin(), wall.end()));

    // 300 clicks 10 ms apart; over when the last click's sound plays.
    for (int round = 0; round < 3; ++round) {
        const long long c0 = threadCpuNs();
        for (int i = 0; i < 300; ++i) {
            click(sounds[(i * 7 + round) % sounds.size()]);
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        const long long last = nanosecondsNow();
        while (sound->playState() != audio::MediaPlayer::Playing && nanosecondsNow() - last < 20'000'000'000LL)
            QThread::usleep(200);
        const double over = double(nanosecondsNow() - last) / 1e6;
        std::printf("storm of 300 clicks 10 ms apart: UI CPU %.0f ms in all; the last click's sound plays %.1f ms "
                    "after it\n",
                    double(threadCpuNs() - c0) / 1e6, over);
        waitAudio(engine, 1.0);
    }
    sound->stop();

    // UIT and AAN on a playing tune, timed in the stream: from the click's frame to the first (last)
    // sound of the tune.
    tune->setFileName(kMedia + QStringLiteral("/Geluid/radetsky.mid"));
    tune->play();
    waitAudio(engine, 2.0);
    std::vector<std::pair<long long, long long>> offOn; // frames of UIT, AAN
    for (int i = 0; i < 5; ++i) {
        const long long off = engine.framesMixed();
        tune->stop();
        waitAudio(engine, 1.0);
        const long long on = engine.framesMixed();
        tune->play();
        waitAudio(engine, 1.5);
        offOn.emplace_back(off, on);
    }
    tune->stop();
    waitAudio(engine, 0.3);
    tune.reset();
    sound.reset();
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    const auto* s = reinterpret_cast<const float*>(bytes.constData());
    const long long frames = bytes.size() / 8;
    // The file begins with the device's first buffer; the engine's frame count with the same one.
    const auto loud = [&](long long i) { return std::fabs(s[2 * i]) > 1e-4f || std::fabs(s[2 * i + 1]) > 1e-4f; };
    for (const auto& [off, on] : offOn) {
        long long quiet = off;
        for (long long i = off; i < on && i < frames; ++i)
            if (loud(i)) quiet = i + 1;
        long long heard = on;
        while (heard < frames && !loud(heard)) ++heard;
        std::printf("UIT -> silence %.1f ms; AAN -> first tune sample %.1f ms (plus the device's own buffer)\n",
                    double(quiet - off) / 44.1, double(heard - on) / 44.1);
    }
    QFile::remove(raw);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool cold = false;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--clicks") == 0) return clicks();
        if (qstrcmp(argv[i], "--cold") == 0) cold = true;
        else rounds = std::max(1, atoi(argv[i]));
    }
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", "/dev/null");
    const QString march = kMedia + QStringLiteral("/Geluid/radetsky.mid");
    const QString dance = kMedia + QStringLiteral("/Geluid/duits.mid");
    const QString claves = kMedia + QStringLiteral("/Geluid2/claves.mid");

    std::vector<Figures> startUp, tuneSwitch, clavesStart;
    std::vector<std::pair<double, double>> resident; // playing, after both stopped
    for (int round = 0; round < rounds; ++round) {
        if (cold) dropSoundfontFromCache();
        const long long begun = nanosecondsNow();
        audio::AudioEngine engine;
        const auto reads0 = engine.soundfontReads();
        auto tune = engine.createPlayer();
        auto sound = engine.createPlayer();
        // As the program does: the tune is asked for at once, before the soundfont is ready.
        tune->setFileName(march);
        tune->play();
        waitAudio(engine, 3.0);
        startUp.push_back(measure(engine, begun, 3.0, reads0));

        // A tune or sound beginning on the running engine: the buffers of the next two seconds.
        auto begin = [&](audio::MediaPlayer& player, const QString& file) {
            if (cold) dropSoundfontFromCache();
            const auto reads = engine.soundfontReads();
            const long long asked = nanosecondsNow();
            player.setFileName(file);
            player.play();
            waitAudio(engine, 2.0);
            return measure(engine, asked, 2.0, reads);
        };
        tuneSwitch.push_back(begin(*tune, dance));
        clavesStart.push_back(begin(*sound, claves));

        const double playing = memory::residentMb();
        tune->stop();
        sound->stop();
        waitAudio(engine, 1.0);
        resident.emplace_back(playing, memory::residentMb());
    }
    std::printf("device buffer %.1f ms; periods over 1.5 x count as late; %s page cache\n", kNominalMs,
                cold ? "cold" : "warm");
    std::printf("%-22s %2s %9s %9s %9s %10s %7s %7s\n", "moment", "#", "period", "callback", "its CPU", "late/all",
                "reads", "reads");
    std::printf("%-22s %2s %9s %9s %9s %10s %7s %7s\n", "", "", "max ms", "max ms", "max ms", "", "audio", "other");
    print("start-up with the tune", startUp);
    print("tune switch", tuneSwitch);
    print("claves start", clavesStart);
    for (size_t i = 0; i < resident.size(); ++i)
        std::printf("RSS, German dance and claves: %.1f MB; 1 s after both stopped: %.1f MB\n", resident[i].first,
                    resident[i].second);
    return 0;
}
