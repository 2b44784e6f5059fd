// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <climits>
#include <limits>

namespace game {
namespace {

// content/similarity.tsv as built in: the measured distance between every two sound files.
#include "SimilarityTable.inc"

std::optional<quint32> g_fixedSeed; // set by the tests only

bool same(const char16_t* a, const char16_t* b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

// Two choices a child could not tell apart: the same picture on screen or the same sound.
bool alike(const catalogue::Instrument& a, const catalogue::Instrument& b)
{
    if (&a == &b || same(a.sound, b.sound)) return true;
    const Shown pa = pictureOf(a);
    const Shown pb = pictureOf(b);
    return QStringView(pa.folder.name) == QStringView(pb.folder.name) && same(pa.piece, pb.piece);
}

QString fileOf(const catalogue::Instrument& row)
{
    return QString::fromUtf16(row.sound).section(QLatin1Char('\\'), -1).toLower();
}

// The table read once: for each sound file its row of distances, columns in the header's order.
struct Table {
    QHash<QString, int> index;
    std::vector<std::vector<double>> rows;
    std::vector<int> ofRow; // per catalogue row, its sound's place in the table (-1: not measured)
};

const Table& table()
{
    static const Table t = [] {
        Table out;
        QStringList header;
        for (const QString& line : QString::fromUtf8(kSimilarityTable).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (header.isEmpty()) {
                header = cells.mid(2); // sound, sha256, then one column per sound
                for (int i = 0; i < header.size(); ++i) out.index.insert(header[i].toLower(), i);
                continue;
            }
            const int at = int(out.index.value(cells[0].toLower(), -1));
            if (at < 0 || cells.size() != header.size() + 2) continue; // the table's test reports it
            out.rows.resize(size_t(header.size()));
            std::vector<double>& row = out.rows[size_t(at)];
            for (int i = 2; i < cells.size(); ++i) row.push_back(cells[i].toDouble());
        }
        for (const catalogue::Instrument& row : catalogue::all())
            out.ofRow.push_back(int(out.index.value(fileOf(row), -1)));
        return out;
    }();
    return t;
}

int placeOf(const Table& t, const catalogue::Instrument& row)
{
    const std::span<const catalogue::Instrument> rows = catalogue::all();
    if (&row >= rows.data() && &row < rows.data() + rows.size()) return t.ofRow[size_t(&row - rows.data())];
    return int(t.index.value(fileOf(row), -1));
}

} // namespace

Shown pictureOf(const catalogue::Instrument& row)
{
    const std::span<const catalogue::Instrument> rows = catalogue::all();
    const auto shares = [&](const catalogue::Instrument& r) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& other) {
            return &other != &r && same(other.galleryPicture, r.galleryPicture);
        });
    };
    static const std::vector<bool> shared = [&] {
        std::vector<bool> out;
        for (const catalogue::Instrument& r : rows) out.push_back(shares(r));
        return out;
    }();
    const bool inTable = &row >= rows.data() && &row < rows.data() + rows.size();
    if (inTable ? shared[size_t(&row - rows.data())] : shares(row)) return {catalogue::kBeeld3, row.detailPicture};
    return {catalogue::kBeeld2, row.galleryPicture};
}

Set setOf(const catalogue::Instrument& row) { return Set(int(row.set)); }

Pool members(Set set, const Pool& pool)
{
    Pool out;
    for (const catalogue::Instrument* row : pool)
        if (set == Set::Alles || setOf(*row) == set) out.push_back(row);
    return out;
}

Pool usable(std::span<const catalogue::Instrument> rows,
            const std::function<bool(const catalogue::Instrument&)>& hasSound)
{
    Pool out;
    for (const catalogue::Instrument& row : rows)
        if (hasSound(row)) out.push_back(&row);
    return out;
}

double measuredDistance(const catalogue::Instrument& a, const catalogue::Instrument& b)
{
    const Table& t = table();
    const int i = placeOf(t, a);
    const int j = placeOf(t, b);
    if (i < 0 || j < 0 || size_t(i) >= t.rows.size() || size_t(j) >= t.rows[size_t(i)].size())
        return std::numeric_limits<double>::max();
    return t.rows[size_t(i)][size_t(j)];
}

