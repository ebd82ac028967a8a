#pragma once
// The game's text alone, for a screen reader, a braille display or a program
// reading the output: no colour and no control sequence, and every line
// written once, whole, when it ends. What a line shows before the game waits
// (a prompt, a fight's first words before its dots) goes out at the wait,
// and the rest of it when it ends, so nothing is ever written twice.
//
// A line the screen wrapped after its 80th column is one line here, its two
// parts joined with one blank: the room texts fill their lines with blanks
// to wrap between words, and some of their words touch across the wrap. A
// clear is an empty line and a line of dashes, so the text after it is read
// after a clear a terminal would have turned into a scroll.

#include <string>
#include <string_view>

#include "screen/transcript.hpp"

namespace bluedot {

class PlainText final : public ShownLines {
public:
    // line_end: what ends a line on the output ("\n", or "\r\n" for a
    // console that wants both).
    explicit PlainText(std::string_view line_end = "\n") : line_end_(line_end) {}

    void put(std::string_view character, int colour, bool typed) override;
    void line_end(bool wrapped) override;
    void cleared() override;

    // The terminal's own line editing shows a line as it is typed, its line
    // end included: between these two, what the screen records of that line
    // is not written again. After it the terminal's cursor starts a line.
    void begin_echo() { echoing_ = true; }
    void end_echo();

    // What is due: the lines that ended since the last take, then the line so
    // far (the game is about to wait after it).
    std::string take();

private:
    std::string_view line_end_;
    std::string ready_;  // ended lines, not yet taken
    std::string line_;   // the current line since it last went out
    bool line_open_ = false;  // part of the current line already went out
    bool joined_ = false;     // the last character is the blank of a wrap
    bool echoing_ = false;
};

}  // namespace bluedot
