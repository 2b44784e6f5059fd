// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Folders as the program names them: a base folder followed by pieces that begin with a backslash,
// joined by plain concatenation. The backslashes become '/' only here, at the edge of the file system.

#include <QString>

namespace platform {

// The folder that holds the program's media, without a trailing separator: the binary's own folder
// when the pictures lie next to it (a build folder), otherwise the installed data folder.
QString programFolder();
// The same choice for a binary in binaryFolder (programFolder() asks it for the running binary).
QString programFolderFor(const QString& binaryFolder);
// Makes programFolder() answer this folder instead; empty returns to the search above. The runtime
// sets it for tests and benchmarks that run from the build folder.
void setProgramFolderOverride(const QString& folder);
// The folder sounds, tunes and the word list are read from: the working folder, or, when that holds
// none of them (a start from the menu, where it is the home folder), the program folder.
// mediaFile() decides file by file and is the one to use for a file's path.
QString currentFolder();
// The full path of a sound, tune or word list, given as backslash pieces ("\\Geluid\\duits.mid"): in
// the working folder when the file is there (a classroom copy run from its own folder), otherwise in
// the program folder. A folder of the same name that holds other files (a teacher's own "Data" in the
// home folder) does not silence the program.
QString mediaFile(QStringView pieces);
// The same choice between two given folders.
QString mediaFileIn(const QString& workingFolder, const QString& programFolder, QStringView pieces);
// The name of the file as stored in its folder (letter case included), or "" when there is none.
// A name that differs only in letter case is found, and reported as it is stored, when it is among the
// folder's first maxEntries names (beyond them: "" and one log line).
inline constexpr int kDirLookupEntries = 20000;
QString dirLookup(const QString& path, int maxEntries = kDirLookupEntries);
// Turns a path built with backslash pieces into one the file system understands.
QString toLocalPath(const QString& path);

} // namespace platform
