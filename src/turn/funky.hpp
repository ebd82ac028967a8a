#pragma once
// The funky style of the room display: every character in the next colour
// of a dark grey, light grey, white ramp that starts at a random one of the
// three.

#include <optional>
#include <string_view>

#include "core/say.hpp"

namespace bluedot {

// Advances the ramp dark grey -> light grey -> white -> dark grey; with none
// yet (a new text) it picks one of the three at random.
Colour next_funky_colour(Game& game, std::optional<Colour> funky_colour);
// Writes the text in the funky style, without ending the line.
void print_funky(Game& game, std::string_view text);
// The "toggle" command.
Next toggle_funky(Game& game);

}  // namespace bluedot
