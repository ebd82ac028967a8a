#pragma once
// One game: the state, the world, and the three seams to the outside (the
// console, chance, files). Every handler takes Game& and says where play goes
// next; nothing in the game is global, so tests can run games side by side.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "core/random.hpp"
#include "files/files.hpp"
#include "world/game_state.hpp"
#include "world/world.hpp"

namespace bluedot {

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
    std::string exits_label = "Obvious exits: ";
    // When set, asked at the opening of every exchange of a fight whether it
    // may go on: the checked play of the soak and the fuzzers counts the
    // exchanges there and ends the game in a fight that would never end.
    std::function<bool()> fight_may_go_on;
};

// Builds the world tables from the built-in text and puts every object at its
// starting place. Empty when it worked; else what is wrong with the text.
std::optional<std::string> load_world(Game& game);

// Short words for the console operations, as the handlers use them.
inline void colour(Game& game, Colour c) { game.console.set_colour(c); }
inline void print(Game& game, std::string_view text) { game.console.print_line(text); }
inline void print_inline(Game& game, std::string_view text) { game.console.print_inline(text); }
inline void print_number(Game& game, double value) { game.console.print_inline(format_number(value)); }
inline void pause(Game& game, int seconds) { game.console.pause(seconds); }
// The object row's display name, "" for row 0 or a row out of the table.
inline const std::string& object_name(const Game& game, int row) {
    return game.world.objects[(row >= 0 && row <= Row::Last) ? row : 0].name;
}
inline int16_t& location(Game& game, int row) { return game.state.object_location[row]; }

// The one way the game says a line: the text and a line end, then a pause of
// that many seconds (none for 0), the game's usual pace.
inline void say(Game& game, std::string_view text, int seconds = 0) {
    print(game, text);
    if (seconds > 0) pause(game, seconds);
}
// A line with an object's display name between two texts ("You missed " N
// ".").
inline void say(Game& game, std::string_view before, int row, std::string_view after, int seconds = 0) {
    print_inline(game, before);
    print_inline(game, object_name(game, row));
    say(game, after, seconds);
}
// A command answered in one line: play goes on at the next command.
inline Next answer(Game& game, std::string_view text, int seconds = 0) {
    say(game, text, seconds);
    return Next::NextCommand;
}

// A line of speech: who speaks in light grey, the words in dark grey, the
// closing quote in light grey again ("Jock says,'...'").
inline void speech(Game& game, std::string_view speaker, std::string_view words) {
    colour(game, Colour::LightGrey);
    print_inline(game, speaker);
    colour(game, Colour::DarkGrey);
    print_inline(game, words);
    colour(game, Colour::LightGrey);
    say(game, "'");
}

// The orderly stop on a file error: the error, "Hit any key to return to
// system", a key, the end.
Next fatal_stop(Game& game, std::string_view error);

}  // namespace bluedot
