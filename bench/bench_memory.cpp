// SPDX-License-Identifier: GPL-3.0-or-later
// What the program holds in memory on each screen with its tune playing, and whether it grows over a
// long lesson. The program is set up as main() sets it up (same style, the sound engine from its
// module, the same screens) and walked by clicking its real buttons; each figure is read from
// /proc/self/smaps_rollup once the screen has settled. Prints tables; asserts nothing.
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null xvfb-run -a -s "-screen 0 1024x768x24"
//       build/bench/bench_memory [--tour] [--long] [--settle SECONDS]
//
// --tour: every screen once, reached by its buttons, the tune of the way there playing.
// --long: from the main menu with its tune, all 58 picture pages (each with its sound) and so every
//         gallery at least twice, then the main menu with the same tune again; twice over.
// Neither: both. --stop-at SCREEN ends the tour on that screen (for a heap profiler's view of it).

#include "app/App.h"
#include "app/ScreenTable.h"
#include "Paint.h"
#include "audio/MediaPlayer.h"
#include "audio/SoundLoader.h"
#include "platform/Folders.h"
#include "ui/Controls.h"
#include "ui/Runtime.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Memory {
    double rss = 0, pss = 0, anon = 0, file = 0, shmem = 0; // MiB
};

Memory readMemory()
{
    Memory m;
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly)) return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const auto field = [&](const char* name, double& into) {
            if (line.startsWith(name))
                into = line.mid(qsizetype(std::strlen(name))).trimmed().split(' ').value(0).toDouble() / 1024;
        };
        field("Rss:", m.rss);
        field("Pss:", m.pss);
        field("Anonymous:", m.anon);
        field("Pss_File:", m.file);
        field("Pss_Shmem:", m.shmem);
    }
    return m;
}

