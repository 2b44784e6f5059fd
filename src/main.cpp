// SPDX-License-Identifier: GPL-3.0-or-later
// MUSIVERO - DEEL 5 - INSTRUMENTEN 1: the instruments of the orchestra, for children of 8 to 12.

#include "app/ScreenTable.h"
#include "host/AudioEngine.h"
#include "host/Runtime.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QWidget>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// A teacher's kill or Ctrl+C ends the program the way its own "Stoppen" does: players stopped, sound
// device closed, screens gone. The signal handler may only write a byte; the event loop does the rest.
int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool catchTerminationSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A second signal takes the default action, should the orderly end itself ever hang.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

void endWhenIdle()
{
    // A message box open on screen runs its own event loop inside a handler; close it and let that
    // handler finish before the screens go.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(10, endWhenIdle);
        return;
    }
    host::end();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Musivero2"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/app/icon.png")));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("MUSIVERO - DEEL 5 - INSTRUMENTEN 1"));
    options.addHelpOption();
    const QCommandLineOption screen(QStringLiteral("scherm"),
                                    QStringLiteral("Opens one screen directly (for checks and screenshots)."),
                                    QStringLiteral("screen"));
    options.addOption(screen);
    options.process(application);

    const bool signalsCaught = catchTerminationSignals();
    // The engine outlives the runtime: the players, which belong to the main menu, go first.
    host::AudioEngine engine;
    int rc = 0;
    {
        host::Runtime runtime;
        runtime.setPlayerFactory([&engine] { return engine.createPlayer(); });
        std::unique_ptr<QSocketNotifier> signalNotifier;
        if (signalsCaught) {
            signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
            QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [&signalNotifier] {
                char drained[16];
                while (::read(signalPipe[0], drained, sizeof drained) > 0) {}
                signalNotifier->setEnabled(false);
                QTimer::singleShot(0, endWhenIdle);
            });
        }
        if (options.isSet(screen)) {
            if (!app::openScreen(options.value(screen))) {
                std::fprintf(stderr, "musivero: unknown screen; known: %s\n",
                             qPrintable(app::screenNames().join(QStringLiteral(", "))));
                return 2;
            }
        } else {
            app::startProgram();
        }
        rc = QApplication::exec();
    }
    return rc;
}
