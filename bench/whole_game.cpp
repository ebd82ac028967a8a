// A whole game through the test console, pauses instant: the title, a new
// game, then 539 command lines, the most a new game allows before the mall
// closes. Prints, for the driver:
//   <games> <median seconds per game> <command lines played> <closed 0|1>
// The mall closes before the prompt of the 540th line, so a game that closed
// and left the one line typed beyond the 539 unread played exactly 539.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "scripted_console.hpp"
#include "core/game.hpp"
#include "files/memory_files.hpp"
#include "turn/play.hpp"

namespace {

// A walk about the start of the game and the commands that show things, with
// a save and the pay phone's refusal now and then: nothing that ends the game
// early, so the mall's closing ends it.
constexpr std::array<std::string_view, 16> kRound = {
    "look", "score", "inventory", "toggle", "l", "help", "examine sign", "get rock", "i",
    "toggle", "dial number", "?", "save", "get the rock", "drop rock", "go north"};

constexpr int kCommands = 539;

std::size_t count(const std::string& text, std::string_view piece) {
    std::size_t found = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++found;
    return found;
}

struct Outcome {
    double seconds = 0;
    std::size_t commands = 0;
    bool closed = false;
};

Outcome one_game(unsigned seed) {
    bluedot::ScriptedConsole console;
    bluedot::SeededRandom random(seed);
    bluedot::MemoryFiles files;
    bluedot::Game game(console, random, files);
    for (int key = 0; key < 3; ++key) console.press_key("x");
    console.type_line("n");
    console.type_line("Bench");
    console.type_line("cool");
    for (int line = 0; line < kCommands; ++line) console.type_line(kRound[static_cast<std::size_t>(line) % kRound.size()]);
    console.type_line("one line too many");
    const auto start = std::chrono::steady_clock::now();
    bluedot::play(game);
    const auto stop = std::chrono::steady_clock::now();
    Outcome outcome;
    outcome.seconds = std::chrono::duration<double>(stop - start).count();
    outcome.closed = count(console.record(), "The mall has closed...") == 1;
    outcome.commands = outcome.closed && console.input_left() ? kCommands : 0;
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<double> seconds;
    Outcome last;
    for (int g = 0; g < games; ++g) {
        last = one_game(static_cast<unsigned>(g + 1));
        seconds.push_back(last.seconds);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%d %.9f %zu %d\n", games, seconds[seconds.size() / 2], last.commands, last.closed ? 1 : 0);
    return 0;
}
