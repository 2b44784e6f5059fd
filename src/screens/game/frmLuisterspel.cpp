// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/game/frmLuisterspel.h"

#include "audio/MediaPlayer.h"
#include "catalogue/Catalogue.h"
#include "platform/Files.h"
#include "screens/Common.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmStart.h"
#include "ui/Quiz.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QShortcut>
#include <QStyleHints>
#include <algorithm>

using namespace screens;

namespace {

// Runs the listening game: a sound plays and the child picks its instrument from four pictures.
// Load() finds the instruments with a usable sound, and begin() makes a game_ for the chosen set
// and level. Each round then goes from showRound() to pick() to cmdVerder_Click(), until
// showScore() takes over; a replay returns to begin(). The rules and the score live in game_,
// while this screen keeps the controls in step with them. One shared player makes all the sounds,
// so a pending sound or a running comparison must be stopped before another begins.
Q_LOGGING_CATEGORY(lcGame, "musivero.game")

// Orange, the colour of the button that leads here.
constexpr std::uint32_t kOrange = 0x0080C0FF;

// One line of a text kept with the screen.
QString line(const char* file, int index)
{
    // split() gives at least one piece, even for an empty text, so the upper bound never drops
    // below 0. An index outside the text takes the nearest line: of three lines, 7 gives the last
    // and -1 the first.
    const QStringList lines = ui::contentText("frmLuisterspel", file).split(QLatin1Char('\n'));
    return lines.value(std::clamp(index, 0, int(lines.size()) - 1));
}
// At least 1, so pick() can use it as a divisor.
int lineCount(const char* file) { return int(ui::contentText("frmLuisterspel", file).split(QLatin1Char('\n')).size()); }

// A sound can be played when its file is a regular, non-empty file: one byte read tells (a pipe or a
// device is never waited on).
bool hasSound(const catalogue::Instrument& row)
{
    const QString path = platform::toLocalPath(platform::mediaFile(row.sound));
    const platform::FileBytes file = platform::readRegularFile(path, 1);
    // With a limit of one byte, TooLarge is the good answer for a file that holds more, so it
    // counts as playable. A readable file without bytes does not.
    if (file.status == platform::FileBytes::TooLarge || (file.ok() && !file.bytes.isEmpty())) return true;
    qCWarning(lcGame, "listening game: %s is not asked, its sound cannot be read: %s (%s)",
              qUtf8Printable(QString::fromUtf16(row.name)), qUtf8Printable(path),
              qUtf8Printable(file.ok() ? QStringLiteral("empty") : file.problem()));
    return false;
}

picture::Picture pictureOf(const catalogue::Instrument& row)
{
    const game::Shown shown = game::pictureOf(row);
    return picture::Picture::load(catalogue::join(platform::programFolder(), shown.folder.name, shown.piece));
}

QString nameOf(const catalogue::Instrument& row) { return QString::fromUtf16(row.name); }

} // namespace

frmLuisterspel::frmLuisterspel() : Screen("frmLuisterspel", app::kCaption, colours::LightGreen) {}

// The table follows the numeric order of game::Set, which is the index; a set added or moved there
// has to be added or moved here as well. There is no range check.
const ui::ControlName& frmLuisterspel::setButton(game::Set set)
{
    static const ui::ControlName* const names[] = {&cmdStrijk, &cmdTokkel, &cmdHout, &cmdKoper,
                                                   &cmdOrgel,  &cmdTrom,   &cmdZelf, &cmdAlles};
    return *names[int(set)];
}

// Places run from 0 to 3. The table holds four names, so raising game::kChoices needs more names
// here.
const ui::ControlName& frmLuisterspel::choiceButton(int place)
{
    static const ui::ControlName* const names[] = {&cmdKeuze1, &cmdKeuze2, &cmdKeuze3, &cmdKeuze4};
    return *names[place];
}

// Indexes count from 0 and names from 1: index 0 is "cmdGemist1".
ui::ControlName frmLuisterspel::missedButton(int index)
{
    return ui::ControlName(QByteArray("cmdGemist") + QByteArray::number(index + 1));
}

