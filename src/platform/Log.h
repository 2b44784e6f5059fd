// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message of the program goes through one of these categories, so QT_LOGGING_RULES can select
// or silence it (e.g. "musivero.audio.info=false") and the journal records it with its category.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAudio)
Q_DECLARE_LOGGING_CATEGORY(lcPicture)
Q_DECLARE_LOGGING_CATEGORY(lcGlossary)
Q_DECLARE_LOGGING_CATEGORY(lcScreens)
Q_DECLARE_LOGGING_CATEGORY(lcFolders)
