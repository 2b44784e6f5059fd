// SPDX-License-Identifier: GPL-3.0-or-later
#include "glossary/WordList.h"

#include <QTemporaryDir>
#include <QTest>

using glossary::parse;

class TestGlossary : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("empty meaning") << QByteArray("leeg|\r\n") << QStringList{"leeg"} << QStringList{""} << 0;
        QTest::newRow("empty word") << QByteArray("|alleen uitleg\r\n") << QStringList{""} << QStringList{"alleen uitleg"} << 0;
        QTest::newRow("spaces kept") << QByteArray(" a | b \r\n") << QStringList{" a "} << QStringList{" b "} << 0;
        QTest::newRow("duplicates kept in file order")
            << QByteArray("z|1\r\na|2\r\nz|3\r\n") << QStringList{"z", "a", "z"} << QStringList{"1", "2", "3"} << 0;
        QTest::newRow("line without bar keeps later words aligned")
            << QByteArray("a|1\r\nkapot\r\n\r\nb|2\r\n") << QStringList{"a", "kapot", "", "b"}
            << QStringList{"1", "", "", "2"} << 2;
        QTest::newRow("Windows-1252 letters")
            << QByteArray("d\xe9" "but|\x93" "eerste\x94 keer\r\n") << QStringList{QString::fromUtf8("début")}
            << QStringList{QString::fromUtf8("\u201ceerste\u201d keer")} << 0;
        QTest::newRow("markup stays text") << QByteArray("<b>x</b>|<i>y</i>") << QStringList{"<b>x</b>"}
                                           << QStringList{"<i>y</i>"} << 0;
        QTest::newRow("lone CR stays in the text") << QByteArray("a\rb|c") << QStringList{"a\rb"} << QStringList{"c"} << 0;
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
        for (int i = 0; i < 4096; ++i) garbage.append(char((i * 97 + 13) & 0xFF));
        const auto list = parse(garbage);
        QCOMPARE(list.words.size(), list.meanings.size());

        QByteArray big;
        while (big.size() < 1024 * 1024) big.append("woordje|een hele korte uitleg van dit woord\r\n");
        const auto many = parse(big);
        QCOMPARE(many.words.size(), big.count("\r\n"));
        QCOMPARE(many.meanings.last(), QStringLiteral("een hele korte uitleg van dit woord"));
    }

    void missingFile()
    {
        QTemporaryDir dir;
        const auto list = glossary::load(dir.filePath(QStringLiteral("Data/Lijst.txt")));
        QVERIFY(list.words.isEmpty());
        QCOMPARE(list.problems.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGlossary)
#include "test_glossary.moc"
