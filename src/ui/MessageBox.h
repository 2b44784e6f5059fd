// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMessageBox>
#include <QString>
#include <memory>

namespace ui {

// The button sets a message box offers, and the answers it gives (the codes the screens compare).
enum MsgButtons { OkOnly = 0, YesNo = 4 };
enum MsgAnswer { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

// A modal message box with Dutch buttons and no icon; without a title it shows the application title.
int msgBox(const QString& prompt, int buttons = OkOnly, const QString& title = {});

// The box msgBox shows, not yet shown: as large as the screens of the window that asks (nullptr: the
// program's screen) and centred on it.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int buttons, const QString& title, QWidget* asking);

inline const QString kApplicationTitle = QStringLiteral("Musivero2");

} // namespace ui
