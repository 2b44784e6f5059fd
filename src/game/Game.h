// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listening game's rules: which instruments a set holds, how a game of rounds is drawn so that every
// round is fair at the level asked, which missed instrument comes back, and how it is scored. Qt Core
// only, no disk: the screen says which sounds can be played, shows and plays what this decides.

#include "catalogue/Catalogue.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

namespace game {

// The table's sets, and all of them mixed.
enum class Set { Strijk, Tokkel, Hout, Koper, Orgel, Trom, Zelf, Alles };
static_assert(int(Set::Alles) == catalogue::kSetCount);
inline constexpr std::array<Set, 8> kSets = {Set::Strijk, Set::Tokkel, Set::Hout, Set::Koper,
                                             Set::Orgel,  Set::Trom,   Set::Zelf, Set::Alles};

// Makkelijk: the other three choices sound unlike the answer and unlike each other. Moeilijk: they are
// the answer's nearest neighbours in sound.
enum class Level { Makkelijk, Moeilijk };

inline constexpr int kRounds = 10; // at most; a smaller set asks each of its instruments once
inline constexpr int kChoices = 4;

using Pool = std::vector<const catalogue::Instrument*>;

Set setOf(const catalogue::Instrument& row);
// The instruments of pool that belong to set, in pool order.
Pool members(Set set, const Pool& pool);
// The rows that hasSound accepts, in table order.
Pool usable(std::span<const catalogue::Instrument> rows,
            const std::function<bool(const catalogue::Instrument&)>& hasSound);

// How unlike two instruments sound: 0 for the same sound, larger for sounds further apart.
using Distance = std::function<double(const catalogue::Instrument&, const catalogue::Instrument&)>;
// The distance measured on the shipped sound files (content/similarity.tsv); a pair the table does not
// hold counts as far apart.
double measuredDistance(const catalogue::Instrument& a, const catalogue::Instrument& b);

// The picture the game shows for an instrument: its gallery picture, unless another instrument shares
// it (gitaar and folkgitaar); then its own detail picture, so that each choice looks like itself.
struct Shown {
    catalogue::Folder folder;
    const char16_t* piece;
};
Shown pictureOf(const catalogue::Instrument& row);

struct Round {
    const catalogue::Instrument* answer = nullptr;
    std::array<const catalogue::Instrument*, kChoices> choices{};
    int place = 0; // where the answer stands among the choices
};

// Deals rounds: the other three choices from the answer's own set, no picture or sound twice among the
// four, chosen for the level; the answer's place from shuffled runs of the four places so each place
// comes up equally often.
class Dealer {
public:
    Dealer(Set set, Level level, Pool usable, quint32 seed, Distance distance = measuredDistance);
    // A fair round asking answer, or nothing when its set has too few that differ from it.
    std::optional<Round> deal(const catalogue::Instrument* answer);
    // The set's instruments in a shuffled order: the order a game asks them in.
    Pool shuffled();

private:
    // Close: one is among the other's reach nearest in their set.
    bool close(int a, int b, int reach) const;
    double distance(int a, int b) const { return distance_[size_t(a) * players_.size() + size_t(b)]; }
    // The same picture on screen or the same sound: a child could not tell the two apart.
    bool twins(int a, int b) const { return twins_[size_t(a) * players_.size() + size_t(b)]; }
    Set set_;
    Level level_;
    Pool usable_;
    // The instruments this dealer can put in a round, and between each two of one set their distance
    // and how many of that set lie nearer to the first.
    Pool players_;
    std::unordered_map<const catalogue::Instrument*, int> index_;
    std::vector<double> distance_;
    std::vector<int> nearer_;
    std::vector<bool> twins_;
    std::mt19937 rng_;
    std::array<int, kChoices> places_{};
    int dealt_ = kChoices;
};

// A game: up to kRounds rounds, no instrument asked twice. Empty when the set is not playable.
std::vector<Round> draw(Set set, Level level, const Pool& usable, quint32 seed,
                        const Distance& distance = measuredDistance);
// A set can be played when it holds at least four usable instruments that make a fair round.
bool playable(Set set, const Pool& usable);

// The seed of the next game: from the clock, unless a test has fixed it.
quint32 nextSeed();
// Test hook: every later game starts from this seed (nullopt: the clock again).
void fixSeed(std::optional<quint32> seed);

using Article = catalogue::Article;
inline Article articleOf(const catalogue::Instrument& row) { return row.article; }

// How well a game went, from 0 (all right) to 3 (fewer than four in ten).
int band(int right, int asked);

// One game being played: its rounds, the round on view, the answers so far. A missed instrument comes
// back once, kComeBack rounds later (or last, when the game ends sooner).
class Game {
public:
    static constexpr int kComeBack = 3;
    Game(Set set, Level level, const Pool& usable, quint32 seed, Distance distance = measuredDistance);
    int count() const { return int(rounds_.size()); }
    int index() const { return index_; }
    const Round& round() const { return rounds_[size_t(index_)]; }
    bool finished() const { return index_ >= count(); }
    // The answer given in this round, or -1.
    int picked() const { return picked_; }
    bool answered() const { return picked_ >= 0; }
    // Takes the child's pick once per round; true when it was right.
    bool pick(int place);
    // The next round (past the last: finished).
    void next();
    int right() const { return right_; }
    // The instruments missed at least once, in the order they were missed.
    const Pool& missed() const { return missed_; }

private:
    Dealer dealer_;
    std::vector<Round> rounds_;
    std::vector<bool> again_; // per round: it is a missed instrument's second chance
    Pool missed_;
    int index_ = 0;
    int picked_ = -1;
    int right_ = 0;
};

} // namespace game
