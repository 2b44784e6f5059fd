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

using namespace walk;

namespace {

// The instrument whose sound MediaPlayer2 was last given.
const catalogue::Instrument* lastSound(const QStringList& log)
{
    const QStringList calls = callsOf(log, QStringLiteral("MediaPlayer2"));
    for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
        if (!it->startsWith(QLatin1String("FileName="))) continue;
        for (const catalogue::Instrument& row : catalogue::all())
            if (*it == QStringLiteral("FileName=" MUSIVERO_BUILD_DIR) + QString::fromUtf16(row.sound)) return &row;
        return nullptr;
    }
    return nullptr;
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
        QTest::addColumn<int>("rounds");
        QTest::newRow("strijkers, all right") << int(game::Set::Strijkers) << Qt::Key_D << true << "Sanne" << 10;
        QTest::newRow("houtblazers, all wrong") << int(game::Set::Houtblazers) << Qt::Key_H << false << "" << 8;
        QTest::newRow("koperblazers, all right") << int(game::Set::Koperblazers) << Qt::Key_K << true << "" << 10;
        QTest::newRow("slagwerkers, all wrong") << int(game::Set::Slagwerkers) << Qt::Key_L << false << "Ali" << 10;
        QTest::newRow("alles, all right") << int(game::Set::Alles) << Qt::Key_A << true << "Ali" << 10;
        QTest::newRow("alles, all wrong") << int(game::Set::Alles) << Qt::Key_A << false << "" << 10;
    }
    void wholeGame()
    {
        QFETCH(int, set);
        QFETCH(Qt::Key, accessKey);
        QFETCH(bool, right);
        QFETCH(QString, name);
        QFETCH(int, rounds);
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

        game::fixSeed(quint32(100 + set));
        h.log->clear();
        press(accessKey, Qt::AltModifier);
        // The first sound silences the tune.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")), QStringList{"Stop"});
        const QString child = name.isEmpty() ? QStringLiteral("vriendje") : name;
        QSet<const catalogue::Instrument*> asked;
        for (int round = 0; round < rounds; ++round) {
            const catalogue::Instrument* answer = lastSound(*h.log);
            QVERIFY(answer);
            QVERIFY2(!asked.contains(answer), "asked twice");
            asked.insert(answer);
            QCOMPARE(s->text(frmLuisterspel::Label2),
                     QStringLiteral("VRAAG %1 VAN %2 : WELK INSTRUMENT HOOR JE ?").arg(round + 1).arg(rounds));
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
            if (!right) QCOMPARE(choice(*s, picked)->mark(), ui::ChoiceButton::Mark::Wrong);
            for (int p = 0; p < 4; ++p)
                if (p != at && p != picked) QCOMPARE(choice(*s, p)->mark(), ui::ChoiceButton::Mark::None);
            const QString said = s->text(frmLuisterspel::lblAntwoord);
            if (right) QVERIFY2(said.contains(child), qPrintable(said));
            else {
                const QString n = QString::fromUtf16(answer->name);
                const QString expected = game::articleOf(*answer) == game::Article::De    ? "Dat was de " + n + "."
                                         : game::articleOf(*answer) == game::Article::Het ? "Dat was het " + n + "."
                                                                                          : "Dat waren de " + n + ".";
                QVERIFY2(said.endsWith(expected), qPrintable(said));
            }
            QCOMPARE(spoken(*s, frmLuisterspel::lblAntwoord), said);
            // A second pick changes nothing; Enter on "Verder" goes on.
            press(Qt::Key(Qt::Key_1 + (picked + 1) % 4));
            QCOMPARE(s->text(frmLuisterspel::lblAntwoord), said);
            QVERIFY(s->isVisibleOf(frmLuisterspel::cmdVerder));
            s->control(frmLuisterspel::cmdVerder)->setFocus();
            h.log->clear();
            press(Qt::Key_Return);
        }
        // The end: the score, a word that fits it, read out; the sound stops.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), QStringList{"Stop"});
        const QString score = s->text(frmLuisterspel::lblUitslag);
        QCOMPARE(score, QStringLiteral("Je had er %1 van de %2 goed!").arg(right ? rounds : 0).arg(rounds));
        QCOMPARE(spoken(*s, frmLuisterspel::lblUitslag), score);
        const QString word = s->text(frmLuisterspel::lblOordeel);
        QVERIFY(right ? word.startsWith(QStringLiteral("Alles goed")) : word.contains(QStringLiteral("opnieuw")));
        QCOMPARE(spoken(*s, frmLuisterspel::lblOordeel), word);
        QVERIFY(!choice(*s, 0)->isVisible());
        QVERIFY(s->control(frmLuisterspel::cmdOpnieuw)->hasFocus());

        // "Opnieuw": a new game of the same set, the tune left alone.
        h.log->clear();
        press(Qt::Key_O, Qt::AltModifier);
        QVERIFY(choice(*s, 0)->isVisible());
        QVERIFY(!s->isVisibleOf(frmLuisterspel::lblUitslag) && !s->isVisibleOf(frmLuisterspel::lblOordeel));
        QCOMPARE(s->text(frmLuisterspel::Label2),
                 QStringLiteral("VRAAG 1 VAN %1 : WELK INSTRUMENT HOOR JE ?").arg(rounds));
        QVERIFY(callsOf(*h.log, QStringLiteral("MediaPlayer1")).isEmpty());
        QVERIFY(game::members(game::Set(set), {lastSound(*h.log)}).size() == 1);

        // "Sluiten": the sound stops, a new chooser, the tune back.
        h.log->clear();
        press(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(visible(), QStringList{QStringLiteral("frmMusivero5")});
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), QStringList{"Stop"});
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")), QStringList{"Play"});
    }

    // Sounds of all but seven woodwinds missing, and no pictures at all: only the sets that can still
    // make fair rounds are offered, the missing ones are never asked, and the names stand alone.
    void badMedia()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Geluid2")));
        for (const catalogue::Instrument* row : game::members(game::Set::Houtblazers, [] {
                 game::Pool pool;
                 for (const catalogue::Instrument& r : catalogue::all()) pool.push_back(&r);
                 return pool;
             }())) {
            if (QStringView(row->name) == u"hobo") continue;
            const QString file = QString::fromUtf16(row->sound).replace(QLatin1Char('\\'), QLatin1Char('/'));
            QVERIFY(QFile::copy(QStringLiteral(MUSIVERO_BUILD_DIR) + file, dir.path() + file));
        }
        Harness h;
        h.runtime.setProgramFolder(dir.path());
        QDir::setCurrent(dir.path());
        QVERIFY(app::openScreen(QStringLiteral("frmLuisterspel")));
        ui::Screen* s = visibleScreen();
        QVERIFY(s);
        for (game::Set set : game::kSets)
            QCOMPARE(s->isEnabledOf(frmLuisterspel::setButton(set)),
                     set == game::Set::Houtblazers || set == game::Set::Alles);
        h.log->clear();
        press(Qt::Key_H, Qt::AltModifier);
        for (int round = 0; round < 7; ++round) {
            QCOMPARE(s->text(frmLuisterspel::Label2),
                     QStringLiteral("VRAAG %1 VAN 7 : WELK INSTRUMENT HOOR JE ?").arg(round + 1));
            for (int p = 0; p < 4; ++p) {
                QVERIFY(!choice(*s, p)->accessibleName().isEmpty());
                QVERIFY(!choice(*s, p)->grab().isNull());
            }
            press(Qt::Key_1);
            press(Qt::Key_Return);
        }
        QVERIFY(s->text(frmLuisterspel::lblUitslag).endsWith(QStringLiteral(" van de 7 goed!")));
        const QStringList sounds = callsOf(*h.log, QStringLiteral("MediaPlayer2")).filter(QStringLiteral("FileName="));
        QCOMPARE(sounds.size(), 7);
        QVERIFY(sounds.filter(QStringLiteral("hobo")).isEmpty());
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
