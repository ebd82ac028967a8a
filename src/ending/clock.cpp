#include "ending/ending.hpp"

namespace bluedot {

Next clock_tick(Game& game) {
    GameState& s = game.state;
    s.hour += 1;
    s.magic_points = 0;
    if (s.hour == 13) s.hour = 1;
    if (location(game, Row::Globe) == Location::Carried) {
        print_inline(game, "It is now ");
        colour(game, Colour::LightRed);
        print_number(game, s.hour);
        print(game, "o'clock.");
    }
    if (s.hour == 5) {
        colour(game, Colour::LightRed);
        print(game, "Shit! Only 1 more hour until the mall closes!");
        pause(game, 1);
        colour(game, Colour::DarkGrey);
        print(game, "Hurry your ass up!");
        pause(game, 1);
        colour(game, Colour::LightGrey);
    }
    if (s.hour == 6) {
        colour(game, Colour::LightRed);
        print(game, "The mall has closed...");
        pause(game, 1);
        colour(game, Colour::LightGrey);
        print(game, "FUCK!");
        pause(game, 1);
        print(game, "Well, you'll have to explain to your brother how you");
        print(game, "messed you in getting 'Hamster Adventures' for him...");
        pause(game, 3);
        colour(game, Colour::LightGrey);
        return final_statistics(game);
    }
    return Next::NextCommand;
}

}  // namespace bluedot
