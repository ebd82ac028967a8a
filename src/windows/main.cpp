// Blue Dot Markdown: the game in the Windows console it was started from.
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.hpp"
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

// The console window around one game: the game's title while it runs, the
// shell's given back at its end, and, when the window is the game's own, a
// last key asked for before it closes. Only a game played touches it, never
// an answer given without playing.
class GameWindow {
public:
    GameWindow(HANDLE input, HANDLE output) : input_(input), output_(output) {}

    void open() {
        own_console_ = console_of_its_own(input_, output_);
        titled_ = GetConsoleTitleW(shell_title_, MAX_PATH) > 0;
        SetConsoleTitleW(kWindowTitle);
    }

    // After the game's normal end, its screen given back.
    void close() {
        if (own_console_) wait_before_closing(input_, output_);
        if (titled_) SetConsoleTitleW(shell_title_);
    }

private:
    HANDLE input_;
    HANDLE output_;
    bool own_console_ = false;
    // The title the console had, given back to the shell that shares it.
    wchar_t shell_title_[MAX_PATH] = {};
    bool titled_ = false;
};

}  // namespace

// The wide-character entry: the arguments (a transcript's file name, say)
// arrive whole, whatever the system's code page, and go on as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(bluedot::windows::narrow(argv[i]));
    bluedot::WindowsFiles files;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    GameWindow window(input, output);
    return bluedot::run_program(
        std::vector<std::string_view>(arguments.begin(), arguments.end()), files,
        [&](bool colours, bool plain) {
            window.open();
            return std::make_unique<bluedot::WindowsFrontEnd>(input, output, colours, plain);
        },
        [&] { window.close(); });
}
