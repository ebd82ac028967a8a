#include "startup/startup.hpp"

namespace bluedot {

// Not built yet: saving and loading.
Next save_game(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}

Next load_game(Game& game) { return fatal_stop(game, "File not found"); }

}  // namespace bluedot
