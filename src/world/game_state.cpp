/*
 * Resets the whole state for program start, fills in a new game's values, and adds up worn armor.
 */
#include "world/game_state.hpp"

namespace bluedot {

void set_program_start_values(GameState& state, const WorldData& world) {
    state = GameState();
    state.object_location = world.initial_locations;
    state.gold = kStartingGold;
}

// Leaves gold and object locations alone; set_program_start_values has to come first, as it wipes
// these values.
void set_new_game_values(GameState& state) {
    state.room = Room::OutsideMall;
    state.new_game_mark = 1;
    state.hour = 9;
    state.hit_points = 150;
    state.max_hit_points = 150;
    state.magic_points = 25;
    state.max_magic_points = 25;
    state.level = 1;
    state.experience = 0;
    state.alignment = "lawful";
    state.score = 0;
}

double worn_armor(const GameState& state) {
    double armor = 0;
    // The row number is itself the armor value: worn rows 2 and 3 would add 5.
    for (int row : kWearable)
        if (state.object_location[row] == Location::Worn) armor += row;
    return armor;
}

}  // namespace bluedot
