// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Game.h"

#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <random>

namespace game {
namespace {

Q_LOGGING_CATEGORY(lcGame, "musivero.game")

std::optional<quint32> g_fixedSeed; // set by the tests only

// Two choices a child could not tell apart: the same picture or the same sound.
bool alike(const catalogue::Instrument& a, const catalogue::Instrument& b)
{
    return &a == &b || QStringView(a.galleryPicture).compare(QStringView(b.galleryPicture), Qt::CaseInsensitive) == 0
           || QStringView(a.sound).compare(QStringView(b.sound), Qt::CaseInsensitive) == 0;
}

} // namespace

Set familyOf(const catalogue::Instrument& row)
{
    switch (row.family) {
    case 'a': return Set::Strijkers;
    case 'b': return QStringView(row.code).toInt() < 11 ? Set::Houtblazers : Set::Koperblazers;
    default: return Set::Slagwerkers;
    }
}

Pool members(Set set, const Pool& pool)
{
    Pool out;
    for (const catalogue::Instrument* row : pool)
        if (set == Set::Alles || familyOf(*row) == set) out.push_back(row);
    return out;
}

bool readable(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > 0;
}

Pool withSound(std::span<const catalogue::Instrument> rows,
               const std::function<QString(const catalogue::Instrument&)>& soundPath)
{
    Pool out;
    for (const catalogue::Instrument& row : rows) {
        const QString path = soundPath(row);
        if (readable(path)) out.push_back(&row);
        else
            qCWarning(lcGame, "listening game: %s is not asked, its sound cannot be read: %s",
                      qUtf8Printable(QString::fromUtf16(row.name)), qUtf8Printable(path));
    }
    return out;
}

std::vector<Round> draw(Set set, const Pool& usable, quint32 seed)
{
    std::mt19937 rng(seed);
    const Pool inSet = members(set, usable);
    if (inSet.size() < size_t(kChoices)) return {};
    Pool asked = inSet;
    std::shuffle(asked.begin(), asked.end(), rng);

    std::vector<Round> rounds;
    std::array<int, kChoices> places{};
    int dealt = kChoices;
    for (const catalogue::Instrument* answer : asked) {
        if (int(rounds.size()) == kRounds) break;
        Pool others = set == Set::Alles ? members(familyOf(*answer), usable) : inSet;
        std::shuffle(others.begin(), others.end(), rng);
        Pool four{answer};
        for (const catalogue::Instrument* other : others) {
            if (four.size() == size_t(kChoices)) break;
            if (std::none_of(four.begin(), four.end(), [&](auto* c) { return alike(*c, *other); }))
                four.push_back(other);
        }
        if (four.size() < size_t(kChoices)) continue; // no fair round with this one: it is not asked
        if (dealt == kChoices) {
            places = {0, 1, 2, 3};
            std::shuffle(places.begin(), places.end(), rng);
            dealt = 0;
        }
        Round round;
        round.answer = answer;
        round.place = places[size_t(dealt++)];
        for (int p = 0, next = 1; p < kChoices; ++p)
            round.choices[size_t(p)] = p == round.place ? answer : four[size_t(next++)];
        rounds.push_back(round);
    }
    return rounds;
}

bool playable(Set set, const Pool& usable)
{
    // Look-alikes could leave four instruments without a single fair round.
    return members(set, usable).size() >= size_t(kChoices) && !draw(set, usable, 0).empty();
}

quint32 nextSeed()
{
    if (g_fixedSeed) return (*g_fixedSeed)++;
    return quint32(std::chrono::steady_clock::now().time_since_epoch().count()
                   ^ std::chrono::system_clock::now().time_since_epoch().count());
}

void fixSeed(std::optional<quint32> seed) { g_fixedSeed = seed; }

Article articleOf(const catalogue::Instrument& row)
{
    static const QStringList het = {QStringLiteral("orgel"), QStringLiteral("harmonium"), QStringLiteral("klavecimbel"),
                                    QStringLiteral("woodblock"), QStringLiteral("cymbalom")};
    // The names that are plural as the gallery writes them.
    static const QStringList plural = {QStringLiteral("bekkens"),      QStringLiteral("bongo's"),
                                       QStringLiteral("conga's"),      QStringLiteral("buisklokken"),
                                       QStringLiteral("castagnetten"), QStringLiteral("maracas"),
                                       QStringLiteral("claves"),       QStringLiteral("timbales")};
    const QString name = QString::fromUtf16(row.name);
    if (het.contains(name)) return Article::Het;
    if (plural.contains(name)) return Article::Plural;
    return Article::De;
}

int band(int right, int asked)
{
    if (asked > 0 && right == asked) return 0;
    if (right * 10 >= asked * 7) return 1;
    if (right * 10 >= asked * 4) return 2;
    return 3;
}

bool Game::pick(int place)
{
    if (finished() || answered() || place < 0 || place >= kChoices) return false;
    picked_ = place;
    const bool good = place == round().place;
    if (good) ++right_;
    return good;
}

void Game::next()
{
    if (finished()) return;
    ++index_;
    picked_ = -1;
}

} // namespace game
