#include "core/credits.hpp"
#include "ending/ending.hpp"

namespace bluedot {
namespace {

// What John asks for Hamster Adventures marked down, in whole gold coins.
constexpr double kMarkedDownPrice = 22;

// The screen cleared, then the final statistics.
Next cleared_for_statistics(Game& game) {
    game.console.clear_screen();
    return final_statistics(game);
}

}  // namespace

Next checkout(Game& game) {
    GameState& s = game.state;
    if (s.hit_points < 1 || s.player_died == 1) return cleared_for_statistics(game);
    colour(game, Colour::LightGrey);
    if (s.gold < kMarkedDownPrice) {
        tell(game, {{"He scowls.", 1},
                    {"You don't have enough money!", 1},
                    {"'Out of my store, you jerk off!'", 1},
                    {"You are thrown head first out of Video Stop.", 1},
                    {"Go get some more cash before the store closes!", 1}});
        s.room = Room::NorthByPets;
        return Next::NextCommand;
    }
    s.gold -= kMarkedDownPrice;
    game.won = true;
    tell(game, {{"You have successfully purchased Hamster Adventures!", 1},
                {"Thomas will be wetting his pants over this for weeks, man!", 1},
                {"Great going, man!", 1},
                {""},
                {"THE END", 2}});
    return cleared_for_statistics(game);
}

Next caught_ending(Game& game) { return cleared_for_statistics(game); }

Next final_statistics(Game& game) {
    const GameState& s = game.state;
    // The program ends as quit ends it: the statistics stay on the screen
    // for a pause that a key cuts short, and no command is read after them.
    tell(game, {{""},
                {"Your final stats were:"},
                {""},
                Said::figure("Hit points: ", Colour::DarkGrey, s.hit_points),
                Said::figure(Colour::LightGrey, "/", Colour::DarkGrey, s.max_hit_points),
                {""},
                Said::figure(Colour::LightGrey, "Gold coins:", Colour::DarkGrey, s.gold),
                Said::figure(Colour::LightGrey, "     Experience (exp):", Colour::DarkGrey, s.experience),
                {""},
                Said::figure(Colour::LightGrey, "Score:", Colour::DarkGrey, s.score),
                {""},
                {Colour::LightGrey, ""},
                {"Great going, man!", 1},
                {""},
                {"THE END"},
                {""},
                {Colour::LightGreen, kContactAddress},
                Said::pause(5)});
    return Next::GameOver;
}

}  // namespace bluedot
