#pragma once
// The names a save file may take: the rule of every system, the names
// Windows reads as something else, which its files refuse on top, and the
// names too long for the save's files on the system at hand.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/files.hpp"

namespace bluedot {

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

// What ends the name of every save file.
inline constexpr std::string_view kSaveSuffix = ".sav";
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
