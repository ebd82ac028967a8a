#include "turn/funky.hpp"

namespace bluedot {

Colour next_funky_colour(Game& game, std::optional<Colour> funky_colour) {
    if (funky_colour == Colour::DarkGrey) return Colour::LightGrey;
    if (funky_colour == Colour::LightGrey) return Colour::White;
    if (funky_colour == Colour::White) return Colour::DarkGrey;
    // One draw of three equal chances instead of drawing 1..15 until one of
    // the three comes up: the same odds, and never a stall.
    static constexpr Colour kFirstColours[] = {Colour::LightGrey, Colour::DarkGrey, Colour::White};
    return kFirstColours[game.random.draw(3) - 1];
}

void print_funky(Game& game, std::string_view text) {
    std::optional<Colour> funky_colour;
    for (std::size_t i = 0; i < text.size(); ++i) {
        funky_colour = next_funky_colour(game, funky_colour);
        colour(game, *funky_colour);
        print_inline(game, text.substr(i, 1));
    }
}

Next toggle_funky(Game& game) {
    GameState& s = game.state;
    if (s.funky_display == 0) {
        s.funky_display = 1;
        print(game, "Funky display is now on.");
        print(game, "To turn off, repeat the 'toggle' command.");
    } else if (s.funky_display == 1) {
        s.funky_display = 0;
        print(game, "Funky display is now off.");
        print(game, "To turn back on, repeat the 'toggle' command.");
    }
    return Next::NextCommand;
}

}  // namespace bluedot
