#include "turn/turn_loop.hpp"

#include "ending/ending.hpp"
#include "turn/funky.hpp"
#include "turn/parser.hpp"

namespace bluedot {
namespace {

void show_exits(Game& game) {
    colour(game, Colour::Brown);
    print_inline(game, "<");
    colour(game, Colour::LightGrey);
    for (int direction = Row::North; direction <= Row::Down; ++direction) {
        if (game.world.exits[game.state.room][direction] > 0) {
            colour(game, Colour::White);
            print_inline(game, "   ");
            print_inline(game, object_name(game, direction));
        }
    }
    colour(game, Colour::Brown);
    print(game, "   >");
    colour(game, Colour::LightGrey);
    print(game, "");
}

void show_objects(Game& game) {
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        if (location(game, row) != game.state.room) continue;
        colour(game, Colour::DarkGrey);
        print_inline(game, object_name(game, row));
        print(game, ".");
    }
}

// Uncle Fred shows how the pricing gun works, once, when the player stands
// beside him with the gun in hand.
bool uncle_fred_event(Game& game) {
    GameState& s = game.state;
    if (!(s.room == location(game, Row::Fred) && s.gun_lesson == 0 &&
          location(game, Row::PricingGun) == Location::Carried))
        return false;
    s.gun_lesson = 1;
    colour(game, Colour::LightGrey);
    say(game, "Uncle Fred looks at your pricing gun.", 1);
    speech(game, "He says,'", "A pricing gun, eh? Those are easy enough to operate.");
    pause(game, 2);
    say(game, "Fred takes the pricing gun and shows you how to use it.", 1);
    return true;
}

void dog_event(Game& game) {
    GameState& s = game.state;
    if (s.dog_follows == 0 && s.room == location(game, Row::Dog) &&
        location(game, Row::TurkeySandwich) == Location::Carried) {
        s.dog_follows = 1;
        print(game, "The dog sniffs your sandwhich.");
        say(game, "The dog starts following you around!", 1);
    }
}

void stoned_event(Game& game) {
    GameState& s = game.state;
    if (s.stoned != 1) return;
    s.roll = static_cast<int16_t>(game.random.draw(35));
    if (s.roll > 25) {
        say(game, "Man, you feel stoned off your feet!", 1);
        say(game, "'Elephant power!!!'", 1);
        say(game, "You hop around on all fours!", 1);
        s.funky_display = 1;
    }
}

// After the sign at Berky's was egged, security may come for the player.
bool security_event(Game& game) {
    GameState& s = game.state;
    if (s.sign_egged != 1) return false;
    s.roll = static_cast<int16_t>(game.random.draw(50));
    if (s.roll < 48) return false;
    colour(game, Colour::LightRed);
    say(game, "Shit! Here comes security!", 1);
    print(game, "You shouldn't have egged Berky's!");
    colour(game, Colour::LightGrey);
    pause(game, 1);
    say(game, "Well, game over, man!", 1);
    return true;
}

}  // namespace

Next show_room(Game& game) {
    GameState& s = game.state;
    const RoomRecord& room = game.world.rooms[s.room];
    if (s.dog_follows == 1) {
        location(game, Row::Dog) = s.room;
        colour(game, Colour::DarkGrey);
        print_inline(game, "Dog follows you ");
        print_inline(game, object_name(game, s.command.object));
        say(game, "...", 1);
    }
    if (s.funky_display == 1) {
        print_funky(game, room.title);
        print(game, "");
    }
    // Kept as the game has it: the room display, of all places, gives an
    // alignment to a game that has none (a save with that line empty), and
    // capitalised, unlike a new game's.
    if (s.alignment.empty()) s.alignment = "Lawful";
    if (s.funky_display == 1) {
        print_funky(game, room.description);
        print(game, "");
        print_funky(game, game.exits_label);
    }
    if (s.funky_display == 0) {
        colour(game, Colour::White);
        print(game, room.title);
        colour(game, Colour::LightGrey);
        print(game, room.description);
        colour(game, Colour::LightGrey);  // kept as the game has it: set twice
        print_inline(game, game.exits_label);
    }
    show_exits(game);
    if (s.room == Room::OutsideMall) {
        colour(game, Colour::Yellow);
        print(game, "Type 'toggle' to toggle funky display on or off");
    }
    if ((s.room == Room::ByBerkys || s.room == Room::InsideBerkys) && s.sign_egged == 1)
        print(game, "There are eggs splattered all over the sign here.");
    show_objects(game);
    return Next::NextCommand;
}

Next next_command(Game& game) {
    GameState& s = game.state;
    // The lesson starts the turn over, so that turn is still counted once.
    // Kept as the game has it: a loop, though the lesson is given only once
    // and so the second look always finds nothing.
    while (uncle_fred_event(game)) {
    }
    dog_event(game);
    for (std::string& word : s.command.words) word.clear();
    add16(s.turn_count, 1);
    if (s.turn_count >= 60) {
        colour(game, Colour::LightRed);
        s.turn_count = 0;
        if (clock_tick(game) == Next::GameOver) return Next::GameOver;
    }
    colour(game, Colour::LightGrey);
    stoned_event(game);
    if (security_event(game)) return caught_ending(game);
    colour(game, Colour::Brown);
    print_inline(game, ">");
    colour(game, Colour::LightGrey);
    std::optional<std::string> line = game.console.read_command_line();
    if (!line) return Next::GameOver;
    s.command.line = std::move(*line);
    return parse_command(game);
}

}  // namespace bluedot
