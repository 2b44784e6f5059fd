// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/App.h"

#include "host/Runtime.h"
#include "screens/frame/frmStart.h"
#include "sound/Muziek.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

const QString kCaption = QStringLiteral("MUSIVERO - DEEL 5 - INSTRUMENTEN 1");

frmStart& main() { return host::Default<frmStart>(); }

QString reg(const QString& name) { return main().text(name); }

void setReg(const QString& name, const QString& value) { main().setText(name, value); }

host::Screen* eenForm()
{
    frmStart& m = main();
    m.ensureLoaded();
    return m.eenForm;
}

void setEenForm(host::Screen& screen)
{
    frmStart& m = main();
    m.ensureLoaded();
    m.eenForm = &screen;
}

host::MediaPlayer& MediaPlayer1() { return main().player1(); }
host::MediaPlayer& MediaPlayer2() { return main().player2(); }

void StartMuziek()
{
    if (!sound::StartMuziek(MediaPlayer1())) main().setVisibleOf(QStringLiteral("cmdAan"), false);
}

void WisselMuziek() { sound::WisselMuziek(reg(QStringLiteral("txtMuziek")), MediaPlayer1()); }

void nameApplication()
{
    // The product's name, as screen readers list the running programs.
    QCoreApplication::setApplicationName(QStringLiteral("Musivero"));
    // The caption every content screen carries, so the window manager adds nothing to their titles.
    QGuiApplication::setApplicationDisplayName(kCaption);
    QGuiApplication::setDesktopFileName(QStringLiteral("musivero"));
}

bool installDutch()
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    QLocale::setDefault(dutch);
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(dutch, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

} // namespace app
