#pragma once
// The console in a browser page: the shared screen layer under an xterm.js
// terminal. The page (its JS modules) holds the keys as bytes in a queue of
// its own from the moment it opens, so keys typed before the game is ready
// are kept, and it writes the game's bytes to the terminal. When the game
// must wait, it sleeps on one of the page's promises (Asyncify) and wakes on
// a key, the pause's deadline or a moment's end; the page never calls into
// the game while it sleeps.
//
// Beside the screen the page keeps a log of the game as text lines, for
// screen readers and the reading view: every line goes to it once, in its
// colours, when it ends, or (still open) when the game waits. A line the
// screen wrapped after its 80th column is one line here, to be reflowed. The page is
// told what the game waits for (a pause, a key, a line), so that a view
// without the screen's keyboard keeps every key rule. The page also gets the
// terminal's own plain-text transcript of the game, piece by piece before
// every wait, to offer as a download.

#include <cstdint>
#include <optional>
#include <string>

#include "files/files.hpp"
#include "screen/stream_console.hpp"
#include "screen/transcript.hpp"

namespace bluedot {


// The page as the screen layer's front end, and as the listener that hands
// the page's log its lines: a console on it hears it too (add_listener),
// and takes its transcript (set_transcript).
class WebFrontEnd : public FrontEnd, public ShownLines {
public:
    Setup setup() const override;
    Nanos now() override;
    Woke wait_until(bool input, std::optional<Nanos> until) override;
    Read read(std::string& bytes) override;
    bool write(std::string_view bytes) override;
    void waiting_for(Awaited what) override;

    void put(std::string_view character, int colour, bool typed) override;
    void line_end(bool wrapped) override;
    void cleared() override;

    // The terminal's own transcript of the game, for the page to offer.
    Transcript* transcript() { return &text_; }
    // The game is over and another begins on the same screen.
    void start_new_game();

private:
    // The line so far to the page's log (finished: the line has ended).
    void log_line(bool finished);

    // The current line's text since it last went to the log, in runs of one
    // colour, each run led by its marker (see log_line).
    std::string line_;
    int run_ = -1;
    int colour_ = colour_number(kFirstColour);  // of the last character
    bool typed_ = false;
    // The game's text as the terminal's transcript has it, gathered here
    // between two waits and then handed to the page: the transcript's one
    // file, which it only ever adds to, is this text.
    class PageText : public Files {
    public:
        std::string text;
        std::optional<std::string> read_file(const std::string& /*name*/) override { return std::nullopt; }
        FileError append(const std::string& /*name*/, std::string_view bytes) override {
            text += bytes;
            return std::nullopt;
        }
        void remove(const std::string& /*name*/) override { text.clear(); }

    protected:
        FileError write_new(const std::string& /*name*/, const std::vector<std::string>& /*pieces*/) override {
            return "the page's text is only added to";
        }
        FileError rename(const std::string& /*from*/, const std::string& /*to*/) override {
            return "the page's text is only added to";
        }
    };
    PageText text_files_;
    Transcript text_{text_files_, "transcript"};
};

// The game's console in the page.
class WebConsole : public ConsoleOn<WebFrontEnd> {
public:
    WebConsole();
    // The game is over and another begins on the same screen: the command
    // lines of the last one are not offered for recall.
    void start_new_game();
    // A game begins at its title, drawing from this seed (asked for in the
    // address, or drawn afresh): the page keeps it from here, to continue it
    // on a later visit.
    void game_begins(std::uint32_t seed, bool seeded);
    // The game has ended (won, lost, quit, out of time): nothing of it is
    // left to continue.
    void game_over();

    // Each command line read goes to the page too: the reading view's own
    // recall learns it.
    std::optional<std::string> read_command_line() override;
};

// The seed asked for in the page's address (?seed=...), as written; none
// when the address asks for none.
std::optional<std::string> asked_seed();
// The page says that the seed in its address is not one (and that the game
// is played unseeded).
void refuse_seed(const std::string& asked);
// A seed from the browser's cryptographic random source, fresh each time.
std::uint32_t fresh_seed();

}  // namespace bluedot
