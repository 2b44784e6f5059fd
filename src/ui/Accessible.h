// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader meets on a screen: each screen a window named by its own title line, the
// program's stores and decoration left out, and a few controls shown for what they are to a child.

#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// Installs the screen reader's view of screens, frames, the word-list combo and display-only fields;
// safe to call more than once.
void installAccessibility();

// Leaves a control out of what a screen reader meets: a register, a store, a drawing that is only
// decoration. It stays a child of its screen for the program.
void hideFromReaders(QWidget* control);
bool isHiddenFromReaders(const QWidget* control);

// The line a screen reader says when the screen opens; without one, its first heading under the
// program's own title line.
void setSpokenTitle(QWidget* screen, const QString& title);
QString spokenTitle(const QWidget* screen);

// A one-line field that only shows a text (the child's name on the farewell): read as text, not as a
// field to type in.
void showAsText(QLineEdit* field);

// Says a short text through the focused control's description, which screen readers speak when it
// changes on the control that has the focus.
void announceOn(QWidget* focused, const QString& text);

} // namespace ui
