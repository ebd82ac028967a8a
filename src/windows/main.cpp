// Blue Dot Markdown: the game in the Windows console it was started from.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/options.hpp"
#include "windows/windows_appender.hpp"
#include "windows/windows_console.hpp"
#include "windows/windows_files.hpp"
#include "windows/windows_text.hpp"

namespace {

// The console window's title while the game runs (the taskbar, Alt-Tab and a
// Windows Terminal tab show it), instead of the program's path.
constexpr wchar_t kWindowTitle[] = L"Blue Dot Markdown";
constexpr wchar_t kCloseLine[] = L"Press any key to close";

// True when the game is the only program on its console, as when it was
// started by a double click: its window then closes the moment the game
// ends, before the player has read the last screen. A shell that started it
// shares the console and keeps the window open.
bool console_of_its_own(HANDLE input, HANDLE output) {
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode) || !GetConsoleMode(output, &mode)) return false;
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1;
}

// A key that counts as "any key": not a Shift, Ctrl, Alt, Windows or lock
// key alone.
bool closes(const KEY_EVENT_RECORD& key) {
    switch (key.wVirtualKeyCode) {
        case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
        case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL: return false;
        default: return key.bKeyDown != FALSE;
    }
}

// After the game's own end: one more line, then a key pressed after it (not
// one typed earlier) lets the window close.
void wait_before_closing(HANDLE input, HANDLE output) {
    DWORD written = 0;
    WriteConsoleW(output, kCloseLine, static_cast<DWORD>(std::wcslen(kCloseLine)), &written, nullptr);
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) break;
        if (record.EventType == KEY_EVENT && closes(record.Event.KeyEvent)) break;
    }
    WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
}

}  // namespace

// The wide-character entry: the arguments (a transcript's file name, say)
// arrive whole, whatever the system's code page, and go on as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(bluedot::windows::narrow(argv[i]));
    const bluedot::Options options =
        bluedot::parse_options(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    if (const std::optional<bluedot::Answer> answer = bluedot::answer_without_playing(options))
        return bluedot::give_answer(*answer);
    std::unique_ptr<bluedot::WindowsAppender> transcript_file;
    std::unique_ptr<bluedot::Transcript> transcript;
    if (options.transcript) {
        transcript_file = std::make_unique<bluedot::WindowsAppender>(*options.transcript);
        if (!transcript_file->opened())
            return bluedot::give_answer(
                bluedot::transcript_refused(*options.transcript, transcript_file->error()));
        transcript = std::make_unique<bluedot::Transcript>(*transcript_file);
    }
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const bool own_console = console_of_its_own(input, output);
    // The title the console had, given back to the shell that shares it.
    wchar_t shell_title[MAX_PATH] = {};
    const bool titled = GetConsoleTitleW(shell_title, MAX_PATH) > 0;
    SetConsoleTitleW(kWindowTitle);
    bluedot::WindowsConsole console(input, output, bluedot::colours_wanted(std::getenv("NO_COLOR")));
    console.set_transcript(transcript.get());
    console.warn_if_narrow();
    bluedot::SeededRandom random(options.seed ? *options.seed : std::random_device{}());
    bluedot::WindowsFiles files;
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    if (own_console) wait_before_closing(input, output);
    if (titled) SetConsoleTitleW(shell_title);
    return 0;
}
