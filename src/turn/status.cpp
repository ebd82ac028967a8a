/*
 * Answers the commands that report on the player, from the game state to text on the console. The
 * location code of a thing decides whether and how it is listed, both in the printed inventory and
 * in the strings built for other callers. The three command handlers return NextCommand, so play
 * goes on without drawing the room again. Showing the inventory also changes the state, because it
 * recounts what is held.
 */
#include "turn/status.hpp"

#include "core/credits.hpp"

namespace bluedot {

Next show_score(Game& game) {
    const GameState& s = game.state;
    // An open piece leaves its line unfinished and a piece in plain braces ends it, so this list
    // comes out as four lines.
    tell(game, {Said::open("You are "), Said::open(s.player_name), Said::open(" the "), Said::open(s.player_title),
                {"!"},
                Said::open("You have"), Said::number(s.hit_points), Said::open("hit points (of"),
                Said::number(s.max_hit_points), Said::open(") and"), Said::number(s.magic_points),
                Said::open("magic points (of"), Said::number(s.max_magic_points), {")."},
                Said::open("You have"), Said::number(s.experience), Said::open("experience points and"),
                Said::number(s.gold), {"gold coins."},
                Said::open("Your alignment puts you in the category of "), Said::open(s.alignment), {"."}});
    return Next::NextCommand;
}

// Null and the empty text mean different things: a carried thing gives "", which still tests true
// as a pointer. Callers must test the pointer, not the length of the text.
const char* held_mark(int16_t code) {
    switch (code) {
        case Location::Carried: return "";
        case Location::Wielded: return " (wielded)";
        case Location::Worn: return " (worn)";
        default: return nullptr;
    }
}

// Works from the locations alone and leaves items_carried as it was, unlike show_inventory.
std::vector<std::string> inventory_entries(const Game& game) {
    std::vector<std::string> entries;
    for (int row = Row::FirstThing; row <= Row::Last; ++row)
        if (const char* mark = held_mark(game.state.object_location[row])) entries.push_back(object_name(game, row) + mark);
    return entries;
}

Next show_inventory(Game& game) {
    GameState& s = game.state;
    // Kept as the game has it: the count the verbs keep as things are taken,
    // dropped, sold and eaten is thrown away and made again here from where
    // everything is, so the inventory puts right a count that went astray.
    s.items_carried = 0;
    for (int row = Row::FirstThing; row <= Row::Last; ++row)
        if (Location::is_held(location(game, row))) s.items_carried += 1;
    // This has to come after the recount, so that the answer and the heading below agree with the
    // list whatever the old count was.
    if (s.items_carried == 0) {
        print(game, "Alas, you are empty handed.");
        return Next::NextCommand;
    }
    tell(game, {Said::figure("You are carrying", Colour::DarkGrey, s.items_carried), {Colour::LightGrey, "items."}});
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        const std::string& name = object_name(game, row);
        const int16_t place = location(game, row);
        // held_mark cannot give null in the cases that call it, since both codes are among those
        // it knows. A further place on the player would need a case here and in held_mark, or its
        // things would be missing from the list.
        switch (place) {
            case Location::Carried: tell(game, {Said::open(Colour::LightGrey, "  "), {name}}); break;
            case Location::Wielded:
                tell(game, {Said::open(Colour::LightCyan, "  "), Said::open(name), {Colour::LightRed, held_mark(place)}});
                break;
            case Location::Worn:
                tell(game, {Said::open(Colour::LightGreen, "  "), Said::open(name), {Colour::Magenta, held_mark(place)}});
                break;
            default: break;
        }
    }
    return Next::NextCommand;
}

Next show_help(Game& game) {
    // The verbs are fixed text, so one added to the game has to be added here by hand. The last
    // piece sets light grey, so that later text does not take on the light green of the address.
    tell(game, {{""},
                {Colour::White, "Help commands", 1},
                {""},
                {Colour::LightGrey, "You play this game by entering in a verb and noun command sequence.", 1},
                Said::open("For instance, to use the pricing gun, type:"),
                {Colour::DarkGrey, " use gun", 1},
                {Colour::LightGrey, "Valid command include:", 1},
                {Colour::Yellow, "1. go 2. get 3. take 4. wield 5. unwield 6. wear 7. remove 8. use"},
                {"9. climb 10. examine 11. read 12. drop 13. buy 14. sell 15. eat 16. drink"},
                {"17. kill 18. quit 19. score 20. save 21. inventory 22. look", 3},
                {""},
                Said::open(Colour::LightGrey, "If you need help, e-mail the author at: "),
                {Colour::LightGreen, kContactAddress},
                {""},
                Said::colour(Colour::LightGrey)});
    return Next::NextCommand;
}

}  // namespace bluedot
