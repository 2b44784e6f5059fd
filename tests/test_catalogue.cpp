// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include <QTest>

using namespace catalogue;

// Checks how the catalogue finds an instrument by family letter and code, which file names its
// rows carry, and how folder and file names are joined. Two of the tests are table-driven: Qt Test
// calls the slot ending in _data first, then runs its partner once per row, where QFETCH or QTEST
// reads the columns. The others scan the catalogue or compare fixed strings. No state passes from
// one test to another.
class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookup_data()
    {
        // Values are streamed in column order, and the type given here must be the one QFETCH
        // names in lookup().
        QTest::addColumn<char>("family");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name"); // empty: no row
        // clang-format off
        QTest::newRow("no code 0") << 'a' << "0" << "";
        QTest::newRow("c 10 is the triangle") << 'c' << "10" << "triangel";
        // Code 8 exists in all three families, so these three rows fail if the lookup ignores the
        // letter.
        QTest::newRow("a 8") << 'a' << "8" << "piano";
        QTest::newRow("b 8") << 'b' << "8" << "fagot";
        QTest::newRow("c 8") << 'c' << "8" << "pauk";
        // Codes match as text, not as numbers: converted to an integer, "08", " 8" and "8 " would
        // all become 8 and find the piano.
        QTest::newRow("leading zero") << 'a' << "08" << "";
        QTest::newRow("leading space") << 'a' << " 8" << "";
        QTest::newRow("trailing space") << 'a' << "8 " << "";
        QTest::newRow("empty") << 'a' << "" << "";
        QTest::newRow("above every code") << 'a' << "999" << "";
        QTest::newRow("unknown family") << 'd' << "1" << "";
        QTest::newRow("accent kept") << 'c' << "17" << QString::fromUtf8("djembé");
        QTest::newRow("apostrophe kept") << 'c' << "2" << "bongo's";
        // clang-format on
    }
    void lookup()
    {
        QFETCH(char, family);
        QFETCH(QString, code);
        QFETCH(QString, name);
        const Instrument* row = catalogue::find(family, code);
        if (name.isEmpty()) {
            QVERIFY(!row);
        } else {
            // QVERIFY returns from the slot when it fails, so the next line never reads through a
            // null row.
            QVERIFY(row);
            QCOMPARE(QString::fromUtf16(row->name), name);
        }
    }

    void files_data()
    {
        QTest::addColumn<char>("family");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("gallery");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("sound");
        QTest::newRow("folk guitar shares the guitar's gallery picture") << 'a' << "20"
                                                                         << "\\gitaar.WMF"
                                                                         << "\\folkgitaar.gif"
                                                                         << "\\Geluid2\\folkgitaar.mp3";
        // The comparison is case-sensitive: .wmf here and .WMF in the row above must both stay as
        // the catalogue spells them.
        QTest::newRow("piano metafile in lower case") << 'a' << "8"
                                                      << "\\piano.wmf"
                                                      << "\\piano.gif"
                                                      << "\\Geluid2\\piano.mp3";
        QTest::newRow("didgeridoo spelt two ways") << 'b' << "21"
                                                   << "\\didjeridoo2.gif"
                                                   << "\\didgeridoo.gif"
                                                   << "\\Geluid2\\didjeridoo.mp3";
        // clang-format off
        QTest::newRow("claves is the one MIDI sound") << 'c' << "15" << "\\claves2.gif" << "\\claves.gif" << "\\Geluid2\\claves.mid";
        QTest::newRow("gong in lower case") << 'c' << "5" << "\\gong.wmf" << "\\gong.gif" << "\\Geluid2\\gong.mp3";
        QTest::newRow("name and file spelt apart") << 'c' << "13" << "\\conga2.gif" << "\\conga.gif" << "\\Geluid2\\conga.mp3";
        // clang-format on
    }
    void files()
    {
        QFETCH(char, family);
        QFETCH(QString, code);
        const Instrument* row = catalogue::find(family, code);
        QVERIFY(row);
        // QTEST compares with the named column of the current row, so these three columns need no
        // QFETCH.
        QTEST(QString::fromUtf16(row->galleryPicture), "gallery");
        QTEST(QString::fromUtf16(row->detailPicture), "detail");
        QTEST(QString::fromUtf16(row->sound), "sound");
    }

    // Every row is found by its own family and code, and family() hands out exactly the rows of a letter.
    void everyRowFound()
    {
        for (const char letter : {'a', 'b', 'c'}) {
            qsizetype rows = 0;
            for (const Instrument& row : all()) rows += row.family == letter;
            // Equal counts show up a missing or extra row; the loop below shows up one from
            // another family.
            QCOMPARE(qsizetype(family(letter).size()), rows);
            for (const Instrument& row : family(letter)) QCOMPARE(row.family, letter);
        }
        for (const Instrument& row : all()) {
            // Addresses are compared, not contents, so two rows sharing a family and code would
            // fail: one search cannot return both.
            QCOMPARE(catalogue::find(row.family, row.code), &row);
            // In joins() this leading backslash is the only separator between folder and file, so
            // a name without it would run into the folder's name.
            for (const char16_t* file : {row.galleryPicture, row.detailPicture, row.sound})
                QVERIFY2(QStringView(file).startsWith(u'\\'), qPrintable(QString::fromUtf16(file)));
            QVERIFY(QStringView(row.sound).startsWith(u"\\Geluid2\\"));
        }
    }

    void joins()
    {
        QCOMPARE(join(QStringLiteral("/opt/musivero"), kBeeld3.name, u"\\altviool.gif"),
                 QStringLiteral("/opt/musivero\\Beeld3\\altviool.gif"));
        // Nothing is normalised: a base ending in a backslash gives two.
        QCOMPARE(join(QStringLiteral("C:\\Musivero\\"), kBeeld.name, u"\\kat1.gif"),
                 QStringLiteral("C:\\Musivero\\\\Beeld\\kat1.gif"));
        // A sound carries its own folder, \Geluid2, so it is joined straight to the base.
        QCOMPARE(join(QStringLiteral("/home/kind"), catalogue::find('a', u"1")->sound),
                 QStringLiteral("/home/kind\\Geluid2\\altviool.mp3"));
    }
};

// The tests need no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
