// SPDX-License-Identifier: GPL-3.0-or-later
// The start, the main menu, the information screens and the farewell, walked by their real controls.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "screens/frame/frmEinde.h"
#include "screens/frame/frmInfo.h"
#include "screens/frame/frmInfo2.h"
#include "screens/frame/frmIntro.h"
#include "screens/frame/frmStart.h"
#include "support/Walk.h"
#include "ui/Accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace walk;

// Walks the program from splash to farewell by clicks, key presses and timer ticks, and after each
// step checks which screens are visible and what the app registers and the harness log of media
// player calls hold. The walks build their own Harness, and those that begin at the main menu
// reach it through startToMainMenu. Screens are fetched as default instances or as whatever is
// visible, so a reference to one holds only until the walk closes it. The log grows across steps,
// so a test clears it before the part it wants to compare exactly. Only the first test opens no
// screen: it compares the source headers with the screen table.
class TestFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every screen class under src/screens can be opened by its name (--scherm, the walks in the tests):
    // a class missing from the screen table would be reachable only through the program's own roads.
    void everyScreenClassIsInTheTable()
    {
        // MultilineOption lets ^ match at the start of every line, not only at the start of the
        // header. Requiring ": public" skips forward declarations, and capture 1 is the bare class
        // name, with or without "final".
        static const QRegularExpression screenClass(QStringLiteral("^class (frm\\w+) (final )?: public"),
                                                    QRegularExpression::MultilineOption);
        const QStringList table = app::screenNames();
        QStringList found;
        QDirIterator it(QStringLiteral(MUSIVERO_SOURCE_DIR "/src/screens"), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile header(it.next());
            QVERIFY(header.open(QIODevice::ReadOnly));
            for (const auto& m : screenClass.globalMatch(QString::fromUtf8(header.readAll()))) found << m.captured(1);
        }
        // An empty list would let the loop below pass without checking anything, for instance if
        // the source directory were wrong.
        QVERIFY(!found.isEmpty());
        // The check runs one way: a class without a table entry fails, but a table entry without a
        // class goes unnoticed here.
        for (const QString& name : found)
            QVERIFY2(table.contains(name), qPrintable(name + " is not in the screen table"));
    }
    // The splash's three seconds count from when the child first sees it, however late that paint
    // comes on a busy machine.
    void splashCountsFromItsFirstPaint()
    {
        Harness h;
        frmIntro& splash = ui::Default<frmIntro>();
        splash.ensureLoaded();
        // Loading alone must leave the timer stopped; otherwise the seconds would already run
        // before anything is on the screen.
        QVERIFY(!splash.timer(frmIntro::Timer1)->isActive());
        splash.show();
        // repaint() paints at once instead of queueing a paint event, so the timer can be checked
        // on the next line without running the event loop.
        splash.repaint();
        QVERIFY(splash.timer(frmIntro::Timer1)->isActive());
    }

    void splashThenIntroductionThenMainMenu()
    {
        Harness h;
        app::startProgram();
        frmIntro& splash = ui::Default<frmIntro>();
        QCOMPARE(visible(), QStringList{"frmIntro"});
        QCOMPARE(splash.timer(frmIntro::Timer1)->interval(), 3000);
        // The splash answers no click and no key.
        QTest::mouseClick(splash.control(ui::ControlName("lblIntro1")), Qt::LeftButton);
        QTest::keyClick(&splash, Qt::Key_Return);
        QCOMPARE(visible(), QStringList{"frmIntro"});
        QVERIFY(h.log->isEmpty());

        tick(splash, QStringLiteral("Timer1"));
        settle();
        QCOMPARE(visible(), QStringList{"frmInleiding"});
        // The main menu loaded hidden and its Load started the tune.
        frmStart& menu = app::mainMenu();
        QVERIFY(menu.isLoaded());
        QVERIFY(menu.isHidden());
        QCOMPARE(app::reg(app::Register::txtMuziek), QStringLiteral("1"));
        // The file name must be set before Play, and nothing else may be logged. The parentheses
        // around the list are needed because the preprocessor would otherwise split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE(*h.log,
                 (QStringList{QStringLiteral("MediaPlayer1:FileName=" MUSIVERO_BUILD_DIR "\\Geluid\\radetsky.mid"),
                              QStringLiteral("MediaPlayer1:Play")}));
        QCOMPARE(h.player1().inner.playCount(), 10);
        QCOMPARE(h.player1().inner.volume(), -200);
        QCOMPARE(h.player2().inner.playCount(), 1);
        QVERIFY(!menu.find<ui::ImageBox>(frmStart::imgKat)->picture().isNull());

        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{"frmStart"});
        QCOMPARE(menu.focusWidget(), menu.control(frmStart::txtNaam));
        // Still the two entries from the menu's Load, FileName and Play: showing the menu that was
        // loaded hidden must not start the tune a second time.
        QCOMPARE(h.log->size(), 2); // the tune was not touched again
    }

    void musicSwitches()
    {
        Harness h;
        h.startToMainMenu();
        frmStart& menu = app::mainMenu();
        QVERIFY(menu.isVisibleOf(frmStart::cmdUit));
        QVERIFY(!menu.isVisibleOf(frmStart::cmdAan));
        // Taken while the button is still visible, to compare with its geometry once it is hidden.
        const QRect uitPlace = menu.control(frmStart::cmdUit)->geometry();
        // Reaching the main menu has already logged the start of the tune; clearing that leaves
        // only what the two buttons cause.
        h.log->clear();

        click(menu, QStringLiteral("cmdUit"));
        QCOMPARE(app::reg(app::Register::txtMuziek), QStringLiteral("2"));
        QVERIFY(!menu.isVisibleOf(frmStart::cmdUit) && !menu.isEnabledOf(frmStart::cmdUit));
        QVERIFY(menu.isVisibleOf(frmStart::cmdAan) && menu.isEnabledOf(frmStart::cmdAan));
        QCOMPARE(*h.log, QStringList{"MediaPlayer1:Stop"});
        QCOMPARE(menu.control(frmStart::cmdUit)->geometry(), uitPlace); // each keeps its own place

        click(menu, QStringLiteral("cmdAan"));
        QCOMPARE(app::reg(app::Register::txtMuziek), QStringLiteral("1"));
        QVERIFY(menu.isVisibleOf(frmStart::cmdUit) && !menu.isVisibleOf(frmStart::cmdAan));
        // The log was not cleared between the clicks, so it holds the Stop from cmdUit followed by
        // the Play from cmdAan.
        QCOMPARE(*h.log, (QStringList{"MediaPlayer1:Stop", "MediaPlayer1:Play"}));

        // After the tune ended its ten plays: "UIT" stops nothing audible, "AAN" starts it again.
        h.player1().inner.setState(0);
        // The same two calls are expected as for a playing tune, so the handlers may not skip Stop
        // or Play because the player's state is 0.
        h.log->clear();
        click(menu, QStringLiteral("cmdUit"));
        click(menu, QStringLiteral("cmdAan"));
        QCOMPARE(*h.log, (QStringList{"MediaPlayer1:Stop", "MediaPlayer1:Play"}));
        // Access keys reach the same handlers.
        h.log->clear();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // key click below needs a widget to go to.
        QApplication::setActiveWindow(&menu);
        // The cmdAan click above left the register at "1", so a change to "2" shows that Alt+U
        // reached the cmdUit handler.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(app::reg(app::Register::txtMuziek), QStringLiteral("2")); // the button animates its click
    }

    void informationAndGoalsScreens()
    {
        Harness h;
        h.startToMainMenu();
        frmStart& menu = app::mainMenu();
        // The name and the switched-off music are set before the trip so that the end of the test
        // can show the menu kept both.
        menu.setText(frmStart::txtNaam, QStringLiteral("Lotte"));
        click(menu, QStringLiteral("cmdUit"));
        h.log->clear();

        click(menu, QStringLiteral("cmdInfo"));
        QCOMPARE(visible(), QStringList{"frmInfo"});
        QCOMPARE(app::reg(app::Register::txtInfo), QStringLiteral("1"));
        // A QPointer turns null when its screen is deleted, so the release can be checked later
        // without touching a dead object.
        QPointer<ui::Screen> first = visibleScreen();
        QCOMPARE(app::eenForm(), first.data());
        QVERIFY(first != &ui::Default<frmInfo>());

        click(*first, QStringLiteral("Command1"));
        QCOMPARE(visible(), QStringList{"frmInfo2"});
        QVERIFY(first && first->isHidden());
        auto* goals = visibleScreen();
        click(*goals, QStringLiteral("cmdEinde"));
        settle();
        // The default instance comes back freshly loaded, text at the top; the hidden one is released.
        QCOMPARE(visible(), QStringList{"frmInfo"});
        frmInfo& info = ui::Default<frmInfo>();
        QCOMPARE(visibleScreen(), &info);
        QVERIFY(!first);
        auto* text = info.find<QPlainTextEdit>(ui::ControlName("Text1"));
        QCOMPARE(text->verticalScrollBar()->value(), 0);

        // A second trip from the default instance returns to it as it was left.
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
        const int scrolled = text->verticalScrollBar()->value();
        // If the text fitted without scrolling, the maximum would be 0 and the later comparison
        // could not tell a kept position from a fresh load.
        QVERIFY(scrolled > 0);
        click(info, QStringLiteral("Command1"));
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        // Comparing addresses shows it is the same object that returns, not another frmInfo with
        // the same class name.
        QCOMPARE(visibleScreen(), &info);
        QCOMPARE(text->verticalScrollBar()->value(), scrolled);

        click(info, QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{"frmStart"});
        QCOMPARE(menu.text(frmStart::txtNaam), QStringLiteral("Lotte"));
        QVERIFY(menu.isVisibleOf(frmStart::cmdAan));
        QVERIFY(h.log->isEmpty()); // the tune was not touched
    }

    void agreementScreen()
    {
        Harness h;
        h.startToMainMenu();
        frmStart& menu = app::mainMenu();
        click(menu, QStringLiteral("cmdDolmix"));
        QCOMPARE(visible(), QStringList{"frmGebruik"});
        ui::Screen* agreement = visibleScreen();
        QCOMPARE(agreement->windowTitle(), QStringLiteral("DOLMIX - Uw partner in educatieve software"));
        QVERIFY(!agreement->find<ui::ImageBox>(ui::ControlName("imgDolmix"))->picture().isNull());
        QVERIFY(agreement->text(ui::ControlName("Label6")).endsWith(QStringLiteral("@dolmix.example")));
        click(*agreement, QStringLiteral("cmdSluit"));
        settle();
        QCOMPARE(visible(), QStringList{"frmStart"});
        // QCOMPARE wants both sides of one type, so the frmStart pointer is cast to its base
        // class.
        QCOMPARE(app::eenForm(), static_cast<ui::Screen*>(&menu));
    }

    // Each row runs stopping() once: "typed" goes into the name field and "shown" is what the
    // farewell must display. Only an empty name is replaced by "vriendje".
    void stopping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("no name") << "" << "vriendje";
        QTest::newRow("spaces are a name") << "   " << "   ";
        // Exactly fifteen characters, the longest name that comes through whole.
        QTest::newRow("fifteen letters") << "Maximiliaantjes" << "Maximiliaantjes";
        // Seventeen characters are typed: "Anna-Sophie-" takes twelve, so only "Mar" still fits
        // and the final "ie" is dropped.
        QTest::newRow("longer is cut at fifteen") << "Anna-Sophie-Marie" << "Anna-Sophie-Mar";
        QTest::newRow("markup is plain text") << "<b>x</b>" << "<b>x</b>";
        // clang-format on
    }
    void stopping()
    {
        QFETCH(QString, typed);
        Harness h;
        h.startToMainMenu();
        frmStart& menu = app::mainMenu();
        auto* name = menu.find<QLineEdit>(frmStart::txtNaam);
        name->setFocus();
        // The name is entered as key events, so the field's own handling of typing applies; the
        // empty row sends no keys at all.
        QTest::keyClicks(name, typed);
        h.log->clear();

        // "No" leaves everything as it was.
        h.answers = {7};
        click(menu, QStringLiteral("cmdEinde"));
        QCOMPARE(h.prompts, QStringList{"Spijtig - berichtje|Ben je zeker dat je wil stoppen ?|4"});
        QCOMPARE(visible(), QStringList{"frmStart"});
        QVERIFY(h.log->isEmpty());

        h.answers = {6};
        // The menu is destroyed by the next click, so the plain reference must not be used after
        // it; this pointer records that the menu is gone.
        QPointer<frmStart> menuPtr = &menu;
        click(menu, QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{"frmEinde"});
        QVERIFY(!menuPtr);
        // Both players stopped and went with the main menu.
        QVERIFY(h.log->contains("MediaPlayer1:Stop") && h.log->contains("MediaPlayer2:Stop"));
        QVERIFY(h.log->contains("MediaPlayer1:gone") && h.log->contains("MediaPlayer2:gone"));
        frmEinde& farewell = ui::Default<frmEinde>();
        // QTEST compares with the "shown" column of the current row, which is why that column is
        // not fetched above.
        QTEST(farewell.text(frmEinde::txtNaam2), "shown");
        QCOMPARE(farewell.text(ui::ControlName("Label2")), QStringLiteral("Bedankt,  "));
        QCOMPARE(farewell.timer(frmEinde::Timer1)->interval(), 3500);
        QVERIFY(!farewell.find<ui::ImageBox>(frmEinde::imgKat)->picture().isNull());

        // Showing the farewell must not end the program by itself; that waits for the timer tick
        // below.
        QVERIFY(!h.ended);
        tick(farewell, QStringLiteral("Timer1"));
        settle();
        QVERIFY(h.ended);
        QVERIFY(visible().isEmpty());
        QVERIFY(h.runtime.liveScreens().empty());
    }

    // With a screen reader listening, the farewell is said whole, the child's name in it, and the
    // program waits for it before it ends (a few seconds at most).
    void farewellWaitsForTheReader()
    {
        Harness h;
        h.startToMainMenu();
        app::mainMenu().setText(frmStart::txtNaam, QStringLiteral("Anna"));
        ui::assumeReaderListening(true);
        // A failing QVERIFY returns from the test at once, so the reset sits in a scope guard;
        // otherwise the assumed reader would carry over into the tests that follow.
        const auto quiet = qScopeGuard([] { ui::assumeReaderListening(std::nullopt); });
        h.answers = {6};
        click(app::mainMenu(), QStringLiteral("cmdEinde"));
        settle();
        frmEinde& farewell = ui::Default<frmEinde>();
        const QString said = QAccessible::queryAccessibleInterface(&farewell)->text(QAccessible::Name);
        QVERIFY2(said.startsWith(QStringLiteral("Bedankt, Anna. Vond je het de moeite waard ?"))
                     && said.endsWith(QStringLiteral("tot een volgende keer !")),
                 qPrintable(said));
        tick(farewell, QStringLiteral("Timer1"));
        settle();
        // In stopping() the same tick and settle end the program at once; here it must still be
        // running, and the line below keeps polling for up to five seconds.
        QVERIFY(!h.ended);
        QTRY_VERIFY_WITH_TIMEOUT(h.ended, 5000);
    }

    void endWithHiddenScreensStillLoaded()
    {
        Harness h;
        h.startToMainMenu();
        click(app::mainMenu(), QStringLiteral("cmdInfo"));
        click(*visibleScreen(), QStringLiteral("Command1")); // frmInfo hidden, frmInfo2 shown
        // The farewell is shown directly, without cmdEinde and its question, so both information
        // screens are still loaded when the timer ends the program. The empty list at the end
        // shows they were released too.
        ui::Default<frmEinde>().show();
        tick(ui::Default<frmEinde>(), QStringLiteral("Timer1"));
        settle();
        QVERIFY(h.ended);
        QVERIFY(h.runtime.liveScreens().empty());
    }

    void arialIsTheMetricTwin()
    {
        Harness h;
        h.startToMainMenu();
        auto* header = app::mainMenu().find<QLabel>(ui::ControlName("lblReken"));
        // QFontInfo reports the font actually in use, while the label's font alone would only
        // repeat the family that was asked for.
        QCOMPARE(QFontInfo(header->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(header->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestFrame)
#include "test_frame.moc"
