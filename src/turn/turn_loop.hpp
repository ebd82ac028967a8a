#pragma once
#include "core/say.hpp"

namespace bluedot {

// The room display: title, description, exits, notices, the objects here.
Next show_room(Game& game);
// The per-turn events, the prompt, one command line, and its handler.
Next next_command(Game& game);
// The command line read at the prompt already shown, and its handler: where
// a game held at its prompt takes up its turn again.
Next run_command_line(Game& game);

}  // namespace bluedot
