// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both benchmarks time a hand-off by: a click, then the moment the next screen has painted.

#include "ui/Controls.h"
#include "ui/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

namespace bench {

// True once a top-level screen with the watched name has painted.
class PaintWatch : public QObject {
public:
    QString name;
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()
            && o->objectName() == name)
            painted = true;
        return false;
    }
};

// Milliseconds on t when the watched screen has painted (gives up after 5 s).
inline double untilPainted(PaintWatch& watch, const QElapsedTimer& t)
{
    while (!watch.painted && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(t.nsecsElapsed()) / 1e6;
}

// The program screen on view, or nullptr.
inline ui::Screen* shownScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<ui::Screen*>(w); s && s->isVisible()) return s;
    return nullptr;
}

// Clicks `control` on the screen on view and returns the milliseconds until `target` has painted,
// or -1 when that screen has no such control.
inline double clickUntilPainted(PaintWatch& watch, const char* control, const char* target)
{
    ui::Screen* s = shownScreen();
    QWidget* w = s ? s->control(ui::ControlName(control)) : nullptr;
    if (!w) return -1;
    watch.name = QString::fromLatin1(target);
    watch.painted = false;
    QElapsedTimer t;
    t.start();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
    else if (auto* img = qobject_cast<ui::ImageBox*>(w)) img->click();
    return untilPainted(watch, t);
}

} // namespace bench
