#pragma once
// The game keeps its text in UTF-8; Windows speaks UTF-16 in its wide-character
// calls (file names, the console's keys and characters).

#include <string>
#include <string_view>

namespace bluedot::windows {

// Text that is not valid UTF-8 (or UTF-16) comes back empty, unless asked
// to stand in U+FFFD for what is broken (text to show, never a name).
std::wstring widen(std::string_view utf8, bool mend = false);
std::string narrow(std::wstring_view utf16);

}  // namespace bluedot::windows
