// SPDX-License-Identifier: GPL-3.0-or-later
// Every Dutch text the program shows: present, about as long as designed, storable in Windows-1252,
// and spelled right (hunspell with the project's word list).

#include "catalogue/Catalogue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kTexts = QStringLiteral(MUSIVERO_SOURCE_DIR "/content/texts/");

QString read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString t = QString::fromUtf8(f.readAll());
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}

// Length as stored by the old program: CR LF line breaks.
int storedLength(const QString& text) { return int(text.size() + text.count(QLatin1Char('\n'))); }

bool fitsCp1252(const QString& text)
{
    static const QString extra = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    for (QChar c : text) {
        if (c == QLatin1Char('\n')) continue;
        if (c.unicode() >= 0x20 && c.unicode() <= 0xFF && !(c.unicode() >= 0x7F && c.unicode() < 0xA0)) continue;
        if (!extra.contains(c)) return false;
    }
    return true;
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lengths_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("maxLine"); // 0: paragraphs on one line allowed
        const QList<std::tuple<const char*, int, int>> designed = {
            {"frmInleiding/Text1", 970, 60},
            {"frmInfo/Text1", 5070, 75},
            {"frmInfo2/Text1", 3370, 0},
            {"frmGebruik/Text2", 5210, 0},
        };
        for (const auto& [file, target, maxLine] : designed)
            QTest::newRow(file) << QString::fromLatin1(file) << target << maxLine;
        // Paragraph lines: these percussion texts keep whole paragraphs on one line.
        const QStringList paragraphLines{"1", "2", "3", "4", "5", "6", "7", "15", "18"};
        for (const catalogue::Instrument& row : catalogue::all()) {
            const QString code = QString::fromUtf16(row.code);
            const QString file = QStringLiteral("frmMusivero8%1/txt%2").arg(QLatin1Char(row.family)).arg(code);
            const bool paragraphs = row.family == 'c' && paragraphLines.contains(code);
            QTest::newRow(qPrintable(file)) << file << row.textLength << (paragraphs ? 0 : 85);
        }
    }
    void lengths()
    {
        QFETCH(QString, file);
        QFETCH(int, target);
        QFETCH(int, maxLine);
        const QString text = read(kTexts + file + QStringLiteral(".txt"));
        QVERIFY2(!text.isEmpty(), qPrintable(file + QStringLiteral(" is missing")));
        const int length = storedLength(text);
        QVERIFY2(std::abs(length - target) <= target / 10,
                 qPrintable(QStringLiteral("%1 characters, designed %2").arg(length).arg(target)));
        QVERIFY(fitsCp1252(text));
        if (maxLine > 0) {
            for (const QString& line : text.split(QLatin1Char('\n')))
                QVERIFY2(line.size() <= maxLine, qPrintable(line));
        }
    }

    void noPlaceholders()
    {
        static const QRegularExpression placeholder(QStringLiteral("lorem|ipsum|\\bTODO\\b|\\bXXX\\b|placeholder|tekst volgt"),
                                                    QRegularExpression::CaseInsensitiveOption);
        QDirIterator it(kTexts, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString text = read(path);
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(path));
            QVERIFY2(!placeholder.match(text).hasMatch(), qPrintable(path));
            QVERIFY2(fitsCp1252(text), qPrintable(path));
            ++files;
        }
        QVERIFY(files > 0);
    }

    void spelling()
    {
        QStringList files;
        QDirIterator it(kTexts, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
        QProcess hunspell;
        hunspell.start(QStringLiteral("hunspell"),
                       QStringList{QStringLiteral("-d"), QStringLiteral("nl_NL"), QStringLiteral("-p"),
                                   QStringLiteral(MUSIVERO_SOURCE_DIR "/content/words.dic"), QStringLiteral("-l")}
                           + files);
        QVERIFY2(hunspell.waitForFinished(120000), "hunspell did not run (packages hunspell, hunspell-nl)");
        QCOMPARE(hunspell.exitCode(), 0);
        const QString unknown = QString::fromUtf8(hunspell.readAllStandardOutput()).trimmed();
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("unknown words:\n") + unknown));
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "test_texts.moc"
