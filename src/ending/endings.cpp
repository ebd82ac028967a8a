#include "core/credits.hpp"
#include "ending/ending.hpp"

namespace bluedot {

Next checkout(Game& game) {
    GameState& s = game.state;
    if (s.hit_points < 1 || s.player_died == 1) {
        game.console.clear_screen();
        return final_statistics(game);
    }
    colour(game, Colour::LightGrey);
    if (s.gold < 22) {
        say(game, "He scowls.", 1);
        say(game, "You don't have enough money!", 1);
        say(game, "'Out of my store, you jerk off!'", 1);
        say(game, "You are thrown head first out of Video Stop.", 1);
        s.room = Room::NorthByPets;
        say(game, "Go get some more cash before the store closes!", 1);
        return Next::NextCommand;
    }
    s.gold -= 22;
    say(game, "You have successfully purchased Hamster Adventures!", 1);
    say(game, "Thomas will be wetting his pants over this for weeks, man!", 1);
    say(game, "Great going, man!", 1);
    print(game, "");
    say(game, "THE END", 2);
    game.console.clear_screen();
    return final_statistics(game);
}

Next caught_ending(Game& game) {
    game.console.clear_screen();
    return final_statistics(game);
}

Next final_statistics(Game& game) {
    const GameState& s = game.state;
    print(game, "");
    print(game, "Your final stats were:");
    print(game, "");
    print_inline(game, "Hit points: ");
    colour(game, Colour::DarkGrey);
    print_number(game, s.hit_points);
    colour(game, Colour::LightGrey);
    print_inline(game, "/");
    colour(game, Colour::DarkGrey);
    print(game, format_number(s.max_hit_points));
    colour(game, Colour::LightGrey);
    print_inline(game, "Gold coins:");
    colour(game, Colour::DarkGrey);
    print_number(game, s.gold);
    colour(game, Colour::LightGrey);
    print_inline(game, "     Experience (exp):");
    colour(game, Colour::DarkGrey);
    print(game, format_number(s.experience));
    colour(game, Colour::LightGrey);
    print_inline(game, "Score:");
    colour(game, Colour::DarkGrey);
    print(game, format_number(s.score));
    colour(game, Colour::LightGrey);
    print(game, "");
    say(game, "Great going, man!", 1);
    print(game, "");
    print(game, "THE END");
    print(game, "");
    colour(game, Colour::LightGreen);
    print(game, kContactAddress);
    // The program ends as quit ends it: the statistics stay on the screen
    // for a pause that a key cuts short, and no command is read after them.
    pause(game, 5);
    return Next::GameOver;
}

}  // namespace bluedot
