#pragma once
// Who made this port, where players can reach them, and which version of the
// game it is. The title shows the credit after "By:" (and the version in its
// own text); quit, help and the final statistics show the contact; --version
// shows the version.

namespace bluedot {

inline constexpr const char* kAuthorCredit = " The Blue Dot Markdown team";
// The help prints it after "If you need help, e-mail the author at: ", which
// takes 40 columns: at most 40 more keep the line within the 80. Each build
// names the documents its player has, where how to report a bug is told:
// the Windows zip's README.txt, the page's own "How to play" and the README
// of the source and of the Debian package (/usr/share/doc/bluedot/).
#if defined(_WIN32)
inline constexpr const char* kContactAddress = "Blue Dot Markdown team (see README.txt)";
#elif defined(__EMSCRIPTEN__)
inline constexpr const char* kContactAddress = "Blue Dot Markdown team (see How to play)";
#else
inline constexpr const char* kContactAddress = "Blue Dot Markdown team (see README.md)";
#endif
// The terminal's, as the transcripts of the game's tests write it.
inline constexpr const char* kTerminalContactAddress = "Blue Dot Markdown team (see README.md)";
inline constexpr const char* kVersion = "1.20c";

}  // namespace bluedot
