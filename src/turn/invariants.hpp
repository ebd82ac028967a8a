#pragma once
// What must hold between any two commands of a game, whatever was typed:
// the player stands in a room, the clock's turn count is below an hour,
// every story flag is 0 or 1, and the armor is what the worn things give.
// And every fight ends: the fuzzers and the soak have the play loop check
// both after every command.

#include <optional>
#include <string>

#include "core/game.hpp"
#include "turn/play.hpp"

namespace bluedot {

// Empty when all holds; else what is broken.
std::optional<std::string> broken_invariant(const GameState& state);

// Only the room: all a loaded game promises, since a save file may hold odd
// values that break nothing (a flag of 2, a turn count far from the hour).
std::optional<std::string> broken_room(const GameState& state);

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

// Every check of a game played from its start: all the invariants, and
// fights no longer than play makes them.
inline constexpr Checks kPlayChecks{broken_invariant, fight_limit_of_play};

}  // namespace bluedot
