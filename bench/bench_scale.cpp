// SPDX-License-Identifier: GPL-3.0-or-later
// What filling a large screen costs: first paint of a screen and the hand-offs into and out of a
// gallery, at designed pixels and scaled to a 1920x1080 screen. Offscreen, with an 800x600 and a
// 1920x1080 screen side by side; prints a table and asserts nothing. Run: build/bench/bench_scale

#include "app/App.h"
#include "app/ScreenTable.h"
#include "Paint.h"
#include "ui/Design.h"
#include "ui/Runtime.h"
#include "ui/Screen.h"
#include "screens/frame/frmStart.h"
#include "support/RecordingMediaPlayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Opens `from`, then clicks `control` on it and times until `to` has painted.
double handOff(bench::PaintWatch& watch, const char* from, const char* control, const char* to)
{
    app::openScreen(QString::fromLatin1(from));
    QCoreApplication::processEvents();
    const double ms = bench::clickUntilPainted(watch, control, to);
    if (ms < 0) return -1;
    if (ui::Screen* now = bench::shownScreen()) now->unload();
    settle();
    return ms;
}

struct Row {
    const char* what;
    std::vector<double> ms;
};

void print(const char* setup, const Row& r)
{
    std::vector<double> v = r.ms;
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    std::printf("%-18s %-40s %8.2f %8.2f %8.2f\n", setup, r.what, at(0.0), at(0.5), at(0.95));
}

QScreen* screenSized(QSize size)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().size() == size) return s;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const QString config = QStringLiteral(MUSIVERO_BUILD_DIR "/bench_scale_screens.json");
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(R"({"windowFrameMargins": false, "screens": [
            {"name": "small", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "full-hd", "x": 800, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QDir::setCurrent(QStringLiteral(MUSIVERO_BUILD_DIR));
    bench::PaintWatch watch;
    application.installEventFilter(&watch);

    struct Setup {
        const char* name;
        QSize screen;
        std::optional<double> fixed;
    };
    const Setup setups[] = {
        {"800x600", {800, 600}, std::nullopt},
        {"1920x1080 fitted", {1920, 1080}, std::nullopt},
        {"1920x1080 schaal 1", {1920, 1080}, 1.0},
        {"800x600 again", {800, 600}, std::nullopt},
    };
    const int rounds = 15;
    std::printf("%-18s %-40s %8s %8s %8s\n", "screen", "figure (ms)", "min", "median", "p95");
    for (const Setup& setup : setups) {
        QScreen* target = screenSized(setup.screen);
        if (!target) {
            std::printf("%-18s no such offscreen screen\n", setup.name);
            continue;
        }
        ui::scaling::setTargetScreen(target);
        ui::scaling::setFixedFactor(setup.fixed);
        Row menu{"main menu: load and first paint", {}};
        Row chooser{"family chooser: new, first paint", {}};
        Row intoGallery{"6a2 Verder -> gallery 7a (9 WMF)", {}};
        Row intoGifGallery{"6b3 Verder -> gallery 10b (GIF + WMF)", {}};
        Row outOfGallery{"gallery 7a piano -> description 8a", {}};
        for (int r = 0; r < rounds; ++r) {
            ui::Runtime runtime;
            runtime.setProgramFolder(QStringLiteral(MUSIVERO_BUILD_DIR));
            runtime.setMessageBoxResponder(
                [](const QString&, int buttons, const QString&) { return buttons == 4 ? 7 : 1; });
            runtime.setQuitHandler([] {});
            // Painting is measured here, not sound: the players only record.
            runtime.setPlayerFactory([] { return std::make_unique<support::RecordingMediaPlayer>(); });
            watch.name = QStringLiteral("frmStart");
            watch.painted = false;
            QElapsedTimer t;
            t.start();
            app::mainMenu().show();
            menu.ms.push_back(bench::untilPainted(watch, t));
            app::mainMenu().hide();

            watch.name = QStringLiteral("frmMusivero5");
            watch.painted = false;
            t.start();
            app::openScreen(QStringLiteral("frmMusivero5"));
            chooser.ms.push_back(bench::untilPainted(watch, t));
            bench::shownScreen()->unload();
            settle();

            intoGallery.ms.push_back(handOff(watch, "frmMusivero6a2", "cmdEinde", "frmMusivero7a"));
            app::setReg(app::Register::txtBlaas2, QStringLiteral("2"));
            intoGifGallery.ms.push_back(handOff(watch, "frmMusivero6b3", "cmdEinde", "frmMusivero10b"));
            outOfGallery.ms.push_back(handOff(watch, "frmMusivero7a", "pic8", "frmMusivero8a"));
        }
        for (const Row* row : {&menu, &chooser, &intoGallery, &intoGifGallery, &outOfGallery}) print(setup.name, *row);
    }
    return 0;
}
