// SPDX-License-Identifier: GPL-3.0-or-later
// The word list and its help page, walked by their real controls, and the way back to the page that
// opened them.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "screens/glossary/frmHelp.h"
#include "screens/glossary/frmLijst.h"
#include "support/Walk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace walk;

namespace {

// Makes the current folder a temporary one whose word list holds these bytes.
struct WordListFolder {
    explicit WordListFolder(const QByteArray& bytes, bool present = true)
    {
        QDir(dir.path()).mkdir(QStringLiteral("Data"));
        if (present) {
            QFile f(dir.filePath(QStringLiteral("Data/Lijst.txt")));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        QDir::setCurrent(dir.path());
    }
    ~WordListFolder() { QDir::setCurrent(QStringLiteral(MUSIVERO_BUILD_DIR)); }
    QTemporaryDir dir;
};

ui::ComboBox* words(ui::Screen& s) { return s.find<ui::ComboBox>(frmLijst::cboZoek); }

void pickRow(ui::Screen& s, int row)
{
    QListWidget* list = words(s)->list();
    const QRect at = list->visualItemRect(list->item(row));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at.center());
}

bool answerShown(ui::Screen& s)
{
    return s.isVisibleOf(frmLijst::lblZoek) && s.isVisibleOf(frmLijst::lblZoek2) && s.isVisibleOf(frmLijst::cmdZoek)
           && s.isEnabledOf(frmLijst::cmdZoek);
}

bool idle(ui::Screen& s)
{
    return !s.isVisibleOf(frmLijst::lblZoek) && !s.isVisibleOf(frmLijst::lblZoek2) && !s.isVisibleOf(frmLijst::cmdZoek)
           && !s.isEnabledOf(frmLijst::cmdZoek) && !s.isVisibleOf(frmLijst::txtZoek1)
           && s.text(frmLijst::txtZoek1).isEmpty();
}

} // namespace

class TestLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPageComesBack_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("code");
        const QList<std::pair<const char*, const char*>> pages = {
            {"frmMusivero6a", "38"},  {"frmMusivero6a2", "39"}, {"frmMusivero6b", "41"},  {"frmMusivero6b2", "42"},
            {"frmMusivero6b3", "43"}, {"frmMusivero6b4", "45"}, {"frmMusivero6b5", "46"}, {"frmMusivero6c", "47"},
            {"frmMusivero6c2", "48"}, {"frmMusivero6c3", "49"}, {"frmMusivero6d2", "72"}, {"frmMusivero6d3", "73"},
            {"frmMusivero6d4", "74"}};
        for (const auto& [page, code] : pages) QTest::newRow(page) << page << code;
    }
    void everyPageComesBack()
    {
        QFETCH(QString, page);
        Harness h;
        QVERIFY(app::openScreen(page));
        QPointer<ui::Screen> reached = visibleScreen();
        click(*reached, QStringLiteral("cmdLijst"));
        QCOMPARE(visible(), QStringList{"frmLijst"});
        QTEST(app::reg(app::Register::txtLijst), "code");
        QVERIFY(reached && reached->isHidden());
        QVERIFY(words(*visibleScreen())->count() > 100);

        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        // The first return shows the page's default instance, loaded afresh; the hidden one is let go.
        QCOMPARE(visible(), QStringList{page});
        ui::Screen* fresh = visibleScreen();
        QVERIFY(!reached);

        // From that default instance, the next trip returns to it as it was left.
        if (auto* text = fresh->find<QPlainTextEdit>(ui::ControlName("Text1"))) text->moveCursor(QTextCursor::End);
        click(*fresh, QStringLiteral("cmdLijst"));
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visibleScreen(), fresh);
    }

    void pickAskAndRetype()
    {
        Harness h;
        WordListFolder folder("viool|Een strijkinstrument.\r\nharp|Een tokkelinstrument.\r\n<b>x</b>|<i>ja</i>\r\n");
        QVERIFY(app::openScreen(QStringLiteral("frmLijst")));
        ui::Screen& s = *visibleScreen();
        QVERIFY(idle(s));
        QCOMPARE(s.focusWidget(), s.control(ui::ControlName("cmdHelp")));
        QCOMPARE(words(s)->text(), QString());
        QCOMPARE(words(s)->listIndex(), -1);

        pickRow(s, 0);
        QCOMPARE(words(s)->text(), QStringLiteral("viool"));
        QVERIFY(answerShown(s));
        QVERIFY(!s.isVisibleOf(frmLijst::txtZoek1)); // filled, not yet shown
        click(s, QStringLiteral("cmdZoek"));
        QVERIFY(s.isVisibleOf(frmLijst::txtZoek1));
        QCOMPARE(s.text(frmLijst::txtZoek1), QStringLiteral("Een strijkinstrument."));

        // Moving with the arrow keys while the meaning is shown updates it at each step.
        words(s)->editField()->setFocus();
        QTest::keyClick(words(s)->editField(), Qt::Key_Down);
        QCOMPARE(s.text(frmLijst::txtZoek1), QStringLiteral("Een tokkelinstrument."));
        QVERIFY(s.isVisibleOf(frmLijst::txtZoek1));
        QTest::keyClick(words(s)->editField(), Qt::Key_Down);
        QCOMPARE(s.text(frmLijst::txtZoek1), QStringLiteral("<i>ja</i>")); // plain text, as typed
        QCOMPARE(words(s)->text(), QStringLiteral("<b>x</b>"));

        // Typing hides the answer; the list scrolls to the word but nothing is picked.
        QTest::keyClicks(words(s)->editField(), QStringLiteral("H"));
        QVERIFY(idle(s));
        QCOMPARE(words(s)->listIndex(), -1);
        QVERIFY(h.prompts.isEmpty());

        // Escape empties the field.
        QTest::keyClick(words(s)->editField(), Qt::Key_Escape);
        QCOMPARE(words(s)->text(), QString());
    }

    // After typing, the arrow keys go on from the first word with the typed letters; letters typed on
    // one of the screen's buttons go into the search field.
    void keysGoOnFromTheTypedWord_data()
    {
        QTest::addColumn<QString>("focusOn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("picked");
        const int down = Qt::Key_Down, up = Qt::Key_Up;
        // clang-format off
        QTest::newRow("down after typing") << "cboZoek" << "tr" << QList<int>{down} << "triangel";
        QTest::newRow("down twice after typing") << "cboZoek" << "tr" << QList<int>{down, down} << "trom";
        QTest::newRow("up after typing") << "cboZoek" << "tr" << QList<int>{up} << "harp";
        QTest::newRow("capitals match too") << "cboZoek" << "TRO" << QList<int>{down} << "trom";
        QTest::newRow("no match starts at the top") << "cboZoek" << "zz" << QList<int>{down} << "accordeon";
        QTest::newRow("nothing typed starts at the top") << "cboZoek" << "" << QList<int>{down} << "accordeon";
        QTest::newRow("typed on the help button") << "cmdHelp" << "tr" << QList<int>{down} << "triangel";
        QTest::newRow("typed on Sluiten") << "cmdEinde" << "v" << QList<int>{down} << "viool";
        // clang-format on
    }
    void keysGoOnFromTheTypedWord()
    {
        QFETCH(QString, focusOn);
        QFETCH(QString, typed);
        QFETCH(QList<int>, keys);
        Harness h;
        WordListFolder folder("accordeon|a\r\nharp|h\r\ntriangel|t\r\ntrom|t\r\ntrompet|t\r\nviool|v\r\n");
        QVERIFY(app::openScreen(QStringLiteral("frmLijst")));
        ui::Screen& s = *visibleScreen();
        QWidget* start = focusOn == u"cboZoek" ? words(s)->editField() : s.control(ui::ControlName(focusOn));
        start->setFocus();
        for (QChar c : typed) QTest::keyClick(s.focusWidget(), c.toLatin1());
        QCOMPARE(words(s)->text(), typed);
        QCOMPARE(s.focusWidget(), typed.isEmpty() ? start : words(s)->editField());
        for (int key : keys) QTest::keyClick(words(s)->editField(), Qt::Key(key));
        QTEST(words(s)->text(), "picked");
        QVERIFY(answerShown(s));
    }

    void wordWithoutMeaningSaysSorry()
    {
        Harness h;
        WordListFolder folder("leeg|\r\nvol|Iets.\r\n");
        QVERIFY(app::openScreen(QStringLiteral("frmLijst")));
        ui::Screen& s = *visibleScreen();
        pickRow(s, 0);
        QCOMPARE(
            h.prompts,
            QStringList{"Musivero2|Sorry vriendje !  Er is blijkbaar iets niet in orde ! Klik even op de knop 'HELP "
                        "MIJ' om te kijken wat het probleem kan zijn ! |0"});
        QCOMPARE(words(s)->text(), QString());
        QVERIFY(idle(s));
        QCOMPARE(s.focusWidget(), words(s)->editField());
    }

    void missingWordListStaysUsable()
    {
        Harness h;
        WordListFolder folder({}, false);
        // Missing from the program's own folder too: a Data folder elsewhere without it is passed over.
        h.runtime.setProgramFolder(folder.dir.path());
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero6c")));
        click(*visibleScreen(), QStringLiteral("cmdLijst"));
        ui::Screen& s = *visibleScreen();
        QCOMPARE(words(s)->count(), 0);
        click(s, QStringLiteral("cmdMediaPlayer"));
        click(s, QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{"frmMusivero6c"});
    }

    void helpAndBack()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero6b2")));
        click(*visibleScreen(), QStringLiteral("cmdLijst"));
        QPointer<ui::Screen> opened = visibleScreen();
        pickRow(*opened, 3);
        click(*opened, QStringLiteral("cmdHelp"));
        QCOMPARE(visible(), QStringList{"frmHelp"});
        QCOMPARE(app::reg(app::Register::txtHelp), QStringLiteral("1"));
        QVERIFY(opened->isHidden());
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        // A freshly loaded, idle word list; the one that opened the help is let go.
        QCOMPARE(visible(), QStringList{"frmLijst"});
        frmLijst& list = ui::Default<frmLijst>();
        QCOMPARE(visibleScreen(), &list);
        QVERIFY(!opened);
        QVERIFY(idle(list));
        QCOMPARE(words(list)->text(), QString());

        // From the default instance, help comes back to it as it was left; closing the help window by
        // its own button does the same as "Sluiten".
        pickRow(list, 2);
        click(list, QStringLiteral("cmdZoek"));
        const QString meaning = list.text(frmLijst::txtZoek1);
        click(list, QStringLiteral("cmdHelp"));
        visibleScreen()->close();
        settle();
        QCOMPARE(visibleScreen(), &list);
        QCOMPARE(list.text(frmLijst::txtZoek1), meaning);
        QVERIFY(list.isVisibleOf(frmLijst::txtZoek1));

        click(list, QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{"frmMusivero6b2"});
    }

    void musicButtonFlipsByTheWish()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmLijst")));
        ui::Screen& s = *visibleScreen();
        h.log->clear();
        click(s, QStringLiteral("cmdMediaPlayer")); // playing: stops
        click(s, QStringLiteral("cmdMediaPlayer")); // stopped: starts
        app::setReg(app::Register::txtMuziek, QStringLiteral("2"));
        click(s, QStringLiteral("cmdMediaPlayer")); // switched off: only makes sure it is stopped
        QCOMPARE(*h.log, (QStringList{"MediaPlayer1:Stop", "MediaPlayer1:Play", "MediaPlayer1:Stop"}));
        QCOMPARE(app::reg(app::Register::txtMuziek), QStringLiteral("2"));
    }
};

QTEST_MAIN(TestLookup)
#include "test_lookup.moc"
