// SPDX-License-Identifier: GPL-3.0-or-later
// Device buffers around the moments a tune or sound begins: the engine's start with its tune, a switch
// to another tune, and the claves starting beside a tune. SDL's disk driver (into /dev/null) waits a
// buffer's length after each buffer like a device, so a callback that takes long shows as a long period.
// With --cold the soundfont is dropped from the page cache first, as on a PC that has not read it yet.
// Prints a table; asserts nothing. Run: build/bench/bench_audio [--cold] [rounds]

#include "audio/AudioEngine.h"
#include "audio/MediaPlayer.h"
#include "support/ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <chrono>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool cold = false;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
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
