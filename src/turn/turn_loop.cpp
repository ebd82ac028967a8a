#include "turn/turn_loop.hpp"

#include "ending/ending.hpp"
#include "turn/funky.hpp"
#include "turn/parser.hpp"

namespace bluedot {
namespace {

void show_exits(Game& game) {
    colour(game, 6);
    print_inline(game, "<");
    colour(game, 7);
    for (int direction = Row::North; direction <= Row::Down; ++direction) {
        if (game.world.exits[game.state.room][direction] > 0) {
            colour(game, 15);
            print_inline(game, "   ");
            print_inline(game, object_name(game, direction));
        }
    }
    colour(game, 6);
    print(game, "   >");
    colour(game, 7);
    print(game, "");
}

void show_objects(Game& game) {
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        if (location(game, row) != game.state.room) continue;
        colour(game, 8);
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
    colour(game, 7);
    print(game, "Uncle Fred looks at your pricing gun.");
    pause(game, 1);
    speech(game, "He says,'", "A pricing gun, eh? Those are easy enough to operate.");
    pause(game, 2);
    print(game, "Fred takes the pricing gun and shows you how to use it.");
    pause(game, 1);
    return true;
}

void dog_event(Game& game) {
    GameState& s = game.state;
    if (s.dog_follows == 0 && s.room == location(game, Row::Dog) &&
        location(game, Row::TurkeySandwich) == Location::Carried) {
        s.dog_follows = 1;
        print(game, "The dog sniffs your sandwhich.");
        print(game, "The dog starts following you around!");
        pause(game, 1);
    }
}

void stoned_event(Game& game) {
    GameState& s = game.state;
    if (s.stoned != 1) return;
    s.roll = static_cast<int16_t>(game.random.draw(35));
    if (s.roll > 25) {
        print(game, "Man, you feel stoned off your feet!");
        pause(game, 1);
        print(game, "'Elephant power!!!'");
        pause(game, 1);
        print(game, "You hop around on all fours!");
        pause(game, 1);
        s.funky_display = 1;
    }
}

// After the sign at Berky's was egged, security may come for the player.
bool security_event(Game& game) {
    GameState& s = game.state;
    if (s.sign_egged != 1) return false;
    s.roll = static_cast<int16_t>(game.random.draw(50));
    if (s.roll < 48) return false;
    colour(game, 12);
    print(game, "Shit! Here comes security!");
    pause(game, 1);
    print(game, "You shouldn't have egged Berky's!");
    colour(game, 7);
    pause(game, 1);
    print(game, "Well, game over, man!");
    pause(game, 1);
    return true;
}

}  // namespace

Next show_room(Game& game) {
    GameState& s = game.state;
    const RoomRecord& room = game.world.rooms[s.room];
    if (s.dog_follows == 1) {
        location(game, Row::Dog) = s.room;
        colour(game, 8);
        print_inline(game, "Dog follows you ");
        print_inline(game, object_name(game, s.command.object));
        print(game, "...");
        pause(game, 1);
    }
    if (s.funky_display == 1) {
        print_funky(game, room.title);
        print(game, "");
    }
    if (s.alignment.empty()) s.alignment = "Lawful";
    if (s.funky_display == 1) {
        print_funky(game, room.description);
        print(game, "");
        print_funky(game, game.exits_label);
    }
    if (s.funky_display == 0) {
        colour(game, 15);
        print(game, room.title);
        colour(game, 7);
        print(game, room.description);
        colour(game, 7);
        print_inline(game, game.exits_label);
    }
    show_exits(game);
    if (s.room == Room::OutsideMall) {
        colour(game, 14);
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
    while (uncle_fred_event(game)) {
    }
    dog_event(game);
    for (std::string& word : s.command.words) word.clear();
    add16(s.turn_count, 1);
    if (s.turn_count >= 60) {
        colour(game, 12);
        s.turn_count = 0;
        if (clock_tick(game) == Next::GameOver) return Next::GameOver;
    }
    colour(game, 7);
    stoned_event(game);
    if (security_event(game)) return caught_ending(game);
    colour(game, 6);
    print_inline(game, ">");
    colour(game, 7);
    std::optional<std::string> line = game.console.read_command_line();
    if (!line) return Next::GameOver;
    s.command.line = std::move(*line);
    return parse_command(game);
}

}  // namespace bluedot
