#include "windows/console_screen.hpp"

#include <algorithm>

#include "console/console.hpp"
#include "windows/windows_text.hpp"

namespace bluedot::windows {
namespace {

// Characters written in one call at the most.
constexpr std::size_t kWriteChunk = 4096;

// SGR's colour order (black, red, green, yellow, blue, magenta, cyan, white)
// as the console's attribute bits.
WORD console_colour(int sgr_index) {
    WORD colour = 0;
    if (sgr_index & 1) colour |= FOREGROUND_RED;
    if (sgr_index & 2) colour |= FOREGROUND_GREEN;
    if (sgr_index & 4) colour |= FOREGROUND_BLUE;
    return colour;
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool write_all(HANDLE out, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min(text.size(), kWriteChunk));
        if (!WriteConsoleW(out, text.data(), size, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

// Text at the cursor. A write that ends on the last column leaves the cursor
// there; wine's console would put it at the line's start when the same write
// crossed into that column, so the last character goes alone.
bool ConsoleScreen::text(std::string_view utf8) {
    if (utf8 == "\r" || utf8 == "\n") {
        // CR and LF as the console has them: to the line's start, and one
        // line down (scrolling at the bottom). Right after the console's own
        // wrap the cursor is at the start of the row below already.
        const bool done = wrapped_ && utf8 == "\n";
        wrapped_ = wrapped_ && utf8 == "\r";
        return done || write_all(out_, utf8 == "\r" ? L"\r" : L"\n");
    }
    wrapped_ = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out_, &info)) return write_all(out_, widen(utf8, true));
    fit_wrap(info.dwSize.X);
    std::size_t characters = 0;
    for (char c : utf8) characters += is_continuation(c) ? 0 : 1;
    if (info.dwCursorPosition.X + static_cast<long>(characters) < info.dwSize.X)
        return write_all(out_, widen(utf8, true));
    std::size_t last = utf8.size() - 1;
    while (last > 0 && is_continuation(utf8[last])) --last;
    if (!write_all(out_, widen(utf8.substr(0, last), true)) || !write_all(out_, widen(utf8.substr(last), true)))
        return false;
    // A write that filled the last column took the cursor to the row below.
    wrapped_ = wraps_ && GetConsoleScreenBufferInfo(out_, &info) && info.dwCursorPosition.X == 0;
    return true;
}

bool ConsoleScreen::write_text(std::string_view utf8) { return write_all(out_, widen(utf8, true)); }

void ConsoleScreen::fit_wrap(SHORT width) {
    const bool wanted = width < kScreenColumns;
    DWORD mode = 0;
    if (wanted == wraps_ || !GetConsoleMode(out_, &mode)) return;
    mode = wanted ? mode | ENABLE_WRAP_AT_EOL_OUTPUT : mode & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT);
    if (SetConsoleMode(out_, mode)) wraps_ = wanted;
}

void ConsoleScreen::colours(const std::vector<Sgr>& codes) {
    wrapped_ = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    WORD attributes = GetConsoleScreenBufferInfo(out_, &info) ? info.wAttributes : original_;
    for (const Sgr& code : codes) {
        switch (code.kind) {
            case Sgr::Kind::Reset: attributes = original_; break;
            case Sgr::Kind::Foreground:
                attributes = static_cast<WORD>((attributes & ~0x0F) | console_colour(code.colour) |
                                               (code.bright ? FOREGROUND_INTENSITY : 0));
                break;
            case Sgr::Kind::Background:
                attributes = static_cast<WORD>((attributes & ~0xF0) | (console_colour(code.colour) << 4));
                break;
        }
    }
    SetConsoleTextAttribute(out_, attributes);
}

bool ConsoleScreen::home() {
    wrapped_ = false;
    return SetConsoleCursorPosition(out_, COORD{0, 0}) != 0;
}

// Moves stay on the screen buffer: up to its first line, from its first to
// its last column.
bool ConsoleScreen::move(int rows, int columns) {
    wrapped_ = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out_, &info)) return false;
    COORD at = info.dwCursorPosition;
    at.Y = static_cast<SHORT>(std::clamp(at.Y + rows, 0, info.dwSize.Y - 1));
    at.X = static_cast<SHORT>(std::clamp(at.X + columns, 0, info.dwSize.X - 1));
    return SetConsoleCursorPosition(out_, at) != 0;
}

// A blank cell takes the current background, as a terminal's erase does,
// and the console's own text colour.
WORD ConsoleScreen::blank(WORD attributes) const { return static_cast<WORD>((attributes & 0xF0) | (original_ & 0x0F)); }

void ConsoleScreen::erase(bool below) {
    wrapped_ = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out_, &info)) return;
    const COORD at = info.dwCursorPosition;
    DWORD cells = static_cast<DWORD>(info.dwSize.X - at.X);
    if (below && info.srWindow.Bottom > at.Y) cells += static_cast<DWORD>(info.dwSize.X) * (info.srWindow.Bottom - at.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(out_, L' ', cells, at, &done);
    FillConsoleOutputAttribute(out_, blank(info.wAttributes), cells, at, &done);
}

// The whole screen buffer blank, the cursor at its top left.
void ConsoleScreen::clear() {
    wrapped_ = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out_, &info)) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home{0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterW(out_, L' ', cells, home, &done);
    FillConsoleOutputAttribute(out_, blank(info.wAttributes), cells, home, &done);
    SetConsoleCursorPosition(out_, home);
}

}  // namespace bluedot::windows
