// SPDX-License-Identifier: GPL-3.0-or-later
// MUSIVERO - DEEL 5 - INSTRUMENTEN 1: the instruments of the orchestra, for children of 8 to 12.
// Only the wiring: each job lives in its own room (app/CommandLine, platform/Signals,
// platform/SingleInstance, platform/ExitDeadline, audio/SoundLoader, ui/Program).

#include "app/App.h"
#include "app/CommandLine.h"
#include "audio/SoundLoader.h"
#include "picture/Picture.h"
#include "platform/Desktop.h"
#include "platform/ExitDeadline.h"
#include "platform/Log.h"
#include "platform/Signals.h"
#include "platform/SingleInstance.h"
#include "ui/Controls.h"
#include "ui/Program.h"
#include "ui/Runtime.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleFactory>
#include <cstdio>
#include <memory>

namespace {

// Asked before Qt starts, which would otherwise abort with its own English message. Returns the exit
// code when the program cannot run here, -1 when it can.
int checkDesktop(int argc, char** argv)
{
    platform::startNoSessionDaemons();
    if (platform::graphicalScreenReachable(argc, argv)) return -1;
    std::fputs("musivero: dit programma heeft een grafisch scherm nodig en vindt er geen.\n", stderr);
    return 3;
}

// The display whose screen this program fills, as the window system in use names it.
QString displayName()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return qEnvironmentVariable("DISPLAY");
    return qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
}

// One program per user and display: a second start calls the first to the front and ends, saying so.
// The offscreen platform has no screen to share, so checks that start the program several at once
// (the test suite, the package check) run side by side.
bool handedToTheFirst(std::unique_ptr<platform::InstanceLock>& lock)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    // The session's own runtime folder; without one there is nothing to lock in.
    lock = std::make_unique<platform::InstanceLock>(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                                    platform::instanceName(displayName()));
    if (!lock->problem().isEmpty()) {
        qCWarning(lcFolders).noquote() << lock->problem() + QStringLiteral("; no check for a program already running");
        return false;
    }
    if (lock->first()) {
        lock->listen(ui::bringToFront);
        return false;
    }
    if (platform::isThisProgramOfThisUser(lock->firstProcess())
        && lock->askFirstToComeForward(1000) == platform::InstanceLock::Answer::CameForward) {
        std::fputs("musivero: het programma draait al; het venster is naar voren gehaald.\n", stderr);
        return true;
    }
    std::fputs("musivero: het programma lijkt al te draaien, maar antwoordt niet; het start hier opnieuw.\n", stderr);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    ui::Runtime::setUpHeap();
    if (const int rc = app::answerAtOnce(argc, argv); rc >= 0) return rc;
    if (const int rc = checkDesktop(argc, argv); rc >= 0) return rc;

    // Caught before anything else starts: a signal during start-up waits for the event loop.
    platform::catchSignals();
    QApplication application(argc, argv);
    app::nameApplication();
    QApplication::setApplicationVersion(QStringLiteral(MUSIVERO_VERSION));
    app::installDutch();
    // Read as the PNG it is: an icon made from a file name would first have every image plugin loaded
    // to tell its format.
    QImageReader icon(QStringLiteral(":/pictures/app/icon.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));

    const app::Options options = app::readOptions();
    if (options.refused >= 0) return options.refused;
    std::unique_ptr<platform::InstanceLock> instance;
    if (handedToTheFirst(instance)) return 0;
    QApplication::setStyle(new ui::ScaledStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    int rc = 0;
    {
        // The sound outlives the runtime: the players, which belong to the main menu, go first.
        audio::SoundLoader sound(audio::SoundLoader::fromModule(audio::SoundLoader::moduleCandidates()));
        ui::Runtime runtime;
        runtime.setPlayerFactory([&sound] { return sound.createPlayer(); });
        ui::afterFirstPaint([&sound] {
            picture::loadDecoders();
            sound.start();
        });
        platform::answerSignals(ui::endWhenIdle, ui::bringToFront);
        if (const int refused = app::openFirstScreen(options); refused >= 0) return refused;
        rc = QApplication::exec();
    }
    // A module still loading holds the dynamic loader, which exit() would wait for.
    if (audio::SoundLoader::letGo()) platform::endNow(rc);
    return rc;
}
