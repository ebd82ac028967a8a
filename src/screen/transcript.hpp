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

// The lines as they are shown, for a front end that gives the game's text a
// channel of its own beside the screen (the browser page's log): every
// character in its colour, typed or shown, the line ends (told apart from
// the screen's own wrap after the 80th column), and the clears.
class ShownLines {
public:
    virtual ~ShownLines() = default;
    // What the screen shows next, in colour 0..15: a byte of the game's text
    // (a UTF-8 character comes as its bytes in turn) or, typed, a character
    // of the player's own, echoed at a prompt.
    virtual void put(std::string_view character, int colour, bool typed) = 0;
    // wrapped: the screen's wrap, not a line end of the game's.
    virtual void line_end(bool wrapped) = 0;
    virtual void cleared() = 0;
};

// It hears the screen as every other record of its lines does: the colours
// and the screen's own wraps make no difference to it, and a clear leaves
// nothing in it.
class Transcript : public ShownLines {
public:
    // The copy goes to the end of the file of that name.
    Transcript(Files& files, std::string name) : files_(files), name_(std::move(name)) {}

    // One character as the screen shows it, typed or not, in any colour.
    void put(std::string_view character, int colour, bool typed) override;
    // The blanks that end a line are not worth keeping (the room texts fill
    // their lines with them to make the screen wrap where it should). The
    // screen's own wrap ends a line here too.
    void line_end(bool wrapped) override;
    void cleared() override {}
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
