// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace host {

// The button sets a message box offers, and the answers it gives (the codes the screens compare).
enum MsgButtons { OkOnly = 0, YesNo = 4 };
enum MsgAnswer { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

// A modal message box with Dutch buttons and no icon; without a title it shows the application title.
int msgBox(const QString& prompt, int buttons = OkOnly, const QString& title = {});

inline const QString kApplicationTitle = QStringLiteral("Musivero2");

} // namespace host