// Makes the controls of the start, the rounds and the score all at once, with those of the later
// phases hidden. begin(), showRound(), pick() and showScore() afterwards only show, hide and fill
// them.
void frmLuisterspel::build()
{
    label("lblReken", kReken, {360, 0, 11175, 735}, font::arial(27.75, Bold), colours::Blue);
    label(Label2, line("Label2", 0), {360, 720, 11175, 495}, font::arial(18, Bold), colours::DarkGreen);

    // The sets in two columns, in the family chooser's shape and in the colour of the family each
    // comes from.
    struct SetButton {
        game::Set set;
        const char* caption;
        std::uint32_t face;
    };
    static constexpr SetButton sets[] = {
        {game::Set::Strijk, "St&rijkinstrumenten", colours::LightRed},
        {game::Set::Tokkel, "&Getokkelde en\ngeslagen snaren", colours::LightRed},
        {game::Set::Hout, "&Houtblazers", colours::Yellow},
        {game::Set::Koper, "&Koperblazers", colours::BrightGreen},
        {game::Set::Orgel, "Org&els en\nharmonica's", colours::BrightGreen},
        {game::Set::Trom, "&Trommels", colours::Pink},
        {game::Set::Zelf, "&Zelfklinkers", colours::Pink},
        {game::Set::Alles, "&Alles door elkaar", kOrange},
    };
    for (size_t i = 0; i < std::size(sets); ++i) {
        const SetButton& s = sets[i];
        // The first four sets fill the left column and the rest the right one. Set 5 gets column 1
        // and row 1, so it stands at 1320 + 5040 = 6360 across and 1320 + 1320 = 2640 down.
        const int column = int(i) / 4;
        const int row = int(i) % 4;
        ui::Button* b = button(setButton(s.set), QString::fromUtf8(s.caption),
                               {1320 + column * 5040, 1320 + row * 1320, 4215, 1095}, font::arial(18, Bold), s.face);
        connect(b, &ui::Button::clicked, this, [this, set = s.set] { begin(set); });
    }
    // The level, in the design's light-blue buttons: its caption says the level in use, a press
    // switches to the other.
    onClick(button(cmdNiveau, QString(), {3840, 6660, 4215, 495}, font::arial(12, Bold), colours::LightBlue), this,
            &frmLuisterspel::cmdNiveau_Click);

    // Four choices across the screen, as tall as the room above the answer line allows; their names in
    // the galleries' red.
    for (int p = 0; p < game::kChoices; ++p) {
        auto* c = new ui::ChoiceButton(this);
        c->setObjectName(choiceButton(p).toString());
        c->setFont(font::arial(14.25, Bold));
        c->setFaceColour(ui::colour(colours::LightGreen));
        c->setNameColour(ui::colour(colours::Red));
        // The last choice starts at 360 + 3 * 2850 = 8910 and ends at 11640, level with the right
        // edge of the answer line.
        place(c, {360 + p * 2850, 1320, 2730, 4860});
        c->hide();
        connect(c, &ui::ChoiceButton::clicked, this, [this, p] { pick(p); });
    }
    ui::Label* answer = label(lblAntwoord, QString(), {360, 6300, 11280, 1020}, font::arial(18, Bold),
                              colours::DarkGreen, Qt::AlignHCenter | Qt::AlignVCenter);
    // Empty until there is an answer: a reader meets it only when it has something to say.
    answer->hide();
    ui::Label* score = label(lblUitslag, QString(), {360, 1260, 11280, 735}, font::arial(27.75, Bold), colours::Blue,
                             Qt::AlignHCenter | Qt::AlignVCenter);
    score->hide();
    ui::Label* word = label(lblOordeel, QString(), {360, 2040, 11280, 855}, font::arial(18, Bold), colours::DarkGreen,
                            Qt::AlignHCenter | Qt::AlignTop);
    word->hide();
    // The instruments missed, two rows of five under the score; a click plays one.
    for (int i = 0; i < kMissedShown; ++i) {
        auto* c = new ui::ChoiceButton(this);
        c->setObjectName(missedButton(i).toString());
        c->setFont(font::arial(14.25, Bold));
        c->setFaceColour(ui::colour(colours::LightGreen));
        c->setNameColour(ui::colour(colours::Red));
        // Button 7 falls in column 2 of the second row: 360 + 2 * 2280 = 4920 across and 2940 +
        // 2220 = 5160 down. That row ends at 7260, just above the bottom buttons.
        place(c, {360 + (i % 5) * 2280, 2940 + (i / 5) * 2220, 2160, 2100});
        c->hide();
        connect(c, &ui::ChoiceButton::clicked, this, [this, i] {
            // The buttons outlive a game, so the index is checked against the current list of
            // misses when the click comes.
            if (game_ && size_t(i) < game_->missed().size()) play(*game_->missed()[size_t(i)]);
        });
    }

    onClick(button(cmdNogEens, QStringLiteral("&Nog eens"), {360, 7440, 1935, 615}, font::arial(9.75, Bold),
                   colours::LightBlue),
            this, &frmLuisterspel::cmdNogEens_Click);
    onClick(button(cmdVergelijk, QStringLiteral("&Luister naar allebei"), {2520, 7440, 2655, 615},
                   font::arial(9.75, Bold), colours::LightBlue),
            this, &frmLuisterspel::cmdVergelijk_Click);
    onClick(button(cmdEinde, QStringLiteral("&Sluiten"), {5400, 7440, 1455, 615}, font::arial(15.75)), this,
            &frmLuisterspel::cmdEinde_Click);
    onClick(button(cmdVerder, QStringLiteral("&Verder"), {9240, 7440, 2415, 615}, font::arial(15.75, Bold),
                   colours::BrightGreen),
            this, &frmLuisterspel::cmdVerder_Click);
    // Shares its place with cmdVerder, so the two must never be visible together.
    onClick(button(cmdOpnieuw, QStringLiteral("&Opnieuw"), {9240, 7440, 2415, 615}, font::arial(15.75, Bold), kOrange),
            this, &frmLuisterspel::cmdOpnieuw_Click);
    for (const ui::ControlName* hidden : {&cmdNogEens, &cmdVergelijk, &cmdVerder, &cmdOpnieuw})
        setVisibleOf(*hidden, false);
    // Once answered, Enter goes on wherever the focus stands.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            if (isVisibleOf(cmdVerder)) cmdVerder_Click();
        });
        // Both keys, the main one and the one on the keypad, carry the same object name, so one
        // findChildren call switches the pair. They start disabled and pick() turns them on.
        enter->setObjectName(QStringLiteral("enterGoesOn"));
        enter->setEnabled(false);
    }
    onTick(addTimer(tmrVergelijk, 100), this, &frmLuisterspel::tmrVergelijk_Timer);
    // Neither timer may run before there is a round: tmrVergelijk is started by
    // cmdVergelijk_Click() and tmrGeluid by showRound().
    timer(tmrVergelijk)->stop();
    onTick(addTimer(tmrGeluid, kReaderPause), this, &frmLuisterspel::tmrGeluid_Timer);
    timer(tmrGeluid)->stop();
}

