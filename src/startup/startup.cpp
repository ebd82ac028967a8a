#include "startup/startup.hpp"

#include <string>

#include "core/credits.hpp"
#include "startup/save_file.hpp"

namespace bluedot {
namespace {

// The background the game asks for is 8, dark grey; the console keeps only
// its lowest three bits, so the screen stays black.
constexpr Colour kBackground = Colour::DarkGrey;

// Every page ends the same way; false when the input has ended.
bool press_any_key(Game& game) {
    tell(game, {{""}, {Colour::Yellow, "*** Press any key ***"}});
    auto key = game.console.wait_key();
    if (!key) return false;
    // Kept as the game has it: the key that turns the page is left as the
    // command line.
    game.state.command.line = *key;
    return true;
}

void title(Game& game) {
    Console& console = game.console;
    console.set_text_mode();
    // Kept as the game has it: the same colours set again after the clear.
    console.set_colours(Colour::DarkGrey, kBackground);
    console.clear_screen();
    console.set_colours(Colour::DarkGrey, kBackground);
    const std::string version = std::string("Version ") + kVersion + " ";
    tell(game, {{Colour::LightRed, "Blue Dot Markdown"},
                Said::open(Colour::LightMagenta, "*** "),
                Said::open(Colour::Magenta, version),
                {Colour::LightMagenta, "***"},
                Said::open(Colour::White, "By"),
                Said::open(Colour::LightGrey, ":"),
                {kBackground, kAuthorCredit}});
    // Kept as the game has it: light grey set on both sides of the blank line.
    console.set_colours(Colour::LightGrey, kBackground);
    print(game, "");
    console.set_colours(Colour::LightGrey, kBackground);
}

// The story so far, in three pages; the second and third start with a blank
// line in light grey.
bool introduction(Game& game) {
    tell(game, {{"You are in search of the latest"},
                {"bargain at Speaksville Mall when"},
                {"it hits you! Your brother Thomas"},
                {"wants the latest video game for"},
                {"his Gamestar console. The game, 'Hamster"},
                {"Adventures' costs $50 and you only"},
                {"have $35. That is $15 more than you"},
                {"have on hand."}});
    if (!press_any_key(game)) return false;
    print(game, "");
    game.console.set_colours(Colour::LightGrey, kBackground);
    tell(game, {{"The only way you can afford a copy"},
                {"is to locate a pricing gun with the"},
                {"'Blue Dot Markdown' label affixed"},
                {"to it. One of the managers of the"},
                {"video game store in the mall has"},
                {"this label -- but you forgot to"},
                {"ask your brother who was on shift"},
                {"today!"}});
    if (!press_any_key(game)) return false;
    print(game, "");
    game.console.set_colours(Colour::LightGrey, kBackground);
    tell(game, {{"Too late to turn back, you'll need"},
                {"to ask around and use your wits"},
                {"to both dodge the security cameras"},
                {"(relabeling a priced item is a"},
                {"misdemeanor!) and label the game"},
                {"before the day is over!"},
                {""},
                {Colour::LightGreen, "Good luck!"}});
    return press_any_key(game);
}

// The saved-game question, until it is answered "y" or "n"; empty when the
// input has ended.
std::optional<std::string> saved_game_question(Game& game) {
    for (;;) {
        tell(game, {Said::open(Colour::LightGrey, "Are you playing a saved game? "), Said::open(kBackground, "("),
                    Said::open(Colour::White, "y"), Said::open(Colour::LightGrey, "/"), Said::open(Colour::White, "n"),
                    Said::open(kBackground, ")"), Said::open(Colour::LightGrey, ":")});
        game.console.will_ask(Asked::YesNo);
        auto answer = game.console.read_line("", false);
        if (!answer) return std::nullopt;
        if (*answer == "y" || *answer == "n") return answer;
    }
}

}  // namespace

Next start_up(Game& game) {
    title(game);
    if (!introduction(game)) return Next::GameOver;
    game.console.set_colours(Colour::LightGrey, kBackground);
    game.console.clear_screen();
    if (auto error = load_world(game)) return fatal_stop(game, *error);
    set_program_start_values(game.state, game.world);
    game.exits_label = kExitsLabel;
    // Kept as the game has it: a second clear of the cleared screen, and the
    // starting gold of the start values given again.
    game.console.clear_screen();
    game.state.gold = kStartingGold;
    auto answer = saved_game_question(game);
    if (!answer) return Next::GameOver;
    if (*answer == "y") return load_game(game);
    return new_game(game);
}

Next new_game(Game& game) {
    GameState& s = game.state;
    print(game, "");
    // The name becomes the save file's name, so it must be able to be one.
    auto name = read_file_name(game, "Alright, what is your name, man?", false);
    if (!name) return Next::GameOver;
    s.player_name = *name;
    print(game, "And what will you be known as (i.e. brave,");
    print_inline(game, "weird, pimp, cool, etc.):");
    game.console.will_ask(Asked::Name);
    auto title_typed = game.console.read_line("", false);
    if (!title_typed) return Next::GameOver;
    s.player_title = *title_typed;
    tell(game, {Said::pause(1),
                {""},
                {"Alright, you're ready to rock, man!", 1},
                {"Remember, find the game and price it with the"},
                {"blue dot markdown before the mall closes!", 3}});
    game.console.clear_screen();
    set_new_game_values(s);
    return Next::ShowRoom;
}

}  // namespace bluedot
