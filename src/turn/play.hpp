#pragma once
// The play loop: the room display and one command after another, from
// start-up or a re-entry point until the game is over.

#include <optional>
#include <string>

#include "core/game.hpp"

namespace bluedot {

// What must hold after a command: empty when it holds, else what is broken.
using CommandCheck = std::optional<std::string> (*)(const GameState&);

// Plays from one of the two re-entry points until the game is over or the
// typed input runs out. With a check, it is asked after every command, and
// the first command that breaks it ends play: then the answer says which
// command that was and what broke. The number of commands played goes to
// `commands` when one is given.
std::optional<std::string> run_from(Game& game, Next next, CommandCheck check = nullptr, long* commands = nullptr);

// The whole game from launch to its end.
void play(Game& game);

}  // namespace bluedot
