#pragma once
// The saved game as text: 69 lines in a fixed order, one value a line.
// Numbers are in the console number format (" 150 ", "-1 "), texts as they
// are. The writer ends every line in CR LF; the reader takes CR LF or LF, so
// saves move freely between this game and older copies of it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/game_state.hpp"

namespace bluedot {

inline constexpr int kSaveFileLines = 69;
inline constexpr std::string_view kSaveLineEnd = "\r\n";

// The 69 lines of a save of this state, without their line ends.
std::vector<std::string> save_lines(const GameState& state);

// Reads a save file's text into the saved fields of the state; the fields the
// file does not hold are left alone. Empty when it worked; else the error for
// the player ("Input past end of file", or the line and field that holds a
// value the game cannot use), and the state is left as it was.
std::optional<std::string> read_save(std::string_view text, GameState& state);

// What is wrong with the value of a field the file holds, as the reader says
// it of a line ("Save file line 24 (player_name): " and what).
std::string save_field_error(std::string_view field, std::string_view what);

}  // namespace bluedot
