#pragma once
// The console on a real terminal: POSIX termios and ANSI colour sequences.
//
// On a terminal (input and output both) the keyboard is read key by key in
// raw mode: keys join the console's own queue, a pause ends at the first new
// key and leaves it queued, and the prompt offers line editing and, at the
// command prompt, recall of earlier commands. Otherwise lines are read as they
// come and echoed, and no control sequence is written to an output that is
// not a terminal.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <termios.h>

#include "console/console.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/line_editor.hpp"

namespace bluedot {

class TerminalConsole : public Console {
public:
    TerminalConsole(int input_fd, int output_fd);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void set_text_mode() override;
    void set_colour(int foreground) override;
    void set_colours(int foreground, int background) override;
    void clear_screen() override;
    void print_line(std::string_view text) override;
    void print_inline(std::string_view text) override;
    std::optional<std::string> read_line(std::string_view prompt, bool question_mark) override;
    std::optional<std::string> read_command_line() override;
    void pause(int seconds) override;
    std::string poll_key() override;
    std::optional<std::string> wait_key() override;

    // A terminal narrower than the game's 80 columns breaks its layout: say
    // so in one line and wait for a key before play begins.
    void warn_if_narrow();
    // Give the terminal back as it was found; harmless to call twice.
    void restore();

private:
    // Where the cursor is while a line is edited, counted from the first
    // screen line of the input; column 80 is the moment after the 80th
    // character, before the line has wrapped.
    struct EditView {
        int start = 0;
        int row = 0;
        int column = 0;
        std::size_t shown = 0;     // characters on the screen
        bool redraw_all = false;   // the screen lost the line: show it all again
    };
    enum class Wake { Key, Time, Ended, Continued };
    enum class Ready { Input, Clock, Moment, Signal };

    // Output.
    void write_text(std::string_view text);
    void end_line();
    void show_colour();
    void flush();
    // Keys.
    Ready wait_for(bool input, bool clock, int moment_ms);
    void read_keys();
    void drain(bool settle);
    Wake wait_for_key(bool timed, bool until_continued = false);
    void push_keys(std::string_view bytes);
    void settle_keys();
    void after_signal();
    // Line input on a terminal.
    std::optional<std::string> edit_line(const History* history);
    void redraw(LineEditor& editor, EditView& view);
    void move_to(EditView& view, int row, int column);
    void finish_line(LineEditor& editor, EditView& view);
    // Line input from a pipe or file.
    std::optional<std::string> next_piped_line();
    bool read_piped(bool wait);
    void pause_piped(int seconds);
    // The pause's clock.
    void arm_timer(int seconds);
    void disarm_timer();

    int in_;
    int out_;
    bool keyboard_ = false;   // raw mode on a terminal at both ends
    bool tty_output_ = false; // control sequences may be written
    bool restored_ = false;
    bool output_broken_ = false;
    bool ended_ = false;      // nobody can type any more
    bool continued_ = false;  // stopped and continued since the last look
    termios original_{};
    std::string buffer_;
    int colour_ = 7;
    int background_ = 0;
    int shown_colour_ = -1;  // the colours last sent (-1: none yet)
    int column_ = 0;         // 0..80, columns filled on the cursor's line
    // What the cursor's line shows so far, colours included, and the colours
    // in force where it began: a prompt can be shown again after a stop.
    std::string row_;
    int row_colour_ = -1;
    KeyDecoder decoder_;
    std::deque<std::string> keys_;
    std::uint64_t keys_arrived_ = 0;
    std::deque<std::string> piped_lines_;
    std::string piped_partial_;
    History history_;
    int timer_fd_ = -1;
    std::int64_t deadline_ns_ = 0;
};

}  // namespace bluedot
