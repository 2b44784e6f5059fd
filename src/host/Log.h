// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAudio)
Q_DECLARE_LOGGING_CATEGORY(lcPicture)
Q_DECLARE_LOGGING_CATEGORY(lcGlossary)
Q_DECLARE_LOGGING_CATEGORY(lcScreens)

namespace host {
// One line on stderr for a problem the child cannot act on (a missing picture or sound).
void warn(const QString& line);
} // namespace host