Dealer::Dealer(Set set, Level level, Pool usable, quint32 seed, Distance distance)
    : set_(set), level_(level), usable_(std::move(usable)), players_(members(set, usable_)), rng_(seed)
{
    const size_t n = players_.size();
    for (size_t i = 0; i < n; ++i) index_.emplace(players_[i], int(i));
    distance_.assign(n * n, std::numeric_limits<double>::max());
    nearer_.assign(n * n, std::numeric_limits<int>::max());
    const auto together = [&](size_t i, size_t j) { return setOf(*players_[i]) == setOf(*players_[j]); };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (together(i, j)) distance_[i * n + j] = i == j ? 0.0 : distance(*players_[i], *players_[j]);
    twins_.assign(n * n, false);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            twins_[i * n + j] = alike(*players_[i], *players_[j]);
            if (i == j || !together(i, j)) continue;
            int count = 0;
            for (size_t k = 0; k < n; ++k)
                if (k != i && k != j && together(i, k) && distance_[i * n + k] < distance_[i * n + j]) ++count;
            nearer_[i * n + j] = count;
        }
    }
}

Pool Dealer::shuffled()
{
    Pool out = players_;
    std::shuffle(out.begin(), out.end(), rng_);
    return out;
}

bool Dealer::close(int a, int b, int reach) const
{
    const size_t n = players_.size();
    return nearer_[size_t(a) * n + size_t(b)] < reach || nearer_[size_t(b) * n + size_t(a)] < reach;
}

std::optional<Round> Dealer::deal(const catalogue::Instrument* answer)
{
    const auto found = index_.find(answer);
    if (found == index_.end()) return std::nullopt;
    const int at = found->second;
    // The answer's own set, even when all sets are mixed.
    std::vector<int> others;
    for (size_t i = 0; i < players_.size(); ++i)
        if (setOf(*players_[i]) == setOf(*answer) && !twins(int(i), at)) others.push_back(int(i));
    // Close: one of the two is among the nearest quarter (at least two) of the other in their set.
    const int set =
        int(std::count_if(players_.begin(), players_.end(), [&](auto* p) { return setOf(*p) == setOf(*answer); }));
    const int reach = std::max(2, set / 4);
    std::shuffle(others.begin(), others.end(), rng_); // ties fall at random
    std::stable_sort(others.begin(), others.end(), [&](int x, int y) {
        return level_ == Level::Moeilijk ? distance(at, x) < distance(at, y) : distance(at, x) > distance(at, y);
    });

    std::vector<int> four{at};
    if (level_ == Level::Moeilijk) {
        for (int o : others)
            if (four.size() < size_t(kChoices)
                && std::none_of(four.begin(), four.end(), [&](int c) { return twins(c, o); }))
                four.push_back(o);
    } else {
        // Of all threes from the set, those that keep the four furthest apart: never the answer's very
        // nearest where the set leaves a choice, then fewest pairs where one is the other's nearest, then fewest within
        // the nearest quarter (each first with the answer, then among themselves), then most from the farther half of
        // the answer's set; one of these at random, so that easy games do not always offer the same.
        const size_t half = std::min(others.size(), std::max(size_t(kChoices - 1), (others.size() + 1) / 2));
        std::vector<std::array<int, 3>> best;
        std::array<int, 6> bestKey;
        bestKey.fill(INT_MAX);
        const size_t m = others.size();
        for (size_t i = 0; i < m; ++i)
            for (size_t j = i + 1; j < m; ++j)
                for (size_t k = j + 1; k < m; ++k) {
                    const int x = others[i], y = others[j], z = others[k];
                    if (twins(x, y) || twins(x, z) || twins(y, z)) continue;
                    const int all[] = {at, x, y, z};
                    // Near the answer weighs before near each other: the child compares each with
                    // what was heard.
                    std::array<int, 6> key{0, 0, 0, 0, 0, int(j >= half) + int(k >= half) + int(i >= half)};
                    const size_t n = players_.size();
                    for (int u = 0; u < 4; ++u) {
                        if (u > 0) key[0] += nearer_[size_t(at) * n + size_t(all[u])] == 0; // the answer's very nearest
                        for (int v = u + 1; v < 4; ++v) {
                            key[u == 0 ? 1 : 2] += close(all[u], all[v], 1);
                            key[u == 0 ? 3 : 4] += close(all[u], all[v], reach);
                        }
                    }
                    if (key < bestKey) {
                        bestKey = key;
                        best.clear();
                    }
                    if (key == bestKey) best.push_back({x, y, z});
                }
        if (!best.empty()) {
            const auto& three = best[std::uniform_int_distribution<size_t>(0, best.size() - 1)(rng_)];
            four.insert(four.end(), three.begin(), three.end());
        }
    }
    if (four.size() < size_t(kChoices)) return std::nullopt;
    std::shuffle(four.begin() + 1, four.end(), rng_);

    if (dealt_ == kChoices) {
        places_ = {0, 1, 2, 3};
        std::shuffle(places_.begin(), places_.end(), rng_);
        dealt_ = 0;
    }
    Round round;
    round.answer = answer;
    round.place = places_[size_t(dealt_++)];
    for (int p = 0, next = 1; p < kChoices; ++p)
        round.choices[size_t(p)] = p == round.place ? answer : players_[size_t(four[size_t(next++)])];
    return round;
}

