// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/game/frmLuisterspel.h"

#include "audio/MediaPlayer.h"
#include "catalogue/Catalogue.h"
#include "screens/Common.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmStart.h"
#include "ui/Quiz.h"

#include <QKeySequence>
#include <algorithm>

using namespace screens;

namespace {

// Orange, the colour of the button that leads here.
constexpr std::uint32_t kOrange = 0x0080C0FF;

// One line of a text kept with the screen.
QString line(const char* file, int index)
{
    const QStringList lines = ui::contentText("frmLuisterspel", file).split(QLatin1Char('\n'));
    return lines.value(std::clamp(index, 0, int(lines.size()) - 1));
}
int lineCount(const char* file) { return int(ui::contentText("frmLuisterspel", file).split(QLatin1Char('\n')).size()); }

// The child's name as the farewell uses it.
QString childName()
{
    const QString name = app::mainMenu().text(frmStart::txtNaam);
    return name.isEmpty() ? QStringLiteral("vriendje") : name;
}

} // namespace

frmLuisterspel::frmLuisterspel() : Screen("frmLuisterspel", app::kCaption, colours::LightGreen) {}

const ui::ControlName& frmLuisterspel::setButton(game::Set set)
{
    static const ui::ControlName* const names[] = {&cmdStrijkers, &cmdHoutblazers, &cmdKoperblazers, &cmdSlagwerkers,
                                                   &cmdAlles};
    return *names[int(set)];
}

const ui::ControlName& frmLuisterspel::choiceButton(int place)
{
    static const ui::ControlName* const names[] = {&cmdKeuze1, &cmdKeuze2, &cmdKeuze3, &cmdKeuze4};
    return *names[place];
}

