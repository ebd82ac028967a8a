// Blue Dot Markdown: the game on the terminal it was started from.
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "posix/posix_files.hpp"
#include "program/program.hpp"
#include "terminal/terminal_console.hpp"

int main(int argc, char** argv) {
    bluedot::PosixFiles files;
    return bluedot::run_program(std::vector<std::string_view>(argv + 1, argv + argc), files, [](bool colours, bool plain) {
        return std::make_unique<bluedot::TerminalFrontEnd>(STDIN_FILENO, STDOUT_FILENO, colours, plain);
    });
}
