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
        say(game, "Shit! Only 1 more hour until the mall closes!", 1);
        colour(game, Colour::DarkGrey);
        say(game, "Hurry your ass up!", 1);
        colour(game, Colour::LightGrey);
    }
    if (s.hour == 6) {
        colour(game, Colour::LightRed);
        say(game, "The mall has closed...", 1);
        colour(game, Colour::LightGrey);
        say(game, "FUCK!", 1);
        print(game, "Well, you'll have to explain to your brother how you");
        say(game, "messed you in getting 'Hamster Adventures' for him...", 3);
        colour(game, Colour::LightGrey);
        return final_statistics(game);
    }
    return Next::NextCommand;
}

}  // namespace bluedot
