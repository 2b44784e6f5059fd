// SPDX-License-Identifier: GPL-3.0-or-later
#include "glossary/WordList.h"

#include "text/Cp1252.h"

#include <QFile>

namespace glossary {

WordList parse(QByteArrayView bytes)
{
    WordList list;
    qsizetype start = 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r') && end < bytes.size()) line.chop(1);
        start = next;
        ++lineNumber;

        const qsizetype bar = line.indexOf('|');
        if (bar < 0) {
            list.words << text::fromCp1252(line);
            list.meanings << QString();
            list.problems << QStringLiteral("word list line %1 has no \"|\"").arg(lineNumber);
            continue;
        }
        const QByteArrayView rest = line.sliced(bar + 1);
        const qsizetype bar2 = rest.indexOf('|');
        list.words << text::fromCp1252(line.first(bar));
        list.meanings << text::fromCp1252(bar2 < 0 ? rest : rest.first(bar2));
    }
    return list;
}

WordList load(const QString& localPath)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        WordList empty;
        empty.problems << QStringLiteral("word list not readable: %1").arg(localPath);
        return empty;
    }
    return parse(file.readAll());
}

} // namespace glossary
