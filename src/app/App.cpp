// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/App.h"

#include "ui/Runtime.h"
#include "screens/frame/frmStart.h"
#include "sound/Muziek.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

const QString kCaption = QStringLiteral("MUSIVERO - DEEL 5 - INSTRUMENTEN 1");

frmStart& mainMenu() { return ui::Default<frmStart>(); }

std::span<const Register> registers()
{
    static constexpr Register all[] = {
#define MUSIVERO_REGISTER_ITEM(name) Register::name,
        MUSIVERO_REGISTERS(MUSIVERO_REGISTER_ITEM)
#undef MUSIVERO_REGISTER_ITEM
    };
    return all;
}

ui::ControlName registerControl(Register r)
{
    switch (r) {
#define MUSIVERO_REGISTER_CASE(name)                                                                                   \
    case Register::name: return ui::ControlName(QByteArrayLiteral(#name));
        MUSIVERO_REGISTERS(MUSIVERO_REGISTER_CASE)
#undef MUSIVERO_REGISTER_CASE
    }
    return ui::ControlName(QByteArray());
}

QString reg(Register r) { return mainMenu().text(registerControl(r)); }

void setReg(Register r, const QString& value) { mainMenu().setText(registerControl(r), value); }

ui::Screen* eenForm()
{
    frmStart& m = mainMenu();
    m.ensureLoaded();
    return m.eenForm;
}

void setEenForm(ui::Screen& screen)
{
    frmStart& m = mainMenu();
    m.ensureLoaded();
    m.eenForm = &screen;
}

audio::MediaPlayer& MediaPlayer1() { return mainMenu().player1(); }
audio::MediaPlayer& MediaPlayer2() { return mainMenu().player2(); }

void StartMuziek()
{
    if (!sound::StartMuziek(MediaPlayer1())) mainMenu().setVisibleOf(frmStart::cmdAan, false);
}

void WisselMuziek() { sound::WisselMuziek(reg(app::Register::txtMuziek), MediaPlayer1()); }

void nameApplication()
{
    // The product's name, as screen readers list the running programs.
    QCoreApplication::setApplicationName(QStringLiteral("Musivero"));
    // No display name: Qt would add it to every window title that differs from it (the message boxes,
    // the user's guide), and each window's title is already complete.
    QGuiApplication::setDesktopFileName(QStringLiteral("musivero"));
}

bool installDutch()
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    QLocale::setDefault(dutch);
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(dutch, QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

} // namespace app
