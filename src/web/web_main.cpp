// Blue Dot Markdown in a browser page. A page has no system to return to:
// when a game is over (the final statistics, quit, a fatal stop), the page
// says so and a key starts a new game from the title, on the same screen and
// with the same saves.
#include "core/game.hpp"
#include "core/random.hpp"
#include "turn/play.hpp"
#include "web/browser_files.hpp"
#include "web/web_console.hpp"

namespace {

// Yellow, as the game's own "*** Press any key ***".
constexpr bluedot::Colour kNoticeColour = bluedot::Colour::Yellow;

// False when no key can come any more. Keys typed before the notice were
// meant for the game that ended (the one that cut its last pause short,
// say): they are dropped, as a terminal's would go to the shell.
bool next_game_on_a_key(bluedot::WebConsole& console) {
    console.game_over();
    while (!console.poll_key().empty()) {
    }
    console.print_line("");
    console.set_colour(kNoticeColour);
    console.print_line("The game is over. Press any key for a new game.");
    if (!console.wait_key()) return false;
    console.start_new_game();
    return true;
}

}  // namespace

int main() {
    bluedot::WebConsole console;
    bluedot::BrowserFiles files;
    // ?seed=N is read as --seed N is: a seeded page replays that game at
    // every new game; without one each new game draws a fresh seed.
    std::optional<std::uint32_t> seed;
    if (const std::optional<std::string> asked = bluedot::asked_seed()) {
        seed = bluedot::parse_seed(*asked);
        if (!seed) bluedot::refuse_seed(*asked);
    }
    do {
        const std::uint32_t drawn = seed ? *seed : bluedot::fresh_seed();
        console.game_begins(drawn, seed.has_value());
        bluedot::SeededRandom random(drawn);
        bluedot::Game game(console, random, files);
        bluedot::play(game);
    } while (next_game_on_a_key(console));
    return 0;
}
