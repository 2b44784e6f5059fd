// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader meets on a screen: each screen a window named by its own title line, the
// program's stores and decoration left out, and a few controls shown for what they are to a child.

#include <QString>
#include <functional>
#include <optional>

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

// The line a screen reader says when the screen opens: one set on the screen itself (a page that names
// its instrument), else the title the program lists for the screen's name, else its first heading
// under the program's own title line.
void setSpokenTitle(QWidget* screen, const QString& title);
void setTitles(std::function<QString(const QString& screenName)> lookup);
QString spokenTitle(const QWidget* screen);

// A text the keyboard reaches (Tab stops on it), so a screen reader reads it as it would a text panel.
void readableByKeyboard(QWidget* text);

// What a screen reader reads after the title when the screen opens (its description); without one,
// the program's caption.
void setSpokenText(QWidget* screen, const QString& text);

// A one-line field that only shows a text (the child's name on the farewell): read as text, not as a
// field to type in.
void showAsText(QLineEdit* field);

// A control whose name says a state that changes (a toggle): the name is asked again whenever the
// control shows, takes the keyboard or is pressed, and a reader hears the new one.
void nameFollows(QWidget* control, std::function<QString()> name);

// Whether a screen reader is listening; a test may say so where no bridge to one exists.
bool readerListening();
void assumeReaderListening(std::optional<bool> listening);

// How much longer (ms) a screen reader that began saying text elapsedMs ago still needs, at a
// reader's usual pace and at most 4 s; 0 when no screen reader is listening.
int readerTimeLeft(const QString& text, int elapsedMs);

// Says a short text through the focused control's description, which screen readers speak when it
// changes on the control that has the focus.
void announceOn(QWidget* focused, const QString& text);

} // namespace ui
