#include "verbs/verbs.hpp"

namespace bluedot {

// Not built yet: every verb here answers as the parser does for an unknown noun.
Next get_object(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}
Next drop_object(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}
Next wield_object(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}
Next unwield_object(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}
Next wear_object(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}
Next remove_object(Game& game) {
    print(game, "You can't do that here.");
    return Next::NextCommand;
}

}  // namespace bluedot
