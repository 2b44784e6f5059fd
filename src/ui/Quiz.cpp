// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Quiz.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

ChoiceButton::ChoiceButton(QWidget* parent) : Button(parent) { setAutoDefault(false); }

void ChoiceButton::setChoice(const picture::Picture& picture, const QString& name)
{
    picture_ = picture;
    cache_ = QPixmap();
    // A new caption would replace the key that picks this choice with the caption's access key.
    const QKeySequence key = shortcut();
    setText(name);
    setShortcut(key);
    setAccessibleName(name);
    update();
}

void ChoiceButton::setMark(Mark mark)
{
    mark_ = mark;
    update();
}

void ChoiceButton::setNameColour(const QColor& colour)
{
    nameColour_ = colour;
    update();
}

void ChoiceButton::setLit(bool lit)
{
    if (lit_ == lit) return;
    lit_ = lit;
    update();
}

void ChoiceButton::resizeEvent(QResizeEvent* event)
{
    cache_ = QPixmap();
    Button::resizeEvent(event);
}

void ChoiceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    const QColor face = lit_ ? QColor(255, 240, 120) : faceColour().value_or(palette().color(QPalette::Button));
    const bool down = isDown();
    painter.fillRect(r, down ? face.darker(110) : face);
    const int edge = std::max(2, height() / 90);
    const int frame = std::max(4, height() / 45); // the answer's frame, thick enough to see from afar

    // The name under the picture, the picture as large as the rest allows, its shape kept.
    const QFontMetrics metrics(font());
    const int nameHeight = metrics.height() * 3 / 2;
    const QRect inner = r.adjusted(frame + edge, frame + edge, -frame - edge, -frame - edge);
    const QRect nameArea(inner.left(), inner.bottom() - nameHeight + 1, inner.width(), nameHeight);
    const QRect pictureArea(inner.left(), inner.top(), inner.width(), inner.height() - nameHeight);
    if (!picture_.isNull() && pictureArea.width() > 0 && pictureArea.height() > 0) {
        const QSize fitted =
            QSizeF(picture_.naturalSize()).scaled(QSizeF(pictureArea.size()), Qt::KeepAspectRatio).toSize();
        const qreal dpr = devicePixelRatioF();
        if (cache_.isNull() && !fitted.isEmpty()) {
            cache_ = QPixmap::fromImage(picture_.toImage((QSizeF(fitted) * dpr).toSize()));
            cache_.setDevicePixelRatio(dpr);
        }
        const QRect at(
            QPoint(pictureArea.center().x() - fitted.width() / 2, pictureArea.center().y() - fitted.height() / 2),
            fitted);
        painter.drawPixmap(at.topLeft(), cache_);
    }
    painter.setPen(nameColour_.value_or(palette().color(QPalette::ButtonText)));
    painter.drawText(picture_.isNull() ? inner : nameArea, Qt::AlignCenter | Qt::TextWordWrap, text());
    // The key that picks this choice, small in its corner, so the keyboard's way is in sight.
    if (!shortcut().isEmpty()) {
        QFont small = font();
        small.setPixelSize(std::max(8, font().pixelSize() * 3 / 4));
        painter.setFont(small);
        painter.setPen(face.darker(250));
        painter.drawText(inner.adjusted(edge, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         shortcut().toString(QKeySequence::NativeText));
        painter.setFont(font());
    }

    // Raised edges; sunken while pressed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor light = face.lighter(150);
    const QColor dark = face.darker(200);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), edge), down ? dark : light);
    painter.fillRect(QRect(r.left(), r.top(), edge, r.height()), down ? dark : light);
    painter.fillRect(QRect(r.left(), r.bottom() - edge + 1, r.width(), edge), down ? light : dark);
    painter.fillRect(QRect(r.right() - edge + 1, r.top(), edge, r.height()), down ? light : dark);
    painter.setPen(Qt::black);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (mark_ != Mark::None) {
        const QColor colour = mark_ == Mark::Right ? QColor(0, 170, 0) : QColor(220, 0, 0);
        painter.setPen(QPen(colour, frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(
            QRectF(r).adjusted(edge + frame / 2.0, edge + frame / 2.0, -edge - frame / 2.0, -edge - frame / 2.0));
        paintMark(painter, frame);
    }
    // No focus mark of its own: the program's focus ring marks the choice with the focus.
}

// A tick or a cross in a disc in the top right corner, a third of the card wide: white on the mark's
// colour with a dark rim, so that it reads in grey and from across the room.
void ChoiceButton::paintMark(QPainter& painter, int frame)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal size = std::min(width(), height()) * 0.36;
    const QRectF disc(width() - frame * 2 - size, frame * 2, size, size);
    const bool right = mark_ == Mark::Right;
    painter.setPen(QPen(QColor(40, 40, 40), std::max<qreal>(1.5, size / 24)));
    painter.setBrush(right ? QColor(0, 150, 0) : QColor(200, 0, 0));
    painter.drawEllipse(disc);
    QPen stroke(Qt::white, size / 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    const auto at = [&](qreal x, qreal y) { return QPointF(disc.left() + x * size, disc.top() + y * size); };
    if (right) {
        const QPointF tick[] = {at(0.25, 0.52), at(0.43, 0.70), at(0.76, 0.32)};
        painter.drawPolyline(tick, 3);
    } else {
        painter.drawLine(at(0.30, 0.30), at(0.70, 0.70));
        painter.drawLine(at(0.70, 0.30), at(0.30, 0.70));
    }
}

void ChoiceButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: moveFocus(true); break;
    case Qt::Key_Left:
    case Qt::Key_Up: moveFocus(false); break;
    default: Button::keyPressEvent(event); break;
    }
}

void ChoiceButton::moveFocus(bool forward)
{
    std::vector<ChoiceButton*> row;
    for (QObject* o : parentWidget()->children()) {
        auto* c = qobject_cast<ChoiceButton*>(o);
        if (c && c->isVisible() && c->isEnabled()) row.push_back(c);
    }
    if (row.size() < 2) return;
    std::sort(row.begin(), row.end(), [](const ChoiceButton* a, const ChoiceButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    const auto here = std::find(row.begin(), row.end(), this);
    if (here == row.end()) return;
    const auto at = size_t(here - row.begin());
    const size_t n = row.size();
    row[forward ? (at + 1) % n : (at + n - 1) % n]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void announce(Label* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace ui
