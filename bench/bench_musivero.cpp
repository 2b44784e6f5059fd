// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, hand-off and sound latency, and memory, measured on the real program (offscreen unless a
// display is given) with the real sound engine. Prints a table; asserts nothing.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "Paint.h"
#include "audio/AudioEngine.h"
#include "audio/MediaPlayer.h"
#include "support/ProcessMemory.h"
#include "ui/Runtime.h"
#include "ui/Screen.h"
#include "screens/frame/frmIntro.h"
#include "screens/frame/frmStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Started first thing in main, so figures read from it include the set-up of Qt and of the sound
// engine.
QElapsedTimer clock0;

// One printed row: a label the struct does not own, so its text must outlive the row, and the
// samples in milliseconds.
struct Stat {
    const char* what;
    std::vector<double> ms;
};

// Sorts a copy and picks samples by rank, without interpolating, so it needs at least one sample.
// With 15 samples the median is index 7 (0.5 x 15 = 7.5, cut down) and p95 is index 14, the
// slowest. A single sample fills all three columns.
void print(const Stat& s)
{
    std::vector<double> v = s.ms;
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    std::printf("%-46s %8.2f %8.2f %8.2f   (n=%zu)\n", s.what, at(0.0), at(0.5), at(0.95), v.size());
}

// Clicks `control` on the visible screen and times until `target` has painted.
double handOff(bench::PaintWatch& watch, const char* control, const char* target)
{
    const double ms = bench::clickUntilPainted(watch, control, target);
    // Screens closed with deleteLater() would otherwise linger, as processEvents() outside a
    // running event loop does not destroy them. This comes after the time is taken, so their
    // destruction is not part of the figure.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    clock0.start();
    // Has to precede QApplication, which picks its platform plugin while being constructed. A
    // display or a platform chosen by the caller wins.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QDir::setCurrent(QStringLiteral(MUSIVERO_BUILD_DIR));
    // Declared before the runtime, whose player factory holds a reference to it: locals are
    // destroyed in reverse order, so the engine goes last.
    audio::AudioEngine engine;
    ui::Runtime runtime;
    runtime.setProgramFolder(QStringLiteral(MUSIVERO_BUILD_DIR));
    runtime.setPlayerFactory([&engine] { return engine.createPlayer(); });
    runtime.setMessageBoxResponder([](const QString&, int buttons, const QString&) { return buttons == 4 ? 7 : 1; });
    runtime.setQuitHandler([] {});
    bench::PaintWatch watch;
    // Installed on the application, the filter sees the events of every widget, including screens
    // not created yet.
    application.installEventFilter(&watch);

    std::printf("%-46s %8s %8s %8s\n", "figure (ms unless said)", "min", "median", "p95");
    // The name must be set before the program starts, or the first paint would pass unnoticed.
    watch.name = QStringLiteral("frmIntro");
    app::startProgram();
    // Copying a QElapsedTimer keeps its starting point, so the splash is timed from the top of
    // main, and the 5 s limit counts from there too.
    QElapsedTimer sinceMain = clock0;
    print({"start to first splash paint (in process)", {bench::untilPainted(watch, sinceMain)}});
    engine.waitUntilReady();
    std::printf("%-46s %8.2f\n", "soundfont loaded after (ms)", double(clock0.nsecsElapsed()) / 1e6);
    // Fires the splash's timer by hand instead of waiting out its interval.
    QMetaObject::invokeMethod(ui::Default<frmIntro>().timer(frmIntro::Timer1), "timeout");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The time is dropped: this step only brings up the main menu, where the measurements below
    // begin.
    handOff(watch, "cmdEinde", "frmStart");
    std::printf("%-46s %8ld\n", "RSS with the main menu up (KiB)", memory::statusKiB());
    {
        // The main menu left alone for 20 s while its tune plays: what a classroom PC pays for it.
        rusage before{}, after{};
        // RUSAGE_SELF covers all threads of the process, so the audio work is counted with the
        // UI's.
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer t;
        t.start();
        QEventLoop idle;
        QTimer::singleShot(20000, &idle, &QEventLoop::quit);
        // A running event loop sleeps between events, so the waiting itself adds next to no CPU
        // time.
        idle.exec();
        getrusage(RUSAGE_SELF, &after);
        const auto seconds = [](const rusage& r) {
            return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
                   + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
        };
        // User plus system time over wall time: 1 s of CPU in 20 s prints as 5. Several busy
        // threads together can exceed 100.
        std::printf("%-46s %8.2f\n", "CPU, main menu + tune, 20 s (% of a core)",
                    100.0 * (seconds(after) - seconds(before)) / (double(t.elapsed()) / 1000.0));
        std::printf("%-46s %8ld\n", "RSS, main menu + tune after 20 s (KiB)", memory::statusKiB());
    }

    const int rounds = 15;
    struct Trip {
        const char* what;
        std::vector<std::pair<const char*, const char*>> steps; // control, screen it shows
    };
    // Each trip starts and ends on frmStart, which lets it be repeated and lets the next one
    // follow.
    const std::vector<Trip> trips = {
        // clang-format off
        {"main menu -> information", {{"cmdInfo", "frmInfo"}, {"cmdEinde", "frmStart"}}},
        {"information -> goals -> back", {{"cmdInfo", "frmInfo"}, {"Command1", "frmInfo2"}, {"cmdEinde", "frmInfo"}, {"cmdEinde", "frmStart"}}},
        {"main menu -> agreement", {{"cmdDolmix", "frmGebruik"}, {"cmdSluit", "frmStart"}}},
        {"main menu -> family chooser", {{"Command1", "frmMusivero5"}, {"cmdEinde", "frmStart"}}},
        {"chooser -> brass road -> largest gallery", {{"Command1", "frmMusivero5"}, {"cmdTrappen", "frmMusivero6b"},
            {"cmdEinde", "frmMusivero6b2"}, {"cmdEinde", "frmMusivero6b3"}, {"cmdEinde", "frmMusivero10b"},
            {"pic19", "frmMusivero8b"}, {"cmdEinde", "frmMusivero9b"}, {"cmdEinde", "frmMusivero10b"},
            {"cmdEinde", "frmMusivero5"}, {"cmdEinde", "frmStart"}}},
        // clang-format on
    };
    for (const Trip& trip : trips) {
        std::vector<Stat> tripStats;
        for (const auto& [control, target] : trip.steps) {
            // Static, because the rows keep bare pointers into these strings; it grows over all
            // trips.
            static std::vector<QByteArray> names;
            names.push_back(QByteArray("  ") + control + " -> " + target);
            tripStats.push_back({names.back().constData(), {}});
        }
        // Whole trips are repeated, not single steps, since a step's control is on the screen the
        // step before it opened. A missing control is recorded as -1 and so shows up in the min
        // column.
        for (int r = 0; r < rounds; ++r)
            for (size_t i = 0; i < trip.steps.size(); ++i)
                tripStats[i].ms.push_back(handOff(watch, trip.steps[i].first, trip.steps[i].second));
        std::printf("%s\n", trip.what);
        for (const Stat& s : tripStats) print(s);
    }

    // Click to first mixed buffer of an MP3 on the instrument player.
    Stat sound{"MP3 play() to next mixed buffer", {}};
    audio::MediaPlayer& p2 = app::MediaPlayer2();
    p2.setFileName(QStringLiteral(MUSIVERO_BUILD_DIR) + QStringLiteral("\\Geluid2\\viool.mp3"));
    for (int r = 0; r < 30; ++r) {
        p2.stop();
        // Read after stop() and just before play(), so buffers mixed earlier do not end the wait.
        const long long before = engine.framesMixed();
        QElapsedTimer t;
        t.start();
        p2.play();
        // Spins without sleeping, as a sleep would blur a figure this small; gives up after 1 s.
        while (engine.framesMixed() == before && t.elapsed() < 1000) {}
        sound.ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    print(sound);
    Stat decode{"MP3 file name set (decode whole file)", {}};
    for (int r = 0; r < 10; ++r) {
        QElapsedTimer t;
        t.start();
        p2.setFileName(QStringLiteral(MUSIVERO_BUILD_DIR) + QStringLiteral("\\Geluid2\\orgel.mp3"));
        decode.ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    print(decode);
    p2.stop();

    // A long random walk: memory must stay flat.
    QRandomGenerator random(2026);
    // Taken after the trips and sounds above, so what they loaded is already in the baseline.
    const long before = memory::statusKiB();
    std::printf("%-46s %8ld (anonymous %ld KiB)\n", "RSS before the walk (KiB)", before, memory::statusKiB("RssAnon:"));
    for (int click = 0; click < 2000; ++click) {
        ui::Screen* s = bench::shownScreen();
        if (!s) break;
        // Gathered anew for each click, since the click before may have replaced the screen and
        // destroyed its widgets.
        std::vector<QWidget*> targets;
        for (QWidget* w : s->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->objectName().isEmpty()) continue;
            if (w->objectName() == u"cmdEinde" && s->objectName() == u"frmStart") continue; // stay in the program
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<ui::ImageBox*>(w)) targets.push_back(w);
        }
        if (targets.empty()) break;
        // The generator's fixed seed repeats the same series of draws in each run. bounded()
        // excludes its upper limit, so the index stays in range.
        QWidget* w = targets[size_t(random.bounded(int(targets.size())))];
        // Only buttons and image boxes were gathered, so whatever is not a button can be cast to
        // ImageBox unchecked.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
        else Q_EMIT static_cast<ui::ImageBox*>(w)->clicked();
        QCoreApplication::processEvents();
        // Without this, closed screens would pile up and count as growth.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ui::Screen* last = bench::shownScreen();
    std::printf("%-46s %8ld -> %ld (%zu screens alive, on %s; anonymous %ld KiB)\n",
                "RSS before -> after 2,000 random clicks (KiB)", before, memory::statusKiB(),
                runtime.liveScreens().size(), last ? qPrintable(last->objectName()) : "-",
                memory::statusKiB("RssAnon:"));
    // The walk ends wherever it ends, often with a larger tune than the main menu's loaded (the German
    // dance needs 20 MB of string samples, the march 15): compare with the same tune playing.
    app::MediaPlayer1().setFileName(QStringLiteral(MUSIVERO_BUILD_DIR) + QStringLiteral("\\Geluid\\radetsky.mid"));
    app::MediaPlayer1().play();
    {
        // Keeps events running for 3 s while the tune gets going, before memory is read again.
        QEventLoop settle;
        QTimer::singleShot(3000, &settle, &QEventLoop::quit);
        settle.exec();
    }
    const long after = memory::statusKiB();
    // The ratio is against the figure before the walk: 200,000 KiB growing to 210,000 prints 1.05
    // x.
    std::printf("%-46s %8ld -> %ld (%.2f x; anonymous %ld KiB)\n", "  the same, with the main menu's tune (KiB)",
                before, after, double(after) / double(before), memory::statusKiB("RssAnon:"));
    return 0;
}
