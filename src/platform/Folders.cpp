// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Folders.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <sys/stat.h>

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

QString dirLookup(const QString& path, int maxEntries)
{
    const QString local = toLocalPath(path);
    const qsizetype slash = local.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : local.left(slash);
    const QString wanted = local.mid(slash + 1);
    if (wanted.isEmpty() || wanted == u"." || wanted == u"..") return {};
    // The exact name first: one look, however many files the folder holds.
    struct stat info = {};
    if (::lstat(QFile::encodeName(local).constData(), &info) == 0 && !S_ISDIR(info.st_mode)) return wanted;
    // Then the same name in another letter case, read entry by entry and only so far: a folder flooded
    // with stray files is never listed whole or kept in memory.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return {};
    QString found;
    int seen = 0;
    for (const dirent* entry; (entry = ::readdir(dir)) != nullptr;) {
        if (++seen > maxEntries) {
            qCWarning(lcFolders).noquote() << "no" << wanted << "among the first" << maxEntries << "names in" << folder
                                           << "- the folder holds too many files to look further";
            break;
        }
        const QString name = QFile::decodeName(entry->d_name);
        if (name.compare(wanted, Qt::CaseInsensitive) != 0) continue;
        struct stat candidate = {};
        const QString full = folder + u'/' + name;
        if (::lstat(QFile::encodeName(full).constData(), &candidate) == 0 && !S_ISDIR(candidate.st_mode)) {
            found = name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace platform
