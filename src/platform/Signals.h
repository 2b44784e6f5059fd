// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher's kill or Ctrl+C ends the program the way its own "Stoppen" does: players stopped, sound
// device closed, screens gone. A signal handler may only write a byte to a pipe; the event loop reads
// it and does the rest. Should the loop not take the signal within a second (something long holds it
// up), the signal takes its default action instead; a second signal always does.

#include <functional>

namespace platform {

// Catches SIGTERM, SIGINT and SIGHUP (the end) and SIGUSR1 (come to the front). Called first thing, so
// a signal during start-up waits in the pipe for the event loop. False when the signals stay as they were.
bool catchSignals();

// Once the application object exists: the event loop calls end (once) or comeForward as the signals
// arrive. Does nothing when catchSignals() failed.
void answerSignals(std::function<void()> end, std::function<void()> comeForward);

} // namespace platform
