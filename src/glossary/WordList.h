// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The word list file: Windows-1252 text, one entry a line, word and meaning cut at "|".

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace glossary {

struct WordList {
    QStringList words;    // in file order, duplicates kept, nothing trimmed
    QStringList meanings; // index-aligned with words
    QStringList problems; // one line per kind of fault, for the log: a missing file, lines without "|" …
};

// What one entry may hold. A hand-edited or damaged file can carry a "word" or "meaning" of megabytes;
// laying that out would freeze the screen for minutes, while the longest real meaning is a few hundred
// characters. Longer text is cut (one problem line for the whole file says so).
inline constexpr qsizetype kMaxWordLength = 200;
inline constexpr qsizetype kMaxMeaningLength = 2000;
// A list longer than this is not a word list a child can scroll; later lines are left out.
inline constexpr qsizetype kMaxEntries = 10000;
inline constexpr qsizetype kMaxFileBytes = 2 * 1024 * 1024;

// Lines end in CR LF (a lone LF is taken as a line end too); a final line break adds no entry. The text
// before the first "|" is the word, the text up to the second "|" (or the line's end) the meaning.
// A line without "|" becomes a word with an empty meaning, so later words keep their own meanings.
// The bytes are Windows-1252, unless they begin with the UTF-8 byte-order mark that today's editors
// write: then they are UTF-8 and the mark itself is not part of the first word.
WordList parse(QByteArrayView bytes);
// Reads the file at a local path (at most kMaxFileBytes of it). Whatever is wrong with it (missing,
// unreadable, empty, damaged lines) comes back as one problem that names the file.
WordList load(const QString& localPath);

} // namespace glossary
