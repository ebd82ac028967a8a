#pragma once
// The console's key events as the bytes a terminal sends for the same keys,
// so that the shared key decoder and line editor take them as they take the
// terminal's: characters in UTF-8 (a pair of UTF-16 halves joined), Enter as
// CR, Backspace as BS, Ctrl and a letter as its control byte, Alt and a
// character as Escape and the character, and the xterm sequences for the
// arrows, Home, End, Delete and the function keys. Key releases and the
// modifier keys alone are no keys.

#include <windows.h>

#include <string>

namespace bluedot::windows {

class ConsoleKeys {
public:
    // Appends the bytes of one key event (nothing for most).
    void take(const KEY_EVENT_RECORD& key, std::string& bytes);

private:
    void character(wchar_t unit, bool alt, std::string& bytes);

    wchar_t high_half_ = 0;  // the first half of a character outside the BMP
};

}  // namespace bluedot::windows
