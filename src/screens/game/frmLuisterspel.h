// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listening game: a sound plays, the child picks the instrument out of four pictures, sees at once
// whether it was right, and after the last round gets the score.

#include "game/Game.h"
#include "ui/Screen.h"

#include <optional>

namespace ui {
class ChoiceButton;
}

class frmLuisterspel final : public ui::Screen {
public:
    frmLuisterspel();

    HOST_CONTROL_NAME(Label2);
    HOST_CONTROL_NAME(cmdStrijkers);
    HOST_CONTROL_NAME(cmdHoutblazers);
    HOST_CONTROL_NAME(cmdKoperblazers);
    HOST_CONTROL_NAME(cmdSlagwerkers);
    HOST_CONTROL_NAME(cmdAlles);
    HOST_CONTROL_NAME(cmdKeuze1);
    HOST_CONTROL_NAME(cmdKeuze2);
    HOST_CONTROL_NAME(cmdKeuze3);
    HOST_CONTROL_NAME(cmdKeuze4);
    HOST_CONTROL_NAME(lblAntwoord); // the praise or the correction, read out as it appears
    HOST_CONTROL_NAME(lblUitslag);  // the score at the end, read out as it appears
    HOST_CONTROL_NAME(lblOordeel);  // a word on the score, read out after it
    HOST_CONTROL_NAME(cmdNogEens);
    HOST_CONTROL_NAME(cmdVerder);
    HOST_CONTROL_NAME(cmdOpnieuw);
    HOST_CONTROL_NAME(cmdEinde);

    // The set buttons in the order of game::kSets, and the choices from left to right.
    static const ui::ControlName& setButton(game::Set set);
    static const ui::ControlName& choiceButton(int place);

protected:
    void build() override;
    void Load() override;

private:
    void begin(game::Set set);
    void showRound();
    void pick(int place);
    void cmdNogEens_Click();
    void cmdVerder_Click();
    void cmdOpnieuw_Click();
    void cmdEinde_Click();
    void playSound();
    ui::ChoiceButton* choice(int place);
    void showChoices(bool on);

    game::Pool usable_;
    game::Set set_ = game::Set::Alles;
    std::optional<game::Game> game_;
    bool tuneSwitched_ = false; // the first sound has silenced the tune; "Sluiten" brings it back
};