void frmLuisterspel::Load()
{
    // Filtered once per load: a sound file added later is not noticed until the screen loads
    // again. The set buttons are enabled from the same list that begin() hands to the game.
    usable_ = game::usable(catalogue::all(), hasSound);
    for (game::Set set : game::kSets) setEnabledOf(setButton(set), game::playable(set, usable_));
    setLevel(level_);
}

ui::ChoiceButton* frmLuisterspel::choice(int place)
{
    // The cast holds because build() gives these names to ChoiceButton objects only.
    return static_cast<ui::ChoiceButton*>(control(choiceButton(place)));
}

void frmLuisterspel::showChoices(bool on)
{
    for (int p = 0; p < game::kChoices; ++p) choice(p)->setVisible(on);
}

void frmLuisterspel::setLevel(game::Level level)
{
    level_ = level;
    // The level's number is the line number in the caption text, so the lines must keep the order
    // of game::Level.
    setText(cmdNiveau, line("cmdNiveau", int(level)));
}

void frmLuisterspel::cmdNiveau_Click()
{
    setLevel(level_ == game::Level::Makkelijk ? game::Level::Moeilijk : game::Level::Makkelijk);
}

void frmLuisterspel::begin(game::Set set)
{
    set_ = set;
    // Replaces any earlier game together with its rounds and misses, so no reference into the old
    // one may be kept across this call. The level is fixed here for the whole game.
    game_.emplace(set, level_, usable_, game::nextSeed());
    if (game_->finished()) return; // a set that cannot be played has its button disabled
    for (game::Set s : game::kSets) setVisibleOf(setButton(s), false);
    for (const ui::ControlName* hidden : {&cmdNiveau, &cmdOpnieuw, &lblUitslag, &lblOordeel})
        setVisibleOf(*hidden, false);
    for (int i = 0; i < kMissedShown; ++i) setVisibleOf(missedButton(i), false);
    setVisibleOf(cmdNogEens, true);
    // The game's sounds and the tune would play over each other.
    if (!tuneSwitched_) {
        app::WisselMuziek();
        // Keeps a replay from switching the tune a second time; cmdEinde_Click() looks at the flag
        // to know whether to switch it back.
        tuneSwitched_ = true;
    }
    showRound();
}

