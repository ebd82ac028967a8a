#include "turn/turn_loop.hpp"

#include "ending/ending.hpp"
#include "turn/funky.hpp"
#include "turn/parser.hpp"

namespace bluedot {
namespace {

void show_exits(Game& game) {
    tell(game, {Said::open(Colour::Brown, "<"), Said::colour(Colour::LightGrey)});
    for (int direction = Row::North; direction <= Row::Down; ++direction)
        if (has_exit(game, direction))
            tell(game, {Said::open(Colour::White, "   "), Said::open(object_name(game, direction))});
    tell(game, {{Colour::Brown, "   >"}, {Colour::LightGrey, ""}});
}

void show_objects(Game& game) {
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        if (!is_here(game, row)) continue;
        tell(game, {Said::open(Colour::DarkGrey, object_name(game, row)), {"."}});
    }
}

// Uncle Fred shows how the pricing gun works, once, when the player stands
// beside him with the gun in hand.
bool uncle_fred_event(Game& game) {
    GameState& s = game.state;
    if (!(is_here(game, Row::Fred) && s.gun_lesson == 0 &&
          location(game, Row::PricingGun) == Location::Carried))
        return false;
    s.gun_lesson = 1;
    say(game, Colour::LightGrey, "Uncle Fred looks at your pricing gun.", 1);
    speech(game, "He says,'", "A pricing gun, eh? Those are easy enough to operate.", 2);
    say(game, "Fred takes the pricing gun and shows you how to use it.", 1);
    return true;
}

void dog_event(Game& game) {
    GameState& s = game.state;
    if (s.dog_follows == 0 && is_here(game, Row::Dog) &&
        location(game, Row::TurkeySandwich) == Location::Carried) {
        s.dog_follows = 1;
        print(game, "The dog sniffs your sandwhich.");
        say(game, "The dog starts following you around!", 1);
    }
}

void stoned_event(Game& game) {
    GameState& s = game.state;
    if (stoned_head_spins(game)) {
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
    if (roll_die(game, 50) < 48) return false;
    tell(game, {{Colour::LightRed, "Shit! Here comes security!", 1},
                {"You shouldn't have egged Berky's!"},
                Said::colour(Colour::LightGrey),
                Said::pause(1),
                {"Well, game over, man!", 1}});
    return true;
}

}  // namespace

Next show_room(Game& game) {
    GameState& s = game.state;
    const RoomRecord& room = game.world.rooms[s.room];
    if (s.dog_follows == 1) {
        location(game, Row::Dog) = s.room;
        say(game, Colour::DarkGrey, "Dog follows you ", s.command.object, "...", 1);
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
        // Kept as the game has it: light grey set twice.
        tell(game, {{Colour::White, room.title}, {Colour::LightGrey, room.description},
                    Said::open(Colour::LightGrey, game.exits_label)});
    }
    show_exits(game);
    if (s.room == Room::OutsideMall) say(game, Colour::Yellow, "Type 'toggle' to toggle funky display on or off");
    if (Room::at_berkys(s.room) && s.sign_egged == 1)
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
    if (s.turn_count >= kCommandsPerHour) {
        colour(game, Colour::LightRed);
        s.turn_count = 0;
        if (clock_tick(game) == Next::GameOver) return Next::GameOver;
    }
    colour(game, Colour::LightGrey);
    stoned_event(game);
    if (security_event(game)) return caught_ending(game);
    tell(game, {Said::open(Colour::Brown, ">"), Said::colour(Colour::LightGrey)});
    return run_command_line(game);
}

Next run_command_line(Game& game) {
    std::optional<std::string> line = game.console.read_command_line();
    if (!line) return Next::GameOver;
    game.state.command.line = std::move(*line);
    return parse_command(game);
}

}  // namespace bluedot
