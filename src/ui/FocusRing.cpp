// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FocusRing.h"

#include "ui/Controls.h"
#include "ui/Screen.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

// Lies over the focused control, takes no clicks, and draws only its edge.
class FocusRingOverlay : public QWidget {
public:
    explicit FocusRingOverlay(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("musivero_focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    double scale = 1.0;
    static qreal blueWidth(double scale) { return std::max(4.0, std::round(3.0 * scale)); }
    static qreal whiteWidth(double scale) { return std::max(2.0, std::round(2.0 * scale)); }
    // How far the ring reaches in from its outer edge.
    static int width(double scale) { return int(std::ceil(blueWidth(scale) + whiteWidth(scale))); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal blue = blueWidth(scale);
        const qreal white = whiteWidth(scale);
        QPainter p(this);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x00, 0x33, 0xCC), blue, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(rect()).adjusted(blue / 2, blue / 2, -blue / 2, -blue / 2));
        p.setPen(QPen(Qt::white, white, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const qreal in = blue + white / 2;
        p.drawRect(QRectF(rect()).adjusted(in, in, -in, -in));
    }
};

namespace {

// The control a child sees as one: a combo box, not the edit field inside it.
QWidget* ringedControl(QWidget* focused)
{
    if (!focused) return nullptr;
    for (QWidget* p = focused->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<ComboBox*>(p)) return p;
    // The program's screens and message boxes get one. A picture draws its own as well, but a name
    // laid over it may hide that one's lower edge.
    if (!qobject_cast<Screen*>(focused->window()) && !qobject_cast<QMessageBox*>(focused->window())) return nullptr;
    return focused;
}

// A control that shows text up to its edges (a text panel, a list, a text field) is ringed outside,
// so the ring never covers a letter; a button or picture keeps its ring inside, clear of its caption.
bool ringedOutside(const QWidget* control)
{
    return qobject_cast<const QAbstractScrollArea*>(control) || qobject_cast<const ComboBox*>(control)
           || qobject_cast<const QLineEdit*>(control) || qobject_cast<const QLabel*>(control);
}

} // namespace

FocusRing::FocusRing()
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

FocusRing::~FocusRing() { delete overlay_.data(); }

void FocusRing::follow(QWidget* focused)
{
    if (target_) target_->removeEventFilter(this);
    target_ = ringedControl(focused);
    if (!target_) {
        if (overlay_) overlay_->hide();
        return;
    }
    target_->installEventFilter(this);
    QWidget* window = target_->window();
    if (!overlay_ || overlay_->parentWidget() != window) {
        delete overlay_.data();
        overlay_ = new FocusRingOverlay(window);
    }
    place();
}

void FocusRing::place()
{
    if (!overlay_) return;
    if (!target_ || !target_->isVisible()) {
        overlay_->hide();
        return;
    }
    QWidget* window = overlay_->parentWidget();
    const auto* screen = qobject_cast<Screen*>(window);
    overlay_->scale = screen ? screen->stage().factor : scaling::screenFactor();
    const int out = ringedOutside(target_) ? FocusRingOverlay::width(overlay_->scale) : 0;
    overlay_->setGeometry(QRect(target_->mapTo(window, QPoint(0, 0)), target_->size()).adjusted(-out, -out, out, out));
    overlay_->raise();
    overlay_->show();
    overlay_->update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: place(); break;
        default: break;
        }
    }
    return false;
}

} // namespace ui
