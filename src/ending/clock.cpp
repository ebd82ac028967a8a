#include "ending/ending.hpp"

namespace bluedot {

Next clock_tick(Game& game) {
    GameState& s = game.state;
    s.hour += 1;
    s.magic_points = 0;
    if (s.hour == 13) s.hour = 1;
    if (location(game, Row::Globe) == Location::Carried) {
        print_inline(game, "It is now ");
        colour(game, 12);
        print_number(game, s.hour);
        print(game, "o'clock.");
    }
    if (s.hour == 5) {
        colour(game, 12);
        print(game, "Shit! Only 1 more hour until the mall closes!");
        pause(game, 1);
        colour(game, 8);
        print(game, "Hurry your ass up!");
        pause(game, 1);
        colour(game, 7);
    }
    if (s.hour == 6) {
        colour(game, 12);
        print(game, "The mall has closed...");
        pause(game, 1);
        colour(game, 7);
        print(game, "FUCK!");
        pause(game, 1);
        print(game, "Well, you'll have to explain to your brother how you");
        print(game, "messed you in getting 'Hamster Adventures' for him...");
        pause(game, 3);
        colour(game, 7);
        return final_statistics(game);
    }
    return Next::NextCommand;
}

}  // namespace bluedot
