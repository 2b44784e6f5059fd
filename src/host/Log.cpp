// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/Log.h"

#include <cstdio>

Q_LOGGING_CATEGORY(lcAudio, "musivero.audio", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPicture, "musivero.picture", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGlossary, "musivero.glossary", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreens, "musivero.screens", QtInfoMsg)

namespace host {

void warn(const QString& line)
{
    const QByteArray bytes = QStringLiteral("musivero: %1\n").arg(line).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace host
