#pragma once
// What must hold between any two commands of a game, whatever was typed:
// the player stands in a room, the clock's turn count is below an hour,
// every story flag is 0 or 1, and the armor is what the worn things give.
// The fuzzer and the soak have the play loop check it after every command.

#include <optional>
#include <string>

#include "core/game.hpp"

namespace bluedot {

// Empty when all holds; else what is broken.
std::optional<std::string> broken_invariant(const GameState& state);

// Only the room: all a loaded game promises, since a save file may hold odd
// values that break nothing (a flag of 2, a turn count far from the hour).
std::optional<std::string> broken_room(const GameState& state);

}  // namespace bluedot
