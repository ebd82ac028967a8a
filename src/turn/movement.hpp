#pragma once
#include "core/say.hpp"

namespace bluedot {

// go, enter and the one-letter directions, with the Jock, the Old Man and
// the crosswalk.
Next go_handler(Game& game);

}  // namespace bluedot