void frmLuisterspel::build()
{
    label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
    label(Label2, line("Label2", 0), {360, 720, 11175, 495}, font::arial(18, Bold), colours::DarkGreen);

    // The sets, in the colours of the family chooser's buttons.
    struct SetButton {
        game::Set set;
        const char* caption;
        std::uint32_t face;
    };
    static constexpr SetButton sets[] = {
        {game::Set::Strijkers, "&De strijkers", colours::LightRed},
        {game::Set::Houtblazers, "&Houtblazers", colours::Yellow},
        {game::Set::Koperblazers, "&Koperblazers", colours::BrightGreen},
        {game::Set::Slagwerkers, "S&lagwerkers", colours::Pink},
        {game::Set::Alles, "&Alles door elkaar", kOrange},
    };
    int top = 1440;
    for (const SetButton& s : sets) {
        ui::Button* b = button(setButton(s.set), QString::fromUtf8(s.caption), {3480, top, 5055, 855},
                               font::arial(18, Bold), s.face);
        connect(b, &ui::Button::clicked, this, [this, set = s.set] { begin(set); });
        top += 1080;
    }

    // Four choices across the screen, as tall as the room above the answer line allows.
    for (int p = 0; p < game::kChoices; ++p) {
        auto* c = new ui::ChoiceButton(this);
        c->setObjectName(choiceButton(p).toString());
        c->setFont(font::arial(14.25, Bold));
        c->setFaceColour(ui::colour(colours::LightGreen));
        // 1 to 4 pick a choice wherever the keyboard is.
        c->setShortcut(QKeySequence(Qt::Key_1 + p));
        place(c, {360 + p * 2850, 1320, 2730, 4860});
        c->hide();
        connect(c, &ui::ChoiceButton::clicked, this, [this, p] { pick(p); });
    }
    ui::Label* answer = label(lblAntwoord, QString(), {360, 6300, 11280, 1020}, font::arial(18, Bold),
                              colours::DarkGreen, Qt::AlignHCenter | Qt::AlignVCenter);
    // Empty until there is an answer: a reader meets it only when it has something to say.
    answer->hide();
    ui::Label* score = label(lblUitslag, QString(), {960, 2280, 10080, 1095}, font::arial(27.75, Bold), colours::Blue,
                             Qt::AlignHCenter | Qt::AlignVCenter);
    score->hide();
    ui::Label* word = label(lblOordeel, QString(), {960, 3600, 10080, 1935}, font::arial(20.25, Bold),
                            colours::DarkGreen, Qt::AlignHCenter | Qt::AlignTop);
    word->hide();

    onClick(button(cmdNogEens, QStringLiteral("&Nog eens"), {360, 7440, 1935, 615}, font::arial(15.75, Bold),
                   colours::LightBlue),
            this, &frmLuisterspel::cmdNogEens_Click);
    onClick(button(cmdEinde, QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &frmLuisterspel::cmdEinde_Click);
    onClick(button(cmdVerder, QStringLiteral("&Verder"), {9240, 7440, 2415, 615}, font::arial(15.75, Bold),
                   colours::BrightGreen),
            this, &frmLuisterspel::cmdVerder_Click);
    onClick(button(cmdOpnieuw, QStringLiteral("&Opnieuw"), {9240, 7440, 2415, 615}, font::arial(15.75, Bold), kOrange),
            this, &frmLuisterspel::cmdOpnieuw_Click);
    for (const ui::ControlName* hidden : {&cmdNogEens, &cmdVerder, &cmdOpnieuw}) setVisibleOf(*hidden, false);
}

void frmLuisterspel::Load()
{
    usable_ = game::withSound(catalogue::all(), [](const catalogue::Instrument& row) {
        return platform::toLocalPath(platform::mediaFile(row.sound));
    });
    for (game::Set set : game::kSets) setEnabledOf(setButton(set), game::playable(set, usable_));
}

ui::ChoiceButton* frmLuisterspel::choice(int place)
{
    return static_cast<ui::ChoiceButton*>(control(choiceButton(place)));
}

void frmLuisterspel::showChoices(bool on)
{
    for (int p = 0; p < game::kChoices; ++p) choice(p)->setVisible(on);
}

void frmLuisterspel::begin(game::Set set)
{
    set_ = set;
    game_.emplace(game::draw(set, usable_, game::nextSeed()));
    if (game_->finished()) return; // a set that cannot be played has its button disabled
    for (game::Set s : game::kSets) setVisibleOf(setButton(s), false);
    setVisibleOf(cmdOpnieuw, false);
    setVisibleOf(lblUitslag, false);
    setVisibleOf(lblOordeel, false);
    setVisibleOf(cmdNogEens, true);
    // The game's sounds and the tune would play over each other.
    if (!tuneSwitched_) {
        app::WisselMuziek();
        tuneSwitched_ = true;
    }
    showRound();
}

void frmLuisterspel::showRound()
{
    const game::Round& round = game_->round();
    setText(Label2, line("Label2", 1).arg(game_->index() + 1).arg(game_->count()));
    for (int p = 0; p < game::kChoices; ++p) {
        const catalogue::Instrument& row = *round.choices[size_t(p)];
        ui::ChoiceButton* c = choice(p);
        c->setChoice(picture::Picture::load(
                         catalogue::join(platform::programFolder(), catalogue::kBeeld2.name, row.galleryPicture)),
                     QString::fromUtf16(row.name));
        c->setMark(ui::ChoiceButton::Mark::None);
    }
    showChoices(true);
    auto* answer = find<ui::Label>(lblAntwoord);
    answer->clear();
    answer->hide();
    setVisibleOf(cmdVerder, false);
    choice(0)->setFocus(Qt::OtherFocusReason);
    playSound();
}

void frmLuisterspel::playSound()
{
    audio::MediaPlayer& player = app::MediaPlayer2();
    player.stop();
    player.setFileName(platform::mediaFile(game_->round().answer->sound));
    player.play();
}

void frmLuisterspel::pick(int place)
{
    if (!game_ || game_->finished() || game_->answered()) return;
    const bool right = game_->pick(place);
    const game::Round& round = game_->round();
    choice(place)->setMark(right ? ui::ChoiceButton::Mark::Right : ui::ChoiceButton::Mark::Wrong);
    choice(round.place)->setMark(ui::ChoiceButton::Mark::Right);
    auto* answer = find<ui::Label>(lblAntwoord);
    QString text;
    if (right) {
        text = line("lblGoed", game_->index() % lineCount("lblGoed")).arg(childName());
    } else {
        text = line("lblFout", int(game::articleOf(*round.answer))).arg(QString::fromUtf16(round.answer->name));
    }
    QPalette pal = answer->palette();
    pal.setColor(QPalette::WindowText, ui::colour(right ? colours::DarkGreen : colours::DarkRed));
    answer->setPalette(pal);
    answer->show();
    ui::announce(answer, text);
    setVisibleOf(cmdVerder, true);
    control(cmdVerder)->setFocus(Qt::OtherFocusReason);
}

void frmLuisterspel::cmdNogEens_Click()
{
    if (game_ && !game_->finished()) playSound();
}

void frmLuisterspel::cmdVerder_Click()
{
    if (!game_ || !game_->answered()) return;
    game_->next();
    if (!game_->finished()) {
        showRound();
        return;
    }
    app::MediaPlayer2().stop();
    showChoices(false);
    setVisibleOf(cmdNogEens, false);
    setVisibleOf(cmdVerder, false);
    find<ui::Label>(lblAntwoord)->clear();
    find<ui::Label>(lblAntwoord)->hide();
    setText(Label2, line("Label2", 2));
    const int right = game_->right();
    const int asked = game_->count();
    auto* score = find<ui::Label>(lblUitslag);
    score->show();
    ui::announce(score, line("lblUitslag", 0).arg(right).arg(asked));
    auto* word = find<ui::Label>(lblOordeel);
    word->show();
    ui::announce(word, line("lblUitslag", 1 + game::band(right, asked)));
    setVisibleOf(cmdOpnieuw, true);
    control(cmdOpnieuw)->setFocus(Qt::OtherFocusReason);
}

void frmLuisterspel::cmdOpnieuw_Click() { begin(set_); }

void frmLuisterspel::cmdEinde_Click()
{
    app::MediaPlayer2().stop();
    forwardTo<frmMusivero5>(*this, [this] {
        if (tuneSwitched_) app::WisselMuziek();
    });
}
