// Blue Dot Markdown: the game in the Windows console it was started from.
#include <windows.h>

#include <random>

#include "core/game.hpp"
#include "windows/windows_console.hpp"
#include "windows/windows_files.hpp"

int main() {
    bluedot::WindowsConsole console(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
    console.warn_if_narrow();
    bluedot::SeededRandom random(std::random_device{}());
    bluedot::WindowsFiles files;
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    return 0;
}
