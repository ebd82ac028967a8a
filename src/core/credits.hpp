#pragma once
// Who made this port, where players can reach them, and which version of the
// game it is. The title shows the credit after "By:" (and the version in its
// own text); quit, help and the final statistics show the contact; --version
// shows the version.

namespace bluedot {

inline constexpr const char* kAuthorCredit = " The Blue Dot Markdown team";
// The help prints it after "If you need help, e-mail the author at: ", which
// takes 40 columns: at most 40 more keep the line within the 80.
inline constexpr const char* kContactAddress = "Blue Dot Markdown team (see README.md)";
inline constexpr const char* kVersion = "1.20c";

}  // namespace bluedot
