#pragma once
// Who made this port and where players can reach them. The title shows the
// credit after "By:"; quit, help and the final statistics show the contact.

namespace bluedot {

inline constexpr const char* kAuthorCredit = " The Blue Dot Markdown team";
inline constexpr const char* kContactAddress = "the Blue Dot Markdown team (see README.md)";

}  // namespace bluedot
