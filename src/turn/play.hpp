#pragma once
// The play loop: the room display and one command after another, from
// start-up or a re-entry point until the game is over.

#include <optional>
#include <string>

#include "core/game.hpp"

namespace bluedot {

// What must hold after a command: empty when it holds, else what is broken.
using CommandCheck = std::optional<std::string> (*)(const GameState&);

// How many exchanges a fight that starts from this state may take before it
// counts as endless.
using FightLimit = long (*)(const GameState&);

// What a checked play asks (the fuzzers and the soak): each left empty is
// not asked.
struct Checks {
    CommandCheck between_commands = nullptr;
    FightLimit longest_fight = nullptr;
};

// Plays from one of the two re-entry points until the game is over or the
// typed input runs out. With checks, the first command that breaks one ends
// play: after every command its check is asked, and a fight that goes past
// its limit is stopped. Then the answer says which command that was and what
// broke. The number of commands played goes to `commands` when one is given.
std::optional<std::string> run_from(Game& game, Next next, const Checks& checks = {}, long* commands = nullptr);

// The whole game from launch to its end.
void play(Game& game);

}  // namespace bluedot
