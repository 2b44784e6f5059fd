// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Walk.h"

#include "app/App.h"
#include "app/ScreenTable.h"
#include "screens/frame/frmInleiding.h"
#include "screens/frame/frmIntro.h"
#include "screens/frame/frmStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace walk {

// The entry goes into the log both players share, so calls to the two keep their relative order;
// inner keeps its own list without the player's name.
void SpyPlayer::setFileName(const QString& path)
{
    *log_ << name_ + QStringLiteral(":FileName=") + path;
    inner.setFileName(path);
}

// Logged even when no file is set, though inner then stays out of Playing.
void SpyPlayer::play()
{
    *log_ << name_ + QStringLiteral(":Play");
    inner.play();
}

void SpyPlayer::stop()
{
    *log_ << name_ + QStringLiteral(":Stop");
    inner.stop();
}

Harness::Harness()
{
    // The build folder holds the program's media, as the program folder and the current folder.
    runtime.setProgramFolder(QStringLiteral(MUSIVERO_BUILD_DIR));
    QDir::setCurrent(QStringLiteral(MUSIVERO_BUILD_DIR));
    // Shared by the factory's calls, so numbers follow creation: the first player made is
    // MediaPlayer1, and one made after two others would be MediaPlayer3.
    auto count = std::make_shared<int>(0);
    runtime.setPlayerFactory(
        [log = log, count] { return std::make_unique<SpyPlayer>(log, QStringLiteral("MediaPlayer%1").arg(++*count)); });
    runtime.setMessageBoxResponder([this](const QString& prompt, int buttons, const QString& title) {
        prompts << title + QLatin1Char('|') + prompt + QLatin1Char('|') + QString::number(buttons);
        // With no answer queued, exactly 4 gives 7 and any other value gives 1, including 4
        // combined with another flag.
        if (answers.empty()) return buttons == 4 ? 7 : 1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
    runtime.setQuitHandler([this] { ended = true; });
    // The walks click at machine speed; the test of the pause after a hand-off turns it back on.
    runtime.setInputSettle(0);
}

Harness::~Harness() = default;

// The unchecked cast holds because this harness's factory makes only SpyPlayers.
SpyPlayer& Harness::player1() { return static_cast<SpyPlayer&>(app::MediaPlayer1()); }
SpyPlayer& Harness::player2() { return static_cast<SpyPlayer&>(app::MediaPlayer2()); }

void Harness::startToMainMenu()
{
    app::startProgram();
    tick(ui::Default<frmIntro>(), QStringLiteral("Timer1"));
    settle();
    ui::Screen* intro = visibleScreen();
    // A failed QVERIFY returns from this function only; the calling test runs on unless it checks
    // for the failure itself.
    QVERIFY(intro && intro->objectName() == QLatin1String("frmInleiding"));
    click(*intro, QStringLiteral("cmdEinde"));
    settle();
}

// The colon belongs to the match, so "MediaPlayer1" does not pick up "MediaPlayer12:Play";
// "MediaPlayer1:Play" yields "Play".
QStringList callsOf(const QStringList& log, const QString& player)
{
    QStringList out;
    for (const QString& entry : log)
        if (entry.startsWith(player + QLatin1Char(':'))) out << entry.mid(player.size() + 1);
    return out;
}

QStringList visible()
{
    QStringList names;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets) {
        if (auto* s = qobject_cast<ui::Screen*>(w); s && s->isVisible()) names << s->objectName();
    }
    // Qt promises no order for top-level widgets, so sorting makes the result comparable.
    names.sort();
    return names;
}

ui::Screen* visibleScreen()
{
    ui::Screen* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<ui::Screen*>(w); s && s->isVisible()) {
            // Two visible screens give null, just as none does.
            if (found) return nullptr;
            found = s;
        }
    }
    return found;
}

void click(ui::Screen& screen, const QString& control)
{
    QWidget* w = screen.control(ui::ControlName(control));
    QVERIFY2(w, qPrintable(control));
    QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(control + QStringLiteral(" is not clickable")));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void tick(ui::Screen& screen, const QString& timer)
{
    QTimer* t = screen.timer(ui::ControlName(timer));
    QVERIFY(t);
    // A timer that waits for the screen's first paint: let it paint.
    if (!t->isActive() && screen.isVisible()) QTRY_VERIFY(t->isActive());
    QVERIFY(t->isActive());
    // The direct call runs the connected handlers before tick() returns, and leaves the timer
    // itself running.
    QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// Deferred deletions wait for an event loop the test may not return to, so they are delivered
// here; pointers to objects deleted this way dangle afterwards.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace walk
