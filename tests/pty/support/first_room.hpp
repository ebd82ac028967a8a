#pragma once
// The way every player starts: the three introduction pages, a new game,
// and the first room's prompt.

#include <string_view>

#include "pty_session.hpp"

namespace pty_test {

// After a room display, the prompt: the exits line closes with ">", then the
// command prompt is ">" (both brown).
inline bool wait_for_prompt(PtySession& game) {
    return game.expect("Obvious exits: ", 10.0) && game.expect(">", 2.0) && game.expect(">", 5.0);
}

// From launch to the first room's prompt, as a new player whose name is
// typed with these keys (Enter included) and who is cool.
inline bool to_the_first_room(PtySession& game, std::string_view name_keys = "Sam\r") {
    for (int page = 0; page < 3; ++page) {
        if (!game.expect("*** Press any key ***", 5.0)) return false;
        game.collect(0.1);
        game.type(" ");
    }
    if (!game.expect("Are you playing a saved game? ", 5.0) || !game.expect(":", 2.0)) return false;
    game.type("n\r");
    if (!game.expect("what is your name, man?", 5.0)) return false;
    game.type(name_keys);
    if (!game.expect("etc.):", 5.0)) return false;
    game.type("cool\r");
    return wait_for_prompt(game);
}

}  // namespace pty_test
