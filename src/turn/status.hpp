#pragma once
#include <string>
#include <vector>

#include "core/say.hpp"

namespace bluedot {

// What the inventory writes after the name of a thing on the player: nothing
// for one in the hands, " (wielded)" or " (worn)"; nullptr for a place that
// is not on the player.
const char* held_mark(int16_t code);
// The inventory's entries, one a thing on the player in the order of the
// rows: its name and its mark.
std::vector<std::string> inventory_entries(const Game& game);

Next show_score(Game& game);
Next show_inventory(Game& game);
Next show_help(Game& game);

}  // namespace bluedot
