// Blue Dot Markdown: the game on the terminal it was started from.
#include <cstdlib>
#include <random>
#include <unistd.h>

#include "core/game.hpp"
#include "posix/posix_files.hpp"
#include "terminal/terminal_console.hpp"

namespace {

// NO_COLOR set and not empty: the player wants no colours from any program.
bool colours_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

}  // namespace

int main() {
    bluedot::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO, colours_wanted());
    console.warn_if_narrow();
    bluedot::SeededRandom random(std::random_device{}());
    bluedot::PosixFiles files;
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    return 0;
}
