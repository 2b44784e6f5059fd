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

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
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

} // namespace

class TestAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every screen: a window named by its own title with the program's caption as description, and no
    // control a reader meets is unnamed, a store or a decoration.
    void everyScreenAsAReaderMeetsIt()
    {
        Harness h;
        app::mainMenu().ensureLoaded();
        QStringList titles;
        for (const QString& screen : app::screenNames()) {
            host::Screen* s = app::newScreen(screen);
            s->show();
            QAccessibleInterface* window = of(s);
            QCOMPARE(window->role(), QAccessible::Window);
            const QString title = window->text(QAccessible::Name);
            QVERIFY2(!title.isEmpty() && title != app::kCaption, qPrintable(screen + QStringLiteral(": ") + title));
            QCOMPARE(window->text(QAccessible::Description), s->windowTitle());
            titles << title;

            QList<QAccessibleInterface*> met;
            reach(window, met);
            for (QAccessibleInterface* a : met) {
                auto* w = qobject_cast<QWidget*>(a->object());
                if (!w) continue;
                QVERIFY2(!host::isHiddenFromReaders(w),
                         qPrintable(describe(screen, a) + QStringLiteral(" is exposed")));
                QVERIFY2(w->isVisible() || a->state().invisible, qPrintable(describe(screen, a)));
                if (!w->isVisible() || w == s) continue;
                const bool mustBeNamed = a->role() != QAccessible::Client && a->role() != QAccessible::Border;
                if (mustBeNamed)
                    QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(),
                             qPrintable(describe(screen, a) + QStringLiteral(" has no name")));
            }
            // The stores and decorations are there for the program, just not for the reader.
            int hidden = 0;
            for (QWidget* w : s->findChildren<QWidget*>())
                if (host::isHiddenFromReaders(w)) ++hidden;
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
        host::Screen* s = app::newScreen(screen);
        s->show();
        QAccessibleInterface* a = nullptr;
        if (control.isEmpty()) {
            QList<QAccessibleInterface*> met;
            reach(of(s), met);
            for (QAccessibleInterface* m : met) {
                if (m->role() == QAccessible::ScrollBar && !m->state().invisible) a = m;
            }
        } else {
            a = of(s->control(host::ControlName(control)));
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
        host::Screen* g = visibleScreen();
        QAccessibleInterface* picture = of(g->control(host::ControlName("pic1")));
        const auto labels = picture->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), picture->text(QAccessible::Name));
    }

    // Down and PgDn move the caret of a text to read, line by line, and tell the reader so.
    void readOnlyTextKeepsAMovingCaret()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmInleiding")));
        host::Screen* s = visibleScreen();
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
        auto* words = s->find<host::ComboBox>(frmLijst::cboZoek);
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
        QCOMPARE(words->list()->currentRow(), -1); // no word keeps claiming the focus
        QCOMPARE(words->text(), expected);
        QCOMPARE(of(meaning)->text(QAccessible::Name), QStringLiteral("betekenis van ") + expected);
        QVERIFY(!of(meaning)->textInterface()->text(0, 5).isEmpty());
        // The meanings store is not where the reader's focus goes.
        QVERIFY(host::isHiddenFromReaders(s->control(frmLijst::lstKolom2)));
        // A letter typed on the meaning goes back to the search field.
        QTest::keyClicks(meaning, QStringLiteral("t"));
        QCOMPARE(QApplication::focusWidget(), field);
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