// Needs a game that is not finished, as begin() and cmdVerder_Click() check first. It wipes what
// the previous answer left behind, such as marks, text, buttons and the Enter keys, before the new
// sound starts.
void frmLuisterspel::showRound()
{
    stopComparing();
    const game::Round& round = game_->round();
    setText(Label2, line("Label2", 1).arg(game_->index() + 1).arg(game_->count()));
    for (int p = 0; p < game::kChoices; ++p) {
        const catalogue::Instrument& row = *round.choices[size_t(p)];
        ui::ChoiceButton* c = choice(p);
        // 1 to 4 pick a choice wherever the keyboard is, until it is answered.
        c->setShortcut(QKeySequence(Qt::Key_1 + p));
        c->setChoice(pictureOf(row), nameOf(row));
        c->setMark(ui::ChoiceButton::Mark::None);
    }
    showChoices(true);
    auto* answer = find<ui::Label>(lblAntwoord);
    answer->clear();
    answer->hide();
    setVisibleOf(cmdVerder, false);
    setVisibleOf(cmdVergelijk, false);
    for (QShortcut* enter : findChildren<QShortcut*>(QStringLiteral("enterGoesOn"))) enter->setEnabled(false);
    // A screen reader says the question with the first choice, and the sound waits until it has
    // spoken, so that no speech lies over it.
    const QString question =
        line("Label2", 1).arg(game_->index() + 1).arg(game_->count()).section(QLatin1Char(':'), 0, 0);
    // The question is the part of the heading before its first colon. It goes on the first choice
    // alone, because that one gets the focus below; the others lose any description they had.
    for (int p = 0; p < game::kChoices; ++p)
        choice(p)->setAccessibleDescription(p == 0 ? question.trimmed().toLower() : QString());
    // Clears the answer text that pick() put here in the round before.
    control(cmdVerder)->setAccessibleDescription(QString());
    choice(0)->setFocus(Qt::OtherFocusReason);
    if (QAccessible::isActive()) {
        // The previous sound is stopped by hand because play() does not run until the timer ticks.
        // Without a reader, play() does the stopping itself.
        app::MediaPlayer2().stop();
        timer(tmrGeluid)->start();
    } else {
        play(*round.answer);
    }
}

void frmLuisterspel::tmrGeluid_Timer()
{
    timer(tmrGeluid)->stop();
    // Checked again because the state may have changed during the pause: an answered round must
    // not start its sound late.
    if (game_ && !game_->finished() && !game_->answered()) play(*game_->round().answer);
}

