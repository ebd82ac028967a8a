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
#include <termios.h>

#include "screen/stream_console.hpp"

namespace bluedot {

class TerminalConsole : public StreamConsole {
public:
    // colours: false when the player asked for none (NO_COLOR); plain: the
    // text alone (--plain).
    TerminalConsole(int input_fd, int output_fd, bool colours = true, bool plain = false);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // A terminal narrower than the game's 80 columns is told so before play.
    void warn_if_narrow();
    // Give the terminal back as it was found; harmless to call twice.
    void restore();

private:
    Ready wait_for(bool input, bool clock, int moment_ms) override;
    void arm_clock(int seconds) override;
    void disarm_clock() override;
    Read read_input(std::string& bytes) override;
    bool send(std::string_view bytes) override;
    bool took_continue() override;

    int in_;
    int out_;
    bool modes_held_ = false;  // raw (or, plain, line) mode on a terminal at both ends
    bool tty_output_ = false;  // control sequences may be written
    bool restored_ = false;
    termios original_{};
    std::int64_t deadline_ns_ = 0;
    bool clock_armed_ = false;
};

}  // namespace bluedot
