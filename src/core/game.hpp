#pragma once
// One game: the state, the world, and the three seams to the outside (the
// console, chance, files). Every handler takes Game& and says where play goes
// next; nothing in the game is global, so tests can run games side by side.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "core/random.hpp"
#include "files/files.hpp"
#include "world/game_state.hpp"
#include "world/world.hpp"

namespace bluedot {

// What the room display puts before its exits.
inline constexpr std::string_view kExitsLabel = "Obvious exits: ";

// Where play goes after a handler: the room display, the next command, or
// the end of the program.
enum class Next { ShowRoom, NextCommand, GameOver };

struct Game {
    Game(Console& console_, Random& random_, Files& files_) : console(console_), random(random_), files(files_) {}

    Console& console;
    Random& random;
    Files& files;
    WorldData world;
    GameState state;
    // The exits label of the room display, set once at start-up.
    std::string exits_label{kExitsLabel};
    // Set once Hamster Adventures is bought: the game was won.
    bool won = false;
    // When set, asked at the opening of every exchange of a fight whether it
    // may go on: the checked play of the soak and the fuzzers counts the
    // exchanges there and ends the game in a fight that would never end.
    std::function<bool()> fight_may_go_on;
};

// Builds the world tables from the built-in text and puts every object at its
// starting place. Empty when it worked; else what is wrong with the text.
std::optional<std::string> load_world(Game& game);

// The display name of an object row, "" for row 0 or a row out of the table.
inline const std::string& object_name(const Game& game, int row) {
    return game.world.objects[(row >= 0 && row <= Row::Last) ? row : 0].name;
}
inline int16_t& location(Game& game, int row) { return game.state.object_location[row]; }
// An object on the floor, or a character standing, where the player is.
inline bool is_here(const Game& game, int row) { return game.state.object_location[row] == game.state.room; }
// An object the player can see: on the player or here.
inline bool in_view(const Game& game, int row) {
    return Location::is_held(game.state.object_location[row]) || is_here(game, row);
}
// Whether the room the player is in has a way out in that direction.
inline bool has_exit(const Game& game, int direction) { return game.world.exits[game.state.room][direction] > 0; }

// Whether a value is one of those given: a line among its spellings, a row
// among a list of rows.
template <class Value, class List>
bool is_one_of(const Value& value, const List& list) {
    for (const auto& candidate : list)
        if (candidate == value) return true;
    return false;
}
template <class Value, class Candidate>
bool is_one_of(const Value& value, std::initializer_list<Candidate> list) {
    return is_one_of<Value, std::initializer_list<Candidate>>(value, list);
}

// A throw of the game's die: 1 to that many sides, kept as the state's roll,
// where every rule that throws one keeps it (and a save keeps the last).
inline int16_t roll_die(Game& game, int sides) {
    game.state.roll = static_cast<int16_t>(game.random.draw(sides));
    return game.state.roll;
}

// Whether a stoned player's head spins this time: a throw above 25 of 35.
inline bool stoned_head_spins(Game& game) { return game.state.stoned == 1 && roll_die(game, 35) > 25; }

// The orderly stop on a file error: the error, "Hit any key to return to
// system", a key, the end.
Next fatal_stop(Game& game, std::string_view error);

}  // namespace bluedot
