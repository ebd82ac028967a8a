#pragma once
// A console without a terminal, for tests, the fuzzer and the soak: the
// player's keys are given in advance, and everything the game shows is kept
// as a record with markers, and as it falls on an 80-column screen.
//
// The record is the text in the order it was written, with
//   {N}        before a character written in colour N when the colour of the
//              previous written character was another (so only changes that
//              show on the screen are marked; a line end carries no colour),
//   {pause N}  a pause of N seconds,
//   {clear}    a cleared screen,
//   {key}      a key taken by a key wait,
//   {{         a literal "{" in the text.
// Line input echoes the typed line in the current colour, then a line end.

#include <deque>
#include <string>
#include <vector>

#include "console/console.hpp"

namespace bluedot {

class ScriptedConsole : public Console {
public:
    // The colour in force when a test starts: light grey, as start-up leaves it.
    explicit ScriptedConsole(Colour starting_colour = Colour::LightGrey);

    // Script the player: a whole line and Enter, or a single key.
    void type_line(std::string_view line);
    void press_key(std::string key);
    bool input_left() const { return !keys_.empty(); }
    // What the game shows is dropped from now on, record and screen alike:
    // for the fuzzers, which play many games and read neither. The keys are
    // taken as before, so the game gets the same lines.
    void keep_nothing() { keeping_ = false; }

    const std::string& record() const { return record_; }
    // The screen lines since the last clear, wrapped at 80 columns; the line
    // the cursor is on is the last one.
    const std::vector<std::string>& screen() const { return screen_; }
    Colour colour() const { return colour_; }

    void set_text_mode() override;
    void set_colour(Colour foreground) override;
    void set_colours(Colour foreground, Colour background) override;
    void clear_screen() override;
    void print_line(std::string_view text) override;
    void print_inline(std::string_view text) override;
    std::optional<std::string> read_line(std::string_view prompt, bool question_mark) override;
    void pause(int seconds) override;
    std::string poll_key() override;
    std::optional<std::string> wait_key() override;

private:
    void write_text(std::string_view text);
    void end_line();

    std::deque<std::string> keys_;
    std::string record_;
    std::vector<std::string> screen_{std::string()};
    int column_ = 0;
    bool keeping_ = true;
    Colour colour_;
    Colour marked_colour_;
};

}  // namespace bluedot
