// SPDX-License-Identifier: GPL-3.0-or-later
// MUSIVERO - DEEL 5 - INSTRUMENTEN 1: the instruments of the orchestra, for children of 8 to 12.

#include "app/ScreenTable.h"
#include "host/AudioEngine.h"
#include "host/Runtime.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QStyleFactory>
#include <cstdio>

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

    // The engine outlives the runtime: the players, which belong to the main menu, go first.
    host::AudioEngine engine;
    int rc = 0;
    {
        host::Runtime runtime;
        runtime.setPlayerFactory([&engine] { return engine.createPlayer(); });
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
