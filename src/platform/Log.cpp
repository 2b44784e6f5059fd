// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Log.h"

// Defines the logging categories; each starts at info level, so debug messages stay silent unless
// logging rules enable them.
Q_LOGGING_CATEGORY(lcAudio, "musivero.audio", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPicture, "musivero.picture", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGlossary, "musivero.glossary", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreens, "musivero.screens", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFolders, "musivero.folders", QtInfoMsg)
