// SPDX-License-Identifier: GPL-3.0-or-later
#include "glossary/WordList.h"

#include "platform/Files.h"
#include "text/Cp1252.h"

#include <algorithm>

namespace glossary {
namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

} // namespace

WordList parse(QByteArrayView bytes)
{
    WordList list;
    const bool utf8 = bytes.startsWith(QByteArrayView(kUtf8Bom, 3));
    if (utf8) bytes = bytes.sliced(3);
    qsizetype cut = 0, withoutBar = 0;
    int firstCutLine = 0, firstWithoutBar = 0;
    int lineNumber = 0;
    // Only the kept part of a field is decoded, so a huge field costs no more than a short one.
    const auto decode = [&](QByteArrayView field, qsizetype limit) {
        const qsizetype byteLimit = utf8 ? 4 * limit : limit; // a character takes up to four UTF-8 bytes
        const QByteArrayView kept = field.first(std::min(field.size(), byteLimit));
        QString text = utf8 ? QString::fromUtf8(kept) : text::fromCp1252(kept);
        if (text.size() > limit || field.size() > byteLimit) {
            text.truncate(limit);
            if (cut++ == 0) firstCutLine = lineNumber;
        }
        return text;
    };

    qsizetype start = 0;
    while (start < bytes.size()) {
        if (list.words.size() == kMaxEntries) {
            list.problems << QStringLiteral("more than %1 entries, the rest left out").arg(kMaxEntries);
            break;
        }
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r') && end < bytes.size()) line.chop(1);
        start = next;
        ++lineNumber;

        const qsizetype bar = line.indexOf('|');
        if (bar < 0) {
            list.words << decode(line, kMaxWordLength);
            list.meanings << QString();
            if (withoutBar++ == 0) firstWithoutBar = lineNumber;
            continue;
        }
        const QByteArrayView rest = line.sliced(bar + 1);
        const qsizetype bar2 = rest.indexOf('|');
        list.words << decode(line.first(bar), kMaxWordLength);
        list.meanings << decode(bar2 < 0 ? rest : rest.first(bar2), kMaxMeaningLength);
    }
    // One line per kind of damage, so a garbage file gives a line to read rather than thousands.
    if (withoutBar > 0)
        list.problems
            << QStringLiteral("%1 lines without \"|\" (the first is line %2)").arg(withoutBar).arg(firstWithoutBar);
    if (cut > 0)
        list.problems << QStringLiteral("%1 overlong words or meanings cut short (the first on line %2)")
                             .arg(cut)
                             .arg(firstCutLine);
    return list;
}

WordList load(const QString& localPath)
{
    const platform::FileBytes file = platform::readRegularFile(localPath, kMaxFileBytes);
    if (!file.ok() && file.status != platform::FileBytes::TooLarge) {
        WordList empty;
        empty.problems << QStringLiteral("word list not readable (%1): %2").arg(file.problem(), localPath);
        return empty;
    }
    const QByteArray& bytes = file.bytes;
    WordList list = parse(bytes);
    if (file.status == platform::FileBytes::TooLarge)
        list.problems << QStringLiteral("only the first %1 bytes read").arg(kMaxFileBytes);
    if (bytes.isEmpty()) list.problems << QStringLiteral("empty");
    // All that is wrong with the file, in one line that names it.
    if (!list.problems.isEmpty())
        list.problems =
            QStringList{QStringLiteral("word list %1: %2").arg(localPath, list.problems.join(QStringLiteral("; ")))};
    return list;
}

} // namespace glossary
