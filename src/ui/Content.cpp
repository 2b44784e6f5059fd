// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Content.h"

#include "platform/Log.h"

#include <QFile>

namespace ui {

// A missing file is only logged: the caller gets a null QString, which isEmpty() cannot tell from
// an empty file.
QString contentText(const char* screen, const char* control)
{
    const QString path = QStringLiteral(":/texts/%1/%2.txt").arg(QLatin1String(screen), QLatin1String(control));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcScreens).noquote() << "text missing:" << path;
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    // Just one break goes: "a\n\n" becomes "a\n", so a blank last line in the file survives.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

// A file that cannot be opened gives a default-constructed Picture and a warning.
picture::Picture contentPicture(const char* screen, const char* control)
{
    const QString path = QStringLiteral(":/pictures/%1/%2.png").arg(QLatin1String(screen), QLatin1String(control));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPicture).noquote() << "picture missing:" << path;
        return {};
    }
    picture::Picture picture = picture::Picture::fromData(file.readAll());
    // fromData saw only the bytes, so the resource path has to be handed over here.
    picture.findSharperCopies(path);
    return picture;
}

} // namespace ui
