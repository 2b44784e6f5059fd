// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/ScreenTable.h"
#include "ui/Design.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#ifndef MUSIVERO_VERSION
#error "MUSIVERO_VERSION comes from the project's version in CMake"
#endif

namespace app {
namespace {

// Written out in full so it is Dutch whether or not Qt's own translation is installed.
const char kHelp[] =
    "Gebruik: musivero [opties]\n"
    "MUSIVERO - DEEL 5 - INSTRUMENTEN 1: de instrumenten van het orkest, voor kinderen van 8 tot 12 jaar.\n"
    "\n"
    "Opties:\n"
    "  --scherm <naam>    Opent meteen het scherm met deze naam (voor controles en schermafdrukken).\n"
    "  --schaal <factor>  Vergroot de schermen met een vaste factor; 1 toont ze op hun oorspronkelijke\n"
    "                     grootte, linksboven. Zonder deze optie vullen de schermen het beeldscherm.\n"
    "  --venster          Opent elk scherm in een venster van 800 x 600 in plaats van over het hele\n"
    "                     beeldscherm (om het programma naast andere vensters te tonen).\n"
    "  -h, --help         Toont deze hulp en stopt.\n"
    "  -v, --version      Toont het versienummer en stopt.\n";

Options refuse(const QString& why)
{
    std::fprintf(stderr, "musivero: %s\nZie musivero --help voor de opties.\n", qPrintable(why));
    Options o;
    o.refused = 2;
    return o;
}

} // namespace

int answerAtOnce(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) break;
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "-?")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (!std::strcmp(a, "--version") || !std::strcmp(a, "-v")) {
            std::printf("musivero %s\n", MUSIVERO_VERSION);
            return 0;
        }
    }
    return -1;
}

Options readOptions()
{
    QCommandLineParser options;
    const QCommandLineOption screen(QStringLiteral("scherm"), QString(), QStringLiteral("naam"));
    const QCommandLineOption scale(QStringLiteral("schaal"), QString(), QStringLiteral("factor"));
    const QCommandLineOption windowed(QStringLiteral("venster"));
    options.addOptions({screen, scale, windowed});
    if (!options.parse(QCoreApplication::arguments())) {
        if (!options.unknownOptionNames().isEmpty())
            return refuse(
                QStringLiteral("onbekende optie: %1").arg(options.unknownOptionNames().join(QStringLiteral(", "))));
        return refuse(options.errorText());
    }
    if (!options.positionalArguments().isEmpty())
        return refuse(QStringLiteral("onverwacht argument: %1").arg(options.positionalArguments().first()));
    if (options.isSet(scale)) {
        bool ok = false;
        const double factor = QString(options.value(scale)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || factor < 0.25 || factor > 8)
            return refuse(
                QStringLiteral("--schaal verwacht een getal van 0,25 tot 8, niet \"%1\"").arg(options.value(scale)));
        ui::scaling::setFixedFactor(factor);
    }
    ui::scaling::setWindowed(options.isSet(windowed));
    Options o;
    if (options.isSet(screen)) o.screen = options.value(screen).isNull() ? QStringLiteral("") : options.value(screen);
    return o;
}

int openFirstScreen(const Options& options)
{
    if (options.screen.isNull()) {
        startProgram();
        return -1;
    }
    if (openScreen(options.screen)) return -1;
    return refuse(QStringLiteral("onbekend scherm \"%1\"; de schermen zijn: %2")
                      .arg(options.screen, screenNames().join(QStringLiteral(", "))))
        .refused;
}

} // namespace app
