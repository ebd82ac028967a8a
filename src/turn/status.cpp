#include "turn/status.hpp"

#include "core/credits.hpp"

namespace bluedot {

Next show_score(Game& game) {
    const GameState& s = game.state;
    print_inline(game, "You are ");
    print_inline(game, s.player_name);
    print_inline(game, " the ");
    print_inline(game, s.player_title);
    print(game, "!");
    print_inline(game, "You have");
    print_number(game, s.hit_points);
    print_inline(game, "hit points (of");
    print_number(game, s.max_hit_points);
    print_inline(game, ") and");
    print_number(game, s.magic_points);
    print_inline(game, "magic points (of");
    print_number(game, s.max_magic_points);
    print(game, ").");
    print_inline(game, "You have");
    print_number(game, s.experience);
    print_inline(game, "experience points and");
    print_number(game, s.gold);
    print(game, "gold coins.");
    print_inline(game, "Your alignment puts you in the category of ");
    print_inline(game, s.alignment);
    print(game, ".");
    return Next::NextCommand;
}

Next show_inventory(Game& game) {
    GameState& s = game.state;
    auto held = [](int16_t code) {
        return code == Location::Carried || code == Location::Wielded || code == Location::Worn;
    };
    s.items_carried = 0;
    for (int row = Row::FirstThing; row <= Row::Last; ++row)
        if (held(location(game, row))) s.items_carried += 1;
    if (s.items_carried == 0) {
        print(game, "Alas, you are empty handed.");
        return Next::NextCommand;
    }
    print_inline(game, "You are carrying");
    colour(game, Colour::DarkGrey);
    print_number(game, s.items_carried);
    colour(game, Colour::LightGrey);
    print(game, "items.");
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        switch (location(game, row)) {
            case Location::Carried:
                colour(game, Colour::LightGrey);
                print_inline(game, "  ");
                print(game, object_name(game, row));
                break;
            case Location::Wielded:
                colour(game, Colour::LightCyan);
                print_inline(game, "  ");
                print_inline(game, object_name(game, row));
                colour(game, Colour::LightRed);
                print(game, " (wielded)");
                break;
            case Location::Worn:
                colour(game, Colour::LightGreen);
                print_inline(game, "  ");
                print_inline(game, object_name(game, row));
                colour(game, Colour::Magenta);
                print(game, " (worn)");
                break;
            default: break;
        }
    }
    return Next::NextCommand;
}

Next show_help(Game& game) {
    print(game, "");
    colour(game, Colour::White);
    say(game, "Help commands", 1);
    print(game, "");
    colour(game, Colour::LightGrey);
    say(game, "You play this game by entering in a verb and noun command sequence.", 1);
    print_inline(game, "For instance, to use the pricing gun, type:");
    colour(game, Colour::DarkGrey);
    say(game, " use gun", 1);
    colour(game, Colour::LightGrey);
    say(game, "Valid command include:", 1);
    colour(game, Colour::Yellow);
    print(game, "1. go 2. get 3. take 4. wield 5. unwield 6. wear 7. remove 8. use");
    print(game, "9. climb 10. examine 11. read 12. drop 13. buy 14. sell 15. eat 16. drink");
    say(game, "17. kill 18. quit 19. score 20. save 21. inventory 22. look", 3);
    print(game, "");
    colour(game, Colour::LightGrey);
    print_inline(game, "If you need help, e-mail the author at: ");
    colour(game, Colour::LightGreen);
    print(game, kContactAddress);
    print(game, "");
    colour(game, Colour::LightGrey);
    return Next::NextCommand;
}

}  // namespace bluedot
