#pragma once
// The names a save file may take: the rule of every system, and the names
// Windows reads as something else, which its files refuse on top.

#include <string_view>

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

}  // namespace bluedot
