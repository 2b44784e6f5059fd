// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's windows as a whole, for the start and the end: brought forward when a second start
// asks, ended in order when a signal asks, and a moment to load what may wait until they are seen.

#include <functional>

namespace ui {

// Raises every window on show; a message box on screen stays on top of its page and takes the keys.
void bringToFront();

// Ends the program as its own "Stoppen" does, once no message box runs its own event loop inside a
// handler (it is closed first).
void endWhenIdle();

// Calls then once, as soon as a window has painted: what is read from disk after the child sees the
// program, not before. Should nothing paint (a platform without a screen to paint on), then comes two
// seconds into the event loop all the same.
void afterFirstPaint(std::function<void()> then);

} // namespace ui