void wait(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

double settleSeconds = 4.0;
QString stopAt; // --stop-at SCREEN: end the tour there, for a heap profiler's view of that screen
bench::PaintWatch watch;

std::string currentTune;

void printHeader(const char* first)
{
    std::printf("%-34s %-10s %8s %8s %8s %8s %8s\n", first, "tune", "RSS", "PSS", "anon", "PSSfile", "PSSshm");
}

void printRow(const QString& what, const Memory& m)
{
    std::printf("%-34s %-10s %8.1f %8.1f %8.1f %8.1f %8.1f\n", qPrintable(what), currentTune.c_str(), m.rss, m.pss,
                m.anon, m.file, m.shmem);
    std::fflush(stdout);
}

// Clicks a control on the screen on view; false (and a line) when the screen has no such control or the
// next screen did not paint.
bool click(const char* control, const char* target)
{
    const double ms = bench::clickUntilPainted(watch, control, target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Screen* shown = bench::shownScreen();
    if (ms < 0 || !shown || shown->objectName() != QLatin1String(target)) {
        std::printf("  (could not go %s -> %s; on %s)\n", control, target,
                    shown ? qPrintable(shown->objectName()) : "-");
        return false;
    }
    return true;
}

// The tunes the galleries' "Sluiten" chooses, by file.
void noteTuneAfter(const char* gallery)
{
    static const std::map<std::string, std::string> tunes = {
        {"frmMusivero7a", "duits"}, {"frmMusivero7b", "hongaars"}, {"frmMusivero7c", "furelise"}};
    if (const auto it = tunes.find(gallery); it != tunes.end()) currentTune = it->second;
}

// Each step: the control to click and the screen it shows; the screen is measured once it has settled.
struct Step {
    const char* control;
    const char* target;
};

void tour()
{
    // clang-format off
    const std::vector<Step> steps = {
        {"cmdInfo", "frmInfo"}, {"Command1", "frmInfo2"}, {"cmdEinde", "frmInfo"}, {"cmdEinde", "frmStart"},
        {"cmdDolmix", "frmGebruik"}, {"cmdSluit", "frmStart"},
        {"Command1", "frmMusivero5"},
        {"cmdKiezen", "frmMusivero6a"}, {"cmdLijst", "frmLijst"}, {"cmdHelp", "frmHelp"}, {"cmdEinde", "frmLijst"},
        {"cmdEinde", "frmMusivero6a"}, {"cmdEinde", "frmMusivero6a2"}, {"cmdEinde", "frmMusivero7a"},
        {"pic1", "frmMusivero8a"}, {"cmdEinde", "frmMusivero9a"}, {"cmdEinde", "frmMusivero7a"},
        {"Command1", "frmMusivero10a"}, {"Command1", "frmMusivero6d2"}, {"cmdEinde", "frmMusivero6d3"},
        {"cmdEinde", "frmMusivero6d4"}, {"cmdEinde", "frmMusivero10a"}, {"cmdEinde", "frmMusivero7a"},
        {"cmdEinde", "frmMusivero5"},
        {"cmdOmschrijf", "frmMusivero6b"}, {"cmdEinde", "frmMusivero6b2"}, {"cmdEinde", "frmMusivero6b3"},
        {"Image1", "frmMusivero6b4"}, {"cmdEinde", "frmMusivero6b5"}, {"cmdEinde", "frmMusivero6b3"},
        {"cmdEinde", "frmMusivero7b"}, {"pic1", "frmMusivero8b"}, {"cmdEinde", "frmMusivero9b"},
        {"cmdEinde", "frmMusivero7b"}, {"cmdEinde", "frmMusivero5"},
        {"cmdTrappen", "frmMusivero6b"}, {"cmdEinde", "frmMusivero6b2"}, {"cmdEinde", "frmMusivero6b3"},
        {"cmdEinde", "frmMusivero10b"}, {"pic11", "frmMusivero8b"}, {"cmdEinde", "frmMusivero9b"},
        {"cmdEinde", "frmMusivero10b"}, {"cmdEinde", "frmMusivero5"},
        {"cmdWoorden", "frmMusivero6c"}, {"cmdEinde", "frmMusivero6c2"}, {"cmdEinde", "frmMusivero6c3"},
        {"cmdEinde", "frmMusivero7c"}, {"Command1", "frmMusivero10c"}, {"pic11", "frmMusivero8c"},
        {"cmdEinde", "frmMusivero9c"}, {"cmdEinde", "frmMusivero10c"}, {"cmdEinde", "frmMusivero7c"},
        {"cmdEinde", "frmMusivero5"},
        {"cmdLuisterspel", "frmLuisterspel"}, {"cmdEinde", "frmMusivero5"},
        {"cmdEinde", "frmStart"},
    };
    // clang-format on
    printHeader("screen (tour)");
    wait(settleSeconds);
    printRow(QStringLiteral("frmStart"), readMemory());
    for (const Step& s : steps) {
        const QString from = bench::shownScreen() ? bench::shownScreen()->objectName() : QString();
        if (!click(s.control, s.target)) return;
        if (std::strcmp(s.control, "cmdEinde") == 0) noteTuneAfter(qPrintable(from));
        wait(settleSeconds);
        printRow(QLatin1String(s.target), readMemory());
        if (stopAt == QLatin1String(s.target)) return;
    }
}

// Every picture of one gallery: its description page, its picture page with the sound, and back.
bool everyPicture(const char* gallery, char family, const std::vector<const char*>& pics)
{
    const std::string description = std::string("frmMusivero8") + family;
    const std::string page = std::string("frmMusivero9") + family;
    for (const char* pic : pics) {
        if (!click(pic, description.c_str()) || !click("cmdEinde", page.c_str())) return false;
        wait(0.6); // the sound is read and begins
        if (!click("cmdEinde", gallery)) return false;
    }
    return true;
}

// One lesson: every family's galleries and every picture in them, back to the main menu.
bool lesson(int& pages)
{
    struct Family {
        std::vector<Step> in;    // from the chooser to the first gallery
        const char* first;       // the first gallery
        const char* second;      // the second gallery, or nullptr
        const char* toSecond;    // the first gallery's button to the second
        const char* backToFirst; // where "Sluiten" on the second gallery leads
        char family;
    };
    // clang-format off
    const std::vector<Family> families = {
        {{{"cmdKiezen", "frmMusivero6a"}, {"cmdEinde", "frmMusivero6a2"}, {"cmdEinde", "frmMusivero7a"}},
         "frmMusivero7a", "frmMusivero10a", "Command1", "frmMusivero7a", 'a'},
        {{{"cmdOmschrijf", "frmMusivero6b"}, {"cmdEinde", "frmMusivero6b2"}, {"cmdEinde", "frmMusivero6b3"},
          {"cmdEinde", "frmMusivero7b"}}, "frmMusivero7b", nullptr, nullptr, nullptr, 'b'},
        {{{"cmdTrappen", "frmMusivero6b"}, {"cmdEinde", "frmMusivero6b2"}, {"cmdEinde", "frmMusivero6b3"},
          {"cmdEinde", "frmMusivero10b"}}, "frmMusivero10b", nullptr, nullptr, nullptr, 'b'},
        {{{"cmdWoorden", "frmMusivero6c"}, {"cmdEinde", "frmMusivero6c2"}, {"cmdEinde", "frmMusivero6c3"},
          {"cmdEinde", "frmMusivero7c"}}, "frmMusivero7c", "frmMusivero10c", "Command1", "frmMusivero7c", 'c'},
    };
    // clang-format on
    if (!click("Command1", "frmMusivero5")) return false;
    for (const Family& f : families) {
        for (const Step& s : f.in)
            if (!click(s.control, s.target)) return false;
        const auto walk = [&](const char* gallery) {
            std::vector<QByteArray> names;
            for (auto* img : bench::shownScreen()->findChildren<ui::ImageBox*>())
                if (img->isClickable() && img->objectName().startsWith(u"pic"))
                    names.push_back(img->objectName().toLatin1());
            std::vector<const char*> pics;
            for (const QByteArray& n : names) pics.push_back(n.constData());
            pages += int(pics.size());
            return everyPicture(gallery, f.family, pics);
        };
        if (!walk(f.first)) return false;
        if (f.second) {
            if (!click(f.toSecond, f.second) || !walk(f.second) || !click("cmdEinde", f.backToFirst)) return false;
        }
        if (!click("cmdEinde", "frmMusivero5")) return false;
    }
    return click("cmdEinde", "frmStart");
}

// The main menu's own tune again, so memory is compared with the same tune playing.
void marchAgain()
{
    app::MediaPlayer1().stop();
    app::MediaPlayer1().setFileName(platform::mediaFile(u"\\Geluid\\radetsky.mid"));
    app::MediaPlayer1().play();
    currentTune = "radetsky";
}

void longWalk()
{
    printHeader("long walk");
    marchAgain();
    wait(settleSeconds);
    const Memory fresh = readMemory();
    printRow(QStringLiteral("main menu before"), fresh);
    Memory last = fresh;
    for (int round = 1; round <= 2; ++round) {
        int pages = 0;
        QElapsedTimer t;
        t.start();
        if (!lesson(pages)) return;
        marchAgain();
        wait(settleSeconds + 2);
        const Memory m = readMemory();
        printRow(QStringLiteral("main menu after walk %1 (%2 pages)").arg(round).arg(pages), m);
        std::printf("  walk %d took %.0f s; RSS %+.1f MiB, PSS %+.1f, anonymous %+.1f against the fresh menu "
                    "(%+.1f, %+.1f, %+.1f against the round before)\n",
                    round, double(t.elapsed()) / 1000, m.rss - fresh.rss, m.pss - fresh.pss, m.anon - fresh.anon,
                    m.rss - last.rss, m.pss - last.pss, m.anon - last.anon);
        last = m;
    }
}

} // namespace

int main(int argc, char** argv)
{
    ui::Runtime::setUpHeap(); // as main() does
    bool doTour = false, doLong = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--tour")) doTour = true;
        else if (!std::strcmp(argv[i], "--long")) doLong = true;
        else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc) settleSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--stop-at") && i + 1 < argc) stopAt = QString::fromLocal8Bit(argv[++i]);
    }
    if (!doTour && !doLong) doTour = doLong = true;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::nameApplication();
    app::installDutch();
    QApplication::setStyle(new ui::ScaledStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QDir::setCurrent(QStringLiteral(MUSIVERO_BUILD_DIR));
    audio::SoundLoader sound(
        audio::SoundLoader::fromModule(audio::SoundLoader::moduleCandidatesFor(QStringLiteral(MUSIVERO_BUILD_DIR))));
    {
        ui::Runtime runtime;
        runtime.setProgramFolder(QStringLiteral(MUSIVERO_BUILD_DIR));
        runtime.setPlayerFactory([&sound] { return sound.createPlayer(); });
        runtime.setMessageBoxResponder(
            [](const QString&, int buttons, const QString&) { return buttons == 4 ? 7 : 1; });
        runtime.setQuitHandler([] {});
        runtime.setInputSettle(0);
        application.installEventFilter(&watch);
        watch.name = QStringLiteral("frmStart");
        app::openScreen(QStringLiteral("frmStart"));
        QElapsedTimer t;
        t.start();
        bench::untilPainted(watch, t);
        sound.start();
        currentTune = "radetsky";
        if (doTour) tour();
        if (doLong) longWalk();
        std::fflush(stdout);
        // What is still held at this moment is what a heap profiler reports as not freed.
        ::_exit(0);
    }
}
