// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every screen class by its designed name, for the QA option --scherm and for the tests.

#include <QString>
#include <QStringList>
#include <functional>

namespace ui {
class Screen;
}

namespace app {

// A new instance of the named screen class, or nullptr for an unknown name.
ui::Screen* newScreen(const QString& name);
QStringList screenNames();
// What a screen reader says when the named screen opens (empty for an unknown name).
QString screenTitle(const QString& name);
// Hands the screens' titles to the screen reader's view; the program start and newScreen do it.
void installTitles();

// Starts the program as a child does: the splash screen first.
void startProgram();
// Opens one screen directly, with the main menu loaded hidden behind it (its registers and players).
bool openScreen(const QString& name);

} // namespace app
