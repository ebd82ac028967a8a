#pragma once
// What must hold between any two commands of a game, whatever was typed:
// the player stands in a room, the clock's turn count is below an hour,
// every story flag is 0 or 1, and the armor is what the worn things give.
// And every fight ends: the fuzzers and the soak check both.

#include <optional>
#include <string>

#include "core/game.hpp"

namespace bluedot {

// Empty when all holds; else what is broken.
std::optional<std::string> broken_invariant(const GameState& state);

// Only the room: all a loaded game promises, since a save file may hold odd
// values that break nothing (a flag of 2, a turn count far from the hour).
std::optional<std::string> broken_room(const GameState& state);

using InvariantCheck = std::optional<std::string> (*)(const GameState&);

// How many exchanges a fight that starts from this state may take before it
// counts as endless.
using FightLimit = long (*)(const GameState&);

// 10,000: far more than any fight play makes. Every blow the player takes
// costs at least 5 hit points (the armor is at most 70), one exchange in
// three or so brings a blow, and play gives the player a few hundred hit
// points and a few dozen HEALs at the most.
long fight_limit_of_play(const GameState& state);

// A save file may hold up to 32767 hit points and as many magic points,
// which no play reaches; such a fight still ends, but later. So 10,000, and
// one more for every hit point the player has or can heal back (25 for
// every 5 magic points): more than the 1 in 1.5 that the blows take.
long fight_limit_of_stored(const GameState& state);

struct Checks {
    InvariantCheck between_commands = broken_invariant;
    FightLimit longest_fight = fight_limit_of_play;
};

// Plays from `next` until the game is over or the typed input runs out,
// checking after every command, and stopping a fight that goes past its
// limit. Empty when every check held. The number of commands played goes to
// `commands` when one is given.
std::optional<std::string> play_checked(Game& game, Next next, const Checks& checks = {}, long* commands = nullptr);

}  // namespace bluedot
