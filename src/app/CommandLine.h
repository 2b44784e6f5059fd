// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line, in Dutch: help and version before anything else starts, then the
// options that choose the first screen, the scale and a window instead of the full screen.

#include <QString>

namespace app {

// Help and version answer before the window system is reached, so they also work without a display.
// Returns the exit code when the command line asked for one of them, -1 otherwise.
int answerAtOnce(int argc, char** argv);

struct Options {
    QString screen;   // the screen to open at once; empty for the program's own start
    int refused = -1; // the exit code when the command line cannot be followed (said on stderr), -1 otherwise
};

// Reads QApplication's arguments and applies the scale and window options; says on stderr what is wrong.
Options readOptions();

// Opens the screen the options name, or starts the program at its beginning. Returns -1, or the exit
// code when the screen named is unknown (said on stderr with the names there are).
int openFirstScreen(const Options& options);

} // namespace app
