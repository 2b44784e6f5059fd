// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBox.h"

#include "ui/Design.h"
#include "ui/Runtime.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>

namespace host {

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

    QMessageBox box;
    box.setWindowTitle(shownTitle);
    // The program's short name on the title bar says nothing to a child listening to a screen reader.
    if (title.isEmpty()) box.setAccessibleName(QStringLiteral("een bericht voor jou"));
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    box.setIcon(QMessageBox::NoIcon);
    box.setFont(font::arial(9.75));
    if (buttons == YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? AnswerYes : AnswerNo;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return AnswerOk;
}

} // namespace host
