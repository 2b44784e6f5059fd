// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Folders.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The installed data folder as seen from the installed binary ("../share/musivero"), so the program
// finds its media under whatever prefix it was installed.
#ifndef MUSIVERO_DATA_FROM_BIN
#define MUSIVERO_DATA_FROM_BIN "../share/musivero"
#endif

namespace platform {
namespace {

bool hasFolder(const QString& base, QLatin1StringView name) { return QFileInfo(base + u'/' + name).isDir(); }

// A folder laid out as the program's own: any of its sound or word-list folders is there. Only the
// folders count, so a folder that holds them with a file missing keeps its own (silent) behaviour.
bool holdsSounds(const QString& folder)
{
    return hasFolder(folder, QLatin1StringView("Geluid")) || hasFolder(folder, QLatin1StringView("Geluid2"))
           || hasFolder(folder, QLatin1StringView("Data"));
}

QString programFolderOverride;

} // namespace

void setProgramFolderOverride(const QString& folder) { programFolderOverride = folder; }

QString programFolder()
{
    if (!programFolderOverride.isEmpty()) return programFolderOverride;
    return programFolderFor(QCoreApplication::applicationDirPath());
}

QString programFolderFor(const QString& beside)
{
    if (hasFolder(beside, QLatin1StringView("Beeld2"))) return beside;
    // Installed, the binary sits in a folder for executables only and its media in the data folder.
    const QString installed = QDir::cleanPath(beside + QStringLiteral("/" MUSIVERO_DATA_FROM_BIN));
    if (hasFolder(installed, QLatin1StringView("Beeld2"))) return installed;
    return beside;
}

QString currentFolder()
{
    const QString here = QDir::currentPath();
    if (holdsSounds(here)) return here;
    const QString own = programFolder();
    if (QDir(own) == QDir(here) || !holdsSounds(own)) return here;
    // Said once per working folder, so a long session does not repeat it at every sound.
    static QString reported;
    if (reported != here) {
        reported = here;
        qCInfo(lcFolders).noquote() << "no sounds or word list in" << here << "- reading them from" << own;
    }
    return own;
}

QString mediaFileIn(const QString& workingFolder, const QString& programFolder, QStringView pieces)
{
    const QString here = workingFolder + pieces.toString();
    // Anything of that name counts, a broken file too: the log then names the file that is wrong
    // rather than the program quietly reading another.
    const QFileInfo there(toLocalPath(here));
    if (there.exists() || there.isSymLink() || QDir(workingFolder) == QDir(programFolder)) return here;
    return programFolder + pieces.toString();
}

QString mediaFile(QStringView pieces)
{
    const QString here = QDir::currentPath();
    const QString own = programFolder();
    const QString chosen = mediaFileIn(here, own, pieces);
    if (chosen != here + pieces.toString()) {
        // Said once per working folder, so a long session does not repeat it at every sound.
        static QString reported;
        if (reported != here) {
            reported = here;
            qCInfo(lcFolders).noquote() << "no" << toLocalPath(pieces.toString()).mid(1) << "in" << here
                                        << "- reading sounds and the word list from" << own;
        }
    }
    return chosen;
}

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

} // namespace platform
