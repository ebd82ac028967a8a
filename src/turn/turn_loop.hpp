#pragma once
#include "core/say.hpp"

namespace bluedot {

// The room display: title, description, exits, notices, the objects here.
Next show_room(Game& game);
// The per-turn events, the prompt, one command line, and its handler.
Next next_command(Game& game);

}  // namespace bluedot
