// SPDX-License-Identifier: GPL-3.0-or-later
// The listening game's rules over the real catalogue and over small made-up sets: every drawn game is
// fair, the sets are the table's, the levels keep close sounds apart or bring them together, the right
// answer's place is balanced, and a missed instrument comes back once.

#include "game/Game.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>
#include <map>

namespace {

game::Pool everything()
{
    game::Pool pool;
    for (const catalogue::Instrument& row : catalogue::all()) pool.push_back(&row);
    return pool;
}

const catalogue::Instrument* named(QStringView name)
{
    for (const catalogue::Instrument& row : catalogue::all())
        if (name == QStringView(row.name)) return &row;
    return nullptr;
}

// The set column of content/instruments.tsv, read here on its own: instrument name to set key.
QHash<QString, QString> tableSets()
{
    QFile tsv(QStringLiteral(MUSIVERO_SOURCE_DIR "/content/instruments.tsv"));
    if (!tsv.open(QIODevice::ReadOnly)) return {};
    QHash<QString, QString> out;
    QStringList header;
    for (const QString& line : QString::fromUtf8(tsv.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) header = cells;
        else
            out.insert(cells.value(int(header.indexOf(QStringLiteral("name")))),
                       cells.value(int(header.indexOf(QStringLiteral("set")))));
    }
    return out;
}

const char* keyOf(game::Set set)
{
    static const char* const keys[] = {"strijk", "tokkel", "hout", "koper", "orgel", "trom", "zelf", "alles"};
    return keys[int(set)];
}

bool alike(const catalogue::Instrument& a, const catalogue::Instrument& b)
{
    const game::Shown pa = game::pictureOf(a);
    const game::Shown pb = game::pictureOf(b);
    return QStringView(pa.piece).compare(QStringView(pb.piece), Qt::CaseInsensitive) == 0
           || QStringView(a.sound).compare(QStringView(b.sound), Qt::CaseInsensitive) == 0;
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
        for (size_t i = 0; i < r.choices.size(); ++i) {
            const catalogue::Instrument* c = r.choices[i];
            if (std::find(inSet.begin(), inSet.end(), c) == inSet.end())
                return QStringLiteral("choice outside the set");
            if (game::setOf(*c) != game::setOf(*r.answer)) return QStringLiteral("choice from another set");
            for (size_t j = 0; j < i; ++j) {
                if (c == r.choices[j]) return QStringLiteral("the same choice twice");
                if (alike(*c, *r.choices[j])) return QStringLiteral("two alike: the same picture or sound");
            }
        }
    }
    // Within one game the places differ by at most one.
    if (*std::max_element(places.begin(), places.end()) - *std::min_element(places.begin(), places.end()) > 1)
        return QStringLiteral("places unbalanced within a game");
    return {};
}

// A made-up instrument for the small sets.
catalogue::Instrument fake(const char16_t* code, const char16_t* picture, const char16_t* sound)
{
    return {'b', code, u"x", picture, u"\\x.gif", sound, false, catalogue::Set::Hout, catalogue::Article::De};
}

struct Fakes {
    std::vector<catalogue::Instrument> rows;
    game::Pool pool() const
    {
        game::Pool out;
        for (const auto& row : rows) out.push_back(&row);
        return out;
    }
    int indexOf(const catalogue::Instrument* row) const { return int(row - rows.data()); }
};

// count made-up instruments, each its own picture and sound unless sharePicture or shareSound makes the
// second look or sound like the first.
Fakes fakes(int count, bool sharePicture = false, bool shareSound = false)
{
    static const char16_t* codes[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"};
    static const char16_t* pictures[] = {u"\\a.WMF", u"\\b.WMF", u"\\c.WMF", u"\\d.WMF",
                                         u"\\e.WMF", u"\\f.WMF", u"\\g.WMF", u"\\h.WMF"};
    static const char16_t* sounds[] = {u"\\a.mp3", u"\\b.mp3", u"\\c.mp3", u"\\d.mp3",
                                       u"\\e.mp3", u"\\f.mp3", u"\\g.mp3", u"\\h.mp3"};
    Fakes f;
    for (int i = 0; i < count; ++i)
        f.rows.push_back(fake(codes[i], sharePicture && i == 1 ? u"\\A.wmf" : pictures[i],
                              shareSound && i == 1 ? u"\\A.MP3" : sounds[i]));
    return f;
}

// The close pairs a child of eight cannot be expected to hear apart.
const std::pair<const char16_t*, const char16_t*> kClosePairs[] = {
    {u"tamboerijn", u"maracas"},  {u"piano", u"pianoforte"},     {u"cymbalom", u"klavecimbel"},
    {u"bouzouki", u"folkgitaar"}, {u"dwarsfluit", u"pansfluit"}, {u"orgel", u"doedelzak"},
    {u"grote trom", u"pauk"},     {u"kleine trom", u"timbales"},
};

} // namespace

class TestGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each set holds what the table's set column gives it (read here from the table itself), at least
    // four; every game at either level over many seeds keeps the rules and asks up to ten.
    void sets()
    {
        const QHash<QString, QString> table = tableSets();
        QCOMPARE(int(table.size()), int(catalogue::all().size()));
        const game::Pool pool = everything();
        for (game::Set s : game::kSets) {
            QSet<QString> expected;
            for (auto it = table.cbegin(); it != table.cend(); ++it)
                if (s == game::Set::Alles || it.value() == QLatin1String(keyOf(s))) expected.insert(it.key());
            QSet<QString> got;
            for (const catalogue::Instrument* row : game::members(s, pool)) got.insert(QString::fromUtf16(row->name));
            QCOMPARE(got, expected);
            QVERIFY2(got.size() >= game::kChoices, keyOf(s));
            QVERIFY(game::playable(s, pool));
            for (game::Level level : {game::Level::Makkelijk, game::Level::Moeilijk}) {
                QSet<const catalogue::Instrument*> everAsked;
                for (quint32 seed = 0; seed < 400; ++seed) {
                    const std::vector<game::Round> game = game::draw(s, level, pool, seed);
                    QCOMPARE(int(game.size()), std::min(game::kRounds, int(got.size())));
                    const QString f = fault(s, pool, game);
                    QVERIFY2(f.isEmpty(), qPrintable(QStringLiteral("%1 seed %2: %3").arg(keyOf(s)).arg(seed).arg(f)));
                    for (const game::Round& r : game) everAsked.insert(r.answer);
                }
                QCOMPARE(int(everAsked.size()), int(got.size())); // every instrument comes up sooner or later
            }
        }
    }

    // The right answer's place over 5,000 games per set: each place a quarter of the time, to within 1.5 %.
    void placesBalanced()
    {
        const game::Pool pool = everything();
        for (game::Set set : game::kSets) {
            std::array<int, game::kChoices> places{};
            int total = 0;
            for (quint32 seed = 0; seed < 5000; ++seed) {
                for (const game::Round& r : game::draw(set, game::Level::Makkelijk, pool, seed * 7919u + 13u)) {
                    ++places[size_t(r.place)];
                    ++total;
                }
            }
            for (int count : places)
                QVERIFY2(std::abs(count * 4 - total) < total * 3 / 200,
                         qPrintable(QStringLiteral("%1: %2 of %3").arg(keyOf(set)).arg(count).arg(total)));
        }
    }

    // The measured table holds every pair of shipped sounds, the same both ways, 0 only for a sound
    // with itself; the pairs named close are each other's near neighbours in it.
    void measuredTable()
    {
        for (const catalogue::Instrument& a : catalogue::all()) {
            QCOMPARE(game::measuredDistance(a, a), 0.0);
            for (const catalogue::Instrument& b : catalogue::all()) {
                if (&a == &b) continue;
                const double d = game::measuredDistance(a, b);
                QVERIFY2(d > 0 && d < 100, qPrintable(QString::fromUtf16(a.name) + " " + QString::fromUtf16(b.name)));
                QCOMPARE(d, game::measuredDistance(b, a));
            }
        }
        for (const auto& [a, b] : kClosePairs) {
            const catalogue::Instrument* x = named(a);
            const catalogue::Instrument* y = named(b);
            QVERIFY(x && y);
            if (game::setOf(*x) != game::setOf(*y)) continue; // never in one round
            // One is among the nearest quarter of the other in their set.
            const game::Pool set = game::members(game::setOf(*x), everything());
            int nearer = 0;
            for (const catalogue::Instrument* o : set)
                if (o != x && o != y && game::measuredDistance(*x, *o) < game::measuredDistance(*x, *y)) ++nearer;
            int nearerY = 0;
            for (const catalogue::Instrument* o : set)
                if (o != x && o != y && game::measuredDistance(*y, *o) < game::measuredDistance(*y, *x)) ++nearerY;
            QVERIFY2(std::min(nearer, nearerY) < std::max(2, int(set.size()) / 4), qPrintable(QString::fromUtf16(a)));
        }
    }

    // Makkelijk never puts a close pair among the four, in its own set or all mixed; Moeilijk always
    // offers the answer's nearest sound.
    void levels()
    {
        const game::Pool pool = everything();
        for (game::Set set : game::kSets) {
            for (quint32 seed = 0; seed < 300; ++seed) {
                for (const game::Round& r : game::draw(set, game::Level::Makkelijk, pool, seed)) {
                    QSet<QString> four;
                    for (const catalogue::Instrument* c : r.choices) four.insert(QString::fromUtf16(c->name));
                    for (const auto& [a, b] : kClosePairs)
                        QVERIFY2(!four.contains(QString::fromUtf16(a)) || !four.contains(QString::fromUtf16(b)),
                                 qPrintable(QStringLiteral("%1 seed %2: %3 and %4")
                                                .arg(keyOf(set))
                                                .arg(seed)
                                                .arg(QString::fromUtf16(a), QString::fromUtf16(b))));
                }
                for (const game::Round& r : game::draw(set, game::Level::Moeilijk, pool, seed)) {
                    const catalogue::Instrument* nearest = nullptr;
                    for (const catalogue::Instrument* o : game::members(game::setOf(*r.answer), pool))
                        if (o != r.answer && !alike(*o, *r.answer)
                            && (!nearest
                                || game::measuredDistance(*r.answer, *o) < game::measuredDistance(*r.answer, *nearest)))
                            nearest = o;
                    QVERIFY(std::find(r.choices.begin(), r.choices.end(), nearest) != r.choices.end());
                }
            }
        }
    }

    // The levels over eight made-up sounds on a line (distance = how far apart their numbers are):
    // Moeilijk gives the three next to the answer; Makkelijk none of the answer's neighbours.
    void levelsOnALine()
    {
        const Fakes f = fakes(8);
        const game::Distance line = [&](const catalogue::Instrument& a, const catalogue::Instrument& b) {
            return double(std::abs(f.indexOf(&a) - f.indexOf(&b)));
        };
        for (quint32 seed = 0; seed < 200; ++seed) {
            for (const game::Round& r : game::draw(game::Set::Hout, game::Level::Moeilijk, f.pool(), seed, line)) {
                for (const catalogue::Instrument* c : r.choices)
                    QVERIFY(line(*c, *r.answer) <= (f.indexOf(r.answer) % 7 == 0 ? 3 : 2));
            }
            for (const game::Round& r : game::draw(game::Set::Hout, game::Level::Makkelijk, f.pool(), seed, line)) {
                for (const catalogue::Instrument* c : r.choices)
                    QVERIFY2(c == r.answer || line(*c, *r.answer) >= 2,
                             qPrintable(QStringLiteral("seed %1: %2 beside the answer %3")
                                            .arg(seed)
                                            .arg(f.indexOf(c))
                                            .arg(f.indexOf(r.answer))));
            }
        }
    }

    void sameSeedSameGame()
    {
        const game::Pool pool = everything();
        const auto a = game::draw(game::Set::Alles, game::Level::Makkelijk, pool, 42);
        const auto b = game::draw(game::Set::Alles, game::Level::Makkelijk, pool, 42);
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
        QTest::addColumn<bool>("samePicture");
        QTest::addColumn<bool>("sameSound");
        QTest::addColumn<int>("rounds");
        QTest::newRow("three") << 3 << false << false << 0;
        QTest::newRow("four") << 4 << false << false << 4;
        QTest::newRow("five") << 5 << false << false << 5;
        QTest::newRow("four, two share a picture") << 4 << true << false << 0;
        QTest::newRow("five, two share a picture") << 5 << true << false << 5;
        QTest::newRow("four, two share a sound") << 4 << false << true << 0;
        QTest::newRow("five, two share a sound") << 5 << false << true << 5;
    }
    void smallSets()
    {
        QFETCH(int, count);
        QFETCH(bool, samePicture);
        QFETCH(bool, sameSound);
        QFETCH(int, rounds);
        const Fakes f = fakes(count, samePicture, sameSound);
        const game::Pool pool = f.pool();
        QCOMPARE(game::playable(game::Set::Hout, pool), rounds > 0);
        QVERIFY(!game::playable(game::Set::Koper, pool));
        for (game::Level level : {game::Level::Makkelijk, game::Level::Moeilijk}) {
            for (quint32 seed = 0; seed < 200; ++seed) {
                const auto game = game::draw(game::Set::Hout, level, pool, seed);
                // With one look-alike pair in five, the pair's two can still be asked, each with the other three.
                QCOMPARE(int(game.size()), rounds);
                QVERIFY(fault(game::Set::Hout, pool, game).isEmpty());
            }
        }
        QVERIFY(game::draw(game::Set::Koper, game::Level::Makkelijk, pool, 1).empty());
    }

    // Only the instruments whose sound is there are asked.
    void usableOnly()
    {
        const game::Pool usable = game::usable(catalogue::all(), [](const catalogue::Instrument& row) {
            return QStringView(row.name) != u"hobo" && QStringView(row.name) != u"fagot";
        });
        QCOMPARE(int(usable.size()), int(catalogue::all().size()) - 2);
        for (quint32 seed = 0; seed < 300; ++seed)
            for (const game::Round& r : game::draw(game::Set::Hout, game::Level::Moeilijk, usable, seed))
                for (const catalogue::Instrument* c : r.choices)
                    QVERIFY(QStringView(c->name) != u"hobo" && QStringView(c->name) != u"fagot");
    }

    // The one instrument the galleries show twice gets its own picture in the game.
    void ownPictures()
    {
        QSet<QString> shown;
        for (const catalogue::Instrument& row : catalogue::all()) {
            const game::Shown s = game::pictureOf(row);
            shown.insert(QString::fromUtf16(s.folder.name) + QString::fromUtf16(s.piece).toLower());
        }
        QCOMPARE(int(shown.size()), int(catalogue::all().size()));
        QCOMPARE(QStringView(game::pictureOf(*named(u"folkgitaar")).piece), QStringView(u"\\folkgitaar.gif"));
        QCOMPARE(QStringView(game::pictureOf(*named(u"viool")).folder.name), QStringView(catalogue::kBeeld2.name));
    }

    // The sentence names the instrument as the table does; the score gets a word that fits.
    void wordsAndScore()
    {
        QCOMPARE(game::articleOf(*named(u"hobo")), game::Article::De);
        QCOMPARE(game::articleOf(*named(u"cymbalom")), game::Article::De);
        QCOMPARE(game::articleOf(*named(u"accordeon")), game::Article::Het);
        QCOMPARE(game::articleOf(*named(u"orgel")), game::Article::Het);
        QCOMPARE(game::articleOf(*named(u"bongo's")), game::Article::Plural);
        const std::pair<int, int> bands[] = {{10, 0}, {8, 1}, {7, 1}, {6, 2}, {4, 2}, {3, 3}, {0, 3}};
        for (const auto& [right, band] : bands) QCOMPARE(game::band(right, 10), band);
        QCOMPARE(game::band(8, 8), 0);
    }

    // A missed instrument comes back once, three rounds later or last; the second miss does not bring
    // it back again; one answer per round; the missed list keeps each once.
    void missedComesBack()
    {
        game::Game g(game::Set::Hout, game::Level::Makkelijk, everything(), 3);
        QCOMPARE(g.count(), 9);
        QVERIFY(g.pick(g.round().place));
        QVERIFY(!g.pick((g.round().place + 1) % 4)); // one answer per round
        QCOMPARE(g.right(), 1);
        g.next();
        const catalogue::Instrument* missed = g.round().answer;
        QVERIFY(!g.pick((g.round().place + 1) % 4));
        QCOMPARE(g.count(), 10);
        QCOMPARE(g.missed(), game::Pool{missed});
        for (int i = 0; i < game::Game::kComeBack; ++i) {
            g.next();
            QVERIFY(g.round().answer != missed);
            QVERIFY(g.pick(g.round().place));
        }
        g.next();
        QCOMPARE(g.round().answer, missed);
        QVERIFY(!g.pick((g.round().place + 1) % 4)); // missed again: not a third time
        QCOMPARE(g.count(), 10);
        QCOMPARE(g.missed(), game::Pool{missed});
        // Missing the last round brings it back as the last.
        while (g.index() < g.count() - 1) {
            g.next();
            QVERIFY(g.pick(g.round().place));
        }
        g.next();
        QVERIFY(g.finished());
        QVERIFY(!g.pick(0));
        QCOMPARE(g.right(), 1 + game::Game::kComeBack + (10 - 6));

        game::Game h(game::Set::Hout, game::Level::Moeilijk, everything(), 5);
        while (h.index() < h.count() - 1) {
            QVERIFY(h.pick(h.round().place));
            h.next();
        }
        const catalogue::Instrument* end = h.round().answer;
        QVERIFY(!h.pick((h.round().place + 1) % 4));
        h.next();
        QVERIFY(!h.finished());
        QCOMPARE(h.round().answer, end);
    }
};

QTEST_GUILESS_MAIN(TestGame)
#include "test_game.moc"
