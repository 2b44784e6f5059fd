// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/frame/frmStart.h"

#include "ui/MessageBox.h"
#include "screens/Common.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmEinde.h"
#include "screens/frame/frmGebruik.h"
#include "screens/frame/frmInfo.h"

using namespace screens;

// Runs the main menu and owns what outlives a single screen: the register boxes and two media
// players. build() makes the controls, registers and players; Load() then marks the music as on
// and starts it, and Unloading() stops and frees the players. The buttons open other screens while
// the menu stays loaded but hidden, so registers and music carry on. Only a confirmed stop unloads
// it from here, after the farewell has been given the child's name.
frmStart::frmStart() : Screen("frmStart", app::kCaption, colours::LightGreen) {}

frmStart::~frmStart() = default;

// Loading first makes sure build() has created the player, since the pointer is dereferenced
// without a check; asking for a player can therefore load the whole menu and start its music.
audio::MediaPlayer& frmStart::player1()
{
    ensureLoaded();
    return *mediaPlayer1_;
}

audio::MediaPlayer& frmStart::player2()
{
    ensureLoaded();
    return *mediaPlayer2_;
}

void frmStart::build()
{
    label("lblReken", kReken, {360, 0, 10215, 735}, font::arial(27.75, Bold), colours::Blue);
    ui::hideFromReaders(image(imgKat, {360, 840, 7335, 7215}, true, QStringLiteral("kat met een viool")));
    label("lblNaam", QStringLiteral("      Dag vriendje.      Vul even je naam in."), {8040, 1200, 3615, 855},
          font::arial(18, Bold), colours::Red);
    textLine(txtNaam, {8280, 2280, 3135, 495}, font::arial(15.75, Bold), colours::Purple, colours::LightYellow, 15,
             Qt::AlignHCenter)
        ->setAccessibleName(QStringLiteral("je naam"));
    label("Label2", QStringLiteral("Als je dat liever hebt :"), {7920, 3000, 3855, 495}, font::arial(18, Bold),
          colours::Red, Qt::AlignHCenter);
    label("Label1", QStringLiteral("achtergrondmuziek"), {8040, 3480, 3495, 495}, font::arial(18, Bold), colours::Red,
          Qt::AlignHCenter);
    const QFont small = font::arial(9.75, Bold);
    ui::Button* aan = button(cmdAan, QStringLiteral("&AAN"), {8880, 4080, 735, 495}, small, colours::LightBlue);
    aan->setAccessibleName(QStringLiteral("achtergrondmuziek aan"));
    // The on button starts hidden and disabled because Load() begins with the music on. One button
    // of the pair shows at a time, the one that changes the current state.
    aan->setVisible(false);
    aan->setEnabled(false);
    onClick(aan, this, &frmStart::cmdAan_Click);
    ui::Button* uit = button(cmdUit, QStringLiteral("&UIT"), {9720, 4080, 735, 495}, small, colours::LightBlue);
    uit->setAccessibleName(QStringLiteral("achtergrondmuziek uit"));
    onClick(uit, this, &frmStart::cmdUit_Click);
    label("Label3", QStringLiteral("Klik dan nu even op :"), {7920, 4920, 3855, 495}, font::arial(18, Bold),
          colours::Red, Qt::AlignHCenter);
    onClick(button("Command1", QStringLiteral("&Instrumenten"), {8280, 5520, 3135, 735}, font::arial(20.25, Bold),
                   colours::Yellow),
            this, &frmStart::Command1_Click);
    label("Label4", QStringLiteral("(uitleg over de diverse muziekinstrumenten)"), {7920, 6360, 3855, 975},
          font::arial(18, Bold), colours::Blue);
    onClick(button("cmdDolmix", QStringLiteral(" INFO &DOLMIX"), {7920, 7440, 1095, 615}, small, colours::LightBlue),
            this, &frmStart::cmdDolmix_Click);
    onClick(button("cmdEinde", QStringLiteral("&Stoppen"), {9120, 7440, 1335, 615}, font::arial(15.75)), this,
            &frmStart::cmdEinde_Click);
    onClick(button("cmdInfo", QStringLiteral(" INFO &MUSIVERO"), {10560, 7440, 1215, 615}, small, colours::LightBlue),
            this, &frmStart::cmdInfo_Click);
    // The registers: invisible boxes at the left edge.
    int top = 840;
    // One box per register, 300 units apart: 840, 1140, 1440 and so on. They have to exist before
    // Load(), which writes txtMuziek.
    for (app::Register r : app::registers()) {
        hiddenText(app::registerControl(r), {0, top, 255, 285});
        top += 300;
    }

    // The first player repeats its file ten times at a reduced volume, as suits background music;
    // the second plays once at volume 0, a higher setting than -200.
    mediaPlayer1_ = ui::Runtime::get().makePlayer();
    mediaPlayer1_->setPlayCount(10);
    mediaPlayer1_->setVolume(-200);
    mediaPlayer2_ = ui::Runtime::get().makePlayer();
    mediaPlayer2_->setPlayCount(1);
    mediaPlayer2_->setVolume(0);
}

