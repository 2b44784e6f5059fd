// SPDX-License-Identifier: GPL-3.0-or-later
// The listening game's rules over the real catalogue and over small made-up sets: every drawn game is
// fair, the right answer's place is balanced, and instruments without a readable sound stay out.

#include "game/Game.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <map>

namespace {

game::Pool everything()
{
    game::Pool pool;
    for (const catalogue::Instrument& row : catalogue::all()) pool.push_back(&row);
    return pool;
}

QString nameOf(game::Set set)
{
    static const char* const names[] = {"strijkers", "houtblazers", "koperblazers", "slagwerkers", "alles"};
    return QString::fromLatin1(names[int(set)]);
}

// The rules every game must keep; empty when it does.
QString fault(game::Set set, const game::Pool& usable, const std::vector<game::Round>& rounds)
{
    const game::Pool inSet = game::members(set, usable);
    QSet<const catalogue::Instrument*> asked;
    std::array<int, game::kChoices> places{};
    for (const game::Round& r : rounds) {
        if (asked.contains(r.answer)) return QStringLiteral("asked twice");
        asked.insert(r.answer);
        if (r.choices[size_t(r.place)] != r.answer) return QStringLiteral("answer not at its place");
        ++places[size_t(r.place)];
        const game::Set family = game::familyOf(*r.answer);
        for (size_t i = 0; i < r.choices.size(); ++i) {
            const catalogue::Instrument* c = r.choices[i];
            if (std::find(inSet.begin(), inSet.end(), c) == inSet.end())
                return QStringLiteral("choice outside the set");
            if (set == game::Set::Alles && game::familyOf(*c) != family)
                return QStringLiteral("choice from another family");
            for (size_t j = 0; j < i; ++j) {
                const catalogue::Instrument* d = r.choices[j];
                if (c == d) return QStringLiteral("the same choice twice");
                if (QStringView(c->galleryPicture).compare(d->galleryPicture, Qt::CaseInsensitive) == 0)
                    return QStringLiteral("the same picture twice");
                if (QStringView(c->sound).compare(d->sound, Qt::CaseInsensitive) == 0)
                    return QStringLiteral("the same sound twice");
            }
        }
    }
    // Within one game the places differ by at most one.
    if (*std::max_element(places.begin(), places.end()) - *std::min_element(places.begin(), places.end()) > 1)
        return QStringLiteral("places unbalanced within a game");
    return {};
}

// A made-up instrument for the small sets.
catalogue::Instrument fake(char family, const char16_t* code, const char16_t* picture, const char16_t* sound)
{
    return {family, code, u"x", picture, u"\\x.gif", sound, false};
}

} // namespace

class TestGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sets_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rounds");
        QTest::newRow("strijkers") << int(game::Set::Strijkers) << 20 << 10;
        QTest::newRow("houtblazers") << int(game::Set::Houtblazers) << 8 << 8;
        QTest::newRow("koperblazers") << int(game::Set::Koperblazers) << 11 << 10;
        QTest::newRow("slagwerkers") << int(game::Set::Slagwerkers) << 19 << 10;
        QTest::newRow("alles") << int(game::Set::Alles) << 58 << 10;
    }
    // The sets hold their galleries' instruments; every game over many seeds keeps the rules.
    void sets()
    {
        QFETCH(int, set);
        QFETCH(int, size);
        QFETCH(int, rounds);
        const auto s = game::Set(set);
        const game::Pool pool = everything();
        QCOMPARE(int(game::members(s, pool).size()), size);
        QVERIFY(game::playable(s, pool));
        QSet<const catalogue::Instrument*> everAsked;
        for (quint32 seed = 0; seed < 2000; ++seed) {
            const std::vector<game::Round> game = game::draw(s, pool, seed);
            QCOMPARE(int(game.size()), rounds);
            const QString f = fault(s, pool, game);
            QVERIFY2(f.isEmpty(), qPrintable(QStringLiteral("%1 seed %2: %3").arg(nameOf(s)).arg(seed).arg(f)));
            for (const game::Round& r : game) everAsked.insert(r.answer);
        }
        QCOMPARE(int(everAsked.size()), size); // every instrument comes up sooner or later
    }

    void galleriesSplitTheWind()
    {
        QCOMPARE(game::familyOf(*catalogue::find('b', u"8")), game::Set::Houtblazers);
        QCOMPARE(game::familyOf(*catalogue::find('b', u"11")), game::Set::Koperblazers);
        QCOMPARE(game::familyOf(*catalogue::find('a', u"21")), game::Set::Strijkers);
        QCOMPARE(game::familyOf(*catalogue::find('c', u"1")), game::Set::Slagwerkers);
    }

    // The right answer's place over 10,000 games: each place a quarter of the time, to within 1 %.
    void placesBalanced()
    {
        const game::Pool pool = everything();
        for (game::Set set : game::kSets) {
            std::array<int, game::kChoices> places{};
            int total = 0;
            for (quint32 seed = 0; seed < 10000; ++seed) {
                for (const game::Round& r : game::draw(set, pool, seed * 7919u + 13u)) {
                    ++places[size_t(r.place)];
                    ++total;
                }
            }
            for (int count : places)
                QVERIFY2(std::abs(count * 4 - total) < total / 100,
                         qPrintable(QStringLiteral("%1: %2 of %3").arg(nameOf(set)).arg(count).arg(total)));
        }
    }

    void sameSeedSameGame()
    {
        const game::Pool pool = everything();
        const auto a = game::draw(game::Set::Alles, pool, 42);
        const auto b = game::draw(game::Set::Alles, pool, 42);
        QCOMPARE(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].answer, b[i].answer);
            QCOMPARE(a[i].choices, b[i].choices);
        }
        game::fixSeed(7u);
        QCOMPARE(game::nextSeed(), 7u);
        QCOMPARE(game::nextSeed(), 8u); // "Opnieuw" gets a new game, still reproducible
        game::fixSeed(std::nullopt);
    }

    // Small sets: four usable instruments make a game of four rounds, three make none; look-alikes
    // (one picture or one sound for two instruments) never stand together, so they can leave too few.
    void smallSets_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("lookAlike");
        QTest::addColumn<int>("rounds");
        QTest::newRow("three") << 3 << false << 0;
        QTest::newRow("four") << 4 << false << 4;
        QTest::newRow("five") << 5 << false << 5;
        QTest::newRow("four, two share a picture") << 4 << true << 0;
        QTest::newRow("five, two share a picture") << 5 << true << 5;
    }
    void smallSets()
    {
        QFETCH(int, count);
        QFETCH(bool, lookAlike);
        QFETCH(int, rounds);
        static const char16_t* codes[] = {u"1", u"2", u"3", u"4", u"5"};
        static const char16_t* pictures[] = {u"\\a.WMF", u"\\b.WMF", u"\\c.WMF", u"\\d.WMF", u"\\e.WMF"};
        static const char16_t* sounds[] = {u"\\a.mp3", u"\\b.mp3", u"\\c.mp3", u"\\d.mp3", u"\\e.mp3"};
        std::vector<catalogue::Instrument> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(fake('b', codes[i], lookAlike && i == 1 ? u"\\A.wmf" : pictures[i], sounds[i]));
        game::Pool pool;
        for (const auto& row : rows) pool.push_back(&row);
        QCOMPARE(game::playable(game::Set::Houtblazers, pool), rounds > 0);
        QVERIFY(!game::playable(game::Set::Koperblazers, pool));
        for (quint32 seed = 0; seed < 200; ++seed) {
            const auto game = game::draw(game::Set::Houtblazers, pool, seed);
            // With one look-alike pair in five, the pair's two can still be asked, each with the other three.
            QCOMPARE(int(game.size()), rounds);
            QVERIFY(fault(game::Set::Houtblazers, pool, game).isEmpty());
        }
        QVERIFY(game::draw(game::Set::Koperblazers, pool, 1).empty());
    }

    // An instrument whose sound is missing, empty or unreadable is left out, with one log line each.
    void missingSounds()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        const game::Pool all = everything();
        for (const catalogue::Instrument* row : all) {
            const QString file = QString::fromUtf16(row->sound).section(QLatin1Char('\\'), -1);
            if (file == u"hobo.mp3") continue;                                    // missing
            write(file, file == u"fagot.mp3" ? QByteArray() : QByteArray("ID3")); // empty
        }
        write(QStringLiteral("klarinet.mp3"), "ID3");
        QFile::setPermissions(dir.filePath(QStringLiteral("klarinet.mp3")), QFileDevice::Permissions{}); // unreadable
        const bool root = QFile(dir.filePath(QStringLiteral("klarinet.mp3"))).open(QIODevice::ReadOnly);
        for (const char* gone : {"hobo", "fagot", "klarinet"}) {
            if (root && QByteArray(gone) == "klarinet") continue;
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("^listening game: %1 is not asked").arg(QLatin1String(gone))));
        }
        const game::Pool usable = game::withSound(catalogue::all(), [&](const catalogue::Instrument& row) {
            return dir.filePath(QString::fromUtf16(row.sound).section(QLatin1Char('\\'), -1));
        });
        QCOMPARE(int(usable.size()), root ? 56 : 55);
        for (quint32 seed = 0; seed < 500; ++seed) {
            for (const game::Round& r : game::draw(game::Set::Houtblazers, usable, seed)) {
                for (const catalogue::Instrument* c : r.choices)
                    QVERIFY(QStringView(c->name) != u"hobo" && QStringView(c->name) != u"fagot");
            }
        }
        QVERIFY(game::playable(game::Set::Houtblazers, usable));
    }

    // The sentence names the instrument as Dutch does; the score gets a word that fits.
    void wordsAndScore()
    {
        QCOMPARE(game::articleOf(*catalogue::find('b', u"7")), game::Article::De);     // de hobo
        QCOMPARE(game::articleOf(*catalogue::find('b', u"19")), game::Article::Het);   // het orgel
        QCOMPARE(game::articleOf(*catalogue::find('c', u"2")), game::Article::Plural); // de bongo's
        QCOMPARE(game::band(10, 10), 0);
        QCOMPARE(game::band(8, 8), 0);
        QCOMPARE(game::band(8, 10), 1);
        QCOMPARE(game::band(7, 10), 1);
        QCOMPARE(game::band(6, 10), 2);
        QCOMPARE(game::band(4, 10), 2);
        QCOMPARE(game::band(3, 10), 3);
        QCOMPARE(game::band(0, 10), 3);

        game::Game g(game::draw(game::Set::Houtblazers, everything(), 3));
        QCOMPARE(g.count(), 8);
        const int right = g.round().place;
        QVERIFY(g.pick(right));
        QVERIFY(!g.pick((right + 1) % 4)); // one answer per round
        QCOMPARE(g.right(), 1);
        g.next();
        QVERIFY(!g.pick((g.round().place + 1) % 4));
        QCOMPARE(g.right(), 1);
        while (!g.finished()) g.next();
        QVERIFY(!g.pick(0));
        QCOMPARE(g.right(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGame)
#include "test_game.moc"
