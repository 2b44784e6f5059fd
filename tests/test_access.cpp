// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a screen reader meets it, through Qt's accessibility interfaces (no bus needed; the
// offscreen platform sends no accessibility events, so what changes is read back instead): each
// screen a window with its own title, only what is meant for the child, names that say what a control
// does, a caret that reads a text line by line, and a word list that answers as the child types. And
// the program started where it cannot show itself, or without a desktop session.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "screens/glossary/frmLijst.h"
#include "screens/frame/frmStart.h"
#include "support/Walk.h"
#include "ui/Accessible.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace walk;

namespace {

QAccessibleInterface* of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// Everything a reader can reach from the screen's window, depth first (list items excepted: they are
// the list's own).
void reach(QAccessibleInterface* at, QList<QAccessibleInterface*>& out)
{
    out << at;
    if (at->role() == QAccessible::List) return;
    for (int i = 0; i < at->childCount(); ++i)
        if (QAccessibleInterface* c = at->child(i)) reach(c, out);
}

QString describe(const QString& screen, QAccessibleInterface* a)
{
    return screen + QLatin1Char('.') + (a->object() ? a->object()->objectName() : QString()) + QStringLiteral(" (")
           + a->text(QAccessible::Name) + QLatin1Char(')');
}

// What an AT-SPI bridge and a screen reader ask of an object they are handed: its role, name, states
// and place, its place among its parent's children up to its window (and the table cell there), its
// focused child, its table or cell. Each answer a bridge cannot use (no object, a dead one, a child its parent does not
// know, an object inside a store) is a fault, and so is every accessibility warning Qt prints meanwhile.
struct BridgeWalk {
    QStringList faults;
    QString step;

    void fault(const QString& what, const QString& why)
    {
        faults << step + QStringLiteral(": ") + what + QStringLiteral(": ") + why;
    }

    void ask(QAccessibleInterface* a, const QString& what, int depth = 0)
    {
        if (!a) return fault(what, QStringLiteral("no object"));
        if (!a->isValid()) return fault(what, QStringLiteral("a dead object"));
        const QString name = what + QLatin1Char(' ') + a->text(QAccessible::Name).left(30);
        a->role();
        a->state();
        a->rect();
        a->text(QAccessible::Description);
        for (QAccessibleInterface* x = a; x->role() != QAccessible::Window;) {
            if (auto* w = qobject_cast<QWidget*>(x->object()); w && ui::isHiddenFromReaders(w))
                fault(name, QStringLiteral("inside a store hidden from readers"));
            QAccessibleInterface* up = x->parent();
            if (!up) return fault(name, QStringLiteral("no parent"));
            const int at = up->indexOfChild(x);
            if (at < 0 || up->child(at) != x)
                fault(name, QStringLiteral("not among the children of ") + QString::number(up->role()));
            // A bridge answers a reader's row and column questions about an object through the cell
            // its table has at the object's index, and uses that cell unchecked.
            if (QAccessibleTableInterface* table = up->tableInterface(); table && table->columnCount() > 0)
                if (!table->cellAt(at / table->columnCount(), at % table->columnCount()))
                    fault(name, QStringLiteral("no cell at its index in a table"));
            x = up;
        }
        if (QAccessibleTableCellInterface* cell = a->tableCellInterface()) {
            QAccessibleInterface* table = cell->table();
            if (!table || !table->tableInterface()
                || table->tableInterface()->cellAt(cell->rowIndex(), cell->columnIndex()) != a)
                fault(name, QStringLiteral("a cell its table does not know"));
        }
        if (depth > 0) return;
        for (int i = 0; i < a->childCount(); ++i)
            if (!a->child(i)) fault(name, QStringLiteral("child %1 of %2 is missing").arg(i).arg(a->childCount()));
        if (QAccessibleInterface* f = a->focusChild(); f && f != a) ask(f, name + QStringLiteral(" focus"), depth + 1);
    }
};

BridgeWalk* walking = nullptr;
QtMessageHandler passOn = nullptr;

void bridgeUpdate(QAccessibleEvent* event)
{
    if (walking)
        walking->ask(event->accessibleInterface(), QStringLiteral("event %1").arg(int(event->type()), 0, 16), 1);
}

void bridgeWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (walking && type == QtWarningMsg && message.contains(QLatin1String("ccessib")))
        walking->fault(QStringLiteral("Qt"), message);
    if (passOn) passOn(type, context, message);
}

} // namespace

class TestAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every screen: a window named by its own heading, no two screens alike, with the program's caption
    // as description (or, where the screen is read as it opens, its text); and no control a reader
    // meets is hidden, unnamed, a store or a decoration.
    void everyScreenAsAReaderMeetsIt()
    {
        Harness h;
        app::mainMenu().ensureLoaded();
        QStringList titles;
        // Screens without a heading line of their own: their title says what they hold.
        const QStringList noHeading = {"frmIntro",      "frmEinde",      "frmInfo",        "frmInfo2",
                                       "frmHelp",       "frmLijst",      "frmLuisterspel", "frmMusivero8a",
                                       "frmMusivero8b", "frmMusivero8c", "frmMusivero9a",  "frmMusivero9b",
                                       "frmMusivero9c"};
        const auto firstWords = [](const QString& text) {
            return text.simplified().toLower().section(QLatin1Char(' '), 0, 3);
        };
        for (const QString& screen : app::screenNames()) {
            ui::Screen* s = app::newScreen(screen);
            s->show();
            QAccessibleInterface* window = of(s);
            QCOMPARE(window->role(), QAccessible::Window);
            const QString title = window->text(QAccessible::Name);
            QCOMPARE(title, app::screenTitle(screen));
            QVERIFY2(!title.isEmpty() && title != app::kCaption, qPrintable(screen + QStringLiteral(": ") + title));
            QVERIFY2(!titles.contains(title), qPrintable(screen + QStringLiteral(" has the title of another screen")));
            titles << title;
            if (!noHeading.contains(screen)) {
                bool heading = false;
                for (auto* l : s->findChildren<QLabel*>())
                    heading |= l->isVisible() && firstWords(l->text()) == firstWords(title);
                QVERIFY2(heading, qPrintable(screen + QStringLiteral(": no heading reads ") + title));
            }
            const QString description = window->text(QAccessible::Description);
            if (screen == u"frmIntro" || screen == u"frmInleiding")
                QVERIFY2(description.size() > 100, qPrintable(screen + QStringLiteral(" is not read as it opens")));
            else QCOMPARE(description, s->windowTitle());

            QList<QAccessibleInterface*> met;
            reach(window, met);
            for (QAccessibleInterface* a : met) {
                auto* w = qobject_cast<QWidget*>(a->object());
                if (!w) continue;
                QVERIFY2(!ui::isHiddenFromReaders(w), qPrintable(describe(screen, a) + QStringLiteral(" is exposed")));
                // Qt's own parts inside a text panel (an unused scroll bar's holder) are not controls.
                bool part = false;
                for (QWidget* p = w->parentWidget(); p && p != s; p = p->parentWidget())
                    part |= qobject_cast<QAbstractScrollArea*>(p) != nullptr;
                QVERIFY2(w->isVisible() || part,
                         qPrintable(describe(screen, a) + QStringLiteral(" is hidden but exposed")));
                if (!w->isVisible() || w == s) continue;
                const bool mustBeNamed = a->role() != QAccessible::Client && a->role() != QAccessible::Border;
                if (mustBeNamed)
                    QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(),
                             qPrintable(describe(screen, a) + QStringLiteral(" has no name")));
            }
            // The stores and decorations are there for the program, just not for the reader.
            int hidden = 0;
            for (QWidget* w : s->findChildren<QWidget*>())
                if (ui::isHiddenFromReaders(w)) ++hidden;
            if (screen == QLatin1String("frmStart")) QVERIFY(hidden >= 10); // registers and the cat
            if (s == &app::mainMenu()) s->hide();
            else s->unload();
            settle();
        }
        QVERIFY(titles.contains(QStringLiteral("KIES DE KNOP VAN HET DEEL WAARMEE JE WIL BEGINNEN")));
    }

    // Controls whose own caption does not say what they do, and the few that are not what they look like.
    void namesSayWhatAControlDoes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name"); // the name begins with this
        QTest::newRow("music off") << "frmStart"
                                   << "cmdUit" << int(QAccessible::Button) << "achtergrondmuziek uit";
        QTest::newRow("music on") << "frmStart"
                                  << "cmdAan" << int(QAccessible::Button) << "achtergrondmuziek aan";
        QTest::newRow("mouthpieces") << "frmMusivero6b3"
                                     << "Image1" << int(QAccessible::Button) << "aapje: toont de soorten mondstukken";
        QTest::newRow("piano inside") << "frmMusivero9a"
                                      << "imgPiano2" << int(QAccessible::Graphic)
                                      << "binnenkant van een piano met stempennen, hamers, klavier, snaren, "
                                         "klankkast en pedalen";
        QTest::newRow("word list") << "frmLijst"
                                   << "cboZoek" << int(QAccessible::ComboBox) << "woordenlijst";
        QTest::newRow("farewell name") << "frmEinde"
                                       << "txtNaam2" << int(QAccessible::StaticText) << "je naam";
        QTest::newRow("scroll bar") << "frmInfo"
                                    << "" << int(QAccessible::ScrollBar) << "schuifbalk van ";
    }
    void namesSayWhatAControlDoes()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        Harness h;
        app::mainMenu().ensureLoaded();
        ui::Screen* s = app::newScreen(screen);
        s->show();
        QAccessibleInterface* a = nullptr;
        if (control.isEmpty()) {
            QList<QAccessibleInterface*> met;
            reach(of(s), met);
            for (QAccessibleInterface* m : met) {
                if (m->role() == QAccessible::ScrollBar && !m->state().invisible) a = m;
            }
        } else {
            a = of(s->control(ui::ControlName(control)));
        }
        QVERIFY(a);
        QCOMPARE(int(a->role()), role);
        QVERIFY2(a->text(QAccessible::Name).startsWith(name), qPrintable(a->text(QAccessible::Name)));
        if (role == QAccessible::ComboBox) QVERIFY(a->state().editable);
        if (role == QAccessible::StaticText) QVERIFY(!a->state().editable && !a->state().focusable);
        if (s != &app::mainMenu()) s->unload();
        settle();
    }

    // A gallery's name under a picture is that picture's label, not an entry of its own.
    void galleryNamesLabelTheirPictures()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero7a")));
        ui::Screen* g = visibleScreen();
        QAccessibleInterface* picture = of(g->control(ui::ControlName("pic1")));
        const auto labels = picture->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), picture->text(QAccessible::Name));
    }

    // Down and PgDn move the caret of a text to read, line by line, and tell the reader so.
    // The mouthpiece pages' explanations are reached by Tab, in reading order, and read whole.
    void mouthpieceExplanationsAreReachedByTab_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("6b4") << "frmMusivero6b4";
        QTest::newRow("6b5") << "frmMusivero6b5";
    }
    void mouthpieceExplanationsAreReachedByTab()
    {
        QFETCH(QString, screen);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        QList<QWidget*> round;
        for (QWidget* w = s->nextInFocusChain(); w && w != s; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible()) round << w;
        QWidget* upper = s->control(ui::ControlName("Label1"));
        QWidget* lower = s->control(ui::ControlName("Label3"));
        QVERIFY(round.contains(upper) && round.contains(lower));
        QVERIFY(round.indexOf(upper) < round.indexOf(lower));
        for (QWidget* t : {upper, lower}) {
            QAccessibleInterface* a = of(t);
            QVERIFY(a->state().focusable);
            QCOMPARE(a->text(QAccessible::Name), static_cast<QLabel*>(t)->text().simplified());
        }
    }

    // A toggle says what state it leaves the tune in, before and after a press.
    void musicToggleSaysItsState_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("switches"); // the word list's switches the tune; the description's does nothing
        QTest::newRow("word list") << "frmLijst" << true;
        QTest::newRow("description") << "frmMusivero8a" << false;
    }
    void musicToggleSaysItsState()
    {
        QFETCH(QString, screen);
        QFETCH(bool, switches);
        Harness h;
        QVERIFY(app::openScreen(screen));
        QWidget* toggle = visibleScreen()->control(ui::ControlName("cmdMediaPlayer"));
        const auto name = [&] { return of(toggle)->text(QAccessible::Name); };
        QVERIFY2(name().endsWith(QStringLiteral("de muziek speelt")), qPrintable(name()));
        click(*visibleScreen(), QStringLiteral("cmdMediaPlayer"));
        QVERIFY2(name().endsWith(switches ? QStringLiteral("de muziek is uit") : QStringLiteral("de muziek speelt")),
                 qPrintable(name()));
        if (!switches) return;
        click(*visibleScreen(), QStringLiteral("cmdMediaPlayer"));
        QVERIFY2(name().endsWith(QStringLiteral("de muziek speelt")), qPrintable(name()));
    }

    void readOnlyTextKeepsAMovingCaret()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmInleiding")));
        ui::Screen* s = visibleScreen();
        auto* text = s->findChild<QPlainTextEdit*>();
        QVERIFY(text && text->isReadOnly());
        text->setFocus();
        QAccessibleTextInterface* caret = of(text)->textInterface();
        QVERIFY(caret);
        QCOMPARE(caret->cursorPosition(), 0);
        int start = 0, end = 0;
        const QString first = caret->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QTest::keyClick(text, Qt::Key_Down);
        const int second = caret->cursorPosition();
        QVERIFY(second > 0);
        QVERIFY(caret->textAtOffset(second, QAccessible::LineBoundary, &start, &end) != first);
        QTest::keyClick(text, Qt::Key_PageDown);
        QVERIFY(caret->cursorPosition() > second);
    }

    // Typing says which word it reaches; the meaning, when asked for, has the keyboard and is read.
    void theWordListAnswersAsTheChildTypes()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmLijst")));
        auto* s = static_cast<frmLijst*>(visibleScreen());
        QApplication::setActiveWindow(s);
        auto* words = s->find<ui::ComboBox>(frmLijst::cboZoek);
        QLineEdit* field = words->editField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("vio"));
        QString expected;
        for (int i = 0; i < words->count() && expected.isEmpty(); ++i)
            if (words->list()->item(i)->text().startsWith(QStringLiteral("vio"), Qt::CaseInsensitive))
                expected = words->list()->item(i)->text();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(of(field)->text(QAccessible::Description), expected);
        // The word reached is the list's current one while the child types, so a reader says it.
        QAccessibleInterface* list = of(words->list());
        const int reached = words->list()->currentRow();
        QCOMPARE(list->child(reached)->text(QAccessible::Name), expected);
        QVERIFY(list->child(reached)->state().focused);
        QCOMPARE(words->listIndex(), -1); // reached, not picked
        QTest::keyClicks(field, QStringLiteral("qqq"));
        QCOMPARE(of(field)->text(QAccessible::Description), QStringLiteral("geen woord met deze letters"));

        QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClicks(field, QStringLiteral("vio"));
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(words->text(), expected);
        click(*s, QStringLiteral("cmdZoek"));
        QWidget* meaning = s->control(frmLijst::txtZoek1);
        QVERIFY(meaning->isVisible());
        QCOMPARE(QApplication::focusWidget(), meaning);
        // No word keeps claiming the focus.
        QVERIFY(!of(words->list())->child(words->list()->currentRow())->state().focused);
        QVERIFY(!of(words->list())->focusChild());
        QCOMPARE(words->text(), expected);
        QCOMPARE(of(meaning)->text(QAccessible::Name), QStringLiteral("betekenis van ") + expected);
        QVERIFY(!of(meaning)->textInterface()->text(0, 5).isEmpty());
        // The meanings store is not where the reader's focus goes.
        QVERIFY(ui::isHiddenFromReaders(s->control(frmLijst::lstKolom2)));
        // A letter typed on the meaning goes back to the search field.
        QTest::keyClicks(meaning, QStringLiteral("t"));
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // After every key of a search that types, moves, leaves the field, comes back, asks for a meaning
    // and clears, everything a screen reader meets around the word list answers as a bridge needs:
    // the objects Qt's events name, the focused control, the list with its words, focused word and
    // scroll bar, and the meanings store, which offers a reader nothing.
    void theWordListHandsABridgeNoDeadEnds()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmLijst")));
        auto* s = static_cast<frmLijst*>(visibleScreen());
        QApplication::setActiveWindow(s);
        auto* words = s->find<ui::ComboBox>(frmLijst::cboZoek);
        QWidget* store = s->control(frmLijst::lstKolom2);
        BridgeWalk walk;
        walking = &walk;
        passOn = qInstallMessageHandler(bridgeWarning);
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(bridgeUpdate);
        const QStringList keys = {"Tab",     "v", "i",         "o",         "Down",    "Down",   "Up",       "Tab",
                                  "Backtab", "q", "Backspace", "Backspace", "Escape",  "p",      "PageDown", "Alt+Z",
                                  "t",       "r", "Tab",       "Tab",       "Backtab", "Escape", "Up",       "Tab"};
        for (const QString& key : keys) {
            walk.step = key;
            QWidget* at = QApplication::focusWidget();
            QVERIFY2(at, qPrintable(key));
            if (key.size() == 1) QTest::keyClicks(at, key);
            else if (key == QLatin1String("Alt+Z")) QTest::keyClick(at, Qt::Key_Z, Qt::AltModifier);
            else
                QTest::keyClick(at, key == QLatin1String("Tab")         ? Qt::Key_Tab
                                    : key == QLatin1String("Backtab")   ? Qt::Key_Backtab
                                    : key == QLatin1String("Backspace") ? Qt::Key_Backspace
                                    : key == QLatin1String("Escape")    ? Qt::Key_Escape
                                    : key == QLatin1String("Down")      ? Qt::Key_Down
                                    : key == QLatin1String("Up")        ? Qt::Key_Up
                                                                        : Qt::Key_PageDown);
            if (key == QLatin1String("Alt+Z")) QVERIFY(s->control(frmLijst::txtZoek1)->hasFocus()); // the meaning
            walk.ask(of(QApplication::focusWidget()), QStringLiteral("focus"));
            QAccessibleInterface* list = of(words->list());
            walk.ask(list, QStringLiteral("list"));
            for (QScrollBar* bar : words->list()->findChildren<QScrollBar*>())
                if (bar->isVisible()) walk.ask(of(bar), QStringLiteral("scroll bar"));
            // Once it has words, the list has a current one; a word claims the focus only while the
            // field has it.
            if (!words->list()->currentIndex().isValid())
                walk.fault(QStringLiteral("list"), QStringLiteral("no current word"));
            for (int i = 0; i < words->count(); ++i) {
                if (list->child(i)->state().focused && !words->editField()->hasFocus())
                    walk.fault(list->child(i)->text(QAccessible::Name), QStringLiteral("focused, the field is not"));
            }
            if (of(store)->childCount() != 0) walk.fault(QStringLiteral("store"), QStringLiteral("offers rows"));
        }
        QAccessible::installUpdateHandler(before);
        qInstallMessageHandler(passOn);
        walking = nullptr;
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.mid(0, 12).join(QLatin1Char('\n'))));
        QVERIFY(!words->text().isEmpty()); // the road did reach words
    }

    // The built program where it cannot show itself: one Dutch line and its own exit code, at once.
    void withoutAScreen_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display at all") << QString();
        QTest::newRow("a display that is gone") << QStringLiteral(":87");
    }
    void withoutAScreen()
    {
        QFETCH(QString, display);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(v));
        if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(MUSIVERO_PROGRAM), {});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 3);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(said, QStringLiteral("musivero: dit programma heeft een grafisch scherm nodig en vindt er geen.\n"));
    }

    // Without a session bus or a runtime folder the program leaves nothing behind in the home folder:
    // no bus of its own (D-Bus notes an autolaunched bus under ~/.dbus), no sound-server runtime link.
    void withoutASessionNothingStaysBehind()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "PULSE_SERVER", "PULSE_RUNTIME_PATH",
                              "SDL_AUDIODRIVER", "AT_SPI_BUS_ADDRESS"})
            env.remove(QLatin1String(v));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QStringLiteral(MUSIVERO_BUILD_DIR));
        program.start(QStringLiteral(MUSIVERO_PROGRAM), {QStringLiteral("--scherm"), QStringLiteral("frmMusivero9a")});
        QVERIFY(program.waitForStarted());
        QTest::qWait(2000);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        const QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(!QDir(home.filePath(QStringLiteral(".dbus"))).exists(), qPrintable(left.join(QLatin1Char(' '))));
        QVERIFY2(!QDir(home.filePath(QStringLiteral(".config/pulse"))).exists()
                     || QDir(home.filePath(QStringLiteral(".config/pulse")))
                            .entryList({QStringLiteral("*-runtime")}, QDir::AllEntries | QDir::System)
                            .isEmpty(),
                 "a sound-server runtime link was left");
    }
};

QTEST_MAIN(TestAccess)
#include "test_access.moc"
