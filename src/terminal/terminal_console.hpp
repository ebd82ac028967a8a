#pragma once
// The console on a real terminal, under the shared screen layer, with POSIX
// alone: termios for the keyboard, select() for keys and pauses, and the
// pauses' deadlines on CLOCK_MONOTONIC.
//
// On a terminal (input and output both) the keyboard is read byte by byte in
// raw mode; otherwise lines are read as they come and echoed, and no control
// sequence is written to an output that is not a terminal. With NO_COLOR set
// no colour sequence is written at all.
//
// In plain mode the game's text alone goes out, each line once, and a
// terminal at both ends keeps its own line editing and echo (canonical mode),
// which screen readers and braille displays follow as they do in a shell.

#include <cstdint>
#include <optional>
#include <string>
#include <termios.h>

#include "screen/stream_console.hpp"

namespace bluedot {

class TerminalFrontEnd : public FrontEnd {
public:
    // colours: false when the player asked for none (NO_COLOR); plain: the
    // text alone (--plain).
    TerminalFrontEnd(int input_fd, int output_fd, bool colours = true, bool plain = false);
    ~TerminalFrontEnd() override;
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    Setup setup() const override { return setup_; }
    Nanos now() override;
    Woke wait_until(bool input, std::optional<Nanos> until) override;
    Read read(std::string& bytes) override;
    bool write(std::string_view bytes) override;
    // The terminal's columns, when the output is one.
    int width() override;
    // Gives the terminal back as it was found; harmless to call twice.
    void restore() override;
    bool took_continue() override;

private:
    int in_;
    int out_;
    bool modes_held_ = false;  // raw (or, plain, line) mode on a terminal at both ends
    bool tty_output_ = false;  // control sequences may be written
    bool restored_ = false;
    termios original_{};
    Setup setup_;
};

// The game's console on the terminal.
using TerminalConsole = ConsoleOn<TerminalFrontEnd>;

}  // namespace bluedot
