#pragma once
// The saved game as text: 69 lines in a fixed order, one value a line.
// Numbers are in the console number format (" 150 ", "-1 "), texts as they
// are. The writer ends every line in CR LF; the reader takes CR LF or LF, so
// saves move freely between this game and older copies of it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files.hpp"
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

// True when the name can stand as a plain file name in the current
// directory: not empty, not "." or "..", no "/" and no control character.
// The player's name becomes the save file's name, so it must not be able to
// point anywhere else.
bool is_plain_file_name(std::string_view name);

// True when Windows would read a save under this name as something else: a
// device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, and the COM and
// LPT ports 1 to 3 with superscript digits, CONIN$, CONOUT$, in any letter
// case, alone or before an extension), a name holding one of the
// characters it keeps for paths and wildcards (\ : * ? " < > |), or one that
// ends in a dot or a blank, which it drops. A player named CON would have the
// save printed on the screen.
bool windows_refuses_name(std::string_view name);

// The save file of a player: the name followed by ".sav".
std::string save_file_name(std::string_view player_name);

// A name's length as a system counts it: its bytes, or the UTF-16 code units
// of its characters (a character beyond the first 65,536 takes two).
std::size_t name_length(std::string_view utf8, NameLimit::Unit unit);

// True when a save under the player's name needs a file name longer than
// the system takes: the save file's own, or the longer one of the temporary
// file it is first written as. Such a name could never be saved.
bool too_long_for_a_save(std::string_view player_name, NameLimit limit);

// What Windows' limit on a path (259 UTF-16 units, MAX_PATH with its closing
// null) leaves for a file's name in the folder of this full path, and never
// more than the 255 units a name of its file systems may have.
NameLimit windows_name_limit(std::string_view folder);

// The one rule for a player's name, wherever it is checked before it names
// a save: a plain file name, none this system reads as something else, and
// short enough for the save's files here.
bool refused_as_save_name(std::string_view player_name, const Files& files);

}  // namespace bluedot
