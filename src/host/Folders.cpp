// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/Folders.h"

#include "host/Runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace host {

QString programFolder()
{
    if (Runtime::exists() && !Runtime::get().programFolderOverride().isEmpty())
        return Runtime::get().programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

QString currentFolder() { return QDir::currentPath(); }

QString toLocalPath(const QString& path)
{
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return local;
}

QString dirLookup(const QString& path)
{
    const QFileInfo info(toLocalPath(path));
    const QString wanted = info.fileName();
    if (wanted.isEmpty()) return {};
    // Scan the folder rather than trusting the file system's own case rules, so the answer is the
    // stored name on every kind of file system.
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    QString sameButCase;
    for (const QString& name : names) {
        if (name == wanted) return name;
        if (sameButCase.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0) sameButCase = name;
    }
    return sameButCase;
}

} // namespace host
