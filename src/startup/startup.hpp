#pragma once
#include "core/say.hpp"

namespace bluedot {

// From launch to the first room display: the screen, the title and the
// introduction, the world tables, the saved-game question, then a new game
// or the loader.
Next start_up(Game& game);
// The name and title, the new-game values; continues at the room display.
Next new_game(Game& game);
// The save commands: writes <name>.sav; continues at the next command.
Next save_game(Game& game);
// The saved game read at start-up; continues at the room display.
Next load_game(Game& game);

}  // namespace bluedot
