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
    QStringList problems; // one line each for the log: a missing file, lines without "|"
};

// Lines end in CR LF (a lone LF is taken as a line end too); a final line break adds no entry. The text
// before the first "|" is the word, the text up to the second "|" (or the line's end) the meaning.
// A line without "|" becomes a word with an empty meaning, so later words keep their own meanings.
WordList parse(QByteArrayView bytes);
// Reads the file at a local path; a missing or unreadable file gives an empty list and one problem.
WordList load(const QString& localPath);

} // namespace glossary
