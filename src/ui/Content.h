// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts and pictures that are part of the screens themselves, compiled into the program.

#include "picture/Picture.h"

#include <QString>

namespace ui {

// The text kept for a control of a screen (content/texts/<screen>/<control>.txt), without the final
// line break of the file.
QString contentText(const char* screen, const char* control);
// The picture kept for a control of a screen (content/pictures/<screen>/<control>.png).
picture::Picture contentPicture(const char* screen, const char* control);

} // namespace ui
