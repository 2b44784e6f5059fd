// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBox.h"

#include "ui/Design.h"
#include "ui/Runtime.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QShowEvent>

namespace ui {
namespace {

// The screens' own buttons are this large (in twips); the box's buttons match them.
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 615;

// A message box drawn as large as the screens around it and centred on the screen that asked. It
// draws its own edge, so it stands out from the screen beneath even where no window manager frames it.
class ScaledMessageBox : public QMessageBox {
public:
    ScaledMessageBox(QWidget* asking, double factor) : factor_(factor), asking_(asking)
    {
        // A window of its own, but not one that takes a window manager's close button.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setIcon(QMessageBox::NoIcon);
        setTextFormat(Qt::PlainText);
        QFont f = font::arial(9.75);
        f.setPixelSize(std::max(1, qRound(f.pixelSize() * factor)));
        setFont(f);
        const int m = qRound(12 * factor);
        if (layout()) {
            layout()->setContentsMargins(m, m, m, m);
            layout()->setSpacing(qRound(8 * factor));
        }
    }

    QPushButton* add(const QString& caption, ButtonRole role)
    {
        QPushButton* b = addButton(caption, role);
        const Stage stage{factor_, {}};
        b->setMinimumSize(stage.px(kButtonWidth), stage.px(kButtonHeight));
        QFont f = font();
        f.setBold(true);
        b->setFont(f);
        return b;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // Qt sizes a message box by the screen's pixels; this one keeps its shape at every scale: the
        // prompt on one line up to a width, then wrapped.
        if (auto* l = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            // The question in the screens' own face and size, so it reads like the rest of the program.
            QFont question = font::arial(18, Bold);
            question.setPixelSize(std::max(1, qRound(question.pixelSize() * factor_)));
            l->setFont(question);
            const int line = QFontMetrics(question).horizontalAdvance(l->text()) + 2;
            l->setFixedWidth(std::max(qRound(240 * factor_), std::min(line, qRound(560 * factor_))));
        }
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->activate();
        const int width = layout()->totalSizeHint().width();
        const int height =
            layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
        setFixedSize(width, height);
        const QRect over = asking_ && asking_->isVisible() ? asking_->geometry() : scaling::screenArea();
        move(over.center() - rect().center());
    }

    void paintEvent(QPaintEvent* event) override
    {
        QMessageBox::paintEvent(event);
        QPainter p(this);
        const qreal edge = std::max(2.0, 2.0 * factor_);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), edge));
        p.drawRect(QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2));
    }

private:
    double factor_;
    QPointer<QWidget> asking_;
};

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int buttons, const QString& title, QWidget* asking)
{
    const auto* screen = qobject_cast<const Screen*>(asking);
    const double factor = screen && screen->isLoaded() ? screen->stage().factor : scaling::screenFactor();
    auto box = std::make_unique<ScaledMessageBox>(asking, factor);
    box->setWindowTitle(title.isEmpty() ? kApplicationTitle : title);
    box->setText(prompt);
    if (buttons == YesNo) {
        QPushButton* yes = box->add(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* no = box->add(QStringLiteral("&Nee"), QMessageBox::NoRole);
        box->setDefaultButton(yes);
        box->setEscapeButton(no);
    } else {
        QPushButton* ok = box->add(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    return box;
}

int msgBox(const QString& prompt, int buttons, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? kApplicationTitle : title;
    if (Runtime::exists() && Runtime::get().messageBoxResponder())
        return Runtime::get().messageBoxResponder()(prompt, buttons, shownTitle);

    // Without a window manager nobody hands the keyboard back once the box closes; the screen that
    // asked takes it back itself.
    const QPointer<QWidget> asking = QApplication::activeWindow();
    const auto giveBackFocus = qScopeGuard([&asking] {
        if (!asking || !asking->isVisible()) return;
        asking->activateWindow();
        if (auto* screen = qobject_cast<Screen*>(asking.data())) screen->focusFirstControl();
    });

    const std::unique_ptr<QMessageBox> box = makeMessageBox(prompt, buttons, shownTitle, asking);
    // The program's short name on the title bar says nothing to a child listening to a screen reader.
    if (title.isEmpty()) box->setAccessibleName(QStringLiteral("een bericht voor jou"));
    box->exec();
    if (buttons == YesNo) return box->clickedButton() == box->defaultButton() ? AnswerYes : AnswerNo;
    return AnswerOk;
}

} // namespace ui
