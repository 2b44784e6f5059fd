// SPDX-License-Identifier: GPL-3.0-or-later
// The listening game walked by the keyboard alone: from the main menu through the family chooser, a whole
// game right and a whole game wrong for each set, with the sounds, the frames, the spoken sentences, the
// score and the tune watched throughout.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "catalogue/Catalogue.h"
#include "game/Game.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmStart.h"
#include "screens/game/frmLuisterspel.h"
#include "support/Walk.h"
#include "ui/Quiz.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStyleHints>
#include <sys/stat.h>

using namespace walk;

namespace {

// The instrument whose sound MediaPlayer2 was last given.
const catalogue::Instrument* lastSound(const QStringList& log)
{
    const QStringList calls = callsOf(log, QStringLiteral("MediaPlayer2"));
    for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
        if (!it->startsWith(QLatin1String("FileName="))) continue;
        for (const catalogue::Instrument& row : catalogue::all())
            if (it->endsWith(QString::fromUtf16(row.sound))) return &row;
        return nullptr;
    }
    return nullptr;
}

game::Pool everything()
{
    game::Pool pool;
    for (const catalogue::Instrument& row : catalogue::all()) pool.push_back(&row);
    return pool;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    ui::Screen* s = visibleScreen();
    QVERIFY(s);
    QApplication::setActiveWindow(s);
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : s, key, modifiers);
    settle();
}

ui::ChoiceButton* choice(ui::Screen& s, int place)
{
    return s.find<ui::ChoiceButton>(frmLuisterspel::choiceButton(place));
}

// What a screen reader reads for a control.
QString spoken(ui::Screen& s, const ui::ControlName& name)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.control(name));
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

