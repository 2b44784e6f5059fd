// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen as a child meets it: what a click lands on, how fast double clicks and window closes
// are handled, the colours of the buttons and whether every text fits its box.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "ui/Controls.h"
#include "ui/Design.h"
#include "screens/frame/frmStart.h"
#include "support/Walk.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QScopeGuard>
#include <QScreen>
#include <QLineEdit>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <functional>
#include <memory>
#include <algorithm>
#include <cmath>

using namespace walk;

namespace {

// What a child presses or types into.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const ui::ComboBox*>(w);
}

// The controls of a screen a child can see, not the parts inside another control.
QList<QWidget*> visibleControls(ui::Screen& screen)
{
    QList<QWidget*> found;
    for (QWidget* w : screen.findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisibleTo(&screen) || w->objectName().isEmpty()) continue;
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != &screen; p = p->parentWidget()) inner |= isControl(p);
        if (!inner) found << w;
    }
    return found;
}

// WCAG's contrast ratio of two colours.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How many pixels changed at least 3:1 between the two pictures.
int changedPixels(const QImage& before, const QImage& after)
{
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) changed += contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0;
    return changed;
}

void screensTable()
{
    QTest::addColumn<QString>("screen");
    for (const QString& name : app::screenNames()) QTest::newRow(qPrintable(name)) << name;
}

// Input as the display server hands it over: stamped with the time it was made, queued behind whatever
// the program is busy with, and delivered to whatever lies under the spot (or has the keyboard) when
// its turn comes. The stamps, not the test's own clock, say how fast the child clicked, so the rows
// hold however busy the machine is.
class InputQueue {
public:
    explicit InputQueue(QPoint at) : at_(at) {}
    void click(ulong ms)
    {
        mouse(QEvent::MouseButtonPress, ms);
        mouse(QEvent::MouseButtonRelease, ms + 8);
    }
    void key(Qt::Key k, ulong ms)
    {
        keyEvent(QEvent::KeyPress, k, ms);
        keyEvent(QEvent::KeyRelease, k, ms + 8);
    }
    void press(bool byKey, ulong ms) { byKey ? key(Qt::Key_Return, ms) : click(ms); }
    // Runs a step of the test in the queue's order, between two events.
    void then(std::function<void()> step) { QMetaObject::invokeMethod(qApp, std::move(step), Qt::QueuedConnection); }
    static void deliver()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            settle();
        }
    }

private:
    void mouse(QEvent::Type type, ulong ms)
    {
        then([type, ms, at = at_] {
            ui::Screen* s = visibleScreen();
            if (!s) return;
            QWidget* w = s->childAt(at);
            if (!w) w = s;
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, w->mapFrom(s, at), s->mapToGlobal(at), Qt::LeftButton, held, {});
            e.setTimestamp(ms);
            QApplication::sendEvent(w, &e);
        });
    }
    void keyEvent(QEvent::Type type, Qt::Key k, ulong ms)
    {
        then([type, k, ms] {
            ui::Screen* s = visibleScreen();
            if (!s) return;
            QWidget* w = s->focusWidget() ? s->focusWidget() : s;
            QKeyEvent e(type, k, {}, k == Qt::Key_Return ? QStringLiteral("\r") : QString());
            e.setTimestamp(ms);
            QApplication::sendEvent(w, &e);
        });
    }
    QPoint at_;
};

// A busy machine: every screen shown from now on takes half a second to appear after it is shown.
class SlowScreens : public QObject {
public:
    explicit SlowScreens(bool on) : on_(on) { qApp->installEventFilter(this); }
    ~SlowScreens() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (on_ && event->type() == QEvent::ShowToParent && qobject_cast<ui::Screen*>(watched)) QThread::msleep(500);
        return false;
    }

private:
    bool on_;
};

// Counts the clicks and keys that reach a control (after the program's own filters).
class Reached : public QObject {
public:
    explicit Reached(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~Reached() override
    {
        if (w_) w_->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto t = event->type();
        count += t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::KeyPress;
        return false;
    }
    int count = 0;

private:
    QPointer<QWidget> w_;
};

// An instant well after any double click: the stamps of one row start here.
constexpr ulong kT = 5'000'000;

} // namespace

class TestLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A picture or label that reaches over a button never takes its click.
    void everyControlTakesItsOwnClicks_data() { screensTable(); }
    void everyControlTakesItsOwnClicks()
    {
        QFETCH(QString, screen);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        QVERIFY(s);
        for (QWidget* c : visibleControls(*s)) {
            const QRect r = c->rect();
            const QPoint inset(3, 3);
            for (const QPoint& p : {r.center(), r.topLeft() + inset, r.topRight() + QPoint(-3, 3),
                                    r.bottomLeft() + QPoint(3, -3), r.bottomRight() - inset}) {
                QWidget* hit = s->childAt(c->mapTo(s, p));
                QVERIFY2(hit == c || c->isAncestorOf(hit),
                         qPrintable(QStringLiteral("%1.%2 at (%3,%4) goes to %5")
                                        .arg(screen, c->objectName())
                                        .arg(p.x())
                                        .arg(p.y())
                                        .arg(hit ? hit->objectName() : QStringLiteral("nothing"))));
            }
        }
    }

    // A second or third click (or Enter) at 60-120 ms, stamped so by the display server, never acts
    // on the screen the first one opened: every button ends where one press ends.
    void doubleClickShowsOneScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("byKey");
        Harness h;
        for (const QString& name : app::screenNames()) {
            if (name == u"frmIntro") continue; // the splash has no button
            QVERIFY(app::openScreen(name));
            ui::Screen* s = visibleScreen();
            for (QWidget* w : visibleControls(*s)) {
                if (!qobject_cast<ui::Button*>(w) || !w->isEnabled()) continue;
                for (bool key : {false, true})
                    QTest::addRow("%s.%s %s", qPrintable(name), qPrintable(w->objectName()), key ? "key" : "mouse")
                        << name << w->objectName() << key;
            }
            if (s != static_cast<ui::Screen*>(&app::mainMenu())) s->unload();
            settle();
        }
    }
    void doubleClickShowsOneScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(bool, byKey);
        // Where one press leads, with what the players were told.
        const auto pressed = [&](int times, ulong gap) {
            Harness h;
            h.runtime.setInputSettle(-1);
            if (!app::openScreen(screen)) return QStringList{"no screen"};
            ui::Screen* s = visibleScreen();
            QWidget* target = s->control(ui::ControlName(button));
            target->setFocus();
            InputQueue in(target->mapTo(s, target->rect().center()));
            for (int i = 0; i < times; ++i) in.press(byKey, kT + ulong(i) * gap);
            InputQueue::deliver();
            return (h.ended ? QStringList{"ended"} : visible()) + *h.log;
        };
        const QStringList once = pressed(1, 0);
        if (once.first() == screen) return; // stays on its screen: each press may act
        QCOMPARE(pressed(2, 120), once);
        QCOMPARE(pressed(3, 60), once);
    }

    // The second click of a double click on a hand-off button, or a key pressed a moment too long, was
    // meant for the screen that went: the next screen takes no input stamped within a double click's
    // time of the click that opened it, however long it took to appear, and keeps no text selected;
    // after that it answers as usual.
    void doubleClickEndsOnTheNextScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("slow");
        for (bool slow : {false, true}) {
            const char* how = slow ? "slow" : "quick";
            QTest::addRow("6a Verder %s", how) << "frmMusivero6a"
                                               << "cmdEinde" << slow;
            QTest::addRow("6a word list %s", how) << "frmMusivero6a"
                                                  << "cmdLijst" << slow;
            QTest::addRow("6a2 Verder %s", how) << "frmMusivero6a2"
                                                << "cmdEinde" << slow;
            QTest::addRow("6c3 Verder %s", how) << "frmMusivero6c3"
                                                << "cmdEinde" << slow;
            QTest::addRow("description Verder %s", how) << "frmMusivero8a"
                                                        << "cmdEinde" << slow;
            QTest::addRow("picture page Sluiten %s", how) << "frmMusivero9a"
                                                          << "cmdEinde" << slow;
            QTest::addRow("help Sluiten %s", how) << "frmHelp"
                                                  << "cmdEinde" << slow;
            QTest::addRow("family button %s", how) << "frmMusivero5"
                                                   << "cmdKiezen" << slow;
        }
    }
    void doubleClickEndsOnTheNextScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(bool, slow);
        Harness h;
        h.runtime.setInputSettle(-1);
        const ulong pause = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        QVERIFY(pause > 0);
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        QWidget* b = s->control(ui::ControlName(button));
        const QPoint at = b->mapTo(s, b->rect().center());
        SlowScreens busy(slow);
        InputQueue in(at);
        QStringList next, heard;
        QPointer<QWidget> hit, focus;
        std::unique_ptr<Reached> clicks, keys;
        in.click(kT);
        in.then([&] {
            next = visible();
            heard = *h.log;
            if (ui::Screen* n = visibleScreen()) {
                hit = n->childAt(at) ? n->childAt(at) : n;
                focus = n->focusWidget() ? n->focusWidget() : n;
                clicks = std::make_unique<Reached>(hit);
                keys = std::make_unique<Reached>(focus);
            }
        });
        in.click(kT + 90);
        in.click(kT + 180);
        in.key(Qt::Key_Return, kT + 200);
        InputQueue::deliver();
        QVERIFY(next != QStringList{screen});
        QCOMPARE(next.size(), 1);
        QVERIFY(hit && focus);
        QCOMPARE(visible(), next);
        QCOMPARE(*h.log, heard);
        QCOMPARE(clicks->count + keys->count, 0);
        for (auto* t : visibleScreen()->findChildren<QPlainTextEdit*>())
            QVERIFY2(!t->textCursor().hasSelection(), qPrintable(t->objectName()));
        in.click(kT + pause + 20);
        InputQueue::deliver();
        QVERIFY2(!hit || clicks->count > 0, "the next screen still takes no click");
    }

    // Whatever has the keyboard shows it: at least as many pixels as a 2 px line round the control
    // change at least 3:1 against what was there without the focus.
    void focusIsSeenOnEveryControl_data() { screensTable(); }
    void focusIsSeenOnEveryControl()
    {
        QFETCH(QString, screen);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        QApplication::setActiveWindow(s);
        QList<QWidget*> focusable;
        for (QWidget* w = s->nextInFocusChain(); w && w != s; w = w->nextInFocusChain()) {
            bool inner = false;
            for (QWidget* p = w->parentWidget(); p && p != s; p = p->parentWidget()) inner |= isControl(p);
            if (!inner && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) focusable << w;
        }
        for (QWidget* c : focusable) {
            if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
            // The control and a margin round it: a text panel is ringed outside its text.
            const QRect area = QRect(c->mapTo(s, QPoint(0, 0)), c->size()).adjusted(-8, -8, 8, 8) & s->rect();
            const QImage before = s->grab(area).toImage();
            c->setFocus(Qt::TabFocusReason);
            QVERIFY(c->hasFocus() || c->isAncestorOf(QApplication::focusWidget()));
            const QImage after = s->grab(area).toImage();
            // At least as many pixels as a solid line 2 px thick round the control.
            const int line = qRound(2 * before.devicePixelRatio());
            const int needed = 2 * line * (c->width() + c->height()) - 4 * line * line;
            const int changed = changedPixels(before, after);
            QVERIFY2(changed >= needed, qPrintable(QStringLiteral("%1.%2 changes %3 pixels 3:1, not %4")
                                                       .arg(screen, c->objectName())
                                                       .arg(changed)
                                                       .arg(needed)));
        }
    }

    // The focus ring never covers a letter: every text panel, list and field the keyboard reaches shows
    // all its ink with the focus as without it, at every scale.
    void focusNeverCoversALetter_data()
    {
        QTest::addColumn<double>("scale");
        for (double scale : {0.6, 1.0, 1.8, 3.6}) QTest::addRow("%g", scale) << scale;
    }
    void focusNeverCoversALetter()
    {
        QFETCH(double, scale);
        QScreen* large = nullptr;
        for (QScreen* q : QGuiApplication::screens())
            if (q->geometry().size() == QSize(3840, 2160) && qFuzzyCompare(q->devicePixelRatio(), 1.0)) large = q;
        QVERIFY2(large, "needs the fixture's 3840x2160 screen");
        ui::scaling::setTargetScreen(large);
        ui::scaling::setFixedFactor(scale);
        const auto back = qScopeGuard([] {
            ui::scaling::setFixedFactor(std::nullopt);
            ui::scaling::setTargetScreen(nullptr);
        });
        const auto near = [](QRgb a, QRgb b, int by) {
            return std::abs(qRed(a) - qRed(b)) <= by && std::abs(qGreen(a) - qGreen(b)) <= by
                   && std::abs(qBlue(a) - qBlue(b)) <= by;
        };
        QStringList covered;
        int panels = 0;
        Harness h;
        app::mainMenu().ensureLoaded();
        for (const QString& screen : app::screenNames()) {
            ui::Screen* s = app::newScreen(screen);
            s->show();
            QApplication::setActiveWindow(s);
            for (QWidget* c : s->findChildren<QWidget*>()) {
                const bool text = qobject_cast<QAbstractScrollArea*>(c) || qobject_cast<ui::ComboBox*>(c)
                                  || qobject_cast<QLineEdit*>(c) || qobject_cast<QLabel*>(c);
                if (!text || !(c->focusPolicy() & Qt::TabFocus) || !c->isVisible() || !c->isEnabled()) continue;
                if (qobject_cast<ui::ComboBox*>(c->parentWidget())) continue; // the combo box is ringed whole
                auto* field = qobject_cast<ui::ComboBox*>(c) ? static_cast<ui::ComboBox*>(c)->list() : c;
                const QRgb ink =
                    field->palette().color(qobject_cast<QLabel*>(c) ? QPalette::WindowText : QPalette::Text).rgb();
                // The text with the focus, once without its ring and once with it: the caret a focused
                // text shows is its own, and only the ring could hide a letter.
                c->setFocus(Qt::TabFocusReason);
                QWidget* ring = s->findChild<QWidget*>(QStringLiteral("musivero_focusRing"));
                QVERIFY(ring && ring->isVisible());
                const QRect area(c->mapTo(s, QPoint(0, 0)), c->size());
                ring->hide();
                const QImage before = s->grab(area).toImage();
                ring->show();
                const QImage after = s->grab(area).toImage();
                ++panels;
                int lost = 0;
                for (int y = 0; y < before.height(); ++y)
                    for (int x = 0; x < before.width(); ++x)
                        lost += near(before.pixel(x, y), ink, 40) && !near(after.pixel(x, y), ink, 80);
                if (lost > 0)
                    covered << QStringLiteral("%1.%2 loses %3 pixels of its letters")
                                   .arg(screen, c->objectName())
                                   .arg(lost);
            }
            if (s == &app::mainMenu()) s->hide();
            else s->unload();
            settle();
        }
        QVERIFY(panels > 20);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char('\n'))));
    }

    // A screen without a control box cannot be closed by the window system; the help page's own close
    // does what its "Sluiten" does. Either way one screen stays on screen.
    void closingByTheWindowKeepsAScreen_data() { screensTable(); }
    void closingByTheWindowKeepsAScreen()
    {
        QFETCH(QString, screen);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        s->close();
        settle();
        QCOMPARE(visible().size(), 1);
        if (screen != u"frmHelp") QCOMPARE(visibleScreen(), s);
    }

    // Coloured buttons show their own colour, not a washed-out gradient.
    void buttonFacesShowTheirColour_data() { screensTable(); }
    void buttonFacesShowTheirColour()
    {
        QFETCH(QString, screen);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        for (auto* b : s->findChildren<ui::Button*>()) {
            if (!b->faceColour() || !b->isVisibleTo(s)) continue;
            const QImage face = b->grab().toImage();
            // Beside the caption, halfway down.
            const QColor seen =
                face.pixelColor(6 * face.width() / face.deviceIndependentSize().width(), face.height() / 2);
            const QColor want = *b->faceColour();
            QVERIFY2(std::abs(seen.red() - want.red()) <= 4 && std::abs(seen.green() - want.green()) <= 4
                         && std::abs(seen.blue() - want.blue()) <= 4,
                     qPrintable(QStringLiteral("%1.%2 shows %3 instead of %4")
                                    .arg(screen, b->objectName(), seen.name(), want.name())));
        }
    }

    // A text box without a scroll bar must show its whole text.
    void textsWithoutScrollBarFit_data() { screensTable(); }
    void textsWithoutScrollBarFit()
    {
        QFETCH(QString, screen);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        for (auto* t : s->findChildren<ui::TextBox*>()) {
            if (t->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || t->text().isEmpty()) continue;
            QTextDocument* doc = t->document();
            qreal height = 2 * doc->documentMargin();
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                height += doc->documentLayout()->blockBoundingRect(b).height();
            const qreal lineHeight = QFontMetricsF(t->font()).lineSpacing();
            QVERIFY2(height <= t->viewport()->height() + 1,
                     qPrintable(QStringLiteral("%1.%2 needs %3 lines more")
                                    .arg(screen, t->objectName())
                                    .arg((height - t->viewport()->height()) / lineHeight, 0, 'f', 1)));
        }
    }

    void enterOnTheIntroductionGoesOn()
    {
        Harness h;
        app::startProgram();
        tick(*visibleScreen(), QStringLiteral("Timer1"));
        settle();
        QCOMPARE(visible(), QStringList{"frmInleiding"});
        QWidget* focus = visibleScreen()->focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Return);
        settle();
        QCOMPARE(visible(), QStringList{"frmStart"});
    }

    // Enter works on a screen as soon as it appears, and after a message box the keyboard is back.
    void keyboardIsReadyOnEveryScreen_data() { screensTable(); }
    void keyboardIsReadyOnEveryScreen()
    {
        QFETCH(QString, screen);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        const auto controls = visibleControls(*s);
        if (std::none_of(controls.begin(), controls.end(), [](QWidget* c) { return c->focusPolicy() & Qt::TabFocus; }))
            return; // the splash and the farewell take no keys
        QWidget* focus = s->focusWidget();
        QVERIFY2(focus && focus->isVisible() && focus->isEnabled(), qPrintable(screen));
        // A text to read is where the keyboard starts only where Enter there goes on (the introduction,
        // read as it opens).
        auto* text = qobject_cast<QPlainTextEdit*>(focus);
        if (text && text->isReadOnly() && screen != u"frmInleiding")
            QFAIL(qPrintable(screen + QStringLiteral(" starts on a text to read")));
    }
};

QTEST_MAIN(TestLook)
#include "test_look.moc"
