#include "combat/combat.hpp"

namespace bluedot {

// Not built yet: every verb here answers as the parser does for an unknown noun.
Next kill(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}

}  // namespace bluedot