void frmLuisterspel::play(const catalogue::Instrument& row)
{
    audio::MediaPlayer& player = app::MediaPlayer2();
    // The player is shared, so whatever was still sounding is cut off before the new file is set.
    player.stop();
    player.setFileName(platform::mediaFile(row.sound));
    player.play();
}

void frmLuisterspel::pick(int place)
{
    // Only the first pick of a round counts; a further click on any choice ends here.
    if (!game_ || game_->finished() || game_->answered()) return;
    const bool right = game_->pick(place);
    const game::Round& round = game_->round();
    for (int p = 0; p < game::kChoices; ++p) {
        // Takes the number keys away until showRound() sets them again.
        choice(p)->setShortcut(QKeySequence());
        choice(p)->update(); // its key no longer shows
    }
    choice(place)->setMark(right ? ui::ChoiceButton::Mark::Right : ui::ChoiceButton::Mark::Wrong);
    // Comes after the mark for the picked choice. With the answer at place 2 and a pick of 0,
    // place 0 is marked wrong and place 2 right; after a right pick both lines mark the same
    // button.
    choice(round.place)->setMark(ui::ChoiceButton::Mark::Right);
    auto* answer = find<ui::Label>(lblAntwoord);
    QString text;
    const QString child = app::mainMenu().text(frmStart::txtNaam);
    if (right && child.isEmpty()) {
        text = line("lblGoedZonderNaam", game_->index() % lineCount("lblGoedZonderNaam"));
    } else if (right) {
        text = line("lblGoed", game_->index() % lineCount("lblGoed")).arg(child);
    } else {
        // The article's number selects the line, so each kind of article has its own sentence and
        // their order must match.
        text = line("lblFout", int(game::articleOf(*round.answer))).arg(nameOf(*round.answer));
    }
    QPalette pal = answer->palette();
    pal.setColor(QPalette::WindowText, ui::colour(right ? colours::DarkGreen : colours::DarkRed));
    answer->setPalette(pal);
    answer->show();
    ui::announce(answer, text);
    setVisibleOf(cmdVerder, true);
    // Comparing makes sense only after a mistake, when the right and the picked instrument differ.
    setVisibleOf(cmdVergelijk, !right);
    // The alert on a label is not read by every reader: the button the focus goes to carries it too.
    control(cmdVerder)->setAccessibleDescription(text);
    // An answer given during the reader's pause cancels the sound that was still to come.
    timer(tmrGeluid)->stop();
    for (QShortcut* enter : findChildren<QShortcut*>(QStringLiteral("enterGoesOn"))) enter->setEnabled(true);
    control(cmdVerder)->setFocus(Qt::OtherFocusReason);
}

// The right instrument, then the one picked, each with its picture lit while it sounds.
void frmLuisterspel::cmdVergelijk_Click()
{
    if (!game_ || game_->finished() || !game_->answered()) return;
    // A second press while a comparison runs starts it over from the right instrument.
    stopComparing();
    // A queue whose front is the choice now sounding. With the answer at 2 and a pick of 0 it
    // starts as {2, 0}, and the timer drops the front each time a sound has ended.
    comparing_ = {game_->round().place, game_->picked()};
    choice(comparing_.front())->setLit(true);
    play(*game_->round().choices[size_t(comparing_.front())]);
    timer(tmrVergelijk)->start();
}

void frmLuisterspel::tmrVergelijk_Timer()
{
    if (comparing_.empty() || !game_ || game_->finished()) {
        stopComparing();
        return;
    }
    // The player is polled at every tick: nothing moves on until the current sound has stopped.
    if (app::MediaPlayer2().playState() != audio::MediaPlayer::Stopped) return;
    choice(comparing_.front())->setLit(false);
    comparing_.erase(comparing_.begin());
    if (comparing_.empty()) {
        stopComparing();
        return;
    }
    choice(comparing_.front())->setLit(true);
    play(*game_->round().choices[size_t(comparing_.front())]);
}

