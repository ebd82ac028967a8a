#include "verbs/verbs.hpp"

namespace bluedot {

// Not built yet: every verb here answers as the parser does for an unknown noun.
Next buy(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}
Next sell(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}

}  // namespace bluedot
