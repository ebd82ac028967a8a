// Blue Dot Markdown: the game on the terminal it was started from.
#include <random>
#include <unistd.h>

#include "core/game.hpp"
#include "core/posix_files.hpp"
#include "terminal/terminal_console.hpp"

int main() {
    bluedot::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
    console.warn_if_narrow();
    bluedot::SeededRandom random(std::random_device{}());
    bluedot::PosixFiles files;
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    return 0;
}
