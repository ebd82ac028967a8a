// Blue Dot Markdown: the game in the Windows console it was started from.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.hpp"
#include "windows/windows_console.hpp"
#include "windows/windows_files.hpp"
#include "windows/windows_text.hpp"

// The wide-character entry: the arguments (a transcript's file name, say)
// arrive whole, whatever the system's code page, and go on as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(bluedot::windows::narrow(argv[i]));
    bluedot::WindowsFiles files;
    return bluedot::run_program(std::vector<std::string_view>(arguments.begin(), arguments.end()), files,
                                [](bool colours) {
                                    return std::make_unique<bluedot::WindowsConsole>(GetStdHandle(STD_INPUT_HANDLE),
                                                                                     GetStdHandle(STD_OUTPUT_HANDLE),
                                                                                     colours);
                                });
}
