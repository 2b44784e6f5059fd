// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared state lives on the main menu's default instance: its hidden text boxes are the registers,
// eenForm names the screen being handed over to, and it holds both media players.

#include <QString>
#include <span>

namespace ui {
class ControlName;
class Screen;
} // namespace ui

namespace audio {
class MediaPlayer;
} // namespace audio

class frmStart;

namespace app {

frmStart& mainMenu();

// The registers: hidden text boxes on the main menu that carry short codes from screen to screen.
// Reached by these names only, so a misspelt register does not compile.
#define MUSIVERO_REGISTERS(X)                                                                                          \
    X(txtMuziek)                                                                                                       \
    X(txtInfo) X(txtHelp) X(txtLijst) X(txtBlaas2) X(txtBlaas) X(txtMusivero1) X(txtMusivero2) X(txtSluiten)
enum class Register {
#define MUSIVERO_REGISTER_ENUM(name) name,
    MUSIVERO_REGISTERS(MUSIVERO_REGISTER_ENUM)
#undef MUSIVERO_REGISTER_ENUM
};
// Every register in the order the main menu creates them, and each one's control name.
std::span<const Register> registers();
ui::ControlName registerControl(Register r);
QString reg(Register r);
void setReg(Register r, const QString& value);

ui::Screen* eenForm();
void setEenForm(ui::Screen& screen);

audio::MediaPlayer& MediaPlayer1();
audio::MediaPlayer& MediaPlayer2();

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