std::vector<Round> draw(Set set, Level level, const Pool& usable, quint32 seed, const Distance& distance)
{
    Dealer dealer(set, level, usable, seed, distance);
    std::vector<Round> rounds;
    for (const catalogue::Instrument* answer : dealer.shuffled()) {
        if (int(rounds.size()) == kRounds) break;
        if (std::optional<Round> r = dealer.deal(answer)) rounds.push_back(*r); // else: no fair round, not asked
    }
    return rounds;
}

bool playable(Set set, const Pool& usable)
{
    // Look-alikes could leave four instruments without a single fair round.
    return members(set, usable).size() >= size_t(kChoices) && !draw(set, Level::Moeilijk, usable, 0).empty();
}

quint32 nextSeed()
{
    if (g_fixedSeed) return (*g_fixedSeed)++;
    return quint32(std::chrono::steady_clock::now().time_since_epoch().count()
                   ^ std::chrono::system_clock::now().time_since_epoch().count());
}

void fixSeed(std::optional<quint32> seed) { g_fixedSeed = seed; }

int band(int right, int asked)
{
    if (asked > 0 && right == asked) return 0;
    if (right * 10 >= asked * 7) return 1;
    if (right * 10 >= asked * 4) return 2;
    return 3;
}

Game::Game(Set set, Level level, const Pool& usable, quint32 seed, Distance distance)
    : dealer_(set, level, usable, seed ^ 0x9E3779B9u, distance), rounds_(draw(set, level, usable, seed, distance)),
      again_(rounds_.size(), false)
{
}

bool Game::pick(int place)
{
    if (finished() || answered() || place < 0 || place >= kChoices) return false;
    picked_ = place;
    const Round& r = round();
    const bool good = place == r.place;
    if (good) {
        ++right_;
        return true;
    }
    if (std::find(missed_.begin(), missed_.end(), r.answer) == missed_.end()) missed_.push_back(r.answer);
    if (!again_[size_t(index_)]) {
        if (std::optional<Round> back = dealer_.deal(r.answer)) {
            const size_t at = std::min(rounds_.size(), size_t(index_ + kComeBack + 1));
            rounds_.insert(rounds_.begin() + std::ptrdiff_t(at), *back);
            again_.insert(again_.begin() + std::ptrdiff_t(at), true);
        }
    }
    return false;
}

void Game::next()
{
    if (finished()) return;
    ++index_;
    picked_ = -1;
}

} // namespace game