void frmStart::Load()
{
    // "1" means music on and "2" off, the values the two music buttons write, so the register
    // agrees with the button on view from the start.
    setText(app::registerControl(app::Register::txtMuziek), QStringLiteral("1"));
    setPicture(imgKat, picture::Picture::load(platform::programFolder() + QStringLiteral("\\Beeld")
                                              + QStringLiteral("\\kat1.gif")));
    app::StartMuziek();
}

void frmStart::Unloading()
{
    // The players go with the main menu, so every sound stops now.
    if (mediaPlayer1_) mediaPlayer1_->stop();
    // The null check covers an unload before build() has made the players.
    if (mediaPlayer2_) mediaPlayer2_->stop();
    mediaPlayer1_.reset();
    mediaPlayer2_.reset();
}

void frmStart::cmdUit_Click()
{
    // Hiding the focused button sends the keyboard on to "Instrumenten", where a second Space would
    // open the next screen; it belongs on the button that now takes this one's place.
    const bool keyboardHere = control(cmdUit)->hasFocus();
    setText(app::registerControl(app::Register::txtMuziek), QStringLiteral("2"));
    setVisibleOf(cmdUit, false);
    setEnabledOf(cmdUit, false);
    setVisibleOf(cmdAan, true);
    setEnabledOf(cmdAan, true);
    app::WisselMuziek();
    // Comes after the on button is shown and enabled, because Qt gives no focus to a disabled
    // widget.
    if (keyboardHere) control(cmdAan)->setFocus(Qt::TabFocusReason);
}

// The off button is shown and enabled before this one is hidden. It was created right after this
// one, so it is next in line when Qt moves the focus off the hidden button, and no explicit
// setFocus is needed.
void frmStart::cmdAan_Click()
{
    setText(app::registerControl(app::Register::txtMuziek), QStringLiteral("1"));
    setVisibleOf(cmdUit, true);
    setEnabledOf(cmdUit, true);
    setVisibleOf(cmdAan, false);
    setEnabledOf(cmdAan, false);
    app::WisselMuziek();
}

// Hidden and not unloaded: unloading would run Unloading() and take the players away from the
// screens that follow.
void frmStart::Command1_Click()
{
    forwardTo<frmMusivero5>(
        *this, [] {}, Leave::Hide);
}

void frmStart::cmdInfo_Click()
{
    // The "1" tells the guide's close button to bring this menu back.
    forwardTo<frmInfo>(
        *this, [this] { setText(app::registerControl(app::Register::txtInfo), QStringLiteral("1")); }, Leave::Hide);
}

void frmStart::cmdDolmix_Click()
{
    forwardTo<frmGebruik>(
        *this, [] {}, Leave::Hide);
}

void frmStart::cmdEinde_Click()
{
    const int answer = ui::msgBox(QStringLiteral("Ben je zeker dat je wil stoppen ?"), ui::YesNo,
                                  QStringLiteral("Spijtig - berichtje"));
    // The farewell is shown before its name is set, and this menu unloads last because the name is
    // still read from its own text box. An empty name becomes "vriendje", while one made only of
    // spaces counts as filled in. An answer other than yes or no changes nothing.
    if (answer == ui::AnswerYes) {
        frmEinde& farewell = ui::Default<frmEinde>();
        farewell.show();
        farewell.setText(frmEinde::txtNaam2, text(txtNaam));
        if (text(txtNaam).isEmpty()) farewell.setText(frmEinde::txtNaam2, QStringLiteral("vriendje"));
        unload();
    } else if (answer == ui::AnswerNo) {
        show();
    }
}