class TestLuisterspel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { game::fixSeed(std::nullopt); }

    // The chooser's new button: its place, colour and a caption that fits; it opens the game.
    void chooserButton()
    {
        Harness h;
        h.startToMainMenu();
        click(*visibleScreen(), QStringLiteral("Command1"));
        settle();
        ui::Screen* chooser = visibleScreen();
        QCOMPARE(chooser->objectName(), QStringLiteral("frmMusivero5"));
        auto* b = chooser->find<ui::Button>(ui::ControlName("cmdLuisterspel"));
        QVERIFY(b && b->isVisible() && b->isEnabled());
        QCOMPARE(b->text(), QStringLiteral("6. &Luisterspel"));
        QCOMPARE(b->geometry(), chooser->stage().toPx({8520, 7440, 3135, 615}));
        QCOMPARE(b->faceColour(), ui::colour(0x0080C0FF));
        QVERIFY(b->font().bold());
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(QStringLiteral("6. Luisterspel")) < b->width() - 8);
        QCOMPARE(b->font().pixelSize(), chooser->stage().fontPx(24));
        press(Qt::Key_L, Qt::AltModifier);
        QCOMPARE(visible(), QStringList{QStringLiteral("frmLuisterspel")});
    }

    void wholeGame_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<Qt::Key>("accessKey");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hard");
        QTest::newRow("strijk, all right") << int(game::Set::Strijk) << Qt::Key_R << true << "Sanne" << false;
        QTest::newRow("tokkel, all wrong") << int(game::Set::Tokkel) << Qt::Key_G << false << "" << true;
        QTest::newRow("hout, all right") << int(game::Set::Hout) << Qt::Key_H << true << "" << false;
        QTest::newRow("koper, all wrong") << int(game::Set::Koper) << Qt::Key_K << false << "Ali" << false;
        QTest::newRow("orgel, all right") << int(game::Set::Orgel) << Qt::Key_E << true << "Ali" << true;
        QTest::newRow("trom, all wrong") << int(game::Set::Trom) << Qt::Key_T << false << "" << false;
        QTest::newRow("zelf, all right") << int(game::Set::Zelf) << Qt::Key_Z << true << "" << true;
        QTest::newRow("alles, all wrong") << int(game::Set::Alles) << Qt::Key_A << false << "Sanne" << false;
    }
    void wholeGame()
    {
        QFETCH(int, set);
        QFETCH(Qt::Key, accessKey);
        QFETCH(bool, right);
        QFETCH(QString, name);
        QFETCH(bool, hard);
        // Ten rounds at most, one per instrument of a smaller set; each one missed comes back once.
        const int size = int(game::members(game::Set(set), everything()).size());
        const int rounds = std::min(game::kRounds, size) * (right ? 1 : 2);
        Harness h;
        h.startToMainMenu();
        app::mainMenu().setText(frmStart::txtNaam, name);
        click(*visibleScreen(), QStringLiteral("Command1"));
        settle();
        QCOMPARE(h.player1().playState(), int(audio::MediaPlayer::Playing)); // the tune plays
        press(Qt::Key_L, Qt::AltModifier);
        ui::Screen* s = visibleScreen();
        QCOMPARE(s->objectName(), QStringLiteral("frmLuisterspel"));
        for (game::Set each : game::kSets) QVERIFY(s->isEnabledOf(frmLuisterspel::setButton(each)));
        QCOMPARE(s->text(frmLuisterspel::cmdNiveau), QStringLiteral("&Niveau: makkelijk"));
        if (hard) {
            press(Qt::Key_N, Qt::AltModifier);
            QCOMPARE(s->text(frmLuisterspel::cmdNiveau), QStringLiteral("&Niveau: moeilijk"));
            QCOMPARE(spoken(*s, frmLuisterspel::cmdNiveau), QStringLiteral("Niveau: moeilijk"));
        }

        game::fixSeed(quint32(100 + set));
        h.log->clear();
        press(accessKey, Qt::AltModifier);
        // The first sound silences the tune.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")), QStringList{"Stop"});
        QSet<const catalogue::Instrument*> asked;
        QList<const catalogue::Instrument*> missed;
        for (int round = 0; round < rounds; ++round) {
            const catalogue::Instrument* answer = lastSound(*h.log);
            QVERIFY(answer);
            QVERIFY2(!asked.contains(answer) || missed.contains(answer), "asked twice");
            asked.insert(answer);
            QVERIFY(game::setOf(*answer) == game::Set(set) || game::Set(set) == game::Set::Alles);
            // The count grows by one for each miss while the missed one is still to come.
            const QStringList title = s->text(frmLuisterspel::Label2).split(QLatin1Char(' '));
            QCOMPARE(title.value(1), QString::number(round + 1));
            QVERIFY(title.value(3).toInt() >= std::min(game::kRounds, size));
            // Exactly one choice is the instrument heard; each is a button named after its instrument.
            int at = -1;
            QSet<QString> names;
            for (int p = 0; p < 4; ++p) {
                ui::ChoiceButton* c = choice(*s, p);
                QVERIFY(c->isVisible() && c->isEnabled());
                names.insert(c->accessibleName());
                if (c->accessibleName() == QString::fromUtf16(answer->name)) at = p;
                QCOMPARE(c->mark(), ui::ChoiceButton::Mark::None);
            }
            QCOMPARE(names.size(), 4);
            QVERIFY(at >= 0);
            // Moeilijk offers the sound nearest the answer's; Makkelijk never does in a set of more than four.
            const catalogue::Instrument* nearest = nullptr;
            for (const catalogue::Instrument* o : game::members(game::setOf(*answer), everything()))
                if (o != answer
                    && (!nearest || game::measuredDistance(*answer, *o) < game::measuredDistance(*answer, *nearest)))
                    nearest = o;
            if (hard || game::members(game::setOf(*answer), everything()).size() > 4)
                QCOMPARE(names.contains(QString::fromUtf16(nearest->name)), hard);
            QVERIFY(choice(*s, 0)->hasFocus());
            QVERIFY(!s->isVisibleOf(frmLuisterspel::cmdVerder));
            if (round == 0) {
                // "Nog eens" plays the same sound again; the arrows walk the choices round the end.
                h.log->clear();
                press(Qt::Key_N, Qt::AltModifier);
                QCOMPARE(
                    callsOf(*h.log, QStringLiteral("MediaPlayer2")),
                    (QStringList{"Stop", "FileName=" MUSIVERO_BUILD_DIR + QString::fromUtf16(answer->sound), "Play"}));
                choice(*s, 0)->setFocus();
                press(Qt::Key_Left);
                QVERIFY(choice(*s, 3)->hasFocus());
                press(Qt::Key_Right);
                QVERIFY(choice(*s, 0)->hasFocus());
                press(Qt::Key_Right);
                QVERIFY(choice(*s, 1)->hasFocus());
            }
            const int picked = right ? at : (at + 1 + round % 3) % 4;
            if (round % 2 == 0) {
                press(Qt::Key(Qt::Key_1 + picked));
            } else {
                // Arrows to the choice, then Space.
                choice(*s, 0)->setFocus();
                for (int p = 0; p < picked; ++p) press(Qt::Key_Right);
                press(Qt::Key_Space);
            }
            QCOMPARE(choice(*s, at)->mark(), ui::ChoiceButton::Mark::Right);
            if (!right) {
                QCOMPARE(choice(*s, picked)->mark(), ui::ChoiceButton::Mark::Wrong);
                if (!missed.contains(answer)) missed << answer;
            }
            for (int p = 0; p < 4; ++p)
                if (p != at && p != picked) QCOMPARE(choice(*s, p)->mark(), ui::ChoiceButton::Mark::None);
            const QString said = s->text(frmLuisterspel::lblAntwoord);
            if (right) {
                QVERIFY2(name.isEmpty() ? !said.contains(QStringLiteral("vriendje")) : said.contains(name),
                         qPrintable(said));
            } else {
                const QString n = QString::fromUtf16(answer->name);
                const QString expected = game::articleOf(*answer) == game::Article::De    ? "Dat was de " + n + "."
                                         : game::articleOf(*answer) == game::Article::Het ? "Dat was het " + n + "."
                                                                                          : "Dat waren de " + n + ".";
                QVERIFY2(said.endsWith(expected), qPrintable(said));
            }
            QCOMPARE(spoken(*s, frmLuisterspel::lblAntwoord), said);
            // Readers that drop a label's alert hear it with the button the focus lands on; the title is
            // read as it shows, and the first choice carries the question.
            QCOMPARE(s->control(frmLuisterspel::cmdVerder)->accessibleDescription(), said);
            QCOMPARE(spoken(*s, frmLuisterspel::Label2), s->text(frmLuisterspel::Label2));
            QCOMPARE(choice(*s, 0)->accessibleDescription(),
                     QStringLiteral("vraag %1 van %2").arg(round + 1).arg(title.value(3)));
            QCOMPARE(s->isVisibleOf(frmLuisterspel::cmdVergelijk), !right);
            // A number now changes nothing, not even the focus; Enter goes on wherever the focus is.
            QVERIFY(s->control(frmLuisterspel::cmdVerder)->hasFocus());
            press(Qt::Key(Qt::Key_1 + (picked + 1) % 4));
            QCOMPARE(s->text(frmLuisterspel::lblAntwoord), said);
            QVERIFY(s->control(frmLuisterspel::cmdVerder)->hasFocus());
            choice(*s, round % 4)->setFocus();
            h.log->clear();
            press(round % 3 == 0 ? Qt::Key_Enter : Qt::Key_Return);
            if (round + 1 < rounds) QVERIFY(choice(*s, 0)->hasFocus()); // the next round
        }
        // The end: the score, a word that fits it, read out; the sound stops.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), QStringList{"Stop"});
        const QString score = s->text(frmLuisterspel::lblUitslag);
        QCOMPARE(score, right ? QStringLiteral("Je had er %1 van de %1 goed!").arg(rounds)
                              : QStringLiteral("Deze keer had je er nog geen van de %1 goed.").arg(rounds));
        QCOMPARE(spoken(*s, frmLuisterspel::lblUitslag), score);
        const QString word = s->text(frmLuisterspel::lblOordeel);
        QVERIFY(right ? word.startsWith(QStringLiteral("Alles goed")) : word.contains(QStringLiteral("opnieuw")));
        QCOMPARE(spoken(*s, frmLuisterspel::lblOordeel), word);
        QCOMPARE(s->control(frmLuisterspel::cmdOpnieuw)->accessibleDescription(), score + QLatin1Char(' ') + word);
        QVERIFY(!choice(*s, 0)->isVisible());
        QVERIFY(s->control(frmLuisterspel::cmdOpnieuw)->hasFocus());
        // The missed ones, each with its name and picture; a click plays it.
        for (int i = 0; i < frmLuisterspel::kMissedShown; ++i) {
            auto* c = s->find<ui::ChoiceButton>(frmLuisterspel::missedButton(i));
            QCOMPARE(c->isVisible(), i < missed.size());
            if (i >= missed.size()) continue;
            QCOMPARE(c->accessibleName(), QString::fromUtf16(missed[i]->name));
            if (i == 0 || i + 1 == missed.size()) {
                h.log->clear();
                QTest::mouseClick(c, Qt::LeftButton);
                QCOMPARE(lastSound(*h.log), missed[i]);
            }
        }
        // A second Enter at once, as a double key on the last "Verder" gives, leaves the score in sight.
        press(Qt::Key_Return);
        QVERIFY(s->isVisibleOf(frmLuisterspel::lblUitslag));
        QVERIFY(!choice(*s, 0)->isVisible());

        // "Opnieuw": a new game of the same set, the tune left alone.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        h.log->clear();
        press(Qt::Key_O, Qt::AltModifier);
        QVERIFY(choice(*s, 0)->isVisible());
        QVERIFY(!s->isVisibleOf(frmLuisterspel::lblUitslag) && !s->isVisibleOf(frmLuisterspel::lblOordeel));
        QVERIFY(!s->isVisibleOf(frmLuisterspel::missedButton(0)));
        QCOMPARE(s->text(frmLuisterspel::Label2),
                 QStringLiteral("VRAAG 1 VAN %1 : WELK INSTRUMENT HOOR JE ?").arg(std::min(game::kRounds, size)));
        QVERIFY(callsOf(*h.log, QStringLiteral("MediaPlayer1")).isEmpty());
        QVERIFY(game::members(game::Set(set), {lastSound(*h.log)}).size() == 1);

        // "Sluiten": the sound stops, a new chooser, the tune back.
        h.log->clear();
        press(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(visible(), QStringList{QStringLiteral("frmMusivero5")});
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), QStringList{"Stop"});
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")), QStringList{"Play"});
    }

    // After a mistake, "Luister naar allebei" plays the right one and then the one picked, each with its
    // picture lit while it sounds; "Verder" in between stops it.
    void compareAfterMistake()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmLuisterspel")));
        ui::Screen* s = visibleScreen();
        game::fixSeed(5u);
        press(Qt::Key_H, Qt::AltModifier);
        const catalogue::Instrument* answer = lastSound(*h.log);
        int at = -1;
        for (int p = 0; p < 4; ++p)
            if (choice(*s, p)->accessibleName() == QString::fromUtf16(answer->name)) at = p;
        const int picked = (at + 2) % 4;
        press(Qt::Key(Qt::Key_1 + picked));
        const QString pickedName = choice(*s, picked)->accessibleName();
        const auto lit = [&] {
            QList<int> out;
            for (int p = 0; p < 4; ++p)
                if (choice(*s, p)->lit()) out << p;
            return out;
        };
        h.log->clear();
        press(Qt::Key_L, Qt::AltModifier);
        QCOMPARE(lastSound(*h.log), answer);
        QCOMPARE(lit(), QList<int>{at});
        tick(*s, QStringLiteral("tmrVergelijk")); // still playing: nothing changes
        QCOMPARE(lit(), QList<int>{at});
        h.player2().inner.setState(audio::MediaPlayer::Stopped);
        tick(*s, QStringLiteral("tmrVergelijk"));
        QCOMPARE(QString::fromUtf16(lastSound(*h.log)->name), pickedName);
        QCOMPARE(lit(), QList<int>{picked});
        h.player2().inner.setState(audio::MediaPlayer::Stopped);
        tick(*s, QStringLiteral("tmrVergelijk"));
        QVERIFY(lit().isEmpty());
        QVERIFY(!s->timer(frmLuisterspel::tmrVergelijk)->isActive());
        // Again, and on to the next round half way.
        press(Qt::Key_L, Qt::AltModifier);
        QCOMPARE(lit(), QList<int>{at});
        press(Qt::Key_Return);
        QVERIFY(lit().isEmpty());
        QVERIFY(!s->timer(frmLuisterspel::tmrVergelijk)->isActive());
        QVERIFY(!s->isVisibleOf(frmLuisterspel::cmdVergelijk));
    }

    // A double click on the last "Verder" shows the score and keeps it: the second click lands on
    // "Opnieuw", which waits until a double click is over.
    void doubleClickOnLastVerder()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmLuisterspel")));
        ui::Screen* s = visibleScreen();
        game::fixSeed(9u);
        press(Qt::Key_K, Qt::AltModifier);
        for (int round = 0; round < 5; ++round) {
            press(Qt::Key_1);
            if (round < 4) press(Qt::Key_Return);
        }
        // Right or wrong, the fifth round is the last only when nothing was missed: play on to the end.
        while (s->text(frmLuisterspel::Label2).split(QLatin1Char(' ')).value(1)
               != s->text(frmLuisterspel::Label2).split(QLatin1Char(' ')).value(3)) {
            press(Qt::Key_Return);
            press(Qt::Key_1);
        }
        QWidget* verder = s->control(frmLuisterspel::cmdVerder);
        QWidget* opnieuw = s->control(frmLuisterspel::cmdOpnieuw);
        QCOMPARE(verder->geometry(), opnieuw->geometry());
        QTest::mouseClick(verder, Qt::LeftButton);
        QTest::mouseDClick(opnieuw, Qt::LeftButton);
        QTest::mouseClick(opnieuw, Qt::LeftButton);
        QVERIFY(s->isVisibleOf(frmLuisterspel::lblUitslag));
        QVERIFY(!choice(*s, 0)->isVisible());
    }

    // Sounds of all but seven woodwinds missing or a named pipe, and no pictures at all: only the sets
    // that can still make fair rounds are offered, the missing ones are never asked, each gets one line,
    // and the names stand alone.
    void badMedia()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Geluid2")));
        int copied = 0;
        for (const catalogue::Instrument* row : game::members(game::Set::Hout, everything())) {
            const QString file = QString::fromUtf16(row->sound).replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (QStringView(row->name) == u"hobo") continue;
            if (QStringView(row->name) == u"fagot") {
                QVERIFY(::mkfifo(QFile::encodeName(dir.path() + file).constData(), 0644) == 0);
                continue;
            }
            QVERIFY(QFile::copy(QStringLiteral(MUSIVERO_BUILD_DIR) + file, dir.path() + file));
            ++copied;
        }
        Harness h;
        h.runtime.setProgramFolder(dir.path());
        QDir::setCurrent(dir.path());
        for (const char* gone : {"hobo", "fagot"})
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("^listening game: %1 is not asked").arg(QLatin1String(gone))));
        QVERIFY(app::openScreen(QStringLiteral("frmLuisterspel")));
        ui::Screen* s = visibleScreen();
        QVERIFY(s);
        for (game::Set set : game::kSets)
            QCOMPARE(s->isEnabledOf(frmLuisterspel::setButton(set)), set == game::Set::Hout || set == game::Set::Alles);
        h.log->clear();
        press(Qt::Key_H, Qt::AltModifier);
        for (int round = 0; round < copied; ++round) {
            QCOMPARE(s->text(frmLuisterspel::Label2),
                     QStringLiteral("VRAAG %1 VAN %2 : WELK INSTRUMENT HOOR JE ?").arg(round + 1).arg(copied));
            int at = -1;
            for (int p = 0; p < 4; ++p) {
                QVERIFY(!choice(*s, p)->accessibleName().isEmpty());
                QVERIFY(!choice(*s, p)->grab().isNull());
                if (choice(*s, p)->accessibleName() == QString::fromUtf16(lastSound(*h.log)->name)) at = p;
            }
            press(Qt::Key(Qt::Key_1 + at));
            press(Qt::Key_Return);
        }
        QCOMPARE(s->text(frmLuisterspel::lblUitslag), QStringLiteral("Je had er %1 van de %1 goed!").arg(copied));
        const QStringList sounds = callsOf(*h.log, QStringLiteral("MediaPlayer2")).filter(QStringLiteral("FileName="));
        QCOMPARE(sounds.size(), copied);
        QVERIFY(sounds.filter(QStringLiteral("hobo")).isEmpty());
        QVERIFY(sounds.filter(QStringLiteral("fagot")).isEmpty());
    }

    // Closing before any sound leaves the tune as it was.
    void closeBeforePlaying()
    {
        Harness h;
        h.startToMainMenu();
        click(*visibleScreen(), QStringLiteral("Command1"));
        settle();
        click(*visibleScreen(), QStringLiteral("cmdLuisterspel"));
        settle();
        h.log->clear();
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{QStringLiteral("frmMusivero5")});
        QVERIFY(callsOf(*h.log, QStringLiteral("MediaPlayer1")).isEmpty());
        QCOMPARE(h.player1().playState(), int(audio::MediaPlayer::Playing));
    }
};

QTEST_MAIN(TestLuisterspel)
#include "test_luisterspel.moc"
