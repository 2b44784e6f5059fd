// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listening game: a sound plays, the child picks the instrument out of four pictures, sees at once
// whether it was right, after a mistake can hear the right one beside the one picked, and at the end
// gets the score and the instruments missed, each to be heard again.

#include "game/Game.h"
#include "ui/Screen.h"

#include <QElapsedTimer>
#include <optional>

namespace ui {
class ChoiceButton;
}

class frmLuisterspel final : public ui::Screen {
public:
    frmLuisterspel();

    HOST_CONTROL_NAME(Label2);
    HOST_CONTROL_NAME(cmdStrijk);
    HOST_CONTROL_NAME(cmdTokkel);
    HOST_CONTROL_NAME(cmdHout);
    HOST_CONTROL_NAME(cmdKoper);
    HOST_CONTROL_NAME(cmdOrgel);
    HOST_CONTROL_NAME(cmdTrom);
    HOST_CONTROL_NAME(cmdZelf);
    HOST_CONTROL_NAME(cmdAlles);
    HOST_CONTROL_NAME(cmdNiveau); // the level: says the one in use, a press switches
    HOST_CONTROL_NAME(cmdKeuze1);
    HOST_CONTROL_NAME(cmdKeuze2);
    HOST_CONTROL_NAME(cmdKeuze3);
    HOST_CONTROL_NAME(cmdKeuze4);
    HOST_CONTROL_NAME(lblAntwoord); // the praise or the correction, read out as it appears
    HOST_CONTROL_NAME(lblUitslag);  // the score at the end, read out as it appears
    HOST_CONTROL_NAME(lblOordeel);  // a word on the score, read out after it
    HOST_CONTROL_NAME(cmdVergelijk);
    HOST_CONTROL_NAME(cmdNogEens);
    HOST_CONTROL_NAME(cmdVerder);
    HOST_CONTROL_NAME(cmdOpnieuw);
    HOST_CONTROL_NAME(cmdEinde);
    HOST_CONTROL_NAME(tmrVergelijk); // watches the sound of a comparison end, to play the next
    HOST_CONTROL_NAME(tmrGeluid);    // with a screen reader: the round's sound after its speech

    // How long a screen reader gets to say the first choice and the question before the sound (ms).
    static constexpr int kReaderPause = 2500;

    static constexpr int kMissedShown = 10;
    // The set buttons in the order of game::kSets, the choices from left to right, the missed
    // instruments on the end screen in the order they were missed.
    static const ui::ControlName& setButton(game::Set set);
    static const ui::ControlName& choiceButton(int place);
    static ui::ControlName missedButton(int index);

protected:
    void build() override;
    void Load() override;

private:
    void begin(game::Set set);
    void setLevel(game::Level level);
    void cmdNiveau_Click();
    void showRound();
    void pick(int place);
    void showScore();
    void cmdVergelijk_Click();
    void tmrVergelijk_Timer();
    void tmrGeluid_Timer();
    void cmdNogEens_Click();
    void cmdVerder_Click();
    void cmdOpnieuw_Click();
    void cmdEinde_Click();
    void play(const catalogue::Instrument& row);
    void stopComparing();
    ui::ChoiceButton* choice(int place);
    void showChoices(bool on);

    game::Pool usable_;
    game::Set set_ = game::Set::Alles;
    game::Level level_ = game::Level::Makkelijk;
    std::optional<game::Game> game_;
    std::vector<int> comparing_; // the places still to be heard in a comparison, the one playing first
    QElapsedTimer scoreShown_;   // a double click or key on the last "Verder" must not start a new game
    bool tuneSwitched_ = false;  // the first sound has silenced the tune; "Sluiten" brings it back
};
