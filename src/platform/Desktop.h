// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program needs of the desktop session it starts in, asked before Qt is started: a screen to
// show its windows on, and no helper daemons that would stay behind after it ends.

namespace platform {

// Whether the window system Qt will use can be reached: the X display answers, or the Wayland socket
// exists. Platforms that need no display (offscreen, a VNC server of its own) always can. argv is read
// for Qt's own -platform option.
bool graphicalScreenReachable(int argc, char** argv);

// Without a session bus, D-Bus would start one of its own for the accessibility bridge, and the sound
// client would start a sound server and leave its runtime files; both would outlive the program. This
// points them at nothing instead. With a session bus (a desktop, a screen reader) nothing changes.
void startNoSessionDaemons();

} // namespace platform
