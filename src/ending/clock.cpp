/*
 * Moves the clock on one hour per call, warns the player at five, and at six ends the game through
 * final_statistics.
 */
#include "ending/ending.hpp"

namespace bluedot {

Next clock_tick(Game& game) {
    GameState& s = game.state;
    s.hour += 1;
    s.magic_points = 0;
    // A twelve-hour dial: 12 steps to 13 and becomes 1 here, before the hour is shown or compared.
    if (s.hour == 13) s.hour = 1;
    // Only a player carrying the globe is told the hour; the messages at five and six come
    // regardless.
    if (location(game, Row::Globe) == Location::Carried)
        tell(game, {Said::figure("It is now ", Colour::LightRed, s.hour), {"o'clock."}});
    if (s.hour == 5) {
        tell(game, {{Colour::LightRed, "Shit! Only 1 more hour until the mall closes!", 1},
                    {Colour::DarkGrey, "Hurry your ass up!", 1},
                    Said::colour(Colour::LightGrey)});
    }
    if (s.hour == 6) {
        tell(game, {{Colour::LightRed, "The mall has closed...", 1},
                    {Colour::LightGrey, "FUCK!", 1},
                    {"Well, you'll have to explain to your brother how you"},
                    {"messed you in getting 'Hamster Adventures' for him...", 3},
                    Said::colour(Colour::LightGrey)});
        return final_statistics(game);
    }
    return Next::NextCommand;
}

}  // namespace bluedot
