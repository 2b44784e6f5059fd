// SPDX-License-Identifier: GPL-3.0-or-later
// Every Dutch text the program shows: present, about as long as designed, storable in Windows-1252,
// and spelled right (hunspell with the project's word list). The shipped word list matches its source
// and every word in it can be found by typing it as the texts write it.

#include "catalogue/Catalogue.h"
#include "glossary/WordList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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

// Length as the texts are stored on disk: CR LF line breaks.
int storedLength(const QString& text) { return int(text.size() + text.count(QLatin1Char('\n'))); }

// A line holding one word that ends a sentence: the rest of the sentence broke too early ("tikt.").
QString strandedWord(const QString& text)
{
    static const QRegularExpression stub(QStringLiteral("^\\s*\\S+[.!?]\"?$"));
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (stub.match(line).hasMatch()) return line;
    return {};
}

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
        // Line limits keep stored lines inside their panel: 62 characters for the wide explanation
        // panels, 42 for the narrow ones beside a picture, 70 for the help page's smaller font.
        const QList<std::tuple<const char*, int, int>> designed = {
            // clang-format off
            {"frmInleiding/Text1", 970, 60},
            {"frmInfo/Text1", 5070, 75},
            {"frmInfo2/Text1", 3370, 0},
            {"frmGebruik/Text2", 5210, 0},
            {"frmHelp/Text1", 830, 70},
            {"frmMusivero6a/Text1", 3250, 62},
            {"frmMusivero6a2/Text1", 1380, 62},
            {"frmMusivero6b/Text1", 1270, 62},
            {"frmMusivero6b2/Text1", 2460, 62},
            {"frmMusivero6b3/Text1", 1090, 62},
            {"frmMusivero6b4/Label1", 300, 0},
            {"frmMusivero6b4/Label3", 420, 0},
            {"frmMusivero6b5/Label1", 420, 0},
            {"frmMusivero6b5/Label3", 360, 0},
            {"frmMusivero6c/Text1", 1160, 62},
            {"frmMusivero6c2/Text1", 2150, 62},
            {"frmMusivero6c3/Text1", 1520, 62},
            {"frmMusivero6d2/Text1", 1130, 42},
            {"frmMusivero6d3/Text1", 2130, 42},
            {"frmMusivero6d4/Text1", 410, 42},
            // clang-format on
        };
        for (const auto& [file, target, maxLine] : designed)
            QTest::newRow(file) << QString::fromLatin1(file) << target << maxLine;
        // Each instrument's description, as content/instruments.tsv designs it: its length, and its longest
        // line or "paragraphs" for a text that keeps each paragraph on one line.
        QFile table(QStringLiteral(MUSIVERO_SOURCE_DIR "/content/instruments.tsv"));
        QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList head;
        qsizetype rows = 0;
        while (!table.atEnd()) {
            const QString line = QString::fromUtf8(table.readLine()).chopped(1);
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (head.isEmpty()) {
                head = cells;
                continue;
            }
            const auto cell = [&](const char* column) { return cells.value(head.indexOf(QLatin1String(column))); };
            const QString file = QStringLiteral("frmMusivero8%1/txt%2").arg(cell("family"), cell("code"));
            const QString lines = cell("text_lines");
            QTest::newRow(qPrintable(file))
                << file << cell("text_chars").toInt() << (lines == u"paragraphs" ? 0 : lines.toInt());
            ++rows;
        }
        QCOMPARE(rows, qsizetype(catalogue::all().size())); // one description per instrument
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
            const QString stranded = strandedWord(text);
            QVERIFY2(stranded.isEmpty(), qPrintable(QStringLiteral("one word alone on a line: ") + stranded));
        }
    }

    // The program reads media/Data/Lijst.txt; art/wordlist/make-wordlist writes it from the source list.
    void wordListMatchesSource()
    {
        const glossary::WordList shipped = glossary::load(QStringLiteral(MUSIVERO_SOURCE_DIR "/media/Data/Lijst.txt"));
        QVERIFY(shipped.problems.isEmpty());
        QStringList fromShipped;
        for (qsizetype i = 0; i < shipped.words.size(); ++i)
            fromShipped << shipped.words[i] + QLatin1Char('|') + shipped.meanings[i];
        QStringList fromSource =
            read(QStringLiteral(MUSIVERO_SOURCE_DIR "/art/wordlist/Lijst.txt")).split(QLatin1Char('\n'));
        fromShipped.sort();
        fromSource.sort();
        QCOMPARE(fromShipped, fromSource);
    }

    // The glossary finds a word by its first letters, so a word the texts write as "idiofonen" is lost
    // when the list holds only "idiofoon". Each entry must start with a form some text uses (a word up
    // to two letters shorter covers singular and plural), or hold a phrase the texts use whole.
    void wordListFindable()
    {
        QString all;
        QDirIterator it(kTexts, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1String("/frmGebruik/"))) all += read(path).toLower() + QLatin1Char(' ');
        }
        all = all.simplified();
        static const QRegularExpression wordChars(QStringLiteral("[\\w'-]+"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
        QSet<QString> forms;
        for (auto m = wordChars.globalMatch(all); m.hasNext();) forms.insert(m.next().captured());

        const glossary::WordList list = glossary::load(QStringLiteral(MUSIVERO_SOURCE_DIR "/media/Data/Lijst.txt"));
        QVERIFY(!list.words.isEmpty());
        QStringList lost;
        for (const QString& word : list.words) {
            const QString w = word.toLower();
            bool found = w.contains(QLatin1Char(' ')) && all.contains(w);
            for (int cut = 0; !found && cut <= 2 && cut < w.size(); ++cut) found = forms.contains(w.chopped(cut));
            if (!found) lost << word;
        }
        QVERIFY2(lost.isEmpty(),
                 qPrintable(QStringLiteral("not findable as the texts write them: ") + lost.join(u", ")));
    }

    void noPlaceholders()
    {
        static const QRegularExpression placeholder(
            QStringLiteral("lorem|ipsum|\\bTODO\\b|\\bXXX\\b|placeholder|tekst volgt"),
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
        files << QStringLiteral(MUSIVERO_SOURCE_DIR "/art/wordlist/Lijst.txt");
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
