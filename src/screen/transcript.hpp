#pragma once
// A plain-text copy of the game as the player sees it: every line shown and
// every line typed, wrapped where the screen wraps, without colours or
// control sequences. It goes to its file at every prompt, so a game that is
// killed keeps what came before. A write that fails stops the copy; the game
// goes on and the player is told once.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/files.hpp"

namespace bluedot {

class Transcript {
public:
    // The copy goes to the end of the file of that name.
    Transcript(Files& files, std::string name) : files_(files), name_(std::move(name)) {}

    // One character as the screen shows it (a UTF-8 character whole).
    void put(std::string_view character);
    // The blanks that end a line are not worth keeping (the room texts fill
    // their lines with them to make the screen wrap where it should).
    void line_end();
    // Sends what came since the last flush. Once, after a write failed, the
    // notice for the player; the transcript takes nothing more after that.
    std::optional<std::string> flush();
    bool stopped() const { return stopped_; }

private:
    Files& files_;
    std::string name_;
    std::string pending_;
    bool stopped_ = false;
};

}  // namespace bluedot
