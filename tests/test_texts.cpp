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

// The designed length of every instrument's description, as stored (Windows-1252, CR LF).
struct DescriptionLength {
    char family;
    const char16_t* code;
    int length;
};
constexpr DescriptionLength kDescriptionLengths[] = {
    // clang-format off
    {'a', u"1", 1265},
    {'a', u"2", 1491},
    {'a', u"3", 1271},
    {'a', u"4", 3102},
    {'a', u"5", 1036},
    {'a', u"6", 2139},
    {'a', u"7", 1850},
    {'a', u"8", 2628},
    {'a', u"9", 1931},
    {'a', u"11", 975},
    {'a', u"12", 657},
    {'a', u"13", 471},
    {'a', u"14", 779},
    {'a', u"15", 1094},
    {'a', u"16", 1457},
    {'a', u"17", 335},
    {'a', u"18", 1256},
    {'a', u"19", 1677},
    {'a', u"20", 1206},
    {'a', u"21", 1234},
    {'b', u"1", 2253},
    {'b', u"2", 914},
    {'b', u"3", 1329},
    {'b', u"4", 1162},
    {'b', u"5", 1773},
    {'b', u"6", 1439},
    {'b', u"7", 1899},
    {'b', u"8", 1660},
    {'b', u"11", 2539},
    {'b', u"12", 1606},
    {'b', u"13", 1158},
    {'b', u"14", 2736},
    {'b', u"15", 1174},
    {'b', u"16", 1659},
    {'b', u"17", 1216},
    {'b', u"18", 1258},
    {'b', u"19", 2325},
    {'b', u"20", 1458},
    {'b', u"21", 1010},
    {'c', u"1", 1196},
    {'c', u"2", 989},
    {'c', u"3", 966},
    {'c', u"4", 1143},
    {'c', u"5", 1508},
    {'c', u"6", 1601},
    {'c', u"7", 1661},
    {'c', u"8", 1882},
    {'c', u"9", 924},
    {'c', u"10", 992},
    {'c', u"11", 962},
    {'c', u"12", 1026},
    {'c', u"13", 775},
    {'c', u"14", 1447},
    {'c', u"15", 761},
    {'c', u"16", 999},
    {'c', u"17", 982},
    {'c', u"18", 420},
    {'c', u"19", 1054},
    // clang-format on
};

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
        // Paragraph lines: these percussion texts keep whole paragraphs on one line.
        const QStringList paragraphLines{"1", "2", "3", "4", "5", "6", "7", "15", "18"};
        int total = 0;
        for (const DescriptionLength& row : kDescriptionLengths) {
            QVERIFY(catalogue::find(row.family, row.code)); // one description per instrument
            const QString code = QString::fromUtf16(row.code);
            const QString file = QStringLiteral("frmMusivero8%1/txt%2").arg(QLatin1Char(row.family)).arg(code);
            const bool paragraphs = row.family == 'c' && paragraphLines.contains(code);
            QTest::newRow(qPrintable(file)) << file << row.length << (paragraphs ? 0 : 85);
            total += row.length;
        }
        QCOMPARE(std::size(kDescriptionLengths), catalogue::all().size());
        QCOMPARE(total, 79710);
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
