// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared state lives on the main menu's default instance: its hidden text boxes are the registers,
// eenForm names the screen being handed over to, and it holds both media players.

#include <QString>

namespace host {
class Screen;
class MediaPlayer;
} // namespace host

class frmStart;

namespace app {

frmStart& main();
QString reg(const QString& name);
void setReg(const QString& name, const QString& value);

host::Screen* eenForm();
void setEenForm(host::Screen& screen);

host::MediaPlayer& MediaPlayer1();
host::MediaPlayer& MediaPlayer2();

// The Muziek routines as the screens call them: on the main menu's txtMuziek, cmdAan and MediaPlayer1.
void StartMuziek();
void WisselMuziek();

extern const QString kCaption; // "MUSIVERO - DEEL 5 - INSTRUMENTEN 1"

// The application's names as the desktop, the window manager and screen readers show them.
void nameApplication();
// Qt's own words (text-field menus, standard dialogs) in Dutch, whatever the desktop's language.
// False when Qt's Dutch translation is not installed; the program then runs with Qt's English.
bool installDutch();

} // namespace app
