#pragma once
// Every control sequence the game sends to a terminal, in one place. Only
// these are ever written; a terminal that understands the ECMA-48 basics
// (SGR colours, cursor moves, erase) shows the game as it was laid out.

#include <string>

namespace bluedot::escapes {

// The game's colours 0..15 as SGR foreground codes: the eight plain colours
// in the order black, blue, green, cyan, red, magenta, brown, light grey,
// then their bright forms.
inline constexpr int kForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

// Foreground c on background b (0..7, SGR 40..47); the game plays on black, 0.
inline std::string colour(int c, int b) {
    return "\x1b[" + std::to_string(kForeground[c & 15]) + ";" + std::to_string(40 + (b & 7)) + "m";
}

// The terminal's own colours again, when the game lets go of it.
inline constexpr const char* kReset = "\x1b[0m";
// Blank the screen (in the current background) and home the cursor.
inline constexpr const char* kClearScreen = "\x1b[2J\x1b[H";
// Blank from the cursor to the end of its line: a prompt taken back.
inline constexpr const char* kEraseLine = "\x1b[K";
// Blank from the cursor to the end of the screen: the rest of an edited line.
inline constexpr const char* kEraseBelow = "\x1b[J";
// Column 1 of the cursor's line, and one line down (no carriage return: the
// terminal's output processing is off while the game owns it).
inline constexpr const char* kCarriageReturn = "\r";
inline constexpr const char* kLineFeed = "\n";
// A line end while the game holds the terminal; to a pipe or file, "\n".
inline constexpr const char* kLineEnd = "\r\n";

inline std::string cursor_up(int lines) { return "\x1b[" + std::to_string(lines) + "A"; }
inline std::string cursor_right(int columns) { return "\x1b[" + std::to_string(columns) + "C"; }
inline std::string cursor_left(int columns) { return "\x1b[" + std::to_string(columns) + "D"; }

}  // namespace bluedot::escapes
