// A program for the console tests: starts the program named on its command
// line in this same console, outlives the Ctrl-C that ends it, and then says
// what the console's modes and colours were before and are after, and how
// the program ended. So a test sees what a player's console is left with.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Ctrl-C and Ctrl-Break are for the program started; this one stays.
BOOL WINAPI stay(DWORD) { return TRUE; }

std::string console_state() {
    DWORD in = 0;
    DWORD out = 0;
    GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &in);
    GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &out);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info);
    char text[80];
    std::snprintf(text, sizeof text, "in %lx out %lx colours %x", in, out, info.wAttributes);
    return text;
}

}  // namespace

int main() {
    // The command line after this program's own name.
    std::wstring line = GetCommandLineW();
    const bool quoted = !line.empty() && line[0] == L'"';
    const std::size_t end = quoted ? line.find(L'"', 1) : line.find(L' ');
    std::wstring command = end == std::wstring::npos ? L"" : line.substr(end + 1);
    while (!command.empty() && command[0] == L' ') command.erase(0, 1);

    SetConsoleCtrlHandler(stay, TRUE);
    const std::string before = console_state();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("could not start the program (error %lu)\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::printf("\nbefore: %s\nafter: %s\nended: %lx\n", before.c_str(), console_state().c_str(), status);
    std::fflush(stdout);
    return 0;
}
