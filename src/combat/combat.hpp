#pragma once
#include "core/say.hpp"

namespace bluedot {

// The kill verb: a whole fight inside one command.
Next kill(Game& game);

}  // namespace bluedot
