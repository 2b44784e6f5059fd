// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Program.h"

#include "ui/Runtime.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace ui {
namespace {

// Handles the windows as a group and delays work until one has painted. The one-shot helper
// filters the events of the whole application, hands its callback to a timer and then deletes
// itself. Ending the program polls from the event loop until no modal window is left.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> then) : QObject(QCoreApplication::instance()), then_(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(2000, this, [this] { fire(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The window's own paint comes first; the zero timer runs once it is on the screen.
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            QTimer::singleShot(0, this, [this] { fire(); });
        return false;
    }

private:
    void fire()
    {
        if (!then_) return;
        QCoreApplication::instance()->removeEventFilter(this);
        // Emptied before the call: several paints and the two-second timer can each queue a
        // fire(), also while the callback runs, and the later ones must find nothing.
        std::exchange(then_, nullptr)();
        deleteLater();
    }
    std::function<void()> then_;
};

} // namespace

void bringToFront()
{
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        w->raise();
        top = w;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) top = modal;
    if (top) {
        top->raise();
        top->activateWindow();
    }
}

void endWhenIdle()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        // The closed box's exec() returns only after this function does, so the check is repeated
        // from the event loop.
        QTimer::singleShot(10, endWhenIdle);
        return;
    }
    end();
}

void afterFirstPaint(std::function<void()> then) { new AfterFirstPaint(std::move(then)); }

} // namespace ui
