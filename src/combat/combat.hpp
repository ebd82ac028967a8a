#pragma once
#include "core/game.hpp"

namespace bluedot {

// The kill verb: a whole fight inside one command.
Next kill(Game& game);

}  // namespace bluedot
