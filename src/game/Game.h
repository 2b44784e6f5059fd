// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listening game's rules: which instruments a set holds, how a game of rounds is drawn so that every
// round is fair, and how it is scored. Qt Core only; the screen shows and plays what this decides.

#include "catalogue/Catalogue.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace game {

// The four families as the chooser offers them, and all of them mixed.
enum class Set { Strijkers, Houtblazers, Koperblazers, Slagwerkers, Alles };
inline constexpr std::array<Set, 5> kSets = {Set::Strijkers, Set::Houtblazers, Set::Koperblazers, Set::Slagwerkers,
                                             Set::Alles};

inline constexpr int kRounds = 10; // at most; a smaller set asks each of its instruments once
inline constexpr int kChoices = 4;

using Pool = std::vector<const catalogue::Instrument*>;

// The family an instrument is shown with: the wind splits into its two galleries, woodwind (codes below
// 11) and brass.
Set familyOf(const catalogue::Instrument& row);
// The instruments of pool that belong to set, in pool order.
Pool members(Set set, const Pool& pool);

// The instruments of rows whose sound file can be read; each one that cannot gets one log line.
// soundPath gives the file to try, as the file system names it.
Pool withSound(std::span<const catalogue::Instrument> rows,
               const std::function<QString(const catalogue::Instrument&)>& soundPath);
// A readable, non-empty file.
bool readable(const QString& path);

// A set can be played when it holds at least four usable instruments that make a fair round.
bool playable(Set set, const Pool& usable);

struct Round {
    const catalogue::Instrument* answer = nullptr;
    std::array<const catalogue::Instrument*, kChoices> choices{};
    int place = 0; // where the answer stands among the choices
};

// Draws a game from the usable instruments: no instrument asked twice, the other three choices from the
// same set (for Alles from the answer's own family), no picture or sound twice among the four, and the
// answer's place dealt from shuffled runs of the four places so each place comes up equally often.
// Empty when the set is not playable.
std::vector<Round> draw(Set set, const Pool& usable, quint32 seed);

// The seed of the next game: from the clock, unless a test has fixed it.
quint32 nextSeed();
// Test hook: every later game starts from this seed (nullopt: the clock again).
void fixSeed(std::optional<quint32> seed);

// How a sentence names the instrument: "de hobo", "het orgel", "de bongo's" (and then "waren").
enum class Article { De, Het, Plural };
Article articleOf(const catalogue::Instrument& row);

// How well a game went, from 0 (all right) to 3 (fewer than four in ten).
int band(int right, int asked);

// One game being played: its rounds, the round on view, the answers so far.
class Game {
public:
    explicit Game(std::vector<Round> rounds) : rounds_(std::move(rounds)) {}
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

private:
    std::vector<Round> rounds_;
    int index_ = 0;
    int picked_ = -1;
    int right_ = 0;
};

} // namespace game
