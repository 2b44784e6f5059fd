// SPDX-License-Identifier: GPL-3.0-or-later
#include "glossary/WordList.h"
#include "text/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using glossary::parse;

// Checks how glossary bytes become parallel lists of words and meanings, from the single-byte
// decoder through the parser to loading from disk. Qt Test runs each private slot by itself, and a
// slot with a matching "_data" slot runs once per row, fetching the columns by name. Rows carry
// raw bytes and the expected result, with problems compared as a count and not by their wording.
// The limits come from the constants in the glossary namespace, so these rows follow when a limit
// changes.
class TestGlossary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every byte against the code page written out as characters: ASCII and Latin-1 as themselves, the
    // 32 bytes from 0x80 as Windows prints them (the five it leaves undefined keep their own value).
    void cp1252EveryByte()
    {
        // The position in this string is the byte minus 0x80: byte 0x80 finds the euro sign at 0
        // and byte 0x9F finds the last character at 31. The undefined bytes are written as escapes
        // because they are invisible control characters, and leaving one out would shift
        // everything after it.
        const QString high = QString::fromUtf8("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
        QCOMPARE(high.size(), 32);
        QByteArray every;
        // Byte 0 is included, so the decoder must go by the array's size and not stop at a zero
        // byte.
        for (int b = 0; b < 256; ++b) every.append(char(b));
        const QString decoded = text::fromCp1252(every);
        QCOMPARE(decoded.size(), 256);
        for (int b = 0; b < 256; ++b) {
            const QChar expected = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : QChar(b);
            QVERIFY2(decoded[b] == expected, qPrintable(QStringLiteral("byte 0x%1").arg(b, 2, 16, QLatin1Char('0'))));
        }
    }
    void parsing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("meanings");
        QTest::addColumn<int>("problems");
        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList() << 0;
        QTest::newRow("CR LF, final break adds nothing")
            << QByteArray("viool|strijkinstrument\r\nharp|tokkelen\r\n") << QStringList{"viool", "harp"}
            << QStringList{"strijkinstrument", "tokkelen"} << 0;
        QTest::newRow("last line without a break")
            << QByteArray("a|1\r\nb|2") << QStringList{"a", "b"} << QStringList{"1", "2"} << 0;
        QTest::newRow("LF only") << QByteArray("a|1\nb|2\n") << QStringList{"a", "b"} << QStringList{"1", "2"} << 0;
        QTest::newRow("two bars: the rest is dropped")
            << QByteArray("woord|betekenis|weg\r\n") << QStringList{"woord"} << QStringList{"betekenis"} << 0;
        // clang-format off
        QTest::newRow("empty meaning") << QByteArray("leeg|\r\n") << QStringList{"leeg"} << QStringList{""} << 0;
        QTest::newRow("empty word") << QByteArray("|alleen uitleg\r\n") << QStringList{""} << QStringList{"alleen uitleg"} << 0;
        QTest::newRow("spaces kept") << QByteArray(" a | b \r\n") << QStringList{" a "} << QStringList{" b "} << 0;
        // clang-format on
        QTest::newRow("duplicates kept in file order")
            << QByteArray("z|1\r\na|2\r\nz|3\r\n") << QStringList{"z", "a", "z"} << QStringList{"1", "2", "3"} << 0;
        // Both "kapot" and the blank line lack a bar, yet one problem is expected: it is reported
        // per kind, not per line. Each still gets an empty meaning, so "b" and "2" share index 3.
        QTest::newRow("line without bar keeps later words aligned")
            << QByteArray("a|1\r\nkapot\r\n\r\nb|2\r\n") << QStringList{"a", "kapot", "", "b"}
            << QStringList{"1", "", "", "2"} << 1;
        // The literals are split because a hex escape swallows every hex digit after it: the "b"
        // of "but" would otherwise become part of \xe9.
        QTest::newRow("Windows-1252 letters") << QByteArray("d\xe9"
                                                            "but|\x93"
                                                            "eerste\x94 keer\r\n")
                                              << QStringList{QString::fromUtf8("début")}
                                              << QStringList{QString::fromUtf8("\u201ceerste\u201d keer")} << 0;
        QTest::newRow("markup stays text")
            << QByteArray("<b>x</b>|<i>y</i>") << QStringList{"<b>x</b>"} << QStringList{"<i>y</i>"} << 0;
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF"
                          "d\xC3\xA9"
                          "but|\xE2\x80\x9C"
                          "eerste\xE2\x80\x9D keer\r\nb|2\r\n")
            << QStringList{QString::fromUtf8("début"), "b"}
            << QStringList{QString::fromUtf8("\u201ceerste\u201d keer"), "2"} << 0;
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << QStringList() << QStringList() << 0;
        // Without the mark, the bytes C3 A9 are decoded one by one into two characters instead of
        // one é.
        QTest::newRow("UTF-8 without the mark stays Windows-1252")
            << QByteArray("d\xC3\xA9"
                          "but|x")
            << QStringList{QString::fromUtf8("dÃ©but")} << QStringList{"x"} << 0;
        QTest::newRow("mark not at the start is text")
            << QByteArray("a|1\r\n\xEF\xBB\xBF"
                          "b|2")
            << QStringList{"a", QString::fromUtf8("ï»¿b")} << QStringList{"1", "2"} << 0;
        // A CR is dropped only as part of a CR LF pair; alone it neither ends a line nor
        // disappears.
        QTest::newRow("lone CR stays in the text")
            << QByteArray("a\rb|c") << QStringList{"a\rb"} << QStringList{"c"} << 0;
    }
    void parsing()
    {
        QFETCH(QByteArray, bytes);
        const glossary::WordList list = parse(bytes);
        QTEST(list.words, "words");
        QTEST(list.meanings, "meanings");
        QTEST(int(list.problems.size()), "problems");
    }

    void invalidBytesAndLargeFiles()
    {
        QByteArray garbage;
        // Since 97 is odd, every run of 256 steps yields each byte value once, so the data holds
        // bars, line breaks and zero bytes in a repeatable order.
        for (int i = 0; i < 4096; ++i) garbage.append(char((i * 97 + 13) & 0xFF));
        const auto list = parse(garbage);
        QCOMPARE(list.words.size(), list.meanings.size());

        QByteArray big;
        while (big.size() < 1024 * 1024) big.append("woordje|een hele korte uitleg van dit woord\r\n");
        const auto many = parse(big);
        // Whole 45-byte lines are appended until 1 MiB is reached, which makes 23302 lines; the
        // smaller number counts, whichever side of that the entry limit lies.
        QCOMPARE(many.words.size(), std::min(big.count("\r\n"), glossary::kMaxEntries));
        QCOMPARE(many.meanings.last(), QStringLiteral("een hele korte uitleg van dit woord"));
    }

    void overlongFieldsAreCut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("wordLength");
        QTest::addColumn<int>("meaningLength");
        QTest::addColumn<int>("problems");
        const QByteArray mega(1024 * 1024, 'x');
        // clang-format off
        QTest::newRow("a megabyte meaning without spaces") << "woord|" + mega << 5 << int(glossary::kMaxMeaningLength) << 1;
        QTest::newRow("a megabyte word") << mega + "|kort" << int(glossary::kMaxWordLength) << 4 << 1;
        // Two problems: the missing bar and the cut word. The whole line counts as the word, so
        // the meaning is empty.
        QTest::newRow("a megabyte line without bar") << mega << int(glossary::kMaxWordLength) << 0 << 2;
        // clang-format on
        QByteArray utf8 = "\xEF\xBB\xBFw|";
        // That is 6000 bytes but 3000 characters. A limit applied to bytes would leave only about
        // half the expected length.
        for (int i = 0; i < 3000; ++i) utf8 += "\xC3\xA9"; // two bytes, one character each
        QTest::newRow("UTF-8 meaning counted in characters") << utf8 << 1 << int(glossary::kMaxMeaningLength) << 1;
        // The limit is inclusive: a meaning of exactly that length is kept whole and reports
        // nothing.
        QTest::newRow("at the limit nothing is cut")
            << "w|" + QByteArray(glossary::kMaxMeaningLength, 'y') << 1 << int(glossary::kMaxMeaningLength) << 0;
    }
    void overlongFieldsAreCut()
    {
        QFETCH(QByteArray, bytes);
        const auto list = parse(bytes);
        // Must come before the [0] accesses below, which need an entry to exist.
        QCOMPARE(list.words.size(), 1);
        QTEST(int(list.words[0].size()), "wordLength");
        QTEST(int(list.meanings[0].size()), "meaningLength");
        QTEST(int(list.problems.size()), "problems");
    }

    void endlessListIsCut()
    {
        QByteArray lines;
        // Ten lines more than the limit, none with a bar, so both kinds of problem arise in one
        // list.
        for (qsizetype i = 0; i < glossary::kMaxEntries + 10; ++i) lines += "a\n";
        const auto list = parse(lines);
        QCOMPARE(list.words.size(), glossary::kMaxEntries);
        QCOMPARE(list.meanings.size(), glossary::kMaxEntries);
        QCOMPARE(list.problems.size(), 2); // lines without "|", and the cut
    }

    void loadingSaysOneLineNamingTheFile_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("words");
        QTest::newRow("missing") << false << QByteArray() << 0;
        QTest::newRow("empty") << true << QByteArray() << 0;
        // Parsing alone finds two problems here, a line without a bar and an overlong meaning;
        // loading must fold them into one.
        QTest::newRow("damaged in several ways") << true << "kapot\r\nw|" + QByteArray(5000, 'x') << 2;
        QTest::newRow("larger than is read") << true << QByteArray(glossary::kMaxFileBytes + 10, 'x') << 1;
    }
    void loadingSaysOneLineNamingTheFile()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Lijst.txt"));
        // The inner scope destroys the QFile, which flushes and closes it before load() opens the
        // same path. In the "missing" row nothing is written, and the fresh temporary directory
        // guarantees the path does not exist.
        if (present) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const auto list = glossary::load(path);
        QTEST(int(list.words.size()), "words");
        // Holds for every row, so an empty file is reported too, although parsing empty bytes
        // gives no problem.
        QCOMPARE(list.problems.size(), 1);
        QVERIFY(list.problems[0].contains(path));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestGlossary)
#include "test_glossary.moc"
