#pragma once
// The console on a real terminal: POSIX termios and ANSI colour sequences.

#include <string>

#include "console/console.hpp"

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
    void pause(int seconds) override;
    std::string poll_key() override;
    std::optional<std::string> wait_key() override;

    // Give the terminal back as it was found; harmless to call twice.
    void restore();

private:
    void flush();
    void write_text(std::string_view text);
    int in_;
    int out_;
    std::string buffer_;
    int colour_ = 7;
    int column_ = 0;
    bool ended_ = false;
};

}  // namespace bluedot