// Puts out the lights and empties the queue but leaves the player alone; callers that want silence
// or another sound see to that themselves.
void frmLuisterspel::stopComparing()
{
    timer(tmrVergelijk)->stop();
    comparing_.clear();
    for (int p = 0; p < game::kChoices; ++p) choice(p)->setLit(false);
}

void frmLuisterspel::cmdNogEens_Click()
{
    // Whether the round is answered does not matter, so the sound can be heard again before and
    // after the pick.
    if (!game_ || game_->finished()) return;
    // The sound starts now, so a delayed start still waiting would only play it a second time.
    timer(tmrGeluid)->stop();
    stopComparing();
    play(*game_->round().answer);
}

void frmLuisterspel::cmdVerder_Click()
{
    // Without an answer there is no going on, so a round cannot be skipped.
    if (!game_ || game_->finished() || !game_->answered()) return;
    game_->next();
    // next() may have used up the last round, and showRound() needs one, so this is asked first.
    if (game_->finished()) showScore();
    else showRound();
}

void frmLuisterspel::showScore()
{
    stopComparing();
    app::MediaPlayer2().stop();
    for (QShortcut* enter : findChildren<QShortcut*>(QStringLiteral("enterGoesOn"))) enter->setEnabled(false);
    showChoices(false);
    for (const ui::ControlName* hidden : {&cmdNogEens, &cmdVergelijk, &cmdVerder}) setVisibleOf(*hidden, false);
    find<ui::Label>(lblAntwoord)->clear();
    find<ui::Label>(lblAntwoord)->hide();
    const game::Pool& missed = game_->missed();
    setText(Label2, missed.empty() ? line("Label2", 2) : line("Label2", 3));
    const int right = game_->right();
    const int asked = game_->count();
    auto* score = find<ui::Label>(lblUitslag);
    score->show();
    ui::announce(score, right == 0 ? line("lblUitslag", 1).arg(asked) : line("lblUitslag", 0).arg(right).arg(asked));
    auto* word = find<ui::Label>(lblOordeel);
    word->show();
    ui::announce(word, line("lblUitslag", 2 + game::band(right, asked)));
    for (int i = 0; i < kMissedShown; ++i) {
        auto* c = static_cast<ui::ChoiceButton*>(control(missedButton(i)));
        // With three misses, buttons 0 to 2 are filled and the rest hidden; misses beyond
        // kMissedShown get no button. Their clicks still read game_, so it has to stay alive while
        // the score is on view.
        const bool shown = size_t(i) < missed.size();
        if (shown) c->setChoice(pictureOf(*missed[size_t(i)]), nameOf(*missed[size_t(i)]));
        c->setVisible(shown);
    }
    setVisibleOf(cmdOpnieuw, true);
    control(cmdOpnieuw)->setAccessibleDescription(score->text() + QLatin1Char(' ') + word->text());
    // The description is set before the focus moves, so a reader arriving on the button finds the
    // score and the verdict there.
    control(cmdOpnieuw)->setFocus(Qt::OtherFocusReason);
    scoreShown_.start();
}

void frmLuisterspel::cmdOpnieuw_Click()
{
    // The second half of a double click or a double key on the last "Verder" lands here: the score
    // stays until the child could have seen it.
    if (scoreShown_.isValid() && scoreShown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    // The same set with a fresh seed. The level stays the same too, as its button remains hidden
    // after a game.
    begin(set_);
}

void frmLuisterspel::cmdEinde_Click()
{
    // Both timers and the player are silenced before leaving, so no sound of the game runs on
    // beneath the tune.
    timer(tmrGeluid)->stop();
    stopComparing();
    app::MediaPlayer2().stop();
    forwardTo<frmMusivero5>(*this, [this] {
        // Switches the tune back only if begin() switched it; leaving without having played a game
        // leaves the music as it was.
        if (tuneSwitched_) app::WisselMuziek();
    });
}
